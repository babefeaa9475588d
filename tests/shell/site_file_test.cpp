// Exporting a site to a file and importing it again: every column of the
// site, its facilities, cost items (own, checklist, phases) and forecast
// comes back under new ids; a name clash asks for a free name; broken or
// foreign files and failures halfway write nothing; an export never leaves
// a half-written file.

#include "shell_screen_test_env.h"
#include "support/file_mode.h"
#include "support/time_zone.h"

#include "shell/ado_xml.h"
#include "shell/current_site.h"
#include "shell/frmImExportXML.h"
#include "shell/frmOpenInr.h"
#include "shell/site_export.h"
#include "shell/site_import.h"

#include "records/datafile_columns.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <algorithm>
#include <ctime>

using namespace shelltest;

namespace {

// Title every name question of an import is expected under; each expectInput below checks it.
const QString kTitel = QStringLiteral("Importeren inrichting");
// Name of site 5 as the program stores and shows it; the fixture SQL doubles the apostrophe to get
// this text.
const QString kNaam = QStringLiteral("Stort 't Veld");

// Site 5 with every column filled, two facilities, an own cost item in two
// phases, a checklist item and a forecast; site 6 beside it. The checklist
// item of the second facility was entered between the two phases of the
// first facility's item, so the ids of the cost items go from one facility
// to the other and back.
struct FixtureRow {
    // Table the row goes into; fixtureSql checks every named column against the records column
    // table for this table.
    const char *table;
    // Each value is spliced unquoted into the INSERT, so texts carry their own quotes and doubled
    // apostrophes, and a Null is the bare word NULL.
    std::vector<std::pair<const char *, const char *>> values; // column, value as SQL
};

// Built once into a function-local static on the first call. Site 5 gets two forecast years (31,
// 32), facilities 11 and 12, and cost items 21 (facility 11), 22 (facility 12) and 23 (facility
// 11). Site 6 gets facility 13, cost item 24 and year 33; its site row is added by fixtureSql.
const std::vector<FixtureRow> &fixtureRows()
{
    // The static lives until the process ends, so the reference returned below stays valid for
    // every test.
    static const std::vector<FixtureRow> rows = {
        {"tblStort",
         {{"idrStort_ID", "5"},
          {"strStortNaam", "'Stort ''t Veld'"},
          {"strRIVMnr", "'RIVM-0042'"},
          {"bytProv_REF", "90"},
          {"memVestigingsadres", "'Dijkweg 1' || char(13, 10) || 'Achterveld' || char(9) || '<&> \"q\"'"},
          {"intStortType", "1"},
          {"strVergNaam", "'Verg BV'"},
          {"strVergPostAdres", "'Postbus 1, Ede'"},
          {"strVergContPers", "'J. Jansen'"},
          {"strVergTel", "'0318-1'"},
          {"strVergFax", "'0318-2'"},
          {"strVergEmail", "'verg@x.nl'"},
          {"strInvNaam", "'Inv BV'"},
          {"strInvPostAdres", "'Postbus 2, Ede'"},
          {"strInvContPers", "'P. Pieters'"},
          {"strInvTel", "'0318-3'"},
          {"strInvFax", "'0318-4'"},
          {"strInvEmail", "'inv@x.nl'"},
          {"sngRentePerc", "5.06"},
          {"sngInflPerc", "2.1"},
          {"dtmAanvangNazorg", "'2031-07-16 00:00:00'"},
          {"intJaarNazorg", "2031"},
          {"intJaarPrijsPeil", "2008"},
          {"bytBedrijfsGebonden", "1"},
          {"bytObjectGebonden", "0"},
          {"bytheffing", "2"},
          {"intStartjaarHeffing", "2010"},
          {"intEindjaarHeffing", "2040"},
          {"sngNazorgOpp", "34.44"},
          {"sngAlgAppKostenBasis", "12345.5"},
          {"sngAppKostenPerc", "3.5"},
          {"bytRapEval", "2"},
          {"sngRapEvalMin", "3500"},
          {"sngRapEvalPerHa", "225.25"},
          {"sngRapEvalMax", "9000"},
          {"sngAlgCommunicatieKosten", "1500.75"},
          {"sngOnvoorzien", "10"},
          {"sngOntwerpdirectie", "12"},
          {"sngAlgRisicoBedrag", "250000"},
          {"memStandaardExportDir", "'/home/gebruiker/rapporten'"},
          {"intCL_REF", "4"}}},
        {"tblInrichting",
         {{"idrInrichting_ID", "11"},
          {"lngStort_REF", "5"},
          {"bytObjectCat_REF", "2"},
          {"strObject", "'Bovenafdichting noord'"}}},
        {"tblInrichting",
         {{"idrInrichting_ID", "12"},
          {"lngStort_REF", "5"},
          {"bytObjectCat_REF", "7"},
          {"strObject", "'Bouwkeet ''t Hoekje'"}}},
        {"tblInrichting",
         {{"idrInrichting_ID", "13"}, {"lngStort_REF", "6"}, {"bytObjectCat_REF", "1"}, {"strObject", "'Hek'"}}},
        {"tblAct",
         {{"idrAct_ID", "21"},
          {"lngStort_REF", "5"},
          {"lngInrichting_REF", "11"},
          {"bytRubriek_REF", "5"},
          {"strAct", "'Vervangen folie'"},
          {"bytOptieStart", "1"},
          {"intStartAbs", "2040"},
          {"intStartRel", "NULL"},
          {"bytStartBA", "1"},
          {"intStartBA", "3"},
          {"bytOptieEind", "2"},
          {"intEindAbs", "NULL"},
          {"intEindRel", "30"},
          {"bytEindBA", "0"},
          {"intEindBA", "NULL"},
          {"bytOptieKosten", "2"},
          {"sngPercInvest", "NULL"},
          {"sngKostenInvest", "NULL"},
          {"sngKostenTotaal", "150000.5"},
          {"sngKostenPE", "NULL"},
          {"sngAantal", "NULL"},
          {"strEenheid", "NULL"},
          {"bytOptieFreq", "3"},
          {"intFreqX", "10"},
          {"bytIsQOR", "0"},
          {"lngClitem_REF", "NULL"},
          {"bytCombineer", "0"},
          {"bytTypeVervangingsToeslag", "2"},
          {"sngVervangingsToeslagPerc", "12.5"},
          {"dtmMut", "'2024-03-01 10:20:30'"},
          {"strOpm", "'fase één'"},
          {"strNazorgplanRef", "'NP 4.2'"}}},
        {"tblAct",
         {{"idrAct_ID", "22"},
          {"lngStort_REF", "5"},
          {"lngInrichting_REF", "12"},
          {"bytRubriek_REF", "4"},
          {"strAct", "'Onderhoud hekwerk en poort'"},
          {"bytOptieStart", "2"},
          {"intStartAbs", "NULL"},
          {"intStartRel", "1"},
          {"bytStartBA", "0"},
          {"intStartBA", "NULL"},
          {"bytOptieEind", "3"},
          {"intEindAbs", "2060"},
          {"intEindRel", "NULL"},
          {"bytEindBA", "0"},
          {"intEindBA", "NULL"},
          {"bytOptieKosten", "1"},
          {"sngPercInvest", "2.5"},
          {"sngKostenInvest", "40000"},
          {"sngKostenTotaal", "NULL"},
          {"sngKostenPE", "NULL"},
          {"sngAantal", "NULL"},
          {"strEenheid", "NULL"},
          {"bytOptieFreq", "2"},
          {"intFreqX", "1"},
          {"bytIsQOR", "1"},
          {"lngClitem_REF", "2"},
          {"bytCombineer", "1"},
          {"bytTypeVervangingsToeslag", "0"},
          {"sngVervangingsToeslagPerc", "NULL"},
          {"dtmMut", "'2024-03-02 00:00:00'"},
          {"strOpm", "NULL"},
          {"strNazorgplanRef", "NULL"}}},
        {"tblAct",
         {{"idrAct_ID", "23"},
          {"lngStort_REF", "5"},
          {"lngInrichting_REF", "11"},
          {"bytRubriek_REF", "5"},
          {"strAct", "'Vervangen folie'"},
          {"bytOptieStart", "2"},
          {"intStartAbs", "NULL"},
          {"intStartRel", "31"},
          {"bytStartBA", "0"},
          {"intStartBA", "NULL"},
          {"bytOptieEind", "3"},
          {"intEindAbs", "NULL"},
          {"intEindRel", "NULL"},
          {"bytEindBA", "1"},
          {"intEindBA", "5"},
          {"bytOptieKosten", "3"},
          {"sngPercInvest", "NULL"},
          {"sngKostenInvest", "NULL"},
          {"sngKostenTotaal", "NULL"},
          {"sngKostenPE", "12.75"},
          {"sngAantal", "1000"},
          {"strEenheid", "'m2'"},
          {"bytOptieFreq", "1"},
          {"intFreqX", "NULL"},
          {"bytIsQOR", "0"},
          {"lngClitem_REF", "NULL"},
          {"bytCombineer", "0"},
          {"bytTypeVervangingsToeslag", "3"},
          {"sngVervangingsToeslagPerc", "7.5"},
          {"dtmMut", "NULL"},
          {"strOpm", "NULL"},
          {"strNazorgplanRef", "NULL"}}},
        {"tblAct",
         {{"idrAct_ID", "24"},
          {"lngStort_REF", "6"},
          {"lngInrichting_REF", "13"},
          {"bytRubriek_REF", "1"},
          {"strAct", "'Maaien'"},
          {"bytOptieStart", "2"},
          {"intStartAbs", "NULL"},
          {"intStartRel", "1"},
          {"bytStartBA", "0"},
          {"intStartBA", "NULL"},
          {"bytOptieEind", "3"},
          {"intEindAbs", "NULL"},
          {"intEindRel", "NULL"},
          {"bytEindBA", "0"},
          {"intEindBA", "NULL"},
          {"bytOptieKosten", "2"},
          {"sngPercInvest", "NULL"},
          {"sngKostenInvest", "NULL"},
          {"sngKostenTotaal", "100"},
          {"sngKostenPE", "NULL"},
          {"sngAantal", "NULL"},
          {"strEenheid", "NULL"},
          {"bytOptieFreq", "2"},
          {"intFreqX", "1"},
          {"bytIsQOR", "0"},
          {"lngClitem_REF", "NULL"},
          {"bytCombineer", "0"},
          {"bytTypeVervangingsToeslag", "0"},
          {"sngVervangingsToeslagPerc", "NULL"},
          {"dtmMut", "NULL"},
          {"strOpm", "NULL"},
          {"strNazorgplanRef", "NULL"}}},
        {"tblTonnage", {{"idrTonnage_ID", "31"}, {"lngStort_REF", "5"}, {"intKalJaar", "2020"}, {"lngTonnage", "150"}}},
        {"tblTonnage", {{"idrTonnage_ID", "32"}, {"lngStort_REF", "5"}, {"intKalJaar", "2021"}, {"lngTonnage", "175"}}},
        {"tblTonnage", {{"idrTonnage_ID", "33"}, {"lngStort_REF", "6"}, {"intKalJaar", "2021"}, {"lngTonnage", "9"}}},
    };
    // Callers get a reference, not a copy; the rows are never changed after they are built.
    return rows;
}

// A value of a column's kind, for a column the fixture does not name, so that
// every column of the data file is filled, one added later too.
QString valueOfKind(db::JetKind kind)
{
    // Filler for columns the fixture leaves out. It gives texts a one-letter quoted string,
    // floating kinds 1.5, currency 12.25 and dates a fixed date-time text.
    switch (kind) {
    case db::JetKind::Text:
    case db::JetKind::Memo:
        return QStringLiteral("'w'");
    case db::JetKind::Single:
    case db::JetKind::Double:
        return QStringLiteral("1.5");
    case db::JetKind::Currency:
        return QStringLiteral("12.25");
    case db::JetKind::Date:
        return QStringLiteral("'2001-02-03 00:00:00'");
    // Every other kind, such as the integer and byte kinds, gets 1; a kind added to db::JetKind
    // later also lands here.
    default:
        return QStringLiteral("1");
    }
}

// The fixture as SQL: every row names every column of its table.
QString fixtureSql()
{
    // Grows one INSERT statement per fixture row, in the order of fixtureRows().
    QString sql;
    for (const FixtureRow &row : fixtureRows()) {
        // The loop below walks the column table, not the fixture, so a misspelt column name would
        // be dropped without a trace; this check makes it a test failure.
        for (const auto &[column, value] : row.values)
            EXPECT_NE(records::databestandKolom(row.table, column), nullptr) << row.table << "." << column;
        // Both lists are built in the same order, so the nth column name and the nth value always
        // belong together.
        QStringList columns, values;
        // Walking the column table lists every column of the row's table, so a column added to the
        // data file later still gets a value.
        for (const records::DatabestandKolom &k : records::kDatabestandKolommen) {
            // Table names must match exactly here, while column names are matched without regard
            // to case just below.
            if (qstrcmp(k.tabel, row.table) != 0)
                continue;
            // Looks for the table column among the fixture's names, ignoring case; the fixture's
            // own spelling is never used in the SQL.
            const auto named = std::find_if(row.values.begin(), row.values.end(),
                                            [&](const auto &v) { return qstricmp(v.first, k.kolom) == 0; });
            columns << QLatin1String(k.kolom);
            // The fixture's value as written when the column is named, else the filler of the
            // column's kind.
            values << (named != row.values.end() ? QString::fromUtf8(named->second) : valueOfKind(k.soort));
        }
        // For example a forecast row becomes "INSERT INTO tblTonnage (all its columns) VALUES (31,
        // 5, 2020, 150 and filler);" with both lists in the column table's order.
        sql +=
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);\n")
                .arg(QLatin1String(row.table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    }
    // Site 6 comes last and names only four columns, so the rest keep the file's defaults. It only
    // needs to exist, so that an export of site 5 can be checked to leave out the rows of another
    // site.
    return sql
           + QStringLiteral("INSERT INTO tblStort (idrStort_ID, strStortNaam, intStortType, bytProv_REF) VALUES (6, "
                            "'De Kuil', 2, 0);");
}

// Every column of the rows of `sql`, one row a line, without the ids and
// references that an import renews.
QStringList dump(const QString &file, const QString &sql, const QVariantList &params)
{
    // The ids and references that an import renumbers; leaving them out lets the dump of the
    // original and of the imported copy compare equal line by line. They are matched without
    // regard to case.
    static const QStringList renewed{"idrStort_ID",   "idrInrichting_ID", "idrAct_ID",
                                     "idrTonnage_ID", "lngStort_REF",     "lngInrichting_REF"};
    // Reads through the data layer, not raw SQLite, so values come back as the program itself sees
    // them.
    db::Connection cn;
    cn.Open(file);
    db::Recordset rs;
    // `params` are bound to the `?` placeholders of `sql`, in order.
    rs.Open(sql, cn, db::LockType::ReadOnly, params);
    QStringList rows;
    // One output line per row, until the recordset reports its end.
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QString name = rs.Fields(i).Name();
            // Renewed fields are left out entirely, not shown as blank, so their absence cannot
            // differ between two files.
            if (renewed.contains(name, Qt::CaseInsensitive))
                continue;
            const QVariant v = rs.Fields(i).Value();
            // A Null shows as "<null>" so that it stays apart from an empty text; each field is
            // written as name=value.
            row << name + QLatin1Char('=') + (db::isNull(v) ? QStringLiteral("<null>") : v.toString());
        }
        // Fields of one row are joined with '|', so a changed value shows up as a different line.
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

// The site with everything under it, as the lines of dump(), plus the
// facility each cost item belongs to.
QStringList siteOf(const QString &file, qint32 id)
{
    // Line order is the site, its forecast years, its facilities, its cost items and then the join
    // lines below.
    QStringList all;
    // Exactly one line when the site exists, none when it does not.
    all << dump(file, QStringLiteral("SELECT * FROM tblStort WHERE idrStort_ID=?"), {id});
    all << dump(file, QStringLiteral("SELECT * FROM tblTonnage WHERE lngStort_REF=? ORDER BY idrTonnage_ID"), {id});
    all << dump(file, QStringLiteral("SELECT * FROM tblInrichting WHERE lngStort_REF=? ORDER BY idrInrichting_ID"),
                {id});
    // By facility, and within one by id: the order of a facility's cost
    // items is kept, not the order between facilities.
    all << dump(file, QStringLiteral("SELECT * FROM tblAct WHERE lngStort_REF=? ORDER BY lngInrichting_REF, idrAct_ID"),
                {id});
    // The references themselves are dropped from the dump, so this join names each cost item with
    // its facility's name. A cost item hung on the wrong facility after renumbering then still
    // shows up as a changed line. For site 5 this gives three lines.
    all << dump(file,
                QStringLiteral("SELECT i.strObject, a.strAct FROM tblAct a JOIN tblInrichting i "
                               "ON i.idrInrichting_ID = a.lngInrichting_REF AND i.lngStort_REF = a.lngStort_REF "
                               "WHERE a.lngStort_REF=? ORDER BY a.lngInrichting_REF, a.idrAct_ID"),
                {id});
    // For site 5 that is 1 + 2 + 2 + 3 + 3 = 11 lines, the count the round-trip test checks.
    return all;
}

// Each test starts with the screen environment's fresh data file filled with the fixture, site 5
// current and an export path in the test's temporary folder.
class SiteFileTest : public ShellScreenTest {
protected:
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        // Runs the whole fixture at once, so every row of fixtureRows() is in the data file before
        // any test body runs.
        runSql(dataFile, fixtureSql());
        // The export writes the current site, so the tests set this to choose which site
        // exported() writes.
        modMain::glngStortID = 5;
        // Lies outside the program folder; expectRefused and the mode checks also look at files in
        // this folder.
        exportFile = tmp.path() + QStringLiteral("/export.xml");
    }

    // Exports site 5 and returns the file's bytes.
    QByteArray exported()
    {
        // Errors of the export are thrown through to the test; nothing here catches them.
        modMain::ExporteerInrichting(exportFile);
        // Gives an empty array when the export wrote no file.
        return fileBytes(exportFile);
    }

    // Makes a second, empty data file the current one.
    QString emptyDataFile()
    {
        // A template copy beside the first data file in the private program folder.
        const QString other = templateCopy(QStringLiteral("dbQORdata_2.mdb"));
        // Only the connection string is switched, and imports go through it. gstrDatabestand still
        // names the first file.
        modMain::gstrConnData = modMain::pfunConnStrData(other);
        return other;
    }

    // Imports `file` into the current connection and expects the call to report success; `name`
    // receives the name the site got, when given.
    qint32 import(const QString &file, QString *name = nullptr)
    {
        // Starts at -1 so that a call which never sets the id is seen as such.
        qint32 id = -1;
        QString naam;
        // Giving up at the name question still counts as success here; the id then comes back as
        // 0, as GivingUpAtTheNameQuestionImportsNothing shows.
        EXPECT_TRUE(modMain::ImporteerInrichting(file, id, naam));
        if (name)
            *name = naam;
        return id;
    }

    QString rowCounts(const QString &file)
    {
        // The four row counts as "sites/facilities/cost items/forecast years", for example
        // "0/0/0/0" for a fresh template copy.
        return scalar(file, QStringLiteral("SELECT (SELECT count(*) FROM tblStort) || '/' || (SELECT count(*) FROM "
                                           "tblInrichting) || '/' || (SELECT count(*) FROM tblAct) || '/' || "
                                           "(SELECT count(*) FROM tblTonnage)"));
    }

    // The import of `bytes` must be refused with `number` and a text that
    // holds `expected`, show no box and write nothing.
    void expectRefused(const QByteArray &bytes, const char *why, const QString &expected, long number = 321)
    {
        // The same file name each call; writeBytes truncates it, so earlier cases leave nothing
        // behind.
        const QString file = tmp.path() + QStringLiteral("/kapot.xml");
        writeBytes(file, bytes);
        // Snapshot taken before the attempt; it is compared afterwards to prove a refused import
        // wrote no row.
        const QString before = rowCounts(dataFile);
        // Counts the boxes shown so far, so a box shown by the refused import makes the count
        // differ.
        const size_t boxes = script.shown().size();
        try {
            // The results of a refused import are thrown away; only the exception is checked.
            qint32 id = 0;
            QString naam;
            modMain::ImporteerInrichting(file, id, naam);
            // Reached only when no exception came, which this helper treats as a failure.
            ADD_FAILURE() << why << ": imported";
        } catch (const platform::Error &e) {
            // The default number is the one every file fault below is expected to carry.
            EXPECT_EQ(e.number(), number) << why;
            // A substring check, so the cases give only the distinctive part of the message.
            EXPECT_TRUE(e.description().contains(expected)) << why << ": " << e.description().toStdString();
            // Every refusal names the import routine as its source, whatever step found the fault.
            EXPECT_EQ(e.source(), QStringLiteral("ImporteerInrichting")) << why;
        }
        // Each table's count is unchanged, so nothing was written.
        EXPECT_EQ(rowCounts(dataFile), before) << why;
        // The error goes to the caller, not into a box.
        EXPECT_EQ(script.shown().size(), boxes) << why;
    }

    // Set in SetUp; the round-trip tests import from this file.
    QString exportFile;
};

TEST_F(SiteFileTest, ARoundTripKeepsEveryColumnOfTheSiteItsFacilitiesCostItemsAndForecast)
{
    // One export of site 5, both checked as text here and imported below.
    const QByteArray bytes = exported();
    // The hierarchy and the column types as ADO gives them for Jet.
    EXPECT_TRUE(bytes.contains("<s:ElementType name='rsTonnage' content='eltOnly' rs:updatable='true' "
                               "rs:ReshapeName='rsTonnage' rs:relation='010000000200000000000000'>"));
    EXPECT_TRUE(bytes.contains("rs:relation='010000000300000000000000'"));
    // The floating-point column and the currency column keep the type attributes ADO writes for
    // Jet.
    EXPECT_TRUE(bytes.contains("<s:AttributeType name='sngRapEvalPerHa' rs:number='34' rs:nullable='true'"));
    EXPECT_TRUE(bytes.contains("<s:datatype dt:type='number' rs:dbtype='currency'"));
    // CR LF, the tab and the XML special characters of the memo come out as character references,
    // so the line breaks survive the XML reader.
    EXPECT_TRUE(
        bytes.contains("memVestigingsadres='Dijkweg 1&#xd;&#xa;Achterveld&#x9;&#x3c;&#x26;&#x3e; &#x22;q&#x22;'"));
    // The rate keeps its decimals in the file as typed, not as a widened float.
    EXPECT_TRUE(bytes.contains("sngRentePerc='5.06'"));
    // Neither the name of site 6 nor its cost item appears, so only site 5 was written.
    EXPECT_FALSE(bytes.contains("De Kuil"));
    EXPECT_FALSE(bytes.contains("Maaien"));

    // Into an empty data file: the file's name is taken without a question.
    const QString other = emptyDataFile();
    // The import writes into `other`, the connection emptyDataFile() switched to.
    QString naam;
    const qint32 id = import(exportFile, &naam);
    EXPECT_GT(id, 0);
    // Without a clash no question is scripted, and the name from the file is taken unchanged.
    EXPECT_EQ(naam, kNaam);
    const QStringList original = siteOf(dataFile, 5);
    // The 11 lines worked out at siteOf; an empty result would otherwise pass the comparison
    // below.
    EXPECT_EQ(original.size(), 1 + 2 + 2 + 3 + 3);
    // Compares the imported site in `other` with site 5 of the first file.
    EXPECT_EQ(siteOf(other, id), original);
    // The cost items keep their order, so the phases keep their numbers.
    EXPECT_EQ(scalar(other, QStringLiteral("SELECT group_concat(intStartRel) FROM (SELECT intStartRel FROM tblAct "
                                           "WHERE strAct='Vervangen folie' ORDER BY idrAct_ID)")),
              QStringLiteral("31"));
}

// A site with neither a forecast nor facilities, with only one of them, or
// with both, comes back with what it has, a facility without cost items
// too.
TEST_F(SiteFileTest, EveryShapeOfASiteComesBackWithWhatItHas)
{
    // %1 is the site's id; its facilities are %1 * 10 + 1 and + 2.
    const char *const forecast = "INSERT INTO tblTonnage (lngStort_REF, intKalJaar, lngTonnage) VALUES "
                                 "(%1, 2030, 10), (%1, 2031, 12);";
    // Positional VALUES: id, site, category, name. The first facility has no cost item, the second
    // one.
    const char *const facilities = "INSERT INTO tblInrichting VALUES (%1 * 10 + 1, %1, 1, 'Zonder posten'), "
                                   "(%1 * 10 + 2, %1, 2, 'Met een post');"
                                   "INSERT INTO tblAct (lngStort_REF, lngInrichting_REF, bytRubriek_REF, strAct) "
                                   "VALUES (%1, %1 * 10 + 2, 1, 'Maaien');";
    // Each case adds one site of its own, so earlier cases do not affect the counts of later ones.
    const struct {
        const char *why;
        QString sql;
        const char *counts; // sites/facilities/cost items/forecast years after the import
    } cases[] = {
        {"neither", QString(), "1/0/0/0"},
        {"forecast only", QLatin1String(forecast), "1/0/0/2"},
        {"facilities only", QLatin1String(facilities), "1/2/1/0"},
        {"both", QLatin1String(forecast) + QLatin1String(facilities), "1/2/1/2"},
    };
    // Kept so each case can point the connection back at the first data file after the previous
    // case switched it.
    const QString connData = modMain::gstrConnData;
    for (const auto &c : cases) {
        // Without a province code too: the imported site gets 0 ("none"),
        // so that the site list, which joins the provinces, shows it.
        const qint32 site = qint32(7 + (&c - cases));
        // The export reads the current connection, so it must be the fixture's file again before
        // the insert and the export.
        modMain::gstrConnData = connData;
        // The site row names only the id and the name, so it has no province code.
        runSql(dataFile,
               QStringLiteral("INSERT INTO tblStort (idrStort_ID, strStortNaam) VALUES (%1, 'Leeg');").arg(site)
                   + QString(c.sql).replace(QLatin1String("%1"), QString::number(site)));
        // Makes the new site the one exported() writes.
        modMain::glngStortID = site;
        const QByteArray bytes = exported();
        // Site 7 is the first case; its exported row carries just the two attributes it was given.
        if (c.sql.isEmpty()) {
            EXPECT_TRUE(bytes.contains("<z:row idrStort_ID='7' strStortNaam='Leeg'/>")) << c.why;
        }
        // A fresh template copy per case, so rowCounts reflects only this one import.
        const QString other = templateCopy(QStringLiteral("dbQORdata_%1.mdb").arg(site));
        modMain::gstrConnData = modMain::pfunConnStrData(other);
        qint32 id = 0;
        EXPECT_NO_THROW(id = import(exportFile)) << c.why;
        // For example "facilities only" expects 1 site, 2 facilities, 1 cost item and no forecast
        // years.
        EXPECT_EQ(rowCounts(other), QLatin1String(c.counts)) << c.why;
        // Everything under the site as it was; the site row as it was but
        // for its province.
        EXPECT_EQ(siteOf(other, id).mid(1), siteOf(dataFile, site).mid(1)) << c.why;
        // The fresh file holds only this one site, so the query needs no filter.
        EXPECT_EQ(scalar(other, QStringLiteral("SELECT strStortNaam || '|' || bytProv_REF FROM tblStort")),
                  QStringLiteral("Leeg|0"))
            << c.why;
    }
}

TEST_F(SiteFileTest, WhatAKilledExportLeftGoesWithTheNextExport)
{
    // A file beside the export whose name follows the export's temporary naming, as a killed
    // export could leave.
    const QString leftover = tmp.path() + QStringLiteral("/.oud.xml.tavir-Qq11Ww");
    writeBytes(leftover, QByteArray("<xml half"));
    // A user's file named like the export plus a suffix; it must not be taken for a leftover.
    const QString backup = tmp.path() + QStringLiteral("/export.xml.backup");
    writeBytes(backup, QByteArray("van de gebruiker"));

    // The export still succeeds with both files present.
    EXPECT_FALSE(exported().isEmpty());

    EXPECT_FALSE(QFileInfo::exists(leftover));
    // Only the leftover is removed; the user's file keeps its bytes.
    EXPECT_EQ(fileBytes(backup), QByteArray("van de gebruiker"));
}

// A name of blanks only is no name: the question says so, whether the name
// came from the file or was typed, and does not call it a name in use.
TEST_F(SiteFileTest, ANameOfBlanksOnlyIsAskedForAgainAsNoName)
{
    // The text of the question for a missing name.
    const QString geenNaam =
        QStringLiteral("De naam van de inrichting is leeg of bestaat alleen uit spaties.\nVoer een naam in.");
    // Once with blanks and once with an empty name in the file.
    for (const char *inBestand : {"   ", ""}) {
        SCOPED_TRACE(std::string("name in the file: '") + inBestand + "'");
        // Gives site 5 the name under test before the export.
        runSql(
            dataFile,
            QStringLiteral("UPDATE tblStort SET strStortNaam='%1' WHERE idrStort_ID=5").arg(QLatin1String(inBestand)));
        // The export now carries the blank name.
        exported();
        // The first question shows the file's name as its default; the answer "De Kuil" is site
        // 6's name.
        script.expectInput(geenNaam, kTitel).withDefaultText(QLatin1String(inBestand)).answer("De Kuil");
        // A clash prompt comes next, whose default is the name just typed; its blank answer leads
        // to the question for a missing name again.
        script
            .expectInput(
                QStringLiteral("De naam 'De Kuil' komt reeds voor in uw databestand.\nVoer een andere naam in."),
                kTitel)
            .withDefaultText(QStringLiteral("De Kuil"))
            .answer("  ");
        // The blank name stands as the default of the next prompt, and a free name ends the loop.
        script.expectInput(geenNaam, kTitel).withDefaultText(QStringLiteral("  ")).answer("Stort Zuid");
        QString naam;
        // Sites 5 and 6 exist, so the copy gets a higher id.
        EXPECT_GT(import(exportFile, &naam), 6);
        EXPECT_EQ(naam, QStringLiteral("Stort Zuid"));
        // All three scripted questions were asked, in the scripted order.
        EXPECT_TRUE(script.verify()) << script.report().toStdString();
        // Empties the script so the next iteration starts without left-over expectations.
        script.clear();
        // Restores the file for the next iteration: the copy's site row goes, and site 5 gets its
        // own name back.
        runSql(dataFile, QStringLiteral("DELETE FROM tblStort WHERE strStortNaam='Stort Zuid';"
                                        "UPDATE tblStort SET strStortNaam='Stort ''t Veld' WHERE idrStort_ID=5"));
    }
}

TEST_F(SiteFileTest, AClashingNameAsksForAFreeOneOfAtMostFiftyCharacters)
{
    // Imports into the fixture's own file, where "Stort 't Veld" is taken by site 5.
    exported();
    // One character over the limit of 50, to get the length question.
    const QString lang51(51, QLatin1Char('x'));
    const QString lang50(50, QLatin1Char('y'));
    // Cost items above this id can only come from the import below.
    const QString before = scalar(dataFile, QStringLiteral("SELECT max(idrAct_ID) FROM tblAct"));
    // The first question names the clash and shows the file's name as its default.
    script
        .expectInput(
            QStringLiteral("De naam 'Stort 't Veld' komt reeds voor in uw databestand.\nVoer een andere naam in."),
            kTitel)
        .withDefaultText(kNaam)
        .answer("STORT 'T VELD"); // the same name, in other case
    // Upper case clashes too: the name check ignores case.
    script
        .expectInput(
            QStringLiteral("De naam 'STORT 'T VELD' komt reeds voor in uw databestand.\nVoer een andere naam in."),
            kTitel)
        .withDefaultText(QStringLiteral("STORT 'T VELD"))
        .answer(lang51);
    // The length question reports the length typed, here 51.
    script
        .expectInput(QStringLiteral("De lengte van de naam mag maximaal 50 tekens bedragen. U heeft 51 tekens "
                                    "ingevoerd.\nVoer een kortere naam in."),
                     kTitel)
        .withDefaultText(lang51)
        .answer(lang50);
    QString naam;
    // With a free name of exactly 50 characters the import goes ahead.
    const qint32 id = import(exportFile, &naam);
    EXPECT_EQ(naam, lang50);
    EXPECT_GT(id, 6);

    // A full copy under new ids, pointing to its own new rows.
    QStringList copy = siteOf(dataFile, id);
    QStringList original = siteOf(dataFile, 5);
    ASSERT_FALSE(copy.isEmpty());
    // The site line is the only one holding the name; with it swapped back, every line must match
    // site 5.
    copy[0].replace(lang50, kNaam);
    EXPECT_EQ(copy, original);
    // All three cost items were written as new rows under the copy.
    EXPECT_EQ(
        count(
            QStringLiteral("SELECT count(*) FROM tblAct WHERE lngStort_REF=%1 AND idrAct_ID > %2").arg(id).arg(before)),
        3);
    // Every new cost item points to a facility of the copy itself, not to one of site 5.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblAct a JOIN tblInrichting i ON i.idrInrichting_ID = "
                                   "a.lngInrichting_REF WHERE a.lngStort_REF=%1 AND i.lngStort_REF=%1")
                        .arg(id)),
              3);
    // The current site stays as it was.
    EXPECT_EQ(modMain::glngStortID, 5);
}

