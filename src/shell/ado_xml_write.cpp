// Writing ADO's XML persistence format (see ado_xml.h), laid out as ADO
// lays it out: tabs, single quotes, CRLF line ends, no declaration, no line
// end after the closing </xml>.

#include "shell/ado_xml.h"
#include "shell/ado_xml_names.h"

#include "platform/core/error.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

namespace adoxml {

namespace {

// Throws a platform::Error with code kErrOngeldigBestand and the given message, naming
// adoxml::schrijf as the place. It never returns, so callers need no path after it.
[[noreturn]] void weiger(const QString &reden)
{
    throw platform::Error(kErrOngeldigBestand, reden, QStringLiteral("adoxml::schrijf"));
}

// The bytes of a file as they are written: room is made ahead, in steps
// that double, and filled through a pointer.
class Uitvoer {
public:
    // Room for n bytes at the end; the caller fills them (or gives back what
    // it did not use with zetGrootte).
    char *ruimte(qsizetype n)
    {
        // When the request passes the buffer's size, the buffer grows to the larger of twice its
        // size or the needed length plus 4096. For example, an empty buffer asked for 100 bytes
        // becomes 4196; at 4196 with 4300 needed it becomes 8392. m_grootte, not m_bytes.size(),
        // is the file's length.
        if (m_grootte + n > m_bytes.size())
            m_bytes.resize(std::max(2 * m_bytes.size(), m_grootte + n + 4096));
        char *p = m_bytes.data() + m_grootte;
        // The pointer handed back is only good until the next call that may resize, because
        // QByteArray::resize can move the data. It must be filled before ruimte is called again.
        m_grootte += n;
        return p;
    }
    void zet(const char *s, qsizetype n) { std::memcpy(ruimte(n), s, size_t(n)); }
    void zet(const QByteArray &b) { zet(b.constData(), b.size()); }
    void zet(char c) { *ruimte(1) = c; }
    // N counts the literal's terminating zero, so N - 1 bytes are copied: "/>\r\n" has N = 5 and
    // writes 4.
    template <qsizetype N> void zet(const char (&s)[N]) { zet(s, N - 1); }
    void tabs(int n) { std::memset(ruimte(n), '\t', size_t(n)); }
    qsizetype grootte() const { return m_grootte; }
    // Moves the end back, either to drop a half-written attribute or to give back the unused part
    // of a worst-case reservation.
    void zetGrootte(qsizetype n) { m_grootte = n; }
    const char *begin() const { return m_bytes.constData(); }
    QByteArray neem()
    {
        // Cuts the spare room off, resets the length and moves the buffer out, so the Uitvoer is
        // empty afterwards.
        m_bytes.truncate(m_grootte);
        m_grootte = 0;
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes;
    qsizetype m_grootte = 0;
};

// Appends `tekst` in UTF-8 with the characters ADO escapes as references;
// refuses a character that XML cannot carry.
void zetMetVerwijzingen(Uitvoer &uit, QStringView tekst, const QString &kolom)
{
    const qsizetype n = tekst.size();
    const char16_t *p = tekst.utf16();
    // Room for the worst case (a reference of six bytes, or three bytes of
    // UTF-8, per character), written through a pointer and cut back after.
    const qsizetype begin = uit.grootte();
    // Each UTF-16 unit takes at most 6 bytes: a reference is 5 or 6, a BMP character at most 3 in
    // UTF-8, and a surrogate pair is 4 bytes for two units. For example, "a<é" (n = 3) reserves 18
    // bytes, writes 1 + 6 + 2 = 9, and is cut back to begin + 9.
    char *q = uit.ruimte(6 * n);
    // Writes through q rather than through uit, so nothing can reallocate the buffer while q
    // points into it.
    const auto zet = [&q](const char *s, int lengte) {
        std::memcpy(q, s, size_t(lengte));
        q += lengte;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i];
        if (u >= 0x80) {
            // A pair is a high surrogate followed by a low one inside the text. A lone low
            // surrogate, or a high one at the end or before a non-low unit, is refused.
            const bool paar = QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]);
            if (u == 0xFFFE || u == 0xFFFF || (QChar::isSurrogate(u) && !paar)) {
                // Before throwing, the end is reset to where this text began, so the reserved,
                // partly filled bytes do not stay in the output.
                uit.zetGrootte(begin);
                weiger(QStringLiteral("De tekst van het veld '%1' bevat een teken (code %2) dat niet in een "
                                      "XML-bestand kan worden opgeslagen.")
                           .arg(kolom)
                           .arg(int(u)));
            }
            // ++i consumes the low surrogate. U+1F600 gives F0 9F 98 80, and U+00E9 takes the
            // two-byte branch, giving C3 A9.
            if (paar) {
                const char32_t c = QChar::surrogateToUcs4(u, p[++i]);
                *q++ = char(0xF0 | (c >> 18));
                *q++ = char(0x80 | ((c >> 12) & 0x3F));
                *q++ = char(0x80 | ((c >> 6) & 0x3F));
                *q++ = char(0x80 | (c & 0x3F));
            } else if (u < 0x800) {
                *q++ = char(0xC0 | (u >> 6));
                *q++ = char(0x80 | (u & 0x3F));
            } else {
                *q++ = char(0xE0 | (u >> 12));
                *q++ = char(0x80 | ((u >> 6) & 0x3F));
                *q++ = char(0x80 | (u & 0x3F));
            }
            continue;
        }
        // Inside ASCII, the five XML special characters and tab, LF and CR become hexadecimal
        // references with lowercase digits. Escaping tab, LF and CR keeps an XML reader's
        // attribute-value normalisation from turning them into spaces.
        switch (u) {
        case '"':
            zet("&#x22;", 6);
            break;
        case '\'':
            zet("&#x27;", 6);
            break;
        case '<':
            zet("&#x3c;", 6);
            break;
        case '&':
            zet("&#x26;", 6);
            break;
        case '>':
            zet("&#x3e;", 6);
            break;
        case '\t':
            zet("&#x9;", 5);
            break;
        case '\n':
            zet("&#xa;", 5);
            break;
        case '\r':
            zet("&#xd;", 5);
            break;
        default:
            // The remaining controls below 0x20 are refused, like 0xFFFE and 0xFFFF above, because
            // XML 1.0 cannot carry them even as references.
            if (u < 0x20) {
                uit.zetGrootte(begin);
                weiger(QStringLiteral("De tekst van het veld '%1' bevat een teken (code %2) dat niet in een "
                                      "XML-bestand kan worden opgeslagen.")
                           .arg(kolom)
                           .arg(int(u)));
            }
            *q++ = char(u);
        }
    }
    // The new length is how far q got from the buffer's start; the rest of the worst-case room is
    // given back.
    uit.zetGrootte(q - uit.begin());
}

