// The checklist view's explanation texts: what the current item prescribes
// for start, end, frequency and costs, in Dutch sentences, and its footnotes.
//
// Numbers are written in three forms: a year as a plain whole number; a
// "plain number" as the default text of a Single (decimal comma, no
// grouping, at most 7 digits); an amount with the picture "#,##0.00".

#include "checklist/clsCL.h"

#include "checklist/entered_values.h"
#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/db/jet_types.h"
#include "platform/text/number_format.h"
#include "platform/text/number_text.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace checklist {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kOnderbouwen = QStringLiteral("onderbouwen o.b.v. nazorgplan");

// Used for frequencies and percentages of investment, so a bound of 2.5 is written as "2,5" with
// no grouping and no fixed decimals.
QString gewoon(float waarde)
{
    return vb::CStr(waarde);
}

// Used for total costs and unit prices; every amount gets grouping and exactly two decimals, even
// a whole bound.
QString bedrag(float waarde)
{
    return vb::Format(waarde, QStringLiteral("#,##0.00"));
}

// Gives an empty string for an empty column, so concatenation and toLower in the cost texts never
// see a null value.
QString tekstVan(const QVariant &waarde)
{
    return db::isNull(waarde) ? QString() : waarde.toString();
}

// The code held in a column, or -1 when the column is empty.
int codeVan(const QVariant &waarde)
{
    return db::isNull(waarde) ? -1 : waarde.toInt();
}

// A text for a pair of bounds, by which of them are present. `bereik` gets
// the two bounds when they differ, `gelijk` the upper one when they are the
// same Single.
struct GrensTeksten {
    std::function<QString(const QString &)> alleenBoven;
    std::function<QString(const QString &)> alleenOnder;
    std::function<QString(const QString &)> gelijk;
    std::function<QString(const QString &, const QString &)> bereik;
};

// Bounds are read through grensVan, so an empty column counts as absent. The order of the tests
// decides the text: with min 2 and max empty the result is alleenOnder("2"); with both empty it is
// kOnderbouwen whatever the option.
QString grenzenTekst(const QVariant &onderWaarde, const QVariant &bovenWaarde, QString (*schrijf)(float),
                     const GrensTeksten &teksten)
{
    const std::optional<float> ondergrens = grensVan(onderWaarde);
    const std::optional<float> bovengrens = grensVan(bovenWaarde);
    if (!ondergrens && bovengrens)
        return teksten.alleenBoven(schrijf(*bovengrens));
    if (ondergrens && !bovengrens)
        return teksten.alleenOnder(schrijf(*ondergrens));
    if (!ondergrens && !bovengrens)
        return kOnderbouwen;
    // Compares the two Singles themselves, not their written texts.
    if (*ondergrens == *bovengrens)
        return teksten.gelijk(schrijf(*bovengrens));
    return teksten.bereik(schrijf(*ondergrens), schrijf(*bovengrens));
}

} // namespace

// Reads a comma-separated list of footnote keys from the item column and looks each one up in
// rsVoetnoot by strVoetnootItem. It is non-const because it moves that recordset's cursor. For
// "A,B" with only A present, the result is the header, "~" + text of A + CRLF, then the error line
// for B, which carries no CRLF of its own.
QString clsCL::GetVoetnootTekst(const char *kolom, const QString &label)
{
    const QVariant waarde = item(kolom);
    if (isLegeWaarde(waarde))
        return QString();
    QString uitkomst = kCrLf + QStringLiteral("Opmerking bij ") + label + QStringLiteral(": ") + kCrLf;
    // Keys are split at every "," and not trimmed: a blank is part of a key.
    const QStringList sleutels = waarde.toString().split(QLatin1Char(','));
    // More than 255 keys raise the overflow error instead of producing a text.
    if (sleutels.size() > 255)
        throw platform::Error(vb::kErrOverflow, QStringLiteral("Overflow"));
    for (const QString &sleutel : sleutels) {
        bool gevonden = false;
        // With no footnote rows at all, every key is reported as not found. Each key is searched
        // again from the first row, so the order of the keys does not matter.
        if (rsVoetnoot.RecordCount() > 0) {
            rsVoetnoot.MoveFirst();
            QString geciteerd = sleutel;
            // Quotes are doubled so that a key such as O'B stays inside the quoted criterion as
            // 'O''B'.
            geciteerd.replace(QLatin1Char('\''), QStringLiteral("''"));
            rsVoetnoot.Find(QStringLiteral("strVoetnootItem='") + geciteerd + QLatin1Char('\''));
            gevonden = !rsVoetnoot.EOF_();
        }
        if (gevonden)
            uitkomst += QLatin1Char('~') + tekstVan(rsVoetnoot.Fields(QStringLiteral("memVoetnoot")).Value()) + kCrLf;
        else
            uitkomst += QStringLiteral("~#FOUT: Voetnoot ") + sleutel
                        + QStringLiteral(" niet gevonden in checklistdatabase. Neem contact op met de helpdesk.");
    }
    return uitkomst;
}

