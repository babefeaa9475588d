/*
 * Runs the detail panel of the cost-item screen: it couples the panel to a record object and a
 * checklist version, binds each control and option code to a field of the current row, and keeps
 * the option groups, the visible boxes and the marking in step with what the user types. Each
 * option code is held in m_opties; its zetOptie setter stores a new code through wijzigOptie,
 * marks it for writing back and then selects the radio button and shows or hides the boxes the
 * code opens. koppel must set the pointers before psubSetBindingCollectie hands the record to the
 * new bindings. Storing writes all marked controls first and only then calls Bewaar.
 * VerifyEnMarkeer gathers the controls into act::ActInvoer, asks act::VerifyEnMarkeer for the
 * marking and applies the frame colours, the node colour, the QOR image and the sentence.
 */
#include "screens/frmAct_panel.h"

// The detail panel of the cost-item screen at work: its bindings, the
// option groups and their codes, the field checks, the storing of the row
// and the marking. The checklist information: frmAct_panel_info.cpp.

#include "screens/field_binding.h"
#include "screens/field_validation.h"
#include "screens/frmAct_marking.h"
#include "screens/layout_helpers.h"
#include "screens/masked_edit.h"
#include "screens/multi_line_edit.h"
#include "screens/session.h"
#include "screens/site_tree_widget.h"

#include "checklist/clsCL.h"
#include "records/clsAct.h"

#include "platform/core/error.h"
#include "platform/text/format.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb_color.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace screens {

using records::SiteTree;

namespace {
// Breaks the lines of the store-error message in bewaar.
const QString CRLF = QStringLiteral("\r\n");

// The fields of the codes the panel keeps.
using records::kVeldCombineer;
using records::kVeldIsQOR;
using records::kVeldOptieEind;
using records::kVeldOptieFreq;
using records::kVeldOptieKosten;
using records::kVeldOptieStart;
using records::kVeldTypeToeslag;

// The value a binding writes back for an option code: the code as an int, or a Null QVariant when
// no option is chosen, so "no choice" reaches the row as Null rather than 0.
QVariant waardeVan(std::optional<int> code)
{
    return code ? QVariant(*code) : QVariant();
}
} // namespace

// m_binding stays null until psubSetBindingCollectie has run, hence the check.
ActPaneel::~ActPaneel()
{
    // The bindings go before the record object they listen to.
    if (m_binding)
        m_binding->setDataSource(nullptr);
}

// The pointers are set first because psubSetBindingCollectie hands m_insAct to the bindings; every
// call replaces the previous bindings with a new set.
void ActPaneel::koppel(records::clsAct *act, checklist::clsCL *cl)
{
    m_insAct = act;
    m_cl = cl;
    psubSetBindingCollectie();
}

// The bindings are detached before the pointers are cleared; they are kept and only rebuilt by the
// next koppel.
void ActPaneel::ontkoppel()
{
    if (m_binding)
        m_binding->setDataSource(nullptr);
    m_insAct = nullptr;
    m_cl = nullptr;
}

bool ActPaneel::ok()
{
    return m_validation->ok();
}

bool ActPaneel::controleerFocus()
{
    return m_validation->controleerFocus();
}

// A click on the QOR image or the error image recomputes the marking; the event is then passed on,
// not swallowed.
bool ActPaneel::eventFilter(QObject *watched, QEvent *event)
{
    // The keypad's decimal key types a comma in every box.
    if (event->type() == QEvent::KeyPress && keypadDecimalAsComma(qobject_cast<QLineEdit *>(watched), event))
        return true;
    if (event->type() == QEvent::MouseButtonRelease && (watched == imgQOR || watched == imgFoutAnSich))
        VerifyEnMarkeer();
    return QObject::eventFilter(watched, event);
}

