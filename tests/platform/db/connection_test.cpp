/*
 * Tests the database layer's Connection on files made by the test helpers. The tests cover how a
 * connection string gives the file and the mode, and that a file which is not a database, or is
 * missing, is refused without being changed or created. They check Execute's counts of affected
 * rows and its numbered errors, whose descriptions name the table, column or path involved. A
 * write that breaks a column's range or width is refused as a whole statement or script. All
 * connections on one file share one transaction stack, and nested levels act as savepoints. Many
 * tests compare the file's bytes before and after, to show that a refused operation wrote nothing.
 */
#include "platform/core/error_numbers.h"
#include "platform/db/connection.h"
#include "platform/db/physical_database.h"
#include "platform/db/recordset.h"
#include "test_db.h"

#include "support/read_only_folder.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

using namespace db;
using dbtest::expectError;
using dbtest::fileBytes;
using dbtest::makeDatabase;

// The Data Source key is found whatever its case and surrounding spaces, even after a key such as
// "Data PROVIDER". A value may be quoted: a semicolon inside double quotes stays part of the path,
// and '' inside single quotes becomes one quote. A text with no keys at all is taken as the path
// itself. Only Mode=Read, in any case or spacing, gives read-only; another mode such as Share Deny
// None does not.
TEST(ConnectionString, DataSourceAndMode)
{
    struct Case {
        const char *text;
        const char *file;
        bool readOnly;
    };
    const Case cases[] = {
        {"/data/db.mdb", "/data/db.mdb", false},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/x.mdb;Persist Security Info=False;"
         "Jet OLEDB:Database Password=geheim;",
         "/d/x.mdb", false},
        {"data source = /d/y.mdb ;provider=x", "/d/y.mdb", false},
        {"DATA SOURCE=\"/d/a;b.mdb\";Mode=Read", "/d/a;b.mdb", true},
        {"Data Source='/d/it''s.mdb'; Mode = read", "/d/it's.mdb", true},
        {"Data Source=/d/z.mdb;Mode=Share Deny None", "/d/z.mdb", false},
        // the same file through the hierarchical-data provider
        {"PROVIDER=MSDataShape;Data PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=/d/s.mdb;"
         "Jet OLEDB:Database Password=geheim",
         "/d/s.mdb", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(dataSourceOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.file)) << c.text;
        EXPECT_EQ(readOnlyModeOf(QString::fromUtf8(c.text)), c.readOnly) << c.text;
    }
}

TEST(ConnectionOpen, RefusesWhatIsNotADatabaseAndLeavesItUntouched)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        QByteArray content;
        long number;
    };
    // Four kinds of file that are not SQLite databases: plain text, an empty file, another
    // engine's header, and a SQLite header followed by garbage. An empty file matters because
    // SQLite by itself would open a zero-length file as a new, empty database.
    const Case cases[] = {
        {"text.mdb", "dit is geen database\n", err::kNotADatabase},
        {"empty.mdb", "", err::kNotADatabase},
        {"jet.mdb", QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2000, 'x'), err::kNotADatabase},
        {"broken.mdb", QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\xff'), err::kNotADatabase},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        Connection conn;
        // The description must carry the full path, so the user can see which file was refused.
        const auto e = expectError(c.number, [&] { conn.Open("Provider=x;Data Source=" + path); });
        EXPECT_TRUE(e.description().contains(path)) << e.description().toStdString();
        EXPECT_EQ(fileBytes(path), c.content) << c.name;
        EXPECT_FALSE(conn.isOpen());
    }
    // Exactly the four files written above remain, so no failed open left a journal or other side
    // file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4) << "no journal or other file left behind";
}

TEST(ConnectionOpen, MissingFileIsNotCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nieuw.mdb");
    Connection conn;
    // SQLite would by default create a missing file on open. Here the open must fail with
    // kFileNotFound, and the path must still not exist afterwards. A directory given as the path
    // fails with kCannotOpen instead.
    const auto e = expectError(err::kFileNotFound, [&] { conn.Open(path); });
    EXPECT_TRUE(e.description().contains("nieuw.mdb"));
    EXPECT_FALSE(QFileInfo::exists(path));
    expectError(err::kCannotOpen, [&] { conn.Open(dir.path()); });
}

