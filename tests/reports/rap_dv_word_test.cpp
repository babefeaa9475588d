// The target-fund table in Word, on the calculation's fixture sites.

#include "report_fixture.h"
#include "support/item_at.h"

#include "reports/rap_dv_word.h"

#include "calc/clsDV.h"

#include "platform/text/format.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using reporttest::column;
using testsupport::itemAt;

// What was read back, with the non-breaking blank that holds an amount to
// its "€" read as the blank it shows as (that it is one is tested apart).
QJsonValue leesbaar(const QJsonValue &v)
{
    // Strings have each non-breaking blank replaced by a plain blank. Arrays and objects are
    // rebuilt with every element converted the same way, at any depth. Numbers, booleans and null
    // pass through unchanged.
    if (v.isString())
        return v.toString().replace(QChar(0xA0), QLatin1Char(' '));
    if (v.isArray()) {
        QJsonArray out;
        for (const QJsonValue &x : v.toArray())
            out.append(leesbaar(x));
        return out;
    }
    if (v.isObject()) {
        // The copy is changed in place, through its iterators, so each key keeps its own converted
        // value.
        QJsonObject out = v.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            *it = leesbaar(*it);
        return out;
    }
    return v;
}

// Word-report fixture. It provides the shared `app` and `doc`, the output directory `out`, a
// report `context` per site and `saveAndRead` for the shared document.
class RapDVWordTest : public reporttest::WordReportTest {
protected:
    // The part alone in a document of its own; `zoals` as read back, else
    // leesbaar.
    QJsonObject writeApart(qint32 site, int sortering, bool zoals = false)
    {
        // A separate application and document, so the report's table is the first table of a
        // document of its own. The first table read back is therefore the report's.
        word::Application eigenApp;
        word::Document &eigenDoc = eigenApp.Documents().Add();
        const reports::WordRapportContext ctx = context(site);
        calc::clsDV dv(ctx);
        dv.initializeDV(site, -9, -9);
        EXPECT_TRUE(dv.BerekenAlles());
        dv.rapOpenActRecordset();
        // Sorting 1, 2 and 3 pick the category, rubric and conformity field, so `sortering` has to
        // lie in 1..3.
        static const char *const sleutels[] = {"bytObjectCat_REF", "bytRubriek_REF", "bytIsQOR"};
        dv.rapSorteerVeldNaam(QString::fromLatin1(sleutels[sortering - 1]));
        reports::RapDVWord writer(dv, eigenApp, eigenDoc, ctx);
        writer.optRapSort = sortering;
        bool deelVooraf = false;
        writer.RapDVnaarWord(deelVooraf);
        // The file name carries the sorting, so the three runs of one test write three separate
        // files.
        const QString path = out.filePath(QStringLiteral("apart-%1.docx").arg(sortering));
        eigenDoc.SaveAs(path);
        const QJsonValue t = itemAt(wordtest::tables(wordtest::readDocx(path)), 0);
        return (zoals ? t : leesbaar(t)).toObject();
    }

    // Writes into the fixture's shared document and reads the whole document back. With
    // `deelVooraf` set, text is typed before the report, so the report follows earlier content in
    // the same document.
    QJsonObject write(qint32 site, int sortering, bool deelVooraf)
    {
        const reports::WordRapportContext ctx = context(site);
        calc::clsDV dv(ctx);
        dv.initializeDV(site, -9, -9);
        EXPECT_TRUE(dv.BerekenAlles());
        dv.rapOpenActRecordset();
        static const char *const sleutels[] = {"bytObjectCat_REF", "bytRubriek_REF", "bytIsQOR"};
        dv.rapSorteerVeldNaam(QString::fromLatin1(sleutels[sortering - 1]));
        if (deelVooraf)
            app.Selection().TypeText(QStringLiteral("voorblad"));
        reports::RapDVWord writer(dv, app, doc, ctx);
        writer.optRapSort = sortering;
        writer.RapDVnaarWord(deelVooraf);
        return leesbaar(saveAndRead()).toObject();
    }
};