TEST_F(SiteFileTest, ANameInTheFileLongerThanTheColumnIsAskedAgainNotRefusedByTheDatabase)
{
    // A 60-character name, over the 50 that the question allows.
    const QString lang(60, QLatin1Char('n'));
    // As from a data file whose name column was wider.
    adoxml::Rowset rs = adoxml::lees(exported());
    ASSERT_EQ(rs.rows.size(), 1u);
    const int naamKolom = rs.type.kolomIndex(QStringLiteral("strStortNaam"));
    // The file now declares a wider name column, so its own schema lets the long name through.
    rs.type.columns[size_t(naamKolom)].maxLength = 255;
    // Row 0 is the single site row, checked just above.
    rs.rows[0].values[size_t(naamKolom)] = lang;
    writeBytes(exportFile, adoxml::schrijf(rs));
    const QString other = emptyDataFile();
    // The length is checked before anything is written, so the question comes instead of a
    // database error.
    script
        .expectInput(QStringLiteral("De lengte van de naam mag maximaal 50 tekens bedragen. U heeft 60 tekens "
                                    "ingevoerd.\nVoer een kortere naam in."),
                     kTitel)
        .withDefaultText(lang)
        .answer("Korter");
    QString naam;
    EXPECT_GT(import(exportFile, &naam), 0);
    EXPECT_EQ(naam, QStringLiteral("Korter"));
    // The shortened name is what the new file stores.
    EXPECT_EQ(scalar(other, QStringLiteral("SELECT strStortNaam FROM tblStort")), QStringLiteral("Korter"));
}

