/*
 * Holds the screen rules that work without widgets, as plain functions that turn the selected
 * node, option codes and flags into small result structs. The panel applies these structs to its
 * controls. ZetPopupMenu builds the menu captions and enabled states. veldNaam, isGeldigGetal and
 * the message helpers serve the field checks. optieCode turns stored values into codes, which the
 * indeling functions and toeslagStatus map to visible and enabled states. None of the functions
 * keeps any state.
 */
#include "screens/frmAct_rules.h"

#include "platform/text/format.h"

#include <QHash>

namespace screens::act {

// Adding a facility and deleting are mutually exclusive: the first needs a bold node, the second a
// non-bold one. A cost item can be added only when a facility is chosen and no cost item is.
PopupMenu ZetPopupMenu(const PopupKnoop &knoop, bool voorzieningGekozen, bool kostenpostGekozen, bool isQORvoorziening)
{
    PopupMenu m;
    m.voorzToevoegen.beschikbaar = knoop.vet;
    m.voorzToevoegen.opschrift =
        knoop.vet ? QStringLiteral("Voorziening toevoegen aan ' ") + knoop.tekst + QStringLiteral(" '")
                  : QStringLiteral("Voorziening toevoegen");

    m.actToevoegen.beschikbaar = voorzieningGekozen && !kostenpostGekozen;
    // When the node has no colour (0), the caption names both the parent and the node, joined by
    // "....".
    if (!m.actToevoegen.beschikbaar)
        m.actToevoegen.opschrift = QStringLiteral("Kostenpost toevoegen");
    else if (knoop.kleur != 0)
        m.actToevoegen.opschrift = QStringLiteral("Kostenpost toevoegen aan  ' ") + knoop.tekst + QStringLiteral(" '");
    else
        m.actToevoegen.opschrift = QStringLiteral("Kostenpost toevoegen aan  ' ") + knoop.ouderTekst
                                   + QStringLiteral("....") + knoop.tekst + QStringLiteral(" '");

    // A node whose text starts with '{' cannot take a phase, nor can a cost item with that text be
    // renamed.
    m.faseToevoegen.beschikbaar = kostenpostGekozen && !knoop.tekst.startsWith(QLatin1Char('{'));
    m.faseToevoegen.opschrift = QStringLiteral("Fase toevoegen");

    // A facility can be renamed unless it holds a checklist item. A cost item can be renamed only
    // when its kenmerk is numeric and equals 0. With neither chosen, renaming stays disabled.
    if (voorzieningGekozen)
        m.naamWijzigen.beschikbaar = !isQORvoorziening;
    else if (kostenpostGekozen)
        m.naamWijzigen.beschikbaar =
            vb::IsNumeric(knoop.kenmerk) && vb::CDbl(knoop.kenmerk) == 0 && !knoop.tekst.startsWith(QLatin1Char('{'));

    m.verwijder.beschikbaar = !knoop.vet;
    return m;
}

QString veldNaam(const QString &vakNaam, bool eenmalig)
{
    static const QHash<QString, QString> namen = {
        {QStringLiteral("txtIntEindAct_1"), QStringLiteral("eindjaar")},
        {QStringLiteral("txtIntEindAct_2"), QStringLiteral("eindjaar")},
        {QStringLiteral("txtEindBA"), QStringLiteral("eindjaar")},
        {QStringLiteral("txtfreqX"), QStringLiteral("periodiciteit")},
        {QStringLiteral("txtKostenPerc"), QStringLiteral("percentage")},
        {QStringLiteral("txtKostenInvest"), QStringLiteral("investeringsbedrag")},
        {QStringLiteral("txtKostenTotaal"), QStringLiteral("kosten")},
        {QStringLiteral("txtKostenPE"), QStringLiteral("eenheidsprijs")},
        {QStringLiteral("txtAantal"), QStringLiteral("aantal eenheden")},
        {QStringLiteral("txtVervangingsToeslagPerc"), QStringLiteral("toeslagpercentage")},
    };
    // The start boxes take their name from the start caption. For example, eenmalig true gives
    // "jaar eenmalige uitgave", and false gives "startjaar".
    if (vakNaam == QLatin1String("txtIntStartAct_1") || vakNaam == QLatin1String("txtIntStartAct_2")
        || vakNaam == QLatin1String("txtStartBA"))
        return startOpschrift(eenmalig).toLower();
    // A name missing from the table gives an empty string.
    return namen.value(vakNaam);
}

bool isGeldigGetal(const QString &tekst)
{
    return vb::TypedNumber(tekst).has_value();
}

QString meldingOngeldigeInvoer(const QString &naam)
{
    return QStringLiteral("U heeft geen of een ongeldige waarde ingevuld in het volgende invoervak: \r\n\t---> ") + naam
           + QStringLiteral("\r\n\r\nKlik op OK en voer alsnog een geldige waarde in.");
}

std::optional<int> optieCode(const QVariant &waarde)
{
    bool getal = false;
    // A Null value leaves getal false and so yields nullopt, like text that is not a number. For
    // example, -1 or 256 gives nullopt, while 3 gives 3.
    const double d = waarde.isNull() ? 0 : waarde.toDouble(&getal);
    if (!getal || d < 0 || d > 255)
        return std::nullopt;
    return int(vb::CByte(d));
}

KostenIndeling kostenIndeling(int code, bool kostenpostGekozen)
{
    KostenIndeling l;
    // Codes 1 to 3 each set exactly one flag; any other code leaves all of them false.
    l.percEnInvestering = code == 1;
    l.totaal = code == 2;
    l.perEenheid = code == 3;
    // The unit frame needs cost per unit (code 3) and a chosen cost item as well.
    l.eenheidKader = code == 3 && kostenpostGekozen;
    return l;
}

QString startOpschrift(bool eenmalig)
{
    return eenmalig ? QStringLiteral("Jaar eenmalige uitgave") : QStringLiteral("Startjaar");
}

FreqIndeling freqIndeling(int code, bool chkStartBA, bool chkEindBA)
{
    FreqIndeling l;
    // Code 1, the once-only outlay: the end is forced to perpetual and the end frame is disabled.
    // The end's top-liner box is disabled and cleared if it was checked, and the count box is
    // hidden.
    if (code == 1) {
        l.eindKaderBeschikbaar = false;
        l.eindEeuwigdurend = true;
        l.chkEindBABeschikbaar = false;
        l.chkEindBAWissen = chkEindBA;
        l.freqXZichtbaar = false;
    } else {
        l.eindKaderBeschikbaar = true;
        // For the other codes, the end's top-liner box is enabled only while the start's is
        // checked.
        l.chkEindBABeschikbaar = chkStartBA;
        l.freqXZichtbaar = true;
    }
    l.startOpschrift = startOpschrift(code == 1);
    return l;
}

StartEindIndeling startEindIndeling(bool chkStartBA, bool chkEindBA, bool eindKaderBeschikbaar,
                                    std::optional<int> optieEind)
{
    StartEindIndeling l;
    // Without a start top-liner the end's top-liner cannot stay set. It is disabled, cleared, and
    // chkEindBA is reset here, so the end layout below follows the unchecked case. For example,
    // false, true, optieEind 2 clears the end box, shows the options and shows only year box 2.
    if (!chkStartBA) {
        l.txtStartBAZichtbaar = false;
        l.optStart1 = QStringLiteral("kalenderjaar");
        l.optStart2 = QStringLiteral("nazorgjaar");
        l.chkEindBABeschikbaar = false;
        l.chkEindBABeschikbaarGezet = true;
        l.chkEindBAWissen = chkEindBA;
        chkEindBA = false;
    } else {
        l.txtStartBAZichtbaar = true;
        l.optStart1 = QStringLiteral("kalenderjaar aanleg bovenafd.");
        l.optStart2 = QStringLiteral("nazorgjaar aanleg bovenafd.");
        // When the end frame is unavailable, the end box's enabled state is left unchanged.
        if (eindKaderBeschikbaar) {
            l.chkEindBABeschikbaar = true;
            l.chkEindBABeschikbaarGezet = true;
        }
    }
    if (!chkEindBA) {
        l.optEindZichtbaar = true;
        // For end option 3 or no option, the year boxes keep their current visibility.
        if (optieEind == 1 || optieEind == 2) {
            l.txtIntEind1 = *optieEind == 1;
            l.txtIntEind2 = *optieEind == 2;
        }
        l.txtEindBAZichtbaar = false;
    } else {
        l.optEindZichtbaar = false;
        l.txtIntEind1 = false;
        l.txtIntEind2 = false;
        l.txtEindBAZichtbaar = true;
    }
    return l;
}

KaderIndeling kaderIndeling(bool verberg, bool combineer, std::optional<int> optieKosten)
{
    KaderIndeling l;
    // A hidden or combined item shows no frames. The combination box still shows for a combined
    // item that is not hidden.
    if (verberg || combineer) {
        l.chkCombineer = !verberg;
        return l;
    }
    // Index 3 is the unit frame, so it shows only for cost per unit.
    l.kader = {true, true, true, optieKosten == 3, true, true, true, true};
    l.chkCombineer = true;
    return l;
}

ToeslagStatus toeslagStatus(int isQOR, bool gediff, int rubriek, std::optional<int> verborgenType,
                            std::optional<int> clType, bool clCombinatieMogelijk)
{
    ToeslagStatus s;
    // For an own item, the frame and all three options are enabled only in rubric 5 under the
    // differentiated surcharge. It counts as a top-liner item when its stored type is 1.
    if (isQOR == 0) {
        if (gediff && rubriek == 5) {
            s.kader = true;
            s.opties = {true, true, true};
            s.bovenafdichting = verborgenType == 1;
        }
        return s;
    }
    if (!clType)
        return s;
    // Set before the check on the differentiated surcharge, so it holds even when that surcharge
    // is off.
    s.combinatieMogelijk = clCombinatieMogelijk;
    if (!gediff)
        return s;
    switch (*clType) {
    case 0:
        break;
    case 1:
        s.kader = true;
        s.opties = {true, false, false};
        s.bovenafdichting = true;
        break;
    case 2:
        s.kader = true;
        s.opties = {false, true, false};
        break;
    case 3:
        s.kader = true;
        s.opties = {false, false, true};
        break;
    // Type 7 enables both the large-work and the small-work options.
    case 7:
        s.kader = true;
        s.opties = {false, true, true};
        break;
    // An unknown type reports gewijzigd false, so nothing on the screen changes.
    default:
        s.gewijzigd = false;
        break;
    }
    return s;
}

} // namespace screens::act
