// The format version of a data file and its upgrade: the columns later
// versions added with their values, the widened unit column, the version
// stamp, and the upgrade as one transaction.

#include "shell_test_env.h"

#include "shell/connection_strings.h"
#include "shell/datafile_upgrade.h"
#include "shell/datafile_version.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/db/catalog.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include "support/sqlite_shell.h"

#include "records/datafile_columns.h"

#include <algorithm>
#include <optional>

namespace {

using namespace shelltest;
using db::JetKind;
using ui::Icon;

// Fixture whose helpers reach the upgrade through the data connection string built from a path,
// and read a column's catalog entry through a separate connection opened on the bare path.
class DataFileUpgrade : public ShellTest {
protected:
    // The tests expect true when the file was upgraded and false when it was already current; a
    // failing upgrade reaches them as a thrown platform::Error instead.
    static bool upgrade(const QString &pad) { return modCompress::UpgradeDatabestand(modMain::pfunConnStrData(pad)); }

    // Opens a new connection on each call, so it reads whatever the upgrade left in the file. An
    // empty optional means the table has no such column.
    static std::optional<db::ColumnInfo> column(const QString &pad, const char *table, const char *name)
    {
        db::Connection cn;
        cn.Open(pad);
        return db::Catalog(cn).column(QLatin1String(table), QLatin1String(name));
    }
};

// One column the upgrade adds, with what every existing row holds after it
// (in id order; "<null>" for an empty value).
struct KolomGeval {
    const char *table;
    const char *column;
    // The column's type as the catalog reports it, compared with ColumnInfo::kind.
    JetKind kind;
    // The declared width; 0 for every non-text kind in the table below, and 50 for the widened
    // unit column.
    int width;
    // When set, the test also requires the catalog default to read as 0, matching the "0" in every
    // row.
    bool notNull;
    const char *values; // as SQLite gives them, joined by "|"
};

// One entry per added column. tblStort entries list two values and tblAct entries three, one per
// row of the old-format file. For example, dtmAanvangNazorg gets a date in the first site's row
// but stays empty in the second.
const KolomGeval kKolommen[] = {
    {"tblStort", "sngAppKostenPerc", JetKind::Single, 0, false, "3.0|3.0"},
    {"tblStort", "sngRapEvalPerHa", JetKind::Currency, 0, false, "225|225"},
    {"tblStort", "sngOnvoorzien", JetKind::Single, 0, false, "10.0|10.0"},
    {"tblStort", "sngOntwerpdirectie", JetKind::Single, 0, false, "12.0|12.0"},
    {"tblStort", "memStandaardExportDir", JetKind::Memo, 0, false, "c:\\|c:\\"},
    {"tblStort", "dtmAanvangNazorg", JetKind::Date, 0, false, "2012-01-01 00:00:00|<null>"},
    {"tblStort", "sngRapEvalMin", JetKind::Currency, 0, false, "3500|3500"},
    {"tblStort", "sngRapEvalMax", JetKind::Currency, 0, false, "9000|9000"},
    {"tblStort", "bytRapEval", JetKind::Byte, 0, false, "0|0"},
    {"tblAct", "strEenheid", JetKind::Text, 50, false, "m2|meting per jaar|<null>"},
    {"tblAct", "bytCombineer", JetKind::Byte, 0, true, "0|0|0"},
    {"tblAct", "bytTypeVervangingsToeslag", JetKind::Byte, 0, true, "0|0|0"},
    {"tblAct", "sngVervangingsToeslagPerc", JetKind::Single, 0, false, "<null>|<null>|<null>"},
};

// Only tblStort and tblAct are told apart: any other table name is ordered by idrAct_ID. For
// example, two tblStort rows holding 3.0 yield "3.0|3.0".
QString values(const QString &pad, const char *table, const char *column)
{
    const QString id =
        QLatin1String(table) == QLatin1String("tblStort") ? QStringLiteral("idrStort_ID") : QStringLiteral("idrAct_ID");
    // The ordered subquery makes group_concat join the values in id order. The CAST makes numbers
    // compare as the text SQLite prints for them.
    return scalar(pad, QStringLiteral("SELECT group_concat(coalesce(CAST(%1 AS TEXT), '<null>'), '|') "
                                      "FROM (SELECT %1 FROM %2 ORDER BY %3)")
                           .arg(QLatin1String(column), QLatin1String(table), id));
}

TEST_F(DataFileUpgrade, OldestFormatGainsEveryColumnWithItsValuesAndTheStamp)
{
    const QString pad = oldFormatFile();
    // The old-format file starts at version 20, so it takes the full upgrade.
    EXPECT_EQ(modCompress::pfunVersieDatabestand(pad), 20);
    // The notice the upgrade shows is registered before the call that shows it.
    expectUpgradeNotice();

    EXPECT_TRUE(upgrade(pad));

    for (const KolomGeval &k : kKolommen) {
        // Labels any failure inside the loop with its table and column.
        SCOPED_TRACE(std::string(k.table) + "." + k.column);
        const auto info = column(pad, k.table, k.column);
        // ASSERT ends the test here because the checks below dereference info.
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->kind, k.kind);
        EXPECT_EQ(info->width, k.width);
        EXPECT_EQ(info->notNull, k.notNull);
        // Only NOT NULL columns are checked for a default, since adding such a column to a table
        // with rows needs one.
        if (k.notNull) {
            EXPECT_EQ(info->defaultValue.toInt(), 0);
        }
        EXPECT_EQ(values(pad, k.table, k.column), QLatin1String(k.values));
    }
    // Both the raw version row and the version read by pfunVersieDatabestand must say 30.
    EXPECT_EQ(versionRowOf(pad), QStringLiteral("30"));
    EXPECT_EQ(modCompress::pfunVersieDatabestand(pad), 30);
    EXPECT_FALSE(column(pad, "tblAct", "strEenheidOUD").has_value());

