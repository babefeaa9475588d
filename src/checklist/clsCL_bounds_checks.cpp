// The checks of a user's entries against the checklist: the checks of one
// cost item against the current item, and of the site's general costs
// against the version row. Each answers true for conform.
//
// How entered values are read (see entered_values.h):
// - Amounts (costs, prices, investments, percentages of the cost check) are
//   read under the Dutch rules; an amount not entered meets no bound, so its
//   check fails.
// - Years and counts of the start and end checks, and the number of units,
//   are compared through their read number: the value's Dutch text read
//   back by Val, which cuts the fraction after the decimal comma. A
//   calendar year becomes an after-care year as year - start of after-care
//   + 1 first; with after-care starting on 1 July 2030 the calendar year
//   2034 is year 4,5 and reads 4, and 2035 is year 5,5 and reads 5. Every
//   user of the checklist marks an item the same way through this rule.
// - The frequency, surcharge and reporting checks trap their errors: an
//   entry that is no number is reported and the check answers false.

#include "checklist/clsCL.h"

#include "checklist/entered_values.h"
#include "platform/core/error.h"
#include "platform/db/jet_types.h"
#include "platform/text/variant_text.h"
#include "platform/ui/dialogs.h"

#include <exception>

namespace checklist {

namespace {

// True when the item's code is present and differs from the entered one
// (an empty item value differs from nothing).
bool wijktAf(const QVariant &itemCode, int ingevoerd)
{
    return !db::isNull(itemCode) && itemCode.toInt() != ingevoerd;
}

// The trap of the frequency and surcharge checks: a division by zero points
// at the checklist, any other error goes to the central error reporter.
void meldOpgevangenFout(const Context &ctx, long nummer, const QString &omschrijving, const QString &bron)
{
    if (nummer == 11) {
        ui::MsgBox(QStringLiteral("Er zit een fout in de QOR-checklist, validatie kon niet uitgevoerd worden"),
                   ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Fout in QOR-checklist"));
        return;
    }
    meldFout(ctx, platform::Error(nummer, omschrijving, bron));
}

template <typename Controle> bool opgevangen(const Context &ctx, const QString &bron, Controle controle)
{
    try {
        return controle();
    } catch (const platform::Error &e) {
        meldOpgevangenFout(ctx, e.number(), e.description(), bron);
    } catch (const std::exception &e) {
        meldOpgevangenFout(ctx, 0, QString::fromLocal8Bit(e.what()), bron);
    }
    return false;
}

// 1 / x in single precision; error 11 for 0.
float omgekeerde(float x)
{
    if (x == 0.0f)
        throw delingDoorNul();
    return 1.0f / x;
}

} // namespace

// ---- One cost item against the current item --------------------------------

bool clsCL::VerifyCL_Kosten(std::uint8_t bytOptieKostenACT, const QVariant &sngPercInvACT,
                            const QVariant &varKostenInvACT, const QVariant &varKostenTotaalACT,
                            const QVariant &sngPrijsPeACT, const QVariant &varEenheidACT,
                            const QVariant &varAantalEenhACT) const
{
    const bool eenKostengrens = grensVan(PercInvestMIN()) || grensVan(PercInvestMAX()) || grensVan(KostenTotaalMIN())
                                || grensVan(KostenTotaalMAX()) || grensVan(PrijsPEmin()) || grensVan(PrijsPEmax());
    if (eenKostengrens && wijktAf(item("bytOptieKosten"), bytOptieKostenACT))
        return false;

    // An amount not entered meets no bound.
    const auto binnen = [](std::optional<float> v, std::optional<float> ondergrens, std::optional<float> bovengrens) {
        return v && IsBinnenGrenzen(*v, ondergrens, bovengrens);
    };
    switch (bytOptieKostenACT) {
    case 1:
        return binnen(bedragVan(varKostenInvACT), grensVan(KostenInvestMIN()), grensVan(KostenInvestMAX()))
               && binnen(bedragVan(sngPercInvACT), grensVan(PercInvestMIN()), grensVan(PercInvestMAX()));
    case 2:
        return binnen(bedragVan(varKostenTotaalACT), grensVan(KostenTotaalMIN()), grensVan(KostenTotaalMAX()));
    case 3: {
        const float aantal = static_cast<float>(gelezenGetalVan(varAantalEenhACT));
        if (!IsBinnenGrenzen(aantal, grensVan(AantalMIN()), grensVan(AantalMAX())))
            return false;
        if (!binnen(bedragVan(sngPrijsPeACT), grensVan(PrijsPEmin()), grensVan(PrijsPEmax())))
            return false;
        const QVariant eenheid = Eenheid();
        // Case-sensitive; an empty value on either side does not differ.
        if (db::isNull(eenheid) || db::isNull(varEenheidACT))
            return true;
        return eenheid.toString() == vb::CStr(varEenheidACT);
    }
    default:
        return true;
    }
}

bool clsCL::VerifyCL_Freq(std::uint8_t bytOptieFreqACT, const QVariant &varFreqXact) const
{
    return opgevangen(m_ctx, QStringLiteral("VerifyCL_Freq"), [&]() {
        const std::uint8_t itemOptie = bytOptieFreq();
        if (bytOptieFreqACT == 1 && itemOptie != 1)
            return false;

        // The entered rate in times per year.
        float perJaar = 0.0f;
        if (bytOptieFreqACT == 2) {
            perJaar = getalVan(varFreqXact);
        } else if (bytOptieFreqACT == 3) {
            const double interval = getalVanAlsDouble(varFreqXact);
            if (interval == 0.0)
                throw delingDoorNul();
            perJaar = static_cast<float>(1.0 / interval);
        }

        const std::optional<float> min = grensVan(FreqXmin());
        const std::optional<float> max = grensVan(FreqXmax());
        if (itemOptie != 1 && !min && !max)
            return true;

        std::optional<float> ondergrens, bovengrens;
        switch (itemOptie) {
        case 1:
            if (itemOptie != bytOptieFreqACT)
                return false;
            break;
        case 2:
            ondergrens = min;
            bovengrens = max;
            break;
        case 3:
            // An interval of x to y years is a rate of 1/y to 1/x a year.
            if (max)
                ondergrens = omgekeerde(*max);
            if (min)
                bovengrens = omgekeerde(*min);
            break;
        default:
            break;
        }
        return IsBinnenGrenzen(perJaar, ondergrens, bovengrens);
    });
}

namespace {

// The read number of the after-care year of an entered start or end: the
// calendar year counted from the start of after-care (option 1) or the
// after-care year as entered. An empty entry reads as 0.
double nazorgJaar(std::uint8_t optie, const QVariant &kalenderjaar, const QVariant &nazorgjaar, float jaarAanvangNazorg)
{
    if (optie != 1)
        return gelezenGetalVan(nazorgjaar);
    if (isLegeWaarde(kalenderjaar))
        return 0.0;
    return gelezenGetalVan(getalVanAlsDouble(kalenderjaar) - static_cast<double>(jaarAanvangNazorg) + 1.0);
}

} // namespace

bool clsCL::VerifyCL_JaarStart(std::uint8_t bytOptieStartACT, std::uint8_t bytStartBA_ACT,
                               const QVariant &varIntStartAbsACT, const QVariant &varIntStartRelACT,
                               const QVariant &varIntStartBA) const
{
    const QVariant itemBA = item("bytStartBA");
    if (wijktAf(itemBA, bytStartBA_ACT))
        return false;
    const QVariant jaar = Startjaar();
    if (db::isNull(jaar))
        return true;
    const double n = jaar.toInt();
    const int ba = db::isNull(itemBA) ? -1 : itemBA.toInt();
    if (ba == 1) {
        const double v = gelezenGetalVan(varIntStartBA);
        return StartjaarEerderMag() ? (v > 0.0 && v <= n) : v == n;
    }
    if (ba == 0) {
        const double v =
            nazorgJaar(bytOptieStartACT, varIntStartAbsACT, varIntStartRelACT, m_ctx.gsngJaarAanvangNazorg);
        return StartjaarEerderMag() ? v <= n : v == n;
    }
    return true;
}

bool clsCL::VerifyCL_JaarEind(std::uint8_t bytOptieEindACT, std::uint8_t bytEindBA_ACT,
                              const QVariant &varIntEindAbsACT, const QVariant &varIntEindRelACT,
                              const QVariant &varIntEindBA) const
{
    const QVariant itemOptie = item("bytOptieEind");
    if (!db::isNull(itemOptie) && itemOptie.toInt() == 3)
        return bytOptieEindACT == 3 && bytEindBA_ACT != 1;
    const QVariant itemBA = item("bytEindBA");
    if (wijktAf(itemBA, bytEindBA_ACT))
        return false;
    const QVariant jaar = Eindjaar();
    if (db::isNull(jaar))
        return true;
    const double n = jaar.toInt();
    const int ba = db::isNull(itemBA) ? -1 : itemBA.toInt();
    if (ba == 1)
        return gelezenGetalVan(varIntEindBA) == n;
    if (ba == 0)
        return nazorgJaar(bytOptieEindACT, varIntEindAbsACT, varIntEindRelACT, m_ctx.gsngJaarAanvangNazorg) == n;
    return true;
}

bool clsCL::VerifyCL_VervangingsToeslag(std::uint8_t bytRubriek, std::uint8_t bytTypeVervangingsToeslag,
                                        const QVariant &varVervangingsToeslagPerc) const
{
    return opgevangen(m_ctx, QStringLiteral("VerifyCL_VervangingsToeslag"), [&]() {
        if (!(GebruikGedifferentieerdeToeslagB() && bytRubriek == 5))
            return true;
        // The limits are those of the 2008 rules, not the version's fields.
        switch (bytTypeVervangingsToeslag) {
        case 0:
        case 1:
            return true;
        case 3:
            // A missing percentage equals nothing.
            return !db::isNull(varVervangingsToeslagPerc) && getalVanAlsDouble(varVervangingsToeslagPerc) == 5.0;
        case 2:
            return IsBinnenGrenzen(getalVan(varVervangingsToeslagPerc), 6.0f, 6.5f);
        default:
            ui::MsgBox(QStringLiteral("Onbekende conditie vervangingstoeslag"), ui::Buttons::OK, ui::Icon::Critical,
                       QStringLiteral("Controle invoer vervangingstoeslag"));
            return false;
        }
    });
}

// ---- The site's general costs against the version -----------------------------
// An empty lower bound of the version requires at least 0, an empty upper
// bound sets no limit; an empty value to be equal to is met by nothing.

bool clsCL::verifyCL_CommKosten(float sng) const
{
    const QVariant max = versie("sngCommunicatieMAX");
    std::optional<float> bovengrens = grensVan(max);
    if (bovengrens && *bovengrens == -999.0f)
        bovengrens.reset();
    return IsBinnenGrenzen(sng, grensVan(versie("sngCommunicatieMIN")), bovengrens);
}

bool clsCL::verifyCL_AppKostenBasis(float sng) const
{
    return IsBinnenGrenzen(sng, grensVan(versie("sngAppKostenBasisMIN")), grensVan(versie("sngAppKostenBasisMAX")));
}

namespace {

bool gelijkAanVersieWaarde(float sng, const QVariant &waarde)
{
    const std::optional<float> v = grensVan(waarde);
    return v && sng == *v;
}

} // namespace

bool clsCL::verifyCL_AppKostenPerc(float sng) const
{
    return gelijkAanVersieWaarde(sng, versie("sngAppKostenPerc"));
}

bool clsCL::verifyCL_Onvoorzien(float sng) const
{
    return gelijkAanVersieWaarde(sng, versie("sngOnvoorzien"));
}

bool clsCL::verifyCL_OntwerpdirectieFixed(float sng) const
{
    const QVariant waarde = versie("sngOntwerpdirectie");
    const std::optional<float> v = grensVan(waarde);
    if (v && *v == -999.0f)
        return true;
    return v && sng == *v;
}

bool clsCL::verifyCL_RapEvalPerHa(std::uint8_t bytOptieRapEval, const QVariant &IngevoerdeMinWaarde,
                                  const QVariant &IngevoerdePerHaWaarde, const QVariant &IngevoerdeMaxWaarde) const
{
    try {
        switch (bytOptieRapEval) {
        case 0:
            return false;
        case 1:
            return getalVan(IngevoerdeMinWaarde) == sngRapEvalMin();
        case 2:
            return getalVan(IngevoerdePerHaWaarde) == sngRapEvalPerHa();
        case 3:
            return getalVan(IngevoerdeMaxWaarde) == sngRapEvalMax();
        default:
            return true;
        }
    } catch (const std::exception &) {
        ui::MsgBox(QStringLiteral("Fout in clsCL.verifyCL_RapEvalPerHa"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Controle checklist"));
        return false;
    }
}

} // namespace checklist