// With no record coupled there is nothing to store and it returns nullopt as for success. The two
// steps fail separately: a control the record refuses stops before Bewaar, so the row is never
// stored without that value, and the description of the first failure is returned.
std::optional<QString> ActPaneel::schrijfEnBewaar()
{
    if (!m_insAct)
        return std::nullopt;
    try {
        m_binding->writeAll();
    } catch (const platform::Error &e) {
        // The refused control keeps its value and its mark; the row waits
        // until it is corrected.
        return e.description();
    }
    try {
        m_insAct->Bewaar();
    } catch (const platform::Error &e) {
        return e.description();
    }
    return std::nullopt;
}

bool ActPaneel::bewaar()
{
    // A field that holds a text its check refuses keeps the row from being
    // stored: its box shows again and it gets the focus.
    if (m_validation->open() && !m_validation->ok())
        return false;
    const std::optional<QString> fout = schrijfEnBewaar();
    if (!fout)
        return true;
    // The error description stands between blank lines, followed by the advice that the item stays
    // shown with the user's input.
    ui::MsgBox(QStringLiteral("Er is een fout opgetreden bij het opslaan van de kostenpost.") + CRLF + CRLF + *fout
                   + CRLF + CRLF
                   + QStringLiteral("De kostenpost blijft getoond met uw invoer, zodat u de oorzaak kunt verhelpen "
                                    "of de invoer kunt corrigeren."),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Fout bij opslaan"));
    return false;
}

// Expects a coupled record with a current row, as m_insAct is used without a check. The frames are
// laid out and the start and end captions set before the marking, which reads the controls and
// frames these steps leave.
void ActPaneel::toonKostenpost(const QString &kop)
{
    ZetFramesZichtbaar(false);
    lblPost->setText(kop);
    strInfoChecklistpost();
    imgQOR->setVisible(true);
    lblRubriek->setText(QStringLiteral("Rubriek: ") + m_insAct->Rubriek());
    lblGeenPost->setVisible(false);
    ZetCaptionsStartEind();
    VerifyEnMarkeer();
    ZetVervangingsToeslagStatus();
}

void ActPaneel::psubSetBindingCollectie()
{
    // A new bindings object each time. In `code`, the reader captures the member of m_opties by
    // reference, so a write-back takes the code as the panel holds it at that moment; the writer
    // turns the row's value into a code with act::optieCode and passes it to the panel's setter.
    m_binding = std::make_unique<FieldBindings>(this);
    // A code comes from the row through its setter and is written as the
    // panel holds it.
    const auto code = [this](const QString &veld, std::optional<int> &opgeslagen,
                             void (ActPaneel::*zetOptie)(std::optional<int>)) {
        m_binding->addValue(
            veld, [this, zetOptie](const QVariant &v) { (this->*zetOptie)(act::optieCode(v)); },
            [&opgeslagen] { return waardeVan(opgeslagen); });
    };
    code(kVeldOptieStart, m_opties.start, &ActPaneel::zetOptieStart);
    m_binding->add(txtIntStartAct[0], QStringLiteral("intStartAbs"));
    m_binding->add(txtIntStartAct[1], QStringLiteral("intStartRel"));
    m_binding->add(txtStartBA, QStringLiteral("intStartBA"));
    m_binding->add(chkStartBA, QStringLiteral("bytStartBA"));
    code(kVeldOptieEind, m_opties.eind, &ActPaneel::zetOptieEind);
    m_binding->add(txtIntEindAct[0], QStringLiteral("intEindAbs"));
    m_binding->add(txtIntEindAct[1], QStringLiteral("intEindRel"));
    m_binding->add(txtEindBA, QStringLiteral("intEindBA"));
    m_binding->add(chkEindBA, QStringLiteral("bytEindBA"));
    code(kVeldOptieKosten, m_opties.kosten, &ActPaneel::zetOptieKosten);
    // The amount and percentage boxes show their values in the boxes' own
    // pictures; what they show is read back as typed.
    const QString bedrag = QStringLiteral("€ #,##0.00");
    const QString perc = QStringLiteral("#0.00");
    m_binding->add(txtKostenInvest, QStringLiteral("sngKostenInvest"), bedrag);
    m_binding->add(txtKostenPerc, QStringLiteral("sngPercInvest"), perc);
    m_binding->add(txtKostenTotaal, QStringLiteral("sngKostenTotaal"), bedrag);
    m_binding->add(txtKostenPE, QStringLiteral("sngKostenPE"), bedrag);
    // The unit is a text: no number picture, so that a unit such as "100"
    // is not shown as "100,00".
    m_binding->add(txtEenheid, QStringLiteral("strEenheid"));
    // The count shows with one decimal always and a second only when it is not zero.
    m_binding->add(txtAantal, QStringLiteral("sngAantal"), QStringLiteral("0.0#"));
    code(kVeldOptieFreq, m_opties.freq, &ActPaneel::zetOptieFreq);
    m_binding->add(txtfreqX, QStringLiteral("intFreqX"));
    code(kVeldTypeToeslag, m_opties.toeslag, &ActPaneel::zetOptieVervangingsToeslag);
    m_binding->add(txtVervangingsToeslagPerc, QStringLiteral("sngVervangingsToeslagPerc"), perc);
    m_binding->add(txtActOpm, QStringLiteral("strOpm"));
    m_binding->add(txtNazorgplanRef, QStringLiteral("strNazorgplanRef"));
    code(kVeldIsQOR, m_opties.isQOR, &ActPaneel::zetIsQOR);
    code(kVeldCombineer, m_opties.combineer, &ActPaneel::zetCombineer);
    // The record is attached only after every field and code is registered.
    m_binding->setDataSource(m_insAct);
}

// The colour is kept in m_kleurAct because VerifyEnMarkeer passes it on as the item colour; the
// bar is painted through its palette's Window role, the VB colour value converted by
// ui::fromVbColor.
void ActPaneel::pSetKleur(qint32 kleurAct)
{
    m_kleurAct = kleurAct;
    QPalette p = shpBalkAct->palette();
    p.setColor(QPalette::Window, ui::fromVbColor(m_kleurAct));
    shpBalkAct->setPalette(p);
    for (QWidget *w : {static_cast<QWidget *>(lblPost), static_cast<QWidget *>(lblPostVet),
                       static_cast<QWidget *>(lblRubriek), static_cast<QWidget *>(lblGeenPost)})
        zetKleur(w, m_kleurAct);
}

// act::kaderIndeling decides from `verberg`, the combine check box and the cost option which of
// the eight frames and whether the combine box show; grpFrames must hold eight frames.
void ActPaneel::ZetFramesZichtbaar(bool verberg)
{
    const act::KaderIndeling l = act::kaderIndeling(verberg, chkCombineer->isChecked(), m_opties.kosten);
    for (int i = 0; i < 8; ++i)
        grpFrames[i]->setVisible(l.kader[i]);
    chkCombineer->setVisible(l.chkCombineer);
}

// Only the heading, the sentence, the information and the two images change; the bound controls
// and the frames keep what they hold.
void ActPaneel::ToonGeenSelectie()
{
    txtZin->clear();
    txtInfoChecklist->clear();
    lblPost->setText(QStringLiteral("<geen selectie>"));
    lblRubriek->clear();
    lblGeenPost->setVisible(true);
    imgQOR->setVisible(false);
    imgFoutAnSich->setVisible(false);
}

// The end BA check box is read before the layout is computed, since clearing it depends on its old
// state. It is enabled and cleared only when the layout says so, and the clearing goes through
// zetVinkje so the row follows; an end number box changes only when the layout gives a value for
// it.
void ActPaneel::ZetCaptionsStartEind()
{
    const bool eindBAWas = chkEindBA->isChecked();
    const act::StartEindIndeling l =
        act::startEindIndeling(chkStartBA->isChecked(), eindBAWas, grpFrames[2]->isEnabled(), m_opties.eind);
    txtStartBA->setVisible(l.txtStartBAZichtbaar);
    optStart[0]->setText(l.optStart1);
    optStart[1]->setText(l.optStart2);
    if (l.chkEindBABeschikbaarGezet)
        chkEindBA->setEnabled(l.chkEindBABeschikbaar);
    if (l.chkEindBAWissen)
        zetVinkje(chkEindBA, false);
    for (QRadioButton *o : optEind)
        o->setVisible(l.optEindZichtbaar);
    if (l.txtIntEind1)
        txtIntEindAct[0]->setVisible(*l.txtIntEind1);
    if (l.txtIntEind2)
        txtIntEindAct[1]->setVisible(*l.txtIntEind2);
    txtEindBA->setVisible(l.txtEindBAZichtbaar);
}

// A click on the option already held does nothing; `code` refers to the held code, so the
// comparison is made before the setter changes it. Otherwise the code is set and the row is forced
// dirty so it counts as changed; an error is reported, not thrown.
void ActPaneel::opt_Click(const std::optional<int> &code, void (ActPaneel::*zetOptie)(std::optional<int>), int index)
{
    if (code == index)
        return;
    (this->*zetOptie)(index);
    try {
        if (m_insAct && m_insAct->heeftHuidigeRij())
            m_insAct->ForceDirty();
    } catch (const platform::Error &e) {
        meldFout(e.withSource(QStringLiteral("frmAct.opt_Click")));
    }
}

// The screen changes a bound box as the user would: it is written back.
void ActPaneel::zetTekst(QLineEdit *vak, const QString &tekst)
{
    // Through the binding the text is set as if typed and marked for writing back; before koppel
    // there are no bindings and the box is only filled.
    if (m_binding)
        m_binding->setText(vak, tekst);
    else
        vak->setText(tekst);
}

void ActPaneel::zetVinkje(QCheckBox *vak, bool aangevinkt)
{
    // The same as zetTekst, for a check box.
    if (m_binding)
        m_binding->setChecked(vak, aangevinkt);
    else
        vak->setChecked(aangevinkt);
}

// `n` is the 1-based option code; out of range, the box stays where it is.
void ActPaneel::zetNaastOptie(QLineEdit *vak, QList<QRadioButton *> &groep, int n)
{
    // The number box stands on the dots of the option's caption.
    if (n >= 1 && n <= groep.size())
        placeOnDots(groep[n - 1], vak);
}

void ActPaneel::kiesOptie(QList<QRadioButton *> &groep, int n)
{
    // A code out of range, such as 0, selects nothing and leaves the previous selection as it was.
    if (n >= 1 && n <= groep.size())
        groep[n - 1]->setChecked(true);
}

void ActPaneel::wisOpties(QList<QRadioButton *> &groep)
{
    // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
    // while every button is unchecked and then restored. The group must be non-empty and its
    // buttons must belong to a QButtonGroup.
    QButtonGroup *g = groep.first()->group();
    g->setExclusive(false);
    for (QRadioButton *o : groep)
        o->setChecked(false);
    g->setExclusive(true);
}

// Holds the new code and marks it for writing back (a mark made while the
// binding fills the code does not count); false when the code is the same.
bool ActPaneel::wijzigOptie(std::optional<int> &opgeslagen, std::optional<int> code, const QString &veld)
{
    // nullopt equals nullopt, so clearing a code that is already empty is no change either.
    if (opgeslagen == code)
        return false;
    opgeslagen = code;
    if (m_binding)
        m_binding->markChanged(veld);
    return true;
}

void ActPaneel::zetOptieStart(std::optional<int> n)
{
    // A nullopt code is stored but leaves the buttons and boxes as they were. Code 1 shows the
    // absolute box, 2 the relative one, any other code hides both.
    if (!wijzigOptie(m_opties.start, n, kVeldOptieStart) || !n)
        return;
    kiesOptie(optStart, *n);
    txtIntStartAct[0]->setVisible(*n == 1);
    txtIntStartAct[1]->setVisible(*n == 2);
}

void ActPaneel::zetOptieEind(std::optional<int> n)
{
    if (!wijzigOptie(m_opties.eind, n, kVeldOptieEind) || !n)
        return;
    kiesOptie(optEind, *n);
    // While the end BA check box is ticked neither end number box shows.
    txtIntEindAct[0]->setVisible(*n == 1 && !chkEindBA->isChecked());
    txtIntEindAct[1]->setVisible(*n == 2 && !chkEindBA->isChecked());
}

void ActPaneel::zetOptieFreq(std::optional<int> n)
{
    if (!wijzigOptie(m_opties.freq, n, kVeldOptieFreq) || !n)
        return;
    kiesOptie(optFreq, *n);
    // act::freqIndeling decides from the frequency code and both BA check boxes whether the end
    // frame is usable, the end is forced to "perpetual", the end BA check is cleared, the start
    // caption and whether the repeat box shows.
    const act::FreqIndeling l = act::freqIndeling(*n, chkStartBA->isChecked(), chkEindBA->isChecked());
    grpFrames[2]->setEnabled(l.eindKaderBeschikbaar);
    for (QRadioButton *o : optEind)
        o->setEnabled(l.eindKaderBeschikbaar);
    if (l.eindEeuwigdurend) {
        // Selecting the option runs its click: the end option becomes 3.
        kiesOptie(optEind, 3);
        // When the end code is already 3, opt_Click does nothing; otherwise it stores 3 and forces
        // the row dirty.
        opt_Click(m_opties.eind, &ActPaneel::zetOptieEind, 3);
    }
    chkEindBA->setEnabled(l.chkEindBABeschikbaar);
    if (l.chkEindBAWissen) {
        zetVinkje(chkEindBA, false);
        // The end year box goes with its cleared check box.
        txtEindBA->setVisible(false);
    }
    grpFrames[1]->setTitle(l.startOpschrift);
    txtfreqX->setVisible(l.freqXZichtbaar);
    // The repeat box is placed on the dots of the chosen frequency option.
    zetNaastOptie(txtfreqX, optFreq, *n);
}

void ActPaneel::zetOptieKosten(std::optional<int> n)
{
    // The boxes shown depend on m_kostenpostGekozen as well as the code, which is why the screen
    // sets it before making the row current. Frame 3 is the unit frame.
    if (!wijzigOptie(m_opties.kosten, n, kVeldOptieKosten) || !n)
        return;
    kiesOptie(optKosten, *n);
    const act::KostenIndeling l = act::kostenIndeling(*n, m_kostenpostGekozen);
    txtKostenPerc->setVisible(l.percEnInvestering);
    txtKostenInvest->setVisible(l.percEnInvestering);
    lblKostenInvest->setVisible(l.percEnInvestering);
    txtKostenTotaal->setVisible(l.totaal);
    txtKostenPE->setVisible(l.perEenheid);
    grpFrames[3]->setVisible(l.eenheidKader);
}

void ActPaneel::zetOptieVervangingsToeslag(std::optional<int> n)
{
    if (!wijzigOptie(m_opties.toeslag, n, kVeldTypeToeslag) || !n)
        return;
    // Code 1 forces cost option 3 and the unit "m2", each written only when it differs, so no
    // needless change marks arise. Code 2 fills the percentage with the average of the large-works
    // maximum and minimum, e.g. 20 and 10 give 15 with two decimals; code 3 takes the small-works
    // percentage. Any other code clears the group.
    try {
        switch (*n) {
        case 1:
            kiesOptie(optVervangingsToeslag, 1);
            txtVervangingsToeslagPerc->setVisible(false);
            if (m_opties.kosten != 3)
                zetOptieKosten(3);
            if (txtEenheid->text() != QLatin1String("m2"))
                zetTekst(txtEenheid, QStringLiteral("m2"));
            break;
        case 2:
            kiesOptie(optVervangingsToeslag, 2);
            if (m_cl)
                zetTekst(txtVervangingsToeslagPerc, vb::Format(double((m_cl->sngVervangingstoeslagGroteWerkenMax()
                                                                       + m_cl->sngVervangingstoeslagGroteWerkenMin())
                                                                      / 2),
                                                               QStringLiteral("0.00")));
            zetNaastOptie(txtVervangingsToeslagPerc, optVervangingsToeslag, 2);
            txtVervangingsToeslagPerc->setVisible(true);
            break;
        case 3:
            kiesOptie(optVervangingsToeslag, 3);
            if (m_cl)
                zetTekst(txtVervangingsToeslagPerc,
                         vb::Format(double(m_cl->sngVervangingstoeslagKleineWerken()), QStringLiteral("0.00")));
            zetNaastOptie(txtVervangingsToeslagPerc, optVervangingsToeslag, 3);
            txtVervangingsToeslagPerc->setVisible(true);
            break;
        default: // 0 and 7: no choice yet
            wisOpties(optVervangingsToeslag);
            txtVervangingsToeslagPerc->setVisible(false);
            break;
        }
    } catch (const platform::Error &e) {
        meldFout(e.withSource(QStringLiteral("frmAct.zetOptieVervangingsToeslag")));
    }
    // Runs even after a reported error, so the status follows the held code.
    ZetVervangingsToeslagStatus();
}

void ActPaneel::zetIsQOR(std::optional<int> code)
{
    static const QString tips[] = {
        QStringLiteral("Dit is een door de gebruiker gedefinieerde post."),
        QStringLiteral("Dit is een post uit de QOR-Checklist."),
        QStringLiteral("Dit is een QOR-checklistpost, maar de ingevoerde gegevens voldoen niet aan de criteria. "
                       "Zie oranje markering.")};
    static const qint32 kleuren[] = {0, 32768, act::kOranje};
    // wijzigOptie runs first, so a code outside 0 to 2 is still held but changes nothing on
    // screen.
    if (!wijzigOptie(m_opties.isQOR, code, kVeldIsQOR) || !code || *code < 0 || *code > 2)
        return;
    // Codes 0, 1 and 2 select picture 1, 2 and 3: own item, checklist item, and checklist item
    // outside the criteria (orange); the tip, the text and the colour follow the same index.
    const int plaatje = *code + 1;
    imgQOR->setProperty("picture", plaatje);
    imgQOR->setToolTip(tips[plaatje - 1]);
    imgQOR->setText(plaatje == 1 ? QStringLiteral("eigen post") : QStringLiteral("QOR"));
    zetKleur(imgQOR, kleuren[plaatje - 1]);
}

void ActPaneel::chkCombineer_Click()
{
    // The held code is compared with the check box; only a difference stores the code and forces
    // the row dirty. The frames and the marking are recomputed in every case, since combining
    // changes which frames show.
    const int waarde = chkCombineer->isChecked() ? 1 : 0;
    if (m_opties.combineer != waarde) {
        zetCombineer(waarde);
        try {
            if (m_insAct && m_insAct->heeftHuidigeRij())
                m_insAct->ForceDirty();
        } catch (const platform::Error &e) {
            meldFout(e.withSource(QStringLiteral("frmAct.chkCombineer_Click")));
        }
    }
    ZetFramesZichtbaar(false);
    VerifyEnMarkeer();
}

void ActPaneel::zetCombineer(std::optional<int> code)
{
    if (!wijzigOptie(m_opties.combineer, code, kVeldCombineer) || !code)
        return;
    // Any non-zero code counts as ticked. E.g. code 5: 5 is held and the box ticked; the click
    // then sees 1 against 5, stores 1 and forces the row dirty. With code 1 the click finds them
    // equal and writes nothing more.
    const int waarde = *code != 0 ? 1 : 0;
    if (waarde != (chkCombineer->isChecked() ? 1 : 0)) {
        chkCombineer->setChecked(waarde == 1);
        chkCombineer_Click();
    }
}

// True when the row took the one control's value.
bool ActPaneel::schrijfTerug(QWidget *veld)
{
    try {
        m_binding->write(veld);
        return true;
    } catch (const platform::Error &) {
        // A value the field cannot hold (too large for its column) is
        // refused like a text that is no number. The row took nothing, and
        // the field keeps its changed mark: the next check tries the value
        // again and refuses it again, as it must until it is corrected.
        meldOngeldigeInvoer(veld);
        return false;
    }
}

// The changed mark is cleared so a later writeAll does not try the refused text; it always returns
// false, so a check can return its result directly.
bool ActPaneel::weigerInvoer(QWidget *veld)
{
    // The refused text never reaches the row; its check judges the text
    // itself each time, not the mark.
    m_binding->setChanged(veld, false);
    meldOngeldigeInvoer(veld);
    return false;
}

void ActPaneel::meldOngeldigeInvoer(QWidget *veld)
{
    // The field's name depends on whether the frequency is one-off (code 1); a field act::veldNaam
    // does not name is shown by its object name.
    const bool eenmalig = m_opties.freq == 1;
    QString naam = act::veldNaam(veld->objectName(), eenmalig);
    if (naam.isEmpty())
        naam = veld->objectName();
    ui::MsgBox(act::meldingOngeldigeInvoer(naam), ui::Buttons::OK, ui::Icon::Exclamation, act::kTitelOngeldigeInvoer);
}

bool ActPaneel::valideerInvoervak(QWidget *veld)
{
    // A number of the field's kind: a year or count takes no fraction.
    if (!m_binding->holdsNumber(veld))
        return weigerInvoer(veld);
    // A text the binding judges a number may still be refused by the row; schrijfTerug handles
    // that.
    return schrijfTerug(veld);
}

bool ActPaneel::valideerEenheid(QWidget *veld)
{
    // `veld` must be a QLineEdit, as the cast is used unchecked.
    auto *invoer = qobject_cast<QLineEdit *>(veld);
    // An empty unit is refused with its own message, and its mark is cleared so the empty text is
    // not written.
    if (invoer->text().isEmpty()) {
        m_binding->setChanged(veld, false);
        ui::MsgBox(act::kMeldingEenheid, ui::Buttons::OK, ui::Icon::Exclamation, act::kTitelEenheid);
        return false;
    }
    return schrijfTerug(veld);
}

bool ActPaneel::gebruiktGediffToeslag() const
{
    // No checklist, or an error while asking, counts as no differentiated surcharge.
    try {
        return m_cl && m_cl->GebruikGedifferentieerdeToeslagB();
    } catch (const platform::Error &) {
        return false;
    }
}

bool ActPaneel::gaNaarClItem()
{
    // Moves the checklist's current item to the row's referenced item; false with no checklist, a
    // Null reference or when GaNaarItem fails. Callers read item fields of m_cl only after true.
    // The record must be coupled.
    const QVariant ref = m_insAct->Clitem_REF();
    return m_cl && !ref.isNull() && m_cl->GaNaarItem(ref.toInt());
}

void ActPaneel::VerifyEnMarkeer()
{
    // Nothing happens without a chosen cost item, a record, a checklist and a current row. The
    // marking works on the texts as typed, not on the stored row.
    if (!m_kostenpostGekozen || !m_insAct || !m_cl || !m_insAct->heeftHuidigeRij())
        return;
    try {
        act::ActInvoer in;
        in.optieStart = m_opties.start;
        in.startAbs = txtIntStartAct[0]->text();
        in.startRel = txtIntStartAct[1]->text();
        in.startBAJaar = txtStartBA->text();
        in.startBA = chkStartBA->isChecked();
        in.optieEind = m_opties.eind;
        in.eindAbs = txtIntEindAct[0]->text();
        in.eindRel = txtIntEindAct[1]->text();
        in.eindBAJaar = txtEindBA->text();
        in.eindBA = chkEindBA->isChecked();
        in.optieKosten = m_opties.kosten;
        in.kostenPerc = txtKostenPerc->text();
        in.kostenInvestering = txtKostenInvest->text();
        in.kostenTotaal = txtKostenTotaal->text();
        in.kostenPE = txtKostenPE->text();
        in.eenheid = txtEenheid->text();
        in.aantal = txtAantal->text();
        in.optieFreq = m_opties.freq;
        in.freqX = txtfreqX->text();
        in.optieToeslag = m_opties.toeslag;
        in.toeslagPerc = txtVervangingsToeslagPerc->text();
        in.combineer = chkCombineer->isChecked();
        act::ActRij rij;
        rij.isQOR = m_insAct->IsQOR();
        rij.clitemRef = m_insAct->Clitem_REF();
        rij.rubriek = m_insAct->bytRubriek_REF();

        const SiteTree::Node knoop = m_boom.selected();
        // With no selected node the item is not taken as a later phase.
        const bool latereFase = knoop && m_boom.text(knoop).startsWith(QLatin1Char('{'));
        const act::Markering m = act::VerifyEnMarkeer(in, rij, *m_cl, latereFase, m_kleurAct);
        // Only frames given a new colour are recoloured; the others keep theirs.
        for (int i = 0; i < 8; ++i)
            if (m.kaderKleur[i])
                zetKleur(grpFrames[i], *m.kaderKleur[i]);
        if (knoop)
            m_boom.setForeColor(knoop, m.knoopKleur);
        imgFoutAnSich->setVisible(!m.compleet);
        // Set only for a checklist item; for an own item the QOR image keeps its state.
        if (m.isQOR)
            zetIsQOR(*m.isQOR);

        // An unset option code is passed to the sentence as 0.
        txtZin->setPlainText(m_insAct->BeschrijvingInZin(
            m.gecombineerd, m.compleet, m_opties.start.value_or(0), m_opties.eind.value_or(0),
            std::uint8_t(m_opties.kosten.value_or(0)), m_opties.freq.value_or(0), chkStartBA->isChecked() ? 1 : 0,
            chkEindBA->isChecked() ? 1 : 0));
    } catch (const platform::Error &e) {
        meldFout(e.withSource(QStringLiteral("frmAct.VerifyEnMarkeer")));
    }
}

void ActPaneel::ZetVervangingsToeslagStatus()
{
    // Requires a current row; otherwise nothing changes.
    if (!m_insAct || !m_insAct->heeftHuidigeRij())
        return;
    try {
        const int isQOR = m_insAct->IsQOR();
        std::optional<int> clType;
        bool combinatie = false;
        // The checklist's surcharge type and combination are read only for a checklist item whose
        // checklist item could be found; otherwise the type stays nullopt and combining stays off.
        if (isQOR != 0 && gaNaarClItem()) {
            clType = m_cl->bytTypeVervangingsToeslag();
            combinatie = m_cl->blnCombinatieMogelijk();
        }
        const act::ToeslagStatus s = act::toeslagStatus(isQOR, gebruiktGediffToeslag(), m_insAct->bytRubriek_REF(),
                                                        m_opties.toeslag, clType, combinatie);
        // When act::toeslagStatus does not recognise the held code, the frame and its options keep
        // their state and an error box shows; the rest is still applied.
        if (s.gewijzigd) {
            grpFrames[0]->setEnabled(s.kader);
            for (int i = 0; i < 3; ++i)
                optVervangingsToeslag[i]->setEnabled(s.opties[i]);
        } else {
            ui::MsgBox(QStringLiteral("Onbekende optie"), ui::Buttons::OK, ui::Icon::Critical,
                       QStringLiteral("Fout toeslagtype"));
        }
        // Above the seal, the first two cost options and the unit box are disabled.
        optKosten[0]->setEnabled(!s.bovenafdichting);
        optKosten[1]->setEnabled(!s.bovenafdichting);
        txtEenheid->setEnabled(!s.bovenafdichting);
        if (chkCombineer->isEnabled() != s.combinatieMogelijk)
            chkCombineer->setEnabled(s.combinatieMogelijk);
        // A combine box that becomes disabled while ticked is cleared, and its click runs so the
        // held code and the frames follow.
        if (!chkCombineer->isEnabled() && chkCombineer->isChecked()) {
            chkCombineer->setChecked(false);
            chkCombineer_Click();
        }
    } catch (const platform::Error &e) {
        meldFout(e.withSource(QStringLiteral("frmAct.ZetVervangingsToeslagStatus")));
    }
}

} // namespace screens
