/*
 * Each command first asks the detail panel whether it can be left (m_paneel->ok()) and, where a
 * new item may still be pending, stores it through BewaarNieuweAct and often the panel's bewaar as
 * well; a false answer from any of these stops the command before a record changes. Facilities
 * change through m_voorz and cost items through m_insAct. The tree m_boom is edited directly only
 * after such a change succeeds, and ververs then reloads by key. Each command catches
 * platform::Error itself and reports it through meldFout, with the command's name as source.
 */
#include "screens/frmAct.h"

// The cost-item screen's tree commands, as the pop-up menu, the keys and a
// drop from the checklist picker give them: add a facility or a phase,
// rename, delete, add a checklist item.

#include "screens/frmAct_AddCLitem.h"
#include "screens/frmAct_AddCustomItem.h"
#include "screens/session.h"

#include "records/clsAct.h"
#include "records/clsVoorz.h"
#include "records/codes.h"

#include "platform/core/error.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

namespace screens {

using act::idUitSleutel;
using records::SiteTree;

namespace {
// Breaks the retry prompt of the rename box into two lines.
const QString CRLF = QStringLiteral("\r\n");
// Passed to ververs after a phase or checklist item is added, in place of a node's own key.
const QString kActNew = records::kKeyActNew;
// A facility's name takes no more than its column holds (strObject).
constexpr int kMaxNaamVoorziening = 100;

// Searches every top-level widget for a child menu with this object name; with none found, callers
// skip both setting its actions and showing it.
QMenu *popupAct()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = w->findChild<QMenu *>(QStringLiteral("popupAct")))
            return m;
    return nullptr;
}
} // namespace

// ---- Pop-up menu --------------------------------------------------------------------

act::PopupMenu frmAct::ZetPopupMenu()
{
    // With no selected node the default menu comes back and the menu's actions keep their current
    // state.
    act::PopupMenu m;
    const SiteTree::Node n = m_boom->selected();
    if (!n)
        return m;
    act::PopupKnoop knoop;
    knoop.tekst = m_boom->text(n);
    knoop.kenmerk = m_boom->tag(n);
    knoop.vet = m_boom->bold(n);
    knoop.kleur = m_boom->foreColor(n);
    // A root node has no parent, so ouderTekst keeps its default.
    if (const SiteTree::Node p = m_boom->parent(n))
        knoop.ouderTekst = m_boom->text(p);
    // Stays false when the lookup throws: the error is reported but the menu is still built.
    bool qorVoorz = false;
    try {
        if (m_voorzieningGekozen && m_insAct)
            qorVoorz = m_insAct->IsQORvoorziening(idUitSleutel(m_gekozenSleutel, 3));
    } catch (const platform::Error &e) {
        meldFout(e.withSource(QStringLiteral("frmAct.ZetPopupMenu")));
    }
    m = act::ZetPopupMenu(knoop, m_voorzieningGekozen, m_paneel->kostenpostGekozen(), qorVoorz);
    // Actions are found by object name and a missing one is skipped; an empty caption keeps the
    // action's current text.
    if (QMenu *menu = popupAct()) {
        const auto zet = [menu](const char *naam, const act::PopupItem &item) {
            if (auto *a = menu->findChild<QAction *>(QLatin1String(naam))) {
                a->setEnabled(item.beschikbaar);
                if (!item.opschrift.isEmpty())
                    a->setText(item.opschrift);
            }
        };
        zet("mnuPopUpaddVoorz", m.voorzToevoegen);
        zet("mnuPopUpaddAct", m.actToevoegen);
        zet("mnuPopUpaddFase", m.faseToevoegen);
        zet("mnuPopUpnaamwijzigen", m.naamWijzigen);
        zet("mnuPopUpverwijder", m.verwijder);
    }
    return m;
}

void frmAct::toonPopup(const QPoint &schermPlek)
{
    // Only the side effect on the menu's actions is needed here; the returned menu is dropped.
    ZetPopupMenu();
    if (QMenu *menu = popupAct())
        menu->popup(schermPlek);
}

// ---- Tree commands ------------------------------------------------------------------

void frmAct::psubAddVoorz()
{
    try {
        if (!m_paneel->ok() || !m_voorz)
            return;
        QString naam = ui::InputBox(QStringLiteral("Naam voorziening:"), QStringLiteral("Nieuwe voorziening"));
        // Cut before the empty test, so an empty answer adds nothing at all.
        naam = naam.left(kMaxNaamVoorziening);
        if (naam.isEmpty())
            return;
        const SiteTree::Node n = m_boom->selected();
        // A facility can only be added under a node whose key starts with "objcat"; its category
        // is taken from that key and narrowed to one byte.
        if (!n || !m_boom->key(n).startsWith(QLatin1String("objcat")))
            return;
        // Stores a pending new item first; if that fails, no facility is added.
        if (!BewaarNieuweAct())
            return;
        const QString sleutel = m_voorz->VoegVoorzieningToe(std::uint8_t(idUitSleutel(m_boom->key(n), 6)), naam);
        m_TreeView1->setFocus();
        // Reloads with the new facility's key, so that node becomes the one shown.
        ververs(sleutel, true);
    } catch (const platform::Error &e) {
        meldFout(e.withSource(QStringLiteral("frmAct.psubAddVoorz")));
    }
}

