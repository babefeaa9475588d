// The main window: its menus, tool bar and pop-up menu, the one-screen
// rule and the program-version gate of every command that opens a screen,
// and closing.

#include "shell_screen_test_env.h"

#include "shell/checklist_version.h"
#include "shell/current_site.h"
#include "shell/frmOpenInr.h"
#include "shell/frmOpenInrConfirm.h"
#include "shell/frmSplash.h"

#include "screens/frmAct.h"
#include "screens/frmAct_AddCLitem.h"
#include "screens/frmAct_AddCustomItem.h"
#include "screens/frmAlgemeen.h"

#include "platform/os/open_document.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

using namespace shelltest;

namespace {

// The one-screen rule's refusal text, shown under the title "Openen scherm" when a command finds
// another screen already loaded.
const QString kEenScherm = QStringLiteral("Sluit eerst alle geopende schermen.");
// The version gate's text, shown under "Verouderd programmabestand" when the checklist file
// demands a newer program than this one.
const QString kVerouderd = QStringLiteral("Om met het geïnstalleerde QOR-checklistbestand te kunnen werken dient u "
                                          "eerst de meest recente versie van TAVIR te downloaden.");

// A screen that refuses to close until it is allowed to.
class Weigeraar : public screens::Form {
public:
    // loadForm registers the screen as loaded, so it counts as an open screen from construction
    // on.
    Weigeraar() : Form(QStringLiteral("frmWeigeraar")) { loadForm(); }
    // While false, every unload request is refused, which stops the main window from closing.
    bool magSluiten = false;

protected:
    // Returning false from QueryUnload cancels the unload.
    bool QueryUnload() override { return magSluiten; }
};

// Every command that opens a screen through both gates, with the screen.
const struct {
    // Object name of the menu action that trigger() fires.
    const char *item;
    // The form name that loadedFormNames() must then report as the only loaded screen.
    const char *screen;
} kGated[] = {{"Nieuwe_inrichting", "frmInrNieuwDialog"},
              {"open_inrichting", "frmOpenInr"},
              {"Algemeen", "frmAlgemeen"},
              {"AlgNazKosten", "frmAlgNazKosten"},
              {"Act_en_KostPost", "frmAct"},
              {"Doelvermogen", "frmDoelverm"},
              {"gev_ana", "frmGevoelAna"},
              {"rap_invoer", "frmRapVoorz"},
              {"Configuratie", "frmConfig"}};

class MainWindowTest : public ShellScreenTest {
protected:
    // Opens a site and lets its notice go, so that only the main window is loaded.
    void openSite()
    {
        const qint32 site = addSite(QStringLiteral("Stort Noord"));
        // An after-care area, so that the surcharges screen may close.
        runSql(dataFile,
               QStringLiteral("UPDATE tblStort SET sngNazorgOpp = 5, bytRapEval = 1 WHERE idrStort_ID = %1").arg(site));
        // The screen session is installed before the site opens; opening the site then shows a
        // notice screen, frmOpenInrConfirm.
        modMain::InstalleerSchermSessie();
        modMain::OpenInrichting(site);
        // Calling the notice's timer handler directly closes it at once instead of waiting for the
        // timer. Tests then start with no screen loaded, so the one-screen rule does not refuse.
        if (auto *notice = screens::Form::loaded<shell::frmOpenInrConfirm>())
            notice->Timer1_Timer();
        // On failure, the names of the screens still loaded are printed.
        ASSERT_TRUE(loadedFormNames().isEmpty()) << loadedFormNames().join(',').toStdString();
    }

    // Queues the information message of the one-screen rule for the scripted message box to
    // expect.
    void expectRefusal() { script.expectMsgBox(ui::Icon::Information, QStringLiteral("Openen scherm"), kEenScherm); }
    void expectOutdated()
    {
        script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Verouderd programmabestand"), kVerouderd);
    }

