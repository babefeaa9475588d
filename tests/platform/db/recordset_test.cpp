/*
 * Tests Recordset navigation, field lookup, typed reading, parameter binding and updatability. The
 * Fixture opens a fresh database with three rows, "post 1" to "post 3" under stort 1, and
 * RecordsetNavigation and RecordsetUpdatability share it under two names. The reading tests build
 * files through plain SQL with values Jet would not write, to pin how such values come back.
 * Expected errors are checked by number through expectError.
 */
#include "platform/core/error_numbers.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "support/time_zone.h"
#include "test_db.h"

#include "platform/db/jet_types.h"

#include <limits>

using namespace db;
using dbtest::expectError;
using dbtest::makeDatabase;

namespace {

struct Fixture : ::testing::Test {
    QTemporaryDir dir;
    Connection conn;
    void SetUp() override
    {
        conn.Open(makeDatabase(dir));
        for (int i = 1; i <= 3; ++i)
            conn.Execute("INSERT INTO tblAct (lngStort_REF, strAct) VALUES (1, ?)", {QString("post %1").arg(i)});
    }
};

} // namespace

using RecordsetNavigation = Fixture;

// With no rows, MoveFirst and MoveLast are allowed and change nothing, while relative moves and
// reading a value raise kNoCurrentRecord.
TEST_F(RecordsetNavigation, EmptyRecordsetStandsAtBothEnds)
{
    Recordset rs;
    rs.Open("SELECT * FROM tblAct WHERE lngStort_REF = ?", conn, LockType::ReadOnly, {99});
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.EOF_());
    EXPECT_EQ(rs.RecordCount(), 0);
    rs.MoveFirst(); // allowed, stays
    rs.MoveLast();
    EXPECT_TRUE(rs.BOF() && rs.EOF_());
    expectError(err::kNoCurrentRecord, [&] { rs.MoveNext(); });
    expectError(err::kNoCurrentRecord, [&] { rs.MovePrevious(); });
    expectError(err::kNoCurrentRecord, [&] { rs.Move(1); });
    expectError(err::kNoCurrentRecord, [&] { rs.Fields("strAct").Value(); });
}

// MovePrevious from the first row reaches BOF, and a second MovePrevious is an error, as is
// MoveNext at EOF. Move(n) counts from the current position, with EOF one past the last row and
// BOF one before the first. So Move(-2) from EOF lands on "post 2", and Move(3) from BOF lands on
// "post 3". A move past an end stops there.
TEST_F(RecordsetNavigation, MovesFollowAdo)
{
    Recordset rs;
    rs.Open("SELECT * FROM tblAct ORDER BY idrAct_ID", conn);
    EXPECT_FALSE(rs.BOF());
    EXPECT_EQ(rs.Fields("strAct").Value().toString(), "post 1");
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_FALSE(rs.EOF_());
    expectError(err::kNoCurrentRecord, [&] { rs.MovePrevious(); });
    expectError(err::kNoCurrentRecord, [&] { rs.Fields("strAct").Value(); });
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("strAct").Value().toString(), "post 1");
    rs.MoveLast();
    EXPECT_EQ(rs.Fields("strAct").Value().toString(), "post 3");
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF_());
    const auto e = expectError(err::kNoCurrentRecord, [&] { rs.MoveNext(); });
    EXPECT_FALSE(e.description().isEmpty());
    rs.Move(-2);
    EXPECT_EQ(rs.Fields("strAct").Value().toString(), "post 2");
    rs.Move(5);
    EXPECT_TRUE(rs.EOF_());
    rs.MoveFirst();
    rs.Move(-3);
    EXPECT_TRUE(rs.BOF());
    rs.Move(3);
    EXPECT_EQ(rs.Fields("strAct").Value().toString(), "post 3");
    EXPECT_EQ(rs.RecordCount(), 3);
}

