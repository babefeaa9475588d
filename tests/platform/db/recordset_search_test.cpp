/*
 * Tests Find, Filter, Sort, Clone, bookmarks and optimized fields on a Recordset over six rows of
 * tblAct. The fixture fills a fresh database and opens the rows in id order with an optimistic
 * lock, and the cases name rows by ids 1 to 6 in insert order. ids() lists the visible order
 * through a clone carrying the same filter and sort, so rs keeps its position. Text comparisons
 * ignore case, and Null matches only "=Null".
 */
#include "platform/core/error_numbers.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "test_db.h"

using namespace db;
using dbtest::expectError;
using dbtest::makeDatabase;

namespace {

struct RecordsetSearch : ::testing::Test {
    QTemporaryDir dir;
    Connection conn;
    Recordset rs;
    void SetUp() override
    {
        conn.Open(makeDatabase(dir));
        // id: strAct, bytRubriek_REF, lngStort_REF, dtmMut
        const QVariantList rows[] = {
            {QString("Ölfilter"), 2, 10, QDate(2030, 1, 1)},
            {QString("Maaien"), 1, 10, QDate(2031, 1, 1)},
            {QString("O'Neill's pomp"), QVariant(), 11, QVariant()},
            {QString("maaien"), 1, 11, QDate(2029, 6, 1)},
            {QString("Afdeklaag"), 3, 10, QDate(2030, 1, 1)},
            {QString("ölfilter"), QVariant(), 12, QDate(2032, 1, 1)},
        };
        // Rows 1 and 6, and rows 2 and 4, differ only in case. Rows 3 and 6 have no rubriek, and
        // row 3 has no date.
        for (const QVariantList &r : rows)
            conn.Execute("INSERT INTO tblAct (strAct, bytRubriek_REF, lngStort_REF, dtmMut) VALUES (?, ?, ?, ?)", r);
        // The optimistic lock lets the edit tests call Update, AddNew and Delete.
        rs.Open("SELECT * FROM tblAct ORDER BY idrAct_ID", conn, LockType::Optimistic);
    }
    // Value raises an error at BOF or EOF, so callers check those first.
    int id() const { return rs.Fields("idrAct_ID").Value().toInt(); }
    // A clone starts without filter or sort, so both are copied before walking. The clone has its
    // own position, so rs does not move.
    QList<int> ids()
    {
        QList<int> out;
        Recordset walk = rs.Clone();
        walk.setFilter(rs.Filter());
        walk.setSort(rs.Sort());
        for (; !walk.EOF_(); walk.MoveNext())
            out << walk.Fields("idrAct_ID").Value().toInt();
        return out;
    }
};

} // namespace

// Each case first moves to the row with id from by using Find itself. skip is the number of rows
// stepped past before testing, so skip 0 lets the current row match. A failed forward search ends
// at EOF and a failed backward one at BOF. Dates go between # in ISO or slash form, and quotes
// inside text are doubled.
TEST_F(RecordsetSearch, FindStartsAtTheCurrentRowAndIgnoresCase)
{
    struct Case {
        const char *criteria;
        int from; // id to stand on first
        int skip;
        bool forward;
        // The expected id, or 0 when the search should run off the end.
        int found; // 0: none
    };
    const Case cases[] = {
        {"strAct='ölfilter'", 1, 0, true, 1}, // the current row counts
        {"strAct='ÖLFILTER'", 1, 1, true, 6}, // skip the current row
        {"strAct = 'MAAIEN'", 3, 0, true, 4},   {"strAct='O''Neill''s pomp'", 1, 0, true, 3},
        {"strAct='maaien'", 6, 0, false, 4},    {"strAct='maaien'", 4, 1, false, 2},
        {"idrAct_ID=5", 1, 0, true, 5},         {"idrAct_ID = 5", 6, 0, false, 5},
        {"lngStort_REF>10", 1, 0, true, 3},     {"lngStort_REF<=10", 3, 0, true, 5},
        {"bytRubriek_REF<>1", 2, 0, true, 5}, // Null passes no comparison
        {"bytRubriek_REF=Null", 1, 0, true, 3}, {"dtmMut=#2030-01-01#", 2, 0, true, 5},
        {"dtmMut>#1/1/2031#", 1, 0, true, 6},   {"strAct='geen'", 1, 0, true, 0},
        {"idrAct_ID=1", 2, 0, true, 0},
    };
    for (const Case &c : cases) {
        rs.MoveFirst();
        rs.Find(QStringLiteral("idrAct_ID=%1").arg(c.from));
        ASSERT_EQ(id(), c.from);
        rs.Find(QString::fromUtf8(c.criteria), c.skip, c.forward);
        if (c.found == 0)
            EXPECT_TRUE(c.forward ? rs.EOF_() : rs.BOF()) << c.criteria;
        else
            EXPECT_EQ(rs.EOF_() || rs.BOF() ? -1 : id(), c.found) << c.criteria;
    }
}

