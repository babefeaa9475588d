// The input screens inside the main window: the general data opened from
// its menu, a new name shown at once in the status bar, and a forecast
// grid that keeps the program from closing until its own button.

#include "shell/shell_screen_test_env.h"

#include "shell/current_site.h"
#include "shell/frmOpenInrConfirm.h"

#include "screens/frmAlgemeen.h"
#include "screens/frmTonnage.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <functional>

using namespace shelltest;

namespace {

// Before each test, adds a site named Stort Noord, opens it in the main window and deals with the
// open confirmation.
class InputScreensInMainWindowTest : public ShellScreenTest {
protected:
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        modMain::OpenInrichting(addSite(QStringLiteral("Stort Noord")));
        // If the confirmation notice is loaded, its timer handler runs at once instead of waiting
        // for its timer.
        if (auto *notice = screens::Form::loaded<shell::frmOpenInrConfirm>())
            notice->Timer1_Timer();
    }
};

TEST_F(InputScreensInMainWindowTest, ANewNameIsTheOpenSitesNameAtOnce)
{
    // trigger runs the main window's menu action of that name.
    trigger("Algemeen");
    auto *form = screens::Form::loaded<screens::frmAlgemeen>();
    ASSERT_NE(form, nullptr);
    auto *naam = control<QLineEdit>(form, "txtLocatieNaam");
    // The main window is made active, so focus moves during typing count.
    QApplication::setActiveWindow(main);
    typeAndLeave(naam, QStringLiteral("Stort Zuid"));
    // The accepted name reaches gstrNaamStort and status panel 1 at once, before any save. The
    // unload then saves it, and the name stays.
    EXPECT_EQ(modMain::gstrNaamStort, QStringLiteral("Stort Zuid"));
    EXPECT_EQ(main->paneelTekst(1), QStringLiteral("Geopend: Stort Zuid, checklistversie 2012"));
    ASSERT_TRUE(form->unload());
    EXPECT_EQ(modMain::gstrNaamStort, QStringLiteral("Stort Zuid"));
}

TEST_F(InputScreensInMainWindowTest, ANewNameThatCouldNotBeStoredAndWasDroppedLeavesTheStatusBar)
{
    trigger("Algemeen");
    auto *form = screens::Form::loaded<screens::frmAlgemeen>();
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(main);
    // The trigger is added after the screen has loaded, so the rename is still accepted and shown
    // even though no save can succeed.
    runSql(dataFile, QStringLiteral("CREATE TRIGGER weiger BEFORE UPDATE ON tblStort BEGIN "
                                    "SELECT RAISE(ABORT, 'schijf vol'); END"));
    typeAndLeave(control<QLineEdit>(form, "txtLocatieNaam"), QStringLiteral("Stort Zuid"));
    ASSERT_EQ(main->paneelTekst(1), QStringLiteral("Geopend: Stort Zuid, checklistversie 2012"));
    // The save fails; the user closes without the edits.
    script
        .expectMsgBox(ui::Icon::Question, QStringLiteral("Opslaan mislukt"),
                      QStringLiteral("De wijziging voldoet niet aan een regel van het databestand '%1' (schijf "
                                     "vol).\r\n\r\nUw wijzigingen zijn niet opgeslagen. Het scherm blijft open, "
                                     "zodat u de oorzaak kunt verhelpen of de invoer kunt corrigeren; sluit het "
                                     "scherm daarna opnieuw.\r\n\r\nWilt u het scherm sluiten zonder de "
                                     "wijzigingen op te slaan?")
                          .arg(dataFile),
                      ui::Buttons::YesNo)
        .answer(ui::Answer::Yes);
    click(control<QPushButton>(form, "cmdApply"));
    EXPECT_TRUE(loadedFormNames().isEmpty());
    // Closing without the edits puts both the global name and the status panel back to the stored
    // name.
    EXPECT_EQ(modMain::gstrNaamStort, QStringLiteral("Stort Noord"));
    EXPECT_EQ(main->paneelTekst(1), QStringLiteral("Geopend: Stort Noord, checklistversie 2012"));
}