// The rows that say something: the first non-empty of cells 1 and 2, each
// cell's text as read back (a trailing paragraph mark as "\n").
// The legend in the table's last rows, as labels.
const QStringList kLegenda = {
    "Verklaring:",
    ": QOR-checklistpost, invoer voldoet aan criteria;",
    ": QOR-checklistpost, invoer voldoet niet aan criteria (cursief weergeven kentallen);",
    ": door de gebruiker gedefinieerde kostenpost.",
    "De kolom 'aanleg afd.' geeft het ingevoerde jaar van aanleg bovenafdichting in. ",
    "De jaren 'eerste uitgave' en 'laatste uitgave' zijn uitgedrukt in jaren na aanvang nazorg, waarbij jaar 1= "
    "jaar van aanvang nazorg. Indien van toepassing, staat daarachter tussen haakjes het kalenderjaar dat "
    "ingevoerd is."};

// Row 0 of each column is the header and is skipped. `column` has to give `c2` at least as many
// entries as `c1`.
QStringList labels(const QJsonObject &t)
{
    QStringList out;
    const QStringList c1 = column(t, 1), c2 = column(t, 2);
    for (qsizetype i = 1; i < c1.size(); ++i) {
        // A single-character first cell is a conformity symbol, so the label is taken from cell 2
        // instead.
        const QString a = c1[i].size() == 1 ? QString() : c1[i]; // a lone symbol is no label
        if (!a.isEmpty())
            out << a;
        else if (!c2[i].isEmpty())
            out << c2[i];
    }
    return out;
}

