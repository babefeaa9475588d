// The target-fund report on screen, on the calculation's fixture sites.

#include "demo_site.h"
#include "rapport_opname.h"
#include "support/item_at.h"
#include "support/qstring_printer.h"
#include "support/scripted_dialogs_fixture.h"

#include "reports/frmDoelverm_rules.h"
#include "reports/rap_dv_scherm.h"
#include "reports/word_report.h"

#include "calc/clsDV.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using testsupport::itemAt;

class RapDVSchermTest : public testsupport::ScriptedDialogsTest {
protected:
    // Runs the whole calculation for one fixture site and writes the on-screen report into a fresh
    // recording. The same `sortering` picks the recordset's sort field through `sorteerVeld` and
    // is set as the writer's `optRapSort`, so the row order and the grouping of the report follow
    // one key. `dv` has to be calculated and its recordset opened and sorted before the writer
    // reads it.
    reporttest::RapportOpname write(qint32 site, int sortering)
    {
        calc::clsDV dv(fx.context(site));
        dv.initializeDV(site, -9, -9);
        // EXPECT rather than ASSERT: a failed calculation is reported, but the report is still
        // written and the checks that follow still run.
        EXPECT_TRUE(dv.BerekenAlles());
        dv.rapOpenActRecordset();
        dv.rapSorteerVeldNaam(reports::sorteerVeld(sortering));
        reporttest::RapportOpname rap;
        reports::RapDVScherm schrijver(dv, rap);
        schrijver.optRapSort = sortering;
        schrijver.RapDVnaarScherm();
        return rap;
    }

    // The fixture database with the sites `alfa`, `beta` and `eigen` that the tests below write
    // reports for.
    reporttest::DemoSite fx;
};