    // The rows, their ids and the AutoNumber sequence are kept; the unit
    // takes 50 characters now.
    EXPECT_EQ(scalar(pad, QStringLiteral("SELECT group_concat(idrAct_ID || ':' || strAct, '|') FROM tblAct")),
              QStringLiteral("1:Maaien|2:Zettingsmeting|3:Inspectie"));
    // A unit of exactly 50 characters must be accepted now that the column is wider.
    runSql(pad, QStringLiteral("INSERT INTO tblAct (lngStort_REF, strAct, strEenheid) "
                               "VALUES (1, 'Nieuw', '12345678901234567890123456789012345678901234567890');"));
    // After ids 1 to 3 were kept, the new row gets 4, so the AutoNumber sequence went on rather
    // than starting over.
    EXPECT_EQ(scalar(pad, QStringLiteral("SELECT max(idrAct_ID) FROM tblAct")), QStringLiteral("4"));
}

// What the program relies on of a file's schema, read through SQLite's own
// pragmas: every table with its columns (by name; the upgrade appends its
// columns, so their order differs from the template's) with declared type,
// collation, NOT NULL, default and key, and every index with its kind and
// its key columns with their collation. One line each, sorted.
QStringList schemaFacts(const QString &pad)
{
    // The file is opened read-only. Failed EXPECTs do not return, so sqlite3_close at the end is
    // still reached.
    sqlite3 *h = nullptr;
    EXPECT_EQ(sqlite3_open_v2(pad.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Columns of the file may be declared with the program's JET collation, so it is registered on
    // this raw handle before any statement runs.
    db::registerJetCollation(h);
    // Returns every row of one query as strings, with a NULL cell as "<null>". A failed prepare is
    // reported and leaves stmt null, so no rows come back.
    const auto rows = [&](const QString &sql) {
        std::vector<QStringList> out;
        sqlite3_stmt *stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        // The stmt check covers a failed prepare; stepping a null statement is not allowed.
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
                row << (t ? QString::fromUtf8(t) : QStringLiteral("<null>"));
            }
            out.push_back(row);
        }
        // sqlite3_finalize on a null statement does nothing, so this is reached on both paths.
        sqlite3_finalize(stmt);
        return out;
    };
    QStringList facts;
    // Leaves out SQLite's internal tables such as sqlite_sequence.
    for (const QStringList &table :
         rows(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))) {
        const QByteArray name = table[0].toUtf8();
        facts << QStringLiteral("table ") + table[0];
        for (const QStringList &c : rows(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk "
                                                        "FROM pragma_table_info('%1')")
                                             .arg(table[0]))) {
            // Stays null if the metadata call fails, in which case "?" is printed.
            const char *collation = nullptr;
            int autoIncrement = 0;
            // A null database name searches every attached database. Only the collation and the
            // autoincrement flag are kept from this call.
            sqlite3_table_column_metadata(h, nullptr, name.constData(), c[0].toUtf8().constData(), nullptr, &collation,
                                          nullptr, nullptr, &autoIncrement);
            // The integer autoincrement flag fills %8 through a second arg call.
            facts << QStringLiteral("column %1.%2 %3 collate %4 notnull %5 default %6 key %7 autoincrement %8")
                         .arg(table[0], c[0], c[1], QString::fromUtf8(collation ? collation : "?"), c[2], c[3], c[4])
                         .arg(autoIncrement);
        }
        // The index list also holds the automatic indexes of UNIQUE and PRIMARY KEY constraints
        // (origin u or pk), so those are compared as well.
        for (const QStringList &ix :
             rows(QStringLiteral("SELECT name, \"unique\", origin, partial FROM pragma_index_list('%1')")
                      .arg(table[0]))) {
            QStringList keys;
            // "WHERE key" drops the rowid entry that xinfo adds after the key columns, and seqno
            // keeps the key order.
            for (const QStringList &k : rows(QStringLiteral("SELECT name, coll, \"desc\" FROM pragma_index_xinfo('%1') "
                                                            "WHERE key ORDER BY seqno")
                                                 .arg(ix[0])))
                keys << k.join(QLatin1Char(' '));
            facts << QStringLiteral("index %1 on %2 unique %3 origin %4 partial %5 (%6)")
                         .arg(ix[0], table[0], ix[1], ix[2], ix[3], keys.join(QStringLiteral(", ")));
        }
    }
    sqlite3_close(h);
    facts.sort();
    return facts;
}

