/*
 * Maps declared SQLite column types to Jet kinds and back, gives each kind a size and a Dutch
 * display name, and converts values in both directions. On reading, readColumn turns a result
 * column into a QVariant according to its kind, and falls back to the raw storage class when the
 * stored value does not fit that kind. readColumnDeferred can instead hand back a StoredDate,
 * which storedDateValue later turns into a local QDateTime. On writing, checkedValue converts and
 * range-checks an assigned value and throws Error on failure, and bindValue binds the result to a
 * statement. Dates go out as "yyyy-MM-dd hh:mm:ss" text, the form parseStoredDate reads back.
 */
#include "jet_types.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cfloat>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace db {

using platform::Error;

// The autoIncrement flag overrides whatever type was declared. The width is the first number
// inside the parentheses: "varchar(50)" gives Text 50, while "decimal(10,2)" gives DECIMAL with
// width 10, which is then dropped because only Text keeps a width. A name missing from the table
// below gives Unknown.
ColumnType columnTypeOf(const QString &declaredType, bool autoIncrement)
{
    if (autoIncrement)
        return {JetKind::AutoNumber, 0};
    QString t = declaredType.trimmed().toUpper();
    int width = 0;
    const int open = t.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const int close = t.indexOf(QLatin1Char(')'), open);
        // Only the part before the first comma counts, and text that is not a number converts to
        // 0.
        width = t.mid(open + 1, close - open - 1).section(QLatin1Char(','), 0, 0).trimmed().toInt();
        t = t.left(open);
    }
    // Runs of inner whitespace collapse to one space, so "DOUBLE   PRECISION" still matches its
    // table entry.
    t = t.simplified();
    static const QHash<QString, JetKind> kinds = {
        {"COUNTER", JetKind::AutoNumber}, {"AUTOINCREMENT", JetKind::AutoNumber},
        {"INTEGER", JetKind::Long},       {"INT", JetKind::Long},
        {"LONG", JetKind::Long},          {"INTEGER4", JetKind::Long},
        {"INT4", JetKind::Long},          {"SMALLINT", JetKind::Integer},
        {"SHORT", JetKind::Integer},      {"INTEGER2", JetKind::Integer},
        {"INT2", JetKind::Integer},       {"TINYINT", JetKind::Byte},
        {"BYTE", JetKind::Byte},          {"INTEGER1", JetKind::Byte},
        {"REAL", JetKind::Single},        {"SINGLE", JetKind::Single},
        {"FLOAT4", JetKind::Single},      {"IEEESINGLE", JetKind::Single},
        {"DOUBLE", JetKind::Double},      {"DOUBLE PRECISION", JetKind::Double},
        {"FLOAT", JetKind::Double},       {"FLOAT8", JetKind::Double},
        {"IEEEDOUBLE", JetKind::Double},  {"NUMBER", JetKind::Double},
        {"NUMERIC", JetKind::Double},     {"DECIMAL", JetKind::Double},
        {"CURRENCY", JetKind::Currency},  {"MONEY", JetKind::Currency},
        {"DATETIME", JetKind::Date},      {"DATE", JetKind::Date},
        {"TIME", JetKind::Date},          {"TIMESTAMP", JetKind::Date},
        {"VARCHAR", JetKind::Text},       {"CHAR", JetKind::Text},
        {"NVARCHAR", JetKind::Text},      {"NCHAR", JetKind::Text},
        {"CHARACTER", JetKind::Text},     {"CHARACTER VARYING", JetKind::Text},
        {"STRING", JetKind::Text},        {"ALPHANUMERIC", JetKind::Text},
        {"TEXT", JetKind::Text},          {"LONGTEXT", JetKind::Memo},
        {"MEMO", JetKind::Memo},          {"LONGCHAR", JetKind::Memo},
        {"NOTE", JetKind::Memo},          {"CLOB", JetKind::Memo},
        {"BIT", JetKind::YesNo},          {"YESNO", JetKind::YesNo},
        {"BOOLEAN", JetKind::YesNo},      {"LOGICAL", JetKind::YesNo},
        {"LOGICAL1", JetKind::YesNo},
    };
    const JetKind kind = kinds.value(t, JetKind::Unknown);
    if (kind == JetKind::Text) {
        // TEXT without a width is SQLite's unbounded text: treat it as Memo.
        if (width <= 0)
            return {t == QLatin1String("TEXT") ? JetKind::Memo : JetKind::Text, t == QLatin1String("TEXT") ? 0 : 255};
        return {JetKind::Text, width};
    }
    return {kind, 0};
}

