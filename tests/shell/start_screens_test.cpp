// The start as the user sees it: with a data file the splash comes and
// opens the site list after 2.5 seconds; without one the settings screen
// opens, where a new data file can be made and coupled.

#include "shell_screen_test_env.h"

#include "shell/frmConfig.h"
#include "shell/frmOpenInr.h"
#include "shell/frmSplash.h"

#include <QLabel>

using namespace shelltest;

namespace {

// Drives the program's start through modMain::Main and checks which screens it leaves behind, on
// the ShellTest environment with its program folder, scripted dialogs and stored settings. Each
// case first decides whether a data file exists (templateCopy places one, otherwise none is made).
// It then queues every message box or file dialog on script before the call that raises it, and
// reads the result from the loaded forms by object name and from the modMain globals. TearDown
// unloads every form before the base teardown, so no form from one case turns up in the next
// case's loadedFormNames.
class StartScreensTest : public ShellTest {
protected:
    void TearDown() override
    {
        unloadForms();
        ShellTest::TearDown();
    }
};

TEST_F(StartScreensTest, WithADataFileTheSplashOpensTheSiteListAfterItsTime)
{
    // templateCopy returns the path of the data file it places, and Main must find that file and
    // record the same path in gstrDatabestand.
    const QString data = templateCopy();
    modMain::Main();

    shell::frmMDI_main *main = shell::frmMDI_main::instance();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(modMain::gstrDatabestand, data);
    auto *splash = screens::Form::loaded<shell::frmSplash>();
    ASSERT_NE(splash, nullptr);
    // The splash shown at start is not the info-screen variant, so its close button stays hidden.
    EXPECT_FALSE(splash->isInfoScherm());
    EXPECT_FALSE(control<QPushButton>(splash, "cmdClose")->isVisibleTo(splash));
    EXPECT_EQ(control<QLabel>(splash, "lblVersion")->text(), QStringLiteral("versie 3.0"));
    EXPECT_EQ(main->paneelTekst(1), QStringLiteral("<geen inrichting geopend>"));
    EXPECT_EQ(main->paneelTekst(2), QStringLiteral(" TAVIR programmaversie: 3.0 "));
    EXPECT_EQ(main->paneelTekst(3), QStringLiteral(" volgnr. bestand checklists: 12 "));
    // The general menu stays disabled while no site is open, matching the first status panel.
    EXPECT_FALSE(main->menuItem(QStringLiteral("Algemeen"))->isEnabled());

    // The splash hands over on its own timer, so the wait allows 5000 ms against the 2.5 s the
    // splash lasts. Afterwards the site list must be the only loaded form, which means the splash
    // unloaded itself.
    EXPECT_TRUE(QTest::qWaitFor([] { return screens::Form::loaded<shell::frmOpenInr>() != nullptr; }, 5000));
    EXPECT_EQ(loadedFormNames(), QStringList{"frmOpenInr"});
}

TEST_F(StartScreensTest, ARevision999BuildSaysSoAndGoesStraightToTheSiteList)
{
    templateCopy();
    // The box must be queued before Main, because Main raises it during start. Version 3.0.999
    // reports revision=999 as a critical box and skips the splash.
    script.expectMsgBox(ui::Icon::Critical, QStringLiteral("TAVIR"), QStringLiteral("revision=999"));
    modMain::Main(tavir::ProgramVersion{3, 0, 999});
    EXPECT_EQ(loadedFormNames(), QStringList{"frmOpenInr"});
}

TEST_F(StartScreensTest, WithoutADataFileTheSettingsScreenMakesAndCouplesANewOne)
{
    // The default data file in the program folder. No templateCopy is made here, so the file is
    // missing and Main warns about it.
    const QString missing = progDir + QStringLiteral("/dbQORdata_1.mdb");
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Koppeling aan databestand"),
                        QStringLiteral("Het databestand ") + missing
                            + QStringLiteral(" is niet gevonden. Wijzig de bestandslocatie of maak een nieuw "
                                             "databestand aan."));
    modMain::Main();

    auto *config = screens::Form::loaded<shell::frmConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(loadedFormNames(), QStringList{"frmConfig"});
    auto *txt = control<QLineEdit>(config, "txtDataLocatie");
    EXPECT_EQ(txt->text(), missing);
    EXPECT_TRUE(modMain::gstrConnData.isEmpty());

    const QString fresh = tmp.path() + QStringLiteral("/dbQORdata_eigen.mdb");
    // The save dialog is scripted with the name, filter and flags that cmdNew must pass. Answering
    // with a path in the temporary folder makes the program create the new file there.
    script.expectFileDialog(ui::FileDialogMode::Save, QStringLiteral("Maak nieuw databestand..."))
        .withFileName(QStringLiteral("dbQORdata_"))
        .withFilter(QStringLiteral("databestand (dbQORdata_*)|dbQORdata_*.mdb|"), 1)
        .withFlags(0x806)
        .answer(fresh);
    script.expectMsgBox(ui::Icon::Information, QStringLiteral("Koppeling databestand"),
                        QStringLiteral("Koppeling aan {") + fresh + QStringLiteral("} is ingesteld. "));
    // One click runs both scripted dialogs in order: the save dialog, then the confirmation that
    // the coupling is set.
    click(control<QPushButton>(config, "cmdNew"));

    EXPECT_TRUE(QFile::exists(fresh));
    EXPECT_EQ(txt->text(), fresh);
    EXPECT_EQ(modMain::gstrDatabestand, fresh);
    EXPECT_FALSE(modMain::gstrConnData.isEmpty());
    // The new path is also stored under ConDATAfilenaam, so it outlives this run.
    EXPECT_EQ(setting("ConDATAfilenaam"), fresh);

    // The site list now works on the new file.
    click(control<QPushButton>(config, "OKButton"));
    shell::frmMDI_main::instance()->menuItem(QStringLiteral("open_inrichting"))->trigger();
    auto *list = screens::Form::loaded<shell::frmOpenInr>();
    ASSERT_NE(list, nullptr);
    // A newly made data file holds no sites, so the list opens empty.
    EXPECT_EQ(control<QTreeWidget>(list, "lst1")->topLevelItemCount(), 0);
}

} // namespace