void frmAct::psubAddFase()
{
    try {
        if (!m_paneel->ok() || !m_insAct || !m_paneel->kostenpostGekozen())
            return;
        if (!BewaarNieuweAct() || !m_paneel->bewaar())
            return;
        const SiteTree::Node n = m_boom->selected();
        // Phase nodes carry labels starting with '{' (as "{2e fase}" below), so a phase is only
        // added from an item's head node; Dupliceer_Act gets the child count plus one, e.g. 3 for
        // a head with two phases.
        if (!n || m_boom->text(n).startsWith(QLatin1Char('{')))
            return;
        if (m_insAct->Dupliceer_Act(qint16(m_boom->children(n).size() + 1)))
            ververs(kActNew, true);
    } catch (const platform::Error &e) {
        meldFout(e.withSource(QStringLiteral("frmAct.psubAddFase")));
    }
}

void frmAct::psubHernoemActNaamOfRubriek()
{
    try {
        if (!m_paneel->ok())
            return;
        const SiteTree::Node n = m_boom->selected();
        if (!n)
            return;
        if (m_voorzieningGekozen && m_voorz) {
            const QString huidig = m_boom->text(n);
            QString naam = ui::InputBox(QStringLiteral("Nieuwe naam:"), QStringLiteral("Naam wijzigen"), huidig);
            // Braces are refused because phase labels use them; the box repeats, starting from the
            // old name, until none is left.
            while (naam.contains(QLatin1Char('{')) || naam.contains(QLatin1Char('}')))
                naam = ui::InputBox(QStringLiteral("Ongeldige tekens { of } gebruikt.") + CRLF
                                        + QStringLiteral("Voer een nieuwe naam in: "),
                                    QStringLiteral("Hernoemen"), huidig);
            // As the add box: the name is cut to what the column holds.
            naam = naam.left(kMaxNaamVoorziening);
            if (!naam.isEmpty()) {
                // The tree text changes only when the rename is stored; the reload runs either
                // way.
                if (m_voorz->HernoemVoorzNaam(naam))
                    m_boom->setText(n, naam);
                ververs(m_boom->key(n), true);
            }
        } else if (m_paneel->kostenpostGekozen() && m_insAct) {
            if (!BewaarNieuweAct() || !m_paneel->bewaar())
                return;
            // Rename mode (status 0) with the node's text and the item's rubric; the dialog itself
            // renames the item and its phases.
            frmAct_AddCustomItem::openen(0, m_boom->text(n), m_insAct->bytRubriek_REF());
        }
        m_TreeView1->setFocus();
        tmrDropHighlightCorrectie->start();
    } catch (const platform::Error &e) {
        meldFout(e.withSource(QStringLiteral("frmAct.psubHernoemActNaamOfRubriek")));
    }
}