    // A checklist file that demands program version 40.
    void demandNewerProgram()
    {
        // Raises progvermin in the program folder's checklist file to 40 and re-reads it, so
        // gintProgVerMin is 40. The tests below show that every gated command then treats this
        // program as outdated.
        runSql(progDir + QStringLiteral("/dbQORCL.mdb"),
               QStringLiteral("UPDATE tblSYS SET strSYSvalue = '40' WHERE strSYS_ID = 'progvermin'"));
        modMain::LeesVersieChecklist();
        ASSERT_EQ(modMain::gintProgVerMin, 40);
    }
};

TEST_F(MainWindowTest, MenusToolBarAndPopUpCarryTheirNamesAndCaptions)
{
    // Each menu is listed as objectName=caption, so that names and captions are checked together.
    EXPECT_EQ(main->windowTitle(), QStringLiteral("TAVIR"));
    QStringList menus;
    for (QAction *a : main->menuBar()->actions())
        menus << a->objectName() + QLatin1Char('=') + a->text();
    EXPECT_EQ(menus, QStringList({"Bestand=&Bestand", "Invoer=&Invoer", "Berekeningen=&Rapportage", "Extra=E&xtra",
                                  "Help=&Help"}));

    auto itemsOf = [](const QMenu *menu) {
        QStringList items;
        for (QAction *a : menu->actions())
            items << a->objectName() + QLatin1Char('=') + (a->isSeparator() ? QStringLiteral("-") : a->text());
        return items;
    };
    EXPECT_EQ(itemsOf(control<QMenu>(main, "Bestand")),
              QStringList({"Nieuwe_inrichting=&Nieuwe inrichting...", "open_inrichting=&Open inrichting...", "dum1=-",
                           "importInrichting=&Importeer inrichting", "exportInrichting=&Exporteer inrichting...",
                           "dum209784=-", "Afsluiten=&Afsluiten"}));
    // The import item stays in the Bestand menu but is hidden.
    EXPECT_FALSE(main->menuItem(QStringLiteral("importInrichting"))->isVisible());
    EXPECT_EQ(itemsOf(control<QMenu>(main, "Invoer")),
              QStringList({"Algemeen=&Gegevens inrichting", "AlgNazKosten=&Toeslagen nazorgfase",
                           "Act_en_KostPost=&Voorzieningen en kostenposten"}));
    // In a menu caption, && shows one ampersand; the matching tool bar tooltip below writes it as
    // a single &.
    EXPECT_EQ(itemsOf(control<QMenu>(main, "Berekeningen")),
              QStringList({"Doelvermogen=&Doelvermogen && heffing", "dummy7=-", "gev_ana=&Gevoeligheidsanalyse",
                           "dummy3=-", "rap_invoer=&Rapportage ingevoerde data"}));
    EXPECT_EQ(itemsOf(control<QMenu>(main, "Extra")),
              QStringList({"check_updates=&Controle op updates", "Configuratie=&Instellingen"}));
    EXPECT_EQ(itemsOf(control<QMenu>(main, "Help")),
              QStringList({"online_support=&Website handleiding en helpdesk", "Info=&Info"}));
    // The pop-up menu of the cost-item tree has items of its own and is not one of the menu bar's
    // menus.
    EXPECT_EQ(itemsOf(main->popupAct()),
              QStringList(
                  {"mnuPopupAddClitem=Voeg QOR-checklistpost toe", "dummy33=-",
                   "mnuPopUpaddVoorz=voeg voorziening toe aan <....>", "mnuPopUpaddAct=voeg kostenpost toe aan <.....>",
                   "mnuPopUpaddFase=voeg deelfase toe aan <....>", "dummy4=-",
                   "mnuPopUpnaamwijzigen=naam/rubriek wijzigen", "dummy5=-", "mnuPopUpverwijder=verwijder ..."}));
    EXPECT_FALSE(main->menuBar()->actions().contains(main->popupAct()->menuAction()));

    QStringList buttons;
    // Each button is listed as objectName=data/tooltip. The data string is the key that
    // tbToolBar_ButtonClick takes, as OpenFrmAct does in the next test.
    for (QAction *a : control<QToolBar>(main, "tbToolBar")->actions())
        buttons << a->objectName() + QLatin1Char('=')
                       + (a->isSeparator() ? QStringLiteral("-")
                                           : a->data().toString() + QLatin1Char('/') + a->toolTip());
    EXPECT_EQ(
        buttons,
        QStringList({"tbToolBar_1=New/Nieuwe inrichting", "tbToolBar_2=Open/Open inrichting", "tbToolBar_3=-",
                     "tbToolBar_4=frmAlgemeen/Gegevens inrichting", "tbToolBar_5=frmAlgNazKosten/Toeslagen nazorgfase",
                     "tbToolBar_6=OpenFrmAct/Voorzieningen en kostenposten", "tbToolBar_7=-",
                     "tbToolBar_8=Doelverm/Doelvermogen & heffing", "tbToolBar_9=GevAnalyse/Gevoeligheidsanalyse",
                     "tbToolBar_10=rapIngevoerdeData/Rapportage ingevoerde data"}));
}

TEST_F(MainWindowTest, WithOnlyTheMainWindowEveryGatedCommandOpensItsScreen)
{
    openSite();
    // Each screen is unloaded before the next command, so every command runs with only the main
    // window loaded and the one-screen rule never applies.
    for (const auto &g : kGated) {
        SCOPED_TRACE(g.item);
        trigger(g.item);
        EXPECT_EQ(loadedFormNames(), QStringList{QLatin1String(g.screen)});
        if (screens::Form *f = screens::Form::loadedForm(QLatin1String(g.screen))) {
            EXPECT_TRUE(f->unload());
        }
    }
    // The tool bar runs the same commands.
    main->tbToolBar_ButtonClick(QStringLiteral("OpenFrmAct"));
    EXPECT_EQ(loadedFormNames(), QStringList{"frmAct"});
    EXPECT_TRUE(modMain::gblnFrmActOpen);
    screens::Form::loadedForm(QStringLiteral("frmAct"))->unload();
    EXPECT_FALSE(modMain::gblnFrmActOpen);
}

TEST_F(MainWindowTest, WhileTheAboutBoxIsOpenEveryGatedCommandIsRefused)
{
    openSite();
    // Info opens frmSplash as the about box, and that counts as a loaded screen for every gated
    // command.
    trigger("Info");
    auto *about = screens::Form::loaded<shell::frmSplash>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isInfoScherm());
    EXPECT_TRUE(control<QPushButton>(about, "cmdClose")->isVisibleTo(about));

