/*
 * Builds the site list from two data files and lets the user act on one row. pfunInrichtingen
 * first reads the checklist file's versions into an id-to-year map, then reads the data file's
 * sites joined to their province names, and turns each record into an InrichtingRij. The form
 * shows these rows in a five-column tree and stores each row's id as the key "id<N>" in column 0's
 * user data, so idVan can read the id back. pFillList refills the tree and reselects the
 * remembered site. The buttons open, delete, create or import a site through shared routines, and
 * the form unloads itself after a successful open, after new and after cancel.
 */
#include "shell/frmOpenInr.h"

#include "shell/app_settings.h"
#include "shell/current_site.h"
#include "shell/error_report.h"
#include "shell/frmImExportXML.h"
#include "shell/frmInrNieuwDialog.h"
#include "shell/program_state.h"

#include "screens/layout_helpers.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/settings/setting_readers.h"
#include "platform/ui/busy_cursor.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace modMain {

namespace {

// Maps the stored kind code to its list text: 1 and 2 have names, while any other number and a
// null or invalid value give "?".
QString soortTekst(const QVariant &soort)
{
    if (soort.isNull() || !soort.isValid())
        return QStringLiteral("?");
    switch (soort.toInt()) {
    case 1:
        return QStringLiteral("stortplaats");
    case 2:
        return QStringLiteral("baggerdepot");
    default:
        return QStringLiteral("?");
    }
}

// A null or invalid field becomes an empty string, so a missing RIVM number or province shows as a
// blank cell.
QString tekst(const QVariant &v)
{
    return (v.isNull() || !v.isValid()) ? QString() : v.toString();
}

} // namespace

// Reads two files over two separate connections, so a site's checklist reference is turned into a
// year from the map rather than by a join across files.
QList<InrichtingRij> pfunInrichtingen()
{
    // The checklist versions: id to the year of their date.
    QHash<int, QString> versies;
    {
        // This connection and its recordset live only inside the block, so the checklist file is
        // released before the data file is opened.
        db::Connection cn;
        cn.Open(gstrConnCL);
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT intCL_ID, dtmCl FROM tblCL"), cn, db::LockType::ReadOnly);
        for (; !rs.EOF_(); rs.MoveNext()) {
            const int id = rs.Fields(QStringLiteral("intCL_ID")).Value().toInt();
            // When tblCL holds an id more than once, the first record read wins and later dates
            // for that id are ignored.
            if (!versies.contains(id))
                versies.insert(id,
                               QString::number(rs.Fields(QStringLiteral("dtmCl")).Value().toDateTime().date().year()));
        }
    }

    QList<InrichtingRij> rijen;
    db::Connection cn;
    cn.Open(gstrConnData);
    db::Recordset rs;
    // The LEFT JOIN keeps a site whose bytProv_REF has no tblProv row; its strProvNaam comes back
    // null, and tekst turns that into an empty string. The query does the sorting, so rows arrive
    // in name order.
    rs.Open(QStringLiteral("SELECT tblProv.strProvNaam, tblStort.* FROM tblStort"
                           " LEFT JOIN tblProv ON tblProv.bytProv_ID = tblStort.bytProv_REF"
                           " ORDER BY strStortNaam"),
            cn, db::LockType::ReadOnly);
    for (; !rs.EOF_(); rs.MoveNext()) {
        InrichtingRij rij;
        rij.id = rs.Fields(QStringLiteral("idrStort_ID")).Value().toInt();
        rij.naam = tekst(rs.Fields(QStringLiteral("strStortNaam")).Value());
        rij.rivmNr = tekst(rs.Fields(QStringLiteral("strRIVMnr")).Value());
        rij.soort = soortTekst(rs.Fields(QStringLiteral("intStortType")).Value());
        rij.provincie = tekst(rs.Fields(QStringLiteral("strProvNaam")).Value());
        const QVariant cl = rs.Fields(QStringLiteral("intCL_REF")).Value();
        // A null reference and a reference to an id missing from versies both give "?"; for
        // example, intCL_REF 7 with tblCL holding only ids 3 and 5 shows "?".
        rij.checklist =
            (cl.isValid() && !cl.isNull()) ? versies.value(cl.toInt(), QStringLiteral("?")) : QStringLiteral("?");
        rijen << rij;
    }
    return rijen;
}

} // namespace modMain

