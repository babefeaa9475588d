// The target-fund and levy report screen, offscreen, on the fixture sites:
// its choices, the VAT field, the whole report into a Word file through the
// save dialog and on screen, and the reports that write nothing.

#include "support/item_at.h"
#include "support/qstring_printer.h"
#include "support/read_only_folder.h"
#include "support/scripted_dialogs_fixture.h"
#include "support/sqlite_shell.h"
#include "support/widget_driver.h"

#include "calc/calc_fixture.h"
#include "docx_reader.h"

#include "reports/frmDoelverm.h"
#include "reports/frmRapScherm.h"

#include "screens/session.h"

#include "platform/os/open_document.h"
#include "platform/text/format.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

#include <csignal>
#include <sys/resource.h>

using namespace reports;

namespace {

using testsupport::itemAt;
using testsupport::lastItem;

// Drives the real form offscreen against a CalcFixture file. A stub opener stands in for the
// desktop, and every box and dialog goes through the script.
class FrmDoelvermTest : public testsupport::ScriptedDialogsTest {
protected:
    void SetUp() override
    {
        ScriptedDialogsTest::SetUp();
        screens::Session s;
        // The lambda is called on demand, so laad can change site afterwards, and the VAT value
        // the form stores reaches the calculation through btw.
        s.context = [this] {
            calc::Context c = fx.context(site);
            c.gsngBTWPerc = btw;
            return c;
        };
        // The form stores an accepted VAT value through this hook, which the VAT test reads back
        // in btw.
        s.setBTWPerc = [this](float p) { btw = p; };
        screens::installSession(std::move(s));
        // Files are recorded instead of opened, and the stub answers opent. The previous opener is
        // kept so that TearDown can restore it.
        vorigeOpener = os::setOpener([this](const QUrl &u) {
            geopend << u;
            return opent;
        });
        // The forms open in this MDI area, made the active window so that focus and key events
        // reach them offscreen.
        area.resize(1000, 800);
        area.show();
        screens::Form::setHost(&area);
        QApplication::setActiveWindow(&area);
    }

    void TearDown() override
    {
        // The forms are unloaded while their host still exists; only then are the host, the
        // session and the opener reset.
        testsupport::unloadForms();
        screens::Form::setHost(nullptr);
        screens::installSession({});
        os::setOpener(vorigeOpener);
        ScriptedDialogsTest::TearDown();
    }

    void laad(qint32 s)
    {
        // site must be set before load, since the session's context reads it.
        site = s;
        form = frmDoelverm::load({fx.dataFile, QStringLiteral("TAVIR"), 3, 0});
    }

    template <class W> W *control(const QString &name) { return testsupport::control<W>(form, name); }
    void klik(const QString &name) { testsupport::clickBox(control<QAbstractButton>(name)); }
    void ok() { QTest::mouseClick(control<QPushButton>(QStringLiteral("OKButton")), Qt::LeftButton); }
    QLineEdit *btwVeld() { return control<QLineEdit>(QStringLiteral("txtBTWperc")); }
    // Hidden files are listed too, so a temporary file left beside the report would show.
    QStringList bestanden() const { return QDir(uit.path()).entryList(QDir::Files | QDir::Hidden); }
    // The folder the report remembers in the site's row after a save.
    QString opgeslagenMap()
    {
        return fx.scalar(QStringLiteral("SELECT memStandaardExportDir FROM tblStort WHERE idrStort_ID=?"), {site})
            .toString();
    }
    void verwachtOpslaan(const QString &pad)
    {
        // The dialog must offer the Word filter and the proposed name "Rapportage <site> <today>";
        // it answers with pad.
        script.expectFileDialog(ui::FileDialogMode::Save, QStringLiteral("Rapportage opslaan als ..."))
            .withFilter(QStringLiteral("Word bestanden (*.docx)|*.docx|"), 1)
            .withFileName(QStringLiteral("Rapportage ") + naam() + QLatin1Char(' ')
                          + vb::Format(QDate::currentDate(), QStringLiteral("dd-mm-yyyy")))
            .answer(pad);
    }
    QString naam() { return fx.context(site).gstrNaamStort; }
    static bool geladen() { return screens::Form::loaded<frmDoelverm>() != nullptr; }