    // Each command brings one refusal and leaves the about box as the only screen.
    for (const auto &g : kGated) {
        SCOPED_TRACE(g.item);
        expectRefusal();
        trigger(g.item);
        EXPECT_EQ(loadedFormNames(), QStringList{"frmSplash"});
    }
    expectRefusal();
    // The update check is refused too, though it is not in kGated; a later test shows that the
    // one-screen rule is its only gate.
    trigger("check_updates");
    // Hidden, it still counts.
    about->frame()->hide();
    expectRefusal();
    trigger("Configuratie");
    about->frame()->show();
    // The help browser is not gated, and a second one may open.
    trigger("online_support");
    trigger("online_support");
    EXPECT_EQ(loadedFormNames(), QStringList({"frmSplash", "frmBrowser", "frmBrowser"}));

    // The about box never closes by itself and opens nothing.
    about->Timer1_Timer();
    EXPECT_EQ(screens::Form::loaded<shell::frmOpenInr>(), nullptr);
}

TEST_F(MainWindowTest, TheAboutBoxClosesByItsButtonOnly)
{
    trigger("Info");
    auto *about = screens::Form::loaded<shell::frmSplash>();
    ASSERT_NE(about, nullptr);
    // After a 50 ms wait the about box is still loaded; only cmdClose closes it.
    EXPECT_EQ(control<QLabel>(about, "lblVersion")->text(), QStringLiteral("versie 3.0"));
    QTest::qWait(50);
    EXPECT_NE(screens::Form::loaded<shell::frmSplash>(), nullptr);

    // The hot spots open the parties' pages.
    QStringList opened;
    // os::setOpener swaps in a recorder that notes each URL and reports success instead of opening
    // it. The previous opener is restored afterwards, so later code opens links as before.
    const os::Opener previous = os::setOpener([&](const QUrl &url) {
        opened << url.toString();
        return true;
    });
    for (const char *spot : {"lblQOR", "lblBrandeck", "lblKettrilon"}) {
        auto *label = control<QLabel>(about, spot);
        EXPECT_EQ(label->toolTip(), QStringLiteral("Klik hier voor openen van de website"));
        QTest::mouseClick(label, Qt::LeftButton);
    }
    os::setOpener(previous);
    // The three labels open their pages in label order.
    EXPECT_EQ(opened, QStringList({shell::frmSplash::kUrlQOR, shell::frmSplash::kUrlBrandeck,
                                   shell::frmSplash::kUrlKettrilon}));
    click(control<QPushButton>(about, "cmdClose"));
    EXPECT_TRUE(loadedFormNames().isEmpty());
}

TEST_F(MainWindowTest, AChecklistFileThatDemandsANewerProgramRefusesEveryScreenWithItsMessage)
{
    openSite();
    // The site is opened first, so that only the version gate can refuse.
    demandNewerProgram();
    for (const auto &g : kGated) {
        SCOPED_TRACE(g.item);
        expectOutdated();
        trigger(g.item);
        EXPECT_TRUE(loadedFormNames().isEmpty());
    }
    // The update check applies the one-screen rule only.
    trigger("check_updates");
    EXPECT_EQ(loadedFormNames(), QStringList{"frmUpdateCheck"});
    screens::Form::loadedForm(QStringLiteral("frmUpdateCheck"))->unload();
}

