/*
 * Builds the settings screen and handles its buttons, with the writer of the tree settings
 * alongside it. Form_Load fills the controls from the program's global settings. The colour
 * buttons write a chosen colour straight into the globals, while the three switches are read back
 * only when the screen unloads. Unloading, by the close button, Enter, Escape or otherwise, runs
 * BewaarInstellingen, which stores the tree settings and rebuilds an open cost-item screen so they
 * take effect. Coupling a data file takes effect as soon as its dialog is confirmed.
 */
#include "shell/frmConfig.h"

#include "shell/app_settings.h"
#include "shell/coupling.h"
#include "shell/error_report.h"
#include "shell/program_state.h"
#include "shell/shell_open.h"

#include "screens/frmAct.h"
#include "screens/layout_helpers.h"

#include "platform/core/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb_color.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace modMain {

namespace {
QString boolTekst(bool b)
{
    // Switches are stored as the words "True" and "False".
    return b ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

void BewaarBoomInstellingen()
{
    BewaarInstelling(QLatin1String(kInstTreeSingleSel), boolTekst(gblnTreeSingleSel));
    BewaarInstelling(QLatin1String(kInstTreePlusMin), boolTekst(gblnTreePlusMin));
    BewaarInstelling(QLatin1String(kInstTreeLines), boolTekst(gblnTreeLines));
    BewaarInstelling(QLatin1String(kInstKleurAct), QString::number(glngKleurAct));
    BewaarInstelling(QLatin1String(kInstKleurVoorz), QString::number(glngKleurVoorz));
}

} // namespace modMain

using namespace modMain;

namespace shell {

using screens::named;

namespace {

void kleurKnop(QPushButton *knop, qint32 kleur)
{
    const QColor c = ui::fromVbColor(kleur);
    // A colour that gives no valid QColor clears the style sheet, so the button keeps its ordinary
    // look.
    knop->setStyleSheet(c.isValid() ? QStringLiteral("background-color: %1;").arg(c.name()) : QString());
}

ui::FileDialogRequest bestandsVerzoek(const QString &titel)
{
    ui::FileDialogRequest r;
    r.title = titel;
    r.filter = QLatin1String(frmConfig::kFilter);
    // The first entry of the filter is the one selected.
    r.filterIndex = 1;
    r.flags = frmConfig::kVlaggen;
    return r;
}

} // namespace

frmConfig::frmConfig() : Form(QStringLiteral("frmConfig"))
{
    setWindowTitle(QStringLiteral("Instellingen"));
    SSTab1 = new QTabWidget(this);
    screens::showAllTabs(SSTab1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    screens::focusFirstControlOfChosenTab(SSTab1);

    auto *bestand = new QWidget(SSTab1);
    auto *lblDataLocatie =
        named<QLabel>(bestand, "lblDataLocatie", QStringLiteral("Het programma is gekoppeld aan databestand:"));
    txtDataLocatie = new QLineEdit(bestand);
    txtDataLocatie->setObjectName(QStringLiteral("txtDataLocatie"));
    screens::showReadOnly(txtDataLocatie);
    auto *cmdDataLocatie = named<QPushButton>(bestand, "cmdDataLocatie", QStringLiteral("&Wijzig..."));
    auto *cmdNew = named<QPushButton>(bestand, "cmdNew", QStringLiteral("&Nieuw..."));
    auto *b = new QVBoxLayout(bestand);
    b->addWidget(lblDataLocatie);
    b->addWidget(txtDataLocatie);
    auto *bk = new QHBoxLayout;
    bk->addStretch();
    bk->addWidget(cmdDataLocatie);
    bk->addWidget(cmdNew);
    b->addLayout(bk);
    b->addStretch();
    SSTab1->addTab(bestand, QStringLiteral("Bestandslocatie"));

    auto *boom = new QWidget(SSTab1);
    auto *lblKleur = named<QLabel>(boom, "lblKleur_0", QStringLiteral("Kleur 'voorzieningen'"));
    // The two colour buttons carry no text: toonKleuren paints each with its colour, cmdKleur for
    // 'voorzieningen' and Command2 for 'kostenposten'.
    cmdKleur = named<QPushButton>(boom, "cmdKleur", QString());
    auto *Label1 = named<QLabel>(boom, "Label1", QStringLiteral("Kleur 'kostenposten'"));
    Command2 = named<QPushButton>(boom, "Command2", QString());
    auto *Command3 = named<QPushButton>(boom, "Command3", QStringLiteral("Reset"));
    chkSingleSel = named<QCheckBox>(boom, "chkSingleSel", QStringLiteral("Automatisch inklappen boomstructuur"));
    chkPlusMin = named<QCheckBox>(boom, "chkPlusMin", QStringLiteral("Toon plus/min"));
    chkLines = named<QCheckBox>(boom, "chkLines", QStringLiteral("Toon verbindingslijnen"));
    for (QPushButton *k : {cmdKleur, Command2})
        k->setFixedSize(48, 24);
    auto *g = new QGridLayout(boom);
    g->addWidget(lblKleur, 0, 0);
    g->addWidget(cmdKleur, 0, 1);
    g->addWidget(Label1, 1, 0);
    g->addWidget(Command2, 1, 1);
    // The Reset button spans both colour rows.
    g->addWidget(Command3, 0, 2, 2, 1);
    g->addWidget(chkSingleSel, 2, 0, 1, 3);
    g->addWidget(chkPlusMin, 3, 0, 1, 3);
    g->addWidget(chkLines, 4, 0, 1, 3);
    g->setRowStretch(5, 1);
    SSTab1->addTab(boom, QStringLiteral("Weergave boomstructuur"));

    auto *OKButton = named<QPushButton>(this, "OKButton", QStringLiteral("&Sluiten"));
    // Enter and Escape both close the screen: its settings are stored as
    // they are made.
    OKButton->setDefault(true);
    setCancelButton(OKButton);
    auto *indeling = new QVBoxLayout(this);
    indeling->addWidget(SSTab1);
    auto *onder = new QHBoxLayout;
    onder->addStretch();
    onder->addWidget(OKButton);
    indeling->addLayout(onder);
    resize(460, 260);

    connect(cmdDataLocatie, &QPushButton::clicked, this, &frmConfig::cmdDataLocatie_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmConfig::cmdNew_Click);
    connect(cmdKleur, &QPushButton::clicked, this, &frmConfig::cmdKleur_Click);
    connect(Command2, &QPushButton::clicked, this, &frmConfig::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmConfig::Command3_Click);
    // Closing goes through unload, so Form_Unload saves the settings.
    connect(OKButton, &QPushButton::clicked, this, [this] { unload(); });
}

frmConfig *frmConfig::load()
{
    // One screen at a time: a second call returns the screen already loaded, without refilling its
    // controls.
    if (auto *f = Form::loaded<frmConfig>())
        return f;
    auto *f = new frmConfig;
    f->Form_Load();
    return f;
}

void frmConfig::Form_Load()
{
    loadForm();
    modAPI_1::SetTopMost(frame(), true);
    moveFrame(twips(300), twips(300));
    toonKleuren();
    chkSingleSel->setChecked(gblnTreeSingleSel);
    chkPlusMin->setChecked(gblnTreePlusMin);
    chkLines->setChecked(gblnTreeLines);
    // Shows the data file the program is coupled to now.
    txtDataLocatie->setText(gstrDatabestand);
}

void frmConfig::toonKleuren()
{
    kleurKnop(cmdKleur, glngKleurVoorz);
    kleurKnop(Command2, glngKleurAct);
}

void frmConfig::cmdDataLocatie_Click()
{
    try {
        // An error from the dialog or from the coupling skips the rest; errors isCancelError
        // recognises are dropped silently, any other shows only its number.
        const QString bestand = ui::chosenFileOrRaise(
            ui::ShowOpen(bestandsVerzoek(QStringLiteral("Koppelen aan bestaand databestand..."))));
        KoppelDatabestand(bestand, false, false);
        // Refilled from the global after coupling, so the field shows the file that was actually
        // coupled.
        txtDataLocatie->setText(gstrDatabestand);
    } catch (const platform::Error &e) {
        if (!ui::isCancelError(e))
            ui::MsgBox(QString::number(e.number()));
    }
}

void frmConfig::cmdNew_Click()
{
    try {
        ui::FileDialogRequest r = bestandsVerzoek(QStringLiteral("Maak nieuw databestand..."));
        // The proposed name starts with the prefix the dialog's filter matches.
        r.fileName = QStringLiteral("dbQORdata_");
        const QString bestand = ui::chosenFileOrRaise(ui::ShowSave(r));
        KoppelDatabestand(bestand, true, false);
        txtDataLocatie->setText(gstrDatabestand);
    } catch (const platform::Error &e) {
        // A failed coupling is reported, not swallowed.
        if (!ui::isCancelError(e))
            ui::MsgBox(QString::number(e.number()));
    }
}

bool frmConfig::kiesKleur(qint32 &kleur)
{
    // The dialog starts from the last colour chosen in this screen (0 at first), not from the
    // button's current colour.
    const ui::ColorResult r = ui::ShowColor(m_dialoogKleur);
    if (r.cancelled)
        return false;
    m_dialoogKleur = r.color;
    // The new colour goes straight into the global; it is written to the settings only when the
    // screen closes.
    kleur = static_cast<qint32>(r.color);
    return true;
}

void frmConfig::cmdKleur_Click()
{
    if (kiesKleur(glngKleurVoorz))
        toonKleuren();
}

void frmConfig::Command2_Click()
{
    if (kiesKleur(glngKleurAct))
        toonKleuren();
}

void frmConfig::Command3_Click()
{
    // The fixed reset values go into the globals and are shown; like a chosen colour they are
    // saved on closing.
    glngKleurAct = 128;
    glngKleurVoorz = 16384;
    toonKleuren();
}

void frmConfig::BewaarInstellingen()
{
    // The switches reach the globals only here, just before they are written.
    gblnTreeSingleSel = chkSingleSel->isChecked();
    gblnTreePlusMin = chkPlusMin->isChecked();
    gblnTreeLines = chkLines->isChecked();
    try {
        // A failure to write is reported and the rest still runs, so an open cost-item screen is
        // rebuilt anyway.
        BewaarBoomInstellingen();
    } catch (const platform::Error &e) {
        MeldFout(e, QStringLiteral("BewaarInstellingen"));
    }
    if (gblnFrmActOpen) {
        // The cost-item screen builds its tree when it loads.
        if (auto *act = screens::Form::loaded<screens::frmAct>()) {
            // The cost-item screen is reloaded only when it agreed to unload; the new one is not
            // kept on top.
            if (act->unload()) {
                auto *nieuw = screens::frmAct::load();
                modAPI_1::SetTopMost(nieuw->frame(), false);
            }
        }
    }
}

void frmConfig::Form_Unload()
{
    BewaarInstellingen();
}

} // namespace shell