QString xmlNaam(const QString &naam)
{
    // A name must start with an ASCII letter or underscore, followed by letters, digits,
    // underscore, dot or hyphen. Anything else, including an empty name or a colon, throws; a
    // valid name is returned unchanged.
    static const QRegularExpression geldig(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    if (!geldig.match(naam).hasMatch())
        weiger(QStringLiteral("De naam '%1' kan niet als XML-naam worden geschreven.").arg(naam));
    return naam;
}

} // namespace

// Everything goes straight into the file's bytes.
class Schrijver {
public:
    // The header, the whole schema and the opening rs:data are written here, so rows can only
    // follow through rij or zetBegintag, and sluitAf must come last.
    explicit Schrijver(const RowType &type)
    {
        m_uitvoer.zet(QStringLiteral("<xml xmlns:s='%1'\r\n\txmlns:dt='%2'\r\n\txmlns:rs='%3'\r\n\txmlns:z='%4'>\r\n")
                          .arg(QLatin1String(kNsSchema), QLatin1String(kNsDataType), QLatin1String(kNsRowset),
                               QLatin1String(kNsRowsetSchema))
                          .toUtf8());
        m_uitvoer.zet("<s:Schema id='RowsetSchema'>\r\n");
        zetSchema(type, 1, QByteArray());
        m_uitvoer.zet("</s:Schema>\r\n<rs:data>\r\n");
    }