// From EOF a forward search finds nothing, while a backward search starts at the last row. From
// BOF a forward search starts at the first row.
TEST_F(RecordsetSearch, FindFromTheEnds)
{
    rs.MoveLast();
    rs.MoveNext();
    rs.Find("strAct='maaien'");
    EXPECT_TRUE(rs.EOF_()) << "forward from EOF finds nothing";
    rs.Find("strAct='maaien'", 0, false);
    EXPECT_EQ(id(), 4);
    rs.MoveFirst();
    rs.MovePrevious();
    rs.Find("strAct='maaien'");
    EXPECT_EQ(id(), 2);
    rs.Find("strAct='geen'", 0, false);
    EXPECT_TRUE(rs.BOF());
}

// Find accepts exactly one comparison of a known field with a literal of that field's type.
// Anything else raises kInvalidArgument and leaves the position unchanged, while an unknown field
// gives kItemNotFound naming it. A refused setFilter or setSort leaves no filter and all six rows
// visible.
TEST_F(RecordsetSearch, CriteriaNotUnderstoodAreErrors)
{
    const char *bad[] = {
        "strAct LIKE 'M*'",
        "strAct='open",
        "strAct=",
        "=5",
        "idrAct_ID=1 AND lngStort_REF=10", // Find takes one criterion
        "idrAct_ID=1 OR idrAct_ID=2",
        "strAct=5",         // number for a text field
        "idrAct_ID='vijf'", // text for a number
        "dtmMut=#31-31-2030#",
        "bytRubriek_REF>Null",
        "(idrAct_ID=1)",
        "idrAct_ID==1",
        "",
    };
    // Standing on row 2 lets the check tell a move from a stay.
    rs.MoveNext();
    for (const char *text : bad) {
        expectError(err::kInvalidArgument, [&] { rs.Find(QString::fromUtf8(text)); });
        EXPECT_EQ(id(), 2) << "position unchanged after " << text;
    }
    const auto e = expectError(err::kItemNotFound, [&] { rs.Find("strGeen='x'"); });
    EXPECT_TRUE(e.description().contains("strGeen"));
    expectError(err::kInvalidArgument, [&] { rs.setFilter("idrAct_ID=1 OR idrAct_ID=2"); });
    expectError(err::kInvalidArgument, [&] { rs.setFilter("idrAct_ID=1 AND"); });
    expectError(err::kItemNotFound, [&] { rs.setSort("strGeen"); });
    expectError(err::kInvalidArgument, [&] { rs.setSort("strAct DESC ASC"); });
    EXPECT_EQ(rs.Filter(), "");
    EXPECT_EQ(rs.RecordCount(), 6);
}

// Setting a filter moves to the first passing row, even from the last, and AND may be written in
// either case. When no row passes, BOF and EOF are both true, and the empty filter brings back
// every row, standing on the first.
TEST_F(RecordsetSearch, FilterShowsOnlyPassingRowsAndCanBeRemoved)
{
    rs.MoveLast();
    rs.setFilter("lngStort_REF=10 AND strAct<>'maaien'");
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(id(), 1) << "positioned on the first passing row";
    EXPECT_EQ(ids(), QList<int>({1, 5}));
    rs.setFilter("strAct='ölfilter' and bytRubriek_REF=Null");
    EXPECT_EQ(ids(), QList<int>({6}));
    rs.setFilter("bytRubriek_REF = 9");
    EXPECT_TRUE(rs.BOF() && rs.EOF_());
    rs.setFilter("");
    EXPECT_EQ(rs.RecordCount(), 6);
    EXPECT_EQ(id(), 1);
}

// Ascending order puts Null first and descending puts it last. Ties keep id order, so rows 3 and 6
// (both Null) stay 3, 6 and rows 2 and 4 stay 2, 4. Brackets around a field name are accepted, and
// an empty sort returns to id order under the current filter.
TEST_F(RecordsetSearch, SortPutsNullsFirstIsStableAndUsesJetTextOrder)
{
    rs.setSort("bytRubriek_REF");
    EXPECT_EQ(ids(), QList<int>({3, 6, 2, 4, 1, 5}));
    rs.setSort("bytRubriek_REF DESC");
    EXPECT_EQ(ids(), QList<int>({5, 1, 2, 4, 3, 6}));
    rs.setSort("strAct, idrAct_ID DESC");
    EXPECT_EQ(ids(), QList<int>({5, 4, 2, 3, 6, 1})); // "maaien" = "Maaien"; "Ö" after "O"
    rs.setSort("[dtmMut] ASC, strAct");
    EXPECT_EQ(ids(), QList<int>({3, 4, 5, 1, 2, 6}));
    rs.setFilter("lngStort_REF=10");
    EXPECT_EQ(ids(), QList<int>({5, 1, 2})) << "filter and sort together";
    rs.setSort("");
    EXPECT_EQ(ids(), QList<int>({1, 2, 5}));
}

// The clone starts unfiltered on row 1. Sorting it leaves the original filtered to two rows and
// standing on row 3, the first with stort 11.
TEST_F(RecordsetSearch, ClonesHaveTheirOwnPositionFilterAndSort)
{
    rs.setFilter("lngStort_REF=11");
    Recordset clone = rs.Clone();
    EXPECT_EQ(clone.RecordCount(), 6);
    EXPECT_EQ(clone.Fields("idrAct_ID").Value().toInt(), 1);
    clone.setSort("idrAct_ID DESC");
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(id(), 3);
}

