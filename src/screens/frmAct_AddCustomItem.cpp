/*
 * A dialog that names a new own cost item and picks its rubric (status 1), or renames an existing
 * item and changes its rubric (any other status). openen reuses a loaded dialog or creates an
 * application-modal one, and toonStap then fills it for the step. OK checks the name and then
 * works on the cost-item screen's records and tree. It adds the item under the selected facility,
 * or renames the selected item, refreshes the screen through ververs and closes.
 */
#include "screens/frmAct_AddCustomItem.h"

#include "screens/frmAct.h"
#include "screens/session.h"
#include "screens/site_tree_widget.h"

#include "records/clsAct.h"
#include "records/codes.h"

#include "platform/core/error.h"
#include "platform/db/jet_collation.h"
#include "platform/ui/dialogs.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace screens {

namespace {
const QString kBestaatAl = QStringLiteral("Een kostenpost met deze naam bestaat al bij deze voorziening.\r\n"
                                          "Voer een andere naam in.");
}

frmAct_AddCustomItem::frmAct_AddCustomItem() : Form(QStringLiteral("frmAct_AddCustomItem"))
{
    auto *indeling = new QGridLayout(this);
    auto *label1 = new QLabel(QStringLiteral("Naam van de kostenpost:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    indeling->addWidget(label1, 0, 0, 1, 2);
    m_txtNaam = new QLineEdit(this);
    m_txtNaam->setObjectName(QStringLiteral("txtNaam"));
    m_txtNaam->setMaxLength(255);
    indeling->addWidget(m_txtNaam, 1, 0, 1, 2);
    auto *label2 = new QLabel(QStringLiteral("Rubriek"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    indeling->addWidget(label2, 2, 0, 1, 2);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels({QStringLiteral("Getoonde rubrieken")});
    ListView1->setRootIsDecorated(false);
    // Rows 1 to 5, each holding "rub" plus its number; gekozenRubriek reads a row's index plus 1
    // as the rubric number.
    for (int r = 1; r <= 5; ++r) {
        auto *it = new QTreeWidgetItem(ListView1, {records::rubriekNaam(r)});
        it->setData(0, Qt::UserRole, QStringLiteral("rub") + QString::number(r));
        it->setIcon(0, actImage(r));
    }
    ListView1->header()->setStretchLastSection(true);
    indeling->addWidget(ListView1, 3, 0, 1, 2);
    m_lblToelichtingPrijspeil = new QLabel(this);
    m_lblToelichtingPrijspeil->setObjectName(QStringLiteral("lblToelichtingPrijspeil"));
    indeling->addWidget(m_lblToelichtingPrijspeil, 4, 0, 1, 2);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cdmOK"));
    ok->setDefault(true);
    auto *annuleer = new QPushButton(QStringLiteral("&Annuleren"), this);
    annuleer->setObjectName(QStringLiteral("cmdCancel"));
    setCancelButton(annuleer);
    indeling->addWidget(ok, 5, 0);
    indeling->addWidget(annuleer, 5, 1);
    connect(ok, &QPushButton::clicked, this, &frmAct_AddCustomItem::cdmOK_Click);
    // A double click on a rubric acts as OK.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &frmAct_AddCustomItem::cdmOK_Click);
    connect(annuleer, &QPushButton::clicked, this, [this] { unload(); });
    resize(340, 320);
}

frmAct_AddCustomItem *frmAct_AddCustomItem::openen(qint32 status, const QString &tekstWas, std::uint8_t rubriekWas)
{
    auto *f = Form::loaded<frmAct_AddCustomItem>();
    if (!f) {
        f = new frmAct_AddCustomItem;
        f->setWindowModality(Qt::ApplicationModal);
        f->loadForm(false);
    }
    f->toonStap(status, tekstWas, rubriekWas);
    return f;
}

void frmAct_AddCustomItem::toonStap(qint32 status, const QString &tekstWas, std::uint8_t rubriekWas)
{
    m_status = status;
    moveFrame(twips(3000), twips(1500));
    ListView1->clearSelection();
    if (status == 1) {
        setWindowTitle(QStringLiteral("Kostenpost toevoegen"));
        if (frmAct *act = Form::loaded<frmAct>())
            m_lblToelichtingPrijspeil->setText(act->strToelichtingPrijspeil());
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
        m_txtNaam->clear();
        m_fases = false;
    } else {
        setWindowTitle(QStringLiteral("Naam/rubriek wijzigen"));
        m_lblToelichtingPrijspeil->clear();
        m_tekstWas = tekstWas;
        // A name ending in '}' carries a phase suffix, and the text is cut one character before
        // the '{'. For example, "Dak {1e fase}" gives "Dak". When '{' is missing or first, the
        // name becomes empty.
        m_fases = tekstWas.endsWith(QLatin1Char('}'));
        if (m_fases) {
            const int accolade = m_tekstWas.indexOf(QLatin1Char('{'));
            m_tekstWas = m_tekstWas.left(accolade > 0 ? accolade - 1 : 0);
        }
        // Rubric 6 has no entry: nothing is selected, and the item keeps
        // its rubric unless the user picks one.
        if (rubriekWas >= 1 && rubriekWas <= 5)
            ListView1->setCurrentItem(ListView1->topLevelItem(rubriekWas - 1));
        else
            ListView1->setCurrentItem(nullptr);
        m_txtNaam->setText(m_tekstWas);
    }
}

int frmAct_AddCustomItem::gekozenRubriek() const
{
    QTreeWidgetItem *huidig = ListView1->currentItem();
    // A current item that is not selected counts as no rubric (0).
    if (!huidig || !huidig->isSelected())
        return 0;
    // Row index 0..4 gives rubric 1..5.
    return ListView1->indexOfTopLevelItem(huidig) + 1;
}

void frmAct_AddCustomItem::cdmOK_Click()
{
    frmAct *act = Form::loaded<frmAct>();
    const QString naam = m_txtNaam->text();
    if (naam.isEmpty()) {
        ui::MsgBox(QStringLiteral("Voer een naam in van de kostenpost."), ui::Buttons::OK, ui::Icon::Exclamation,
                   QStringLiteral("Ontbrekende gegevens"));
        return;
    }
    if (naam.contains(QLatin1Char('{')) || naam.contains(QLatin1Char('}'))) {
        ui::MsgBox(QStringLiteral("Ongeldige tekens { of } gebruikt.\r\nVoer een andere naam in."), ui::Buttons::OK,
                   ui::Icon::Exclamation, QStringLiteral("Ongeldige naam"));
        return;
    }
    // Without the cost-item screen or its records, the dialog just closes.
    if (!act || !act->insAct()) {
        unload();
        return;
    }
    records::clsAct *insAct = act->insAct();
    SiteTreeWidget &boom = act->boom();
    const records::SiteTree::Node geselecteerd = boom.selected();
    try {
        if (m_status == 1) {
            // Adding needs a facility node (an "inr" key) selected; otherwise the dialog closes
            // without adding.
            if (!geselecteerd || !boom.key(geselecteerd).startsWith(QLatin1String("inr"))) {
                unload();
                return;
            }
            // For example, "inr57" gives 57.
            const qint32 inr = boom.key(geselecteerd).mid(3).toInt();
            if (insAct->ActiviteitBestaatAl(naam, inr)) {
                ui::MsgBox(kBestaatAl, ui::Buttons::OK, ui::Icon::Exclamation,
                           QStringLiteral("Naam kostenpost instellen"));
                return;
            }
            // A new item that is not yet stored is saved first; when that fails, the dialog stays
            // open with the typed name.
            if (!act->BewaarNieuweAct())
                return;
            const int rubriek = gekozenRubriek();
            // With no rubric picked, rubric 1 is used. The screen is refreshed on the new-item key
            // only when VoegToe_CustomAct returns a non-empty answer.
            if (!insAct->VoegToe_CustomAct(naam, inr, std::uint8_t(rubriek ? rubriek : 1)).isEmpty())
                act->ververs(records::kKeyActNew, true);
        } else {
            if (!geselecteerd) {
                unload();
                return;
            }
            // The item's facility is its parent node, keyed "inr" plus the ID.
            const qint32 inr = boom.key(boom.parent(geselecteerd)).mid(3).toInt();
            const int gekozen = gekozenRubriek();
            // A name that another item of the facility bears is refused,
            // whatever the rubric: the two would be one item from then on.
            // The item's own name (also in other capitals) is no other's.
            const bool eigenNaam = db::compareJetText(naam, insAct->strActHuidig()) == 0;
            if (!eigenNaam && insAct->ActiviteitBestaatAl(naam, inr)) {
                ui::MsgBox(kBestaatAl, ui::Buttons::OK, ui::Icon::Exclamation,
                           QStringLiteral("Naam kostenpost instellen"));
                return;
            }
            if (insAct->pfunHernoemActNaamOfRubriek(naam, std::uint8_t(gekozen))) {
                // Only a rename that succeeds updates the node: it gets the stored rubric's image
                // and the new name, with the phase suffix put back on phase items.
                boom.setImage(geselecteerd, insAct->bytRubriek_REF());
                boom.setText(geselecteerd, m_fases ? naam + QStringLiteral(" {1e fase}") : naam);
            }
            // The screen is refreshed on the selected item's key even when the rename failed.
            act->ververs(boom.key(geselecteerd), true);
        }
    } catch (const platform::Error &e) {
        meldFout(e.withSource(QStringLiteral("frmAct_AddCustomItem.cdmOK_Click")));
    }
    // After an error the dialog closes as well; only the check failures above return and keep it
    // open.
    unload();
}

} // namespace screens