using namespace modMain;

namespace shell {

// Builds only the widgets and layout; the columns, position and rows come later from Form_Load,
// which load calls after construction.
frmOpenInr::frmOpenInr() : Form(QStringLiteral("frmOpenInr"))
{
    setWindowTitle(QStringLiteral("Open inrichting"));

    lst1 = new QTreeWidget(this);
    lst1->setObjectName(QStringLiteral("lst1"));
    lst1->setRootIsDecorated(false);
    lst1->setSelectionMode(QAbstractItemView::SingleSelection);
    lst1->setAllColumnsShowFocus(true);
    lst1->setUniformRowHeights(true);
    lst1->header()->setSectionsClickable(true);

    auto knop = [this](const char *naam, const char *opschrift) {
        return screens::named<QPushButton>(this, naam, QString::fromUtf8(opschrift));
    };
    OKButton = knop("OKButton", "&OK");
    CancelButton = knop("CancelButton", "&Annuleren");
    cmdNieuw = knop("cmdNieuw", "&Nieuw...");
    cmdVerwijder = knop("cmdVerwijder", "&Verwijderen...");
    cmdImport = knop("cmdImport", "&Importeer...");
    OKButton->setDefault(true);
    setCancelButton(CancelButton);

    auto *knoppen = new QVBoxLayout;
    for (QPushButton *b : {OKButton, CancelButton})
        knoppen->addWidget(b);
    knoppen->addSpacing(16);
    for (QPushButton *b : {cmdNieuw, cmdVerwijder, cmdImport})
        knoppen->addWidget(b);
    knoppen->addStretch();
    auto *indeling = new QHBoxLayout(this);
    indeling->addWidget(lst1, 1);
    indeling->addLayout(knoppen);

    connect(OKButton, &QPushButton::clicked, this, &frmOpenInr::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmOpenInr::CancelButton_Click);
    connect(cmdNieuw, &QPushButton::clicked, this, &frmOpenInr::cmdNieuw_Click);
    connect(cmdVerwijder, &QPushButton::clicked, this, &frmOpenInr::cmdVerwijder_Click);
    connect(cmdImport, &QPushButton::clicked, this, &frmOpenInr::cmdImport_Click);
    connect(lst1, &QTreeWidget::itemDoubleClicked, this, [this] { OKButton_Click(); });
    connect(lst1, &QTreeWidget::itemClicked, this, [this] { psubZetKnopVerwijderen(); });
    // A header click sorts by that column, always ascending, so a second click on the same header
    // does not reverse the order.
    connect(lst1->header(), &QHeaderView::sectionClicked, this,
            [this](int kolom) { lst1->sortItems(kolom, Qt::AscendingOrder); });

    // Widths in twips: 3000, 1000, 1200, 2000, 1000.
    resize(twips(3000 + 1000 + 1200 + 2000 + 1000) + 150, 320);
}

// An already loaded list is returned as it is, without a refill; only a new instance runs
// Form_Load and therefore pFillList.
frmOpenInr *frmOpenInr::load()
{
    if (auto *f = Form::loaded<frmOpenInr>())
        return f;
    auto *f = new frmOpenInr;
    f->Form_Load();
    return f;
}

void frmOpenInr::Form_Load()
{
    ui::setBusyCursor();
    // Each column's header text, width in twips and key, in the same order as the fields of
    // InrichtingRij that pFillList puts in each row; the key is stored as user data on the header
    // item.
    const struct {
        const char *sleutel;
        const char *kop;
        int breedte;
    } kolommen[] = {{"naam", "Naam", 3000},
                    {"rivmnr", "RIVM-nr", 1000},
                    {"inrichting", "Inrichting", 1200},
                    {"provincie", "Provincie", 2000},
                    {"checklist", "Checklist", 1000}};
    QStringList koppen;
    for (const auto &k : kolommen)
        koppen << QString::fromUtf8(k.kop);
    lst1->setHeaderLabels(koppen);
    for (int i = 0; i < 5; ++i) {
        lst1->setColumnWidth(i, twips(kolommen[i].breedte));
        lst1->headerItem()->setData(i, Qt::UserRole, QLatin1String(kolommen[i].sleutel));
    }
    loadForm();
    moveFrame(twips(100), twips(100));
    // The busy cursor is reset before pFillList, which sets and resets its own.
    ui::resetCursor();
    pFillList();
    lst1->setFocus();
}

void frmOpenInr::pFillList()
{
    ui::setBusyCursor();
    lst1->clear();
    try {
        const QList<InrichtingRij> rijen = pfunInrichtingen();
        for (const InrichtingRij &r : rijen) {
            auto *item = new QTreeWidgetItem(lst1, {r.naam, r.rivmNr, r.soort, r.provincie, r.checklist});
            // The prefix is two characters, which idVan strips with mid(2); the row for site 42
            // gets the key "id42".
            item->setData(0, Qt::UserRole, QStringLiteral("id") + QString::number(r.id));
        }
        // A missing or unreadable setting falls back to 0, and 0 selects nothing.
        const qint32 huidig = settings::toLong(LeesInstelling(QLatin1String(kInstHuidigeStort)), 0);
        if (huidig != 0) {
            for (int i = 0; i < lst1->topLevelItemCount(); ++i) {
                QTreeWidgetItem *rij = lst1->topLevelItem(i);
                // The loop does not stop at a match, so if several rows carry the id, the last one
                // becomes the current item.
                if (idVan(rij) == huidig) {
                    rij->setSelected(true);
                    lst1->setCurrentItem(rij);
                }
            }
        }
    } catch (const platform::Error &e) {
        MeldFout(e, QStringLiteral("pFillList"));
    }
    psubZetKnopVerwijderen();
    ui::resetCursor();
}

void frmOpenInr::psubZetKnopVerwijderen()
{
    // Depends on the row count alone, not on the selection; cmdVerwijder_Click handles the
    // no-selection case by returning.
    cmdVerwijder->setEnabled(lst1->topLevelItemCount() > 0);
}

qint32 frmOpenInr::idVan(const QTreeWidgetItem *rij)
{
    // A null row gives 0. Otherwise the two-character prefix is dropped, so "id42" gives 42, and a
    // key with no digits after it gives 0 from toInt.
    return rij ? rij->data(0, Qt::UserRole).toString().mid(2).toInt() : 0;
}

QTreeWidgetItem *frmOpenInr::geselecteerd() const
{
    const QList<QTreeWidgetItem *> rijen = lst1->selectedItems();
    return rijen.isEmpty() ? nullptr : rijen.first();
}

void frmOpenInr::OKButton_Click()
{
    // An empty list makes OK act as Cancel, closing the form.
    if (lst1->topLevelItemCount() == 0) {
        CancelButton_Click();
        return;
    }
    // With rows but none selected there is nothing to open: the list stays.
    QTreeWidgetItem *rij = geselecteerd();
    if (!rij)
        return;
    try {
        // If OpenInrichting throws, the error is reported and the form stays loaded; the form
        // unloads only after a successful open.
        OpenInrichting(idVan(rij));
    } catch (const platform::Error &e) {
        MeldFout(e, QStringLiteral("OKButton_Click"));
        return;
    }
    unload();
}

void frmOpenInr::CancelButton_Click()
{
    unload();
}

void frmOpenInr::cmdNieuw_Click()
{
    // The new-site dialog is loaded before this list unloads.
    frmInrNieuwDialog::load();
    unload();
}

void frmOpenInr::cmdVerwijder_Click()
{
    QTreeWidgetItem *rij = geselecteerd();
    if (!rij)
        return;
    try {
        // The row's column-0 text, the site name, goes with the id. The list is refilled only when
        // the deletion reports true.
        if (VerwijderInrichting(idVan(rij), rij->text(0)))
            pFillList();
    } catch (const platform::Error &e) {
        MeldFout(e, QStringLiteral("cmdVerwijder_Click"));
    }
}

void frmOpenInr::cmdImport_Click()
{
    // The import runs while this form stays open; the list is not refilled here.
    frmImExportXML::Voeruit(QStringLiteral("import"));
}

} // namespace shell
