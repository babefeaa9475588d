// The input-data report: its choices, the facilities list, the order of
// its parts and the driver that saves it.

#include "report_fixture.h"
#include "support/item_at.h"

#include "reports/rap_kostenposten.h"
#include "reports/rap_voorz.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/physical_database.h"
#include "platform/os/open_document.h"
#include "platform/ui/busy_cursor.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using testsupport::itemAt;

// The texts the report and its dialogs must show word for word.
const QString kTitel = QStringLiteral("Rapportage TAVIR: ingevoerde data");
const QString kGereed = QStringLiteral("De rapportage is gereed.\r\nWilt u nu het rapport openen?");
const QString kGereedTitel = QStringLiteral("Rapportage ingevoerde gegevens");
const QString kOpslaanTitel = QStringLiteral("Rapportage opslaan als ...");

// The orientation of each section in document order: 0 for portrait, 1 for landscape.
QList<int> orientaties(const QJsonObject &d)
{
    QList<int> out;
    for (const auto &s : d[QStringLiteral("sections")].toArray())
        out << s.toObject()[QStringLiteral("orientation")].toInt();
    return out;
}

// The four fields are chkAlg, chkVoorz, chkAct and chkRapUnselectedCLitems. The report can be made
// once any one of them is non-zero, and the last one may also be 2.
TEST(RapVoorzKeuzeTest, ReportCanBeMadeOnceAPartIsChosen)
{
    const struct {
        reports::RapVoorzKeuze keuze;
        bool ok;
    } gevallen[] = {
        {{0, 0, 0, 0}, false}, {{1, 0, 0, 0}, true}, {{0, 1, 0, 0}, true}, {{0, 0, 1, 0}, true},
        {{0, 0, 0, 1}, true},  {{0, 0, 0, 2}, true}, {{1, 1, 1, 1}, true},
    };
    for (const auto &g : gevallen)
        EXPECT_EQ(g.keuze.ZetOKButton(), g.ok)
            << g.keuze.chkAlg << g.keuze.chkVoorz << g.keuze.chkAct << g.keuze.chkRapUnselectedCLitems;
}

TEST(RapVoorzKeuzeTest, SaveQuestionProposesANameOfSiteAndDate)
{
    // The name is "Rapp invoer", the site and the date as dd-MM-yyyy, with a .docx extension.
    const ui::FileDialogRequest v = reports::RapVoorzOpslaanVraag(QStringLiteral("Noord"), QDate(2024, 3, 5));
    EXPECT_EQ(v.fileName, QStringLiteral("Rapp invoer Noord 05-03-2024.docx"));
    EXPECT_EQ(v.title, kOpslaanTitel);
    EXPECT_EQ(v.filter, QStringLiteral("Word bestanden (*.docx)|*.docx|"));
    EXPECT_EQ(v.filterIndex, 1);
    EXPECT_EQ(v.flags, 2054);
    EXPECT_TRUE(v.initialDir.isEmpty());
    // A site name with characters no file name may hold still proposes
    // one file in the chosen folder.
    EXPECT_EQ(reports::RapVoorzOpslaanVraag(QStringLiteral("Put A/B: \"oost\""), QDate(2026, 12, 8)).fileName,
              QStringLiteral("Rapp invoer Put A_B_ _oost_ 08-12-2026.docx"));
}

// Writes the parts into the fixture's document with no progress bar (nullptr).
class RapVoorzTest : public reporttest::WordReportTest {
protected:
    QJsonObject schrijf(qint32 site, const reports::RapVoorzKeuze &keuze)
    {
        reports::SchrijfRapVoorz(app, doc, keuze, context(site), nullptr);
        return saveAndRead();
    }
};

