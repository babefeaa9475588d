// The reader and writer of ADO's XML persistence format: files that ADO
// itself wrote (third-party samples, read from their shared folder), our own
// output read back, and files that must be refused.

#include "support/qstring_printer.h"

#include "shell/ado_xml.h"

#include "platform/core/error.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

// Reads one sample from the folder the build names in TAVIR_ADO_XML_SAMPLES. A file that cannot be
// opened gives an empty array, just as an empty file does, and NEED_SAMPLE skips the test on
// either.
QByteArray sample(const char *name)
{
    QFile f(QStringLiteral(TAVIR_ADO_XML_SAMPLES) + QLatin1Char('/') + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Declares `bytes` in the caller's scope and skips the test when it is empty. GTEST_SKIP returns
// from the enclosing function, so the macro works only directly in a test body, which is where
// each use here puts it.
#define NEED_SAMPLE(bytes, name)           \
    const QByteArray bytes = sample(name); \
    if (bytes.isEmpty())                   \
        GTEST_SKIP() << "sample " << name << " not found in " TAVIR_ADO_XML_SAMPLES;

// Finds the column by name in the row type, so the checks below do not depend on column positions.
// The two markers keep a missing column and a Null apart from an empty text in a failure message.
QString text(const adoxml::RowType &t, const adoxml::Row &row, const char *column)
{
    const int i = t.kolomIndex(QLatin1String(column));
    if (i < 0)
        return QStringLiteral("<no column>");
    return row.values[size_t(i)] ? *row.values[size_t(i)] : QStringLiteral("<null>");
}

// Joins each name to its dtType as "name:type", so one comparison checks names, types and their
// order together.
QStringList columnNames(const adoxml::RowType &t)
{
    QStringList names;
    for (const adoxml::Column &c : t.columns)
        names << c.name + QLatin1Char(':') + c.dtType;
    return names;
}

TEST(AdoXmlSamples, TwoLevelsWithARelationThatAdoBrokeOverTwoLines)
{
    NEED_SAMPLE(bytes, "orders_lines_shape.xml");
    const adoxml::Rowset rs = adoxml::lees(bytes);
    EXPECT_EQ(columnNames(rs.type), QStringList({"OrderId:int", "CustomerId:int", "Freight:number"}));
    // The currency column is read with dtType number, and its database type is kept apart in
    // dbType.
    EXPECT_EQ(rs.type.columns[2].dbType, QStringLiteral("currency"));
    ASSERT_EQ(rs.type.chapters.size(), 1u);
    const adoxml::RowType &lines = rs.type.chapters[0];
    EXPECT_EQ(lines.name, QStringLiteral("Lines"));
    // A relation is a list of column-number pairs: here the first column of an order (OrderId) to
    // the first column of a line (OrderId).
    EXPECT_EQ(lines.relation, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(columnNames(lines), QStringList({"OrderId:int", "LineId:i8", "Quantity:i2"}));
    ASSERT_EQ(rs.rows.size(), 3u);
    // Row values hold the text as it stood in the file.
    EXPECT_EQ(text(rs.type, rs.rows[1], "Freight"), QStringLiteral("9.7"));
    // getypteWaarde turns the stored text into a value of the column's data type, here a double
    // for the number column.
    EXPECT_EQ(adoxml::getypteWaarde(rs.type.columns[2], rs.rows[2].values[2]).toDouble(), 12.05);
    ASSERT_EQ(rs.rows[2].chapters[0].size(), 3u);
    // An i8 value stays text until it is asked for, so "1000033" comes back exactly as written.
    EXPECT_EQ(text(lines, rs.rows[2].chapters[0][2], "LineId"), QStringLiteral("1000033"));
}

TEST(AdoXmlSamples, ThreeLevelsWithDuplicateRowsAndUnicodeText)
{
    NEED_SAMPLE(bytes, "orders_lines_product_shape.xml");
    const adoxml::Rowset rs = adoxml::lees(bytes);
    // at(0) throws when the sample has no chapter, instead of reading past the vector.
    const adoxml::RowType &lines = rs.type.chapters.at(0);
    ASSERT_EQ(lines.chapters.size(), 1u);
    const adoxml::RowType &product = lines.chapters[0];
    // The product chapter hangs from the lines chapter, not from the top rows, and pairs column 4
    // of a line with column 1 of a product.
    EXPECT_EQ(product.relation, (std::vector<std::pair<int, int>>{{4, 1}}));
    EXPECT_TRUE(rs.type.columns[0].keyColumn);
    // Schema details beyond the data type are kept per column: the key flag, the base table and,
    // below, the maximum length.
    EXPECT_EQ(rs.type.columns[0].baseTable, QStringLiteral("SalesOrders"));
    EXPECT_EQ(product.columns[1].maxLength, 100);
    ASSERT_EQ(rs.rows.size(), 3u);
    // A row ADO marked rs:duplicate is a row like any other.
    const adoxml::Row &line = rs.rows[1].chapters[0][0];
    ASSERT_EQ(line.chapters[0].size(), 1u);
    EXPECT_EQ(text(product, line.chapters[0][0], "ProductName"), QString::fromUtf8("Product 14 혼합"));
    EXPECT_EQ(text(product, line.chapters[0][0], "UnitCost"), QStringLiteral("21.68"));
}

TEST(AdoXmlSamples, EscapesAndRawLineBreaksOfPendingChangesAreKept)
{
    NEED_SAMPLE(bytes, "text_escapes.xml");
    const adoxml::Rowset rs = adoxml::lees(bytes);
    // The rows the recordset shows: the changed row's new values, the
    // unchanged row and the inserted one; the deleted row and the original
    // values are not among them.
    QStringList ids;
    // Collects the ID of each row in reading order, so a failing ASSERT shows which rows were
    // taken and in what order.
    for (const adoxml::Row &row : rs.rows)
        ids << text(rs.type, row, "ID");
    ASSERT_EQ(ids, QStringList({"1", "3", "4"}));
    // Both quote kinds, markup characters, tab, CR and LF come back as the file's escapes and raw
    // breaks gave them, not turned into spaces.
    EXPECT_EQ(text(rs.type, rs.rows[0], "TXT_VAR"), QStringLiteral("row=1|phase=1|\"dq\"|'sq'|<&>|tab\tcr\rlf\nend"));
    // A Null among the new values of a changed row reads as nullopt.
    EXPECT_EQ(text(rs.type, rs.rows[1], "TXT_VAR"), QStringLiteral("<null>"));
    EXPECT_TRUE(text(rs.type, rs.rows[0], "TXT_WIDE").endsWith(QString::fromUtf8("|wide=한글_값_€")));
    // Column 3 carries the long flag from the schema.
    EXPECT_TRUE(rs.type.columns[3].isLong);
}

// A recordset with every data type our export writes, values that need
// escaping, Null beside an empty text, and a chapter.
adoxml::Rowset sampleRowset()
{
    // Each column is nullable, with its number set. The numbers 1 to n follow the order in the
    // vector, and the relation pairs refer to them.
    const auto col = [](const char *name, const char *type, int number) {
        adoxml::Column c;
        c.name = QLatin1String(name);
        c.dtType = QLatin1String(type);
        c.number = number;
        c.nullable = true;
        return c;
    };
    adoxml::Rowset rs;
    rs.type.name = QStringLiteral("row");
    rs.type.columns = {col("id", "int", 1), col("naam", "string", 2), col("b", "ui1", 3),     col("i", "i2", 4),
                       col("f", "r4", 5),   col("geld", "number", 6), col("d", "dateTime", 7)};
    // The currency column is written like ADO's: dtType number, with dbType currency.
    rs.type.columns[5].dbType = QStringLiteral("currency");
    adoxml::RowType kind;
    kind.name = QStringLiteral("rsKind");
    kind.columns = {col("id", "int", 1), col("ouder", "int", 2), col("tekst", "string", 3)};
    // Pairs the parent's column 1 (id) with the chapter's column 2 (ouder). The child row below
    // holds 7 in ouder, which is the parent's id.
    kind.relation = {{1, 2}};
    // push_back stores a copy, and the later calls that read kind.columns see the same columns as
    // the chapter type.
    rs.type.chapters.push_back(kind);

    // Values go in as waardeTekst makes them, so each row holds the exact text the writer puts in
    // the file.
    const auto v = [](const adoxml::Column &c, const QVariant &value) { return adoxml::waardeTekst(c, value); };
    adoxml::Row row;
    const auto &c = rs.type.columns;
    // Each value sits at an edge. 255 is the largest ui1 and -32768 the smallest i2. 5.06f is a
    // float with no exact double. The text carries both quote kinds, <, &, >, a tab, CR LF and
    // non-ASCII letters.
    row.values = {v(c[0], 7),
                  v(c[1], QString::fromUtf8("Stort 't \"Veld\" <a&b> é€\tregel 1\r\nregel 2")),
                  v(c[2], 255),
                  v(c[3], -32768),
                  v(c[4], 5.06f),
                  v(c[5], 3500.125),
                  v(c[6], QDateTime(QDate(2030, 1, 16), QTime(0, 0)))};
    adoxml::Row child;
    // The third value is an empty QString, not nullopt: a text that is present but empty, set
    // beside the Null of nullChild.
    child.values = {v(kind.columns[0], 1), v(kind.columns[1], 7), QString()};
    adoxml::Row nullChild;
    nullChild.values = {v(kind.columns[0], 2), std::nullopt, std::nullopt};
    // The one chapter of this row holds both child rows.
    row.chapters = {{child, nullChild}};
    rs.rows.push_back(row);
    adoxml::Row empty;
    // resize fills with nullopt, so every column of this row is Null. chapters gets one empty list
    // to match the row type's one chapter.
    empty.values.resize(c.size());
    empty.chapters.resize(1);
    rs.rows.push_back(empty);
    return rs;
}

TEST(AdoXmlWriter, WritesAdosLayoutAndReadsBackEveryValue)
{
    const adoxml::Rowset rs = sampleRowset();
    const QByteArray bytes = adoxml::schrijf(rs);
    // The writer opens with ADO's root element and schema namespace, and ends its lines with CR LF
    // as ADO does.
    EXPECT_TRUE(bytes.startsWith("<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'\r\n"));
    // The document ends at </xml>, with no line break after it.
    EXPECT_TRUE(bytes.endsWith("</rs:data>\r\n</xml>"));
    // The relation pairs {1,2} are written in this attribute form.
    EXPECT_TRUE(bytes.contains("rs:relation='010000000200000000000000'"));
    // Both quote kinds, <, &, >, tab, CR and LF become hexadecimal character references, while é
    // and € are written as they are.
    EXPECT_TRUE(
        bytes.contains("naam='Stort &#x27;t &#x22;Veld&#x22; &#x3c;a&#x26;b&#x3e; é€&#x9;regel 1&#xd;&#xa;regel 2'"));
    // The float is written as 5.06, the shortest text that gives the float back, and the currency
    // and the date in their own forms.
    EXPECT_TRUE(bytes.contains("f='5.06' geld='3500.125' d='2030-01-16T00:00:00'"));

    const adoxml::Rowset back = adoxml::lees(bytes);
    ASSERT_EQ(back.rows.size(), 2u);
    // Compares the stored texts column by column; the streamed index names the column that
    // differs.
    for (size_t i = 0; i < rs.type.columns.size(); ++i)
        EXPECT_EQ(back.rows[0].values[i], rs.rows[0].values[i]) << i;
    // Read back as r4, the text gives the same float that went in.
    EXPECT_EQ(adoxml::getypteWaarde(back.type.columns[4], back.rows[0].values[4]).toFloat(), 5.06f);
    ASSERT_EQ(back.rows[0].chapters[0].size(), 2u);
    // The empty text and the Null stay apart through a write and a read.
    EXPECT_EQ(back.rows[0].chapters[0][0].values[2], std::optional<QString>(QString()));
    EXPECT_EQ(back.rows[0].chapters[0][1].values[2], std::nullopt);
    EXPECT_EQ(back.type.chapters[0].relation, (std::vector<std::pair<int, int>>{{1, 2}}));
    // A row of Nulls reads back as Nulls, not as empty texts.
    for (const auto &value : back.rows[1].values)
        EXPECT_EQ(value, std::nullopt);
}

TEST(AdoXmlReader, ATimeIsReadOnJetsDayZero)
{
    // Edits the written file in both the value and the schema, so column d becomes a time column
    // that holds only a time.
    const QByteArray bytes = QByteArray(adoxml::schrijf(sampleRowset()))
                                 .replace("d='2030-01-16T00:00:00'", "d='08:30:00'")
                                 .replace("'dateTime'", "'time'");
    const adoxml::Rowset rs = adoxml::lees(bytes);
    ASSERT_FALSE(rs.rows.empty());
    // A time alone is read on 30 December 1899 with its time of day kept, so 08:30:00 becomes
    // 1899-12-30 08:30.
    EXPECT_EQ(adoxml::getypteWaarde(rs.type.columns[6], rs.rows[0].values[6]).toDateTime(),
              QDateTime(QDate(1899, 12, 30), QTime(8, 30)));
}

TEST(AdoXmlWriter, EscapesTheDatabaseTypeAndWritesUnsignedValuesWhole)
{
    adoxml::Rowset rs = sampleRowset();
    // A database type that holds both quote kinds, <, & and > must be escaped in its schema
    // attribute and read back unchanged.
    rs.type.columns[5].dbType = QStringLiteral("cur'\"<&>ency");
    // A copy of column 0, so the new column stays nullable. Number 8 follows the seven columns
    // already there.
    adoxml::Column groot = rs.type.columns[0];
    groot.name = QStringLiteral("groot");
    groot.dtType = QStringLiteral("ui8");
    groot.number = 8;
    rs.type.columns.push_back(groot);
    const quint64 max = std::numeric_limits<quint64>::max();
    // The largest quint64 fits neither a qint64 nor a double exactly, so its text must carry every
    // digit.
    rs.rows[0].values.push_back(adoxml::waardeTekst(groot, QVariant(max)));
    // The second row also needs a value for the new column, to stay as long as the column list.
    rs.rows[1].values.push_back(std::nullopt);
    EXPECT_EQ(rs.rows[0].values.back(), std::optional<QString>(QStringLiteral("18446744073709551615")));

    const adoxml::Rowset back = adoxml::lees(adoxml::schrijf(rs));
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.type.columns[5].dbType, rs.type.columns[5].dbType);
    // Index 7 is the appended column; its typed value gives the whole unsigned maximum back.
    EXPECT_EQ(adoxml::getypteWaarde(back.type.columns[7], back.rows[0].values[7]).toULongLong(), max);
    // Signed types stay signed.
    adoxml::Column i8 = groot;
    i8.dtType = QStringLiteral("i8");
    // An i8 value of -1 is written as "-1", not as the unsigned value with the same bits.
    EXPECT_EQ(adoxml::waardeTekst(i8, QVariant(qint64(-1))), std::optional<QString>(QStringLiteral("-1")));
}

// Each data type's text as the file holds it, for the values the data layer
// hands out and for others that QVariant converts.
TEST(AdoXmlWriter, ValuesAreWrittenInTheFormOfTheirDataType)
{
    // One case: the data type, the value handed in and the text expected for it.
    struct Geval {
        const char *dtType;
        QVariant value;
        const char *text;
    };
    // Worked edges. The double 1.1 into r4 still writes "1.1". number keeps four decimals, so
    // 1.23456 gives "1.2346", and -0.00001 gives "0" with no sign. dateTime drops milliseconds
    // without rounding, so 07.999 gives 07. Year 812 is padded to four digits. A bare QDate writes
    // midnight. Booleans write True and False.
    const Geval gevallen[] = {
        {"int", 2147483647, "2147483647"},
        {"int", qlonglong(-5), "-5"},
        {"int", QString("12"), "12"},
        {"i2", -32768, "-32768"},
        {"ui1", 255, "255"},
        {"r4", 1.1f, "1.1"},
        {"r4", 1.1, "1.1"},
        {"r4", 3, "3"},
        {"float", 0.1, "0.1"},
        {"float", 1e300, "1e+300"},
        {"number", 1.23456, "1.2346"},
        {"number", -0.00001, "0"},
        {"number", 25, "25"},
        {"dateTime", QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7, 999)), "2026-03-01T09:05:07"},
        {"dateTime", QDateTime(QDate(812, 11, 30), QTime(23, 59)), "0812-11-30T23:59:00"},
        {"dateTime", QDate(1899, 12, 30), "1899-12-30T00:00:00"},
        {"boolean", true, "True"},
        {"boolean", 0, "False"},
        {"string", QString("Stort 't Veld"), "Stort 't Veld"},
    };
    for (const Geval &g : gevallen) {
        // Only the name and the type are set; every other column field keeps its default.
        adoxml::Column c;
        c.name = QStringLiteral("veld");
        c.dtType = QLatin1String(g.dtType);
        // The streamed type and value name the case that failed.
        EXPECT_EQ(adoxml::waardeTekst(c, g.value), std::optional<QString>(QLatin1String(g.text)))
            << g.dtType << " " << g.value.toString().toStdString();
    }
}