// With nothing written before the report, the document keeps one section. That section carries the
// report's landscape page and margins.
TEST_F(RapDVWordTest, ByRubricTheABlockStandsOnceBeforeTheReplacementCosts)
{
    const QJsonObject d = write(fx.alfa, 2, false);
    const QJsonArray sections = d[QStringLiteral("sections")].toArray();
    ASSERT_EQ(sections.size(), 1); // the first part starts no section
    const QJsonObject s = sections[0].toObject();
    EXPECT_EQ(s[QStringLiteral("orientation")].toInt(), 1);
    EXPECT_EQ(s[QStringLiteral("width")].toDouble(), 29.7);
    EXPECT_EQ(s[QStringLiteral("height")].toDouble(), 21.0);
    EXPECT_EQ(s[QStringLiteral("top")].toDouble(), 1.4);
    EXPECT_EQ(s[QStringLiteral("left")].toDouble(), 2.4);
    EXPECT_EQ(s[QStringLiteral("footer")].toDouble(), 0.7);
    // The text before the table: the report title and the facility's name, each ending in a
    // paragraph mark.
    EXPECT_EQ(itemAt(wordtest::bodyTexts(d), 0), QStringLiteral("Rapportage doelvermogen\nInrichting: Alfa\n"));

    const QJsonObject t = itemAt(wordtest::tables(d), 0).toObject();
    // Row texts join the cells with "|". The header's first cell is empty, so the row starts with
    // "|".
    EXPECT_EQ(
        itemAt(wordtest::rowTexts(t), 0),
        QStringLiteral("|post|aanleg afd.|eerste uitgave|laatste uitgave|frequentie|kosten (prijspeil 2002)|NCW|"));
    // Rows and columns in `cell` are counted from 1. This is the header cell above "post", with
    // its top and bottom borders.
    const QJsonObject kop = wordtest::cell(t, 1, 2);
    EXPECT_TRUE(kop[QStringLiteral("bold")].toBool());
    EXPECT_EQ(kop[QStringLiteral("top")].toInt(), 12);
    EXPECT_EQ(kop[QStringLiteral("bottom")].toInt(), 6);
    // The first row is marked as a heading row.
    EXPECT_TRUE(itemAt(t[QStringLiteral("rows")].toArray(), 0).toObject()[QStringLiteral("heading")].toBool());
    // No row breaks across pages: an item's figures stay on one page, and so
    // does a label of more than one line.
    const QJsonArray rijen = t[QStringLiteral("rows")].toArray();
    for (qsizetype i = 0; i < rijen.size(); ++i)
        EXPECT_TRUE(rijen[i].toObject()[QStringLiteral("cant_split")].toBool()) << "row " << i + 1;
    EXPECT_EQ(wordtest::cell(t, 2, 1)[QStringLiteral("size")].toDouble(), 12.0);

    const QStringList expected = {
        "A: Jaarlijkse kosten",
        "INSTANDHOUDEN",
        "Terrein",
        "Maaien",
        "Subtotaal instandhouden\n",
        "CONTROLEMETINGEN",
        "Terrein",
        "Zettingsmetingen",
        "Peilbuizen",
        "Controlemetingen grondwater",
        "Subtotaal controlemetingen\n",
        "INSPECTIES",
        "Peilbuizen",
        "Inspectie peilbuizen",
        "Subtotaal inspecties\n",
        "ONDERHOUD",
        "Terrein",
        "Onderhoud hekwerk en poort",
        "Subtotaal onderhoud\n",
        "Subtotaal jaarlijkse nazorgkosten",
        "Toeslag onvoorzien (10,0%)",
        "Jaarlijkse nazorgkosten (A)\n\n",
        "B: Vervangingskosten",
        "Bovenafdichting",
        "Vervangen afdeklaag",
        "Subtotaal vervangingskosten",
        "Toeslag ontwerp/directie (12,0%)",
        "Vervangingskosten (B)\n\n",
        "Overig (buiten het doelvermogen)",
        "Peilbuizen",
        "Opruimen",
        "Subtotaal overig (buiten het doelvermogen)",
        "Deze kosten maken geen deel uit van het doelvermogen: ze tellen niet mee in A, B of C.\n",
        "C: Toeslagen algemene nazorgkosten\n",
        "Rapportage/evaluatie",
        "Communicatie",
        "Apparaatskosten algemeen",
        "Toeslagen algemene nazorgkosten (C)\n",
        "Berekening doelvermogen\n",
        "Totaal A+B+C (reguliere nazorgactiviteiten)",
        "Risicobedrag",
        "DOELVERMOGEN"};
    // The labels run through every block in order and end with the six legend rows.
    EXPECT_EQ(labels(t), expected + kLegenda);

    const QStringList rows = wordtest::rowTexts(t);
    EXPECT_TRUE(rows.contains(QString::fromUtf8("\u25cb|Maaien||1|oo|2x per jr|€ 1.000,00|€ 121.413|(7,5%)")));
    EXPECT_TRUE(rows.contains(QString::fromUtf8("|Subtotaal instandhouden\n||||||€ 121.413|(7,5%)")));
    EXPECT_TRUE(rows.contains(
        QString::fromUtf8("\u2714|Apparaatskosten algemeen||€ 15.000 per jaar plus 3 % van (A+B)|€ 915.802|(56,5%)")));
    EXPECT_TRUE(rows.contains(QString::fromUtf8(
        "\u2714|Rapportage/evaluatie||1|oo|1x per jr|€ 3.500 + 10 x € 225 = € 5.750|€ 349.063|(21,5%)")));
    // The figures end with the target fund under a heavy line; the legend
    // follows in the table's last rows, every row keeping with the next.
    const int dv = int(rows.indexOf(QString::fromUtf8("DOELVERMOGEN||||||€ 1.670.408|"))) + 1;
    ASSERT_GT(dv, 0);
    EXPECT_EQ(wordtest::cell(t, dv, 1)[QStringLiteral("bottom")].toInt(), 12);
    EXPECT_EQ(wordtest::cell(t, dv, 1)[QStringLiteral("top")].toInt(), 6);
    EXPECT_EQ(wordtest::cell(t, dv, 1)[QStringLiteral("span")].toInt(), 2);
    const QStringList legenda = rows.mid(dv);
    EXPECT_EQ(legenda, (QStringList{"||||||||", "Verklaring:", QString::fromUtf8("\u2714|") + kLegenda[1],
                                    QString::fromUtf8("\u2718|") + kLegenda[2],
                                    QString::fromUtf8("\u25cb|") + kLegenda[3], "||||||||", kLegenda[4], kLegenda[5]}));
    // Every row from DOELVERMOGEN through the second-to-last keeps with the next one. The table's
    // last row does not.
    for (int r = dv; r < int(rows.size()); ++r)
        EXPECT_TRUE(wordtest::cell(t, r, 1)[QStringLiteral("keep_with_next")].toBool()) << "row " << r;
    EXPECT_FALSE(wordtest::cell(t, int(rows.size()), 1)[QStringLiteral("keep_with_next")].toBool());
    // The symbols are in the symbol font.
    const int maaien = int(column(t, 2).indexOf(QStringLiteral("Maaien"))) + 1;
    EXPECT_EQ(wordtest::cell(t, maaien, 1)[QStringLiteral("font")].toString(), reports::kSymboolFont);
    EXPECT_EQ(wordtest::cell(t, maaien, 2)[QStringLiteral("font")].toString(), QStringLiteral("Arial"));
    EXPECT_EQ(wordtest::cell(t, maaien, 2)[QStringLiteral("size")].toDouble(), 8.0);
    EXPECT_TRUE(wordtest::cell(t, maaien, 1)[QStringLiteral("keep_with_next")].toBool());
    // Row `dv + 3` holds the checkmark of the legend, two rows after the empty row that follows
    // DOELVERMOGEN.
    EXPECT_EQ(wordtest::cell(t, dv + 3, 1)[QStringLiteral("font")].toString(), reports::kSymboolFont);
}