    calctest::CalcFixture fx;
    QTemporaryDir uit;
    QMdiArea area;
    frmDoelverm *form = nullptr;
    qint32 site = 0;
    float btw = 19.0f;
    QList<QUrl> geopend;
    bool opent = true; // whether the desktop has a program that opens it
    os::Opener vorigeOpener;
};

TEST_F(FrmDoelvermTest, ScreenOutputDisablesTheWordOnlyPartsAndOkNeedsAPart)
{
    // The defaults: target fund checked, output option 1 (screen), sort option 2, and a cover that
    // cannot be chosen for the screen.
    laad(fx.alfa);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Doelvermogen & heffing"));
    EXPECT_EQ(btwVeld()->text(), QStringLiteral("19"));
    auto *voorblad = control<QCheckBox>(QStringLiteral("chkVoorblad"));
    auto *dv = control<QCheckBox>(QStringLiteral("chkRapDV"));
    auto *okKnop = control<QPushButton>(QStringLiteral("OKButton"));
    EXPECT_TRUE(dv->isChecked());
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optRapNaar_1"))->isChecked());
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optRapSort_2"))->isChecked());
    EXPECT_FALSE(voorblad->isEnabled());

    // Output option 2 (Word) enables the cover; going back to the screen clears and disables it,
    // and clears the unselected-checklist part as well.
    klik(QStringLiteral("optRapNaar_2"));
    EXPECT_TRUE(voorblad->isEnabled());
    klik(QStringLiteral("chkVoorblad"));
    klik(QStringLiteral("chkRapUnselectedCLitems"));
    EXPECT_TRUE(voorblad->isChecked());
    klik(QStringLiteral("optRapNaar_1"));
    EXPECT_FALSE(voorblad->isChecked() || voorblad->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("chkRapUnselectedCLitems"))->isChecked());

    // With no part chosen, OK is disabled; choosing sort option 1 checks the target fund again and
    // re-enables OK.
    klik(QStringLiteral("chkRapDV"));
    EXPECT_FALSE(okKnop->isEnabled());
    klik(QStringLiteral("optRapSort_1"));
    EXPECT_TRUE(dv->isChecked());
    EXPECT_TRUE(okKnop->isEnabled());

    QTest::mouseClick(control<QPushButton>(QStringLiteral("CancelButton")), Qt::LeftButton);
    EXPECT_FALSE(geladen());
}

