/*
 * Lets the user run an update check by hand, choose whether a check runs at start, and reach the
 * proxy settings. cmdGet_Click calls ControleerUpdates and, based on its result, reports, closes
 * or carries out the update. toonDownload, zetVoortgang and verbergVoortgang show a download's
 * name and progress. zetBezig counts nested busy periods and disables the check and proxy buttons
 * while the count is positive. Closing always succeeds and stops a running check first;
 * Form_Unload stores the checkbox in gblnAutoUpdateOnStart and in the settings.
 */
#include "shell/frmUpdateCheck.h"

#include "shell/app_settings.h"
#include "shell/error_report.h"
#include "shell/frmMDI_main.h"
#include "shell/frmUpdateProxy.h"
#include "shell/program_state.h"

#include "screens/layout_helpers.h"

#include "platform/core/error.h"
#include "platform/core/program_version.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using screens::named;

frmUpdateCheck::frmUpdateCheck() : Form(QStringLiteral("frmUpdateCheck"))
{
    setWindowTitle(QStringLiteral("Controle op updates"));
    chkUpdate =
        new QCheckBox(QStringLiteral("Automatisch controleren op updates bij opstarten van het programma"), this);
    chkUpdate->setObjectName(QStringLiteral("chkUpdate"));
    cmdGet = named<QPushButton>(this, "cmdGet", QStringLiteral("&Controleer nu"));
    cmdProxysettings = named<QPushButton>(this, "cmdProxysettings", QStringLiteral("&Geavanceerd ..."));
    cmdClose = named<QPushButton>(this, "cmdClose", QStringLiteral("&Sluiten"));
    setCancelButton(cmdClose);
    lblFileNaam = new QLabel(this);
    lblFileNaam->setObjectName(QStringLiteral("lblFileNaam"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);

    auto *indeling = new QVBoxLayout(this);
    indeling->addWidget(chkUpdate);
    indeling->addWidget(lblFileNaam);
    indeling->addWidget(ProgressBar1);
    auto *knoppen = new QHBoxLayout;
    knoppen->addWidget(cmdGet);
    knoppen->addWidget(cmdProxysettings);
    knoppen->addStretch();
    knoppen->addWidget(cmdClose);
    indeling->addStretch();
    indeling->addLayout(knoppen);
    resize(480, 170);

    // The check may end the run and take this screen with it: it runs from
    // the event loop, not inside the button's own click.
    QPointer<frmUpdateCheck> zelf(this);
    // With qApp as the context, the connection outlives the form, and the QPointer skips the call
    // when the form is gone by the time the queued call runs.
    connect(
        cmdGet, &QPushButton::clicked, qApp,
        [zelf] {
            if (zelf)
                zelf->cmdGet_Click();
        },
        Qt::QueuedConnection);
    connect(cmdProxysettings, &QPushButton::clicked, this, &frmUpdateCheck::cmdProxysettings_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmUpdateCheck::cmdClose_Click);
}

// A loaded screen is returned as it is; Form_Load, which sets position and checkbox, runs only for
// a new one.
frmUpdateCheck *frmUpdateCheck::load()
{
    if (auto *f = Form::loaded<frmUpdateCheck>())
        return f;
    auto *f = new frmUpdateCheck;
    f->loadForm();
    f->Form_Load();
    return f;
}

void frmUpdateCheck::Form_Load()
{
    moveFrame(twips(500), twips(500));
    chkUpdate->setChecked(modMain::gblnAutoUpdateOnStart);
    lblFileNaam->hide();
    ProgressBar1->hide();
}

void frmUpdateCheck::cmdGet_Click()
{
    // A click while a check or download is running returns at once.
    if (isBezig())
        return;
    QPointer<frmUpdateCheck> zelf(this);
    const modAutoUpdate::UpdateUitkomst u = modAutoUpdate::ControleerUpdates();
    // The form may be deleted while the check runs, so zelf is tested before any member is
    // touched; an aborted check returns silently.
    if (!zelf || u.afgebroken)
        return;
    using modAutoUpdate::kMislukt;
    using modAutoUpdate::kNietsNieuwer;
    using modAutoUpdate::kNieuwer;
    const bool nieuwer = u.statusChecklist == kNieuwer || u.statusProgramma == kNieuwer;
    // Nothing newer and a refusal means the check has already told the user, so the screen simply
    // stays.
    if (!nieuwer && u.geweigerd) {
        // The check has said why nothing is offered.
        return;
    }
    // Only when both statuses are "nothing newer" does the user get this message and the screen
    // close; checklist kNietsNieuwer with program kMislukt falls through to the no-connection
    // message and keeps the screen open.
    if (u.statusChecklist == kNietsNieuwer && u.statusProgramma == kNietsNieuwer) {
        ui::MsgBox(QStringLiteral("Op deze pc zijn de nieuwste versies van ") + QLatin1String(tavir::kProgramTitle)
                       + QStringLiteral(" en het checklistbestand reeds geïnstalleerd."),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Controle op updates"));
        unload();
        return;
    }
    if (!nieuwer) {
        // The user can change the proxy settings and check again.
        modAutoUpdate::MeldGeenVerbinding();
        return;
    }
    // Maintenance is looked at only once something newer exists; both maintenance and a declined
    // download close the screen.
    if (u.inOnderhoud) {
        modAutoUpdate::MeldOnderhoud();
        unload();
        return;
    }
    if (!modAutoUpdate::VraagDownloaden(u.info)) {
        unload();
        return;
    }
    // A program update closes every window, this one too.
    modAutoUpdate::VoerUpdateUit(u.statusChecklist == kNieuwer, u.statusProgramma == kNieuwer);
}

void frmUpdateCheck::cmdProxysettings_Click()
{
    frmUpdateProxy::load();
}

void frmUpdateCheck::cmdClose_Click()
{
    unload();
}

void frmUpdateCheck::toonDownload(const QString &naam, int maximum)
{
    lblFileNaam->setText(QStringLiteral("Downloaden: ") + naam);
    lblFileNaam->show();
    // The maximum is kept at least 1, so a maximum of 0 never gives the 0..0 range that
    // QProgressBar shows as a busy indicator; with a maximum of 0 or less only the name is shown.
    ProgressBar1->setRange(0, std::max(maximum, 1));
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(maximum > 0);
}

void frmUpdateCheck::zetVoortgang(int waarde)
{
    // Values above the maximum are ignored; with a maximum of 100, a value of 120 leaves the bar
    // at its previous value.
    if (waarde <= ProgressBar1->maximum())
        ProgressBar1->setValue(waarde);
}

void frmUpdateCheck::verbergVoortgang()
{
    ProgressBar1->hide();
    lblFileNaam->hide();
}

void frmUpdateCheck::zetBezig(bool bezig)
{
    // A counter, not a flag: true, true, false leaves 1, and the buttons stay off. Any value of
    // zero or below counts as free.
    m_bezig += bezig ? 1 : -1;
    const bool vrij = m_bezig <= 0;
    for (QPushButton *b : {cmdGet, cmdProxysettings})
        b->setEnabled(vrij);
}

bool frmUpdateCheck::QueryUnload()
{
    // The check or download that runs gives way: the screen always closes.
    if (isBezig())
        modAutoUpdate::BreekAf();
    return true;
}

void frmUpdateCheck::Form_Unload()
{
    // The global takes the checkbox value even when saving fails; the failure is reported and the
    // close goes on.
    modMain::gblnAutoUpdateOnStart = chkUpdate->isChecked();
    try {
        modMain::BewaarInstelling(QLatin1String(modMain::kInstAutoUpdate),
                                  modMain::gblnAutoUpdateOnStart ? QStringLiteral("True") : QStringLiteral("False"));
    } catch (const platform::Error &e) {
        modMain::MeldFout(e, QStringLiteral("frmUpdateCheck.Form_Unload"));
    }
}

} // namespace shell