TEST_F(SiteFileTest, GivingUpAtTheNameQuestionImportsNothing)
{
    // Imports into the fixture's own file, so the name clashes.
    exported();
    // Snapshot for the check that a cancelled import writes nothing.
    const QString before = rowCounts(dataFile);
    script
        .expectInput(
            QStringLiteral("De naam 'Stort 't Veld' komt reeds voor in uw databestand.\nVoer een andere naam in."),
            kTitel)
        .cancel();
    // Cancelling ends the import with id 0.
    EXPECT_EQ(import(exportFile), 0);
    EXPECT_EQ(rowCounts(dataFile), before);
}

// Removes a column from a level of the rowset, as an older program would
// not have written it.
void dropColumn(adoxml::RowType &type, std::vector<adoxml::Row> &rows, const char *column)
{
    // Works on one level only; columns of the chapters below are untouched.
    const int i = type.kolomIndex(QLatin1String(column));
    // An ASSERT in a void helper ends only this helper, not the calling test.
    ASSERT_GE(i, 0) << column;
    // A row's values are held by column index, so the same index is erased from the type and from
    // each row.
    type.columns.erase(type.columns.begin() + i);
    for (adoxml::Row &row : rows)
        row.values.erase(row.values.begin() + i);
}

TEST_F(SiteFileTest, AFileOfAnOlderFormatGetsTheDefaultsOfItsMissingFields)
{
    // Starts from a true export of site 5.
    adoxml::Rowset rs = adoxml::lees(exported());
    ASSERT_EQ(rs.rows.size(), 1u);
    // The site level has two chapters. Chapter 1 holds the facilities, whose own first chapter
    // holds their cost items.
    ASSERT_EQ(rs.type.chapters.size(), 2u);
    ASSERT_EQ(rs.rows[0].chapters.size(), 2u);
    // The cost items of every facility lose bytCombineer.
    adoxml::RowType &actType = rs.type.chapters[1].chapters[0];
    const int combineer = actType.kolomIndex(QStringLiteral("bytCombineer"));
    ASSERT_GE(combineer, 0);
    actType.columns.erase(actType.columns.begin() + combineer);
    // The index is the same for every cost item, so one lookup serves them all.
    for (adoxml::Row &f : rs.rows[0].chapters[1])
        for (adoxml::Row &act : f.chapters[0])
            act.values.erase(act.values.begin() + combineer);
    // Three site fields an older program would not have written.
    dropColumn(rs.type, rs.rows, "sngOnvoorzien");
    dropColumn(rs.type, rs.rows, "dtmAanvangNazorg");
    dropColumn(rs.type, rs.rows, "memStandaardExportDir");
    // A field the data file does not have is passed over.
    adoxml::Column extra = rs.type.columns[1];
    extra.name = QStringLiteral("strNieuwVeld");
    extra.number = 99;
    rs.type.columns.push_back(extra);
    // A value is given for that field in the one site row.
    rs.rows[0].values.push_back(QStringLiteral("genegeerd"));
    writeBytes(exportFile, adoxml::schrijf(rs));

    const QString other = emptyDataFile();
    // Only sngOnvoorzien is announced by a box; the other missing fields are filled without one.
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Ontbrekend veld in importbestand"),
                        QString::fromUtf8("Het veld 'sngOnvoorzien' bestaat niet in de geïmporteerde dataset. Er zal "
                                          "een waarde 0 worden ingevuld in dit veld."));
    const qint32 id = import(exportFile);
    ASSERT_GT(id, 0);
    // The file's defaults for the three dropped site fields.
    EXPECT_EQ(scalar(other, QStringLiteral("SELECT sngOnvoorzien || '|' || dtmAanvangNazorg || '|' || "
                                           "memStandaardExportDir FROM tblStort")),
              QStringLiteral("0.0|2031-01-01 00:00:00|c:\\"));
    // All three cost items of site 5 get 0 for the dropped field.
    EXPECT_EQ(scalar(other, QStringLiteral("SELECT group_concat(bytCombineer) FROM tblAct")), QStringLiteral("0,0,0"));
}