// Sorting 2 groups the items by rubric. The report sets eight tab stops in this order, and the
// colours it used are recorded in the order they were set.
TEST_F(RapDVSchermTest, ByRubricOneLinePerItemWithTheBlocksAndTheTargetFund)
{
    const reporttest::RapportOpname rap = write(fx.alfa, 2);
    const QList<double> stops = {0.5, 6.0, 7.8, 9.6, 11.4, 13.5, 19.2, 21.6};
    ASSERT_EQ(rap.tabs.size(), 8);
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR(rap.tabs[k], stops[k], 1e-9) << k;
    EXPECT_EQ(rap.kleuren, QList<qint32>({0xFF0000, 0}));

    // The recording split into its lines. Cells within a line are separated by TABs.
    const QStringList r = rap.regels();
    // "post" stands at the left edge, and the TABs after it reach the
    // second column from where it ends.
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^post\t+aanleg   \teerste  \tlaatste\tfrequentie\tkosten \\(prijspeil 2002\\)\tNCW\t$"))
            .match(itemAt(r, 0))
            .hasMatch())
        << itemAt(r, 0).toStdString();
    // The second heading line pads each part with blanks, so that the parts stand under the words
    // of the first line.
    EXPECT_EQ(itemAt(r, 1), QStringLiteral("       \tafd.\tuitgave\tuitgave\t    \t         \t   \t"));
    // An empty row across all nine columns: nine TABs and no text.
    EXPECT_EQ(itemAt(r, 2), QString(9, QLatin1Char('\t')));
    // After the headings come the block title, two empty lines, the rubric heading, an empty line
    // and the facility. Then comes the item line: the user-defined symbol, the name, an empty
    // construction year, first year 1, last year "oo", the frequency, the cost, the NCW and the
    // share in brackets.
    EXPECT_EQ(r.mid(3, 7), QStringList({"A: Jaarlijkse kosten", "", "", "INSTANDHOUDEN", "", "Terrein",
                                        QString::fromUtf8("\u25cb\tMaaien\t\t1\too\t2x per jr\t€ 1.000,00\t€ 121.413"
                                                          "\t(7,5%)")}));
    // The group has one item, so its subtotal repeats that item's NCW and share: € 121.413 and
    // 7,5%.
    EXPECT_TRUE(r.contains(QString::fromUtf8("Subtotaal instandhouden: \t\t\t\t\t\t€ 121.413\t(7,5%)")));

    // The A block closes the annual costs before the replacement costs,
    // once; the rows of rubric 6 stand apart after block B.
    QStringList labels;
    // The first TAB field of every line that starts with text. Lines that start with a TAB hold
    // only figures and are left out. For a surcharge line the label is its conformity symbol.
    for (const QString &regel : r)
        if (!regel.isEmpty() && !regel.startsWith(QLatin1Char('\t')))
            labels << regel.section(QLatin1Char('\t'), 0, 0);
    const QStringList volgorde = {"Subtotaal onderhoud: ",     "Subtotaal jaarlijkse nazorgkosten",
                                  QString::fromUtf8("\u2714"), "Jaarlijkse nazorgkosten (A)",
                                  "B: Vervangingskosten",      "Bovenafdichting"};
    // The order is checked from the last annual-costs subtotal onward. The checkmark is the first
    // field of the "Toeslag onvoorzien" line.
    const qsizetype s = labels.indexOf(QStringLiteral("Subtotaal onderhoud: "));
    ASSERT_GE(s, 0);
    EXPECT_EQ(labels.mid(s, volgorde.size()), volgorde);
    EXPECT_EQ(labels.count(QStringLiteral("Jaarlijkse nazorgkosten (A)")), 1);
    EXPECT_EQ(labels.count(QStringLiteral("B: Vervangingskosten")), 1);
    EXPECT_TRUE(labels.contains(reports::kSubtotaalOverig + QStringLiteral(": ")));
    EXPECT_FALSE(labels.contains(QStringLiteral("VERVANGING")));

    // Six TABs separate the surcharge text from its amount. The amount itself is not fixed here.
    EXPECT_TRUE(r.filter(QStringLiteral("Toeslag onvoorzien"))
                    .value(0)
                    .startsWith(QString::fromUtf8("\u2714\tToeslag onvoorzien (10,0%)\t\t\t\t\t\t€ ")));
    EXPECT_TRUE(r.contains(QString::fromUtf8(
        "\u2714\tApparaatskosten algemeen\t\t\t€ 15.000 per jaar plus 3% van (A+B)\t€ 915.802\t(56,5%)")));
    EXPECT_TRUE(r.contains(QString::fromUtf8(
        "\u2714\tRapportage/evaluatie\t\t1\too\t1x per jr\t€ 3.500 + 10 x € 225 = € 5.750\t€ 349.063\t(21,5%)")));
    EXPECT_TRUE(r.contains(QString::fromUtf8("DOELVERMOGEN \t\t\t\t\t\t€ 1.670.408")));
    // `vet` records the text that was written in bold, including its line breaks. The target fund
    // is followed by two of them.
    EXPECT_TRUE(rap.vet.contains(QString::fromUtf8("DOELVERMOGEN \t\t\t\t\t\t€ 1.670.408\n\n")));
    EXPECT_TRUE(rap.vet.contains(QStringLiteral("B: Vervangingskosten\n")));
    EXPECT_TRUE(rap.onderstreept.contains(QStringLiteral("Terrein\n")));

    // The legend follows the "Verklaring:" line. Its first three lines are the three conformity
    // symbols, each followed by a TAB and its meaning.
    const qsizetype v = r.indexOf(QStringLiteral("Verklaring:"));
    ASSERT_GE(v, 0);
    EXPECT_EQ(r.mid(v + 1, 6),
              QStringList({QString::fromUtf8("\u2714\t: QOR-checklistpost, invoer voldoet aan criteria;"),
                           QString::fromUtf8("\u2718\t: QOR-checklistpost, invoer voldoet niet aan criteria;"),
                           QString::fromUtf8("\u25cb\t: door de gebruiker gedefinieerde kostenpost."), "",
                           "De kolom 'aanleg afd.' geeft het ingevoerde jaar van aanleg bovenafdichting in.",
                           "De jaren 'eerste uitgave' en 'laatste uitgave' zijn uitgedrukt in jaren na aanvang "
                           "nazorg, waarbij jaar 1= jaar van aanvang nazorg."}));
    // Every conformity character went out in the symbol font.
    EXPECT_FALSE(rap.symbolen.isEmpty());
    // `symbolen` holds each character written in the symbol font. Only the three conformity marks
    // may appear in it.
    for (const QChar c : rap.symbolen)
        EXPECT_TRUE(c == QChar(0x25CB) || c == QChar(0x2714) || c == QChar(0x2718)) << int(c.unicode());
}

// Sorting 1 groups the items by object category. In this sorting one block title covers both A and
// B.
TEST_F(RapDVSchermTest, ByCategoryEveryGroupEndsWithItsSubtotalAndTheBlocksFollowTheLast)
{
    const QStringList r = write(fx.alfa, 1).regels();
    EXPECT_EQ(itemAt(r, 3), QStringLiteral("A: Jaarlijkse kosten & B: Vervangingskosten"));
    EXPECT_TRUE(r.contains(QString::fromUtf8("Subtotaal algemeen: \t\t\t\t\t\t€ 150.665\t(9,3%)")));
    // The index of the last line that starts with this group's subtotal, or -1 if there is none.
    qsizetype laatste = -1;
    for (qsizetype i = 0; i < r.size(); ++i)
        if (r[i].startsWith(QStringLiteral("Subtotaal grondwatermonitoringssysteem: ")))
            laatste = i;
    ASSERT_GE(laatste, 0);
    // Two empty lines, then the A block and the B block; no "B:" heading.
    EXPECT_EQ(r.mid(laatste + 1, 2), QStringList({"", ""}));
    // Counted from the last group subtotal: two empty lines, the A block starting three lines on,
    // and the B block's subtotal four lines after that.
    EXPECT_TRUE(r[laatste + 3].startsWith(QStringLiteral("Subtotaal jaarlijkse nazorgkosten\t")));
    EXPECT_TRUE(r[laatste + 7].startsWith(QStringLiteral("Subtotaal vervangingskosten\t")));
    EXPECT_FALSE(r.contains(QStringLiteral("B: Vervangingskosten")));
}