TEST_F(FrmDoelvermTest, TheVatFieldKeepsTheFocusOnAWrongValueAndStoresAGoodOne)
{
    laad(fx.alfa);
    QLineEdit *veld = btwVeld();
    // 31 is refused: leaving with Tab keeps the focus in the field, and the stored VAT stays 19.
    testsupport::retype(veld, QStringLiteral("31"));
    QTest::keyClick(veld, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(veld->hasFocus());
    EXPECT_EQ(btw, 19.0f);

    testsupport::retype(veld, QStringLiteral("12"));
    // The keypad's period key becomes a comma, the decimal sign the field shows.
    QTest::keyClick(veld, Qt::Key_Period, Qt::KeypadModifier);
    // The key is sent as text only, so the field receives just the character "5".
    QTest::sendKeyEvent(QTest::Click, veld, Qt::Key_unknown, QStringLiteral("5"), Qt::NoModifier);
    EXPECT_EQ(veld->text(), QStringLiteral("12,5"));
    QTest::keyClick(veld, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(veld->hasFocus());
    // A valid value is stored on leaving, and the focus moves on.
    EXPECT_EQ(btw, 12.5f);

    // Empty is accepted and changes nothing.
    testsupport::retype(veld, QString());
    QTest::keyClick(veld, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(veld->hasFocus());
    EXPECT_EQ(btw, 12.5f);
}

TEST_F(FrmDoelvermTest, TheWholeReportIntoAProtectedWordFile)
{
    // Site gamma, in Word, with the cover, the levy and the unselected checklist items added to
    // the default target fund.
    laad(fx.gamma);
    klik(QStringLiteral("optRapNaar_2"));
    klik(QStringLiteral("chkVoorblad"));
    klik(QStringLiteral("chkRapHef"));
    klik(QStringLiteral("chkRapUnselectedCLitems"));
    const QString pad = uit.filePath(QStringLiteral("rapport.docx"));
    verwachtOpslaan(pad);
    script
        .expectMsgBox(ui::Icon::Question, QStringLiteral("Rapportage doelvermogen & heffing"),
                      QStringLiteral("De rapportage is gereed.\r\nWilt u nu het rapport openen?"), ui::Buttons::YesNo)
        .answer(ui::Answer::No);
    ok();
    EXPECT_FALSE(geladen());
    EXPECT_TRUE(geopend.isEmpty());
    // The report is written to its final name with nothing left over, and the folder is stored
    // with a trailing slash.
    EXPECT_EQ(bestanden(), QStringList({"rapport.docx"})); // no temporary file left beside it
    EXPECT_EQ(opgeslagenMap(), uit.path() + QLatin1Char('/'));

    const QJsonObject d = wordtest::readDocx(pad);
    const QStringList body = wordtest::bodyTexts(d);
    // The cover title is letter-spaced.
    EXPECT_EQ(itemAt(body, 0), QStringLiteral("R a p p o r t a g e   T A V I R"));
    // VAT rows on the cover page: the field read 19.
    EXPECT_TRUE(QJsonDocument(d).toJson().contains("Omzetbelasting (19,0%)"));
    EXPECT_TRUE(body.contains(QStringLiteral("Rapportage doelvermogen\nInrichting: Gamma\n")));
    EXPECT_TRUE(body.contains(QStringLiteral("Overzicht niet geselecteerde checklistposten")));
    EXPECT_TRUE(body.contains(QStringLiteral("Rapportage heffingen\n")));
    EXPECT_TRUE(body.contains(QStringLiteral("jaar\taantal kTon\theffing/ton *\theffing *\tcontrole NCW")));
    // One section per part, each later one on a new page.
    EXPECT_EQ(d[QStringLiteral("sections")].toArray().size(), 4);
    // The target-fund table, its legend in its last rows.
    bool doelvermogen = false;
    for (const auto &t : wordtest::tables(d)) {
        const QStringList rijen = wordtest::rowTexts(t.toObject());
        // A table counts when one row begins with DOELVERMOGEN followed by the cell separator and
        // its last row begins the legend.
        doelvermogen = doelvermogen
                       || (!rijen.filter(QRegularExpression(QStringLiteral("^DOELVERMOGEN\\|"))).isEmpty()
                           && lastItem(rijen).startsWith(QStringLiteral("De jaren 'eerste uitgave'")));
    }
    EXPECT_TRUE(doelvermogen);

    // The header and footer are checked as JSON text, wherever the strings occur in them.
    const QByteArray kop = QJsonDocument(d[QStringLiteral("header")].toArray()).toJson();
    const QByteArray voet = QJsonDocument(d[QStringLiteral("footer")].toArray()).toJson();
    EXPECT_TRUE(kop.contains("TAVIR 3.0")) << kop.constData();
    EXPECT_TRUE(voet.contains("pag. ")) << voet.constData();
    // The document is protected for form editing and carries a password hash under either key
    // name.
    const QJsonObject p = d[QStringLiteral("protection")].toObject();
    EXPECT_EQ(p[QStringLiteral("edit")].toString(), QStringLiteral("forms"));
    EXPECT_TRUE(p.contains(QStringLiteral("hashValue")) || p.contains(QStringLiteral("hash")))
        << QJsonDocument(p).toJson().constData();
}

// The proposed name has no extension: accepted as it is, the report is a
// Word file all the same; and where no program opens it, the user is told
// where it is.
TEST_F(FrmDoelvermTest, TheProposedNameBecomesAWordFileThatTheUserCanFind)
{
    // The stub opener now reports that nothing can open the file.
    opent = false;
    laad(fx.gamma);
    klik(QStringLiteral("optRapNaar_2"));
    // The dialog's own proposal, with no extension, is accepted as it stands.
    const QString voorstel = uit.filePath(QStringLiteral("Rapportage ") + naam() + QLatin1Char(' ')
                                          + vb::Format(QDate::currentDate(), QStringLiteral("dd-mm-yyyy")));
    verwachtOpslaan(voorstel);
    const QString titel = QStringLiteral("Rapportage doelvermogen & heffing");
    script
        .expectMsgBox(ui::Icon::Question, titel,
                      QStringLiteral("De rapportage is gereed.\r\nWilt u nu het rapport openen?"), ui::Buttons::YesNo)
        .answer(ui::Answer::Yes);
    // The saved file gets .docx appended, and the box names that full path.
    const QString pad = voorstel + QStringLiteral(".docx");
    script.expectMsgBox(ui::Icon::Exclamation, titel,
                        QStringLiteral("Het rapport kan niet worden geopend: er is op deze computer geen programma "
                                       "gevonden dat Word-documenten (.docx) opent.\r\n\r\nHet rapport is "
                                       "opgeslagen als:\r\n")
                            + pad);
    ok();
    EXPECT_EQ(bestanden(), QStringList{QFileInfo(pad).fileName()});
    // Answering Yes still tries the opener once, with the file's URL, before the box.
    EXPECT_EQ(geopend, QList<QUrl>{QUrl::fromLocalFile(pad)});
}

TEST_F(FrmDoelvermTest, OnScreenTheReportWindowGetsTheTargetFundAndTheLevy)
{
    // Screen output with the levy added to the target fund.
    laad(fx.alfa);
    klik(QStringLiteral("chkRapHef"));
    ok();
    EXPECT_FALSE(geladen());
    auto *rap = screens::Form::loaded<frmRapScherm>();
    ASSERT_NE(rap, nullptr);
    // The report text goes into txtRap in the report window, and the choice form closes.
    EXPECT_TRUE(rap->findChild<QTextEdit *>(QStringLiteral("txtRap"))->isVisibleTo(rap));
    const QString tekst = rap->Text();
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("post\taanleg")));
    // The total appears with a euro sign and dots between the thousands, after six tabs.
    EXPECT_TRUE(tekst.contains(QString::fromUtf8("DOELVERMOGEN \t\t\t\t\t\t€ 1.670.408")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Rapportage heffingen:\n")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Jaar\tAantal kTon\tHeffing/ton *\tHeffing *\tControle doelvermogen")));

    // A second report empties the window first.
    laad(fx.alfa);
    ok();
    EXPECT_EQ(screens::Form::loaded<frmRapScherm>()->Text().count(QStringLiteral("post\taanleg")), 1);
}