// Recordset needs SQLite's column metadata to learn the base table and column of each result
// column.
TEST(SqliteBuild, HasColumnMetadata)
{
    // Base table and column of each result column decide updatability.
    EXPECT_EQ(sqlite3_compileoption_used("ENABLE_COLUMN_METADATA"), 1);
}

// Names match without case and may carry a table prefix, and table() gives the base table through
// a join alias. The query yields tblAct's 13 columns plus strObject, so strObject is index 13 and
// index 14 is out of range. Unknown names are reported quoted.
TEST_F(RecordsetNavigation, FieldsByNameIgnoreCaseAndUnknownNamesAreErrors)
{
    Recordset rs;
    // ON 0 never matches, so strObject is Null in each row; only the column list matters here.
    rs.Open("SELECT a.*, i.strObject FROM tblAct a LEFT JOIN tblInrichting i ON 0", conn);
    EXPECT_EQ(rs.Fields("STRACT").Name(), "strAct");
    EXPECT_EQ(rs.Fields("tblAct.idrAct_ID").Name(), "idrAct_ID");
    EXPECT_EQ(rs.Fields(0).Name(), "idrAct_ID");
    EXPECT_EQ(rs.FieldCount(), 14);
    EXPECT_EQ(rs.fieldIndex("strobject"), 13);
    EXPECT_EQ(rs.fieldIndex("geen"), -1);
    auto e = expectError(err::kItemNotFound, [&] { rs.Fields("bytprov_REf"); });
    EXPECT_TRUE(e.description().contains("'bytprov_REf'"));
    expectError(err::kItemNotFound, [&] { rs.Fields(14); });
    EXPECT_EQ(rs.Fields("strEenheid").DefinedSize(), 20);
    EXPECT_EQ(rs.Fields("strEenheid").Type(), JetKind::Text);
    EXPECT_EQ(rs.Fields("idrAct_ID").Type(), JetKind::AutoNumber);
    EXPECT_EQ(rs.Fields("strObject").table(), "tblInrichting");
}

// Each kind reads as one QVariant type: int for AutoNumber, Long, Byte and Integer, float for
// Single, double for Double and Currency, QDateTime for Date, bool for YesNo, and Null where
// nothing is stored. Currency stays double even for 12, and a stored 1 reads as True.
TEST_F(RecordsetNavigation, ValuesAreTypedByDeclaredType)
{
    conn.Execute("DELETE FROM tblAct");
    conn.Execute("INSERT INTO tblAct (lngStort_REF, bytRubriek_REF, intStartAbs, strAct, sngKostenPE, dblFactor, "
                 "curBedrag, dtmMut, memOpm, blnActief) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {70000, 5, -3, QString("Ö"), 34.444443, 0.1, 12.5, QDateTime(QDate(2030, 1, 1), QTime(8, 30)),
                  QString("lang"), true});
    conn.Execute("INSERT INTO tblAct (blnActief, curBedrag) VALUES (1, 12)"); // any non-zero is True
    Recordset rs;
    rs.Open("SELECT * FROM tblAct ORDER BY idrAct_ID", conn);
    struct Case {
        const char *field;
        QVariant value;
    };
    const Case cases[] = {
        {"idrAct_ID", rs.Fields("idrAct_ID").Value().toInt()},
        {"lngStort_REF", 70000},
        {"bytRubriek_REF", 5},
        {"intStartAbs", -3},
        {"strAct", QString("Ö")},
        {"sngKostenPE", QVariant(34.444443f)},
        {"dblFactor", 0.1},
        {"curBedrag", 12.5},
        {"dtmMut", QDateTime(QDate(2030, 1, 1), QTime(8, 30))},
        {"memOpm", QString("lang")},
        {"blnActief", true},
        {"strEenheid", QVariant()},
    };
    for (const Case &c : cases) {
        const QVariant v = rs.Fields(c.field).Value();
        EXPECT_EQ(v.typeId(), c.value.typeId()) << c.field;
        EXPECT_EQ(v, c.value) << c.field;
    }
    EXPECT_EQ(rs.Fields("idrAct_ID").Value().typeId(), QMetaType::Int);
    EXPECT_TRUE(isNull(rs.Fields("strEenheid").Value()));
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("blnActief").Value(), QVariant(true));
    EXPECT_EQ(rs.Fields("curBedrag").Value().typeId(), QMetaType::Double);
}