// A surcharge's text runs on as far as the cost column, so that the
// surcharges of one item read apart; the amounts stand under the cost and
// the NCW.
TEST_F(RapDVSchermTest, DifferentiatedSurchargesAreListedWithTheirWholeTexts)
{
    // Site `beta` has differentiated replacement surcharges. They are listed under their own
    // heading, starting three lines below it.
    const QStringList r = write(fx.beta, 2).regels();
    const qsizetype kop = r.indexOf(QStringLiteral("Toeslagen vervangingen:"));
    ASSERT_GE(kop, 0);
    // The first text is longer than the second, so it needs one TAB fewer (three instead of four)
    // to reach the cost column. Both lines end with the same three columns: cost, NCW and share.
    EXPECT_EQ(r[kop + 3], QString::fromUtf8("\u2714\t'Drainageleidingen: Vervangen drainageleidingen' (groot werk, "
                                            "6,25%)\t\t\t€ 6.250\t€ 479.026\t(0,7%)"));
    EXPECT_EQ(r[kop + 4], QString::fromUtf8("\u2714\t'Terrein en hekwerk: Vervangen hekwerk' (klein werk, "
                                            "5,0%)\t\t\t\t€ 1.000\t€ 1.916\t(0,0%)"));
    EXPECT_TRUE(r[kop + 5].startsWith(QStringLiteral("Vervangingskosten (B)\t")));
    // No general design/direction surcharge line appears for `beta`.
    EXPECT_TRUE(r.filter(QStringLiteral("Toeslag ontwerp/directie")).isEmpty());
}

TEST_F(RapDVSchermTest, OverigStandsApartAfterBlockBInEveryDivision)
{
    // Each of the three sortings (category, rubric, conformity) has to place "Overig" in the same
    // spot.
    for (int sortering : {1, 2, 3}) {
        SCOPED_TRACE(sortering);
        const QStringList r = write(fx.alfa, sortering).regels();
        qsizetype b = -1;
        // The line index of the B total. The loop stops at the first match.
        for (qsizetype i = 0; i < r.size() && b < 0; ++i)
            if (r[i].startsWith(QStringLiteral("Vervangingskosten (B)\t")))
                b = i;
        const qsizetype o = r.indexOf(reports::kKopOverig);
        const qsizetype c = r.indexOf(QStringLiteral("C: Toeslagen algemene nazorgkosten"));
        ASSERT_GE(b, 0);
        // After the B total come an empty line and a nine-TAB empty row, so the "Overig" heading
        // stands three lines below B.
        EXPECT_EQ(r.mid(b + 1, 2), QStringList({"", QString(9, QLatin1Char('\t'))}));
        ASSERT_EQ(o, b + 3);
        EXPECT_EQ(r.mid(o + 1, 2), QStringList({"", "Peilbuizen"}));
        EXPECT_TRUE(r[o + 3].startsWith(QString::fromUtf8("\u25cb\tOpruimen\t")));
        // The item's line ends with its NCW: there is no share column, because these costs are
        // outside the fund.
        EXPECT_TRUE(r[o + 3].endsWith(QString::fromUtf8("\t€ 8.184")))
            << r[o + 3].toStdString(); // no share of the fund
        // Counted from the heading: an empty line, the facility, the item and one more line, then
        // the "Overig" subtotal at +5 and the note that these costs are outside the fund at +6.
        EXPECT_EQ(r[o + 5], reports::kSubtotaalOverig + QString::fromUtf8(": \t\t\t\t\t\t€ 8.184"));
        EXPECT_EQ(r[o + 6], reports::kBuitenDoelvermogen);
        EXPECT_GT(c, o + 6);
        EXPECT_EQ(r.filter(QStringLiteral("Opruimen")).size(), 1);
        // Only the block subtotal of the replacement costs is present; no rubric-group subtotal
        // "vervanging" is printed.
        EXPECT_EQ(r.filter(QRegularExpression(QStringLiteral("^Subtotaal vervangingskosten"))).size(), 1);
        EXPECT_TRUE(r.filter(QRegularExpression(QStringLiteral("^Subtotaal vervanging: "))).isEmpty());
        EXPECT_FALSE(r.contains(QStringLiteral("OVERIG")));
        // The target fund is the same in all three sortings, with "Overig" left out of it.
        EXPECT_TRUE(r.contains(QString::fromUtf8("DOELVERMOGEN \t\t\t\t\t\t€ 1.670.408")));
    }
}