TEST_F(RapVoorzTest, FacilitiesAloneGiveAPortraitListByCategory)
{
    // Only the facilities part is chosen.
    const QJsonObject d = schrijf(fx.alfa, {0, 1, 0, 0});
    EXPECT_EQ(orientaties(d), QList<int>{0});
    EXPECT_EQ(itemAt(d[QStringLiteral("sections")].toArray(), 0).toObject()[QStringLiteral("left")].toDouble(), 2.5);
    const QStringList texts = wordtest::bodyTexts(d);
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts.mid(0, 2), (QStringList{kTitel, QStringLiteral(">>  Voorzieningen")}));
    const qsizetype i = texts.indexOf(QStringLiteral("ALGEMEEN"));
    ASSERT_GT(i, 1);
    // An empty line separates the part heading from the list.
    EXPECT_EQ(texts[i - 1], QString());
    // The list's last line ends the part: no empty line after it.
    EXPECT_EQ(texts.mid(i), (QStringList{"ALGEMEEN", " Terrein", "", "BOVENAFDICHTING", " Bovenafdichting", "",
                                         "GRONDWATERMONITORINGSSYSTEEM", " Peilbuizen"}));
    EXPECT_TRUE(wordtest::tables(d).isEmpty());
    // Header and footer come with every report.
    const QJsonArray kop = wordtest::paragraphs(d[QStringLiteral("header")].toArray());
    EXPECT_EQ(itemAt(kop, 0).toObject()[QStringLiteral("text")].toString(), QStringLiteral("TAVIR 3.0"));
    // The saved document carries no protection.
    EXPECT_EQ(d[QStringLiteral("protection")], QJsonValue());
}

TEST_F(RapVoorzTest, TwoFacilitiesOfOneCategoryShareItsLine)
{
    const qint32 site = fx.site({{"strStortNaam", QStringLiteral("Twee")}, {"intStortType", 1}, {"intCL_REF", 1}});
    // Put 2 is added before Put 1, yet the list sorts them by name under a single category
    // heading.
    fx.facility(site, 3, QStringLiteral("Put 2"));
    fx.facility(site, 3, QStringLiteral("Put 1"));
    const QStringList texts = wordtest::bodyTexts(schrijf(site, {0, 1, 0, 0}));
    const qsizetype i = texts.indexOf(QStringLiteral("GRONDWATERMONITORINGSSYSTEEM"));
    ASSERT_GT(i, 0);
    EXPECT_EQ(texts.mid(i + 1, 2), (QStringList{" Put 1", " Put 2"}));
    EXPECT_EQ(texts.count(QStringLiteral("GRONDWATERMONITORINGSSYSTEEM")), 1);
    // A category without facilities, here ALGEMEEN, is left out.
    EXPECT_FALSE(texts.contains(QStringLiteral("ALGEMEEN")));
}

TEST_F(RapVoorzTest, AListBreaksOverPagesWithTwoLinesOnEitherSide)
{
    // The blank line and the heading keep with the first facility, that
    // one with the second, the last but one with the last; the others and
    // the last are free to end a page. The whole list's last three lines
    // stay together, so its last page holds more than two.
    const qint32 site = fx.site({{"strStortNaam", QStringLiteral("Vijf")}, {"intStortType", 1}, {"intCL_REF", 1}});
    // The zero in "0%1" makes the five names sort as 01 to 05.
    for (int k = 1; k <= 5; ++k)
        fx.facility(site, 7, QStringLiteral("Diverse 0%1").arg(k));
    fx.facility(site, 3, QStringLiteral("Put"));
    const QJsonArray ps = wordtest::paragraphs(schrijf(site, {0, 1, 0, 0})[QStringLiteral("body")].toArray());
    QStringList houdt;
    for (const auto &p : ps) {
        const QJsonObject o = p.toObject();
        if (o[QStringLiteral("keep_with_next")].toBool())
            houdt << o[QStringLiteral("text")].toString();
    }
    // Traced for this site: Put, the only facility of its group, keeps with nothing. Diverse 01
    // keeps with 02. 02 is free because it is neither second-to-last nor first. 03 and 04 keep so
    // that the last three lines stay together. 05 is the last line and is free.
    EXPECT_EQ(houdt, (QStringList{"", "GRONDWATERMONITORINGSSYSTEEM", "", "OVERIG", " Diverse 01", " Diverse 03",
                                  " Diverse 04"}));
}

TEST_F(RapVoorzTest, ASiteWithoutFacilitiesGetsTheHeadingAlone)
{
    const qint32 site = fx.site({{"strStortNaam", QStringLiteral("Kaal")}, {"intStortType", 1}, {"intCL_REF", 1}});
    // Only the facilities part, for a site with no facilities.
    const QStringList texts = wordtest::bodyTexts(schrijf(site, {0, 1, 0, 0}));
    EXPECT_EQ(texts.mid(0, 2), (QStringList{kTitel, QStringLiteral(">>  Voorzieningen")}));
    for (const QString &t : texts.mid(2))
        EXPECT_TRUE(t.trimmed().isEmpty()) << t.toStdString();
}