// Gives the declared type that creates a column of the kind. Every name it writes except the
// AutoNumber one is in columnTypeOf's table, so it maps back to the same kind. AutoNumber maps
// back only through the autoIncrement flag. Text without a positive width is declared as 255, and
// Unknown gives an empty string.
QString declaredTypeFor(JetKind kind, int width)
{
    switch (kind) {
    case JetKind::AutoNumber:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case JetKind::Long:
        return QStringLiteral("INTEGER");
    case JetKind::Integer:
        return QStringLiteral("SMALLINT");
    case JetKind::Byte:
        return QStringLiteral("TINYINT");
    case JetKind::Single:
        return QStringLiteral("REAL");
    case JetKind::Double:
        return QStringLiteral("DOUBLE");
    case JetKind::Currency:
        return QStringLiteral("CURRENCY");
    case JetKind::Date:
        return QStringLiteral("DATETIME");
    case JetKind::Text:
        return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(width > 0 ? width : 255);
    case JetKind::Memo:
        return QStringLiteral("LONGTEXT COLLATE NOCASE");
    case JetKind::YesNo:
        return QStringLiteral("BIT");
    case JetKind::Unknown:
        break;
    }
    return QString();
}

// Gives a size per kind: the declared width for Text, a fixed number for each other kind, and 0
// for Unknown.
int definedSizeOf(const ColumnType &type)
{
    switch (type.kind) {
    case JetKind::Text:
        return type.width;
    case JetKind::Memo:
        return 536870910;
    case JetKind::AutoNumber:
    case JetKind::Long:
    case JetKind::Single:
        return 4;
    case JetKind::Integer:
    case JetKind::YesNo:
        return 2;
    case JetKind::Byte:
        return 1;
    case JetKind::Double:
    case JetKind::Currency:
    case JetKind::Date:
        return 8;
    case JetKind::Unknown:
        break;
    }
    return 0;
}

// Dutch display names for the kinds, used by the conversion and overflow error messages; Unknown
// is shown as "onbekend".
QString kindName(JetKind kind)
{
    switch (kind) {
    case JetKind::AutoNumber:
        return QStringLiteral("AutoNummering");
    case JetKind::Long:
        return QStringLiteral("Lange integer");
    case JetKind::Integer:
        return QStringLiteral("Integer");
    case JetKind::Byte:
        return QStringLiteral("Byte");
    case JetKind::Single:
        return QStringLiteral("Enkele precisie");
    case JetKind::Double:
        return QStringLiteral("Dubbele precisie");
    case JetKind::Currency:
        return QStringLiteral("Valuta");
    case JetKind::Date:
        return QStringLiteral("Datum/tijd");
    case JetKind::Text:
        return QStringLiteral("Tekst");
    case JetKind::Memo:
        return QStringLiteral("Memo");
    case JetKind::YesNo:
        return QStringLiteral("Ja/nee");
    case JetKind::Unknown:
        break;
    }
    return QStringLiteral("onbekend");
}