// A date the screen refuses keeps the screen, and the program, open by every
// way out of the main window, whatever had the focus: each attempt (the same
// way again or another right after it) shows the field's box once and puts
// the focus back in it; the file keeps its date.
TEST_F(InputScreensInMainWindowTest, ARefusedDateKeepsTheScreenAndTheProgramOpenByEveryWayOut)
{
    trigger("Algemeen");
    auto *form = screens::Form::loaded<screens::frmAlgemeen>();
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(main);
    control<QTabWidget>(form, "SSTab1")->setCurrentIndex(3);
    auto *datum = control<QLineEdit>(form, "txtAanvangNazorg");
    retype(datum, QStringLiteral("15-3-2031"));
    // The focus goes elsewhere without the field's check.
    {
        const QSignalBlocker stil(qApp);
        control<QLineEdit>(form, "txtRente")->setFocus();
    }
    // The stored date is read once here, and every attempt must leave it unchanged.
    const QString datumSql = QStringLiteral("SELECT dtmAanvangNazorg FROM tblStort");
    const QString opgeslagen = scalar(dataFile, datumSql);
    const struct {
        const char *what;
        std::function<void()> way;
    } ways[] = {
        {"Sluiten", [&] { click(control<QPushButton>(form, "cmdApply")); }},
        {"Ctrl+W", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier); }},
        {"Ctrl+F4", [&] { ctrlF4(form); }},
        {"Afsluiten", [&] { trigger("Afsluiten"); }},
        {"closing the main window", [&] { main->close(); }},
    };
    // Five ways, each tried as i, i, then (i+1) mod 5, so closing the main window wraps round to
    // Sluiten.
    for (size_t i = 0; i < std::size(ways); ++i) {
        // The same way twice, then another way right after.
        for (const size_t p : {i, i, (i + 1) % std::size(ways)}) {
            SCOPED_TRACE(std::string(ways[i].what) + ", then " + ways[p].what);
            script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Ongeldige datum aanvang nazorg"),
                                QStringLiteral("Ongeldige datum aanvang nazorg ingevoerd. De dag van aanvang nazorg "
                                               "dient de 1e of de 16e te zijn. "));
            script.expectMsgBox(ui::Icon::Exclamation, QString(), QStringLiteral("Ongeldige invoer"));
            ways[p].way();
            // The main window instance is still the same, so neither Afsluiten nor closing the
            // main window ended the program.
            EXPECT_EQ(shell::frmMDI_main::instance(), main);
            EXPECT_EQ(loadedFormNames(), QStringList({"frmAlgemeen"}));
            EXPECT_EQ(QApplication::focusWidget(), datum);
            EXPECT_EQ(scalar(dataFile, datumSql), opgeslagen);
            // After each attempt, the focus moves off the date again with signals blocked, so
            // every attempt starts from another field.
            const QSignalBlocker stil(qApp);
            control<QLineEdit>(form, "txtRente")->setFocus();
        }
    }
    retype(datum, QStringLiteral("16-3-2031"));
    // With an allowed day, unload succeeds.
    EXPECT_TRUE(form->unload());
}

TEST_F(InputScreensInMainWindowTest, TheForecastGridKeepsTheProgramOpenUntilItsButton)
{
    modMain::gblnInstellingenGelezen = true;
    // bytBedrijfsGebonden=0 selects option 0, which enables the forecast button.
    runSql(dataFile, QStringLiteral("UPDATE tblStort SET bytBedrijfsGebonden=0"));
    trigger("Algemeen");
    click(control<QPushButton>(screens::Form::loaded<screens::frmAlgemeen>(), "cmdAfvalprognose"));
    ASSERT_EQ(loadedFormNames(), QStringList({"frmAlgemeen", "frmTonnage"}));

    script.expectMsgBox(ui::Icon::Information, QStringLiteral("Sluiten formulier"),
                        QStringLiteral("Gebruik in verband met de datavalidatie de OK-knop om het venster te sluiten"));
    // Afsluiten while the grid is open shows the grid's box, and the program keeps running with
    // the grid loaded.
    trigger("Afsluiten");
    EXPECT_EQ(shell::frmMDI_main::instance(), main);
    EXPECT_TRUE(loadedFormNames().contains(QStringLiteral("frmTonnage")));

    click(control<QPushButton>(screens::Form::loaded<screens::frmTonnage>(), "cmdOK"));
    // Once OK has closed the grid, unloading the main window succeeds and leaves no form loaded,
    // frmAlgemeen included.
    EXPECT_TRUE(shell::frmMDI_main::unload());
    EXPECT_TRUE(loadedFormNames().isEmpty());
}

} // namespace