TEST(AdoXmlWriter, RefusesATextThatXmlCannotCarry)
{
    adoxml::Rowset rs = sampleRowset();
    // BEL is a control character that XML 1.0 allows neither raw nor as a character reference, so
    // no file can carry it.
    rs.rows[0].values[1] = QStringLiteral("bel\x07");
    try {
        adoxml::schrijf(rs);
        // Reached only when schrijf returns normally, which counts as a failure.
        FAIL() << "written";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.number(), adoxml::kErrOngeldigBestand);
        // The description must name the column that holds the value, in single quotes.
        EXPECT_TRUE(e.description().contains(QStringLiteral("'naam'"))) << e.description().toStdString();
    }
}

TEST(AdoXmlReader, RefusesFilesThatAreNoRecordset)
{
    // Each case starts from the same valid file and changes one thing, so the refusal comes from
    // that change alone.
    const QByteArray good = adoxml::schrijf(sampleRowset());
    // Copies good before replacing, because QByteArray::replace changes the array it is called on.
    const auto replaced = [&](const char *from, const char *to) { return QByteArray(good).replace(from, to); };
    // Each case gives why it must fail, the bytes, and a fragment the error description must
    // contain. The deep-nesting case replaces </rs:data> with 200000 unclosed elements inside a
    // delete section, so the document is not well formed however deep that part goes. A document
    // type declaration is refused by its presence alone.
    const struct {
        const char *why;
        QByteArray bytes;
        const char *expected;
    } cases[] = {
        {"empty", QByteArray(), "onvolledig"},
        {"other root", "<root/>", "begint niet met het element <xml>"},
        {"cut off", good.left(good.size() / 2), "onvolledig"},
        {"entity bomb", "<!DOCTYPE xml [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>" + good,
         "documenttypedeclaratie"},
        {"text among rows", replaced("<rs:data>", "<rs:data>tekst"), "onverwachte tekst"},
        {"unknown column", replaced("<z:row id=", "<z:row x='1' id="), "onbekende kolom 'x'"},
        {"byte out of range", replaced("b='255'", "b='256'"), "buiten het bereik"},
        {"not a number", replaced("f='5.06'", "f='5,06'"), "geen getal"},
        {"bad date", replaced("d='2030-01-16T00:00:00'", "d='2030-02-30T00:00:00'"), "geen datum"},
        {"no time", replaced("d='2030-01-16T00:00:00'", "d='niet een tijd'").replace("'dateTime'", "'time'"),
         "geen datum"},
        {"hour 25", replaced("d='2030-01-16T00:00:00'", "d='25:00:00'").replace("'dateTime'", "'time'"), "geen datum"},
        {"relation to no column", replaced("010000000200000000000000", "010000000900000000000000"),
         "ongeldige relatie"},
        {"undeclared chapter", replaced("<rsKind id='1'", "<rsAnder id='1'"), "onverwacht element <rsAnder>"},
        {"unknown data type", replaced("dt:type='i2'", "dt:type='vector'"), "onbekend gegevenstype"},
        {"wrong namespace", replaced("xmlns:z='#RowsetSchema'", "xmlns:z='urn:iets'"), "onverwacht element"},
        {"no schema", replaced("s:Schema", "s:Schemaa"), "schema"},
        {"content after the end", good + "<xml/>", "geen geldige XML"},
        {"deep nesting in a skipped part",
         replaced("</rs:data>", (QByteArray("<rs:delete>") + QByteArray("<a>").repeated(200000)).constData()),
         "geen geldige XML"},
    };
    // ADD_FAILURE does not end the test, so every case is tried even after one has been read.
    for (const auto &c : cases) {
        try {
            adoxml::lees(c.bytes);
            ADD_FAILURE() << c.why << ": read";
        } catch (const platform::Error &e) {
            // Every refusal, whatever its cause, carries the one error number kErrOngeldigBestand.
            EXPECT_EQ(e.number(), adoxml::kErrOngeldigBestand) << c.why;
            EXPECT_TRUE(e.description().contains(QLatin1String(c.expected)))
                << c.why << ": " << e.description().toStdString();
        }
    }
}