// Rounds to the nearest whole number, and exact halves go to the even neighbour. So 2.5 gives 2
// and 3.5 gives 4. For -2.5, f is -3 and diff is 0.5; fmod(-3, 2) is -1, so the result is -2.
double roundHalfEven(double x)
{
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff > 0.5)
        return f + 1.0;
    if (diff < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

// ---- dates ----------------------------------------------------------------

QString dateTimeText(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    const int y = d.year(), mo = d.month(), dd = d.day(), h = t.hour(), mi = t.minute(), s = t.second();
    // Each of month, day, hour, minute and second must fit two digits, and the year must fit four.
    // Anything else goes to asprintf, which also prints negative or wider values.
    const auto twee = [](int v) { return v >= 0 && v <= 99; };
    if (y < 0 || y > 9999 || !twee(mo) || !twee(dd) || !twee(h) || !twee(mi) || !twee(s))
        return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", y, mo, dd, h, mi, s);
    // The usual case by hand: formatting is a large part of writing many rows.
    char b[19];
    // Writes exactly n digits from right to left, padding with zeros: zet(0, 987, 4) fills "0987".
    const auto zet = [&b](int at, int v, int n) {
        for (int i = n - 1; i >= 0; --i, v /= 10)
            b[at + i] = char('0' + v % 10);
    };
    zet(0, y, 4);
    b[4] = '-';
    zet(5, mo, 2);
    b[7] = '-';
    zet(8, dd, 2);
    b[10] = ' ';
    zet(11, h, 2);
    b[13] = ':';
    zet(14, mi, 2);
    b[16] = ':';
    zet(17, s, 2);
    // Always 19 characters, in the form "yyyy-MM-dd hh:mm:ss", as Latin-1.
    return QString::fromLatin1(b, 19);
}

namespace {

// Reads exactly n ASCII digits into out and fails on any other byte. The caller must have checked
// that n bytes exist.
bool digits(const char *p, int n, int &out)
{
    out = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        out = out * 10 + (p[i] - '0');
    }
    return true;
}

// "yyyy-MM-dd", "yyyy-MM-dd hh:mm[:ss]" (also with 'T'), from UTF-8 bytes.
std::optional<StoredDate> parseStoredDate(const char *p, int len)
{
    // Every index is read only after the length allows it: 10 bytes for the date, 16 for hours and
    // minutes, 19 for seconds. Lengths 11 to 15 and 17 to 18 are rejected, and so is anything
    // after the seconds that does not start with '.'.
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (len < 10 || p[4] != '-' || p[7] != '-' || !digits(p, 4, y) || !digits(p + 5, 2, mo) || !digits(p + 8, 2, d))
        return std::nullopt;
    if (len > 10) {
        if ((p[10] != ' ' && p[10] != 'T') || len < 16 || p[13] != ':' || !digits(p + 11, 2, h)
            || !digits(p + 14, 2, mi))
            return std::nullopt;
        if (len > 16) {
            if (len < 19 || p[16] != ':' || !digits(p + 17, 2, s))
                return std::nullopt;
            // fractions of a second are accepted and dropped
            if (len > 19 && p[19] != '.')
                return std::nullopt;
        }
    }
    // QDate and QTime reject values that look right but do not exist, such as month 13 or hour 24.
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return StoredDate{date, time};
}

// Gives an invalid QDateTime when parsing fails, so callers test isValid().
QDateTime parseDateTimeBytes(const char *p, int len)
{
    const std::optional<StoredDate> stored = parseStoredDate(p, len);
    return stored ? localDateTime(*stored) : QDateTime();
}

} // namespace

QDateTime localDateTime(const StoredDate &stored)
{
    // Local time through Qt's own zone data: Qt::LocalTime goes through the C
    // library's mktime, which costs several microseconds a value (it checks
    // the zone file each time), too slow for reading thousands of rows. The
    // value compares and formats as the local time it is.
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    // The system zone is looked up once, on the first call, and kept for the life of the process.
    // If it is invalid, the value is built without an explicit zone.
    return zone.isValid() ? QDateTime(stored.date, stored.time, zone) : QDateTime(stored.date, stored.time);
}

QDateTime parseDateTimeText(const QString &text)
{
    // Non-Latin-1 characters become '?' in toLatin1, so they fail the digit and separator checks.
    const QByteArray b = text.trimmed().toLatin1();
    return parseDateTimeBytes(b.constData(), b.size());
}

// ---- reading --------------------------------------------------------------

namespace {

// Maps the storage class straight to a QVariant. An integer that fits int becomes int, otherwise
// qlonglong. The default branch covers SQLITE_TEXT; NULL never arrives here from readColumn.
QVariant naturalValue(sqlite3_stmt *stmt, int col, int type)
{
    switch (type) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(stmt, col);
        if (v >= INT_MIN && v <= INT_MAX)
            return QVariant(int(v));
        return QVariant(qlonglong(v));
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, col)), sqlite3_column_bytes(stmt, col));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)),
                                 sqlite3_column_bytes(stmt, col));
    }
}

} // namespace