// With text typed first, the report adds a second section. That section is landscape and starts on
// a new page, while the first section stays portrait.
TEST_F(RapDVWordTest, ByCategoryEachGroupHasItsSubtotalAndTheBlocksFollowTheLast)
{
    const QJsonObject d = write(fx.alfa, 1, true);
    const QJsonArray sections = d[QStringLiteral("sections")].toArray();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].toObject()[QStringLiteral("orientation")].toInt(), 0);
    EXPECT_EQ(sections[1].toObject()[QStringLiteral("orientation")].toInt(), 1);
    EXPECT_EQ(sections[1].toObject()[QStringLiteral("start")].toInt(), 2);
    const QJsonObject t = itemAt(wordtest::tables(d), 0).toObject();
    // The block title in row 2 spans all nine columns.
    EXPECT_EQ(wordtest::cell(t, 2, 1)[QStringLiteral("span")].toInt(), 9);
    const QStringList expected = {
        "A: Jaarlijkse kosten & B: Vervangingskosten",
        "ALGEMEEN",
        "Terrein",
        "Maaien",
        "Zettingsmetingen",
        "Onderhoud hekwerk en poort",
        "Subtotaal algemeen\n",
        "BOVENAFDICHTING",
        "Bovenafdichting",
        "Vervangen afdeklaag",
        "Subtotaal bovenafdichting\n",
        "GRONDWATERMONITORINGSSYSTEEM",
        "Peilbuizen",
        "Controlemetingen grondwater",
        "Inspectie peilbuizen",
        "Subtotaal grondwatermonitoringssysteem\n",
        "Subtotaal jaarlijkse nazorgkosten",
        "Toeslag onvoorzien (10,0%)",
        "Jaarlijkse nazorgkosten (A)\n\n",
        "Subtotaal vervangingskosten",
        "Toeslag ontwerp/directie (12,0%)",
        "Vervangingskosten (B)\n\n",
        "Overig (buiten het doelvermogen)",
        "Peilbuizen",
        "Opruimen",
        "Subtotaal overig (buiten het doelvermogen)",
        "Deze kosten maken geen deel uit van het doelvermogen: ze tellen niet mee in A, B of C.\n",
        "C: Toeslagen algemene nazorgkosten\n",
        "Rapportage/evaluatie",
        "Communicatie",
        "Apparaatskosten algemeen",
        "Toeslagen algemene nazorgkosten (C)\n",
        "Berekening doelvermogen\n",
        "Totaal A+B+C (reguliere nazorgactiviteiten)",
        "Risicobedrag",
        "DOELVERMOGEN"};
    EXPECT_EQ(labels(t), expected + kLegenda);
    // The 1-based row of the first category subtotal, whose label is bold and whose NCW in column
    // 8 is € 150.665.
    const int sub = int(column(t, 2).indexOf(QStringLiteral("Subtotaal algemeen\n"))) + 1;
    EXPECT_TRUE(wordtest::cell(t, sub, 2)[QStringLiteral("bold")].toBool());
    EXPECT_EQ(wordtest::cellText(t, sub, 8), QString::fromUtf8("€ 150.665"));
}