TEST_F(SiteFileTest, AFileOfAnOlderFormatGetsTheDefaultRatesNotZero)
{
    // Both rates are dropped from the site level of the export.
    adoxml::Rowset rs = adoxml::lees(exported());
    dropColumn(rs.type, rs.rows, "sngAppKostenPerc");
    dropColumn(rs.type, rs.rows, "sngRapEvalPerHa");
    writeBytes(exportFile, adoxml::schrijf(rs));
    const QString other = emptyDataFile();
    ASSERT_GT(import(exportFile), 0);
    // The missing rates get their defaults of 3.0 and 225, not 0.
    EXPECT_EQ(scalar(other, QStringLiteral("SELECT sngAppKostenPerc || '|' || sngRapEvalPerHa FROM tblStort")),
              QStringLiteral("3.0|225"));
}

// Removes `column` from every level of the file that has it.
void dropEverywhere(adoxml::RowType &type, const std::vector<adoxml::Row *> &rows, const char *column)
{
    // Takes effect on the level where the column exists; levels without it are passed over.
    const int i = type.kolomIndex(QLatin1String(column));
    if (i >= 0) {
        type.columns.erase(type.columns.begin() + i);
        // Only values are erased, never chapters, so the child pointers collected below stay
        // valid.
        for (adoxml::Row *row : rows)
            row->values.erase(row->values.begin() + i);
    }
    // For each chapter, gathers the children of all rows and recurses one level down.
    for (size_t k = 0; k < type.chapters.size(); ++k) {
        std::vector<adoxml::Row *> children;
        for (adoxml::Row *row : rows)
            for (adoxml::Row &child : row->chapters[k])
                children.push_back(&child);
        // Walks the whole tree, so a column is removed whichever level it stands on.
        dropEverywhere(type.chapters[k], children, column);
    }
}