// A file of each older format the upgrade accepts: the oldest (format 20),
// and the oldest with the columns of the upgrade's first steps already in
// place, as a program between the two versions left it. Each comes out of
// the upgrade with exactly the template's tables, columns and indexes.
class DataFileUpgradeOfEveryFormat : public DataFileUpgrade, public ::testing::WithParamInterface<int> {};

// Returns the highest upgradeStap in the column table, or 0 when every entry has step 0, which the
// test treats as a column no step adds.
int stappenVanDeUpgrade()
{
    int n = 0;
    for (const records::DatabestandKolom &k : records::kDatabestandKolommen)
        n = std::max(n, k.upgradeStap);
    return n;
}

TEST_P(DataFileUpgradeOfEveryFormat, EndsWithExactlyTheTemplatesSchema)
{
    // 0 simulates the untouched oldest format; each higher value adds the columns of one more step
    // beforehand.
    const int gedaan = GetParam(); // steps an older program already took
    const QString pad = oldFormatFile();
    const QString sjabloon = templateCopy();
    for (const records::DatabestandKolom &k : records::kDatabestandKolommen) {
        if (k.upgradeStap == 0 || k.upgradeStap > gedaan || column(pad, k.tabel, k.kolom))
            continue; // the unit column is there, at its old width
        // The column as the template declares it, with the collation of the
        // older files.
        const QString decl = scalar(sjabloon, QStringLiteral("SELECT type || CASE WHEN type LIKE '%TEXT%' "
                                                             "THEN ' COLLATE JETTEXT' ELSE '' END || CASE WHEN "
                                                             "\"notnull\" THEN ' NOT NULL' ELSE '' END || coalesce("
                                                             "' DEFAULT ' || dflt_value, '') FROM "
                                                             "pragma_table_info('%1') WHERE name = '%2'")
                                                  .arg(QLatin1String(k.tabel), QLatin1String(k.kolom)));
        runSql(pad, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3;")
                        .arg(QLatin1String(k.tabel), QLatin1String(k.kolom), decl));
    }
    // The stamp is 20 plus the steps taken, capped at 29. For example, gedaan 3 writes 23, and the
    // run with every step taken still counts as older than 30.
    runSql(pad, QStringLiteral("UPDATE tblSYS SET strSYSvalue = '%1';").arg(std::min(20 + gedaan, 29)));
    expectUpgradeNotice();

    // Every variant must end in the same schema as the template, whichever steps it had already
    // taken.
    EXPECT_TRUE(upgrade(pad));

    // Compared in both directions, so a failure lists facts only the template has and facts only
    // the upgraded file has.
    const QStringList upgraded = schemaFacts(pad), expected = schemaFacts(sjabloon);
    QStringList missing, extra;
    for (const QString &f : expected)
        if (!upgraded.contains(f))
            missing << f;
    for (const QString &f : upgraded)
        if (!expected.contains(f))
            extra << f;
    EXPECT_TRUE(missing.isEmpty()) << "the upgraded file lacks:\n" << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(extra.isEmpty()) << "the template lacks:\n" << extra.join(QLatin1Char('\n')).toStdString();
}

