// The site list, the new-site dialog and the export/import file dialog,
// driven through their widgets.

#include "shell_screen_test_env.h"

#include "shell/current_site.h"
#include "shell/frmImExportXML.h"
#include "shell/frmInrNieuwDialog.h"
#include "shell/frmOpenInr.h"
#include "shell/frmOpenInrConfirm.h"

#include "screens/frmAlgemeen.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QRadioButton>

using namespace shelltest;

namespace {

// Tests the site list, the new-site dialog and the XML export and import dialogs by clicking their
// widgets and then checking the data file, the globals in modMain, the status panel and which
// forms are loaded. Each test builds its sites with addSite and runSql and opens the list through
// the "open_inrichting" action. Scripted dialogs must be queued with expectMsgBox or
// expectFileDialog before the click that shows them. Tests that open a site first fire the
// confirmation form's Timer1_Timer, which unloads that form. Export and import run through
// callbacks installed with zetBewerkingen, which TearDown clears.
const QString kNieuwTitel = QStringLiteral("Aanmaken nieuwe inrichting");

class SiteScreensTest : public ShellScreenTest {
protected:
    // Resets the export and import callbacks before the shared teardown, so lambdas that capture a
    // test's locals cannot outlive that test.
    void TearDown() override
    {
        frmImExportXML::zetBewerkingen({});
        ShellScreenTest::TearDown();
    }

    // Opens the site list the way the menu does and returns the loaded form, or null if it did not
    // load.
    shell::frmOpenInr *openList()
    {
        trigger("open_inrichting");
        return screens::Form::loaded<shell::frmOpenInr>();
    }

    // Collects the first-column names of the selected rows; an empty result means no row is
    // selected.
    static QStringList selectedNames(QTreeWidget *list)
    {
        QStringList names;
        for (QTreeWidgetItem *row : list->selectedItems())
            names << row->text(0);
        return names;
    }

    // Opens the new-site dialog, types the name and picks a kind; kind 0 leaves both radio buttons
    // unset, 1 picks optStortType_1 and any other value picks optStortType_2. Returns null after a
    // failed expectation when the dialog did not load.
    shell::frmInrNieuwDialog *newSiteDialog(const QString &name, int kind)
    {
        trigger("Nieuwe_inrichting");
        auto *dialog = screens::Form::loaded<shell::frmInrNieuwDialog>();
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return nullptr;
        typeText(control<QLineEdit>(dialog, "Text1"), name);
        if (kind)
            clickBox(control<QRadioButton>(dialog, kind == 1 ? "optStortType_1" : "optStortType_2"));
        return dialog;
    }