// An export of an older program may lack every field that the column table
// gives an import default: each is filled in, without a message.
TEST_F(SiteFileTest, AFileWithoutAnyFieldThatHasADefaultIsImportedWithoutAMessage)
{
    adoxml::Rowset rs = adoxml::lees(exported());
    // The top-level rows as pointers, the form dropEverywhere needs.
    std::vector<adoxml::Row *> rows;
    for (adoxml::Row &row : rs.rows)
        rows.push_back(&row);
    // importVult marks the columns the import fills with a default when the file lacks them.
    for (const records::DatabestandKolom &k : records::kDatabestandKolommen)
        if (k.importVult)
            dropEverywhere(rs.type, rows, k.kolom);
    writeBytes(exportFile, adoxml::schrijf(rs));
    const QString other = emptyDataFile();

    // No box is scripted, so any message would fail the test.
    ASSERT_GT(import(exportFile), 0);

    // All three cost items still come through.
    EXPECT_EQ(scalar(other, QStringLiteral("SELECT count(*) FROM tblAct")), QStringLiteral("3"));
    for (const records::DatabestandKolom &k : records::kDatabestandKolommen) {
        if (!k.importVult)
            continue;
        // Every defaulted column of every table has a value in each imported row.
        EXPECT_EQ(scalar(other, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL")
                                    .arg(QLatin1String(k.tabel), QLatin1String(k.kolom))),
                  QStringLiteral("0"))
            << k.tabel << "." << k.kolom;
    }
}