// Range excludes its end, so the +1 adds the run where every step was already taken. The runs are
// named After0, After1 and so on.
INSTANTIATE_TEST_SUITE_P(StepsAlreadyTaken, DataFileUpgradeOfEveryFormat,
                         ::testing::Range(0, stappenVanDeUpgrade() + 1), [](const ::testing::TestParamInfo<int> &info) {
                             return QStringLiteral("After%1").arg(info.param).toStdString();
                         });

TEST_F(DataFileUpgrade, CurrentFileIsNotTouchedAndNothingIsShown)
{
    const QString pad = oldFormatFile();
    expectUpgradeNotice();
    // The first upgrade makes the old file current; its result is not checked here.
    upgrade(pad);
    const QByteArray before = fileBytes(pad);

    EXPECT_FALSE(upgrade(pad));
    // A fresh copy of the template counts as current too.
    EXPECT_FALSE(upgrade(templateCopy()));

    // Comparing bytes shows that nothing was written at all, not merely that the schema matches.
    EXPECT_EQ(fileBytes(pad), before);
}

TEST_F(DataFileUpgrade, OlderStampOnACompleteFileRewritesOnlyTheVersionRow)
{
    const QString pad = templateCopy();
    // Only the stamp is lowered; every column of the current format is already present.
    runSql(pad, QStringLiteral("UPDATE tblSYS SET strSYSvalue='20';"));
    const QString schema = schemaOf(pad);
    expectUpgradeNotice();

    EXPECT_TRUE(upgrade(pad));

    // The schema text is identical, so the upgrade added nothing and changed only the version row.
    EXPECT_EQ(schemaOf(pad), schema);
    EXPECT_EQ(versionRowOf(pad), QStringLiteral("30"));
}

TEST_F(DataFileUpgrade, ColumnAddedWithoutFillStaysEmptyInExistingRows)
{
    const QString pad = templateCopy();
    // The existing row is inserted before the column is dropped, so the upgrade adds the column to
    // a table that holds data.
    runSql(pad, QStringLiteral("INSERT INTO tblAct (lngStort_REF, strAct) VALUES (1, 'Maaien');"
                               "ALTER TABLE tblAct DROP COLUMN sngVervangingsToeslagPerc;"
                               "UPDATE tblSYS SET strSYSvalue='29';"));
    expectUpgradeNotice();

    upgrade(pad);

    // The existing row has no value in the column, since no fill follows its addition.
    EXPECT_EQ(values(pad, "tblAct", "sngVervangingsToeslagPerc"), QStringLiteral("<null>"));
    EXPECT_EQ(column(pad, "tblAct", "sngVervangingsToeslagPerc")->kind, JetKind::Single);
}

