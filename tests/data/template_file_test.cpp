// The template data file db00.mdb as built into the program folder: the
// tables of the newest data-file format, its lookup rows, its format version,
// and the behaviour of its columns that the program relies on.

#include "schema_check.h"
#include "sqlite_file.h"
#include "support/test_paths.h"

#include "records/datafile_columns.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using namespace datatest;

namespace {

// Each column-table kind maps to the schema checker's kind of the same name. YesNo and Unknown
// leave the switch and both end up as Jet::YesNo.
Jet jetOf(db::JetKind kind)
{
    switch (kind) {
    case db::JetKind::AutoNumber:
        return Jet::AutoNumber;
    case db::JetKind::Long:
        return Jet::Long;
    case db::JetKind::Integer:
        return Jet::Integer;
    case db::JetKind::Byte:
        return Jet::Byte;
    case db::JetKind::Single:
        return Jet::Single;
    case db::JetKind::Double:
        return Jet::Double;
    case db::JetKind::Currency:
        return Jet::Currency;
    case db::JetKind::Date:
        return Jet::Date;
    case db::JetKind::Text:
        return Jet::Text;
    case db::JetKind::Memo:
        return Jet::Memo;
    case db::JetKind::YesNo:
    case db::JetKind::Unknown:
        break;
    }
    return Jet::YesNo;
}

// The tables and columns of the program's column table, which the upgrade
// and the site import read too.
std::vector<ExpectedTable> templateTables()
{
    // Every table goes in first with no columns. Then each column is attached to its table by
    // comparing names with strcmp. A column whose table is not in the list fails the test but is
    // skipped, so the other tables are still checked. Columns keep the order of the column table.
    std::vector<ExpectedTable> tables;
    for (const records::DatabestandTabel &t : records::kDatabestandTabellen)
        tables.push_back({t.tabel, {}});
    for (const records::DatabestandKolom &k : records::kDatabestandKolommen) {
        auto table = std::find_if(tables.begin(), tables.end(),
                                  [&](const ExpectedTable &e) { return std::strcmp(e.name, k.tabel) == 0; });
        EXPECT_NE(table, tables.end()) << k.tabel << "." << k.kolom << " is in a table the list of tables lacks";
        if (table != tables.end())
            table->columns.push_back({k.kolom, jetOf(k.soort), k.breedte, k.verplicht, k.standaardInBestand});
    }
    return tables;
}

// The shipped template is read where it lies. Tests that write use TemplateCopy instead, so the
// template stays as it was built.
class TemplateFile : public ::testing::Test {
protected:
    SqliteFile file{testsupport::templateFile()};
};

// A writable copy of the template in a temporary folder, as a new data file is.
class TemplateCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("dbQORdata_test.mdb"));
        ASSERT_TRUE(QFile::copy(testsupport::templateFile(), path));
        // QFile::copy carries over the source's permissions, so the copy is made writable for the
        // owner before it is opened for writing.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        copy = std::make_unique<SqliteFile>(path, SqliteFile::Mode::ReadWrite);
        // If the open fails, the file's error text goes into the failure message.
        ASSERT_TRUE(copy->isOpen()) << copy->error().toStdString();
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<SqliteFile> copy;
};

} // namespace

TEST_F(TemplateFile, HasEveryTableAndColumnOfTheNewestFormat)
{
    expectSchema(file, templateTables());
}

TEST_F(TemplateFile, HasExactlyTheIndexesOfTheColumnTable)
{
    // The expected SQL is built exactly as SQLite stores it. For example, a unique index ix on
    // tblX over "a, b" gives "CREATE UNIQUE INDEX ix ON tblX (a, b)". Sorting by name lines this
    // list up with the query's ORDER BY name.
    std::vector<Row> expected;
    for (const records::DatabestandIndex &ix : records::kDatabestandIndexen)
        expected.push_back({QString::fromUtf8(ix.naam),
                            QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                .arg(ix.uniek ? QStringLiteral("UNIQUE ") : QString(), QString::fromUtf8(ix.naam),
                                     QString::fromUtf8(ix.tabel), QString::fromUtf8(ix.kolommen))});
    std::sort(expected.begin(), expected.end(),
              [](const Row &a, const Row &b) { return a[0].toString() < b[0].toString(); });
    // SQLite's own indexes (of a UNIQUE or PRIMARY KEY constraint) have no SQL.
    const std::vector<Row> indexes =
        file.rows("SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL ORDER BY name");
    ASSERT_EQ(indexes.size(), expected.size());
    for (size_t i = 0; i < indexes.size(); ++i) {
        EXPECT_EQ(indexes[i][0].toString(), expected[i][0].toString());
        EXPECT_EQ(indexes[i][1].toString(), expected[i][1].toString());
    }
    // An automatic index, such as one from a UNIQUE constraint, has no SQL. Any such index would
    // make this count nonzero, so every index must come from the column table.
    EXPECT_EQ(file.value("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND sql IS NULL").toInt(), 0);
}

TEST_F(TemplateFile, HoldsNoSiteData)
{
    // These four tables hold a site's data, so a template for new data files must leave them all
    // empty.
    for (const char *table : {"tblStort", "tblInrichting", "tblAct", "tblTonnage"}) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table));
        EXPECT_EQ(file.value(sql.toUtf8().constData()).toInt(), 0) << table;
    }
}