TEST_F(SiteFileTest, AFractionalAfterCareYearIsRoundedOneWayForYearAndStartDate)
{
    // One export, re-read for each case.
    const QByteArray bytes = exported();
    const struct {
        const char *jaar;
        bool withDateColumn; // an empty start date in the file, or no such column
        const char *expected;
    } cases[] = {
        {"2030.5", false, "2030|2030-01-01 00:00:00"}, {"2031.5", false, "2032|2032-01-01 00:00:00"},
        {"2030.5", true, "2030|2030-01-01 00:00:00"},  {"2031.5", true, "2032|2032-01-01 00:00:00"},
        {"2031.4", true, "2031|2031-01-01 00:00:00"},
    };
    for (const auto &c : cases) {
        // A fresh parse per case, so one case's edits do not carry over to the next.
        adoxml::Rowset rs = adoxml::lees(bytes);
        ASSERT_EQ(rs.rows.size(), 1u);
        const int jaar = rs.type.kolomIndex(QStringLiteral("intJaarNazorg"));
        ASSERT_GE(jaar, 0);
        // Declares the year as a float, so a fractional year is valid in the file.
        rs.type.columns[size_t(jaar)].dtType = QStringLiteral("r8");
        rs.rows[0].values[size_t(jaar)] = QString::fromLatin1(c.jaar);
        // A Null value keeps the column, while dropColumn takes it out.
        if (c.withDateColumn)
            rs.rows[0].values[size_t(rs.type.kolomIndex(QStringLiteral("dtmAanvangNazorg")))] = std::nullopt;
        else
            dropColumn(rs.type, rs.rows, "dtmAanvangNazorg");
        writeBytes(exportFile, adoxml::schrijf(rs));
        // A fresh data file per case, named after the case's index.
        const QString other = templateCopy(QStringLiteral("dbQORdata_%1.mdb").arg(&c - cases));
        modMain::gstrConnData = modMain::pfunConnStrData(other);
        ASSERT_GT(import(exportFile), 0) << c.jaar;
        // The start date follows the year. In these cases a half goes to the even year (2030.5
        // gives 2030, 2031.5 gives 2032), and .4 goes down.
        EXPECT_EQ(scalar(other, QStringLiteral("SELECT intJaarNazorg || '|' || dtmAanvangNazorg FROM tblStort")),
                  QLatin1String(c.expected))
            << c.jaar << (c.withDateColumn ? " with an empty date" : " without a date column");
    }
}