TEST_F(DataFileUpgrade, FailedFillOfTheStartOfAfterCareIsReportedAndTheRestGoesOn)
{
    const QString pad = oldFormatFile();
    // In this test, dropping intJaarNazorg is what makes the date fill fail.
    runSql(pad, QStringLiteral("ALTER TABLE tblStort DROP COLUMN intJaarNazorg;"));
    script.expectMsgBox(Icon::Exclamation, QStringLiteral("Aanmaken veld 'datum aanvang nazorg'"),
                        QStringLiteral("Fout bij automatisch invullen datum aanvang nazorg. Controleer de datums "
                                       "aanvang nazorg in alle stortplaatsen in deze dataset."));
    expectUpgradeNotice();

    upgrade(pad);

    // Both sites are left empty, while the later tblStort columns, the tblAct columns and the
    // stamp are still done.
    EXPECT_EQ(values(pad, "tblStort", "dtmAanvangNazorg"), QStringLiteral("<null>|<null>"));
    EXPECT_EQ(values(pad, "tblStort", "sngRapEvalMax"), QStringLiteral("9000|9000"));
    EXPECT_EQ(values(pad, "tblAct", "bytCombineer"), QStringLiteral("0|0|0"));
    EXPECT_EQ(versionRowOf(pad), QStringLiteral("30"));
}

// Whatever step fails, the file is as it was and the next coupling
// upgrades it again.
struct FaalGeval {
    const char *naam;
    // SQL run on the old file before the upgrade.
    const char *breek;   // makes a step fail
    // SQL run after the failed upgrade, so the next attempt can succeed.
    const char *herstel; // takes the cause away again
};
// gtest prints a parameter through this overload, so its name appears in the output instead of raw
// bytes.
void PrintTo(const FaalGeval &g, std::ostream *os)
{
    *os << g.naam;
}

class DataFileUpgradeFails : public DataFileUpgrade, public ::testing::WithParamInterface<FaalGeval> {};

TEST_P(DataFileUpgradeFails, FileStaysAsItWasAndTheNextUpgradeSucceeds)
{
    const QString pad = oldFormatFile();
    runSql(pad, QString::fromUtf8(GetParam().breek));
    // A snapshot taken after the breaking SQL, so the trigger itself is part of the expected
    // schema.
    const QString schema = schemaOf(pad);
    const QString eenheden = values(pad, "tblAct", "strEenheid");

    // Reaching ADD_FAILURE means the upgrade returned instead of throwing. The error must name
    // UpgradeDatabestand as its source.
    try {
        upgrade(pad);
        ADD_FAILURE() << "the upgrade did not fail";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.source(), QStringLiteral("UpgradeDatabestand"));
    }

    // Even in the Stamp case, where every column was added before the failure, schema, stamp, unit
    // values and the old width of 20 must all be back.
    EXPECT_EQ(schemaOf(pad), schema);
    EXPECT_EQ(versionRowOf(pad), QStringLiteral("20"));
    EXPECT_EQ(values(pad, "tblAct", "strEenheid"), eenheden);
    EXPECT_EQ(column(pad, "tblAct", "strEenheid")->width, 20);

    // With the cause removed, the same file upgrades fully on the next call.
    runSql(pad, QString::fromUtf8(GetParam().herstel));
    expectUpgradeNotice();
    EXPECT_TRUE(upgrade(pad));
    EXPECT_EQ(versionRowOf(pad), QStringLiteral("30"));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DataFileUpgradeFails,
    ::testing::Values(
        // the last step: every column is in place when the stamp fails
        FaalGeval{"Stamp", "CREATE TRIGGER weiger BEFORE UPDATE ON tblSYS BEGIN SELECT RAISE(ABORT, 'geweigerd'); END;",
                  "DROP TRIGGER weiger;"},
        // a fill in the middle of tblStort's columns
        FaalGeval{"FillOfTheMinimum",
                  "CREATE TRIGGER weiger BEFORE UPDATE OF sngRapEvalMin ON tblStort "
                  "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END;",
                  "DROP TRIGGER weiger;"}),
    [](const ::testing::TestParamInfo<FaalGeval> &info) { return std::string(info.param.naam); });

// ---- the file in other SQLite tools -------------------------------------------