TEST_F(TemplateFile, ListsTheTwelveProvincesAndNone)
{
    const std::vector<std::pair<int, QString>> expected = {
        {0, QStringLiteral("(geen)")},         {10, QStringLiteral("Drenthe")},
        {20, QStringLiteral("Flevoland")},     {30, QStringLiteral("Friesland")},
        {40, QStringLiteral("Gelderland")},    {50, QStringLiteral("Groningen")},
        {60, QStringLiteral("Limburg")},       {70, QStringLiteral("Noord-Brabant")},
        {80, QStringLiteral("Noord-Holland")}, {90, QStringLiteral("Overijssel")},
        {100, QStringLiteral("Utrecht")},      {110, QStringLiteral("Zeeland")},
        {120, QStringLiteral("Zuid-Holland")},
    };
    const std::vector<Row> rows = file.rows("SELECT bytProv_ID, strProvNaam FROM tblProv ORDER BY bytProv_ID");
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0].toInt(), expected[i].first);
        EXPECT_EQ(rows[i][1].toString(), expected[i].second);
    }
    // The codes follow the alphabetical order of the names.
    const std::vector<Row> byName =
        file.rows("SELECT bytProv_ID FROM tblProv WHERE bytProv_ID > 0 ORDER BY strProvNaam");
    for (size_t i = 0; i < byName.size(); ++i) {
        // The row (geen) with code 0 is excluded. The i-th province by name must then have code
        // (i+1)*10: Drenthe 10, Flevoland 20, up to Zuid-Holland 120.
        EXPECT_EQ(byName[i][0].toInt(), int(i + 1) * 10);
    }
}

TEST_F(TemplateFile, ListsTheSevenObjectCategories)
{
    const QStringList expected = {"Algemeen",
                                  "Bovenafdichting",
                                  "Grondwatermonitoringssysteem",
                                  "Percolaatopvangsysteem",
                                  "Stortgasonttrekking",
                                  "Grondwaterbeheerssysteem",
                                  "Overig"};
    const std::vector<Row> rows = file.rows("SELECT bytObjectCat_ID, strObjectCat FROM tblObjectCat ORDER BY 1");
    ASSERT_EQ(rows.size(), size_t(expected.size()));
    for (int i = 0; i < expected.size(); ++i) {
        // The ids run from 1 to 7, in the order of the expected list.
        EXPECT_EQ(rows[i][0].toInt(), i + 1);
        EXPECT_EQ(rows[i][1].toString(), expected[i]);
    }
}

TEST_F(TemplateFile, CarriesTheFormatVersionOfThisProgram)
{
    const std::vector<Row> rows = file.rows("SELECT strSYS_ID, strSYSvalue FROM tblSYS");
    // tblSYS holds exactly one row, the format version.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("versie"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("30")); // program version 3.0
}

TEST_F(TemplateCopy, ComparesTextWithoutRegardToCaseBeyondAscii)
{
    // A name with Ö is stored, and it must then match both ÖSTOR and östor, but not plain Ostor.
    copy->rows("INSERT INTO tblStort (strStortNaam, intStortType) VALUES (?, 1)", {QStringLiteral("Östor Zuidwest")});
    EXPECT_EQ(
        copy->value("SELECT COUNT(*) FROM tblStort WHERE strStortNaam = ?", {QStringLiteral("ÖSTOR ZUIDWEST")}).toInt(),
        1);
    EXPECT_EQ(
        copy->value("SELECT COUNT(*) FROM tblStort WHERE strStortNaam = ?", {QStringLiteral("östor zuidwest")}).toInt(),
        1);
    EXPECT_EQ(
        copy->value("SELECT COUNT(*) FROM tblStort WHERE strStortNaam = ?", {QStringLiteral("Ostor Zuidwest")}).toInt(),
        0)
        << "a letter with a diaeresis is not the plain letter";
    // Format-version key, as the upgrade reads it.
    EXPECT_EQ(copy->value("SELECT strSYSvalue FROM tblSYS WHERE strSYS_ID = 'VERSIE'").toString(),
              QStringLiteral("30"));
}

// With plain rowids, SQLite gives an empty table the id 1 again. Here the insert after deleting
// every row must get a higher id than the deleted one.
TEST_F(TemplateCopy, NeverReusesAnAutoNumber)
{
    copy->rows("INSERT INTO tblStort (strStortNaam) VALUES ('a')");
    const qlonglong first = copy->value("SELECT MAX(idrStort_ID) FROM tblStort").toLongLong();
    copy->rows("DELETE FROM tblStort");
    copy->rows("INSERT INTO tblStort (strStortNaam) VALUES ('b')");
    EXPECT_GT(copy->value("SELECT MAX(idrStort_ID) FROM tblStort").toLongLong(), first);
}

TEST_F(TemplateCopy, GivesANewCostItemNoCombinationAndNoSurchargeType)
{
    copy->rows("INSERT INTO tblAct (lngStort_REF, strAct) VALUES (1, 'Maaien')");
    const std::vector<Row> rows =
        copy->rows("SELECT bytCombineer, bytTypeVervangingsToeslag, sngVervangingsToeslagPerc FROM tblAct");
    ASSERT_EQ(rows.size(), 1u);
    // A new cost item gets 0 for both byte columns, while the percentage stays null. bytCombineer
    // is NOT NULL, so setting it to null fails with an error naming that constraint.
    EXPECT_EQ(rows[0][0].toInt(), 0);
    EXPECT_EQ(rows[0][1].toInt(), 0);
    EXPECT_FALSE(rows[0][2].isValid());
    QString error;
    EXPECT_FALSE(copy->tryExec("UPDATE tblAct SET bytCombineer = NULL", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("NOT NULL"))) << error.toStdString();
}