void frmAct::psubDeleteItem()
{
    try {
        if (!m_paneel->ok())
            return;
        // A new item is saved and keyed first, so that its row can be found.
        if (!BewaarNieuweAct())
            return;
        const SiteTree::Node n = m_boom->selected();
        if (!n)
            return;
        const QString sleutel = m_boom->key(n);
        const QString tekst = m_boom->text(n);
        const SiteTree::Node ouder = m_boom->parent(n);
        const auto fout = [](const QString &t) {
            ui::MsgBox(t, ui::Buttons::OK, ui::Icon::Critical, ui::programTitle());
        };

        if (m_paneel->kostenpostGekozen() && m_insAct) {
            // Children of a cost item are its phases, so the question and the delete path depend
            // on them.
            const bool metFases = !m_boom->children(n).isEmpty();
            const QString vraag =
                metFases ? QStringLiteral("Wilt u kostenpost '") + tekst
                               + QStringLiteral("' en alle onderliggende deelfases verwijderen?")
                         : QStringLiteral("Wilt u kostenpost '") + tekst + QStringLiteral("' verwijderen?");
            if (ui::MsgBox(vraag, ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Verwijderen"))
                == ui::Answer::Yes) {
                // The item is left (and stored) first; when it cannot be
                // stored, nothing is deleted.
                kiesKnoop(ouder);
                // When the parent cannot be shown (for instance when the panel refuses to store),
                // nothing is deleted.
                if (!ververs(m_boom->key(ouder)))
                    return;
                // Picks the record by the id in the deleted node's key; when that fails, the node
                // stays in the tree.
                if (!m_insAct->ActiveerID(idUitSleutel(sleutel, 3))) {
                    fout(QStringLiteral("Fout bij verwijderen kostenpost"));
                } else if (metFases) {
                    // The item and all its phases go in one transaction.
                    if (!m_insAct->verwijderActMetAlleFases().isEmpty())
                        m_boom->remove(n);
                    else
                        fout(QStringLiteral("Fout bij verwijderen kostenpost"));
                } else if (m_insAct->verwijderAct()) {
                    m_boom->remove(n);
                    // Only when the parent is itself a cost item, i.e. the deleted node was a
                    // phase, are the remaining phases relabelled.
                    if (m_boom->key(ouder).startsWith(QLatin1String("act"))) {
                        const QList<SiteTree::Node> fases = m_boom->children(ouder);
                        if (fases.isEmpty()) {
                            const QString kop = m_boom->text(ouder);
                            // With no phase left, the " {1e fase}" suffix is cut from the head's
                            // text, e.g. "Dak {1e fase}" becomes "Dak".
                            const int plek = kop.indexOf(QStringLiteral(" {1e fase}"));
                            if (plek >= 0)
                                m_boom->setText(ouder, kop.left(plek));
                        } else {
                            // Phases are renumbered from 2 in tree order: three left become {2e
                            // fase}, {3e fase} and {4e fase}.
                            for (int i = 0; i < fases.size(); ++i)
                                m_boom->setText(fases[i], QStringLiteral("{") + QString::number(i + 2)
                                                              + QStringLiteral("e fase}"));
                        }
                        ververs(m_boom->key(ouder));
                    }
                } else {
                    fout(QStringLiteral("Fout bij verwijderen kostenpost"));
                }
            }
        } else if (m_voorzieningGekozen && m_voorz) {
            // A facility that still holds cost items is refused with a message, and the method
            // returns without the reload timer or the deleted signal.
            if (!m_boom->children(n).isEmpty()) {
                ui::MsgBox(QStringLiteral("U dient eerst kostenposten van deze voorziening te verwijderen."),
                           ui::Buttons::OK, ui::Icon::Information, QStringLiteral("verwijderen"));
                m_TreeView1->setFocus();
                return;
            }
            if (ui::MsgBox(QStringLiteral("Wilt u deze voorziening verwijderen?"), ui::Buttons::YesNo,
                           ui::Icon::Question, QStringLiteral("Verwijderen"))
                == ui::Answer::Yes) {
                kiesKnoop(ouder);
                if (!ververs(m_boom->key(ouder)))
                    return;
                m_voorz->ActiveerID(idUitSleutel(sleutel, 3));
                if (m_voorz->verwijderVoorz())
                    m_boom->remove(n);
                else
                    fout(QStringLiteral("Fout bij verwijderen voorziening"));
            }
        } else {
            // Any other node, such as a category, cannot be deleted.
            ui::MsgBox(QStringLiteral("U kunt dit item niet verwijderen."), ui::Buttons::OK, ui::Icon::Exclamation,
                       QStringLiteral("Verwijdering niet toegestaan"));
        }
        m_TreeView1->setFocus();
        tmrDropHighlightCorrectie->start();
        // Emitted on every path that gets this far, including a "No" answer or a refusal message;
        // the early returns above skip it.
        emit eCLPostDeleted();
    } catch (const platform::Error &e) {
        meldFout(e.withSource(QStringLiteral("frmAct.psubDeleteItem")));
    }
}

void frmAct::TreeView1_DragDrop()
{
    // The node kept by gnodDrag; without one the drop does nothing.
    QTreeWidgetItem *gesleept = gnodDrag();
    if (!gesleept)
        return;
    try {
        const QString sleutel = SiteTreeWidget::keyOf(gesleept);
        // Only a node with a cost-item key ("act") is accepted; its id goes to VoegToe_CLitem.
        if (!sleutel.startsWith(QLatin1String("act"))) {
            ui::MsgBox(QStringLiteral("Selecteer een kostenpost"), ui::Buttons::OK, ui::Icon::Exclamation,
                       QStringLiteral("Selectie QOR-checklistitem"));
        } else if (m_insAct && m_paneel->ok() && BewaarNieuweAct() && m_paneel->bewaar()) {
            if (m_insAct->VoegToe_CLitem(idUitSleutel(sleutel, 3))) {
                // After a successful add the node is tagged "old" and given a different fore
                // colour.
                SiteTreeWidget::setTagOf(gesleept, QStringLiteral("old"));
                SiteTreeWidget::setForeColorOf(gesleept, 12632256);
                ververs(kActNew, true);
            }
        }
    } catch (const platform::Error &e) {
        meldFout(e.withSource(QStringLiteral("frmAct.TreeView1_DragDrop")));
    }
    // Cleared after every drop, including one that failed or threw, so a later drop never reuses
    // it.
    zetGnodDrag(nullptr);
}

} // namespace screens