TEST_F(RapDVWordTest, DifferentiatedSurchargesAreListedOnePerRecord)
{
    const QJsonObject d = write(fx.beta, 2, false);
    const QJsonObject t = itemAt(wordtest::tables(d), 0).toObject();
    const QStringList rows = wordtest::rowTexts(t);
    // `kop` counts from 0, so `kop + 1` is that heading's row for `cell`, and `kop + 4` is the
    // first surcharge row.
    const qsizetype kop = rows.indexOf(QStringLiteral("|Toeslagen vervangingen|||||||"));
    ASSERT_GE(kop, 0);
    EXPECT_TRUE(wordtest::cell(t, int(kop) + 1, 2)[QStringLiteral("bold")].toBool());
    EXPECT_EQ(rows[kop + 3], QString::fromUtf8("\u2714|'Drainageleidingen: Vervangen drainageleidingen' (groot werk, "
                                               "6,25%)|||||€ 6.250|€ 479.026|(0,7%)"));
    EXPECT_EQ(rows[kop + 4],
              QString::fromUtf8(
                  "\u2714|'Terrein en hekwerk: Vervangen hekwerk' (klein werk, 5,0%)|||||€ 1.000|€ 1.916|(0,0%)"));
    // The B total follows straight after the two surcharges, with its share of the fund.
    EXPECT_EQ(rows[kop + 5], QString::fromUtf8("Vervangingskosten (B)\n\n||||||€ 18.208.720|(28,0%)"));
    EXPECT_EQ(wordtest::cell(t, int(kop) + 4, 2)[QStringLiteral("size")].toDouble(), 8.0);
    // No replacement-rubric heading appears for `beta`.
    EXPECT_FALSE(rows.contains(QStringLiteral("|VERVANGING|||||||")));
}

// Whole euros of an amount as the table shows it ("€ 1.234.567").
qint64 euros(const QString &bedrag)
{
    QString cijfers;
    for (const QChar c : bedrag)
        if (c.isDigit())
            cijfers += c;
    return cijfers.toLongLong();
}

