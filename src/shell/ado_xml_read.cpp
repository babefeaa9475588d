// Reading ADO's XML persistence format (see ado_xml.h).

#include "shell/ado_xml.h"
#include "shell/ado_xml_names.h"

#include "platform/core/error.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace adoxml {

namespace {

constexpr int kMaxDiepte = 8; // levels of the hierarchy

// Replaces the raw TAB, CR and LF inside attribute values by character
// references, so that the XML reader keeps them instead of turning them
// into blanks. Markup outside tags (comments, CDATA, processing
// instructions) is copied as it stands.
QByteArray beschermWitruimte(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size() + in.size() / 16);
    const char *const b = in.constData();
    const qsizetype n = in.size();
    const auto skipTo = [&](qsizetype &i, const char *end) {
        const qsizetype e = in.indexOf(end, i);
        const qsizetype stop = e < 0 ? n : e + qsizetype(qstrlen(end));
        out.append(b + i, stop - i);
        i = stop;
    };
    const auto startsAt = [&](qsizetype i, const char *s) {
        const qsizetype l = qsizetype(qstrlen(s));
        return n - i >= l && std::memcmp(b + i, s, size_t(l)) == 0;
    };
    // The characters that matter inside a tag; runs of others are skipped.
    static const std::array<bool, 256> bijzonder = [] {
        std::array<bool, 256> a{};
        for (const char c : {'\'', '"', '>', '\t', '\n', '\r'})
            a[uchar(c)] = true;
        return a;
    }();
    qsizetype i = 0;
    while (i < n) {
        if (b[i] != '<') {
            // Text up to the next tag, as it stands.
            const void *lt = std::memchr(b + i, '<', size_t(n - i));
            const qsizetype stop = lt ? qsizetype(static_cast<const char *>(lt) - b) : n;
            out.append(b + i, stop - i);
            i = stop;
        } else if (startsAt(i, "<!--")) {
            skipTo(i, "-->");
        } else if (startsAt(i, "<![CDATA[")) {
            skipTo(i, "]]>");
        } else if (startsAt(i, "<?")) {
            skipTo(i, "?>");
        } else {
            // A tag: copy up to its '>', guarding quoted values. Runs of
            // characters that stay as they are go in one piece.
            char quote = 0;
            qsizetype run = i;
            for (; i < n; ++i) {
                while (i < n && !bijzonder[uchar(b[i])])
                    ++i;
                if (i == n)
                    break;
                const char t = b[i];
                if (quote) {
                    if (t == quote) {
                        quote = 0;
                    } else if (t == '\t' || t == '\n' || t == '\r') {
                        out.append(b + run, i - run);
                        out.append(t == '\t' ? "&#9;" : t == '\n' ? "&#10;" : "&#13;");
                        run = i + 1;
                    }
                } else if (t == '\'' || t == '"') {
                    quote = t;
                } else if (t == '>') {
                    ++i;
                    break;
                }
            }
            out.append(b + run, i - run);
        }
    }
    return out;
}

// Whether `t` is one of the (ASCII) names; compared by hand, as this is
// asked for every value read.
bool isOneOf(const QString &t, std::initializer_list<QLatin1StringView> names)
{
    for (QLatin1StringView n : names) {
        if (t.size() != n.size())
            continue;
        qsizetype i = 0;
        while (i < n.size() && t[i].unicode() == uchar(n[i].toLatin1()))
            ++i;
        if (i == n.size())
            return true;
    }
    return false;
}

bool isWholeNumberType(const QString &t)
{
    using namespace Qt::Literals::StringLiterals;
    return isOneOf(t, {"i1"_L1, "i2"_L1, "i4"_L1, "int"_L1, "i8"_L1, "ui1"_L1, "ui2"_L1, "ui4"_L1, "ui8"_L1});
}

bool isRealType(const QString &t)
{
    using namespace Qt::Literals::StringLiterals;
    return isOneOf(t, {"r4"_L1, "r8"_L1, "float"_L1, "number"_L1, "fixed.14.4"_L1});
}