// Names whose order differs between Jet's case folding and the ASCII-only
// NOCASE of other tools ("öa" < "Öb" < "ÖC" here, the other way round there).
const char *const kNamen = "INSERT INTO tblStort (strStortNaam, intStortType) VALUES ('öa', 1), ('Öb', 1), ('ÖC', 1);";

// Reads through the program's own connection and recordset, so the lower bound and the ORDER BY
// use its comparison. For example, the expected "öa,Öb,ÖC" shows all three names at or above 'ÖA'
// and in case-folded order.
QString inProgramOrder(const QString &pad)
{
    db::Connection cn;
    cn.Open(pad);
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT strStortNaam FROM tblStort WHERE strStortNaam >= ? ORDER BY strStortNaam"), cn,
            db::LockType::ReadOnly, {QStringLiteral("ÖA")});
    QStringList namen;
    for (; !rs.EOF_(); rs.MoveNext())
        namen << rs.Fields(0).Value().toString();
    return namen.join(QLatin1Char(','));
}

TEST_F(DataFileUpgrade, FileTheProgramMadeIsCheckedAndQueriedByTheSqliteShell)
{
    const QString pad = templateCopy();
    {
        // The block ends the connection's use before the stock shell opens the file.
        db::Connection cn;
        cn.Open(modMain::pfunConnStrData(pad));
        cn.Execute(QString::fromUtf8(kNamen));
    }
    // The stock sqlite3 shell, which has no JET collation, must accept the file and find the row
    // by plain equality.
    EXPECT_EQ(testsupport::sqliteShell(pad, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(testsupport::sqliteShell(pad, QStringLiteral("SELECT count(*) FROM tblStort WHERE strStortNaam = 'ÖC'")),
              QStringLiteral("1"));
    EXPECT_EQ(inProgramOrder(pad), QStringLiteral("öa,Öb,ÖC"));
}

TEST_F(DataFileUpgrade, OlderFileIsRewrittenForOtherToolsInTheSameUpgrade)
{
    const QString pad = oldFormatFile();
    runSql(pad, QString::fromUtf8(kNamen));
    // Before the upgrade, even a simple query of this older file fails in the stock shell.
    EXPECT_TRUE(testsupport::sqliteShell(pad, QStringLiteral("SELECT count(*) FROM tblStort WHERE strStortNaam = 'x'"))
                    .startsWith(QStringLiteral("sqlite3 failed")));
    // Ids with names, kept to prove the rewrite leaves every row and id as it was.
    const QString sites = scalar(pad, QStringLiteral("SELECT group_concat(idrStort_ID || ':' || strStortNaam) FROM "
                                                     "(SELECT * FROM tblStort ORDER BY idrStort_ID)"));
    expectUpgradeNotice();

    EXPECT_TRUE(upgrade(pad));

    EXPECT_EQ(testsupport::sqliteShell(pad, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // No table or index definition still names JETTEXT after the upgrade.
    EXPECT_EQ(
        testsupport::sqliteShell(pad, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE sql LIKE '%JETTEXT%'")),
        QStringLiteral("0"));
    EXPECT_EQ(testsupport::caseFoldingIndexKeys(pad), QString());
    // The stock shell finds 'Maaien' when asked for 'maaien', so strAct now compares without case
    // in other tools too.
    EXPECT_EQ(testsupport::sqliteShell(pad, QStringLiteral("SELECT count(*) FROM tblAct WHERE strAct = 'maaien'")),
              QStringLiteral("1"));
    EXPECT_EQ(scalar(pad, QStringLiteral("SELECT group_concat(idrStort_ID || ':' || strStortNaam) FROM (SELECT * FROM "
                                         "tblStort ORDER BY idrStort_ID)")),
              sites);
    // The program's own order of names is unchanged by the rewrite.
    EXPECT_EQ(inProgramOrder(pad), QStringLiteral("öa,Öb,ÖC"));
    // Current now: a second upgrade changes nothing.
    const QByteArray bytes = fileBytes(pad);
    EXPECT_FALSE(upgrade(pad));
    // After the rewrite the file counts as current, so the second call writes nothing.
    EXPECT_TRUE(fileBytes(pad) == bytes);
}

TEST_F(DataFileUpgrade, ReadOnlyFileIsRefusedUnchanged)
{
    const QString pad = oldFormatFile();
    const QByteArray before = fileBytes(pad);
    // The file loses write permission here, and the folder is made read-only next. The test is
    // skipped where the process can still write into the folder.
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::ReadGroup);
    ReadOnlyFolder readOnly(tmp.path());
    if (!readOnly.effective())
        GTEST_SKIP() << "this process can write into a read-only folder";

    // The upgrade throws instead of returning false, and the bytes stay as they were.
    EXPECT_THROW(upgrade(pad), platform::Error);

    EXPECT_EQ(fileBytes(pad), before);
}

// ---- reading the format version ---------------------------------------------

struct VersieGeval {
    const char *naam;
    const char *sql;
    qint32 versie;
};
void PrintTo(const VersieGeval &g, std::ostream *os)
{
    *os << g.naam;
}

class DataFileVersion : public ShellTest, public ::testing::WithParamInterface<VersieGeval> {};

TEST_P(DataFileVersion, RowMissingOrNotAWholeNumberIsADamagedFile)
{
    const QString pad = templateCopy();
    runSql(pad, QString::fromUtf8(GetParam().sql));
    // Only a case expecting kVersieOnbekend registers the damaged-file message, and only
    // kTabelOntbreekt registers the message naming the path. Every other case expects no message.
    if (GetParam().versie == modCompress::kVersieOnbekend)
        script.expectMsgBox(Icon::Critical, QStringLiteral("Beschadigd databestand"),
                            QStringLiteral("Fout in databestand. Sluit TAVIR af en neem contact op met de helpdesk"));
    if (GetParam().versie == modCompress::kTabelOntbreekt)
        script.expectMsgBox(Icon::Critical, QStringLiteral("Beschadigd databestand"),
                            QStringLiteral("Het databestand '") + pad
                                + QStringLiteral("' is geen bestand van dit programma of is beschadigd: de tabel "
                                                 "'tblSYS' ontbreekt. Koppeling kan niet worden gelegd."));

    // The result is compared in all cases, including those that show a message.
    EXPECT_EQ(modCompress::pfunVersieDatabestand(pad), GetParam().versie);
}

// Current runs no SQL. KeyInOtherCase gives 25, so the key matches in another case and the spaces
// around the value are ignored. A missing row, NULL, a fraction and a word all expect the same
// value.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileVersion,
    ::testing::Values(VersieGeval{"Current", "", 30},
                      VersieGeval{"KeyInOtherCase", "UPDATE tblSYS SET strSYS_ID='VERSIE', strSYSvalue=' 25 ';", 25},
                      VersieGeval{"NoRow", "DELETE FROM tblSYS;", 1000},
                      VersieGeval{"NoTable", "DROP TABLE tblSYS;", modCompress::kTabelOntbreekt},
                      VersieGeval{"Empty", "UPDATE tblSYS SET strSYSvalue=NULL;", 1000},
                      VersieGeval{"Fraction", "UPDATE tblSYS SET strSYSvalue='3.1';", 1000},
                      VersieGeval{"Text", "UPDATE tblSYS SET strSYSvalue='dertig';", 1000}),
    [](const ::testing::TestParamInfo<VersieGeval> &info) { return std::string(info.param.naam); });

TEST_F(DataFileUpgrade, VersionOfAFileThatIsNoDatabaseGoesToTheCaller)
{
    const QString pad = tmp.path() + QStringLiteral("/dbQORdata_x.mdb");
    // Writes 1300 bytes of plain text with no SQLite header.
    writeBytes(pad, QByteArray("geen database").repeated(100));
    try {
        modCompress::pfunVersieDatabestand(pad);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error &e) {
        // The error is passed to the caller with kNotADatabase and pfunVersieDatabestand as its
        // source, rather than shown as a message.
        EXPECT_EQ(e.number(), db::err::kNotADatabase);
        EXPECT_EQ(e.source(), QStringLiteral("pfunVersieDatabestand"));
    }
}

} // namespace