    // The start tag of a row at nesting depth `niveau`, with an attribute for
    // every column whose value `waarde(i)` writes (it returns false for a
    // Null, which has none).
    template <class Waarde>
    void zetBegintag(const RowType &t, size_t aantal, const QByteArray &element, int niveau, Waarde &&waarde)
    {
        m_uitvoer.tabs(niveau);
        m_uitvoer.zet('<');
        m_uitvoer.zet(element);
        const std::vector<QByteArray> &namen = attribuutBegin(t);
        // Stops at whichever is fewer, the type's columns or the `aantal` values given, so a short
        // row simply lacks the trailing attributes.
        for (size_t i = 0; i < t.columns.size() && i < aantal; ++i) {
            // Each attribute is written first and dropped if it turns out to be Null. For columns
            // a and b with b Null, ` b='` is written and then cut back to terug, leaving `<z:row
            // a='1'`. The tag stays open for sluitLeeg or sluitBegintag.
            const qsizetype terug = m_uitvoer.grootte();
            m_uitvoer.zet(namen[i]);
            if (waarde(i))
                m_uitvoer.zet('\'');
            else
                m_uitvoer.zetGrootte(terug);
        }
    }
    void sluitLeeg() { m_uitvoer.zet("/>\r\n"); }
    void sluitBegintag() { m_uitvoer.zet(">\r\n"); }
    void zetEindtag(const QByteArray &element, int niveau)
    {
        m_uitvoer.tabs(niveau);
        m_uitvoer.zet("</");
        m_uitvoer.zet(element);
        m_uitvoer.zet(">\r\n");
    }

    // A row of a Rowset and its chapters' rows, nested one tab deeper.
    void rij(const RowType &t, const Row &r, const QByteArray &element, int niveau)
    {
        zetBegintag(t, r.values.size(), element, niveau, [&](size_t i) {
            if (!r.values[i])
                return false;
            zetMetVerwijzingen(m_uitvoer, *r.values[i], t.columns[i].name);
            return true;
        });
        // Only chapters present in both the type and the row count. A row whose chapters are all
        // empty closes as an empty element.
        bool kinderen = false;
        for (size_t h = 0; h < t.chapters.size() && h < r.chapters.size(); ++h)
            kinderen = kinderen || !r.chapters[h].empty();
        if (!kinderen) {
            sluitLeeg();
            return;
        }
        sluitBegintag();
        for (size_t h = 0; h < t.chapters.size() && h < r.chapters.size(); ++h) {
            // Child rows use their chapter type's name as element and go one level deeper;
            // recursion follows the chapter nesting.
            const QByteArray &naam = elementNaam(t.chapters[h]);
            for (const Row &kind : r.chapters[h])
                rij(t.chapters[h], kind, naam, niveau + 1);
        }
        zetEindtag(element, niveau);
    }

    QByteArray sluitAf()
    {
        // No CRLF follows </xml>. neem empties the output, so the result holds the whole file.
        m_uitvoer.zet("</rs:data>\r\n</xml>");
        return m_uitvoer.neem();
    }

    // The element of a chapter's rows.
    const QByteArray &elementNaam(const RowType &t)
    {
        // The cache is keyed by the RowType's address, so each type must stay at the same address
        // while writing. An empty t.name is looked up again on each call and stays empty.
        QByteArray &naam = m_elementNaam[&t];
        if (naam.isEmpty())
            naam = t.name.toUtf8();
        return naam;
    }

    // Public so that RijSchrijver's value callback can write escaped values straight into the
    // file.
    Uitvoer m_uitvoer; // the whole file

private:
    void zetSchema(const RowType &t, int niveau, const QByteArray &relatieTekst)
    {
        // Writes each type's columns first, then its chapters' ElementTypes nested one level
        // deeper, then s:extends. Only the top level is called with an empty relatieTekst, so only
        // it lacks ReshapeName and rs:relation.
        const QByteArray naam = xmlNaam(t.name).toUtf8();
        m_uitvoer.tabs(niveau);
        m_uitvoer.zet("<s:ElementType name='");
        m_uitvoer.zet(naam);
        m_uitvoer.zet("' content='eltOnly' rs:updatable='true'");
        if (!relatieTekst.isEmpty()) {
            m_uitvoer.zet(" rs:ReshapeName='");
            m_uitvoer.zet(naam);
            m_uitvoer.zet("' rs:relation='");
            m_uitvoer.zet(relatieTekst);
            m_uitvoer.zet('\'');
        }
        m_uitvoer.zet(">\r\n");
        for (const Column &c : t.columns)
            zetKolom(c, niveau + 1);
        for (const RowType &h : t.chapters)
            zetSchema(h, niveau + 1, relatie(h));
        m_uitvoer.tabs(niveau + 1);
        m_uitvoer.zet("<s:extends type='rs:rowbase'/>\r\n");
        m_uitvoer.tabs(niveau);
        m_uitvoer.zet("</s:ElementType>\r\n");
    }