// A levy that cannot be computed is left out after the box that says why,
// also for a site without a waste forecast: no header and total line of a
// levy that is not there.
TEST_F(FrmDoelvermTest, ALevyThatCannotBeComputedLeavesOutOnlyTheLevy)
{
    const struct {
        const char *sql;
        ui::Icon icon;
        const char *titel, *tekst;
    } gevallen[] = {
        {"UPDATE tblStort SET bytBedrijfsGebonden=1 WHERE idrStort_ID=?", ui::Icon::Information, "Rapportage heffing",
         "Bij objectgebonden inrichtingen is de (eenmalige) heffing gelijk aan het doelvermogen.\r\nEr wordt geen "
         "heffingsrapportage opgesteld."},
        {"DELETE FROM tblTonnage WHERE lngStort_REF=?", ui::Icon::Exclamation, "Berekening heffingen",
         "Er zijn geen gegevens beschikbaar m.b.t. de prognose van het afvalaanbod. De heffing kan niet berekend "
         "worden."},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.sql);
        // Each pass first resets bytBedrijfsGebonden to 0, so the second case is not caught by the
        // first case's setting.
        fx.execute(QStringLiteral("UPDATE tblStort SET bytBedrijfsGebonden=0 WHERE idrStort_ID=?"), {fx.alfa});
        fx.execute(QString::fromLatin1(g.sql), {fx.alfa});
        laad(fx.alfa);
        klik(QStringLiteral("chkRapHef"));
        // Each case's single box is scripted before OK; the verify call below checks it was shown.
        script.expectMsgBox(g.icon, QString::fromUtf8(g.titel), QString::fromUtf8(g.tekst));
        ok();
        EXPECT_TRUE(script.verify()) << script.report().toStdString();
        const QString tekst = screens::Form::loaded<frmRapScherm>()->Text();
        // The target fund is still reported; only the levy section with its heading and total is
        // missing.
        EXPECT_TRUE(tekst.contains(QStringLiteral("DOELVERMOGEN ")));
        EXPECT_FALSE(tekst.contains(QStringLiteral("Rapportage heffingen")));
    }
}