using testsupport::TimeZone;

TEST_F(SiteFileTest, ADateIsImportedAsWrittenAlsoUnderAZoneWithSummerTime)
{
    // The stored date and time are those of the file, in any zone: also a
    // summer-time day, a time that a change to summer time skips (2:30 on
    // 31 March 2024 in Amsterdam, midnight on 4 November 2018 in Sao
    // Paulo) and one it passes twice.
    const QByteArray bytes = exported();
    // Holds the data file of the first case, which is read back after the loop.
    QString zomer; // the file of the first case
    const struct {
        const char *zone;
        const char *file;
        const char *stored;
    } cases[] = {
        {"Europe/Amsterdam", "2031-07-16T00:00:00", "2031-07-16 00:00:00"},
        {"Europe/Amsterdam", "2024-03-31T02:30:00", "2024-03-31 02:30:00"},
        {"Europe/Amsterdam", "2024-10-27T02:30:00", "2024-10-27 02:30:00"},
        {"America/Sao_Paulo", "2018-11-04T00:00:00", "2018-11-04 00:00:00"},
        {"Europe/Amsterdam", "2024-03-31T02:30:00.250", "2024-03-31 02:30:00"},
        {"Europe/Amsterdam", "2024-03-31T02:30:00+05:00", "2024-03-31 02:30:00"},
        {"Europe/Amsterdam", "2024-03-31T02:30", "2024-03-31 02:30:00"},
        {"UTC", "2031-07-16T23:59:59", "2031-07-16 23:59:59"},
    };
    for (const auto &c : cases) {
        // Runs this case under its own time zone.
        const TimeZone zone(c.zone);
        adoxml::Rowset rs = adoxml::lees(bytes);
        ASSERT_EQ(rs.rows.size(), 1u);
        // Puts the case's text in place of the start date.
        rs.rows[0].values[size_t(rs.type.kolomIndex(QStringLiteral("dtmAanvangNazorg")))] = QString::fromLatin1(c.file);
        writeBytes(exportFile, adoxml::schrijf(rs));
        // A fresh data file per case, named after the case's index.
        const QString other = templateCopy(QStringLiteral("dbQORdata_tz%1.mdb").arg(&c - cases));
        // Set on the first case only, so the read-back uses the first case's file.
        if (zomer.isEmpty())
            zomer = other;
        modMain::gstrConnData = modMain::pfunConnStrData(other);
        ASSERT_GT(import(exportFile), 0) << c.zone << " " << c.file;
        // Fractional seconds and a zone offset are dropped, and missing seconds are added; the
        // clock time is kept as written.
        EXPECT_EQ(scalar(other, QStringLiteral("SELECT dtmAanvangNazorg FROM tblStort")), QLatin1String(c.stored))
            << c.zone << " " << c.file;
    }
    // Read back through the data layer, a summer day's date is the same.
    const TimeZone zone("Europe/Amsterdam");
    // Reads back under Amsterdam time through the data layer the program itself uses.
    db::Connection cn;
    cn.Open(zomer);
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT dtmAanvangNazorg FROM tblStort"), cn, db::LockType::ReadOnly);
    ASSERT_FALSE(rs.EOF_());
    const QDateTime gelezen = rs.Fields(0).Value().toDateTime();
    EXPECT_EQ(gelezen.date(), QDate(2031, 7, 16));
    // Midnight stays midnight when read back.
    EXPECT_EQ(gelezen.time(), QTime(0, 0));
}

TEST_F(SiteFileTest, BrokenOrHostileFilesAreRefusedAndNothingIsWritten)
{
    // The good export that every case alters.
    const QByteArray good = exported();
    // Checks that the text to be replaced exists, so a case cannot quietly turn back into the good
    // file.
    const auto replaced = [&](const char *from, const char *to) {
        EXPECT_TRUE(good.contains(from)) << from;
        return QByteArray(good).replace(from, to);
    };
    // 101 characters, too long for a facility's name.
    const QByteArray longName = "strObject='" + QByteArray(101, 'o') + "'";
    const struct {
        const char *why;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"wrong root", "<html><body/></html>", "begint niet met het element <xml>"},
        {"truncated", good.left(good.size() * 2 / 3), "onvolledig"},
        {"external entity", "<!DOCTYPE xml [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + good, "(DTD)"},
        {"no site name", QByteArray(good).replace("strStortNaam", "strNaam"), "de kolom strStortNaam ontbreekt"},
        {"no forecast chapter", QByteArray(good).replace("rsTonnage", "rsTon"), "het deel rsTonnage ontbreekt"},
        {"missing facility name", QByteArray(good).replace("strObject", "strObj"),
         "de kolom strObject van tblInrichting ontbreekt"},
        {"rubric out of range", replaced("bytRubriek_REF='4'", "bytRubriek_REF='7'"), "De rubriek '7' is onbekend"},
        {"byte overflow", replaced("bytRubriek_REF='4'", "bytRubriek_REF='300'"), "buiten het bereik"},
        {"integer overflow", replaced("intKalJaar='2020'", "intKalJaar='40000'"), "intKalJaar"},
        {"text too long", replaced("strObject='Bovenafdichting noord'", longName.constData()), "strObject"},
        {"unknown province", replaced("bytProv_REF='90'", "bytProv_REF='35'"), "De provinciecode '35' is onbekend"},
        {"unknown category", replaced("bytObjectCat_REF='7'", "bytObjectCat_REF='9'"),
         "De objectcategorie '9' is onbekend"},
        {"foreign reference", replaced("lngInrichting_REF='12'", "lngInrichting_REF='13'"), "lngInrichting_REF = 13"},
        {"empty required field", replaced("bytCombineer='1'", "bytCombineer=''"), "bytCombineer"},
        {"two sites", replaced("</rs:data>", "\t<z:row strStortNaam='Tweede'/>\r\n</rs:data>"),
         QString::fromUtf8("2 inrichtingen in plaats van één")},
        // A fault of the file itself, then one of its form as an export,
        // then one of its values: the first of them is named, wherever in
        // the file the others stand.
        {"unknown rubric, cut off", QByteArray(replaced("bytRubriek_REF='4'", "bytRubriek_REF='7'")).chopped(12),
         "onvolledig"},
        {"unknown rubric, two sites",
         QByteArray(replaced("bytRubriek_REF='4'", "bytRubriek_REF='7'"))
             .replace("</rs:data>", "\t<z:row strStortNaam='Tweede'/>\r\n</rs:data>"),
         QString::fromUtf8("2 inrichtingen in plaats van één")},
        {"unknown rubric, no facility name",
         QByteArray(replaced("bytRubriek_REF='4'", "bytRubriek_REF='7'")).replace("strObject", "strObj"),
         "de kolom strObject van tblInrichting ontbreekt"},
    };
    // All cases expect the default error number.
    for (const auto &c : cases)
        expectRefused(c.bytes, c.why, c.expected);
    // A file of no bytes is reported as incomplete.
    expectRefused(QByteArray(), "empty file", QStringLiteral("onvolledig"));
}