    // Writes each (ouder, kind) pair as two 32-bit little-endian numbers, then a closing 0, and
    // returns it as lowercase hex. For example, the pair (1, 2) gives "010000000200000000000000".
    // An empty relation still gives "00000000", so every chapter gets rs:relation.
    static QByteArray relatie(const RowType &t)
    {
        QByteArray nummers;
        const auto zetNummer = [&](quint32 n) {
            for (int i = 0; i < 4; ++i)
                nummers.append(char((n >> (8 * i)) & 0xFF));
        };
        for (const auto &[ouder, kind] : t.relation) {
            zetNummer(quint32(ouder));
            zetNummer(quint32(kind));
        }
        zetNummer(0);
        return nummers.toHex();
    }

    void zetGetal(qint64 n)
    {
        // 24 bytes hold any qint64 in decimal, which needs at most 20 characters with the sign.
        char cijfers[24];
        m_uitvoer.zet(cijfers, std::to_chars(cijfers, cijfers + sizeof cijfers, n).ptr - cijfers);
    }

    // An attribute whose value is escaped.
    void zetAttribuut(const char *begin, const QString &waarde, const QString &kolom)
    {
        // `begin` already holds the opening quote. The column name is passed only for the error
        // message if the value holds a character XML cannot carry.
        m_uitvoer.zet(begin, qsizetype(std::strlen(begin)));
        zetMetVerwijzingen(m_uitvoer, waarde, kolom);
        m_uitvoer.zet('\'');
    }

    // rs:writeunknown is always written. A negative maxLength or precision means the attribute is
    // left out, and rs:maybenull repeats nullable as true or false.
    void zetKolom(const Column &c, int niveau)
    {
        m_uitvoer.tabs(niveau);
        m_uitvoer.zet("<s:AttributeType name='");
        m_uitvoer.zet(xmlNaam(c.name).toUtf8());
        m_uitvoer.zet("' rs:number='");
        zetGetal(c.number);
        m_uitvoer.zet('\'');
        if (c.nullable)
            m_uitvoer.zet(" rs:nullable='true'");
        m_uitvoer.zet(" rs:writeunknown='true'");
        if (!c.baseTable.isEmpty())
            zetAttribuut(" rs:basetable='", c.baseTable, c.name);
        if (!c.baseColumn.isEmpty())
            zetAttribuut(" rs:basecolumn='", c.baseColumn, c.name);
        if (c.keyColumn)
            m_uitvoer.zet(" rs:keycolumn='true'");
        if (c.autoIncrement)
            m_uitvoer.zet(" rs:autoincrement='true'");
        m_uitvoer.zet(">\r\n");
        m_uitvoer.tabs(niveau + 1);
        zetAttribuut("<s:datatype dt:type='", c.dtType, c.name);
        if (!c.dbType.isEmpty())
            zetAttribuut(" rs:dbtype='", c.dbType, c.name);
        if (c.maxLength >= 0) {
            m_uitvoer.zet(" dt:maxLength='");
            zetGetal(c.maxLength);
            m_uitvoer.zet('\'');
        }
        if (c.precision >= 0) {
            m_uitvoer.zet(" rs:precision='");
            zetGetal(c.precision);
            m_uitvoer.zet('\'');
        }
        if (c.isLong)
            m_uitvoer.zet(" rs:long='true'");
        if (c.fixedLength)
            m_uitvoer.zet(" rs:fixedlength='true'");
        if (c.nullable)
            m_uitvoer.zet(" rs:maybenull='true'/>\r\n");
        else
            m_uitvoer.zet(" rs:maybenull='false'/>\r\n");
        m_uitvoer.tabs(niveau);
        m_uitvoer.zet("</s:AttributeType>\r\n");
    }

    // " name='" of every column of a row type, made once.
    const std::vector<QByteArray> &attribuutBegin(const RowType &t)
    {
        // Built once per type address. The names go in unescaped; the constructor's schema has
        // already passed each column name of the types it wrote through xmlNaam.
        std::vector<QByteArray> &namen = m_attribuutBegin[&t];
        if (namen.empty())
            for (const Column &c : t.columns)
                namen.push_back(' ' + c.name.toUtf8() + "='");
        return namen;
    }