TEST_F(MainWindowTest, BothGateMessagesComeWhenTheSiteListIsOpenAndTheProgramOutdated)
{
    // The site list is open, so the one-screen rule refuses, and the checklist demands a newer
    // program, so the version gate refuses too. Both messages appear, the refusal queued first,
    // and the list stays the only screen.
    trigger("open_inrichting");
    ASSERT_EQ(loadedFormNames(), QStringList{"frmOpenInr"});
    demandNewerProgram();
    expectRefusal();
    expectOutdated();
    trigger("Configuratie");
    EXPECT_EQ(loadedFormNames(), QStringList{"frmOpenInr"});
}

TEST_F(MainWindowTest, TheNoticeWindowAllowsOneFurtherScreenAndNoMore)
{
    // The notice of the newly opened site is left open here, as gblnBerichtOpen records.
    modMain::OpenInrichting(addSite(QStringLiteral("Stort Zuid")));
    ASSERT_TRUE(modMain::gblnBerichtOpen);
    // With the notice open, one more screen opens beside it, but a second is refused.
    trigger("Configuratie");
    EXPECT_EQ(loadedFormNames(), QStringList({"frmOpenInrConfirm", "frmConfig"}));
    expectRefusal();
    trigger("Algemeen");
    EXPECT_EQ(loadedFormNames(), QStringList({"frmOpenInrConfirm", "frmConfig"}));
}

TEST_F(MainWindowTest, AnUnknownToolBarKeyIsReportedAndOpensNothing)
{
    // An unknown key brings a critical message that names the key, and no screen loads.
    script.expectMsgBox(ui::Icon::Critical, QStringLiteral("Fout in toolbarmenu"),
                        QStringLiteral("Foo is niet herkend"));
    main->tbToolBar_ButtonClick(QStringLiteral("Foo"));
    EXPECT_TRUE(loadedFormNames().isEmpty());
}

TEST_F(MainWindowTest, PopUpCommandsRunWhileTheCostItemScreenIsOpen)
{
    openSite();
    trigger("Act_en_KostPost");
    // Adding a checklist item opens frmAct_AddCLitem beside the cost-item screen, with no refusal.
    main->popupAct()->findChild<QAction *>(QStringLiteral("mnuPopupAddClitem"))->trigger();
    EXPECT_EQ(loadedFormNames(), QStringList({"frmAct", "frmAct_AddCLitem"}));
    // Adding a cost item opens the custom-item dialog with status 1.
    main->popupAct()->findChild<QAction *>(QStringLiteral("mnuPopUpaddAct"))->trigger();
    auto *custom = screens::Form::loaded<screens::frmAct_AddCustomItem>();
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->status(), 1);
}

TEST_F(MainWindowTest, ClosingTheGeneralDataScreenRefreshesTheCurrentSite)
{
    openSite();
    trigger("Algemeen");
    // The name is changed in the data file behind the screen's back. Unloading frmAlgemeen
    // re-reads the current site, so gstrNaamStort takes the new name.
    runSql(dataFile, QStringLiteral("UPDATE tblStort SET strStortNaam = 'Stort Noord-Oost' WHERE idrStort_ID = %1")
                         .arg(modMain::glngStortID));
    screens::Form::loadedForm(QStringLiteral("frmAlgemeen"))->unload();
    EXPECT_EQ(modMain::gstrNaamStort, QStringLiteral("Stort Noord-Oost"));
}

TEST_F(MainWindowTest, ClosingStopsWhenAScreenRefusesAndOtherwiseSavesTheVatPercentage)
{
    // Marks the settings as read and sets a VAT of 17.5 for the close to save.
    modMain::gblnInstellingenGelezen = true;
    modMain::gsngBTWPerc = 17.5f;
    auto *weigeraar = new Weigeraar;
    screens::frmAct::load();

    // Afsluiten stops at Weigeraar's refusal: the main window and Weigeraar stay, and the VAT is
    // not yet written.
    trigger("Afsluiten");
    EXPECT_EQ(shell::frmMDI_main::instance(), main);
    EXPECT_TRUE(weigeraar->isLoaded());
    EXPECT_EQ(setting("BTW_PROCENTEN"), QStringLiteral("<missing>"));

    weigeraar->magSluiten = true;
    // Once Weigeraar allows it, unloading the main window closes every screen, clears
    // gblnFrmActOpen and saves the VAT with a decimal comma, as 17,5.
    EXPECT_TRUE(shell::frmMDI_main::unload());
    EXPECT_TRUE(loadedFormNames().isEmpty());
    EXPECT_FALSE(modMain::gblnFrmActOpen);
    EXPECT_EQ(setting("BTW_PROCENTEN"), QStringLiteral("17,5"));
}

} // namespace