TEST_F(RapDVWordTest, OverigStandsApartAfterBlockBAndTheTotalsStayInEveryDivision)
{
    // One calculation gives the expected figures. `writeApart` runs its own calculation for each
    // sorting, so the two must agree.
    calc::clsDV dv(context(fx.alfa));
    dv.initializeDV(fx.alfa, -9, -9);
    ASSERT_TRUE(dv.BerekenAlles());
    for (int sortering : {1, 2, 3}) {
        SCOPED_TRACE(sortering);
        const QJsonObject t = writeApart(fx.alfa, sortering);
        const QStringList l = labels(t);
        const qsizetype b = l.indexOf(QStringLiteral("Vervangingskosten (B)\n\n"));
        const qsizetype o = l.indexOf(reports::kKopOverig);
        const qsizetype c = l.indexOf(QStringLiteral("C: Toeslagen algemene nazorgkosten\n"));
        ASSERT_GE(b, 0);
        // `labels` skips empty rows, so "Overig" follows the B total directly, and C comes five
        // labels after it.
        EXPECT_EQ(o, b + 1);
        EXPECT_EQ(l.mid(o + 1, 4), QStringList({"Peilbuizen", "Opruimen", reports::kSubtotaalOverig,
                                                reports::kBuitenDoelvermogen + "\n"}));
        EXPECT_EQ(c, o + 5);
        EXPECT_EQ(l.count(QStringLiteral("Opruimen")), 1);
        EXPECT_EQ(l.count(QStringLiteral("Subtotaal vervangingskosten")), 1);
        EXPECT_FALSE(l.contains(QStringLiteral("Subtotaal vervanging\n")));
        EXPECT_FALSE(l.contains(QStringLiteral("OVERIG")));

        // The rows of "Overig" have their own total and no share of the fund.
        const QStringList c2 = column(t, 2), c8 = column(t, 8), c9 = column(t, 9);
        const qsizetype opruimen = c2.indexOf(QStringLiteral("Opruimen"));
        const qsizetype sub = c2.indexOf(reports::kSubtotaalOverig);
        EXPECT_EQ(itemAt(c9, opruimen), QString());
        // The "Overig" subtotal shows rubric 6's total, formatted as the table formats amounts.
        // Its share cell is empty.
        EXPECT_EQ(itemAt(c8, sub), vb::Format(dv.TotaalRubriek(6), QStringLiteral("€ #,#0")));
        EXPECT_EQ(itemAt(c9, sub), QString());

        // The group subtotals add up to the annual and replacement costs
        // (by rubric the replacement costs have no group subtotal), and the
        // blocks and the target fund are those of the calculation.
        qint64 groepen = 0;
        // Group subtotals end in a paragraph mark. Block subtotals, and the "Overig" subtotal, do
        // not, so only groups are added up.
        for (qsizetype i = 0; i < c2.size(); ++i)
            if (c2[i].startsWith(QStringLiteral("Subtotaal ")) && c2[i].endsWith(QLatin1Char('\n')))
                groepen += euros(c8[i]);
        // By rubric only the A groups have subtotals. The other sortings' groups also hold the
        // replacement costs.
        const double verwacht = sortering == 2
                                    ? double(dv.somA_exclOnvoorzien())
                                    : double(dv.somA_exclOnvoorzien()) + double(dv.somB_exclDirectievoering());
        // Each group subtotal is rounded to whole euros, so the sum may differ by a few euros from
        // the unrounded total.
        EXPECT_NEAR(double(groepen), verwacht, 3.0);
        const QStringList rijen = wordtest::rowTexts(t);
        // Field 6 of the first row whose first cell is `label`: the amount column of a label
        // spanning two cells. It returns an empty string if no row matches.
        auto bedragNa = [&](const QString &label) {
            for (const QString &r : rijen)
                if (r.startsWith(label + QLatin1Char('|')))
                    return r.section(QLatin1Char('|'), 6, 6);
            return QString();
        };
        const QString e = QStringLiteral("€ #,#0");
        EXPECT_EQ(bedragNa(QStringLiteral("Jaarlijkse nazorgkosten (A)\n\n")), vb::Format(dv.somA_inclOnvoorzien(), e));
        EXPECT_EQ(bedragNa(QStringLiteral("Vervangingskosten (B)\n\n")), vb::Format(dv.somB_inclDirectievoering(), e));
        EXPECT_EQ(bedragNa(QStringLiteral("Totaal A+B+C (reguliere nazorgactiviteiten)")),
                  vb::Format(dv.DoelvermogenZonderRisicoFonds(), e));
        EXPECT_EQ(bedragNa(QStringLiteral("DOELVERMOGEN")), vb::Format(dv.DoelvermogenMetRisicoFonds(), e));
    }
}

// An amount is rounded once, from its value: the NCW of the only item of a
// group, 100011.49, whose seven-digit text 100011,5 would round up, prints
// as the group's subtotal does.
TEST_F(RapDVWordTest, AOneItemGroupsSubtotalReadsAsItsItem)
{
    // The same change as in the screen test: the single "Maaien" item of `eigen` then has an NCW
    // of 100011.49.
    fx.execute(QStringLiteral("UPDATE tblAct SET sngKostenTotaal=1391 WHERE strAct='Maaien' AND "
                              "lngInrichting_REF IN (SELECT idrInrichting_ID FROM tblInrichting WHERE lngStort_REF=?)"),
               {fx.eigen});
    const QJsonObject t = itemAt(wordtest::tables(write(fx.eigen, 2, false)), 0).toObject();
    const QStringList post = column(t, 2), ncw = column(t, 8);
    const qsizetype item = post.indexOf(QStringLiteral("Maaien"));
    const qsizetype subtotaal = post.indexOf(QStringLiteral("Subtotaal instandhouden\n"));
    ASSERT_GE(item, 0);
    ASSERT_GT(subtotaal, item);
    EXPECT_EQ(ncw[item], QStringLiteral("€ 100.011"));
    EXPECT_EQ(ncw[subtotaal], ncw[item]);
}