TEST_F(FrmDoelvermTest, ACancelledSaveDialogWritesNothingAndKeepsTheScreen)
{
    laad(fx.alfa);
    klik(QStringLiteral("optRapNaar_2"));
    const QString voor = opgeslagenMap();
    // The dialog is cancelled instead of answered.
    script.expectFileDialog(ui::FileDialogMode::Save, QStringLiteral("Rapportage opslaan als ...")).cancel();
    ok();
    // After a cancel the form stays open, nothing is written, the remembered folder is unchanged
    // and the progress bar is hidden again.
    EXPECT_TRUE(geladen());
    EXPECT_TRUE(bestanden().isEmpty());
    EXPECT_EQ(opgeslagenMap(), voor);
    EXPECT_FALSE(control<QWidget>(QStringLiteral("ProgressBar1"))->isVisible());
}

TEST_F(FrmDoelvermTest, AFailedSaveAsksForAnotherNameAndLeavesNoFileBehind)
{
    laad(fx.alfa);
    klik(QStringLiteral("optRapNaar_2"));
    // The box names the system's reason; the script records it and answers OK.
    script.setMode(ui::ScriptedDialogs::Mode::Record);
    // The folder bestaat-niet does not exist, so the first save fails; the second dialog is
    // answered with a path that works.
    const QString mis = uit.filePath(QStringLiteral("bestaat-niet/rapport.docx"));
    const QString goed = uit.filePath(QStringLiteral("tweede.docx"));
    verwachtOpslaan(mis);
    script.expectFileDialog(ui::FileDialogMode::Save, QStringLiteral("Rapportage opslaan als ...")).answer(goed);
    script
        .expectMsgBox(ui::Icon::Question, QStringLiteral("Rapportage doelvermogen & heffing"),
                      QStringLiteral("De rapportage is gereed.\r\nWilt u nu het rapport openen?"), ui::Buttons::YesNo)
        .answer(ui::Answer::Yes);
    ok();
    const auto &boxen = script.shown();
    // shown lists the dialogs as well as the boxes, so index 1 is the save error between the two
    // dialogs, and the four entries are dialog, error, dialog, question.
    ASSERT_EQ(boxen.size(), 4u);
    EXPECT_EQ(boxen[1].msgBox.title, QStringLiteral("Fout bij opslaan"));
    EXPECT_EQ(boxen[1].msgBox.icon, ui::Icon::Exclamation);
    EXPECT_TRUE(boxen[1].msgBox.text.endsWith(QStringLiteral("\r\n\r\nSla het document op onder een andere naam.")));
    // Only the second file exists: the failed attempt left nothing behind.
    EXPECT_EQ(bestanden(), QStringList({"tweede.docx"}));
    EXPECT_EQ(itemAt(wordtest::bodyTexts(wordtest::readDocx(goed)), 0),
              QStringLiteral("Rapportage doelvermogen\nInrichting: Alfa\n"));
    // Yes opens the file that was saved.
    ASSERT_EQ(geopend.size(), 1);
    EXPECT_EQ(geopend[0].toLocalFile(), goed);
    EXPECT_FALSE(geladen());
}

TEST_F(FrmDoelvermTest, WhatAKilledReportLeftGoesWithTheNextReport)
{
    // A half file named like a report's temporary file, and an unrelated .bak file beside it.
    const QString leftover = uit.filePath(QStringLiteral(".Rapportage Alfa 01-12-2026.docx.tavir-Aa11Bb"));
    for (const QString &pad : {leftover, uit.filePath(QStringLiteral("notities.docx.bak"))}) {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK half");
    }
    laad(fx.alfa);
    klik(QStringLiteral("optRapNaar_2"));
    verwachtOpslaan(uit.filePath(QStringLiteral("rapport.docx")));
    script
        .expectMsgBox(ui::Icon::Question, QStringLiteral("Rapportage doelvermogen & heffing"),
                      QStringLiteral("De rapportage is gereed.\r\nWilt u nu het rapport openen?"), ui::Buttons::YesNo)
        .answer(ui::Answer::No);
    ok();
    // The report's leftover is removed when the next report is saved; the other file stays.
    EXPECT_EQ(bestanden(), QStringList({"notities.docx.bak", "rapport.docx"}));
}