QVariant readColumnDeferred(sqlite3_stmt *stmt, int col, JetKind kind)
{
    // Only the form the program writes, which the date and time give back
    // whole (the text readColumn gives when the time is none of the zone's).
    if (kind == JetKind::Date && sqlite3_column_type(stmt, col) == SQLITE_TEXT) {
        const int n = sqlite3_column_bytes(stmt, col);
        const char *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
        // Only the exact 19-byte, space-separated form is deferred. The 'T' form, a form with a
        // fraction, or a form without seconds goes through readColumn.
        if (n == 19 && p[10] == ' ')
            if (const std::optional<StoredDate> stored = parseStoredDate(p, n))
                return QVariant::fromValue(*stored);
    }
    return readColumn(stmt, col, kind);
}

// Converts a deferred date. When the local date-time is invalid, it gives the same 19-character
// text that readColumn would have returned.
QVariant storedDateValue(const StoredDate &stored)
{
    const QDateTime dt = localDateTime(stored);
    if (dt.isValid())
        return dt;
    // The text as stored, as readColumn gives it.
    const QDate d = stored.date;
    const QTime t = stored.time;
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                             t.second());
}

QVariant readColumn(sqlite3_stmt *stmt, int col, JetKind kind)
{
    const int type = sqlite3_column_type(stmt, col);
    // SQL NULL becomes a null QVariant for every kind.
    if (type == SQLITE_NULL)
        return QVariant();
    const bool numeric = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    switch (kind) {
    case JetKind::AutoNumber:
    case JetKind::Long:
    case JetKind::Integer:
    case JetKind::Byte:
        if (type == SQLITE_INTEGER)
            return naturalValue(stmt, col, type);
        if (type == SQLITE_FLOAT) {
            // A whole number as Jet rounds it; one beyond a Long (or not
            // finite) is handed back as stored below.
            const double whole = roundHalfEven(sqlite3_column_double(stmt, col));
            if (whole >= double(INT_MIN) && whole <= double(INT_MAX))
                return QVariant(int(whole));
        }
        break;
    case JetKind::Single:
        if (numeric)
            return QVariant(float(sqlite3_column_double(stmt, col)));
        break;
    case JetKind::Double:
    case JetKind::Currency:
        if (numeric)
            return QVariant(sqlite3_column_double(stmt, col));
        break;
    case JetKind::Date:
        if (type == SQLITE_TEXT) {
            const QDateTime dt = parseDateTimeBytes(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)),
                                                    sqlite3_column_bytes(stmt, col));
            if (dt.isValid())
                return dt;
        }
        break;
    case JetKind::Text:
    case JetKind::Memo:
        // Text and Memo columns read any non-null storage class as text, through SQLite's own
        // conversion to text.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)),
                                 sqlite3_column_bytes(stmt, col));
    case JetKind::YesNo:
        if (numeric)
            return QVariant(sqlite3_column_double(stmt, col) != 0.0);
        break;
    case JetKind::Unknown:
        break;
    }
    // A value that does not fit its declared type is handed back as stored.
    return naturalValue(stmt, col, type);
}

// ---- writing --------------------------------------------------------------