TEST_F(RapVoorzTest, EveryPartAfterTheFirstStartsANewSection)
{
    // All four parts are chosen.
    const QJsonObject d = schrijf(fx.alfa, {1, 1, 1, 1});
    // Cover page, facilities, cost items (landscape), unused items.
    EXPECT_EQ(orientaties(d), (QList<int>{0, 0, 1, 0}));
    const QStringList texts = wordtest::bodyTexts(d);
    // The cover-page heading has one space after ">>", while the other part headings have two.
    EXPECT_EQ(texts.mid(0, 2), (QStringList{kTitel, QStringLiteral(">> Algemene gegevens")}));
    for (const QString &deel : {QStringLiteral(">>  Voorzieningen"), QStringLiteral(">>  Kostenposten"),
                                QStringLiteral(">> Overzicht niet geselecteerde checklistposten")})
        EXPECT_TRUE(texts.contains(deel)) << deel.toStdString();
    // No calculation on the cover page.
    EXPECT_FALSE(texts.contains(QStringLiteral("Samenvatting berekening doelvermogen")));
}

TEST_F(RapVoorzTest, TheWholeReportOpensTheDataFileAndTheChecklistFileOnceEach)
{
    // Every part reads both files through record objects of its own; they
    // share the handle the report holds instead of opening and probing the
    // file again.
    const reports::WordRapportContext ctx = context(fx.alfa);
    // Closes the fixture's own connection so that its handle does not count toward the openings
    // measured here.
    fx.con.Close();
    const QString checklist = db::dataSourceOf(ctx.gstrConnCL);
    const int data0 = db::PhysicalDatabase::timesOpened(fx.dataFile);
    const int checklist0 = db::PhysicalDatabase::timesOpened(checklist);
    // Progress is nullptr, so the writer has to work without a bar.
    reports::SchrijfRapVoorz(app, doc, {1, 1, 1, 1}, ctx, nullptr);
    EXPECT_EQ(db::PhysicalDatabase::timesOpened(fx.dataFile) - data0, 1);
    EXPECT_EQ(db::PhysicalDatabase::timesOpened(checklist) - checklist0, 1);
    EXPECT_TRUE(
        wordtest::bodyTexts(saveAndRead()).contains(QStringLiteral(">> Overzicht niet geselecteerde checklistposten")));
}

TEST_F(RapVoorzTest, CostItemsWithoutItemsStillCountAsAPart)
{
    const qint32 site = fx.site({{"strStortNaam", QStringLiteral("Leeg")}, {"intStortType", 1}, {"intCL_REF", 1}});
    fx.facility(site, 1, QStringLiteral("Terrein"));
    script.expectMsgBox(ui::Icon::None, QString(), reports::kGeenKostenposten);
    // Cost items and unused checklist items are chosen, but the site has no cost items.
    const QJsonObject d = schrijf(site, {0, 0, 1, 1});
    // The cost-item part adds no landscape section, leaving two portrait sections.
    EXPECT_EQ(orientaties(d), (QList<int>{0, 0}));
    EXPECT_EQ(wordtest::bodyTexts(d).indexOf(kTitel), 1); // after the empty first section
}

// Runs the whole report, with its dialogs answered from the script, and records every request to
// open a file.
class RapVoorzDriverTest : public reporttest::WordReportTest {
protected:
    void SetUp() override
    {
        WordReportTest::SetUp();
        // Replaces the opener with one that records the path and returns opent; TearDown restores
        // the previous opener so later tests get the real one.
        m_opener = os::setOpener([this](const QUrl &url) {
            geopend << url.toLocalFile();
            return opent;
        });
    }
    void TearDown() override
    {
        os::setOpener(m_opener);
        WordReportTest::TearDown();
    }
    // By default only facilities and cost items are chosen.
    QString rapporteer(const reports::RapVoorzKeuze &keuze = {0, 1, 1, 0})
    {
        return reports::RapporteerRapVoorz(keuze, context(fx.alfa), &voortgang);
    }
    // Keeps only the last visibility and the last value, which are what the driver leaves behind.
    struct Balk : reports::Voortgang {
        void zetZichtbaar(bool v) override { zichtbaar = v; }
        void zetMinimum(int) override {}
        void zetMaximum(int) override {}
        void zetWaarde(int v) override { waarde = v; }
        bool zichtbaar = false;
        int waarde = 0;
    } voortgang;
    QStringList geopend;
    bool opent = true; // whether the desktop has a program that opens it

private:
    os::Opener m_opener;
};