    std::map<const RowType *, std::vector<QByteArray>> m_attribuutBegin;
    std::map<const RowType *, QByteArray> m_elementNaam;
};

namespace {

// The number a QVariant holds, read straight from the types the data layer
// hands out, through QVariant's conversion for any other.
double alsDouble(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
        return *static_cast<const double *>(v.constData());
    case QMetaType::Float:
        return double(*static_cast<const float *>(v.constData()));
    case QMetaType::Int:
        return double(*static_cast<const int *>(v.constData()));
    default:
        return v.toDouble();
    }
}

qlonglong alsLongLong(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int *>(v.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong *>(v.constData());
    default:
        return v.toLongLong();
    }
}

// Room for the text of any value that is not a text.
using Tekstruimte = std::array<char, 64>;

template <class T> int kortste(T v, Tekstruimte &ruimte)
{
    // std::to_chars with no format gives the shortest text that reads back to the same value, so a
    // float 0.1f gives "0.1" rather than its widened double digits.
    return int(std::to_chars(ruimte.data(), ruimte.data() + ruimte.size(), v).ptr - ruimte.data());
}

int alsLatin1(const QString &s, Tekstruimte &ruimte)
{
    // Copies at most 64 UTF-16 units, each cut to its low byte.
    const qsizetype n = std::min<qsizetype>(s.size(), qsizetype(ruimte.size()));
    for (qsizetype i = 0; i < n; ++i)
        ruimte[size_t(i)] = char(s[i].unicode());
    return int(n);
}

// yyyy-MM-ddThh:mm:ss; a year before 1 or after 9999 as Qt writes it.
int datumTijdTekst(const QDateTime &dt, Tekstruimte &ruimte)
{
    const QDate d = dt.date();
    const int jaar = d.year();
    // An invalid date-time or a year outside 1 to 9999 is left to Qt's formatting. Otherwise the
    // text is built by hand, without fractions of a second or a time zone. Year 987, for example,
    // gives "09" and "87", so "0987".
    if (!dt.isValid() || jaar < 1 || jaar > 9999)
        return alsLatin1(dt.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")), ruimte);
    const QTime t = dt.time();
    const auto twee = [&ruimte](int plek, int n) {
        ruimte[size_t(plek)] = char('0' + n / 10);
        ruimte[size_t(plek) + 1] = char('0' + n % 10);
    };
    twee(0, jaar / 100);
    twee(2, jaar % 100);
    ruimte[4] = '-';
    twee(5, d.month());
    ruimte[7] = '-';
    twee(8, d.day());
    ruimte[10] = 'T';
    twee(11, t.hour());
    ruimte[13] = ':';
    twee(14, t.minute());
    ruimte[16] = ':';
    twee(17, t.second());
    // 19 is the length of yyyy-MM-ddThh:mm:ss.
    return 19;
}

// The text of a value (not Null) of a data type whose values are numbers,
// dates or truth values, in `ruimte`: its length. -1 for a data type whose
// values are texts (v.toString()).
int scalaireTekst(const Column &c, const QVariant &v, Tekstruimte &ruimte)
{
    const QString &t = c.dtType;
    // NaN and infinities are refused rather than written.
    const auto eindig = [&](double d) {
        if (!std::isfinite(d))
            weiger(QStringLiteral("Het veld '%1' bevat geen eindig getal.").arg(c.name));
        return d;
    };
    // The data types told apart by their first letter first.
    switch (t.isEmpty() ? u'\0' : t.front().unicode()) {
    case u'r':
        if (t == QLatin1String("r4"))
            return kortste(float(eindig(alsDouble(v))), ruimte);
        if (t == QLatin1String("r8"))
            return kortste(eindig(alsDouble(v)), ruimte);
        break;
    case u'f':
        if (t == QLatin1String("float"))
            return kortste(eindig(alsDouble(v)), ruimte);
        break;
    case u'n':
        if (t == QLatin1String("number")) {
            // Four fixed decimals, then trailing zeros and a bare dot are removed; the dot stops
            // the chopping before an integer's own zeros. For example, 100 gives "100.0000", then
            // "100.", then "100". A tiny negative gives "-0.0000", then "-0", then "0".
            QString s = QString::number(eindig(alsDouble(v)), 'f', 4);
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
            return alsLatin1(s == QLatin1String("-0") ? QStringLiteral("0") : s, ruimte);
        }
        break;
    case u'd':
        if (t == QLatin1String("dateTime"))
            return datumTijdTekst(v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime(),
                                  ruimte);
        break;
    case u'b':
        if (t == QLatin1String("boolean"))
            return alsLatin1(v.toBool() ? QStringLiteral("True") : QStringLiteral("False"), ruimte);
        break;
    case u'u':
        if (t.startsWith(QLatin1String("ui"))) {
            // An unsigned 8-byte value is beyond a signed one's range.
            if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong || v.typeId() == QMetaType::UInt)
                return kortste(v.toULongLong(), ruimte);
            return kortste(alsLongLong(v), ruimte);
        }
        break;
    case u'i':
        return kortste(alsLongLong(v), ruimte);
    default:
        break;
    }
    return -1;
}