bool isDateType(const QString &t)
{
    using namespace Qt::Literals::StringLiterals;
    return isOneOf(t, {"dateTime"_L1, "dateTime.tz"_L1, "date"_L1, "time"_L1});
}

bool isKnownType(const QString &t)
{
    using namespace Qt::Literals::StringLiterals;
    return isWholeNumberType(t) || isRealType(t) || isDateType(t)
           || isOneOf(t, {"boolean"_L1, "string"_L1, "char"_L1, "bin.hex"_L1, "bin.base64"_L1, "uuid"_L1});
}

// The data type of a column as far as its values are concerned.
enum class Soort { Geheel, Reeel, Datum, Waarheid, Hex, Anders };

// Asked for every value read, so the names are only compared with those of
// the same length.
Soort soortVan(const QString &t)
{
    using namespace Qt::Literals::StringLiterals;
    switch (t.size()) {
    case 2:
    case 3:
        if (isWholeNumberType(t))
            return Soort::Geheel;
        return isRealType(t) ? Soort::Reeel : Soort::Anders;
    case 5:
    case 6:
    case 10:
        return isRealType(t) ? Soort::Reeel : Soort::Anders;
    case 4:
    case 8:
    case 11:
        return isDateType(t) ? Soort::Datum : Soort::Anders;
    case 7:
        return isOneOf(t, {"boolean"_L1}) ? Soort::Waarheid : isOneOf(t, {"bin.hex"_L1}) ? Soort::Hex : Soort::Anders;
    default:
        return Soort::Anders;
    }
}

// The forms of the values below take one line break at the end of the text,
// as they always have (the number read from it is the same).
QStringView zonderSlotregel(QStringView s)
{
    if (!s.isEmpty() && s.back() == QLatin1Char('\n'))
        s.chop(1);
    return s;
}

bool isCijfer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Digits from i on; the number of them.
qsizetype cijfers(QStringView s, qsizetype &i)
{
    const qsizetype begin = i;
    while (i < s.size() && isCijfer(s[i]))
        ++i;
    return i - begin;
}

bool isTeken(QStringView s, qsizetype i)
{
    return i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'));
}

// [+-]digits
bool isGeheelGetal(QStringView s)
{
    s = zonderSlotregel(s);
    qsizetype i = isTeken(s, 0) ? 1 : 0;
    return cijfers(s, i) > 0 && i == s.size();
}

// A text of the form above as its sign and its digits' value; false when
// that does not fit 64 bits or the text has another form.
bool geheelGetal(QStringView s, bool &negatief, quint64 &grootte)
{
    if (!isGeheelGetal(s))
        return false;
    s = zonderSlotregel(s);
    negatief = s[0] == QLatin1Char('-');
    quint64 v = 0;
    for (qsizetype i = isTeken(s, 0) ? 1 : 0; i < s.size(); ++i) {
        const unsigned d = unsigned(s[i].unicode() - u'0');
        if (v > (std::numeric_limits<quint64>::max() - d) / 10)
            return false;
        v = v * 10 + d;
    }
    grootte = v;
    return true;
}

constexpr quint64 kGrootsteNegatief = quint64(std::numeric_limits<qint64>::max()) + 1;

// [+-](digits[.[digits]] or .digits)[(e or E)[+-]digits]
bool isGetal(QStringView s)
{
    s = zonderSlotregel(s);
    qsizetype i = isTeken(s, 0) ? 1 : 0;
    if (cijfers(s, i) > 0) {
        if (i < s.size() && s[i] == QLatin1Char('.')) {
            ++i;
            cijfers(s, i);
        }
    } else {
        if (i >= s.size() || s[i] != QLatin1Char('.'))
            return false;
        ++i;
        if (cijfers(s, i) == 0)
            return false;
    }
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        if (isTeken(s, i))
            ++i;
        if (cijfers(s, i) == 0)
            return false;
    }
    return i == s.size();
}