TEST(ConnectionExecute, RowsAffectedAndErrors)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    Connection conn;
    conn.Open(path);
    // Execute returns the number of rows changed. One insert gives 1, and a VALUES list with two
    // rows gives 2. The update matches both rows with lngStort_REF 7, so it gives 2. The delete
    // removes the one row with 8, and DDL such as CREATE TABLE gives 0. A trailing semicolon is
    // accepted.
    EXPECT_EQ(conn.Execute("INSERT INTO tblAct (lngStort_REF, strAct) VALUES (?, ?)", {7, "a"}), 1);
    EXPECT_EQ(conn.Execute("INSERT INTO tblAct (lngStort_REF, strAct) VALUES (7, 'b'), (8, 'c')"), 2);
    EXPECT_EQ(conn.Execute("UPDATE tblAct SET strAct = ? WHERE lngStort_REF = ?", {"x", 7}), 2);
    EXPECT_EQ(conn.Execute("DELETE FROM tblAct WHERE lngStort_REF = 8;"), 1);
    EXPECT_EQ(conn.Execute("CREATE TABLE tblLeeg (x INTEGER)"), 0);
}

TEST(ConnectionExecute, ErrorsAreDutchAndNameWhatIsWrong)
{
    QTemporaryDir dir;
    Connection conn;
    conn.Open(makeDatabase(dir));
    auto e = expectError(err::kTableNotFound, [&] { conn.Execute("UPDATE tblStort SET x = 1"); });
    EXPECT_TRUE(e.description().contains("'tblStort'")) << e.description().toStdString();
    e = expectError(err::kUnknownColumn, [&] { conn.Execute("INSERT INTO tblAct (strFout) VALUES (1)"); });
    EXPECT_TRUE(e.description().contains("strFout"));
    // A placeholder with no parameter, and a parameter with no placeholder, both raise
    // kParameterCount.
    expectError(err::kParameterCount, [&] { conn.Execute("DELETE FROM tblAct WHERE idrAct_ID = ?"); });
    expectError(err::kParameterCount, [&] { conn.Execute("DELETE FROM tblAct", {1}); });
    expectError(err::kSyntaxError, [&] { conn.Execute("DELET FROM tblAct"); });
    conn.Execute("CREATE UNIQUE INDEX u ON tblInrichting (strObject)");
    conn.Execute("INSERT INTO tblInrichting (strObject) VALUES ('Put')");
    // The unique index compares text without regard to case, so 'put' collides with 'Put', and the
    // error names the column.
    e = expectError(err::kDuplicateKey, [&] { conn.Execute("INSERT INTO tblInrichting (strObject) VALUES ('put')"); });
    EXPECT_TRUE(e.description().contains("strObject")) << "NOCASE: 'put' equals 'Put'";
    e = expectError(err::kNullNotAllowed, [&] { conn.Execute("INSERT INTO tblAct (bytCombineer) VALUES (NULL)"); });
    EXPECT_TRUE(e.description().contains("'bytCombineer'") && e.description().contains("'tblAct'"));
    // a failing script of several statements leaves nothing
    expectError(err::kTableNotFound, [&] {
        conn.Execute("INSERT INTO tblInrichting (strObject) VALUES ('a'); INSERT INTO tblGeen VALUES (1);");
    });
    Recordset rs;
    rs.Open("SELECT * FROM tblInrichting", conn);
    EXPECT_EQ(rs.RecordCount(), 1);
    Connection closed;
    // A Connection that was never opened raises kObjectClosed instead of reaching any file.
    expectError(err::kObjectClosed, [&] { closed.Execute("SELECT 1"); });
}

namespace {
// Counts rows through a Recordset, under the alias n so the field can be read by name.
int count(Connection &conn, const QString &table)
{
    Recordset rs;
    rs.Open("SELECT count(*) AS n FROM " + table, conn);
    return rs.Fields("n").Value().toInt();
}
} // namespace