TEST_F(RapVoorzDriverTest, SavesTheReportAndOffersToOpenIt)
{
    const QString pad = out.filePath(QStringLiteral("invoer.docx"));
    // The proposed name uses site Alfa and the date 05-03-2024, as given by the fixture's context.
    script.expectFileDialog(ui::FileDialogMode::Save, kOpslaanTitel)
        .withFileName(QStringLiteral("Rapp invoer Alfa 05-03-2024.docx"))
        .withFlags(2054)
        .answer(pad);
    script.expectMsgBox(ui::Icon::Question, kGereedTitel, kGereed, ui::Buttons::YesNo).answer(ui::Answer::Yes);
    EXPECT_EQ(rapporteer(), pad);
    EXPECT_EQ(geopend, QStringList{pad});
    // When the driver finishes, the bar is hidden and its last value is 1.
    EXPECT_FALSE(voortgang.zichtbaar);
    EXPECT_EQ(voortgang.waarde, 1);
    const QJsonObject d = wordtest::readDocx(pad);
    // A portrait facilities section followed by a landscape cost-item section.
    EXPECT_EQ(orientaties(d), (QList<int>{0, 1}));
    EXPECT_EQ(wordtest::tables(d).size(), 1);
}

TEST_F(RapVoorzDriverTest, TheDialogOpensInTheSitesReportFolderOrTheDocumentsFolder)
{
    // The template's folder "c:\" is no folder here: the documents folder.
    const QString documenten = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(documenten.isEmpty());
    // Cancelling the first dialog ends that run without writing anything.
    script.expectFileDialog(ui::FileDialogMode::Save, kOpslaanTitel).withInitialDir(documenten).cancel();
    rapporteer();
    // Where the site's last report went, when that folder is there; the
    // folder chosen now is not stored for the site.
    fx.execute(QStringLiteral("UPDATE tblStort SET memStandaardExportDir=? WHERE idrStort_ID=?"),
               {out.path(), fx.alfa});
    const QString pad = out.filePath(QStringLiteral("sub/invoer.docx"));
    QDir(out.path()).mkdir(QStringLiteral("sub"));
    script.expectFileDialog(ui::FileDialogMode::Save, kOpslaanTitel).withInitialDir(out.path()).answer(pad);
    script.expectMsgBox(ui::Icon::Question, kGereedTitel, kGereed, ui::Buttons::YesNo).answer(ui::Answer::No);
    EXPECT_EQ(rapporteer(), pad);
    // The folder the user picks, out.path() + "/sub", is not stored; the site keeps the folder it
    // had.
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT memStandaardExportDir FROM tblStort WHERE idrStort_ID=?"), {fx.alfa})
                  .toString(),
              out.path());
}

TEST_F(RapVoorzDriverTest, ANameTypedWithoutItsExtensionIsSavedAsAWordFile)
{
    const QString getypt = out.filePath(QStringLiteral("invoer Alfa"));
    script.expectFileDialog(ui::FileDialogMode::Save, kOpslaanTitel).answer(getypt);
    script.expectMsgBox(ui::Icon::Question, kGereedTitel, kGereed, ui::Buttons::YesNo).answer(ui::Answer::No);
    // The driver returns the path with the extension added, and that is the only file written.
    EXPECT_EQ(rapporteer(), getypt + QStringLiteral(".docx"));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("invoer Alfa.docx")});
}

TEST_F(RapVoorzDriverTest, WithoutAProgramToOpenItTheUserLearnsWhereTheReportIs)
{
    opent = false;
    const QString pad = out.filePath(QStringLiteral("invoer.docx"));
    script.expectFileDialog(ui::FileDialogMode::Save, kOpslaanTitel).answer(pad);
    script.expectMsgBox(ui::Icon::Question, kGereedTitel, kGereed, ui::Buttons::YesNo).answer(ui::Answer::Yes);
    // The opener is still called with the path, and the message then shows the saved path after
    // the explanation.
    script.expectMsgBox(ui::Icon::Exclamation, kGereedTitel,
                        QStringLiteral("Het rapport kan niet worden geopend: er is op deze computer geen programma "
                                       "gevonden dat Word-documenten (.docx) opent.\r\n\r\nHet rapport is "
                                       "opgeslagen als:\r\n")
                            + pad);
    EXPECT_EQ(rapporteer(), pad);
    // The opener is still tried once before the message is shown.
    EXPECT_EQ(geopend, QStringList{pad});
    EXPECT_TRUE(QFile::exists(pad));
}