// Six columns in a fixed order. An empty column adds nothing, so an item without footnotes gives
// an empty text.
QString clsCL::strVoetnotenToelichting()
{
    return GetVoetnootTekst("strVtNtStartJaar", QStringLiteral("startjaar"))
           + GetVoetnootTekst("strVtNtEindjaar", QStringLiteral("eindjaar"))
           + GetVoetnootTekst("strVtntPeriodMin", QStringLiteral("minimale periodiciteit"))
           + GetVoetnootTekst("strVtNtPeriodMax", QStringLiteral("maximale periodiciteit"))
           + GetVoetnootTekst("strVtNtPrijsPEmin", QStringLiteral("minimale eenheidsprijs"))
           + GetVoetnootTekst("strVtNtPrijsPEmax", QStringLiteral("maximale eenheidsprijs"));
}

QString clsCL::VoetNootFasering() const
{
    if (itemBool("blnVoetnoot1"))
        return QStringLiteral("Houd rekening met aanleg van bovenafdichting in meerdere fasen; invoer "
                              "geschiedt per fase (met afzonderlijke termijnen, eenheidsprijzen)");
    return QString();
}

// Only bases 0 and 1 give a text; an empty or other base gives an empty string even when a start
// year is present. Example: start year 5, base 0, earlier allowed gives "5e jaar na aanvang nazorg
// of eerder".
QString clsCL::strStartJaarToelichting() const
{
    const int ba = codeVan(item("bytStartBA"));
    const QVariant jaar = Startjaar();
    if (ba != 0 && ba != 1)
        return QString();
    if (db::isNull(jaar))
        return ba == 0 ? QStringLiteral("invoeren in nazorgjaar of kalenderjaar")
                       : QStringLiteral("invoeren in jaren na aanleg bovenafdichting");
    QString tekst =
        vb::CStr(jaar.toInt())
        + (ba == 0 ? QStringLiteral("e jaar na aanvang nazorg") : QStringLiteral("e jaar na aanleg bovenafdichting"));
    if (StartjaarEerderMag())
        tekst += QStringLiteral(" of eerder");
    return tekst;
}

QString clsCL::strEindJaarToelichting() const
{
    // Option 3 is tested before the base, matching VerifyCL_JaarEind, which accepts only option 3
    // for such an item whatever its end year.
    if (codeVan(item("bytOptieEind")) == 3)
        return QStringLiteral("eeuwigdurend");
    const int ba = codeVan(item("bytEindBA"));
    const QVariant jaar = Eindjaar();
    if (ba != 0 && ba != 1)
        return QString();
    if (db::isNull(jaar))
        return ba == 0 ? QStringLiteral("invoeren in nazorgjaar of kalenderjaar")
                       : QStringLiteral("invoeren in jaren na aanleg bovenafdichting");
    // No "of eerder" is added here, because VerifyCL_JaarEind always requires the exact end year.
    return vb::CStr(jaar.toInt())
           + (ba == 0 ? QStringLiteral("e jaar na aanvang nazorg")
                      : QStringLiteral("e jaar na aanleg bovenafdichting"));
}

