/*
 * Builds the checklist picker, fills its tree from the checklist database, starts drags of unused
 * items and keeps its selection in step with the cost-item screen. load places the window through
 * plaatsInHoofdvenster, which measures the main window's area, the cost-item screen and its tree,
 * and lets kiezerPlaats choose the rect. A press on a node records it in the file-wide drag state
 * (gnodDrag/zetGnodDrag) only when its tag is "new". A later mouse move past the drag distance
 * then starts a copy drag that carries the node's key. The three signal handlers refill the list
 * or move its current item when the cost-item screen changes.
 */
#include "screens/frmAct_AddCLitem.h"

#include "screens/frmAct.h"
#include "screens/session.h"
#include "screens/site_tree_widget.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/window_placement.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QLabel>
#include <QMargins>
#include <QMdiArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace screens {

namespace {
// The dragged node's tree is held as a QPointer, so gnodDrag answers nullptr once that widget is
// destroyed, although s_sleepKnoop itself is a raw pointer.
QPointer<QTreeWidget> s_sleepBoom;
QTreeWidgetItem *s_sleepKnoop = nullptr;

// Fore colours of item nodes: kPaars for items the site does not use yet, kGrijs for used ones,
// passed as they stand to setForeColor.
constexpr qint32 kPaars = 8388736;
constexpr qint32 kGrijs = 12632256;

// The room between the picker and the site tree.
constexpr int kTussenruimte = 4;

// The picker's window at the top left of `vak`: as large as `gewenst` where
// `vak` has the room, at least `kleinst`; an empty rect when `vak` is
// smaller than `kleinst`.
QRect inVak(const QRect &vak, const QSize &gewenst, const QSize &kleinst)
{
    // boundedTo clips each dimension on its own. For example, gewenst 440x560 in a 300x800 vak
    // gives 300x560; with kleinst 250x200 that fits, and with kleinst 350x200 the result is empty.
    const QSize maat = gewenst.boundedTo(vak.size());
    if (maat.width() < kleinst.width() || maat.height() < kleinst.height())
        return QRect();
    return QRect(vak.topLeft(), maat);
}

// Where the picker opens inside the main window (see kiezerPlaats), its
// frame as large as the window manager's where that is known, else as the
// program assumes it.
void plaatsInHoofdvenster(QWidget *kiezer, const QWidget *boom, const QWidget *scherm)
{
    // Without the main window's area the picker keeps the geometry it has.
    const QMdiArea *gebied = Form::host();
    if (!gebied)
        return;
    // The place is worked out for the whole window, frame included, and the margins are removed
    // again because setGeometry takes the rect inside the frame.
    const QMargins rand = ui::windowFrame(kiezer);
    const QRect ruimte(gebied->viewport()->mapToGlobal(QPoint(0, 0)), gebied->viewport()->size());
    const auto opScherm = [](const QWidget *w) { return w ? QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) : QRect(); };
    // Without the cost-item screen: where its tree would begin.
    const QRect boomRect =
        boom ? opScherm(boom) : QRect(ruimte.left(), ruimte.top(), Form::twips(3500) - kTussenruimte, 0);
    const QRect geheel = kiezerPlaats(ruimte, scherm ? opScherm(scherm) : QRect(), boomRect,
                                      kiezer->size().grownBy(rand), kiezer->minimumSizeHint().grownBy(rand));
    kiezer->setGeometry(geheel.marginsRemoved(rand));
}
} // namespace

