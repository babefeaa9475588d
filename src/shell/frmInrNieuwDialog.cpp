/*
 * Creates a new site from a small dialog that asks for a name and one of two site types. The OK
 * button is enabled only while the name is not blank and a type is chosen. On OK, the dialog
 * checks tblStort for the name, inserts a row with fixed defaults and a checklist chosen for the
 * type, and opens that row by its id. It then loads the general-data screen, tells the user, and
 * unloads itself. The two database helpers each open and use their own connection.
 */
#include "shell/frmInrNieuwDialog.h"

#include "shell/current_site.h"
#include "shell/error_report.h"
#include "shell/program_state.h"

#include "screens/frmAlgemeen.h"
#include "screens/layout_helpers.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace modMain {

namespace {
const QString kTitel = QStringLiteral("Aanmaken nieuwe inrichting");
}

// The name is bound to the ? placeholder rather than pasted into the SQL text, so quotes in it
// need no escaping; any matching row makes the answer true.
bool pfunStortnaamBestaat(const QString &naam)
{
    db::Connection cn;
    cn.Open(gstrConnData);
    db::Recordset rs;
    // Text equality of the data file ignores case.
    rs.Open(QStringLiteral("SELECT idrStort_ID FROM tblStort WHERE strStortNaam=?"), cn, db::LockType::ReadOnly,
            {naam});
    return !rs.EOF_();
}

qint32 pfunMaakStort(const QString &naam, qint16 stortType)
{
    // The checklist reference depends only on the chosen type and is looked up before this
    // function opens its own connection.
    const qint16 clID = pfunLaatsteChecklist(stortType);
    db::Connection cn;
    cn.Open(gstrConnData);
    db::Recordset rs;
    // The query only gives AddNew an updatable set with the table's columns; the new row is
    // appended, not looked up.
    rs.Open(QStringLiteral("SELECT * FROM tblStort WHERE idrStort_ID=0"), cn, db::LockType::Pessimistic);
    rs.AddNew();
    rs.Fields(QStringLiteral("strStortNaam")) = naam;
    rs.Fields(QStringLiteral("intStortType")) = stortType;
    rs.Fields(QStringLiteral("intCL_REF")) = clID;
    rs.Fields(QStringLiteral("sngRentePerc")) = NieuweStortStandaard::sngRentePerc;
    rs.Fields(QStringLiteral("sngInflPerc")) = NieuweStortStandaard::sngInflPerc;
    rs.Fields(QStringLiteral("bytBedrijfsGebonden")) = NieuweStortStandaard::bytBedrijfsGebonden;
    rs.Fields(QStringLiteral("bytObjectGebonden")) = NieuweStortStandaard::bytObjectGebonden;
    rs.Fields(QStringLiteral("dtmAanvangNazorg")) = NieuweStortStandaard::dtmAanvangNazorg();
    rs.Fields(QStringLiteral("bytProv_REF")) = NieuweStortStandaard::bytProv_REF;
    rs.Update();
    // Read after Update, once the row is stored, so the field holds the new row's key.
    const qint32 id = rs.Fields(QStringLiteral("idrStort_ID")).Value().toInt();
    rs.Close();
    cn.Close();
    return id;
}

} // namespace modMain

using namespace modMain;