    // Queues the information box that follows a successful create; it has to be queued before
    // Command1 is clicked.
    void expectCreated()
    {
        script.expectMsgBox(ui::Icon::Information, kNieuwTitel,
                            QStringLiteral("De nieuwe inrichting is aangemaakt. Vul in dit scherm de algemene "
                                           "gegevens in.\n"));
    }
};

// The third argument of addSite is the checklist reference and the fourth is the province, as the
// row texts below show: checklist 3 lists as 2008, 12 as 2010 and 4 as 2012.
TEST_F(SiteScreensTest, TheListShowsEverySiteInNameOrderWithItsColumns)
{
    addSite(QStringLiteral("Zandput"), 2, 12, 120);
    addSite(QStringLiteral("afvalberg"), 1, 3, 0);                     // no province chosen yet
    addSite(QStringLiteral("Mergelgroeve"), 1, 99, 60);                // a version the checklist file lacks
    const qint32 odd = addSite(QStringLiteral("Oude Stort"), 0, 4, 5); // no kind, unknown province code
    // The second statement clears the kind, so "Oude Stort" shows "?" in the Inrichting column.
    runSql(dataFile, QStringLiteral("UPDATE tblStort SET strRIVMnr = 'NH-12' WHERE strStortNaam = 'Zandput';"
                                    "UPDATE tblStort SET intStortType = NULL WHERE idrStort_ID = %1")
                         .arg(odd));

    shell::frmOpenInr *list = openList();
    ASSERT_NE(list, nullptr);
    auto *lst1 = control<QTreeWidget>(list, "lst1");
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Open inrichting"));
    QStringList headers;
    for (int i = 0; i < lst1->columnCount(); ++i)
        headers << lst1->headerItem()->text(i);
    EXPECT_EQ(headers, QStringList({"Naam", "RIVM-nr", "Inrichting", "Provincie", "Checklist"}));

    QStringList rows;
    for (int i = 0; i < lst1->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << lst1->topLevelItem(i)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    // Name order ignores case, so "afvalberg" comes first. Checklist 99 and the unknown kind show
    // "?". Province 0 shows "(geen)", while the unknown province code 5 leaves its cell empty.
    EXPECT_EQ(rows, QStringList({"afvalberg||stortplaats|(geen)|2008", "Mergelgroeve||stortplaats|Limburg|?",
                                 "Oude Stort||?||2012", "Zandput|NH-12|baggerdepot|Zuid-Holland|2010"}));
    // Row 2 is "Oude Stort", so idVan gives back the id that addSite returned even for a row with
    // an unknown kind.
    EXPECT_EQ(shell::frmOpenInr::idVan(lst1->topLevelItem(2)), odd);
    // Delete is enabled whenever the list has rows, even though no row is selected yet.
    EXPECT_TRUE(control<QPushButton>(list, "cmdVerwijder")->isEnabled());
    EXPECT_TRUE(selectedNames(lst1).isEmpty());

    // A click on a column header sorts by that column.
    QHeaderView *header = lst1->header();
    // Clicking near the left edge of section 2 sorts on the Inrichting column. "?" sorts before
    // "baggerdepot", which sorts before "stortplaats". The two stortplaats rows keep their name
    // order, so "afvalberg" stays ahead of "Mergelgroeve".
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_EQ(rowTexts(lst1), QStringList({"Oude Stort", "Zandput", "afvalberg", "Mergelgroeve"}));
}

TEST_F(SiteScreensTest, AnEmptyListDisablesDeletingAndOkOpensNothing)
{
    shell::frmOpenInr *list = openList();
    ASSERT_NE(list, nullptr);
    // With no rows the delete button is disabled. OK then closes the list without opening
    // anything, so no form stays loaded and the open site id stays 0.
    EXPECT_FALSE(control<QPushButton>(list, "cmdVerwijder")->isEnabled());
    click(control<QPushButton>(list, "OKButton"));
    EXPECT_TRUE(loadedFormNames().isEmpty());
    EXPECT_EQ(modMain::glngStortID, 0);
}

TEST_F(SiteScreensTest, OkOpensTheChosenSiteAndTheListRemembersIt)
{
    addSite(QStringLiteral("Alfa"));
    const qint32 beta = addSite(QStringLiteral("Beta"));
    shell::frmOpenInr *list = openList();
    clickRow(control<QTreeWidget>(list, "lst1"), QStringLiteral("Beta"));
    click(control<QPushButton>(list, "OKButton"));

    // Opening Beta sets the open site id and puts its name and checklist year in panel 1. The list
    // closes and only the confirmation form stays loaded.
    EXPECT_EQ(modMain::glngStortID, beta);
    EXPECT_EQ(main->paneelTekst(1), QStringLiteral("Geopend: Beta (checklistversie 2012)"));
    EXPECT_EQ(loadedFormNames(), QStringList{"frmOpenInrConfirm"});
    // Firing the timer by hand unloads the confirmation form, so the next openList starts with no
    // forms loaded.
    screens::Form::loaded<shell::frmOpenInrConfirm>()->Timer1_Timer();

    // Next time the remembered site is selected; a double click opens a row.
    list = openList();
    auto *lst1 = control<QTreeWidget>(list, "lst1");
    // The reopened list preselects the site that was opened last.
    EXPECT_EQ(selectedNames(lst1), QStringList{"Beta"});
    QTreeWidgetItem *alfa = lst1->findItems(QStringLiteral("Alfa"), Qt::MatchExactly).value(0);
    ASSERT_NE(alfa, nullptr);
    // A double click: the first press, then the second.
    QTest::mouseClick(lst1->viewport(), Qt::LeftButton, {}, rowPoint(lst1, alfa));
    QTest::mouseDClick(lst1->viewport(), Qt::LeftButton, {}, rowPoint(lst1, alfa));
    // The double click on Alfa opens it and closes the list, with no OK click.
    EXPECT_EQ(modMain::gstrNaamStort, QStringLiteral("Alfa"));
    EXPECT_EQ(screens::Form::loaded<shell::frmOpenInr>(), nullptr);
}

TEST_F(SiteScreensTest, AFailedOpenIsReportedAndLeavesTheListAndTheOpenSite)
{
    const qint32 id = addSite(QStringLiteral("Alfa"));
    const qint32 broken = addSite(QStringLiteral("Zonder soort"));
    // A site whose kind is NULL cannot be opened, which is how this test makes the open fail.
    runSql(dataFile, QStringLiteral("UPDATE tblStort SET intStortType = NULL WHERE idrStort_ID = %1").arg(broken));
    modMain::OpenInrichting(id);
    screens::Form::loaded<shell::frmOpenInrConfirm>()->Timer1_Timer();
    const QString panel = main->paneelTekst(1);

    shell::frmOpenInr *list = openList();
    clickRow(control<QTreeWidget>(list, "lst1"), QStringLiteral("Zonder soort"));
    // The central error report's boxes.
    script.setMode(ui::ScriptedDialogs::Mode::Record);
    click(control<QPushButton>(list, "OKButton"));
    script.setMode(ui::ScriptedDialogs::Mode::Strict);

    ASSERT_FALSE(script.shown().empty());
    EXPECT_EQ(script.shown().front().msgBox.icon, ui::Icon::Critical);
    EXPECT_TRUE(script.shown().front().msgBox.title.startsWith(QStringLiteral("Fout ")));
    // After the failure the list is still loaded, and the site opened before it stays current in
    // the globals, the panel and the HUIDIGSTORT_ID setting.
    EXPECT_EQ(loadedFormNames(), QStringList{"frmOpenInr"});
    EXPECT_EQ(modMain::glngStortID, id);
    EXPECT_EQ(main->paneelTekst(1), panel);
    EXPECT_EQ(setting("HUIDIGSTORT_ID"), QString::number(id));
}

TEST_F(SiteScreensTest, CancelClosesTheListAndKeepsTheOpenSite)
{
    const qint32 id = addSite(QStringLiteral("Alfa"));
    modMain::OpenInrichting(id);
    screens::Form::loaded<shell::frmOpenInrConfirm>()->Timer1_Timer();
    shell::frmOpenInr *list = openList();
    clickRow(control<QTreeWidget>(list, "lst1"), QStringLiteral("Alfa"));
    // Cancel closes the list even with a row selected, and it leaves the open site as it was.
    click(control<QPushButton>(list, "CancelButton"));
    EXPECT_TRUE(loadedFormNames().isEmpty());
    EXPECT_EQ(modMain::glngStortID, id);
}

TEST_F(SiteScreensTest, DeletingFromTheListRemovesTheSiteAndItsRemembranceSelectsNoOtherSite)
{
    addSite(QStringLiteral("Alfa"));
    const qint32 gone = addSite(QStringLiteral("Omega"));
    modMain::OpenInrichting(gone);
    screens::Form::loaded<shell::frmOpenInrConfirm>()->Timer1_Timer();
    shell::frmOpenInr *list = openList();
    auto *lst1 = control<QTreeWidget>(list, "lst1");
    // Omega is the open site, so the list preselects it and delete acts on it.
    ASSERT_EQ(selectedNames(lst1), QStringList{"Omega"});
    script
        .expectMsgBox(ui::Icon::Question, QStringLiteral("Verwijderen inrichting"),
                      QStringLiteral("Weet u zeker dat u inrichting 'Omega' wilt verwijderen uit de database?"),
                      ui::Buttons::YesNo)
        .answer(ui::Answer::Yes);
    // Confirming with Yes deletes Omega. Because it was the open site, the open site id goes back
    // to 0 and the panel shows that no site is open.
    click(control<QPushButton>(list, "cmdVerwijder"));

    EXPECT_EQ(rowTexts(lst1), QStringList{"Alfa"});
    EXPECT_EQ(modMain::glngStortID, 0);
    EXPECT_EQ(main->paneelTekst(1), QStringLiteral("<geen inrichting geopend>"));

    // A site made after it never takes the deleted site's id.
    const qint32 next = modMain::pfunMaakStort(QStringLiteral("Nieuw"), 1);
    EXPECT_NE(next, gone);
    // After a refill no row is selected, because the remembered site no longer exists.
    list->pFillList();
    EXPECT_EQ(rowTexts(lst1), QStringList({"Alfa", "Nieuw"}));
    EXPECT_TRUE(selectedNames(lst1).isEmpty());
}

TEST_F(SiteScreensTest, TheNewButtonSwapsTheListForTheNewSiteDialog)
{
    shell::frmOpenInr *list = openList();
    // The new button closes the list and loads the new-site dialog in its place.
    click(control<QPushButton>(list, "cmdNieuw"));
    EXPECT_EQ(loadedFormNames(), QStringList{"frmInrNieuwDialog"});
}

TEST_F(SiteScreensTest, ANewSiteGetsItsDefaultsOpensAndShowsItsGeneralData)
{
    const struct {
        int kind;
        int checklist;
    } cases[] = {{1, 4}, {2, 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // The apostrophe in the name checks that the name is stored exactly as typed.
        const QString name = QStringLiteral("Nieuwe stort 't %1").arg(c.kind);
        shell::frmInrNieuwDialog *dialog = newSiteDialog(name, c.kind);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), kNieuwTitel);
        expectCreated();
        click(control<QPushButton>(dialog, "Command1"));

        // The site just created has the highest id, which the lookup relies on.
        const qint32 id = scalar(dataFile, QStringLiteral("SELECT max(idrStort_ID) FROM tblStort")).toInt();
        EXPECT_EQ(
            scalar(dataFile, QStringLiteral("SELECT strStortNaam || '|' || intStortType || '|' || intCL_REF || '|' "
                                            "|| sngRentePerc || '|' || sngInflPerc || '|' || bytBedrijfsGebonden "
                                            "|| '|' || bytObjectGebonden || '|' || dtmAanvangNazorg || '|' || "
                                            "bytProv_REF FROM tblStort WHERE idrStort_ID = %1")
                                 .arg(id)),
            QStringLiteral("%1|%2|%3|5.05999994277954|2.0|1|1|2030-01-01 00:00:00|0")
                .arg(name)
                .arg(c.kind)
                .arg(c.checklist));
        EXPECT_EQ(modMain::glngStortID, id);
        EXPECT_EQ(modMain::gintCL_ID, c.checklist);
        EXPECT_EQ(setting("HUIDIGSTORT_ID"), QString::number(id));
        // A create also opens the new site: its confirmation form and its general-data form are
        // loaded.
        EXPECT_EQ(loadedFormNames(), QStringList({"frmOpenInrConfirm", "frmAlgemeen"}));
        // Unloading between cases lets the next iteration start the dialog with no forms loaded.
        unloadForms();
    }
    // Without a province yet, the new sites are listed.
    EXPECT_EQ(rowTexts(control<QTreeWidget>(openList(), "lst1")),
              QStringList({"Nieuwe stort 't 1", "Nieuwe stort 't 2"}));
}

TEST_F(SiteScreensTest, OkNeedsANameAndAKind)
{
    trigger("Nieuwe_inrichting");
    auto *dialog = screens::Form::loaded<shell::frmInrNieuwDialog>();
    ASSERT_NE(dialog, nullptr);
    auto *ok = control<QPushButton>(dialog, "Command1");
    auto *text = control<QLineEdit>(dialog, "Text1");
    // OK stays disabled until there is both a kind and a name that is not only blanks; clearing
    // the text disables it again.
    EXPECT_FALSE(ok->isEnabled());
    clickBox(control<QRadioButton>(dialog, "optStortType_2"));
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(text, QStringLiteral("  "));
    EXPECT_FALSE(ok->isEnabled()); // blanks are no name
    QTest::keyClicks(text, QStringLiteral("a"));
    EXPECT_TRUE(ok->isEnabled());
    text->clear();
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(text->maxLength(), 50);
    // gekozenSoort reports the radio button picked earlier, 2 for optStortType_2.
    EXPECT_EQ(dialog->gekozenSoort(), 2);
    click(control<QPushButton>(dialog, "cmdCancel"));
    EXPECT_TRUE(loadedFormNames().isEmpty());
    // Cancel closes the dialog and no site is written.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblStort")), 0);
}

TEST_F(SiteScreensTest, ANameThatExistsIgnoringCaseIsRefusedAndTheDialogStays)
{
    addSite(QStringLiteral("Stort 't Veld"));
    addSite(QStringLiteral("Ölberg"));
    // The names differ from the stored ones only in case, including the non-ASCII letter Ö, and
    // both are refused.
    for (const char *name : {"STORT 'T VELD", "ölberg"}) {
        SCOPED_TRACE(name);
        shell::frmInrNieuwDialog *dialog = newSiteDialog(QString::fromUtf8(name), 1);
        ASSERT_NE(dialog, nullptr);
        script.expectMsgBox(ui::Icon::Exclamation, kNieuwTitel,
                            QStringLiteral("De naam ") + QString::fromUtf8(name)
                                + QStringLiteral(" komt reeds voor in uw databestand. Voer een andere naam in."));
        click(control<QPushButton>(dialog, "Command1"));
        // The refused name creates no row, and the dialog stays loaded with the text as typed, so
        // the user can change it.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblStort")), 2);
        EXPECT_EQ(loadedFormNames(), QStringList{"frmInrNieuwDialog"});
        EXPECT_EQ(control<QLineEdit>(dialog, "Text1")->text(), QString::fromUtf8(name));
        // The dialog is unloaded by hand because a refused name leaves it open.
        dialog->unload();
    }
}

TEST_F(SiteScreensTest, ImportFromTheListRefillsItOnSuccessAndReportsAFailure)
{
    addSite(QStringLiteral("Alfa"));
    shell::frmOpenInr *list = openList();
    auto *lst1 = control<QTreeWidget>(list, "lst1");
    const QString chosen = tmp.path() + QStringLiteral("/site.xml");
    bool result = true;
    QString read;
    // The first callback is for export and stays empty here. The import callback records the file
    // it is given, adds a site on success and returns the result flag.
    frmImExportXML::zetBewerkingen({{}, [&](const QString &file) {
                                        read = file;
                                        if (result)
                                            addSite(QStringLiteral("Geïmporteerd"));
                                        return result;
                                    }});

    // Cancelled: nothing happens.
    script.expectFileDialog(ui::FileDialogMode::Open, QStringLiteral("Importeren..."))
        .withFilter(QStringLiteral("XML bestanden (*.xml)|*.xml|"), 1)
        .withFlags(0x806)
        .cancel();
    click(control<QPushButton>(list, "cmdImport"));
    EXPECT_TRUE(read.isEmpty());

    script.expectFileDialog(ui::FileDialogMode::Open, QStringLiteral("Importeren...")).answer(chosen);
    click(control<QPushButton>(list, "cmdImport"));
    EXPECT_EQ(read, chosen);
    // A successful import refills the list, so the site added by the callback shows up.
    EXPECT_EQ(rowTexts(lst1), QStringList({"Alfa", "Geïmporteerd"}));

    result = false;
    script.expectFileDialog(ui::FileDialogMode::Open, QStringLiteral("Importeren...")).answer(chosen);
    script.expectMsgBox(ui::Icon::Critical, QStringLiteral("Fout bij import"),
                        QStringLiteral("Er is een fout opgetreden bij het importeren."));
    // When the callback returns false, an error box is shown and the list stays loaded.
    click(control<QPushButton>(list, "cmdImport"));
    EXPECT_EQ(loadedFormNames(), QStringList{"frmOpenInr"});
}

TEST_F(SiteScreensTest, ExportProposesTheOpenSitesNameAndCancellingDoesNothing)
{
    modMain::OpenInrichting(addSite(QStringLiteral("Stort Oost")));
    screens::Form::loaded<shell::frmOpenInrConfirm>()->Timer1_Timer();
    QString written;
    // Only the export callback is set; it records the path it is given.
    frmImExportXML::zetBewerkingen({[&](const QString &file) { written = file; }, {}});

    // The proposed file name is the open site's name. Cancelling means the export callback is not
    // called.
    script.expectFileDialog(ui::FileDialogMode::Save, QStringLiteral("Exporteren..."))
        .withFileName(QStringLiteral("Stort Oost"))
        .withFilter(QStringLiteral("XML bestanden (*.xml)|*.xml|"), 1)
        .withFlags(0x806)
        .cancel();
    trigger("exportInrichting");
    EXPECT_TRUE(written.isEmpty());

    script.expectFileDialog(ui::FileDialogMode::Save, QStringLiteral("Exporteren...")).answer("/tmp/oost.xml");
    trigger("exportInrichting");
    EXPECT_EQ(written, QStringLiteral("/tmp/oost.xml"));

    script.expectMsgBox(ui::Icon::Critical, QStringLiteral("Fout bij export/import"),
                        QStringLiteral("Onbekende tag in frmImExportXML (iets)"));
    // An unknown tag passed to Voeruit gives an error box that names the tag, and no form is
    // loaded.
    frmImExportXML::Voeruit(QStringLiteral("iets"));
    EXPECT_TRUE(loadedFormNames().isEmpty());
}

// The file a user saves under the proposed name is one the import dialog
// lists: the site's name made fit for a file name, with the filter's
// extension added where the user typed none.
TEST_F(SiteScreensTest, TheExportedFileIsOneTheImportDialogShows)
{
    // Each case gives the site name, the name the save dialog proposes, what the user types (or
    // null to keep the proposal) and the path the export callback receives.
    const struct {
        const char *site;
        const char *proposed;
        const char *typed; // nullptr: the proposed name accepted
        const char *written;
    } cases[] = {
        {"Stortplaats De Berkenheuvel", "Stortplaats De Berkenheuvel", nullptr, "Stortplaats De Berkenheuvel.xml"},
        {"Depot A/B: fase 2.0", "Depot A_B_ fase 2.0", nullptr, "Depot A_B_ fase 2.0.xml"},
        {"Stort Oost", "Stort Oost", "oost.XML", "oost.XML"},
        {"Stort West", "Stort West", "west.", "west.xml"},
    };
    QString written;
    frmImExportXML::zetBewerkingen({[&](const QString &file) { written = file; }, {}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.site);
        // Each case opens a new site, so the proposed name always comes from the site just added.
        modMain::OpenInrichting(addSite(QString::fromUtf8(c.site)));
        screens::Form::loaded<shell::frmOpenInrConfirm>()->Timer1_Timer();
        const QString typed = QString::fromUtf8(c.typed ? c.typed : c.proposed);
        script.expectFileDialog(ui::FileDialogMode::Save, QStringLiteral("Exporteren..."))
            .withFileName(QString::fromUtf8(c.proposed))
            .answer(tmp.path() + QLatin1Char('/') + typed);
        trigger("exportInrichting");
        EXPECT_EQ(written, tmp.path() + QLatin1Char('/') + QString::fromUtf8(c.written));
        // Whatever was typed, the written file must match the import dialog's "*.xml" pattern.
        EXPECT_TRUE(QDir::match(QStringLiteral("*.xml"), QFileInfo(written).fileName()));
    }
}

} // namespace