TEST_F(RapDVWordTest, AGroupBreaksBetweenItsRowsWithTwoOnEitherSide)
{
    // A facility of seven items and one of two at the end of a group
    // (facility category 1): the headings keep with the first two rows,
    // the subtotal with the last two; a long list may break between its
    // other rows.
    const qint32 site = fx.eigen;
    // Two extra facilities of category 1 on the `eigen` site, with seven and two items of rubric 1
    // added to them.
    const qint32 kort = fx.facility(site, 1, QStringLiteral("Zz Kort"));
    const qint32 lang = fx.facility(site, 1, QStringLiteral("Zzz Lang"));
    for (int k = 1; k <= 7; ++k)
        fx.item(site, lang, calctest::ownItem(QStringLiteral("L%1").arg(k), {{"bytRubriek_REF", 1}}));
    for (int k = 1; k <= 2; ++k)
        fx.item(site, kort, calctest::ownItem(QStringLiteral("K%1").arg(k), {{"bytRubriek_REF", 1}}));
    const QJsonObject t = writeApart(site, 1);
    const QStringList post = column(t, 2);
    // Whether the row holding `tekst` in column 2 keeps with the next row. A missing text fails
    // the check and reads row 0 of the list.
    auto houdt = [&](const QString &tekst) {
        const qsizetype i = post.indexOf(tekst);
        EXPECT_GE(i, 0) << tekst.toStdString();
        return wordtest::cell(t, int(i) + 1, 1)[QStringLiteral("keep_with_next")].toBool();
    };
    // The same check by 0-based row index.
    auto houdtRij = [&](qsizetype i) {
        return wordtest::cell(t, int(i) + 1, 1)[QStringLiteral("keep_with_next")].toBool();
    };
    // Heading rows and the first two items together.
    EXPECT_TRUE(houdt(QStringLiteral("Zz Kort")));
    EXPECT_TRUE(houdt(QStringLiteral("K1")));
    // The short list's last row ends its facility: free.
    EXPECT_FALSE(houdt(QStringLiteral("K2")));
    // The long list: its first row keeps with the second, the middle rows
    // are free, the last two keep with the subtotal below.
    EXPECT_TRUE(houdt(QStringLiteral("Zzz Lang")));
    EXPECT_TRUE(houdt(QStringLiteral("L1")));
    for (int k = 2; k <= 5; ++k)
        EXPECT_FALSE(houdt(QStringLiteral("L%1").arg(k))) << k;
    EXPECT_TRUE(houdt(QStringLiteral("L6")));
    EXPECT_TRUE(houdt(QStringLiteral("L7")));
    const qsizetype sub = post.indexOf(QStringLiteral("Subtotaal algemeen\n"));
    ASSERT_GT(sub, 0);
    // The row just above the subtotal keeps with it; the subtotal itself does not keep with the
    // next row.
    EXPECT_TRUE(houdtRij(sub - 1));
    EXPECT_FALSE(houdtRij(sub));
    // No row breaks inside itself.
    for (const auto &r : t[QStringLiteral("rows")].toArray())
        EXPECT_TRUE(r.toObject()[QStringLiteral("cant_split")].toBool());
}