TEST(ConnectionExecute, WritesBreakingJetRulesAreRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    Connection conn;
    conn.Open(makeDatabase(dir));
    // These two rows are the baseline. After each refused case the loop checks that exactly these
    // rows remain, still with row 'a''s values first, and that bytNieuw does not exist. This shows
    // that the whole statement or script was undone, ALTER TABLE included.
    conn.Execute("INSERT INTO tblAct (lngStort_REF, bytRubriek_REF, intStartAbs, strAct) VALUES (1, 1, 2030, 'a'),"
                 " (1, 2, 2031, 'b')");
    const QString tooLong(51, QLatin1Char('x'));
    struct Case {
        const char *sql;
        QVariantList params;
        long number;
        const char *field;
    };
    // Each case is one step past a column's limit. A byte column takes 0 to 255, so 300 and -1
    // fail. The 16-bit intStartAbs cannot take 40000, and 2^31 is one past the 32-bit maximum.
    // 1e39 is above a single's range, and 1e16 is too large for curBedrag. strAct holds 50
    // characters and strEenheid 20. Text such as '4,5' or 'gisteren' does not convert to a number
    // or date.
    const Case cases[] = {
        {"INSERT INTO tblAct (bytRubriek_REF) VALUES (?)", {300}, err::kNumericOverflow, "bytRubriek_REF"},
        {"INSERT INTO tblAct (bytRubriek_REF) VALUES (-1)", {}, err::kNumericOverflow, "bytRubriek_REF"},
        {"INSERT INTO tblAct (intStartAbs) VALUES (?)", {40000}, err::kNumericOverflow, "intStartAbs"},
        {"INSERT INTO tblAct (lngStort_REF) VALUES (?)", {qlonglong(1) << 31}, err::kNumericOverflow, "lngStort_REF"},
        {"INSERT INTO tblAct (sngKostenPE) VALUES (1e39)", {}, err::kNumericOverflow, "sngKostenPE"},
        {"INSERT INTO tblAct (curBedrag) VALUES (1e16)", {}, err::kNumericOverflow, "curBedrag"},
        {"INSERT INTO tblAct (strAct) VALUES (?)", {tooLong}, err::kFieldTooSmall, "strAct"},
        {"INSERT INTO tblAct (strEenheid) VALUES (?)", {QString(21, QChar(0x00e9))}, err::kFieldTooSmall, "strEenheid"},
        {"INSERT INTO tblAct (sngKostenPE) VALUES ('4,5')", {}, err::kTypeConversion, "sngKostenPE"},
        {"INSERT INTO tblAct (dtmMut) VALUES ('gisteren')", {}, err::kTypeConversion, "dtmMut"},
        // every row of a statement: the first row is fine, the second not
        {"UPDATE tblAct SET intStartAbs = intStartAbs + 30737", {}, err::kNumericOverflow, "intStartAbs"},
        {"INSERT INTO tblAct (strAct) SELECT substr(?, 1, 49 + idrAct_ID) FROM tblAct ORDER BY idrAct_ID",
         {QString(60, QLatin1Char('y'))},
         err::kFieldTooSmall,
         "strAct"},
        // every statement of a text: the first is fine, the second not
        {"INSERT INTO tblAct (strAct) VALUES ('c'); UPDATE tblAct SET bytRubriek_REF = 256",
         {},
         err::kNumericOverflow,
         "bytRubriek_REF"},
        // a column added earlier in the same text is checked by its own type
        {"ALTER TABLE tblAct ADD COLUMN bytNieuw TINYINT; UPDATE tblAct SET bytNieuw = 300",
         {},
         err::kNumericOverflow,
         "bytNieuw"},
    };
    for (const Case &c : cases) {
        // Whatever the cause, the description must quote both the field and 'tblAct'.
        const auto e = expectError(c.number, [&] { conn.Execute(QString::fromUtf8(c.sql), c.params); });
        EXPECT_TRUE(e.description().contains(QStringLiteral("'%1'").arg(QLatin1String(c.field)))
                    && e.description().contains(QLatin1String("'tblAct'")))
            << c.sql << ": " << e.description().toStdString();
        Recordset rs;
        rs.Open("SELECT * FROM tblAct ORDER BY idrAct_ID", conn);
        ASSERT_EQ(rs.RecordCount(), 2) << c.sql;
        EXPECT_EQ(rs.Fields("strAct").Value().toString(), "a") << c.sql;
        EXPECT_EQ(rs.Fields("intStartAbs").Value().toInt(), 2030) << c.sql;
        EXPECT_EQ(rs.Fields("bytRubriek_REF").Value().toInt(), 1) << c.sql;
        EXPECT_LT(rs.fieldIndex("bytNieuw"), 0) << c.sql;
    }
    // What keeps the rules passes, also at the edges of the ranges.
    EXPECT_EQ(conn.Execute("UPDATE tblAct SET bytRubriek_REF = 255, intStartAbs = -32768, strAct = ?,"
                           " sngKostenPE = '4.5', dtmMut = ? WHERE strAct = 'a'",
                           {QString(50, QChar(0x00d6)), QDateTime(QDate(2030, 1, 1), QTime(0, 0))}),
              1);
}

