#pragma once
// The rules of the facilities and cost-items screen that do not need its
// widgets: the pop-up menu for the selected node, the check of a typed
// number or unit, and the layout that each option code of a cost item
// gives its group of fields. The screen applies the answers to its
// controls; tests drive them without a window.
//
// Option codes are the whole numbers the row holds; a row without one has
// no code (nullopt).

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>

namespace screens::act {

// The id in a node's key after its prefix of `vanaf` characters ("act12",
// "inr7": 3; "objcat2": 6).
inline qint32 idUitSleutel(const QString &sleutel, int vanaf)
{
    return sleutel.mid(vanaf).toInt();
}

// ---- Pop-up menu ----------------------------------------------------------

struct PopupKnoop {
    QString tekst;
    QString ouderTekst;
    QString kenmerk;
    bool vet = false;
    qint32 kleur = 0;
};

struct PopupItem {
    bool beschikbaar = false;
    // The caption to show; empty leaves the item's caption as it is.
    QString opschrift;
};

struct PopupMenu {
    PopupItem voorzToevoegen, actToevoegen, faseToevoegen, naamWijzigen, verwijder;
};

// Captions and enabled states of the pop-up items for the selected node.
// `isQORvoorziening`: the selected facility holds a checklist item.
PopupMenu ZetPopupMenu(const PopupKnoop &knoop, bool voorzieningGekozen, bool kostenpostGekozen, bool isQORvoorziening);

// ---- Field checks -----------------------------------------------------------

// The name a numeric box has in the refusal message ("startjaar", "kosten",
// ...); `eenmalig`: the item is a once-only outlay (its start box is then
// the "jaar eenmalige uitgave"). Empty for a box that has no number check.
QString veldNaam(const QString &vakNaam, bool eenmalig);

// Whether a numeric box may be left: its text reads as a number under the
// Dutch settings (an empty box does not).
bool isGeldigGetal(const QString &tekst);

inline const QString kTitelOngeldigeInvoer = QStringLiteral("Geen of ongeldige invoer");
// The refusal message of a numeric box.
QString meldingOngeldigeInvoer(const QString &naam);

inline const QString kTitelEenheid = QStringLiteral("Eenheid niet ingevoerd");
inline const QString kMeldingEenheid = QStringLiteral("U dient een tekst in te voeren in het invoervak 'eenheid'.");

// ---- Option groups ----------------------------------------------------------

// The codes of the shown cost item: its option groups (start, end,
// frequency, cost, replacement surcharge), whether it is in a combination
// item, and its checklist state (0 own item, 1 checklist item, 2 checklist
// item outside the checklist's criteria).
struct PaneelOpties {
    std::optional<int> start, eind, freq, kosten, toeslag, combineer, isQOR;
};

// The code a stored value gives; nullopt for Null or a value that is no
// number from 0 to 255.
std::optional<int> optieCode(const QVariant &waarde);

// Cost option: which boxes show.
struct KostenIndeling {
    bool percEnInvestering = false; // txtKostenPerc, lblKostenInvest, txtKostenInvest
    bool totaal = false;
    bool perEenheid = false;   // txtKostenPE
    bool eenheidKader = false; // frame 3 (unit and number of units)
};
KostenIndeling kostenIndeling(int code, bool kostenpostGekozen);

// Frequency option: the end frame, the start frame's caption, the count box.
struct FreqIndeling {
    bool eindKaderBeschikbaar = true;
    bool eindEeuwigdurend = false; // select the perpetual end (code 3)
    bool chkEindBABeschikbaar = false;
    bool chkEindBAWissen = false; // clear the end's top-liner flag
    QString startOpschrift;
    bool freqXZichtbaar = true;
};
FreqIndeling freqIndeling(int code, bool chkStartBA, bool chkEindBA);

// The start frame's caption in lower case: the name its boxes have in the
// refusal message.
QString startOpschrift(bool eenmalig);

// Start and end as the top-liner check boxes lay them out.
struct StartEindIndeling {
    bool txtStartBAZichtbaar = false;
    QString optStart1, optStart2;
    bool chkEindBABeschikbaar = false; // only changed when `chkEindBABeschikbaarGezet`
    bool chkEindBABeschikbaarGezet = false;
    bool chkEindBAWissen = false;
    bool optEindZichtbaar = true;
    // txtIntEindAct(1), (2) visible; nullopt: left as they are.
    std::optional<bool> txtIntEind1, txtIntEind2;
    bool txtEindBAZichtbaar = false;
};
StartEindIndeling startEindIndeling(bool chkStartBA, bool chkEindBA, bool eindKaderBeschikbaar,
                                    std::optional<int> optieEind);

// Frames shown: all hidden for a facility or category, or for an item in a
// combination item (then only its check box shows); frame 3 only for cost
// per unit.
struct KaderIndeling {
    std::array<bool, 8> kader{};
    bool chkCombineer = false;
};
KaderIndeling kaderIndeling(bool verberg, bool combineer, std::optional<int> optieKosten);

// Replacement-surcharge options: which are enabled, and whether the item is
// a top-liner item (cost per unit in m2 only).
struct ToeslagStatus {
    bool gewijzigd = true; // false: an unknown checklist type, nothing changes
    bool kader = false;
    std::array<bool, 3> opties{}; // options 1 to 3
    bool bovenafdichting = false;
    bool combinatieMogelijk = false;
};
// `isQOR` 0: an own item; `clType`: the checklist item's surcharge type
// (nullopt when the item is not in the site's checklist version).
ToeslagStatus toeslagStatus(int isQOR, bool gediff, int rubriek, std::optional<int> verborgenType,
                            std::optional<int> clType, bool clCombinatieMogelijk);

} // namespace screens::act