// A file of one row with one column of the given data type holding `value`
// as it stands between the quotes (raw bytes: a raw line break stays one).
QByteArray oneValue(const char *type, const QByteArray &value)
{
    // The schema declares one attribute v, rs:number 1, in a row type named row. type and value go
    // in unescaped, so a caller can pass raw line breaks or character references.
    return QByteArray("<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
                      "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
                      "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
                      "<s:Schema id='RowsetSchema'><s:ElementType name='row'>"
                      "<s:AttributeType name='v' rs:number='1'><s:datatype dt:type='")
           + type + "'/></s:AttributeType></s:ElementType></s:Schema><rs:data><z:row v='" + value
           + "'/></rs:data></xml>";
}

// Which texts each data type takes, at the edges of its form: signs, points,
// exponents, blanks around the digits, other digits. One line break after a
// number or hex text is taken (the reader has always taken it; the value
// read is the number).
TEST(AdoXmlReader, ChecksEveryValueByTheFormOfItsDataType)
{
    // Worked edges. One trailing LF after a number or hex text is taken, raw or as &#10;. Two are
    // refused, and so are a leading one and a CR. One sign is allowed, and -0 is taken even for
    // ui1. Ranges are exact: i8 takes its minimum but not one below it. r4 takes 3e38 but not
    // 1e39, which is beyond the largest float. Hex needs an even number of digits.
    const struct {
        const char *type;
        QByteArray value;
        bool taken;
    } cases[] = {
        {"i2", "5", true},
        {"i2", "+5", true},
        {"i2", "-0", true},
        {"i2", "-32769", false},
        {"i2", "", false},
        {"i2", "5 ", false},
        {"i2", " 5", false},
        {"i2", "5\n", true},
        {"i2", "5&#10;", true},
        {"i2", "5\n\n", false},
        {"i2", "\n5", false},
        {"i2", "5\r", false},
        {"r8", "1e5\n", true},
        {"bin.hex", "\n", true},
        {"bin.hex", "0a\r\n", false},
        {"i2", "+-5", false},
        {"i2", "0x1F", false},
        {"i2", "\xd9\xa1", false},
        {"i2", "-5\n", true},
        {"i8", "-9223372036854775808", true},
        {"i8", "-9223372036854775809", false},
        {"i4", "99999999999999999999999", false},
        {"ui1", "-1", false},
        {"ui1", "-0", true},
        {"i8", "9223372036854775807", true},
        {"i8", "9223372036854775808", false},
        {"ui8", "18446744073709551615", true},
        {"r8", "1e5", true},
        {"r8", ".5", true},
        {"r8", "5.", true},
        {"r8", "+.5E-3", true},
        {"r8", ".", false},
        {"r8", "e5", false},
        {"r8", "1e", false},
        {"r8", "1e+", false},
        {"r8", "5.06\n", true},
        {"r8", "5.06&#10;", true},
        {"r8", " 5", false},
        {"r8", "inf", false},
        {"r8", "nan", false},
        {"r8", "1e400", false},
        {"r8", "1,5", false},
        {"r8", "1.2.3", false},
        {"r4", "1e39", false},
        {"r4", "3e38", true},
        {"number", "-12.5", true},
        {"bin.hex", "", true},
        {"bin.hex", "0aFf", true},
        {"bin.hex", "0aF", false},
        {"bin.hex", "0g", false},
        {"bin.hex", "0a\n", true},
        {"bin.hex", "0a&#10;", true},
    };
    for (const auto &c : cases) {
        const QByteArray file = oneValue(c.type, c.value);
        try {
            adoxml::lees(file);
            // Reaching this line means the value was read, which only a case marked taken allows.
            EXPECT_TRUE(c.taken) << c.type << " '" << c.value.toStdString() << "' was taken";
        } catch (const platform::Error &e) {
            // The description shows why a value was refused, for a case that should have been
            // taken.
            EXPECT_FALSE(c.taken) << c.type << " '" << c.value.toStdString() << "': " << e.description().toStdString();
        }
    }
}

