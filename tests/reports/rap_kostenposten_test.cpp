// The cost-item table of the input-data report, read back by python-docx.

#include "report_fixture.h"
#include "support/item_at.h"

#include "reports/clsActRapInvoer.h"
#include "reports/rap_kostenposten.h"

#include <gtest/gtest.h>

namespace {

using reporttest::column;
using testsupport::itemAt;

// The status marks of the table's first column; the legend at the table's end pairs S252 with a
// checklist item whose entry meets the criteria, S214 with one whose entry does not, and S250 with
// an item the user defined.
const QString S250 = QString(QChar(0x25CB));
const QString S252 = QString(QChar(0x2714));
const QString S214 = QString(QChar(0x2718));

// The progress bar as the writer moves it.
struct Voortgang : reports::Voortgang {
    // Visibility is not checked by these tests, so the call is dropped.
    void zetZichtbaar(bool) override {}
    // The range and every value set are kept so the first test can check the steps the writer
    // takes per item.
    void zetMinimum(int v) override { minimum = v; }
    void zetMaximum(int v) override { maximum = v; }
    void zetWaarde(int v) override { values << v; }
    int minimum = 0, maximum = 0;
    QList<int> values;
};

// Writes only the cost-item part into the fixture's document, with progress going to the recording
// struct above.
class KostenpostenTest : public reporttest::WordReportTest {
protected:
    // With deelVooraf set, text is typed first so that the part follows earlier content, as it
    // would after another part of the report.
    QJsonObject write(qint32 site, bool deelVooraf)
    {
        if (deelVooraf)
            app.Selection().TypeText(QStringLiteral("vorig deel"));
        // The writer receives the fixture's open document and selection, so anything typed before
        // it stays above the new part.
        reports::RapporteerKostenposten(app, doc, context(site), &voortgang, deelVooraf);
        return saveAndRead();
    }
    Voortgang voortgang;
};

TEST_F(KostenpostenTest, ListsEveryItemByCategoryAndFacility)
{
    // Site alfa written as the report's first part, with nothing before it.
    const QJsonObject d = write(fx.alfa, false);
    const QJsonObject t = itemAt(wordtest::tables(d), 0).toObject();
    // Each row is its cells' texts joined by "|". Row 1 is the header. A blank row comes before
    // each category and after its name, and a blank row closes the items. Items get their status
    // mark in the first cell, while header, category and facility rows leave it empty. In the
    // start and end columns, * and # are the marks the legend explains.
    const QStringList expected = {
        "|post|start|eind|freq.|kosten|verwijzing nazorgplan|opmerkingen",
        "|||||||",
        "|ALGEMEEN||||||",
        "|||||||",
        "|Terrein||||||",
        S250 + "|Maaien|1|oo|2x per jr| €1000||",
        S250 + "|Zettingsmetingen|2028 *|2040 *|1x per jr| €1200||",
        S252 + "|Onderhoud hekwerk en poort|2031 *|2050 *|1x per 5 jr|10 % x €20000||",
        "|||||||",
        "|BOVENAFDICHTING||||||",
        "|||||||",
        "|Bovenafdichting||||||",
        S250 + "|Vervangen afdeklaag|10 + 5 #| + 30 #|1x per 10 jr|100 x €25/m2||",
        "|||||||",
        "|GRONDWATERMONITORINGSSYSTEEM||||||",
        "|||||||",
        "|Peilbuizen||||||",
        S214 + "|Controlemetingen grondwater|-|-|-|zie combinatiepost||",
        S250 + "|Inspectie peilbuizen|2030 *|2030 *|eenm.| €800||",
        S250 + "|Opruimen|3|3|eenm.| €5000||",
        "|||||||",
    };
    // Only the first rows are compared, because the legend rows follow the items in the same
    // table.
    EXPECT_EQ(wordtest::rowTexts(t).mid(0, expected.size()), expected);

    // Header row: bold, lines above and below, repeated on every page.
    const QJsonArray rows = t[QStringLiteral("rows")].toArray();
    EXPECT_TRUE(itemAt(rows, 0).toObject()[QStringLiteral("heading")].toBool());
    // wordtest::cell counts rows and columns from 1: row 1 is the header, row 3 is ALGEMEEN, row 5
    // is Terrein, row 6 is Maaien, and column 2 holds the names.
    EXPECT_TRUE(wordtest::cell(t, 1, 2)[QStringLiteral("bold")].toBool());
    EXPECT_NE(wordtest::cell(t, 1, 2)[QStringLiteral("top")], QJsonValue());
    EXPECT_NE(wordtest::cell(t, 1, 2)[QStringLiteral("bottom")], QJsonValue());
    // The items end with an empty row under a line; the legend follows.
    EXPECT_NE(wordtest::cell(t, int(expected.size()), 2)[QStringLiteral("bottom")], QJsonValue());
    // Category bold, facility underlined, items plain, in 8 points Arial.
    EXPECT_TRUE(wordtest::cell(t, 3, 2)[QStringLiteral("bold")].toBool());
    EXPECT_TRUE(wordtest::cell(t, 5, 2)[QStringLiteral("underline")].toBool());
    EXPECT_FALSE(wordtest::cell(t, 5, 2)[QStringLiteral("bold")].toBool());
    const QJsonObject item = wordtest::cell(t, 6, 2);
    EXPECT_FALSE(item[QStringLiteral("bold")].toBool() || item[QStringLiteral("underline")].toBool());
    EXPECT_EQ(item[QStringLiteral("font")].toString(), QStringLiteral("Arial"));
    EXPECT_EQ(item[QStringLiteral("size")].toDouble(), 8.0);
    // The status column in the symbol font.
    EXPECT_EQ(wordtest::cell(t, 6, 1)[QStringLiteral("font")].toString(), reports::kSymboolKolomFont);
    // The widths of the eight columns as read back; the narrow first one holds the status mark.
    EXPECT_EQ(t[QStringLiteral("grid")].toArray(), (QJsonArray{0.5, 6.3, 2.5, 2.0, 2.3, 4.4, 3.0, 3.7}));
    // A group's header rows keep with the group; the last item before a
    // new category does not.
    EXPECT_TRUE(wordtest::cell(t, 2, 1)[QStringLiteral("keep_with_next")].toBool());
    EXPECT_TRUE(wordtest::cell(t, 5, 1)[QStringLiteral("keep_with_next")].toBool());
    EXPECT_FALSE(wordtest::cell(t, 8, 1)[QStringLiteral("keep_with_next")].toBool());

    // Alfa has seven items: the values run from 1 to 7, one per item, and stop one short of the
    // maximum of 8.
    EXPECT_EQ(voortgang.minimum, 1);
    EXPECT_EQ(voortgang.maximum, 8);
    EXPECT_EQ(voortgang.values, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(KostenpostenTest, FirstPartIsALandscapeSectionWithHeadingAndLegend)
{
    const QJsonObject d = write(fx.alfa, false);
    const QJsonArray sections = d[QStringLiteral("sections")].toArray();
    // Nothing comes before this part, so its landscape section is the document's only one.
    ASSERT_EQ(sections.size(), 1);
    const QJsonObject s = sections[0].toObject();
    // Orientation 1 is landscape in python-docx, and 29.7 by 21.0 is an A4 page turned on its
    // side.
    EXPECT_EQ(s[QStringLiteral("orientation")].toInt(), 1);
    EXPECT_EQ(s[QStringLiteral("width")].toDouble(), 29.7);
    EXPECT_EQ(s[QStringLiteral("height")].toDouble(), 21.0);
    EXPECT_EQ(s[QStringLiteral("left")].toDouble(), 2.5);
    EXPECT_EQ(s[QStringLiteral("top")].toDouble(), 1.5);
    EXPECT_EQ(s[QStringLiteral("footer")].toDouble(), 0.7);

    const QStringList texts = wordtest::bodyTexts(d);
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("Rapportage TAVIR: ingevoerde data"));
    EXPECT_EQ(texts[1], QStringLiteral(">>  Kostenposten"));
    // The legend in the table's last rows, each keeping with the next, so
    // that it stays with the table's end.
    const QJsonObject t = itemAt(wordtest::tables(d), 0).toObject();
    const QStringList rows = wordtest::rowTexts(t);
    // rowTexts counts from 0; the assertion makes sure item rows come before the legend.
    const qsizetype v = rows.indexOf(QStringLiteral("Verklaring:"));
    ASSERT_GT(v, 1);
    // Three mark lines, a blank row, and then the text that explains the start and end years and
    // the * and # marks.
    EXPECT_EQ(rows.mid(v + 1),
              (QStringList{S252 + "|: QOR-checklistpost, invoer voldoet aan criteria;",
                           S214 + "|: QOR-checklistpost, invoer voldoet niet aan criteria;",
                           S250 + "|: door de gebruiker gedefinieerde kostenpost.", "|||||||",
                           "De jaren start en eind zijn ingevoerd t.o.v. aanvang nazorg, waarbij jaar 1= jaar van "
                           "aanvang nazorg.",
                           "Uitzonderingen:", "* : betreft kalenderjaar;",
                           "# : betreft jaar na aanleg bovenafdichting, waarbij jaar 1= jaar waarin bovenafdichting "
                           "is aangelegd."}));
    // v is a 0-based index but cell counts from 1, so r = v - 1 starts two rows above
    // "Verklaring:"; the loop covers every row except the last, which is checked next and keeps
    // with nothing.
    for (int r = int(v) - 1; r < int(rows.size()); ++r)
        EXPECT_TRUE(wordtest::cell(t, r, 1)[QStringLiteral("keep_with_next")].toBool()) << "row " << r;
    EXPECT_FALSE(wordtest::cell(t, int(rows.size()), 1)[QStringLiteral("keep_with_next")].toBool());
    // The symbol in the symbol font, its text in Arial.
    EXPECT_EQ(wordtest::cell(t, int(v) + 2, 1)[QStringLiteral("font")].toString(), reports::kSymboolFont);
    EXPECT_EQ(wordtest::cell(t, int(v) + 2, 2)[QStringLiteral("font")].toString(), QStringLiteral("Arial"));
    EXPECT_EQ(wordtest::cell(t, int(v) + 1, 1)[QStringLiteral("font")].toString(), QStringLiteral("Arial"));
}

TEST_F(KostenpostenTest, ALaterPartStartsANewLandscapeSection)
{
    // Beta is written after typed text, as a later part of the report.
    const QJsonObject d = write(fx.beta, true);
    const QJsonArray sections = d[QStringLiteral("sections")].toArray();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[1].toObject()[QStringLiteral("orientation")].toInt(), 1);
    // Start 2 is python-docx's new-page section start; the earlier text stays in the first
    // section.
    EXPECT_EQ(sections[1].toObject()[QStringLiteral("start")].toInt(), 2);
    EXPECT_EQ(itemAt(wordtest::bodyTexts(d), 0), QStringLiteral("vorig deel"));
}

TEST_F(KostenpostenTest, ASiteWithoutItemsOfItsOwnIsToldAndGetsNothing)
{
    // One facility of its own, and an item that names it as its site but
    // hangs under a facility of another site.
    const qint32 leeg = fx.site({{"strStortNaam", QStringLiteral("Leeg")}, {"intStortType", 1}, {"intCL_REF", 1}});
    fx.facility(leeg, 1, QStringLiteral("Terrein"));
    // The item's facility is the one that holds fx.aMaaien, which belongs to another site, so the
    // site has an item but none under its own facility.
    fx.item(leeg,
            fx.scalar(QStringLiteral("SELECT lngInrichting_REF FROM tblAct WHERE idrAct_ID=?"), {fx.aMaaien}).toInt(),
            calctest::ownItem(QStringLiteral("Elders")));
    // The writer must show kGeenKostenposten with no icon and no title.
    script.expectMsgBox(ui::Icon::None, QString(), reports::kGeenKostenposten);
    const QJsonObject d = write(leeg, true);
    EXPECT_TRUE(wordtest::tables(d).isEmpty());
    // No landscape section is added: the typed text is the only content.
    EXPECT_EQ(d[QStringLiteral("sections")].toArray().size(), 1);
    EXPECT_EQ(wordtest::bodyTexts(d), QStringList{QStringLiteral("vorig deel")});
}

TEST_F(KostenpostenTest, GroupsByTheNamesAsSorted)
{
    // Within a category, groups are made by facility name and not by facility record.
    const qint32 site = fx.site({{"strStortNaam", QStringLiteral("Groepen")}, {"intStortType", 1}, {"intCL_REF", 1}});
    // Two facilities of one name in one category make one group; the same
    // name in another category makes a group of its own.
    fx.item(site, fx.facility(site, 3, QStringLiteral("Put")), calctest::ownItem(QStringLiteral("B")));
    fx.item(site, fx.facility(site, 3, QStringLiteral("Put")), calctest::ownItem(QStringLiteral("A")));
    fx.item(site, fx.facility(site, 1, QStringLiteral("Put")), calctest::ownItem(QStringLiteral("C")));
    const QJsonObject t = itemAt(wordtest::tables(write(site, false)), 0).toObject();
    // Category 1 (ALGEMEEN) comes before 3; the two facilities named Put in category 3 share one
    // heading, and their items are sorted A, B even though B was added first.
    EXPECT_EQ(column(t, 2).mid(0, 13), (QStringList{"post", "", "ALGEMEEN", "", "Put", "C", "",
                                                    "GRONDWATERMONITORINGSSYSTEEM", "", "Put", "A", "B", ""}));
}

// One cost item's texts in the four formatted columns.
struct Geval {
    const char *naam;
    calctest::Fields velden;
    const char *start, *eind, *freq, *kosten;
};

// Reads the report's record object directly, without writing a document.
class KostenpostTekstTest : public reporttest::WordReportTest {};

TEST_F(KostenpostTekstTest, ColumnsShowTheEntryWithItsMarks)
{
    // Fields not set here keep ownItem's defaults, which the cases show as start "1", end "oo",
    // "1x per jr" and " €1000". Example: bytOptieStart 1 takes intStartAbs 2015 and marks it "*",
    // and bytStartBA with intStartBA 3 adds " + 3 #", which gives "2015 * + 3 #". A missing number
    // becomes "?". Options set to 0 leave every column empty. A combined item shows "-" and "zie
    // combinatiepost".
    const std::vector<Geval> gevallen = {
        {"kalenderjaar met aanleg",
         {{"bytOptieStart", 1},
          {"intStartAbs", 2015},
          {"bytStartBA", 1},
          {"intStartBA", 3},
          {"bytEindBA", 1},
          {"intEindBA", 10}},
         "2015 * + 3 #",
         " + 10 #",
         "1x per jr",
         " €1000"},
        {"nazorgjaar met aanleg",
         {{"intStartRel", 4}, {"bytStartBA", 1}, {"intStartBA", 3}},
         "4 + 3 #",
         "oo",
         "1x per jr",
         " €1000"},
        {"aanleg zonder jaren",
         {{"bytStartBA", 1}, {"intStartBA", QVariant()}, {"bytEindBA", 1}, {"intEindBA", QVariant()}},
         "1 +  #",
         " +  #",
         "1x per jr",
         " €1000"},
        {"eenmalig eeuwigdurend", {{"bytOptieFreq", 1}}, "1", "-", "eenm.", " €1000"},
        {"ontbrekende getallen",
         {{"intStartRel", QVariant()},
          {"bytOptieEind", 1},
          {"intEindAbs", QVariant()},
          {"intFreqX", QVariant()},
          {"sngKostenTotaal", QVariant()}},
         "?",
         "? *",
         "?x per jr",
         " €?"},
        {"eens per jaren",
         {{"bytOptieFreq", 3}, {"intFreqX", 5}, {"bytOptieEind", 2}, {"intEindRel", 40}},
         "1",
         "40",
         "1x per 5 jr",
         " €1000"},
        {"eenheden",
         {{"bytOptieKosten", 3}, {"sngAantal", 1200.0}, {"sngKostenPE", 2.5}, {"strEenheid", QStringLiteral("m2")}},
         "1",
         "oo",
         "1x per jr",
         "1200 x €2,5/m2"},
        {"eenheid ontbreekt",
         {{"bytOptieKosten", 3}, {"sngAantal", 3.0}, {"sngKostenPE", 0.1f}},
         "1",
         "oo",
         "1x per jr",
         "3 x €0,1/?"},
        {"percentage",
         {{"bytOptieKosten", 1}, {"sngPercInvest", 12.5}, {"sngKostenInvest", 40000.0}},
         "1",
         "oo",
         "1x per jr",
         "12,5 % x €40000"},
        {"opties onbekend",
         {{"bytOptieStart", 0},
          {"bytOptieEind", 0},
          {"bytOptieFreq", 0},
          {"bytOptieKosten", 0},
          {"bytEindBA", 1},
          {"intEindBA", 2}},
         "",
         "",
         "",
         ""},
        {"gecombineerd",
         {{"bytCombineer", 1}, {"bytOptieStart", 1}, {"intStartAbs", 2020}},
         "-",
         "-",
         "-",
         "zie combinatiepost"},
    };
    const qint32 site = fx.site({{"strStortNaam", QStringLiteral("Teksten")}, {"intStortType", 1}, {"intCL_REF", 1}});
    // All cases go under one facility, so the order within the group does not matter to the
    // checks.
    const qint32 voorz = fx.facility(site, 1, QStringLiteral("Terrein"));
    for (const Geval &g : gevallen)
        fx.item(site, voorz, calctest::ownItem(QString::fromUtf8(g.naam), g.velden));

    reports::clsActRapInvoer rap(context(site));
    rap.rapSorteerOp(QStringLiteral("ObjCat"));
    const qint32 aantal = rap.AantalRecords();
    ASSERT_EQ(aantal, qint32(gevallen.size()));
    // Results are keyed by item name, so the checks do not depend on the sort order.
    std::map<QString, QStringList> gelezen;
    for (qint32 i = 0; i < aantal; ++i) {
        // Reads the current record and then moves on; AantalRecords gives the count, so the loop
        // never reads past the end.
        gelezen[rap.rapKostenpost()] = {rap.rapTstart(), rap.rapTeind(), rap.rapFreq(), rap.rapPrijsPerKeer()};
        rap.GaNaarVolgendeRecord();
    }
    for (const Geval &g : gevallen)
        EXPECT_EQ(gelezen[QString::fromUtf8(g.naam)],
                  (QStringList{QString::fromUtf8(g.start), QString::fromUtf8(g.eind), QString::fromUtf8(g.freq),
                               QString::fromUtf8(g.kosten)}))
            << g.naam;
}

TEST_F(KostenpostTekstTest, SortsByCategoryOrByRubric)
{
    reports::clsActRapInvoer rap(context(fx.alfa));
    // Reads every record from the cursor onward. Calling it again after rapSorteerOp relies on the
    // sort placing the cursor back on the first record.
    auto namen = [&rap] {
        QStringList out;
        const qint32 n = rap.AantalRecords();
        for (qint32 i = 0; i < n; ++i, rap.GaNaarVolgendeRecord())
            out << rap.rapKostenpost();
        return out;
    };
    rap.rapSorteerOp(QStringLiteral("Rubriek"));
    const QStringList perRubriek = namen();
    EXPECT_EQ(perRubriek,
              (QStringList{"Maaien", "Zettingsmetingen", "Controlemetingen grondwater", "Inspectie peilbuizen",
                           "Onderhoud hekwerk en poort", "Vervangen afdeklaag", "Opruimen"}));
    // The order name is matched with its case, so "objcat" leaves the last order in force.
    rap.rapSorteerOp(QStringLiteral("objcat")); // not a known order: unchanged
    EXPECT_EQ(namen(), perRubriek);
    // An empty table name gives no data member, while tblAct gives one.
    EXPECT_EQ(rap.DataMember(QString()), nullptr);
    EXPECT_NE(rap.DataMember(QStringLiteral("tblAct")), nullptr);
}

} // namespace