QString clsCL::strFreqXtoelichting() const
{
    // Option 1 ignores the frequency bounds entirely; an empty or unknown option gives an empty
    // string.
    switch (codeVan(item("bytOptieFreq"))) {
    case 1:
        return QStringLiteral("eenmalige uitgave");
    case 2:
        // Times per year: min 1 and max 2 give "1 - 2 x per jaar"; only max 4 gives "maximaal 4 x
        // per jaar".
        return grenzenTekst(
            FreqXmin(), FreqXmax(), gewoon,
            {[](const QString &u) { return QStringLiteral("maximaal ") + u + QStringLiteral(" x per jaar"); },
             [](const QString &l) { return QStringLiteral("minimaal ") + l + QStringLiteral(" x per jaar"); },
             [](const QString &l) { return l + QStringLiteral(" x per jaar"); },
             [](const QString &l, const QString &u) {
                 return l + QStringLiteral(" - ") + u + QStringLiteral(" x per jaar");
             }});
    // Interval in years, where the upper bound is the longest interval: only max 10 gives "één
    // keer per 10 jaar of vaker", and min 5 with max 10 gives "één keer per 5 à 10 jaar".
    case 3: {
        // With equal bounds the text names the lower one; they are the same.
        return grenzenTekst(
            FreqXmin(), FreqXmax(), gewoon,
            {[](const QString &u) { return QStringLiteral("één keer per ") + u + QStringLiteral(" jaar of vaker"); },
             [](const QString &l) {
                 return QStringLiteral("niet vaker dan één keer per ") + l + QStringLiteral(" jaar");
             },
             [](const QString &l) { return QStringLiteral("één keer per ") + l + QStringLiteral(" jaar"); },
             [](const QString &l, const QString &u) {
                 return QStringLiteral("één keer per ") + l + QStringLiteral(" à ") + u + QStringLiteral(" jaar");
             }});
    }
    default:
        return QString();
    }
}

QString clsCL::strKostenToelichting() const
{
    switch (codeVan(item("bytOptieKosten"))) {
    case 1: {
        // The facility name is lower-cased. An empty facility leaves the text ending in "van
        // investering ".
        const QString f = QStringLiteral(" % van investering ") + tekstVan(Voorziening()).toLower();
        return grenzenTekst(PercInvestMIN(), PercInvestMAX(), gewoon,
                            {[&](const QString &u) { return QStringLiteral("maximaal ") + u + f; },
                             [&](const QString &l) { return QStringLiteral("minimaal ") + l + f; },
                             [&](const QString &u) { return u + f; },
                             [&](const QString &l, const QString &u) { return l + QStringLiteral(" - ") + u + f; }});
    }
    case 2:
        // Total costs as amounts: min 1000 with no max gives "minimaal € " followed by the amount
        // with two decimals.
        return grenzenTekst(KostenTotaalMIN(), KostenTotaalMAX(), bedrag,
                            {[](const QString &u) { return QStringLiteral("maximaal € ") + u; },
                             [](const QString &l) { return QStringLiteral("minimaal € ") + l; },
                             [](const QString &u) { return QStringLiteral("€ ") + u; },
                             [](const QString &l, const QString &u) {
                                 return QStringLiteral("€ ") + l + QStringLiteral(" - ") + QStringLiteral("€ ") + u;
                             }});
    case 3: {
        // The unit is appended to every variant, so an empty unit leaves the text ending in " per
        // ".
        const QString e = QStringLiteral(" per ") + tekstVan(Eenheid());
        // Unit prices use the same amount form as total costs, with the unit after both bounds in
        // a range.
        return grenzenTekst(PrijsPEmin(), PrijsPEmax(), bedrag,
                            {[&](const QString &u) { return QStringLiteral("maximaal € ") + u + e; },
                             [&](const QString &l) { return QStringLiteral("minimaal € ") + l + e; },
                             [&](const QString &u) { return QStringLiteral("€ ") + u + e; },
                             [&](const QString &l, const QString &u) {
                                 return QStringLiteral("€ ") + l + QStringLiteral(" - € ") + u + e;
                             }});
    }
    // Codes other than 1 to 3, and an empty option, give no text.
    default:
        return QString();
    }
}

QString clsCL::strKostenToelichtingEx() const
{
    // The price-level note always follows, even when the cost text is empty, which leaves a
    // leading CRLF.
    return strKostenToelichting() + kCrLf + lblToelichtingPrijspeil();
}

} // namespace checklist