// The number a text of the form isGetal stands for, as QString::toDouble
// reads it; `ok` as it gives. The usual texts are read without it (both
// round to the nearest double), the rest by it.
double getal(const QString &text, bool *ok)
{
    QStringView s = zonderSlotregel(text);
    if (!s.isEmpty() && s[0] == QLatin1Char('+'))
        s = s.mid(1);
    std::array<char, 64> b{};
    if (isGetal(text) && s.size() < qsizetype(b.size())) {
        for (qsizetype i = 0; i < s.size(); ++i)
            b[size_t(i)] = char(s[i].unicode());
        double v = 0;
        const auto [end, fout] = std::from_chars(b.data(), b.data() + s.size(), v);
        if (fout == std::errc() && end == b.data() + s.size() && (std::isnormal(v) || v == 0)) {
            if (ok)
                *ok = true;
            return v;
        }
    }
    return text.toDouble(ok);
}

// Pairs of hex digits.
bool isHexTekst(QStringView s)
{
    s = zonderSlotregel(s);
    if (s.size() % 2 != 0)
        return false;
    for (QChar c : s)
        if (!isCijfer(c) && !(c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            && !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            return false;
    return true;
}

// The range of a whole-number type.
std::pair<qint64, quint64> rangeOf(const QString &t)
{
    if (t == QLatin1String("i1"))
        return {-128, 127};
    if (t == QLatin1String("i2"))
        return {-32768, 32767};
    if (t == QLatin1String("i4") || t == QLatin1String("int"))
        return {-2147483648LL, 2147483647ULL};
    if (t == QLatin1String("i8"))
        return {std::numeric_limits<qint64>::min(), quint64(std::numeric_limits<qint64>::max())};
    if (t == QLatin1String("ui1"))
        return {0, 255};
    if (t == QLatin1String("ui2"))
        return {0, 65535};
    if (t == QLatin1String("ui4"))
        return {0, 4294967295ULL};
    return {0, std::numeric_limits<quint64>::max()};
}

// A date and time as written, with no time zone: the value the data file
// stores is the text of its date and time, so none is needed. (A local time
// would cost the C library's local-time conversion, which reads the
// time-zone file, for every value; and at a change to or from summer time
// it would move a time that does not exist locally.)
QDateTime alsGeschreven(const QDate &d, const QTime &t)
{
    return QDateTime(d, t, Qt::UTC);
}

QDateTime parseDate(const QString &type, const QString &text)
{
    using namespace Qt::Literals::StringLiterals;
    if (isOneOf(type, {"date"_L1}))
        return alsGeschreven(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    if (isOneOf(type, {"time"_L1})) {
        // A time of day on Jet's day zero; no time at all is no value (a
        // QDateTime would take an invalid time for midnight).
        const QTime t = QTime::fromString(text, Qt::ISODateWithMs);
        return t.isValid() ? alsGeschreven(QDate(1899, 12, 30), t) : QDateTime();
    }
    if (isOneOf(type, {"dateTime"_L1})) {
        // The date and the time read apart ("yyyy-MM-ddThh:mm[:ss[.zzz]]",
        // an offset after the time not kept); any other form Qt reads, its
        // date and time as written.
        if (text.size() >= 16 && (text.at(10) == QLatin1Char('T') || text.at(10) == QLatin1Char(' '))) {
            QStringView tijd = QStringView(text).mid(11);
            if (tijd.endsWith(QLatin1Char('Z')))
                tijd.chop(1);
            else if (tijd.size() > 6
                     && (tijd.at(tijd.size() - 6) == QLatin1Char('+') || tijd.at(tijd.size() - 6) == QLatin1Char('-')))
                tijd.chop(6);
            const QDate d = QDate::fromString(QStringView(text).left(10), Qt::ISODate);
            const QTime t = QTime::fromString(tijd, Qt::ISODateWithMs);
            if (d.isValid() && t.isValid())
                return alsGeschreven(d, t);
        }
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        return dt.isValid() ? alsGeschreven(dt.date(), dt.time()) : dt;
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// Empty when `text` fits the column's data type, else why not.
QString lexicalFault(const Column &c, const QString &text)
{
    const QString &t = c.dtType;
    using namespace Qt::Literals::StringLiterals;
    const Soort soort = soortVan(t);
    if (soort == Soort::Geheel) {
        if (!isGeheelGetal(text))
            return QStringLiteral("geen geheel getal");
        const auto [lo, hi] = rangeOf(t);
        bool negatief = false;
        quint64 grootte = 0;
        const bool ok = geheelGetal(text, negatief, grootte);
        if (negatief) {
            if (!ok || grootte > kGrootsteNegatief
                || (grootte == kGrootsteNegatief ? std::numeric_limits<qint64>::min() : -qint64(grootte)) < lo)
                return QStringLiteral("buiten het bereik van het gegevenstype");
        } else if (!ok || grootte > hi) {
            return QStringLiteral("buiten het bereik van het gegevenstype");
        }
    } else if (soort == Soort::Reeel) {
        bool ok = false;
        const double v = getal(text, &ok);
        if (!isGetal(text) || !ok || !std::isfinite(v))
            return QStringLiteral("geen getal");
        if (isOneOf(t, {"r4"_L1}) && std::fabs(v) > double(FLT_MAX))
            return QStringLiteral("buiten het bereik van het gegevenstype");
    } else if (soort == Soort::Datum) {
        if (!parseDate(t, text).isValid())
            return QStringLiteral("geen datum");
    } else if (soort == Soort::Waarheid) {
        static const QStringList forms{"true", "false", "1", "0", "-1"};
        if (!forms.contains(text.toLower()))
            return QStringLiteral("geen waarde waar/onwaar");
    } else if (soort == Soort::Hex) {
        if (!isHexTekst(text))
            return QStringLiteral("geen hexadecimale tekst");
    } else if (c.maxLength > 0 && !c.isLong && text.size() > c.maxLength) {
        return QStringLiteral("langer dan %1 tekens").arg(c.maxLength);
    }
    return QString();
}

bool isTrue(const QString &v)
{
    return v == QLatin1String("true") || v == QLatin1String("True");
}

class Parser {
public:
    explicit Parser(const QByteArray &bytes) : x(beschermWitruimte(bytes)) {}

    Rowset parse()
    {
        if (!volgendKind() || !x.namespaceUri().isEmpty() || x.name() != QLatin1String("xml"))
            fail(QStringLiteral("het bestand begint niet met het element <xml> van een opgeslagen recordset"));
        Rowset rs;
        if (!volgendKind() || !is(kNsSchema, "Schema"))
            fail(QStringLiteral("het schema (s:Schema) ontbreekt"));
        bool top = false;
        while (volgendKind()) {
            if (top || !is(kNsSchema, "ElementType") || attr("name") != QLatin1String("row"))
                fail(QStringLiteral("het schema moet precies één rijtype 'row' bevatten"));
            leesRijtype(rs.type, nullptr, 1);
            top = true;
        }
        if (!top)
            fail(QStringLiteral("het schema bevat geen rijtype 'row'"));
        if (!volgendKind() || !is(kNsRowset, "data"))
            fail(QStringLiteral("de gegevens (rs:data) ontbreken"));
        leesData(rs);
        if (volgendKind())
            fail(QStringLiteral("na de gegevens volgt nog een element <%1>").arg(x.qualifiedName()));
        // Nothing may follow the root element.
        while (!x.atEnd()) {
            x.readNext();
            if (x.tokenType() == QXmlStreamReader::StartElement
                || (x.tokenType() == QXmlStreamReader::Characters && !x.isWhitespace()))
                fail(QStringLiteral("na het einde van het document volgt nog inhoud"));
        }
        if (x.hasError())
            failXml();
        return rs;
    }

private:
    [[noreturn]] void fail(const QString &why) const
    {
        throw platform::Error(kErrOngeldigBestand,
                              QStringLiteral("Het bestand is geen geldige opgeslagen recordset: %1 (regel %2).")
                                  .arg(why)
                                  .arg(x.lineNumber()),
                              QStringLiteral("adoxml::read"));
    }

    [[noreturn]] void failXml() const
    {
        if (x.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            fail(QStringLiteral("het bestand is onvolledig"));
        fail(QStringLiteral("geen geldige XML: ") + x.errorString());
    }

    bool is(const char *ns, const char *local) const
    {
        return x.namespaceUri() == QLatin1String(ns) && x.name() == QLatin1String(local);
    }

    QString attr(const char *name, const char *ns = "") const
    {
        return x.attributes().value(QLatin1String(ns), QLatin1String(name)).toString();
    }
    bool hasAttr(const char *name, const char *ns = "") const
    {
        return x.attributes().hasAttribute(QLatin1String(ns), QLatin1String(name));
    }

    // Moves to the next child element of the current one: true at its
    // start, false at the end of the current element. White space,
    // comments and processing instructions are skipped; text, a document
    // type declaration or an entity reference is refused.
    bool volgendKind()
    {
        while (!x.atEnd()) {
            switch (x.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return false;
            case QXmlStreamReader::Characters:
                if (!x.isWhitespace())
                    fail(QStringLiteral("onverwachte tekst '%1'").arg(x.text().left(40)));
                break;
            case QXmlStreamReader::DTD:
                fail(QStringLiteral("een documenttypedeclaratie (DTD) is niet toegestaan"));
            case QXmlStreamReader::EntityReference:
                fail(QStringLiteral("een entiteitsverwijzing is niet toegestaan"));
            case QXmlStreamReader::Invalid:
                failXml();
            default:
                break;
            }
        }
        if (x.hasError())
            failXml();
        fail(QStringLiteral("het bestand is onvolledig"));
    }

    // Skips the rest of the current element, however deep it nests.
    void overslaan()
    {
        for (qint64 diepte = 1; diepte > 0;)
            diepte += volgendKind() ? 1 : -1;
    }

    void leesRijtype(RowType &type, const RowType *parent, int diepte)
    {
        if (diepte > kMaxDiepte)
            fail(QStringLiteral("de hiërarchie is dieper dan %1 niveaus").arg(kMaxDiepte));
        type.name = attr("name");
        if (type.name.isEmpty())
            fail(QStringLiteral("een rijtype zonder naam"));
        const QString relatie = attr("relation", kNsRowset);
        if (parent && relatie.isEmpty())
            fail(QStringLiteral("het hoofdstuk '%1' heeft geen relatie (rs:relation)").arg(type.name));
        while (volgendKind()) {
            if (is(kNsSchema, "AttributeType")) {
                leesKolom(type);
            } else if (is(kNsSchema, "ElementType")) {
                RowType chapter;
                leesRijtype(chapter, &type, diepte + 1);
                if (type.columnIndex(chapter.name) >= 0 || type.chapterIndex(chapter.name) >= 0)
                    fail(QStringLiteral("de naam '%1' komt twee keer voor").arg(chapter.name));
                type.chapters.push_back(std::move(chapter));
            } else if (is(kNsSchema, "extends")) {
                overslaan();
            } else {
                fail(QStringLiteral("onbekend element <%1> in het schema").arg(x.qualifiedName()));
            }
        }
        if (parent)
            type.relation = leesRelatie(relatie, *parent, type);
    }

    void leesKolom(RowType &type)
    {
        Column c;
        c.name = attr("name");
        if (c.name.isEmpty())
            fail(QStringLiteral("een kolom zonder naam"));
        if (type.columnIndex(c.name) >= 0)
            fail(QStringLiteral("de kolom '%1' komt twee keer voor").arg(c.name));
        bool ok = true;
        c.number = hasAttr("number", kNsRowset) ? attr("number", kNsRowset).toInt(&ok) : int(type.columns.size()) + 1;
        if (!ok || c.number < 1)
            fail(QStringLiteral("ongeldig kolomnummer bij kolom '%1'").arg(c.name));
        c.nullable = isTrue(attr("nullable", kNsRowset)) || isTrue(attr("maybenull", kNsRowset));
        c.keyColumn = isTrue(attr("keycolumn", kNsRowset));
        c.autoIncrement = isTrue(attr("autoincrement", kNsRowset));
        c.baseTable = attr("basetable", kNsRowset);
        c.baseColumn = attr("basecolumn", kNsRowset);
        c.dtType = attr("type", kNsDataType);
        while (volgendKind()) {
            if (!is(kNsSchema, "datatype"))
                fail(QStringLiteral("onbekend element <%1> bij kolom '%2'").arg(x.qualifiedName(), c.name));
            c.dtType = attr("type", kNsDataType);
            c.dbType = attr("dbtype", kNsRowset);
            if (hasAttr("maxLength", kNsDataType))
                c.maxLength = attr("maxLength", kNsDataType).toLongLong(&ok);
            if (!ok)
                fail(QStringLiteral("ongeldige maximale lengte bij kolom '%1'").arg(c.name));
            if (hasAttr("precision", kNsRowset))
                c.precision = attr("precision", kNsRowset).toInt();
            c.fixedLength = isTrue(attr("fixedlength", kNsRowset));
            c.isLong = isTrue(attr("long", kNsRowset));
            overslaan();
        }
        if (c.dtType.isEmpty())
            c.dtType = QStringLiteral("string");
        if (!isKnownType(c.dtType))
            fail(QStringLiteral("onbekend gegevenstype '%1' bij kolom '%2'").arg(c.dtType, c.name));
        type.columns.push_back(std::move(c));
    }

    std::vector<std::pair<int, int>> leesRelatie(QString hex, const RowType &parent, const RowType &child)
    {
        hex.remove(QRegularExpression(QStringLiteral("\\s")));
        static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]*$"));
        const auto bad = [&] { fail(QStringLiteral("ongeldige relatie '%1' bij '%2'").arg(hex, child.name)); };
        if (hex.size() % 8 != 0 || !hexDigits.match(hex).hasMatch())
            bad();
        std::vector<int> numbers;
        for (qsizetype i = 0; i < hex.size(); i += 8) {
            const QByteArray le = QByteArray::fromHex(hex.mid(i, 8).toLatin1());
            const quint32 n = quint8(le[0]) | quint32(quint8(le[1])) << 8 | quint32(quint8(le[2])) << 16
                              | quint32(quint8(le[3])) << 24;
            if (n == 0)
                break;
            numbers.push_back(int(n));
        }
        if (numbers.empty() || numbers.size() % 2 != 0)
            bad();
        const auto hasNumber = [](const RowType &t, int n) {
            for (const Column &c : t.columns)
                if (c.number == n)
                    return true;
            return false;
        };
        std::vector<std::pair<int, int>> pairs;
        for (size_t i = 0; i < numbers.size(); i += 2) {
            if (!hasNumber(parent, numbers[i]) || !hasNumber(child, numbers[i + 1]))
                bad();
            pairs.emplace_back(numbers[i], numbers[i + 1]);
        }
        return pairs;
    }

    void leesData(Rowset &rs)
    {
        while (volgendKind()) {
            if (is(kNsRowsetSchema, "row")) {
                rs.rows.push_back(leesRij(rs.type));
            } else if (is(kNsRowset, "insert")) {
                while (volgendKind()) {
                    if (!is(kNsRowsetSchema, "row"))
                        fail(QStringLiteral("onverwacht element <%1> in rs:insert").arg(x.qualifiedName()));
                    rs.rows.push_back(leesRij(rs.type));
                }
            } else if (is(kNsRowset, "update")) {
                while (volgendKind()) {
                    if (is(kNsRowset, "original"))
                        overslaan();
                    else if (is(kNsRowsetSchema, "row"))
                        rs.rows.push_back(leesRij(rs.type));
                    else
                        fail(QStringLiteral("onverwacht element <%1> in rs:update").arg(x.qualifiedName()));
                }
            } else if (is(kNsRowset, "delete")) {
                overslaan();
            } else {
                fail(QStringLiteral("onverwacht element <%1> in de gegevens").arg(x.qualifiedName()));
            }
        }
    }

    // The column of an attribute (case does not count; the names are
    // unique). A row's attributes come in the order of its columns, a Null
    // left out, so the search starts after the column found last.
    static int kolomVan(const RowType &type, QStringView naam, size_t &vanaf)
    {
        const size_t n = type.columns.size();
        // The names differ also without case, so a name spelt alike is the
        // column; that is looked for first, as it is quick.
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (vanaf + k) % n;
            if (type.columns[i].name.size() == naam.size() && type.columns[i].name == naam) {
                vanaf = i + 1;
                return int(i);
            }
        }
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (vanaf + k) % n;
            if (QStringView(type.columns[i].name).compare(naam, Qt::CaseInsensitive) == 0) {
                vanaf = i + 1;
                return int(i);
            }
        }
        return -1;
    }

    Row leesRij(const RowType &type)
    {
        Row row;
        row.values.resize(type.columns.size());
        row.chapters.resize(type.chapters.size());
        size_t vanaf = 0;
        for (const QXmlStreamAttribute &a : x.attributes()) {
            const bool zonderNs = a.namespaceUri().isEmpty();
            if (!zonderNs && a.namespaceUri() == QLatin1String(kNsRowset))
                continue; // rs:duplicate and the like
            const int i = zonderNs ? kolomVan(type, a.name(), vanaf) : -1;
            if (i < 0)
                fail(QStringLiteral("onbekende kolom '%1' in een rij van '%2'").arg(a.qualifiedName(), type.name));
            const QString value = a.value().toString();
            const QString fout = lexicalFault(type.columns[size_t(i)], value);
            if (!fout.isEmpty())
                fail(QStringLiteral("de waarde '%1' van kolom '%2' is %3")
                         .arg(value.left(60), type.columns[size_t(i)].name, fout));
            row.values[size_t(i)] = value;
        }
        while (volgendKind()) {
            const int h = x.namespaceUri().isEmpty() ? type.chapterIndex(x.name().toString()) : -1;
            if (h < 0)
                fail(QStringLiteral("onverwacht element <%1> in een rij van '%2'").arg(x.qualifiedName(), type.name));
            row.chapters[size_t(h)].push_back(leesRij(type.chapters[size_t(h)]));
        }
        return row;
    }

    QXmlStreamReader x;
};

} // namespace

int RowType::columnIndex(const QString &n) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int RowType::chapterIndex(const QString &n) const
{
    for (size_t i = 0; i < chapters.size(); ++i)
        if (chapters[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Rowset read(const QByteArray &bytes)
{
    return Parser(bytes).parse();
}

QVariant typedValue(const Column &c, const std::optional<QString> &text)
{
    if (!text)
        return QVariant();
    const QString &t = c.dtType;
    using namespace Qt::Literals::StringLiterals;
    const Soort soort = soortVan(t);
    if (soort == Soort::Geheel) {
        const bool ui8 = isOneOf(t, {"ui8"_L1});
        bool negatief = false;
        quint64 grootte = 0;
        if (!geheelGetal(*text, negatief, grootte)
            || (negatief ? grootte > kGrootsteNegatief : !ui8 && grootte > kGrootsteNegatief - 1))
            return ui8 ? QVariant(text->toULongLong()) : QVariant(text->toLongLong());
        if (ui8)
            return negatief ? QVariant(text->toULongLong()) : QVariant(qulonglong(grootte));
        return QVariant(
            qlonglong(negatief ? (grootte == kGrootsteNegatief ? std::numeric_limits<qint64>::min() : -qint64(grootte))
                               : qint64(grootte)));
    }
    if (soort == Soort::Reeel)
        return getal(*text, nullptr);
    if (soort == Soort::Datum)
        return parseDate(t, *text);
    if (soort == Soort::Waarheid) {
        const QString v = text->toLower();
        return v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("-1");
    }
    return *text;
}

} // namespace adoxml