namespace shell {

frmInrNieuwDialog::frmInrNieuwDialog() : Form(QStringLiteral("frmInrNieuwDialog"))
{
    setWindowTitle(kTitel);
    auto label = [this](const char *naam, const QString &opschrift, bool vet) {
        auto *l = screens::named<QLabel>(this, naam, opschrift);
        if (vet) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    QLabel *Label1 = label("Label1", QStringLiteral("Voer de naam van de  inrichting in:"), true);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(50);
    QLabel *Label2 = label("Label2", QStringLiteral("Voer de soort inrichting in."), true);
    // Indexes 1 and 2 match the values stored as intStortType; m_stortType stays 0 while neither
    // button has been clicked.
    optStortType[1] = new QRadioButton(QStringLiteral("Stortplaats"), this);
    optStortType[1]->setObjectName(QStringLiteral("optStortType_1"));
    optStortType[2] = new QRadioButton(QStringLiteral("Baggerdepot"), this);
    optStortType[2]->setObjectName(QStringLiteral("optStortType_2"));
    QLabel *Label3 = label("Label3", QStringLiteral("Let op: U kunt dit later niet meer wijzigen."), false);
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Stays disabled until psubZetKnopOK sees both a non-blank name and a chosen type.
    Command1->setEnabled(false);
    Command1->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Annuleren"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    setCancelButton(cmdCancel);

    auto *indeling = new QVBoxLayout(this);
    indeling->addWidget(Label1);
    indeling->addWidget(Text1);
    indeling->addSpacing(8);
    indeling->addWidget(Label2);
    indeling->addWidget(optStortType[1]);
    indeling->addWidget(optStortType[2]);
    indeling->addWidget(Label3);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(Command1);
    knoppen->addWidget(cmdCancel);
    indeling->addLayout(knoppen);

    connect(Text1, &QLineEdit::textChanged, this, &frmInrNieuwDialog::psubZetKnopOK);
    // Each button passes its own index, so clicking "Baggerdepot" sets m_stortType to 2.
    for (qint16 i : {1, 2})
        connect(optStortType[i], &QRadioButton::clicked, this, [this, i] { optStortType_Click(i); });
    connect(Command1, &QPushButton::clicked, this, &frmInrNieuwDialog::psubMaakNieuweInrichting);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInrNieuwDialog::cmdCancel_Click);
}

// A second call returns the dialog already loaded and leaves its contents and focus as they are.
frmInrNieuwDialog *frmInrNieuwDialog::load()
{
    if (auto *f = Form::loaded<frmInrNieuwDialog>())
        return f;
    auto *f = new frmInrNieuwDialog;
    f->loadForm();
    f->Text1->setFocus();
    return f;
}

void frmInrNieuwDialog::optStortType_Click(qint16 index)
{
    m_stortType = index;
    psubZetKnopOK();
}

void frmInrNieuwDialog::psubZetKnopOK()
{
    // A name of blanks only counts as no name.
    Command1->setEnabled(!Text1->text().trimmed().isEmpty() && m_stortType != 0);
}

void frmInrNieuwDialog::psubMaakNieuweInrichting()
{
    const QString naam = Text1->text();
    // Repeats the rule of psubZetKnopOK, so nothing happens whenever that rule would keep OK
    // disabled.
    if (naam.trimmed().isEmpty() || m_stortType == 0)
        return;
    try {
        // On a duplicate, the dialog stays open with the name in place so the user can change it.
        if (pfunStortnaamBestaat(naam)) {
            ui::MsgBox(QStringLiteral("De naam ") + naam
                           + QStringLiteral(" komt reeds voor in uw databestand. Voer een andere naam in."),
                       ui::Buttons::OK, ui::Icon::Exclamation, kTitel);
            return;
        }
        // The name is stored as typed, including any leading or trailing blanks; only the checks
        // above trim it.
        const qint32 id = pfunMaakStort(naam, m_stortType);
        OpenInrichting(id);
    } catch (const platform::Error &e) {
        MeldFout(e, QStringLiteral("psubMaakNieuweInrichting"));
        return;
    }
    // Reached only after the site was created and opened, so the general-data screen shows the new
    // site.
    screens::frmAlgemeen::load();
    ui::MsgBox(QStringLiteral("De nieuwe inrichting is aangemaakt. Vul in dit scherm de algemene gegevens in.\n"),
               ui::Buttons::OK, ui::Icon::Information, kTitel);
    unload();
}

void frmInrNieuwDialog::cmdCancel_Click()
{
    unload();
}

} // namespace shell