TEST_F(RapVoorzDriverTest, NoLeavesTheFileUnopened)
{
    const QString pad = out.filePath(QStringLiteral("invoer.docx"));
    script.expectFileDialog(ui::FileDialogMode::Save, kOpslaanTitel).answer(pad);
    script.expectMsgBox(ui::Icon::Question, kGereedTitel, kGereed, ui::Buttons::YesNo).answer(ui::Answer::No);
    EXPECT_EQ(rapporteer(), pad);
    EXPECT_TRUE(QFile::exists(pad));
    EXPECT_TRUE(geopend.isEmpty());
}

TEST_F(RapVoorzDriverTest, CancelWritesNothingAndSaysNothing)
{
    // Cancelling the first dialog returns an empty path.
    script.expectFileDialog(ui::FileDialogMode::Save, kOpslaanTitel).cancel();
    EXPECT_EQ(rapporteer(), QString());
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(voortgang.zichtbaar);
}

TEST_F(RapVoorzDriverTest, AFailedSaveAsksForAnotherName)
{
    // The folder "ontbreekt" does not exist, so saving there fails.
    const QString fout = out.filePath(QStringLiteral("ontbreekt/invoer.docx"));
    const QString goed = out.filePath(QStringLiteral("elders.docx"));
    // Record mode keeps every dialog shown, so the test can inspect the error box.
    script.setMode(ui::ScriptedDialogs::Mode::Record);
    script.expectFileDialog(ui::FileDialogMode::Save, kOpslaanTitel).answer(fout);
    // The second dialog proposes the path that failed.
    script.expectFileDialog(ui::FileDialogMode::Save, kOpslaanTitel).withFileName(fout).answer(goed);
    script.expectMsgBox(ui::Icon::Question, kGereedTitel, kGereed, ui::Buttons::YesNo).answer(ui::Answer::No);
    EXPECT_EQ(rapporteer(), goed);
    // Four dialogs are shown: the save dialog, the error box, the save dialog again and the
    // question whether to open the report.
    ASSERT_EQ(script.shown().size(), 4u);
    const ui::MsgBoxRequest &box = script.shown()[1].msgBox;
    EXPECT_EQ(box.title, QStringLiteral("Fout bij opslaan"));
    EXPECT_EQ(box.icon, ui::Icon::Exclamation);
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("\r\n\r\nSla het document op onder een andere naam.")));
    EXPECT_TRUE(QFile::exists(goed));
    EXPECT_FALSE(QFile::exists(fout));
}

TEST_F(RapVoorzDriverTest, GivingUpAfterAFailedSaveWritesNothing)
{
    const QString fout = out.filePath(QStringLiteral("ontbreekt/invoer.docx"));
    script.setMode(ui::ScriptedDialogs::Mode::Record);
    script.expectFileDialog(ui::FileDialogMode::Save, kOpslaanTitel).answer(fout);
    script.expectFileDialog(ui::FileDialogMode::Save, kOpslaanTitel).cancel();
    EXPECT_EQ(rapporteer(), QString());
    // The save dialog, the error box and the second save dialog.
    EXPECT_EQ(script.shown().size(), 3u); // no question to open
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(voortgang.zichtbaar);
}

TEST_F(RapVoorzDriverTest, AnErrorWhileWritingIsReportedAndNothingSaved)
{
    reports::WordRapportContext ctx = context(fx.alfa);
    QStringList gemeld;
    // Collects each reported error as its number and source joined by "|".
    ctx.MeldFout = [&gemeld](const platform::Error &e) { gemeld << QString::number(e.number()) + "|" + e.source(); };
    // The data file does not exist, so writing the cost-item part fails.
    ctx.gstrConnData = out.filePath(QStringLiteral("weg.mdb"));
    script.expectFileDialog(ui::FileDialogMode::Save, kOpslaanTitel).answer(out.filePath(QStringLiteral("x.docx")));
    EXPECT_EQ(reports::RapporteerRapVoorz({0, 0, 1, 0}, ctx, &voortgang), QString());
    // A single error, number 3024, with an empty source.
    EXPECT_EQ(gemeld, QStringList{QStringLiteral("3024|")});
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(voortgang.zichtbaar);
    // After the failure the bar is hidden and the busy cursor is reset.
    EXPECT_FALSE(ui::isBusyCursor());
}

} // namespace