// A bookmark taken on a clone is valid on the original. These are refused: one for a row now
// filtered out, a value that is no bookmark, and one from a separately opened recordset. Reading
// Bookmark at EOF is kNoCurrentRecord.
TEST_F(RecordsetSearch, BookmarksMoveARecordsetToTheRowFoundOnItsClone)
{
    rs.MoveNext();
    Recordset clone = rs.Clone();
    clone.Find("idrAct_ID=5");
    rs.setBookmark(clone.Bookmark());
    EXPECT_EQ(id(), 5);
    const QVariant mark = rs.Bookmark();
    rs.MoveFirst();
    rs.setBookmark(mark);
    EXPECT_EQ(id(), 5);
    rs.setFilter("lngStort_REF=11");
    expectError(err::kInvalidBookmark, [&] { rs.setBookmark(mark); }); // filtered out
    expectError(err::kInvalidBookmark, [&] { rs.setBookmark(QVariant("x")); });
    rs.MoveNext();
    rs.MoveNext();
    expectError(err::kNoCurrentRecord, [&] { rs.Bookmark(); });
    Recordset other;
    other.Open("SELECT * FROM tblAct", conn);
    expectError(err::kInvalidBookmark, [&] { other.setBookmark(mark); });
}

// An optimized field must find the same rows as a plain search and follow Update, AddNew and
// Delete. Row 4 is found by its new name, and the added row is found until it is deleted.
TEST_F(RecordsetSearch, OptimizedFieldFindsTheSameRowsAndFollowsEdits)
{
    rs.Fields("strAct").setOptimize(true);
    rs.Fields("idrAct_ID").setOptimize(true);
    EXPECT_TRUE(rs.Fields("idrAct_ID").Optimize());
    rs.Find("strAct='ÖLFILTER'", 1);
    EXPECT_EQ(id(), 6);
    rs.Find("strAct='maaien'", 0, false);
    EXPECT_EQ(id(), 4);
    rs.Fields("strAct") = QString("Hernoemd");
    rs.Update();
    rs.MoveFirst();
    rs.Find("strAct='hernoemd'");
    EXPECT_EQ(id(), 4);
    rs.MoveFirst();
    // Skipping two rows starts at row 3, past row 2, the only "maaien" left, so the search ends at
    // EOF.
    rs.Find("strAct='maaien'", 2);
    EXPECT_TRUE(rs.EOF_());
    rs.AddNew();
    rs.Fields("strAct") = QString("nieuw");
    rs.Update();
    const int added = id();
    rs.MoveFirst();
    rs.Find(QStringLiteral("idrAct_ID=%1").arg(added));
    EXPECT_EQ(id(), added);
    rs.Delete();
    rs.MoveFirst();
    rs.Find(QStringLiteral("idrAct_ID=%1").arg(added));
    EXPECT_TRUE(rs.EOF_());
}

// The index of an optimized field is made when it is first looked in: the
// rows changed, added and deleted before then are found as they are.
TEST_F(RecordsetSearch, OptimizedFieldFirstSearchedAfterEditsFindsTheRowsAsTheyAre)
{
    rs.MoveFirst();
    rs.Find("strAct='maaien'");
    const int hernoemd = id();
    rs.Fields("strAct").setOptimize(true);
    rs.Fields("strAct") = QString("Hernoemd");
    rs.Update();
    rs.AddNew();
    rs.Fields("strAct") = QString("nieuw");
    rs.Update();
    const int added = id();
    // The clone exists before the Delete, so the row deleted through rs must also be gone from the
    // clone's search.
    Recordset clone = rs.Clone();
    rs.MoveFirst();
    rs.Find("strAct='hernoemd'");
    EXPECT_EQ(id(), hernoemd);
    rs.MoveFirst();
    rs.Find("strAct='NIEUW'");
    EXPECT_EQ(id(), added);
    rs.Delete();
    clone.MoveFirst();
    clone.Find("strAct='nieuw'");
    EXPECT_TRUE(clone.EOF_());
}

// Requery reads the file again under the same filter, so the directly inserted row appears.
// Existing Field objects keep working and the first row becomes current, while an earlier clone
// keeps its old rows.
TEST_F(RecordsetSearch, RequeryRereadsTheFile)
{
    rs.setFilter("lngStort_REF=12");
    Recordset clone = rs.Clone();
    conn.Execute("INSERT INTO tblAct (strAct, lngStort_REF) VALUES ('later', 12)");
    EXPECT_EQ(rs.RecordCount(), 1);
    const Field name = rs.Fields("strAct");
    rs.Requery();
    EXPECT_EQ(name.Value().toString(), "ölfilter") << "field proxies stay valid";
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(id(), 6) << "the first row becomes current";
    EXPECT_EQ(clone.RecordCount(), 6) << "a clone keeps the rows it had";
}