QRect kiezerPlaats(const QRect &ruimte, const QRect &scherm, const QRect &boom, const QSize &gewenst,
                   const QSize &kleinst)
{
    // Beside the screen, at the area's right edge.
    if (scherm.isValid()) {
        // The room from just right of the screen's frame to the area's bottom right corner.
        const QRect naast(QPoint(scherm.right() + 1, ruimte.top()), ruimte.bottomRight());
        const QRect plek = inVak(naast, gewenst, kleinst);
        if (!plek.isEmpty())
            return plek.translated(naast.right() - plek.right(), 0);
    }
    // Over the information beside the tree.
    if (boom.height() > 0) {
        // The room starts kTussenruimte past the tree's right edge and is clipped vertically to
        // both the tree and the area.
        const QRect naastBoom(QPoint(boom.right() + 1 + kTussenruimte, std::max(boom.top(), ruimte.top())),
                              QPoint(ruimte.right(), std::min(boom.bottom(), ruimte.bottom())));
        const QRect plek = inVak(naastBoom, gewenst, kleinst);
        if (!plek.isEmpty())
            return plek;
    }
    // Beside the tree at the top of the area, within it.
    QRect plek(QPoint(boom.right() + 1 + kTussenruimte, ruimte.top()), gewenst.boundedTo(ruimte.size()));
    // Clamps the left edge so the window stays inside the area. For example, area 0..999, width
    // 400 and left 700 give min(700, 600) = 600; a left before the area's left edge moves onto it.
    plek.moveLeft(std::max(ruimte.left(), std::min(plek.left(), ruimte.right() + 1 - plek.width())));
    return plek;
}

QTreeWidgetItem *gnodDrag()
{
    // A node whose tree widget is gone is not reported.
    return s_sleepBoom ? s_sleepKnoop : nullptr;
}

void zetGnodDrag(QTreeWidgetItem *knoop)
{
    s_sleepKnoop = knoop;
    // Passing nullptr clears both the node and its tree.
    s_sleepBoom = knoop ? knoop->treeWidget() : nullptr;
}