// The report only reads; remembering its folder in the site's row is a
// convenience that a read-only data file cannot give.
TEST_F(FrmDoelvermTest, AReadOnlyDataFileStillGetsItsWordReport)
{
    const QString voor = opgeslagenMap();
    // The fixture's own connection is closed so that the file can be made read-only.
    fx.con.Close();
    QFile::setPermissions(fx.dataFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    {
        testsupport::ReadOnlyFolder alleenLezen(fx.dir.path());
        // If the restrictions do not bind this process, the test cannot show anything and is
        // skipped.
        if (!alleenLezen.effective() || QFile(fx.dataFile).open(QIODevice::ReadWrite))
            GTEST_SKIP() << "this process can write what is read-only";
        laad(fx.alfa);
        klik(QStringLiteral("optRapNaar_2"));
        const QString pad = uit.filePath(QStringLiteral("rapport.docx"));
        verwachtOpslaan(pad);
        script
            .expectMsgBox(ui::Icon::Question, QStringLiteral("Rapportage doelvermogen & heffing"),
                          QStringLiteral("De rapportage is gereed.\r\nWilt u nu het rapport openen?"),
                          ui::Buttons::YesNo)
            .answer(ui::Answer::No);
        ok();
        EXPECT_FALSE(geladen());
        // The report is still written even though the data file cannot take the folder.
        EXPECT_EQ(bestanden(), QStringList({"rapport.docx"}));
        EXPECT_EQ(itemAt(wordtest::bodyTexts(wordtest::readDocx(pad)), 0),
                  QStringLiteral("Rapportage doelvermogen\nInrichting: Alfa\n"));
    }
    // The owner's write right is restored before the fixture reopens its connection; the stored
    // folder is unchanged.
    QFile::setPermissions(fx.dataFile, QFile::ReadOwner | QFile::WriteOwner);
    fx.con.Open(fx.dataFile);
    EXPECT_EQ(opgeslagenMap(), voor);
}

// The disk is full (the process may write nothing more): the data file's
// failure is reported once, then the report's own save failure, and the
// user gives up at the second name.
TEST_F(FrmDoelvermTest, AFullDiskReportsTheDataFileFailureOnce)
{
    laad(fx.alfa);
    klik(QStringLiteral("optRapNaar_2"));
    script.setMode(ui::ScriptedDialogs::Mode::Record);
    verwachtOpslaan(uit.filePath(QStringLiteral("rapport.docx")));
    // The second dialog is cancelled, so the user gives up after the second name.
    script.expectFileDialog(ui::FileDialogMode::Save, QStringLiteral("Rapportage opslaan als ...")).cancel();

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With the limit at 0, any write that grows a file fails. SIGXFSZ is ignored so that the write
    // returns an error instead of the signal ending the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit vol = saved;
    vol.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &vol), 0);
    ok();
    // Both the limit and the handler are restored straight after OK, before the test reads the
    // file system.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QStringList titels;
    for (const auto &box : script.shown())
        if (box.msgBox.title.startsWith(QStringLiteral("Fout")))
            titels << box.msgBox.title;
    // The data file's failure appears once, and the report's save failure follows it.
    EXPECT_EQ(titels, QStringList({"Fout 3051", "Fout bij opslaan"}));
    EXPECT_TRUE(bestanden().isEmpty());
}

TEST_F(FrmDoelvermTest, ACalculationThatFailsItsChecksWritesNothing)
{
    // bytRapEval 0 makes the general reporting surcharge fail its check, which raises two boxes
    // and stops the report.
    fx.execute(QStringLiteral("UPDATE tblStort SET bytRapEval=0 WHERE idrStort_ID=?"), {fx.gamma});
    laad(fx.gamma);
    klik(QStringLiteral("optRapNaar_2"));
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Algemene toeslag rapportage/evaluatie"),
                        QStringLiteral("De kosten voor rapportage/evaluatie zijn niet correct ingesteld. Controleer "
                                       "uw invoer via menu 'Invoer' -> 'Toeslagen nazorgfase', tabblad 'Algemene "
                                       "nazorgkosten'."));
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Rapportage"),
                        QStringLiteral("Uw ingevoerde gegevens bevatten fouten. Er wordt geen rapportage opgesteld."));
    ok();
    // No file is written, and the form is closed without saving.
    EXPECT_TRUE(bestanden().isEmpty());
    EXPECT_FALSE(geladen());
}