// The value's text as schrijf() writes the text waardeTekst() gives.
void zetWaarde(Uitvoer &uit, const Column &c, const QVariant &v)
{
    Tekstruimte ruimte;
    const int n = scalaireTekst(c, v, ruimte);
    // Scalar texts are written unescaped. Texts go through escaping, and a QString held in the
    // variant is read in place rather than through toString.
    if (n >= 0)
        uit.zet(ruimte.data(), n);
    else if (v.typeId() == QMetaType::QString)
        zetMetVerwijzingen(uit, *static_cast<const QString *>(v.constData()), c.name);
    else
        zetMetVerwijzingen(uit, v.toString(), c.name);
}

} // namespace

// Top-level rows are z:row at level 1; nested rows are named by their chapter type.
QByteArray schrijf(const Rowset &rowset)
{
    Schrijver schrijver(rowset.type);
    const QByteArray element = QByteArrayLiteral("z:row");
    for (const Row &r : rowset.rows)
        schrijver.rij(rowset.type, r, element, 1);
    return schrijver.sluitAf();
}

std::optional<QString> waardeTekst(const Column &c, const QVariant &v)
{
    // Null or invalid gives no text. Otherwise it is the same text zetWaarde writes, before
    // escaping.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    Tekstruimte ruimte;
    const int n = scalaireTekst(c, v, ruimte);
    return n >= 0 ? QString::fromLatin1(ruimte.data(), n) : v.toString();
}

// `element` points either at the static z:row or at a node of the Schrijver's std::map. Map nodes
// do not move on insertion, so the pointer stays valid while the row is open.
struct RijSchrijver::OpenRij {
    const QByteArray *element;
    int niveau;
};

RijSchrijver::RijSchrijver(const RowType &type) : m_schrijver(std::make_unique<Schrijver>(type)) {}

RijSchrijver::~RijSchrijver() = default;

// `waarden` holds one pointer per column of `type`. The depth is one more than the number of open
// rows. With hoofdstukRijenVolgen the tag stays open and must later be closed by one eindRij,
// after the child rows' beginRij calls.
void RijSchrijver::beginRij(const RowType &type, const QVariant *const *waarden, bool hoofdstukRijenVolgen)
{
    static const QByteArray bovenste = QByteArrayLiteral("z:row");
    const QByteArray &element = m_openRijen.empty() ? bovenste : m_schrijver->elementNaam(type);
    const int niveau = int(m_openRijen.size()) + 1;
    m_schrijver->zetBegintag(type, type.columns.size(), element, niveau, [&](size_t i) {
        const QVariant &v = *waarden[i];
        if (!v.isValid() || v.isNull())
            return false;
        zetWaarde(m_schrijver->m_uitvoer, type.columns[i], v);
        return true;
    });
    if (!hoofdstukRijenVolgen) {
        m_schrijver->sluitLeeg();
        return;
    }
    m_schrijver->sluitBegintag();
    m_openRijen.push_back({&element, niveau});
}

void RijSchrijver::eindRij()
{
    // A row must be open: back() on an empty vector is undefined. Rows close in the reverse order
    // they opened.
    const OpenRij o = m_openRijen.back();
    m_openRijen.pop_back();
    m_schrijver->zetEindtag(*o.element, o.niveau);
}

QByteArray RijSchrijver::sluitAf()
{
    // Open rows are not closed here, so each eindRij must come first.
    return m_schrijver->sluitAf();
}

} // namespace adoxml