TEST_F(SiteFileTest, AFailureHalfwayLeavesNoHalfImportedSite)
{
    // Exports site 5 to the export file.
    exported();
    const QString other = emptyDataFile();
    // Refuses only site 5's second cost item, so the site, its facilities and the first cost item
    // may be inserted before the failure.
    runSql(other, QStringLiteral("CREATE TRIGGER weiger BEFORE INSERT ON tblAct WHEN NEW.strAct = 'Onderhoud hekwerk "
                                 "en poort' BEGIN SELECT RAISE(ABORT, 'geweigerd'); END;"));
    qint32 id = 0;
    QString naam;
    // The trigger's abort reaches the caller as an error.
    EXPECT_THROW(modMain::ImporteerInrichting(exportFile, id, naam), platform::Error);
    // Nothing of the import stays, not even its first rows.
    EXPECT_EQ(rowCounts(other), QStringLiteral("0/0/0/0"));
}

TEST_F(SiteFileTest, AdosOwnFilesAreReadButRefusedAsNoSite)
{
    // Three sample recordsets in ADO's own format from the folder the build names.
    for (const char *name : {"orders_lines_shape.xml", "orders_lines_product_shape.xml", "text_escapes.xml"}) {
        QFile f(QStringLiteral(TAVIR_ADO_XML_SAMPLES) + QLatin1Char('/') + QLatin1String(name));
        // The skip ends the whole test, so the samples after a missing one go unchecked too.
        if (!f.open(QIODevice::ReadOnly))
            GTEST_SKIP() << "sample " << name << " not found in " TAVIR_ADO_XML_SAMPLES;
        // They read as recordsets, but lack a site's name column.
        expectRefused(f.readAll(), name,
                      QStringLiteral("het is geen exportbestand van een inrichting (de kolom strStortNaam ontbreekt)"));
    }
}

TEST_F(SiteFileTest, AnExportReplacesAnOldFileOnlyWhenComplete)
{
    // An old file at the export's path.
    writeBytes(exportFile, "oud");
    // Gives the old file mode 0600.
    ASSERT_TRUE(QFile::setPermissions(exportFile, QFile::ReadOwner | QFile::WriteOwner));
    {
        // Mask 027 applies only inside this block.
        testsupport::ScopedUmask mask(027);
        const QByteArray bytes = exported();
        // The new export replaced the old bytes.
        EXPECT_TRUE(bytes.startsWith("<xml "));
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"export.xml"});
        // The file replaced keeps its mode; a new one gets the usual mode.
        EXPECT_EQ(testsupport::fileMode(exportFile), "0600");
        // Removed so the next export creates a new file.
        ASSERT_TRUE(QFile::remove(exportFile));
        exported();
        // A new file gets 0666 without the mask's bits 027, which is 0640.
        EXPECT_EQ(testsupport::fileMode(exportFile), "0640");
    }

    // A folder that cannot be written: refused, the old file stays.
    const QString folder = tmp.path() + QStringLiteral("/alleenlezen");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The old file the failed export must leave alone.
    writeBytes(folder + QStringLiteral("/site.xml"), "oud");
    ReadOnlyFolder guard(folder);
    // As for instance under root, where permissions do not hold.
    if (!guard.effective())
        GTEST_SKIP() << "this process can write into a read-only folder";
    try {
        // Expected to throw; returning counts as a failure.
        modMain::ExporteerInrichting(folder + QStringLiteral("/site.xml"));
        ADD_FAILURE() << "exported";
    } catch (const platform::Error &e) {
        // The number the write failure is expected to carry.
        EXPECT_EQ(e.number(), 75);
        EXPECT_TRUE(e.description().contains(QStringLiteral("kan niet worden geschreven")));
    }
    // The old file keeps its bytes.
    EXPECT_EQ(fileBytes(folder + QStringLiteral("/site.xml")), QByteArray("oud"));
    // No temporary file is left in the folder either.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"site.xml"});
}

TEST_F(SiteFileTest, TheMainWindowsDialogsRunTheRealExportAndImport)
{
    // Makes site 5 the current site, the one the menu's export writes.
    modMain::OpenInrichting(5);
    // The save dialog of the export is answered with the export file.
    script.expectFileDialog(ui::FileDialogMode::Save, QStringLiteral("Exporteren...")).answer(exportFile);
    // Runs the export from the main window's menu.
    trigger("exportInrichting");
    // The apostrophe appears as a character reference in the attribute.
    EXPECT_TRUE(fileBytes(exportFile).contains("strStortNaam='Stort &#x27;t Veld'"));

    // Uses the site list when it is already open, and otherwise opens it from the menu.
    shell::frmOpenInr *list = screens::Form::loaded<shell::frmOpenInr>();
    if (!list) {
        trigger("open_inrichting");
        list = screens::Form::loaded<shell::frmOpenInr>();
    }
    ASSERT_NE(list, nullptr);
    // The open dialog of the import is answered with the file just written.
    script.expectFileDialog(ui::FileDialogMode::Open, QStringLiteral("Importeren...")).answer(exportFile);
    // The name clashes with site 5, so a new name is given.
    script
        .expectInput(
            QStringLiteral("De naam 'Stort 't Veld' komt reeds voor in uw databestand.\nVoer een andere naam in."),
            kTitel)
        .answer("Kopie");
    // Runs the import from the list's import button.
    click(control<QPushButton>(list, "cmdImport"));
    // The list shows the imported site under its new name.
    EXPECT_TRUE(rowTexts(control<QTreeWidget>(list, "lst1")).contains(QStringLiteral("Kopie")));

    // A refused file: the box says why.
    const QString broken = tmp.path() + QStringLiteral("/kapot.xml");
    // Not a saved recordset, so the import refuses it.
    writeBytes(broken, "<html/>");
    script.expectFileDialog(ui::FileDialogMode::Open, QStringLiteral("Importeren...")).answer(broken);
    // The list shows the refusal as a box without an icon or title, its text the error number and
    // then the message.
    script.expectMsgBox(
        ui::Icon::None, QString(),
        QStringLiteral("321\nHet bestand '") + broken
            + QString::fromUtf8("' kan niet worden geïmporteerd: Het bestand is geen geldige opgeslagen "
                                "recordset: het bestand begint niet met het element <xml> van een "
                                "opgeslagen recordset (regel 1)."));
    // The box is scripted, so the refusal shows it and returns.
    click(control<QPushButton>(list, "cmdImport"));
}

} // namespace
