/*
 * Holds the general-data screen's rules as free functions with no window. The province list, the
 * checks of the after-care start, the site name and the rates, and the effect of the company-bound
 * code on other controls are each worked out here. Each check returns a refusal (box text and
 * title) or nothing, and the screen decides how to show it.
 */
#include "screens/frmAlgemeen_rules.h"

#include "records/clsStort.h"
#include "records/codes.h"

#include "platform/text/format.h"

namespace screens {

QList<Provincie> ProvincieLijst()
{
    // Twelve entries with codes 10 to 120 in steps of 10 come first, then code 0 as the thirteenth
    // and last.
    QList<Provincie> lijst;
    for (int code = 10; code <= 120; code += 10)
        lijst.append({code, records::provincieNaam(code)});
    lijst.append({0, records::provincieNaam(0)});
    return lijst;
}

std::optional<Weigering> ToetsAanvangNazorg(const QString &tekst)
{
    const QString titel = QStringLiteral("Invoer datum aanvang nazorg");
    // A year before 1000 ("1-1-0231") is refused as a three-digit one is:
    // every date taken here reads back as it is shown.
    if (!vb::IsDate(tekst) || !records::isDatumAanvangNazorg(vb::CDate(tekst).date()))
        return Weigering{QStringLiteral("Ongeldige datum aanvang nazorg ingevoerd."), titel};
    const int dag = vb::CDate(tekst).date().day();
    // A valid date on the 15th gets the second, more specific box; one on the 1st or 16th passes.
    if (dag != 1 && dag != 16)
        return Weigering{QStringLiteral("Ongeldige datum aanvang nazorg ingevoerd. ")
                             + QStringLiteral("De dag van aanvang nazorg dient de 1e of de 16e te zijn. "),
                         QStringLiteral("Ongeldige datum aanvang nazorg")};
    return std::nullopt;
}

std::optional<Weigering> ToetsNaam(const QString &tekst, bool bestaatAl)
{
    // A name of blanks only is no name either.
    if (tekst.trimmed().isEmpty())
        return Weigering{QStringLiteral("Voer de naam van de inrichting in."), QStringLiteral("Ongeldige invoer")};
    // Blank is tested first, so an empty name gets the "enter the name" box even when bestaatAl is
    // true.
    if (bestaatAl)
        return Weigering{QStringLiteral("Deze naam komt al voor in het momenteel actieve databestand."),
                         QStringLiteral("Ongeldige invoer")};
    return std::nullopt;
}

Weigering OngeldigPercentage(const QString &naam)
{
    return {QStringLiteral("Ongeldige waarde voor ") + naam
                + QStringLiteral(" ingevoerd. Voer een percentage in met een komma als decimaalteken, bijvoorbeeld "
                                 "5,06."),
            QStringLiteral("Ongeldige invoer")};
}

std::optional<Weigering> ToetsPercentage(const QString &naam, const QString &tekst)
{
    if (tekst.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> waarde = vb::TypedNumber(tekst, vb::NumberKind::Fraction);
    // Text that cannot be read as a number gets the format box; only a readable number reaches the
    // range box below.
    if (!waarde)
        return OngeldigPercentage(naam);
    if (!records::isPercentageRenteInflatie(*waarde))
        return Weigering{QStringLiteral("Ongeldige waarde voor ") + naam
                             + QStringLiteral(" ingevoerd. Voer een percentage in groter dan -100 en ten hoogste 100."),
                         QStringLiteral("Ongeldige invoer")};
    return std::nullopt;
}

BedrijfsGebondenStand BedrijfsGebonden(const QString &drager, int stortType)
{
    BedrijfsGebondenStand s;
    // The default result has optie -1 and all three flags false.
    if (!vb::IsNumeric(drager))
        return s;
    const double code = vb::CDbl(drager);
    // Only exactly 0 or 1 counts, so "2" or "0,5" also return the default.
    if (code != 0 && code != 1)
        return s;
    s.optie = int(code);
    s.objectAanvinken = code == 1;
    // With code 0 on kind 1 the object box is enabled; on kind 2 it stays disabled. With code 1
    // the box is ticked, disabled, and the forecast is off.
    s.objectIngeschakeld = stortType == 1 && code == 0;
    s.prognoseIngeschakeld = code == 0;
    return s;
}

QString ObjectGebondenOpschrift(int stortType)
{
    switch (stortType) {
    case 1:
        return QStringLiteral("Objectgebonden");
    case 2:
        return QStringLiteral("Objectgebonden (per definitie voor baggerdepots)");
    default:
        return QString();
    }
}

QString StortTypeNaam(int stortType)
{
    switch (stortType) {
    case 1:
        return QStringLiteral("stortplaats");
    case 2:
        return QStringLiteral("baggerdepot");
    default:
        return QString();
    }
}

} // namespace screens