namespace {

QString where(const QString &table, const QString &field)
{
    // The Dutch phrase naming field and table, built into error messages.
    return QStringLiteral("het veld '%1' van tabel '%2'").arg(field, table);
}

// Never returns. Only string values are quoted in the message, cut to 50 characters.
[[noreturn]] void conversionError(const ColumnType &type, const QVariant &value, const QString &table,
                                  const QString &field)
{
    QString shown;
    if (value.typeId() == QMetaType::QString)
        shown = QStringLiteral("'%1' ").arg(value.toString().left(50));
    throw Error(err::kTypeConversion, QStringLiteral("De waarde %1kan niet worden omgezet naar het type %2 van %3.")
                                          .arg(shown, kindName(type.kind), where(table, field)));
}

// Bool is not counted as integral; numberOf and bindValue handle it in their own branch.
bool isIntegral(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// A number from a value: integral types, floating types, bool (-1/0), and
// text only in the invariant form (optional sign, digits, "." as decimal
// point, optional exponent). Returns false when it does not convert.
bool numberOf(const QVariant &v, double &out)
{
    // Int, LongLong and Bool are read first, directly, before the general integral branch.
    const int t = v.typeId();
    // The types the data layer and the import hand out most, read straight.
    if (t == QMetaType::Int) {
        out = double(*static_cast<const int *>(v.constData()));
        return true;
    }
    if (t == QMetaType::LongLong) {
        out = double(*static_cast<const qlonglong *>(v.constData()));
        return true;
    }
    if (t == QMetaType::Bool) {
        // True becomes -1, the same value bindValue writes for a bool.
        out = v.toBool() ? -1.0 : 0.0;
        return true;
    }
    if (t == QMetaType::ULongLong || t == QMetaType::ULong) {
        out = double(v.toULongLong());
        return true;
    }
    if (isIntegral(t)) {
        out = double(v.toLongLong());
        return true;
    }
    if (t == QMetaType::Double || t == QMetaType::Float) {
        out = v.toDouble();
        return std::isfinite(out);
    }
    if (t == QMetaType::QString) {
        // "1.5e3", " 12 " (trimmed first) and ".5" match. "1,5", "0x10" and "inf" do not.
        static const QRegularExpression invariant(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
        const QString s = v.toString().trimmed();
        if (!invariant.match(s).hasMatch())
            return false;
        bool ok = false;
        out = s.toDouble(&ok);
        // A text such as "1e999" matches the pattern but does not give a finite number, so it is
        // rejected.
        return ok && std::isfinite(out);
    }
    return false;
}

// Never returns; the range text names the allowed span for the message.
[[noreturn]] void overflow(const ColumnType &type, const QString &range, const QString &table, const QString &field)
{
    throw Error(
        err::kNumericOverflow,
        QStringLiteral("De waarde past niet in %1 (%2: %3).").arg(where(table, field), kindName(type.kind), range));
}

// Rounds half to even first, then checks the range of the kind, with Long as the default. For
// Integer, 32767.5 rounds to 32768 and overflows. For Byte, 254.5 gives 254, and -0.5 rounds to 0,
// so it is accepted.
QVariant checkedWhole(const ColumnType &type, const QVariant &value, const QString &table, const QString &field)
{
    double d = 0;
    if (!numberOf(value, d))
        conversionError(type, value, table, field);
    d = roundHalfEven(d);
    double lo = INT_MIN, hi = INT_MAX;
    QString range = QStringLiteral("-2147483648 tot en met 2147483647");
    if (type.kind == JetKind::Integer) {
        lo = -32768, hi = 32767;
        range = QStringLiteral("-32768 tot en met 32767");
    } else if (type.kind == JetKind::Byte) {
        lo = 0, hi = 255;
        range = QStringLiteral("0 tot en met 255");
    }
    if (d < lo || d > hi)
        overflow(type, range, table, field);
    return QVariant(int(d));
}

} // namespace

QVariant checkedValue(const ColumnType &type, const QVariant &value, const QString &table, const QString &field)
{
    // Null passes through as null for every kind, including AutoNumber, before the kind is looked
    // at.
    if (isNull(value))
        return QVariant();
    const int t = value.typeId();
    switch (type.kind) {
    case JetKind::AutoNumber:
        // Any non-null value assigned to an AutoNumber field throws.
        throw Error(err::kFieldNotUpdatable,
                    QStringLiteral("Het veld '%1' van tabel '%2' is een AutoNummering en kan niet "
                                   "worden gewijzigd.")
                        .arg(field, table));
    case JetKind::Long:
    case JetKind::Integer:
    case JetKind::Byte:
        return checkedWhole(type, value, table, field);
    case JetKind::Single:
    case JetKind::Double:
    case JetKind::Currency: {
        double d = 0;
        if (!numberOf(value, d))
            conversionError(type, value, table, field);
        if (type.kind == JetKind::Single) {
            // Beyond FLT_MAX in magnitude it overflows; otherwise it is narrowed to float and
            // loses precision.
            if (std::fabs(d) > FLT_MAX)
                overflow(type, QStringLiteral("tot 3,402823E+38"), table, field);
            return QVariant(float(d));
        }
        if (type.kind == JetKind::Currency) {
            if (std::fabs(d) > 922337203685477.0)
                overflow(type, QStringLiteral("tot 922337203685477"), table, field);
            // Checks the magnitude, then rounds to four decimals half to even. For example,
            // 0.03125 times 10000 is 312.5, which rounds to 312, giving 0.0312.
            return QVariant(roundHalfEven(d * 10000.0) / 10000.0);
        }
        return QVariant(d);
    }
    case JetKind::Date: {
        QDateTime dt;
        // Accepts QDateTime, QDate (taken at midnight) and text in the stored form. Any other type
        // leaves dt invalid and throws.
        if (t == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (t == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else if (t == QMetaType::QString)
            dt = parseDateTimeText(value.toString());
        if (!dt.isValid())
            conversionError(type, value, table, field);
        return dt;
    }
    case JetKind::Text:
    case JetKind::Memo: {
        QString s;
        // Text and Memo accept strings, QChar and integral numbers. Doubles, bools and dates
        // throw.
        if (t == QMetaType::QString || t == QMetaType::QChar)
            s = value.toString();
        else if (isIntegral(t))
            s = value.toString();
        else
            conversionError(type, value, table, field);
        // The length is counted in QString units against the declared width; Memo is not
        // length-checked here.
        if (type.kind == JetKind::Text && s.size() > type.width)
            throw Error(err::kFieldTooSmall, QStringLiteral("De waarde is te lang voor %1 (maximaal %2 tekens).")
                                                 .arg(where(table, field))
                                                 .arg(type.width));
        return s;
    }
    case JetKind::YesNo: {
        // Strings are rejected even when they hold a number. Numbers and bools go through
        // numberOf, and any non-zero value becomes true.
        if (t == QMetaType::QString)
            conversionError(type, value, table, field);
        double d = 0;
        if (!numberOf(value, d))
            conversionError(type, value, table, field);
        return QVariant(d != 0.0);
    }
    case JetKind::Unknown:
        break;
    }
    // Unknown kinds pass the value through unchanged.
    return value;
}

// Returns the SQLite result code of the bind call.
int bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (isNull(value))
        return sqlite3_bind_null(stmt, index);
    const int t = value.typeId();
    switch (t) {
    case QMetaType::Int:
        return sqlite3_bind_int64(stmt, index, *static_cast<const int *>(value.constData()));
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong *>(value.constData()));
    case QMetaType::Bool:
        // A bool is written as -1 or 0.
        return sqlite3_bind_int(stmt, index, value.toBool() ? -1 : 0);
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, *static_cast<const double *>(value.constData()));
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, double(value.toFloat()));
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because b is destroyed when the case ends.
        return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // An invalid date is bound as NULL instead of as text.
        if (!dt.isValid())
            return sqlite3_bind_null(stmt, index);
        // Writes the date and time fields as the QDateTime holds them; no zone offset is stored.
        const QByteArray b = dateTimeText(dt).toLatin1();
        return sqlite3_bind_text(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDate: {
        if (!value.toDate().isValid())
            return sqlite3_bind_null(stmt, index);
        const QByteArray b = dateTimeText(QDateTime(value.toDate(), QTime(0, 0))).toLatin1();
        return sqlite3_bind_text(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // An unsigned value above LLONG_MAX cannot be held as int64, so it is bound as a double.
        if (value.toULongLong() > quint64(LLONG_MAX))
            return sqlite3_bind_double(stmt, index, double(value.toULongLong()));
        return sqlite3_bind_int64(stmt, index, qint64(value.toULongLong()));
    default:
        break;
    }
    // Other integral types bind as int64.
    if (isIntegral(t))
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    // Everything else is bound as the UTF-8 of toString().
    const QByteArray b = value.toString().toUtf8();
    return sqlite3_bind_text(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

} // namespace db