frmAct_AddCLitem::frmAct_AddCLitem() : Form(QStringLiteral("frmAct_AddCLitem"))
{
    setWindowTitle(QStringLiteral("Toevoegen QOR-checklistpost"));
    auto *indeling = new QVBoxLayout(this);
    auto *label1 = new QLabel(QStringLiteral("Versleep een of meerdere checklistposten naar de boomstructuur in het "
                                             "scherm 'Voorzieningen en kostenposten'."),
                              this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    indeling->addWidget(label1);
    m_tvw1 = new QTreeWidget(this);
    m_tvw1->setObjectName(QStringLiteral("tvw1"));
    m_tvw1->setHeaderHidden(true);
    // The viewport's presses and moves reach eventFilter, which drives tvw1_MouseDown and the drag
    // start.
    m_tvw1->viewport()->installEventFilter(this);
    // Long item names scroll sideways instead of being cut.
    m_tvw1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tvw1->header()->setStretchLastSection(false);
    indeling->addWidget(m_tvw1);
    m_lblToelichtingPrijspeil = new QLabel(this);
    m_lblToelichtingPrijspeil->setObjectName(QStringLiteral("lblToelichtingPrijspeil"));
    indeling->addWidget(m_lblToelichtingPrijspeil);
    auto *label2 = new QLabel(QStringLiteral("*) Combinatiepost"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    indeling->addWidget(label2);
    auto *cmdClose = new QPushButton(QStringLiteral("&Sluiten"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // The picker's one button: Enter and Escape close it.
    cmdClose->setDefault(true);
    setCancelButton(cmdClose);
    indeling->addWidget(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    connect(m_tvw1, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem *it) { it->setExpanded(true); });
    resize(440, 560);
}

frmAct_AddCLitem *frmAct_AddCLitem::load()
{
    if (auto *f = Form::loaded<frmAct_AddCLitem>())
        return f;
    auto *f = new frmAct_AddCLitem;
    // The cost-item screen may not be loaded. Then no price-level note is shown, the window is
    // placed without a tree, and every item is draggable (see the "|" fallback in
    // VulTreeviewChecklist).
    f->m_actScherm = Form::loaded<frmAct>();
    if (f->m_actScherm)
        f->m_lblToelichtingPrijspeil->setText(f->m_actScherm->strToelichtingPrijspeil());
    f->loadForm(false);
    plaatsInHoofdvenster(f, f->m_actScherm ? f->m_actScherm->TreeView1() : nullptr,
                         f->m_actScherm ? f->m_actScherm->frame() : nullptr);
    f->VulTreeviewChecklist();
    if (frmAct *act = f->m_actScherm) {
        connect(act, &frmAct::eCLPostDeleted, f, &frmAct_AddCLitem::formAct_eCLPostDeleted);
        connect(act, &frmAct::eCLPostSelected, f, &frmAct_AddCLitem::formAct_eCLPostSelected);
        connect(act, &frmAct::eCLVoorzSelected, f, &frmAct_AddCLitem::formAct_eCLVoorzSelected);
    }
    return f;
}

void frmAct_AddCLitem::Form_Unload()
{
    // A drag state that points into another tree is left alone.
    if (gnodDrag() && gnodDrag()->treeWidget() == m_tvw1)
        zetGnodDrag(nullptr);
}

QTreeWidgetItem *frmAct_AddCLitem::knoop(const QString &sleutel) const
{
    // Walks every node depth-first; with duplicate keys the first match is returned.
    for (QTreeWidgetItemIterator it(m_tvw1); *it; ++it)
        if (SiteTreeWidget::keyOf(*it) == sleutel)
            return *it;
    return nullptr;
}

void frmAct_AddCLitem::VulTreeviewChecklist()
{
    // The refill below clears the tree, so a drag state pointing into it is dropped first.
    if (gnodDrag() && gnodDrag()->treeWidget() == m_tvw1)
        zetGnodDrag(nullptr);
    SiteTreeWidget boom(m_tvw1);
    boom.clear();
    try {
        const calc::Context ctx = currentContext();
        // With no checklist connection or no site ID the list stays empty and no error is shown.
        if (ctx.gstrConnCL.isEmpty() || ctx.glngStortID == 0)
            return;
        db::Connection cn;
        cn.Open(ctx.gstrConnCL);
        db::Recordset rs;
        // The loop relies on this order: it opens a category or facility node only when the value
        // differs from the previous row's.
        rs.Open(QStringLiteral("SELECT lngCLitem_ID, strObjectCat, strVoorz, strOmschrijving, bytRubriek_REF,"
                               " blnIsCombinatiePost FROM tblObjectCat INNER JOIN tblCLitem"
                               " ON tblObjectCat.bytObjectCat_ID = tblCLitem.bytObjectCat_REF"
                               " WHERE blnActief<>0 AND intCL_REF=?"
                               " ORDER BY bytObjectCat_ID, strVoorz, bytRubriek_REF, intSortNr"),
                cn, db::LockType::ReadOnly, {ctx.gintCL_ID});
        // Used IDs form a '|'-separated list with bars at both ends, so "|12|" matches item 12 and
        // not 112. The fallback "|" matches nothing.
        const QString gebruikt = m_actScherm ? m_actScherm->strAlleChecklistRefs() : QStringLiteral("|");
        QString vorigeCat, vorigeVoorz, voorzSleutel;
        for (; !rs.EOF_(); rs.MoveNext()) {
            const qint32 id = rs.Fields(0).Value().toInt();
            const QString cat = rs.Fields(1).Value().toString();
            const QString voorz = rs.Fields(2).Value().toString();
            if (cat != vorigeCat) {
                const auto n = boom.addChild(QString());
                boom.setText(n, cat);
                // Category nodes are keyed by their own text, which formAct_eCLVoorzSelected looks
                // up through knoop(ouderTekst).
                boom.setKey(n, cat);
                boom.setBold(n, true);
                boom.setForeColor(n, ctx.glngKleurVoorz);
                boom.setExpanded(n, true);
                vorigeCat = cat;
                // A new category starts its facilities afresh, even when a facility name repeats
                // the previous category's last one.
                vorigeVoorz.clear();
            }
            if (voorz != vorigeVoorz) {
                // A facility node is keyed by the ID of its first item row, e.g. "inr57" when item
                // 57 comes first.
                voorzSleutel = QStringLiteral("inr") + QString::number(id);
                const auto n = boom.addChild(cat);
                boom.setText(n, voorz);
                boom.setKey(n, voorzSleutel);
                boom.setForeColor(n, ctx.glngKleurVoorz);
                boom.setExpanded(n, true);
                vorigeVoorz = voorz;
            }
            const auto n = boom.addChild(voorzSleutel);
            QString tekst = rs.Fields(3).Value().toString();
            // Items are keyed "act" plus the ID. formAct_eCLPostSelected searches for this form,
            // and the drag carries it.
            boom.setKey(n, QStringLiteral("act") + QString::number(id));
            if (gebruikt.contains(QLatin1Char('|') + QString::number(id) + QLatin1Char('|'), Qt::CaseInsensitive)) {
                boom.setForeColor(n, kGrijs);
            } else {
                boom.setForeColor(n, kPaars);
                // Only the "new" tag makes an item draggable in tvw1_MouseDown.
                boom.setTag(n, QStringLiteral("new"));
            }
            // The rubric number selects the node's image.
            boom.setImage(n, rs.Fields(4).Value().toInt());
            // The " *" mark is the one the "*) Combinatiepost" label explains.
            if (rs.Fields(5).Value().toInt() != 0)
                tekst += QStringLiteral(" *");
            boom.setText(n, tekst);
        }
    } catch (const platform::Error &e) {
        // A database error is reported, and the nodes added before it stay in the list.
        meldFout(e.withSource(QStringLiteral("VulTreeviewChecklist")));
    }
}

void frmAct_AddCLitem::tvw1_MouseDown(QTreeWidgetItem *knoop)
{
    if (!knoop)
        return;
    m_tvw1->setCurrentItem(knoop);
    // A press on a node that is not draggable leaves any earlier drag state as it was; only
    // m_sleepbaar keeps this press from starting a drag.
    m_sleepbaar = SiteTreeWidget::tagOf(knoop) == QLatin1String("new");
    if (m_sleepbaar)
        zetGnodDrag(knoop);
}

bool frmAct_AddCLitem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tvw1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *me = static_cast<QMouseEvent *>(event);
            // The press position is kept to measure the drag distance during later moves.
            m_drukPlek = me->position().toPoint();
            tvw1_MouseDown(m_tvw1->itemAt(m_drukPlek));
        } else if (event->type() == QEvent::MouseMove) {
            auto *me = static_cast<QMouseEvent *>(event);
            if ((me->buttons() & Qt::LeftButton) && m_sleepbaar && gnodDrag()
                && (me->position().toPoint() - m_drukPlek).manhattanLength() >= QApplication::startDragDistance()) {
                // Cleared first, so one press starts at most one drag; exec returns only when the
                // drag ends.
                m_sleepbaar = false;
                auto *sleep = new QDrag(m_tvw1);
                auto *gegevens = new QMimeData;
                // The payload is the node's key in UTF-8, e.g. "act57".
                gegevens->setData(QStringLiteral("application/x-tavir-checklistpost"),
                                  SiteTreeWidget::keyOf(gnodDrag()).toUtf8());
                sleep->setMimeData(gegevens);
                sleep->setPixmap(m_tvw1->grab(m_tvw1->visualItemRect(gnodDrag())));
                sleep->exec(Qt::CopyAction);
                // Returning true consumes the move, so the tree does not also treat it as a
                // selection drag.
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

void frmAct_AddCLitem::unselect()
{
    if (QTreeWidgetItem *huidig = m_tvw1->currentItem()) {
        // Clears both the selection and the current item, so no item shows as chosen.
        huidig->setSelected(false);
        m_tvw1->setCurrentItem(nullptr);
    }
}

void frmAct_AddCLitem::formAct_eCLPostDeleted()
{
    VulTreeviewChecklist();
}

void frmAct_AddCLitem::formAct_eCLPostSelected(qint32 intCl_ID)
{
    // 0 stands for an own item, which the checklist does not list.
    if (intCl_ID != 0) {
        if (QTreeWidgetItem *n = knoop(QStringLiteral("act") + QString::number(intCl_ID)))
            m_tvw1->setCurrentItem(n);
        else
            unselect();
    } else {
        unselect();
    }
}

void frmAct_AddCLitem::formAct_eCLVoorzSelected(const QString &tekst, const QString &ouderTekst)
{
    // Finds the category by its text, then the facility among its children by exact text; when
    // either is missing, the list ends with nothing selected.
    QTreeWidgetItem *cat = knoop(ouderTekst);
    if (cat) {
        for (int i = 0; i < cat->childCount(); ++i)
            if (cat->child(i)->text(0) == tekst) {
                m_tvw1->setCurrentItem(cat->child(i));
                return;
            }
    }
    unselect();
}

} // namespace screens