// A value another tool wrote into the data file that the calculation cannot
// use stops the report after the one box that names it, on screen and in
// Word alike: no report window, no save dialog, no file.
TEST_F(FrmDoelvermTest, AValueFromOutsideThatCannotCountMakesNoReport)
{
    const QString datum = QStringLiteral(") is geen geldige datum. Zonder geldige datum aanvang nazorg kan niet worden "
                                         "gerekend.\r\nPast u de datum aanvang nazorg aan via de menu-optie 'Invoer -> "
                                         "Gegevens inrichting'.");
    const struct {
        const char *sql;
        const char *titel;
        QString tekst;
    } gevallen[] = {
        {"UPDATE tblStort SET sngRentePerc=9e999 WHERE idrStort_ID=%1", "Invoer onvolledig bij Alfa",
         QStringLiteral("Er is geen (geldige) rente ingevoerd in het scherm 'Gegevens inrichting'.")},
        {"UPDATE tblStort SET sngRentePerc=1e30 WHERE idrStort_ID=%1", "Invoer onvolledig bij Alfa",
         QStringLiteral("Er is geen (geldige) rente ingevoerd in het scherm 'Gegevens inrichting'.")},
        {"UPDATE tblStort SET sngInflPerc=-100 WHERE idrStort_ID=%1", "Invoer onvolledig bij Alfa",
         QStringLiteral("Er is geen (geldige) inflatie ingevoerd in het scherm 'Gegevens inrichting'.")},
        {"UPDATE tblStort SET sngAlgRisicoBedrag=-9e999 WHERE idrStort_ID=%1", "Invoer onvolledig bij Alfa",
         QStringLiteral("Er is geen (geldig) risicobedrag ingevoerd in het scherm 'Toeslagen nazorgfase'.")},
        {"UPDATE tblAct SET sngKostenTotaal=1e39 WHERE lngStort_REF=%1 AND strAct='Maaien'",
         "Validatie invoer inrichting 'Alfa'",
         QStringLiteral("Bij een of meer kostenposten is de invoer nog niet volledig ('rood stopbord' in formulier "
                        "'Voorzieningen en kostenposten').\r\n\r\nKostenpost: \r\n\tTerrein --> Maaien\r\n\r\n"
                        "Voer de gegevens van de kostenposten eerst volledig in.")},
        {"UPDATE tblStort SET dtmAanvangNazorg='morgen' WHERE idrStort_ID=%1", "Ongeldige datum aanvang nazorg",
         QStringLiteral("De datum aanvang nazorg in het databestand (morgen") + datum},
        {"UPDATE tblStort SET dtmAanvangNazorg='10000-01-01 00:00:00' WHERE idrStort_ID=%1",
         "Ongeldige datum aanvang nazorg",
         QStringLiteral("De datum aanvang nazorg in het databestand (10000-01-01 00:00:00") + datum},
        {"UPDATE tblStort SET dtmAanvangNazorg='0231-01-01 00:00:00' WHERE idrStort_ID=%1",
         "Ongeldige datum aanvang nazorg",
         QStringLiteral("De datum aanvang nazorg in het databestand (1-1-0231") + datum},
        {"UPDATE tblStort SET dtmAanvangNazorg=47000 WHERE idrStort_ID=%1", "Ongeldige datum aanvang nazorg",
         QStringLiteral("De datum aanvang nazorg in het databestand (47000") + datum},
    };
    // Each case runs for the screen and for Word, so both outputs stop at the same single box.
    for (const auto &g : gevallen) {
        for (const bool inWord : {false, true}) {
            SCOPED_TRACE(std::string(g.sql) + (inWord ? " (Word)" : " (screen)"));
            calctest::CalcFixture eigen;
            // A fresh file is swapped in for each pass, so no case inherits another case's bad
            // value; swapping it back lets each fixture clean up its own file.
            std::swap(fx.dataFile, eigen.dataFile); // the session reads fx
            // sqliteShell writes the raw value past the usual drivers and returns empty text on
            // success.
            ASSERT_EQ(testsupport::sqliteShell(fx.dataFile, QString::fromLatin1(g.sql).arg(fx.alfa)), QString());
            laad(fx.alfa);
            klik(QStringLiteral("chkRapHef"));
            if (inWord)
                klik(QStringLiteral("optRapNaar_2"));
            // The box shows the stored value: unreadable text and a year beyond four digits raw,
            // and the year 231 as a date.
            script.expectMsgBox(ui::Icon::Exclamation, QString::fromUtf8(g.titel), g.tekst);
            ok();
            EXPECT_TRUE(script.verify()) << script.report().toStdString();
            script.clear();
            // No report window exists and no save dialog was scripted, so stopping before output
            // holds for both modes.
            EXPECT_EQ(screens::Form::loaded<frmRapScherm>(), nullptr);
            EXPECT_TRUE(bestanden().isEmpty());
            testsupport::unloadForms();
            std::swap(fx.dataFile, eigen.dataFile);
        }
    }
}