// A real number reads as Qt reads its text, also at the edges of the
// doubles (the nearest double, the smallest normal one, below it, beyond).
TEST(AdoXmlReader, ReadsRealNumbersAsQtReadsThem)
{
    // The texts include signs, leading and trailing points, more digits than a double holds, the
    // two texts on either side of the smallest normal double, subnormal values, a value below
    // every double, -0 and the largest double.
    const char *const texts[] = {"5.06",
                                 "+.5E-3",
                                 "-7.",
                                 "0.1",
                                 "1e22",
                                 "123456789012345678901234567890",
                                 "2.2250738585072011e-308",
                                 "2.2250738585072014e-308",
                                 "1e-310",
                                 "4e-324",
                                 "1e-400",
                                 "-0",
                                 "1.7976931348623157e308",
                                 "1e5\n"};
    for (const char *t : texts) {
        bool qtOk = false;
        const double qt = QString::fromLatin1(t).toDouble(&qtOk);
        const QByteArray file = oneValue("r8", t);
        try {
            const adoxml::Rowset rs = adoxml::lees(file);
            EXPECT_TRUE(qtOk && std::isfinite(qt)) << t << " was taken";
            const double v = adoxml::getypteWaarde(rs.type.columns[0], rs.rows[0].values[0]).toDouble();
            // memcmp compares the bits. A -0 read as +0 fails here, although EXPECT_EQ on doubles
            // would pass it, and so does a result one unit off in the last place.
            EXPECT_EQ(std::memcmp(&v, &qt, sizeof v), 0) << t << ": " << v << " against " << qt;
        } catch (const platform::Error &e) {
            EXPECT_FALSE(qtOk && std::isfinite(qt)) << t << ": " << e.description().toStdString();
        }
    }
}

