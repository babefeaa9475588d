#pragma once
// ADO's XML persistence format for a (hierarchical) recordset, read and
// written by our own code.
//
// The file is an element <xml> that declares four namespaces (s: the
// schema, dt: the data types, rs: the rowset, z: "#RowsetSchema"), then
// <s:Schema id='RowsetSchema'> with one <s:ElementType name='row'>: one
// <s:AttributeType> per column (name, rs:number, an <s:datatype> with
// dt:type, dt:maxLength, ...) and, for every chapter column of a
// hierarchical recordset, a nested <s:ElementType> named after the chapter
// whose rs:relation ties parent and child columns. Then <rs:data> holds the
// rows: <z:row> elements whose attributes are the column values (an absent
// attribute is Null, '' an empty text) and whose child elements, named after
// a chapter, are that chapter's rows. Values are in the invariant form ('.'
// for the decimal point, dates yyyy-mm-ddThh:mm:ss).
//
// Relation: the hex text of little-endian 32-bit column numbers (1-based),
// parent then child, pair after pair, closed by a 0: parent column 1 to
// child column 2 is "010000000200000000000000". ADO breaks long lines, also
// inside this value, so white space in it is skipped.
//
// Escaping: ADO writes " ' < & > as &#x22; &#x27; &#x3c; &#x26; &#x3e; and
// writes TAB, CR and LF raw inside attribute values. A conforming XML
// reader turns such raw characters into blanks; this reader keeps them as
// they stand, and this writer writes them as character references (&#x9;
// &#xd; &#xa;), so that no reader loses a line break of a text.
//
// Pending changes of a batch recordset (rs:insert, rs:update with
// rs:original, rs:delete) are read as the rows the recordset shows: the
// inserted rows and the new values of changed rows; deleted rows and the
// original values are skipped.

#include "platform/core/error_numbers.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace adoxml {

// The types below and their fields bear the format's own names (its rowset,
// rows, columns and chapters, the attributes of a column); the routines are
// ours.

struct Column {
    QString name;          // the attribute name in the rows
    QString dtType;        // dt:type: "int", "i2", "ui1", "r4", "number", "dateTime", "string", ...
    QString dbType;        // rs:dbtype ("currency", "variantdate", ...), empty when absent
    int number = 0;        // rs:number, 1-based
    qint64 maxLength = -1; // dt:maxLength, -1 when absent
    int precision = -1;
    bool fixedLength = false;
    bool isLong = false;        // rs:long (a memo)
    bool nullable = false;      // rs:nullable
    bool autoIncrement = false; // rs:autoincrement
    bool keyColumn = false;     // rs:keycolumn
    QString baseTable;          // rs:basetable, rs:basecolumn
    QString baseColumn;
};

// The columns and chapters of one level of the hierarchy.
struct RowType {
    QString name; // element name: "row" at the top, else the chapter's name
    std::vector<Column> columns;
    std::vector<std::pair<int, int>> relation; // (parent, child) column numbers; empty at the top
    std::vector<RowType> chapters;

    int kolomIndex(const QString &naam) const;     // case-insensitive; -1 when absent
    int hoofdstukIndex(const QString &naam) const; // case-insensitive; -1 when absent
};

struct Row {
    std::vector<std::optional<QString>> values; // per column; nullopt is Null
    std::vector<std::vector<Row>> chapters;     // per chapter of the row type
};

struct Rowset {
    RowType type;
    std::vector<Row> rows;
};

// Reads a persisted recordset. A file that is not well-formed, is cut off,
// has a document type declaration, another root or namespaces, a row with
// an attribute that is not a column, a value that does not fit its column's
// data type, or a relation naming a column that does not exist is refused
// with platform::Error kErrOngeldigBestand and a Dutch description.
Rowset lees(const QByteArray &bytes);