// A site without a start of after-care is calculated from 1 January 2030
// after the box that says so; the cover says the date was not filled in and
// which date the figures rest on, and the report is whole, so ready.
TEST_F(FrmDoelvermTest, WithoutAStartOfAfterCareTheCoverNamesTheDateTheCalculationUsed)
{
    // The start of after-care is made null, so the calculation takes its fallback date.
    fx.execute(QStringLiteral("UPDATE tblStort SET dtmAanvangNazorg=NULL WHERE idrStort_ID=?"), {fx.alfa});
    laad(fx.alfa);
    klik(QStringLiteral("optRapNaar_2"));
    klik(QStringLiteral("chkVoorblad"));
    const QString pad = uit.filePath(QStringLiteral("rapport.docx"));
    // The box comes before the save dialog, and the report still goes on.
    script.expectMsgBox(
        ui::Icon::Information, QStringLiteral("Datum nazorg onbekend"),
        QStringLiteral("Datum aanvang nazorg is niet ingevuld. U dient deze datum eerst in te vullen."));
    verwachtOpslaan(pad);
    script
        .expectMsgBox(ui::Icon::Question, QStringLiteral("Rapportage doelvermogen & heffing"),
                      QStringLiteral("De rapportage is gereed.\r\nWilt u nu het rapport openen?"), ui::Buttons::YesNo)
        .answer(ui::Answer::No);
    ok();
    EXPECT_TRUE(script.verify()) << script.report().toStdString();
    const QByteArray docx = QJsonDocument(wordtest::readDocx(pad)).toJson();
    // The cover names both the missing date and the date the figures used.
    EXPECT_TRUE(docx.contains("niet ingevuld (gerekend met 1-1-2030)")) << docx.constData();
}

// A part of the report that fails is reported by its writer, and the rest
// goes on; but a report that lacks a part is never saved nor called ready.
TEST_F(FrmDoelvermTest, AReportThatMetAnErrorIsNotSavedNorCalledReady)
{
    // The cover reads the forecast, which the target fund does not need.
    fx.execute(QStringLiteral("ALTER TABLE tblTonnage RENAME TO tblTonnageWeg"));
    // Only the cover reads tblTonnage, so just that part fails, with error 3078 naming its writer.
    laad(fx.alfa);
    klik(QStringLiteral("optRapNaar_2"));
    klik(QStringLiteral("chkVoorblad"));
    // The save dialog is still scripted, before the error boxes.
    verwachtOpslaan(uit.filePath(QStringLiteral("rapport.docx")));
    script.expectMsgBox(ui::Icon::Critical, QStringLiteral("Fout 3078"),
                        QStringLiteral("De tabel 'tblTonnage' bestaat niet in het databestand '") + fx.dataFile
                            + QStringLiteral("'.\r\nBron: InsertVoorbladAlgemeneGegevens"));
    // The report notices the part's failure afterwards: the last box says it is incomplete, and no
    // file is written.
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Rapportage doelvermogen & heffing"),
                        QStringLiteral("Bij het opstellen van de rapportage is een fout opgetreden (zie de vorige "
                                       "melding). De rapportage is niet volledig en is daarom niet opgeslagen."));
    ok();
    EXPECT_TRUE(script.verify()) << script.report().toStdString();
    EXPECT_TRUE(bestanden().isEmpty());
}

} // namespace
