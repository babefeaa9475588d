#pragma once
// frmAct_AddCLitem: the checklist picker beside the cost-item screen. It
// lists every active item of the open site's checklist version by object
// category and facility; items the site already uses are grey, the others
// purple and draggable onto the site tree, where the cost-item screen adds
// them. It follows the cost-item screen: a deleted item becomes draggable
// again, the shown cost item or facility is selected in the list.

#include "screens/form.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QTreeWidget;
class QTreeWidgetItem;
class QLabel;

namespace screens {

class frmAct;

// Where the picker's whole window, frame included, opens (screen
// coordinates), so that the user sees both the site tree the items are
// dragged to and the fields of the item just dropped:
// - at the right edge of `ruimte` (the main window's area for child
//   windows), beside the cost-item screen's frame `scherm`, where the room
//   there takes the picker at its size `gewenst` or at least `kleinst`;
// - else over the information beside the site tree `boom`: from the tree's
//   right edge to the area's right edge, no higher than the tree, so that it
//   covers neither the tree, nor the panel below it, nor the screen's
//   buttons above it;
// - else, where even that room is smaller than `kleinst`, beside the tree
//   at the top of the area, over what it must.
// Each within `ruimte`, no larger than `gewenst`.
QRect kiezerPlaats(const QRect &ruimte, const QRect &scherm, const QRect &boom, const QSize &gewenst,
                   const QSize &kleinst);

// The node being dragged from the picker; nullptr while no drag is under
// way. The cost-item screen's drop reads and clears it.
QTreeWidgetItem *gnodDrag();
void zetGnodDrag(QTreeWidgetItem *knoop);

class frmAct_AddCLitem : public Form {
    Q_OBJECT

public:
    // Loads the picker (the one loaded already when there is one), shown
    // as a window of its own.
    static frmAct_AddCLitem *load();

    // Refills the list from the checklist file.
    void VulTreeviewChecklist();

    QTreeWidget *tvw1() const { return m_tvw1; }
    // The node keyed so, or nullptr.
    QTreeWidgetItem *knoop(const QString &sleutel) const;

    // A press on a node: selects it and starts a drag of an unused item.
    void tvw1_MouseDown(QTreeWidgetItem *knoop);

    void formAct_eCLPostDeleted();
    void formAct_eCLPostSelected(qint32 intCl_ID);
    void formAct_eCLVoorzSelected(const QString &tekst, const QString &ouderTekst);

protected:
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmAct_AddCLitem();
    void unselect();

    QTreeWidget *m_tvw1 = nullptr;
    QLabel *m_lblToelichtingPrijspeil = nullptr;
    QPointer<frmAct> m_actScherm;
    bool m_sleepbaar = false;
    QPoint m_drukPlek;
};

} // namespace screens