TEST(ConnectionExecute, RefusedWriteInsideATransactionKeepsTheEarlierWrites)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    {
        Connection conn;
        conn.Open(path);
        // A refused statement inside a transaction undoes only itself. The inserts before and
        // after it are committed, so a new connection counts 2 rows.
        conn.BeginTrans();
        conn.Execute("INSERT INTO tblInrichting (strObject) VALUES ('Put 1')");
        expectError(err::kFieldTooSmall,
                    [&] { conn.Execute("INSERT INTO tblInrichting (strObject) VALUES (?)", {QString(60, 'p')}); });
        conn.Execute("INSERT INTO tblInrichting (strObject) VALUES ('Put 2')");
        conn.CommitTrans();
    }
    Connection conn;
    conn.Open(path);
    EXPECT_EQ(count(conn, "tblInrichting"), 2);
}

TEST(ConnectionExecute, OldOutOfRuleValuesDoNotBlockChangesToOtherColumns)
{
    QTemporaryDir dir;
    // A row written around the rules (as an old file may hold one).
    const QString path = makeDatabase(dir, QString::fromUtf8(dbtest::kSchema)
                                               + "INSERT INTO tblAct (bytRubriek_REF, strAct) VALUES (999, 'a');");
    Connection conn;
    conn.Open(path);
    EXPECT_EQ(conn.Execute("UPDATE tblAct SET strAct = 'b'"), 1);
    expectError(err::kNumericOverflow, [&] { conn.Execute("UPDATE tblAct SET bytRubriek_REF = 998"); });
    EXPECT_EQ(conn.Execute("DELETE FROM tblAct"), 1);
}

TEST(ConnectionOpen, RequiredTablesMissingIsAClearErrorAndTheFileStaysAsItWas)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    const QByteArray before = fileBytes(path);
    Connection conn;
    const auto e = expectError(err::kTableNotFound, [&] {
        // Required tables are matched without regard to case, so TBLACT and tblSYS count as
        // present. The error lists only the missing ones, quoted and in the spelling given. The
        // connection stays closed and the file's bytes are unchanged. The second Open passes
        // because every name given exists under some case.
        conn.Open("Data Source=" + path, {"TBLACT", "tblStort", "tblSYS", "tblTonnage"});
    });
    EXPECT_TRUE(e.description().contains(path)) << e.description().toStdString();
    EXPECT_TRUE(e.description().contains("'tblStort'") && e.description().contains("'tblTonnage'"))
        << e.description().toStdString();
    EXPECT_FALSE(e.description().contains("TBLACT") || e.description().contains("'tblSYS'"));
    EXPECT_FALSE(conn.isOpen());
    EXPECT_EQ(fileBytes(path), before);

    conn.Open(path, {"TBLACT", "tblinrichting", "tblSYS"});
    EXPECT_TRUE(conn.isOpen());
}

TEST(ConnectionTransactions, RollbackSpansLogicalConnectionsOnOneFile)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    Connection a, b;
    a.Open(path);
    b.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + QDir(dir.path()).filePath("./data.mdb"));
    // The path reaches the same file through a provider string and a "./" segment, yet both
    // connections share one physical handle. Because of that, the transaction begun on a also
    // covers b's Execute and b's recordset insert, and a's rollback removes all of them.
    EXPECT_EQ(a.physical(), b.physical()) << "one handle per file";
    EXPECT_EQ(a.BeginTrans(), 1);
    a.Execute("INSERT INTO tblInrichting (strObject) VALUES ('a')");
    b.Execute("INSERT INTO tblInrichting (strObject) VALUES ('b')");
    Recordset rs;
    rs.Open("SELECT * FROM tblAct", b, LockType::Optimistic);
    rs.AddNew();
    rs.Fields("strAct") = QString("via recordset");
    rs.Update();
    a.RollbackTrans();
    EXPECT_EQ(count(b, "tblInrichting"), 0);
    EXPECT_EQ(count(b, "tblAct"), 0);
    rs.Close();
    a.Close();
    b.Close();
    Connection c;
    c.Open(path);
    EXPECT_EQ(count(c, "tblInrichting"), 0) << "nothing reached the file";
}