// A date and time reads as written, in every zone: the usual form at the
// edges of its parts, the other forms Qt reads, and 24:00, the end of a day,
// as midnight of the next one. A date that does not exist is refused.
TEST(AdoXmlReader, ReadsDatesAndTimesAsWritten)
{
    // Expected values are built in UTC: the reader must give the wall time as written, marked UTC,
    // whatever the process's zone is.
    const auto utc = [](int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms), Qt::UTC);
    };
    // 2024-03-31 02:30 lies in the hour that Europe/Amsterdam skips in spring, so a reading
    // through local time would move it. A +05:00 offset is not applied: 08:30+05:00 still reads as
    // 08:30.
    const struct {
        const char *value;
        QDateTime expected; // invalid: refused
    } cases[] = {
        {"2024-02-29T23:59:59", utc(2024, 2, 29, 23, 59, 59)},
        {"2024-02-29 08:05:09", utc(2024, 2, 29, 8, 5, 9)},
        {"0001-01-01T00:00:00", utc(1, 1, 1)},
        {"9999-12-31T23:59:59", utc(9999, 12, 31, 23, 59, 59)},
        {"2024-03-31T02:30:00", utc(2024, 3, 31, 2, 30)},
        {"2024-01-01T08:30:00.250", utc(2024, 1, 1, 8, 30, 0, 250)},
        {"2024-01-01T08:30", utc(2024, 1, 1, 8, 30)},
        {"2024-01-01T08:30:00Z", utc(2024, 1, 1, 8, 30)},
        {"2024-01-01T08:30:00+05:00", utc(2024, 1, 1, 8, 30)},
        {"2024-01-01T24:00:00", utc(2024, 1, 2)},
        {"2024-12-31T24:00", utc(2025, 1, 1)},
        {"2024-01-01T24:00:01", QDateTime()},
        {"2023-02-29T00:00:00", QDateTime()},
        {"2024-13-01T00:00:00", QDateTime()},
        {"2024-04-31T00:00:00", QDateTime()},
        {"0000-01-01T00:00:00", QDateTime()},
        {"2024-01-01T23:60:00", QDateTime()},
        {"2024-01-01T23:59:60", QDateTime()},
        {"2024-01-01T8:30:00", QDateTime()},
        {"2024-01-0aT08:30:00", QDateTime()},
    };
    // Saves whether TZ was set and what it held, so the environment can be put back exactly, unset
    // included.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const QByteArray before = qgetenv("TZ");
    for (const char *zone : {"UTC", "Europe/Amsterdam", "America/Sao_Paulo"}) {
        qputenv("TZ", zone);
        // tzset makes the C library read the changed TZ before the next conversion.
        tzset();
        for (const auto &c : cases) {
            try {
                const adoxml::Rowset rs = adoxml::lees(oneValue("dateTime", c.value));
                const QDateTime v = adoxml::getypteWaarde(rs.type.columns[0], rs.rows[0].values[0]).toDateTime();
                EXPECT_EQ(v, c.expected) << zone << " " << c.value << ": "
                                         << v.toString(Qt::ISODateWithMs).toStdString();
                // The time spec is checked on its own, because QDateTime equality compares
                // instants and would pass a local time that happens to match.
                EXPECT_EQ(v.timeSpec(), Qt::UTC) << zone << " " << c.value;
            } catch (const platform::Error &e) {
                EXPECT_FALSE(c.expected.isValid()) << zone << " " << c.value << ": " << e.description().toStdString();
            }
        }
    }
    // Only EXPECT checks run in the loop, so this restore is always reached.
    if (hadZone)
        qputenv("TZ", before);
    else
        qunsetenv("TZ");
    tzset();
}