// The value of a row's column as text in the file converted by the
// column's data type: a whole number as qlonglong, r4/r8/number as double,
// a date as QDateTime holding the date and time as written (Qt::UTC, so that
// no local-time conversion touches it; 24:00, the end of a day, as midnight
// of the next), boolean as bool, anything else as QString; Null as a null
// QVariant. The text has passed lees()'s checks.
QVariant getypteWaarde(const Column &kolom, const std::optional<QString> &tekst);

// How the values of a column are checked and converted, worked out once per
// column from its data type (defined with the reader).
struct KolomVorm;

// The values of a row while it is read (leesRijen): per column of its row
// type the text the file holds, checked against the column's data type as
// lees() checks it, or Null. Valid only during the call that hands it over.
class RijWaarden {
public:
    RijWaarden(const std::optional<QStringView> *teksten, const KolomVorm *vormen, size_t aantal)
        : m_teksten(teksten), m_vormen(vormen), m_aantal(aantal)
    {
    }
    size_t aantal() const { return m_aantal; }
    // The text of column `kolom` as lees() keeps it; nullopt for Null.
    const std::optional<QStringView> &tekst(size_t kolom) const { return m_teksten[kolom]; }
    // The value of column `kolom` as getypteWaarde() gives it.
    QVariant waarde(size_t kolom) const;

private:
    const std::optional<QStringView> *m_teksten;
    const KolomVorm *m_vormen;
    size_t m_aantal;
};

// Receives the rows of a file in the order of the file while it is read, so
// that they need not be held as a Rowset.
class RijOntvanger {
public:
    virtual ~RijOntvanger() = default;
    // The schema, read whole, before the first row. It stays as it is, at
    // the same place, until the reading ends.
    virtual void schemaGelezen(const RowType &type) = 0;
    // A row of `type` begins: a row at the top (`hoofdstuk` -1), or a row of
    // chapter `hoofdstuk` (its index among the chapters of the row type
    // above) of the row that began last and has not ended.
    virtual void rijBegint(const RowType &type, int hoofdstuk, const RijWaarden &waarden) = 0;
    // The row that began last ends: the rows of its chapters have all come.
    virtual void rijEindigt() = 0;
};

// Reads a file as lees() does, in one pass, with the same checks and the
// same refusals, and hands the schema and every row to `ontvanger` as they
// are read. A refusal can come after rows were handed over (the file's end
// is checked last); what the receiver throws ends the reading.
void leesRijen(const QByteArray &bytes, RijOntvanger &ontvanger);

// Writes the rowset as ADO does (CRLF line ends, tabs, single quotes, no
// declaration). A text value holding a character that XML cannot carry (a
// control character other than TAB, CR, LF) is refused with
// platform::Error kErrOngeldigBestand naming the column.
QByteArray schrijf(const Rowset &rowset);

class Schrijver;

// Writes a file row after row, for rows read one after another rather than
// held in a Rowset: the bytes are those schrijf() gives for the same rows with
// the values waardeTekst() gives, and the same values are refused.
class RijSchrijver {
public:
    explicit RijSchrijver(const RowType &type); // the head and the schema
    ~RijSchrijver();
    RijSchrijver(const RijSchrijver &) = delete;
    RijSchrijver &operator=(const RijSchrijver &) = delete;

    // A row of `type` (the top type, or a chapter of the row begun last and
    // not yet ended) with one value per column. A row whose chapters hold
    // rows, which follow, is ended by eindRij(); one without is ended at once.
    void beginRij(const RowType &type, const QVariant *const *waarden, bool hoofdstukRijenVolgen);
    void eindRij();
    // The whole file.
    QByteArray sluitAf();

private:
    struct OpenRij;
    std::unique_ptr<Schrijver> m_schrijver;
    std::vector<OpenRij> m_openRijen;
};

// The text of a value in the file for a column of the given data type:
// whole numbers as digits, r4 as the shortest text that reads back as the
// same single, r8 as the same double, number with at most four decimals,
// dates as yyyy-mm-ddThh:mm:ss, boolean True/False. Null gives nullopt.
std::optional<QString> waardeTekst(const Column &kolom, const QVariant &waarde);

} // namespace adoxml