TEST(ConnectionTransactions, NestedLevelsAreSavepoints)
{
    QTemporaryDir dir;
    Connection a, b;
    a.Open(makeDatabase(dir));
    b.Open(a.filePath());
    // BeginTrans returns the new depth of the shared stack, whichever connection calls it. b's
    // rollback at level 2 undoes only 'binnen'. a's second level commits 'tweede' into level 1,
    // and the outer commit writes both rows. After that no level is open, so a commit or rollback
    // on either connection raises kNoTransaction.
    EXPECT_EQ(a.BeginTrans(), 1);
    a.Execute("INSERT INTO tblInrichting (strObject) VALUES ('buiten')");
    EXPECT_EQ(b.BeginTrans(), 2);
    b.Execute("INSERT INTO tblInrichting (strObject) VALUES ('binnen')");
    b.RollbackTrans();
    EXPECT_EQ(count(a, "tblInrichting"), 1);
    EXPECT_EQ(a.BeginTrans(), 2);
    a.Execute("INSERT INTO tblInrichting (strObject) VALUES ('tweede')");
    a.CommitTrans();
    a.CommitTrans();
    EXPECT_EQ(count(b, "tblInrichting"), 2);
    expectError(err::kNoTransaction, [&] { a.CommitTrans(); });
    expectError(err::kNoTransaction, [&] { b.RollbackTrans(); });
}

TEST(ConnectionTransactions, ClosingRollsBackTheLevelsItBegan)
{
    QTemporaryDir dir;
    Connection keep;
    keep.Open(makeDatabase(dir));
    {
        Connection temp;
        temp.Open(keep.filePath());
        temp.BeginTrans();
        temp.Execute("INSERT INTO tblInrichting (strObject) VALUES ('weg')");
    }
    EXPECT_EQ(count(keep, "tblInrichting"), 0);
    EXPECT_EQ(keep.physical()->transactionDepth(), 0);
}

// Another program or user replaced or removed the file under an open
// connection (a new file made over it, say): the write is refused, and the
// user reads why, not that the file would be read-only.
TEST(ConnectionFileGone, WriteSaysTheFileWasReplacedOrRemoved)
{
    for (const bool replaced : {true, false}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        QTemporaryDir dir;
        const QString path = makeDatabase(dir);
        Connection conn;
        conn.Open(path);
        conn.Execute("INSERT INTO tblAct (strAct) VALUES ('eerst')");
        const QString other = makeDatabase(dir, QString::fromUtf8(dbtest::kSchema), QStringLiteral("ander.mdb"));
        const QByteArray otherBytes = fileBytes(other);
        if (replaced) {
            // rename puts the other file at the path, while the open handle still refers to the
            // old file. The write must not go to either of them, and the message must name the
            // path.
            ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
        } else {
            ASSERT_TRUE(QFile::remove(path));
        }

        const auto e = expectError(err::kCannotOpen, [&] { conn.Execute("INSERT INTO tblAct (strAct) VALUES ('x')"); });
        EXPECT_EQ(e.description().toStdString(),
                  ("Het databestand '" + path
                   + "' is vervangen of verwijderd door een ander programma of een andere gebruiker; de wijziging is "
                     "niet opgeslagen.")
                      .toStdString());
        if (replaced) {
            // Only after a replacement: the new file's bytes stay exactly as they were made.
            EXPECT_EQ(fileBytes(path), otherBytes) << "the new file is left alone";
        }
    }
}

TEST(ConnectionReadOnly, ModeReadRefusesWrites)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    const QByteArray before = fileBytes(path);
    Connection conn;
    conn.Open("Data Source=" + path + ";Mode=Read");
    EXPECT_TRUE(conn.isReadOnly());
    const auto e = expectError(err::kReadOnly, [&] { conn.Execute("DELETE FROM tblAct"); });
    EXPECT_TRUE(e.description().contains("alleen-lezen"));
    Recordset rs;
    rs.Open("SELECT * FROM tblAct", conn, LockType::Optimistic);
    // Under Mode=Read an optimistic recordset reports that it cannot be updated. AddNew raises the
    // same kReadOnly as Execute, and the file's bytes stay as before.
    EXPECT_FALSE(rs.isUpdatable());
    expectError(err::kReadOnly, [&] { rs.AddNew(); });
    EXPECT_EQ(fileBytes(path), before);
}

TEST(ConnectionReadOnly, ReadOnlyFileOpensAndRefusesWrites)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    // The file is made owner-read-only and the folder is made non-writable. Opening must still
    // succeed, in read-only mode, and the count still works.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Permissions do not bind root, so the file is opened as an ordinary
    // user would open it.
    ASSERT_TRUE(testsupport::runAsOrdinaryUser([&] {
        Connection conn;
        conn.Open(path);
        EXPECT_TRUE(conn.isReadOnly());
        EXPECT_EQ(count(conn, "tblAct"), 0);
        expectError(err::kReadOnly, [&] { conn.Execute("INSERT INTO tblAct (strAct) VALUES ('x')"); });
    }));
    // Write permission is restored afterwards, so the temporary folder and file can be removed
    // when dir goes out of scope.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