TEST(RecordsetReading, ADecimalInAWholeNumberColumnIsRoundedOrHandedBackAsStored)
{
    // As in a damaged file: values Jet would never have written.
    QTemporaryDir dir;
    Connection conn;
    conn.Open(makeDatabase(dir, QString::fromUtf8(dbtest::kSchema)
                                    + QStringLiteral("INSERT INTO tblAct (idrAct_ID, lngStort_REF, bytRubriek_REF, "
                                                     "intStartAbs) VALUES (1, 2.5, 3.5, -2147483648.4);"
                                                     "INSERT INTO tblAct (idrAct_ID, lngStort_REF, bytRubriek_REF, "
                                                     "intStartAbs) VALUES (2, 3000000000.5, 1e300, -1e300);"
                                                     "INSERT INTO tblAct (idrAct_ID, lngStort_REF, bytRubriek_REF, "
                                                     "intStartAbs) VALUES (3, 2147483647.5, 9e999, 'x');")));
    Recordset rs;
    rs.Open("SELECT lngStort_REF, bytRubriek_REF, intStartAbs FROM tblAct ORDER BY idrAct_ID", conn);
    const QVariant expected[3][3] = {
        // Whole after Jet's rounding, half to even.
        {2, 4, std::numeric_limits<int>::min()},
        // Beyond a Long: as stored, like any value that does not fit its type.
        {3000000000.5, 1e300, -1e300},
        {2147483647.5, std::numeric_limits<double>::infinity(), QStringLiteral("x")},
    };
    for (int row = 0; row < 3; ++row, rs.MoveNext()) {
        for (int col = 0; col < 3; ++col) {
            const QVariant v = rs.Fields(col).Value();
            EXPECT_EQ(v.typeId(), expected[row][col].typeId()) << row << "/" << col;
            EXPECT_EQ(v, expected[row][col]) << row << "/" << col;
        }
    }
}