TEST_F(RapDVWordTest, OwnItemsOnlyByConformityHaveTheirHeading)
{
    const QStringList l = labels(writeApart(fx.eigen, 3));
    ASSERT_GE(l.size(), 4);
    EXPECT_EQ(l.mid(0, 3),
              QStringList({"A: Jaarlijkse kosten & B: Vervangingskosten", "DOOR GEBRUIKER GEDEFINIEERD", "Terrein"}));
    EXPECT_EQ(l.count(QStringLiteral("DOOR GEBRUIKER GEDEFINIEERD")), 1);
    EXPECT_TRUE(l.contains(QStringLiteral("Subtotaal door gebruiker gedefinieerd\n")));
}

// Read with the non-breaking blanks kept. No "€" is followed by a plain blank, and more than
// twenty amounts per site show that the check covered real amounts.
TEST_F(RapDVWordTest, NoLineCanEndWithTheEuroSignOfAnAmount)
{
    // The blank between "€" and its figure does not break, in every cell
    // that holds an amount: costs, net present values, sums, surcharges.
    for (const qint32 site : {fx.alfa, fx.beta}) {
        int bedragen = 0;
        for (const QString &rij : wordtest::rowTexts(writeApart(site, 1, true))) {
            EXPECT_FALSE(rij.contains(QString::fromUtf8("€ "))) << rij.toStdString();
            bedragen += int(rij.count(QString::fromUtf8("€\u00a0")));
        }
        EXPECT_GT(bedragen, 20) << site;
    }
}

// Two 2,5 cm columns. `ruimte` is the column width minus the cell margin on both sides.
TEST(HoudBedragenBijeen, AFigureWiderThanItsCellIsSetSmallerAndNeverBroken)
{
    // Two columns of 2,5 cm with 0,19 cm on either side of the text: 59,9
    // pt of room. A figure wider than that at its size goes down in half
    // points until it fits; a figure that fits, a text whose pieces fit
    // and a text without a figure keep their size.
    struct Case {
        const char *tekst;
        float grootte;
        bool kleiner;
    };
    const Case cases[] = {
        {"€ 999.999.999", 9, false},
        {"€ 1.234.567.890", 9, true},
        {"-€ 1.234.567.890.123.456", 9, true},
        {"(12345,6%)", 9, false},
        {"(123456789,0%)", 9, true},
        {"12 x € 5,00 = € 60", 8, false},
        {"Onderhoudswerkzaamhedenbovenafdichting", 9, false},
    };
    // A table of seven rows and two columns, 5 cm wide in total, with every case in column 2.
    word::Table t(int(std::size(cases)), 2, word::CentimetersToPoints(5.0f), word::Font{}, {});
    for (int r = 1; r <= int(std::size(cases)); ++r) {
        t.Cell(r, 2).Text = QString::fromUtf8(cases[r - 1].tekst);
        t.Cell(r, 2).Font.Name = QStringLiteral("Arial");
        t.Cell(r, 2).Font.Size = cases[r - 1].grootte;
    }
    // Shrinks and joins the figures in every cell of the table.
    reports::houdBedragenBijeen(t);
    const double ruimte = double(t.ColumnWidth(2) - 2 * word::kCellMargin);
    for (int r = 1; r <= int(std::size(cases)); ++r) {
        const Case &c = cases[r - 1];
        const word::Cell &cel = t.Cell(r, 2);
        SCOPED_TRACE(c.tekst);
        // After the call, each "€" is joined to its figure by a non-breaking blank.
        EXPECT_FALSE(cel.Text.contains(QString::fromUtf8("€ ")));
        EXPECT_EQ(cel.Font.Size < c.grootte, c.kleiner) << cel.Font.Size;
        if (QString::fromUtf8(c.tekst).contains(QRegularExpression(QString::fromUtf8("€|%")))) {
            // Only texts with a figure are measured. The widest unbreakable piece has to fit the
            // room left in the cell.
            EXPECT_LE(reports::breedsteStuk(cel.Text, cel.Font), ruimte);
            // The largest size that fits.
            word::Font groter = cel.Font;
            groter.Size += 0.5f;
            // A reduced size has to be the largest that fits: half a point more would be too wide
            // again.
            if (c.kleiner) {
                EXPECT_GT(reports::breedsteStuk(cel.Text, groter), ruimte);
            }
        }
    }
}

} // namespace