// An amount is rounded once, from its value: the NCW of the only item of a
// group, 100011.49, whose seven-digit text 100011,5 would round up, prints
// as the group's subtotal does.
TEST_F(RapDVSchermTest, AOneItemGroupsSubtotalReadsAsItsItem)
{
    // Sets the annual cost of the `eigen` site's "Maaien" so that its NCW becomes the 100011.49
    // named above.
    fx.execute(QStringLiteral("UPDATE tblAct SET sngKostenTotaal=1391 WHERE strAct='Maaien' AND "
                              "lngInrichting_REF IN (SELECT idrInrichting_ID FROM tblInrichting WHERE lngStort_REF=?)"),
               {fx.eigen});
    const QStringList r = write(fx.eigen, 2).regels();
    const QStringList item = r.filter(QStringLiteral("\tMaaien\t"));
    const QStringList subtotaal = r.filter(QRegularExpression(QStringLiteral("^Subtotaal instandhouden: ")));
    ASSERT_EQ(item.size(), 1);
    ASSERT_EQ(subtotaal.size(), 1);
    // `section(-2, -2)` is the second-to-last TAB field, the NCW. The last field is the share.
    EXPECT_EQ(item[0].section(QLatin1Char('\t'), -2, -2), QString::fromUtf8("€ 100.011"));
    EXPECT_EQ(subtotaal[0].section(QLatin1Char('\t'), -2, -2), QString::fromUtf8("€ 100.011"));
}

// An amount wider than its column (an NCW of fifteen digits) runs into the
// next column; the share after it still stands apart, behind a TAB.
TEST_F(RapDVSchermTest, AnAmountWiderThanItsColumnIsStillFollowedByATab)
{
    // This cost makes the NCW fifteen digits long, too wide for its column.
    fx.execute(QStringLiteral("UPDATE tblAct SET sngKostenTotaal=5e12 WHERE strAct='Maaien' AND "
                              "lngInrichting_REF IN (SELECT idrInrichting_ID FROM tblInrichting WHERE lngStort_REF=?)"),
               {fx.eigen});
    const QStringList r = write(fx.eigen, 2).regels();
    // A whole share field, such as "(7,5%)".
    const QRegularExpression aandeel(QStringLiteral("^\\(\\d+,\\d%\\)$"));
    const struct {
        const char *what;
        QRegularExpression regel;
    } regels[] = {
        {"the item", QRegularExpression(QStringLiteral("\tMaaien\t"))},
        {"its group's subtotal", QRegularExpression(QStringLiteral("^Subtotaal instandhouden: "))},
    };
    for (const auto &c : regels) {
        SCOPED_TRACE(c.what);
        const QStringList gevonden = r.filter(c.regel);
        ASSERT_EQ(gevonden.size(), 1);
        const QString ncw = gevonden[0].section(QLatin1Char('\t'), -2, -2);
        // "€ ", fifteen digits and four thousand separators make 21 characters, so a length above
        // 20 shows that the amount came out whole.
        EXPECT_TRUE(ncw.startsWith(QString::fromUtf8("€ ")) && ncw.size() > 20) << ncw.toStdString();
        // The last TAB field holds the share alone. This shows a TAB still separates it from the
        // wide NCW.
        EXPECT_TRUE(aandeel.match(gevonden[0].section(QLatin1Char('\t'), -1)).hasMatch()) << gevonden[0].toStdString();
    }
}

// Sorting 3 groups the items by conformity. For the `eigen` site, whose items are user-defined, a
// heading for them appears.
TEST_F(RapDVSchermTest, OwnItemsOnlyByConformityHaveTheirHeading)
{
    const QStringList r = write(fx.eigen, 3).regels();
    const qsizetype kop = r.indexOf(QStringLiteral("DOOR GEBRUIKER GEDEFINIEERD"));
    ASSERT_GE(kop, 0);
    // The heading comes two lines after the combined block title, with one empty line between
    // them.
    EXPECT_EQ(r.mid(kop - 2, 2), QStringList({"A: Jaarlijkse kosten & B: Vervangingskosten", ""}));
    EXPECT_EQ(r.mid(kop + 1, 2), QStringList({"", "Terrein"}));
    EXPECT_EQ(r.filter(QRegularExpression(QStringLiteral("^Subtotaal door gebruiker gedefinieerd: "))).size(), 1);
}

} // namespace