// The value read of a whole number, at the edges of its form and range.
TEST(AdoXmlReader, ReadsWholeNumbersAsTheirValue)
{
    // Each case gives the type, the text and the QVariant expected, its type included.
    const struct {
        const char *type;
        QByteArray value;
        QVariant expected;
    } cases[] = {
        {"i2", "+5", qlonglong(5)},
        {"i2", "-0", qlonglong(0)},
        {"i2", "-5\n", qlonglong(-5)},
        {"i4", "007", qlonglong(7)},
        {"i8", "-9223372036854775808", qlonglong(std::numeric_limits<qint64>::min())},
        {"i8", "9223372036854775807", qlonglong(std::numeric_limits<qint64>::max())},
        {"ui8", "18446744073709551615", qulonglong(std::numeric_limits<quint64>::max())},
        {"ui8", "-0", qulonglong(0)},
        {"ui1", "+255", qlonglong(255)},
    };
    for (const auto &c : cases) {
        const adoxml::Rowset rs = adoxml::lees(oneValue(c.type, c.value));
        const QVariant v = adoxml::getypteWaarde(rs.type.columns[0], rs.rows[0].values[0]);
        // The type id is checked on its own, because QVariant equality compares numbers across
        // types. Per the table, signed types and ui1 read as qlonglong and only ui8 reads as
        // qulonglong.
        EXPECT_EQ(v.typeId(), c.expected.typeId()) << c.type << " '" << c.value.toStdString() << "'";
        EXPECT_EQ(v, c.expected) << c.type << " '" << c.value.toStdString() << "'";
    }
}

} // namespace