// Dates come out of the rows as the file's reader gives them, whenever
// they are first asked for and by whatever way (a field, the values of a
// row, an order, a search): every form the reader takes, texts that are no
// date, and, under a zone with summer time, a time the change to summer
// time skips and one it passes twice.
TEST(RecordsetReading, DatesAreReadAsTheFileHoldsThem)
{
    // The zone holds for the whole test, so the 2:30 skipped in spring and the 2:30 passed twice
    // in autumn are read under summer time.
    const testsupport::TimeZone zone("Europe/Amsterdam");
    const QStringList teksten = {"2030-01-01 08:30:00",
                                 "2030-01-01",
                                 "2030-01-01T08:30:00",
                                 "2030-01-01 08:30:00.250",
                                 "2030-01-01 08:30",
                                 "2024-03-31 02:30:00",
                                 "2024-10-27 02:30:00",
                                 "2030-02-30 00:00:00",
                                 "geen datum",
                                 "1999-12-31 23:59:59",
                                 QString()};
    // Each text goes into its own quoted row, and a null QString becomes SQL NULL, so the ids
    // follow the list order.
    QString sql = QString::fromUtf8(dbtest::kSchema);
    for (const QString &t : teksten)
        sql += QStringLiteral("INSERT INTO tblAct (lngStort_REF, dtmMut) VALUES (1, %1);")
                   .arg(t.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + t + QLatin1Char('\''));
    QTemporaryDir dir;
    const QString path = makeDatabase(dir, sql);

    // What the file's reader gives for each row, in the order of the ids.
    QVariantList verwacht;
    {
        // readColumn on a raw SQLite statement gives the reference values without going through
        // Recordset.
        sqlite3 *h = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(h, "SELECT dtmMut FROM tblAct ORDER BY idrAct_ID", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            verwacht << readColumn(stmt, 0, JetKind::Date);
        sqlite3_finalize(stmt);
        sqlite3_close(h);
    }
    ASSERT_EQ(verwacht.size(), teksten.size());
    // Only the plain form is pinned as a QDateTime; the other rows are just compared to what the
    // reader gives.
    EXPECT_EQ(verwacht[0].typeId(), QMetaType::QDateTime);

    Connection conn;
    conn.Open(path);
    const auto open = [&conn](Recordset &rs) {
        rs.Open(QStringLiteral("SELECT idrAct_ID, dtmMut FROM tblAct ORDER BY idrAct_ID"), conn);
    };
    // By field, and by the values of each row.
    for (const bool perVeld : {true, false}) {
        Recordset rs;
        open(rs);
        for (int i = 0; !rs.EOF_(); rs.MoveNext(), ++i) {
            QVariant v;
            if (perVeld) {
                v = rs.Fields(1).Value();
            } else {
                const QVariant *waarden[1];
                rs.fieldValues({1}, waarden);
                v = *waarden[0];
            }
            EXPECT_EQ(v.typeId(), verwacht[i].typeId()) << teksten[i].toStdString() << (perVeld ? "" : " in a row");
            EXPECT_EQ(v, verwacht[i]) << teksten[i].toStdString() << (perVeld ? "" : " in a row");
        }
    }
    // An order and a search on rows whose dates nobody has asked for give
    // what they give once every date has been read.
    const auto ids = [](Recordset &rs) {
        QList<int> list;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            list << rs.Fields(0).Value().toInt();
        return list;
    };
    // gelezen has every date read before sorting and vers has none. Sort, search and filter must
    // give the same result when they are the first to read a date.
    Recordset gelezen, vers;
    open(gelezen);
    for (gelezen.MoveFirst(); !gelezen.EOF_(); gelezen.MoveNext())
        gelezen.Fields(1).Value();
    open(vers);
    for (Recordset *rs : {&gelezen, &vers})
        rs->setSort(QStringLiteral("dtmMut DESC, idrAct_ID"));
    EXPECT_EQ(ids(vers), ids(gelezen));
    Recordset zoekGelezen, zoekVers;
    open(zoekGelezen);
    for (zoekGelezen.MoveFirst(); !zoekGelezen.EOF_(); zoekGelezen.MoveNext())
        zoekGelezen.Fields(1).Value();
    open(zoekVers);
    for (Recordset *rs : {&zoekGelezen, &zoekVers}) {
        rs->MoveFirst();
        rs->Find(QStringLiteral("dtmMut=#2030-01-01#"));
    }
    ASSERT_FALSE(zoekVers.EOF_());
    EXPECT_EQ(zoekVers.Fields(0).Value(), zoekGelezen.Fields(0).Value());
    for (Recordset *rs : {&gelezen, &vers})
        rs->setFilter(QStringLiteral("dtmMut>#1/1/2025#"));
    EXPECT_EQ(ids(vers), ids(gelezen));
    EXPECT_EQ(vers.RecordCount(), 5);
}

// The quote and semicolon are stored and matched as plain text, with the match ignoring case. Too
// few parameters, a statement other than SELECT, or an unknown table fails the Open and leaves the
// recordset closed, after which calls raise kObjectClosed.
TEST_F(RecordsetNavigation, ParametersAreBoundNeverJoinedIntoText)
{
    conn.Execute("INSERT INTO tblAct (strAct) VALUES (?)", {QString("O'Brien; DROP TABLE tblAct")});
    Recordset rs;
    rs.Open("SELECT * FROM tblAct WHERE strAct = ?", conn, LockType::ReadOnly, {QString("o'brien; drop table tblact")});
    EXPECT_EQ(rs.RecordCount(), 1) << "text equality ignores case";
    expectError(err::kParameterCount, [&] { rs.Open("SELECT * FROM tblAct WHERE strAct = ?", conn); });
    expectError(err::kInvalidArgument, [&] { rs.Open("DELETE FROM tblAct", conn); });
    expectError(err::kTableNotFound, [&] { rs.Open("SELECT * FROM tblGeen", conn); });
    EXPECT_FALSE(rs.isOpen());
    expectError(err::kObjectClosed, [&] { rs.EOF_(); });
}

using RecordsetUpdatability = Fixture;

// In these cases a recordset is updatable when its lock is not ReadOnly and its query reads one
// table without DISTINCT or an aggregate. A subset of the columns in any order is still updatable.
// Setting a value on a read-only one raises kReadOnly.
TEST_F(RecordsetUpdatability, WhoMayEdit)
{
    conn.Execute("INSERT INTO tblSYS VALUES ('versie', '30')");
    struct Case {
        const char *sql;
        LockType lock;
        bool updatable;
    };
    const Case cases[] = {
        {"SELECT * FROM tblAct", LockType::Optimistic, true},
        {"SELECT strAct, idrAct_ID FROM tblAct WHERE lngStort_REF = 1", LockType::Pessimistic, true},
        {"SELECT * FROM tblAct", LockType::ReadOnly, false},
        {"SELECT strSYSvalue FROM tblSYS WHERE strSYS_ID='versie'", LockType::Optimistic, true},
        {"SELECT tblAct.*, tblInrichting.strObject FROM tblInrichting INNER JOIN tblAct ON "
         "tblInrichting.idrInrichting_ID = tblAct.lngStort_REF",
         LockType::Optimistic, false},
        {"SELECT DISTINCT strAct FROM tblAct", LockType::Optimistic, false},
        {"SELECT count(*) AS n FROM tblAct", LockType::Optimistic, false},
    };
    for (const Case &c : cases) {
        Recordset rs;
        rs.Open(c.sql, conn, c.lock);
        EXPECT_EQ(rs.isUpdatable(), c.updatable) << c.sql;
        // The edit needs a current row; any field kind gets the value 1.
        if (!c.updatable && !rs.EOF_())
            expectError(err::kReadOnly, [&] { rs.Fields(0).setValue(1); });
    }
}

// tblSYS has no AutoNumber, yet the update reaches only the row it was read from. The other row,
// holding the same value, stays 30, and assigning 31 to the text field stores "31".
TEST_F(RecordsetUpdatability, TableWithoutAutoNumberIsEditedByItsRow)
{
    conn.Execute("INSERT INTO tblSYS VALUES ('versie', '30'), ('ander', '30')");
    Recordset rs;
    rs.Open("SELECT strSYSvalue FROM tblSYS WHERE strSYS_ID='versie'", conn, LockType::Optimistic);
    rs.Fields("strSYSvalue") = 31;
    rs.Update();
    Recordset check;
    check.Open("SELECT strSYS_ID, strSYSvalue FROM tblSYS ORDER BY strSYS_ID", conn);
    EXPECT_EQ(check.Fields("strSYSvalue").Value().toString(), "30"); // 'ander'
    check.MoveNext();
    EXPECT_EQ(check.Fields("strSYSvalue").Value().toString(), "31");
}

// Open without a lock gives a read-only recordset. Assignment, AddNew and Delete raise kReadOnly
// without starting an edit, and a clone cannot gain a lock its source lacks.
TEST_F(RecordsetUpdatability, ReadOnlyRecordsetRefusesEveryEdit)
{
    Recordset rs;
    rs.Open("SELECT * FROM tblAct", conn);
    expectError(err::kReadOnly, [&] { rs.Fields("strAct") = QString("x"); });
    expectError(err::kReadOnly, [&] { rs.AddNew(); });
    expectError(err::kReadOnly, [&] { rs.Delete(); });
    EXPECT_EQ(rs.EditMode(), EditMode::None);
    Recordset clone = rs.Clone(LockType::Optimistic);
    EXPECT_FALSE(clone.isUpdatable()) << "a clone of a read-only recordset stays read-only";
}
