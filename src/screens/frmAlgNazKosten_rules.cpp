/*
 * Copies the after-care values of a checklist version once and answers the screen's questions from
 * that copy: caption and explanation texts, the default of an empty field, whether a typed value
 * is flagged as differing, which reporting/evaluation amount an option enables, and why a field's
 * text is refused. NazorgChecklistWaarden::lees reads a loaded clsCL, and AlgNazKostenRegels keeps
 * its own copy, so no later call reads the checklist again. Checklist fractions are multiplied by
 * 100 before they are shown or compared with the percent values the site stores. The static
 * members need no checklist and are called without an instance.
 */
#include "screens/frmAlgNazKosten_rules.h"

#include "checklist/clsCL.h"

#include "platform/core/error.h"
#include "platform/text/format.h"

namespace screens {

namespace {

// Every amount inside the explanation texts goes through this one conversion, so all captions
// format numbers alike.
QString bedrag(float v)
{
    return vb::CStr(v);
}

} // namespace

// Each value is read with its own clsCL getter. When AantalHaGrens throws with number 11 or 94,
// the threshold stays 0 and the other values are still returned; any other error goes on to the
// caller, and nothing is returned.
NazorgChecklistWaarden NazorgChecklistWaarden::lees(const checklist::clsCL &cl)
{
    NazorgChecklistWaarden w;
    w.sngRapEvalMin = cl.sngRapEvalMin();
    w.sngRapEvalMax = cl.sngRapEvalMax();
    w.sngRapEvalPerHa = cl.sngRapEvalPerHa();
    w.sngCommunicatieMIN = cl.sngCommunicatieMIN();
    w.sngCommunicatieMAX = cl.sngCommunicatieMAX();
    w.sngAppKostenBasisMIN = cl.sngAppKostenBasisMIN();
    w.sngAppKostenBasisMAX = cl.sngAppKostenBasisMAX();
    w.sngAppKostenPerc = cl.sngAppKostenPerc();
    w.sngOnvoorzien = cl.sngOnvoorzien();
    w.sngOntwerpdirectieFixed = cl.sngOntwerpdirectieFixed();
    w.blnGedifferentieerd = cl.GebruikGedifferentieerdeToeslagB();
    try {
        w.aantalHaGrens = cl.AantalHaGrens();
    } catch (const platform::Error &e) {
        // A version without a rate per hectare has no threshold; the area
        // check reports that when an area is typed.
        if (e.number() != 11 && e.number() != 94)
            throw;
    }
    return w;
}

// Both option captions use the same threshold, so the upper bound named for option 2 is the lower
// bound named for option 3.
QString AlgNazKostenRegels::opschriftOptie2() const
{
    return QStringLiteral("tussen 10 ha en ") + vb::CStr(m_cl.aantalHaGrens) + QStringLiteral(" ha");
}

QString AlgNazKostenRegels::opschriftOptie3() const
{
    return QStringLiteral("meer dan ") + vb::CStr(m_cl.aantalHaGrens) + QStringLiteral(" ha");
}

QString AlgNazKostenRegels::lblCommunicatie() const
{
    // The -999 sentinel selects the text: a real maximum gives a range, while the sentinel names
    // only the lower bound.
    if (m_cl.sngCommunicatieMAX != kGeenMaximum)
        return QStringLiteral("Voer een bedrag voor 'Communicatie' in tussen € ") + bedrag(m_cl.sngCommunicatieMIN)
               + QStringLiteral(",- en € ") + bedrag(m_cl.sngCommunicatieMAX)
               + QStringLiteral(",-\nper nazorgjaar. Alleen van toepassing voor complexe gevallen.");
    return QStringLiteral("Voer een bedrag voor 'Communicatie' in van ten minste € ") + bedrag(m_cl.sngCommunicatieMIN)
           + QStringLiteral(",- per nazorgjaar.\nAlleen van toepassing voor complexe gevallen.");
}

QString AlgNazKostenRegels::lblAppKostenBasis() const
{
    return QStringLiteral("De apparaatskosten worden berekend als een basisbedrag plus een percentage van de som van "
                          "jaarlijkse en vervangingskosten.\n\nVoer een basisbedrag in tussen € ")
           + bedrag(m_cl.sngAppKostenBasisMIN) + QStringLiteral(",- en € ") + bedrag(m_cl.sngAppKostenBasisMAX)
           + QStringLiteral(",- per nazorgjaar.");
}

QString AlgNazKostenRegels::lblAppKostenBasisPerc()
{
    return QStringLiteral("Voer een waarde voor het hierboven beschreven percentage in.");
}

QString AlgNazKostenRegels::lblRapEval() const
{
    return QStringLiteral("De kosten voor rapportage en evaluatie bedragen € ") + bedrag(m_cl.sngRapEvalMin)
           + QStringLiteral(",- per jaar voor de eerste 10 ha, daarna  € ") + bedrag(m_cl.sngRapEvalPerHa)
           + QStringLiteral(",- per ha nazorgoppervlak per jaar tot een maximumbedrag van € ")
           + bedrag(m_cl.sngRapEvalMax) + QStringLiteral(",-.");
}

QString AlgNazKostenRegels::lblOntwerpDirectieVast()
{
    return QStringLiteral("Voer een percentage 'ontwerp/directie' in:");
}

QString AlgNazKostenRegels::lblOntwerpDirectieGedifferentieerd()
{
    return QStringLiteral("Bij deze checklistversie worden toeslagen voor ontwerp/directie/toezicht per "
                          "vervangingspost bepaald in invoerscherm 'Voorzieningen en kostenposten'.\nZie paragraaf "
                          "3.4.2 van de handleiding.");
}

// Each case returns its own value, so the order of the enumerators has no effect here.
float AlgNazKostenRegels::standaard(NazorgVeld veld) const
{
    switch (veld) {
    case NazorgVeld::AppKostenBasis:
        // The midpoint of the allowed range: with MIN 1000 and MAX 3000 the default is 2000.
        return (m_cl.sngAppKostenBasisMIN + m_cl.sngAppKostenBasisMAX) / 2.0f;
    case NazorgVeld::AppKostenBasisPerc:
        return maal100(m_cl.sngAppKostenPerc);
    case NazorgVeld::RapEvalMin:
        return m_cl.sngRapEvalMin;
    case NazorgVeld::RapEvalPerHa:
        return m_cl.sngRapEvalPerHa;
    case NazorgVeld::RapEvalMax:
        return m_cl.sngRapEvalMax;
    case NazorgVeld::Onvoorzien:
        return maal100(m_cl.sngOnvoorzien);
    case NazorgVeld::OntwerpdirectieFixed:
        // Under the differentiated scheme design/supervision is set per replacement item on
        // another screen, so the field here defaults to 0.
        return m_cl.blnGedifferentieerd ? 0.0f : maal100(m_cl.sngOntwerpdirectieFixed);
    case NazorgVeld::CommunicatieKosten:
        // With no maximum the lower bound is the default; otherwise the midpoint, as for the base
        // amount.
        return m_cl.sngCommunicatieMAX == kGeenMaximum ? m_cl.sngCommunicatieMIN
                                                       : (m_cl.sngCommunicatieMIN + m_cl.sngCommunicatieMAX) / 2.0f;
    }
    // Reached only for a value outside the named enumerators, since every case returns.
    return 0.0f;
}

bool AlgNazKostenRegels::wijktAfAppKostenBasis(float v) const
{
    // Both bounds count as inside: an amount equal to MIN or MAX is not flagged.
    return v < m_cl.sngAppKostenBasisMIN || v > m_cl.sngAppKostenBasisMAX;
}

bool AlgNazKostenRegels::wijktAfAppKostenPerc(float v) const
{
    // Exact equality: any other percentage, however close to the checklist's, is flagged.
    return v != maal100(m_cl.sngAppKostenPerc);
}

bool AlgNazKostenRegels::wijktAfCommunicatie(float v) const
{
    // Without a maximum only the lower bound is tested: with MIN 500, both 400 (flagged) and 10000
    // (not flagged) follow from this.
    return v < m_cl.sngCommunicatieMIN || (m_cl.sngCommunicatieMAX != kGeenMaximum && v > m_cl.sngCommunicatieMAX);
}

bool AlgNazKostenRegels::wijktAfRapEval(int optie, float v) const
{
    // Options 1, 2 and 3 compare with the minimum, per-hectare and maximum amount in turn; option
    // 0 and any other number never flag.
    switch (optie) {
    case 1:
        return v != m_cl.sngRapEvalMin;
    case 2:
        return v != m_cl.sngRapEvalPerHa;
    case 3:
        return v != m_cl.sngRapEvalMax;
    default:
        return false;
    }
}

bool AlgNazKostenRegels::wijktAfOnvoorzien(float v) const
{
    return v != maal100(m_cl.sngOnvoorzien);
}

bool AlgNazKostenRegels::wijktAfOntwerpdirectie(float v) const
{
    return v != maal100(m_cl.sngOntwerpdirectieFixed);
}

// Option 0 yields a known state with no button selected and every amount field disabled; a
// negative option or one above 3 returns the default, with bekend false, so the caller leaves the
// screen as it is.
RapEvalWeergave AlgNazKostenRegels::weergave(int optie)
{
    RapEvalWeergave w;
    if (optie < 0 || optie > 3)
        return w;
    w.bekend = true;
    w.geselecteerd = optie;
    w.minAan = optie == 1;
    w.perHaAan = optie == 2;
    w.maxAan = optie == 3;
    return w;
}

int AlgNazKostenRegels::optieVanTekst(const QString &tekst)
{
    const QString t = tekst.trimmed();
    // Empty or non-numeric text counts as option 0, not as an unknown option.
    if (t.isEmpty() || !vb::IsNumeric(t))
        return 0;
    const double v = vb::CDbl(t);
    // A number beyond ±1000 gives -1, which weergave treats as unknown; a fraction is cut towards
    // zero by the int conversion, so -0.5 gives 0.
    return v >= -1000 && v <= 1000 ? int(v) : -1;
}

QString AlgNazKostenRegels::waardeFout(const QString &tekst, bool toontOpgeslagenWaarde, vb::NumberKind soort)
{
    // The stored-value flag is checked first, so an unchanged text passes even when it would not
    // parse.
    if (toontOpgeslagenWaarde || vb::TypedNumber(tekst, soort))
        return QString();
    // A number all the same: its fraction is what is refused.
    if (soort == vb::NumberKind::Whole && vb::TypedNumber(tekst, vb::NumberKind::Fraction))
        return QString::fromUtf8(kHeleEuros);
    return QLatin1String(kVulWaardeIn);
}

QString AlgNazKostenRegels::nazorgOppFout(const QString &tekst)
{
    // An empty or non-numeric text gets the first message; 0 or a negative area gets the second.
    const std::optional<double> opp = vb::TypedNumber(tekst);
    if (!opp)
        return QStringLiteral("Voer een nazorgoppervlak in.");
    if (*opp <= 0)
        return QStringLiteral("Voer een nazorgoppervlak groter dan 0 in.");
    return QString();
}

} // namespace screens
