// Reading ADO's XML persistence format (see ado_xml.h).
//
// One pass over the file: the schema is read whole, then every row is
// checked and handed to a receiver (RijOntvanger) as it is read, with views
// on its values' texts. lees() is such a receiver that keeps every row as
// text in a Rowset; the site import is another, which keeps the typed
// values only.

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
#include <tuple>

namespace adoxml {

// How the values of a column are checked and converted, worked out once from
// its data type, as every value asks it.
struct KolomVorm {
    enum class Soort { Geheel, Reeel, Datum, Waarheid, Hex, Anders };
    // The data types of dates: "date", "time", "dateTime", and the others
    // ("dateTime.tz").
    enum class Datumsoort { Datum, Tijd, DatumTijd, Anders };

    Soort soort = Soort::Anders;
    Datumsoort datum = Datumsoort::Anders;
    bool ui8 = false;   // a whole number read as unsigned
    bool r4 = false;    // a real number of single precision
    qint64 laagste = 0; // the range of a whole number
    quint64 hoogste = 0;
    qint64 maxLengte = -1; // the most characters of a text; -1 for any number
};

namespace {

using Soort = KolomVorm::Soort;
using Datumsoort = KolomVorm::Datumsoort;

constexpr int kMaxDiepte = 8; // levels of the hierarchy

// Goes through the bytes as a tag reader sees them and calls `bijWitruimte`
// with the place of every raw TAB, CR and LF inside an attribute value.
// Markup outside tags (comments, CDATA, processing instructions) is passed
// over as it stands.
template <class BijWitruimte> void zoekWitruimte(const QByteArray &in, BijWitruimte &&bijWitruimte)
{
    const char *const b = in.constData();
    const qsizetype n = in.size();
    const auto voorbij = [&](qsizetype &i, const char *einde) {
        const qsizetype e = in.indexOf(einde, i);
        i = e < 0 ? n : e + qsizetype(qstrlen(einde));
    };
    const auto begintMet = [&](qsizetype i, const char *s) {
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
            // Text up to the next tag.
            const void *lt = std::memchr(b + i, '<', size_t(n - i));
            i = lt ? qsizetype(static_cast<const char *>(lt) - b) : n;
        } else if (begintMet(i, "<!--")) {
            voorbij(i, "-->");
        } else if (begintMet(i, "<![CDATA[")) {
            voorbij(i, "]]>");
        } else if (begintMet(i, "<?")) {
            voorbij(i, "?>");
        } else {
            // A tag up to its '>', its quoted values guarded.
            char aanhaling = 0;
            for (; i < n; ++i) {
                while (i < n && !bijzonder[uchar(b[i])])
                    ++i;
                if (i == n)
                    break;
                const char t = b[i];
                if (aanhaling) {
                    if (t == aanhaling)
                        aanhaling = 0;
                    else if (t == '\t' || t == '\n' || t == '\r')
                        bijWitruimte(i);
                } else if (t == '\'' || t == '"') {
                    aanhaling = t;
                } else if (t == '>') {
                    ++i;
                    break;
                }
            }
        }
    }
}

// Replaces the raw TAB, CR and LF inside attribute values by character
// references, so that the XML reader keeps them instead of turning them
// into blanks. A file without them (as this program writes them) is not
// copied.
QByteArray beschermWitruimte(const QByteArray &in)
{
    std::vector<qsizetype> plekken;
    zoekWitruimte(in, [&](qsizetype i) { plekken.push_back(i); });
    if (plekken.empty())
        return in;
    QByteArray uit;
    uit.reserve(in.size() + qsizetype(plekken.size()) * 4);
    qsizetype vanaf = 0;
    for (const qsizetype i : plekken) {
        uit.append(in.constData() + vanaf, i - vanaf);
        const char t = in[i];
        uit.append(t == '\t' ? "&#9;" : t == '\n' ? "&#10;" : "&#13;");
        vanaf = i + 1;
    }
    uit.append(in.constData() + vanaf, in.size() - vanaf);
    return uit;
}

// Whether `t` is one of the (ASCII) names; compared by hand.
bool isEenVan(const QString &t, std::initializer_list<QLatin1StringView> namen)
{
    for (QLatin1StringView n : namen) {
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

bool isGeheelType(const QString &t)
{
    using namespace Qt::Literals::StringLiterals;
    return isEenVan(t, {"i1"_L1, "i2"_L1, "i4"_L1, "int"_L1, "i8"_L1, "ui1"_L1, "ui2"_L1, "ui4"_L1, "ui8"_L1});
}

bool isReeelType(const QString &t)
{
    using namespace Qt::Literals::StringLiterals;
    return isEenVan(t, {"r4"_L1, "r8"_L1, "float"_L1, "number"_L1, "fixed.14.4"_L1});
}

bool isDatumType(const QString &t)
{
    using namespace Qt::Literals::StringLiterals;
    return isEenVan(t, {"dateTime"_L1, "dateTime.tz"_L1, "date"_L1, "time"_L1});
}

bool isBekendType(const QString &t)
{
    using namespace Qt::Literals::StringLiterals;
    return isGeheelType(t) || isReeelType(t) || isDatumType(t)
           || isEenVan(t, {"boolean"_L1, "string"_L1, "char"_L1, "bin.hex"_L1, "bin.base64"_L1, "uuid"_L1});
}

// The data type of a column as far as its values are concerned.
Soort soortVan(const QString &t)
{
    using namespace Qt::Literals::StringLiterals;
    if (isGeheelType(t))
        return Soort::Geheel;
    if (isReeelType(t))
        return Soort::Reeel;
    if (isDatumType(t))
        return Soort::Datum;
    if (isEenVan(t, {"boolean"_L1}))
        return Soort::Waarheid;
    return isEenVan(t, {"bin.hex"_L1}) ? Soort::Hex : Soort::Anders;
}

// The range of a whole-number type.
std::pair<qint64, quint64> bereikVan(const QString &t)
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

KolomVorm vormVan(const Column &c)
{
    using namespace Qt::Literals::StringLiterals;
    const QString &t = c.dtType;
    KolomVorm v;
    v.soort = soortVan(t);
    switch (v.soort) {
    case Soort::Geheel:
        v.ui8 = isEenVan(t, {"ui8"_L1});
        std::tie(v.laagste, v.hoogste) = bereikVan(t);
        break;
    case Soort::Reeel:
        v.r4 = isEenVan(t, {"r4"_L1});
        break;
    case Soort::Datum:
        v.datum = isEenVan(t, {"date"_L1})       ? Datumsoort::Datum
                  : isEenVan(t, {"time"_L1})     ? Datumsoort::Tijd
                  : isEenVan(t, {"dateTime"_L1}) ? Datumsoort::DatumTijd
                                                 : Datumsoort::Anders;
        break;
    case Soort::Anders:
        if (c.maxLength > 0 && !c.isLong)
            v.maxLengte = c.maxLength;
        break;
    default:
        break;
    }
    return v;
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
double getal(QStringView tekst, bool *ok)
{
    QStringView s = zonderSlotregel(tekst);
    if (!s.isEmpty() && s[0] == QLatin1Char('+'))
        s = s.mid(1);
    std::array<char, 64> b{};
    if (isGetal(tekst) && s.size() < qsizetype(b.size())) {
        for (qsizetype i = 0; i < s.size(); ++i)
            b[size_t(i)] = char(s[i].unicode());
        double v = 0;
        const auto [einde, fout] = std::from_chars(b.data(), b.data() + s.size(), v);
        if (fout == std::errc() && einde == b.data() + s.size() && (std::isnormal(v) || v == 0)) {
            if (ok)
                *ok = true;
            return v;
        }
    }
    return tekst.toString().toDouble(ok);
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

// A date and time as written, with no time zone: the value the data file
// stores is the text of its date and time, so none is needed. (A local time
// would cost the C library's local-time conversion, which reads the
// time-zone file, for every value; and at a change to or from summer time
// it would move a time that does not exist locally.)
QDateTime alsGeschreven(const QDate &d, const QTime &t)
{
    return QDateTime(d, t, Qt::UTC);
}

// The usual form of a date and time in a file, "yyyy-MM-ddThh:mm:ss" (or a
// blank for the T), read by hand when every part is in its range: the same
// date and time as Qt reads from it, without its general parser. False for
// any other text.
bool leesGewoneDatumTijd(QStringView s, QDateTime &uit)
{
    if (s.size() != 19 || s[4] != u'-' || s[7] != u'-' || (s[10] != u'T' && s[10] != u' ') || s[13] != u':'
        || s[16] != u':')
        return false;
    bool goed = true;
    const auto deel = [&](qsizetype begin, qsizetype lengte) {
        int n = 0;
        for (qsizetype i = begin; i < begin + lengte; ++i) {
            goed = goed && isCijfer(s[i]);
            n = n * 10 + (s[i].unicode() - u'0');
        }
        return n;
    };
    const int jaar = deel(0, 4), maand = deel(5, 2), dag = deel(8, 2);
    const int uur = deel(11, 2), minuut = deel(14, 2), seconde = deel(17, 2);
    if (!goed || jaar < 1 || uur > 23 || minuut > 59 || seconde > 59)
        return false;
    const QDate d(jaar, maand, dag);
    if (!d.isValid())
        return false;
    uit = alsGeschreven(d, QTime(uur, minuut, seconde));
    return true;
}

QDateTime leesDatum(Datumsoort soort, QStringView tekst)
{
    if (soort == Datumsoort::Datum)
        return alsGeschreven(QDate::fromString(tekst, Qt::ISODate), QTime(0, 0));
    if (soort == Datumsoort::Tijd) {
        // A time of day on Jet's day zero; no time at all is no value (a
        // QDateTime would take an invalid time for midnight).
        const QTime t = QTime::fromString(tekst, Qt::ISODateWithMs);
        return t.isValid() ? alsGeschreven(QDate(1899, 12, 30), t) : QDateTime();
    }
    if (soort == Datumsoort::DatumTijd) {
        QDateTime gewoon;
        if (leesGewoneDatumTijd(tekst, gewoon))
            return gewoon;
        // The date and the time read apart ("yyyy-MM-ddThh:mm[:ss[.zzz]]",
        // an offset after the time not kept); any other form Qt reads, its
        // date and time as written.
        if (tekst.size() >= 16 && (tekst.at(10) == QLatin1Char('T') || tekst.at(10) == QLatin1Char(' '))) {
            QStringView tijd = tekst.mid(11);
            if (tijd.endsWith(QLatin1Char('Z')))
                tijd.chop(1);
            else if (tijd.size() > 6
                     && (tijd.at(tijd.size() - 6) == QLatin1Char('+') || tijd.at(tijd.size() - 6) == QLatin1Char('-')))
                tijd.chop(6);
            const QDate d = QDate::fromString(tekst.left(10), Qt::ISODate);
            const QTime t = QTime::fromString(tijd, Qt::ISODateWithMs);
            // 24:00 is the end of the day: midnight of the next one (Qt
            // reads the time as midnight and leaves the day to us).
            if (d.isValid() && t.isValid())
                return alsGeschreven(tijd.startsWith(u"24") ? d.addDays(1) : d, t);
        }
        const QDateTime dt = QDateTime::fromString(tekst, Qt::ISODateWithMs);
        return dt.isValid() ? alsGeschreven(dt.date(), dt.time()) : dt;
    }
    return QDateTime::fromString(tekst, Qt::ISODateWithMs);
}

// Empty when `tekst` fits the column's data type, else why not.
QString vormFout(const KolomVorm &v, QStringView tekst)
{
    switch (v.soort) {
    case Soort::Geheel: {
        bool negatief = false;
        quint64 grootte = 0;
        if (!isGeheelGetal(tekst))
            return QStringLiteral("geen geheel getal");
        const bool ok = geheelGetal(tekst, negatief, grootte);
        if (negatief) {
            if (!ok || grootte > kGrootsteNegatief
                || (grootte == kGrootsteNegatief ? std::numeric_limits<qint64>::min() : -qint64(grootte)) < v.laagste)
                return QStringLiteral("buiten het bereik van het gegevenstype");
        } else if (!ok || grootte > v.hoogste) {
            return QStringLiteral("buiten het bereik van het gegevenstype");
        }
        break;
    }
    case Soort::Reeel: {
        bool ok = false;
        const double d = isGetal(tekst) ? getal(tekst, &ok) : 0;
        if (!ok || !std::isfinite(d))
            return QStringLiteral("geen getal");
        if (v.r4 && std::fabs(d) > double(FLT_MAX))
            return QStringLiteral("buiten het bereik van het gegevenstype");
        break;
    }
    case Soort::Datum:
        if (!leesDatum(v.datum, tekst).isValid())
            return QStringLiteral("geen datum");
        break;
    case Soort::Waarheid: {
        static const QStringList vormen{"true", "false", "1", "0", "-1"};
        if (!vormen.contains(tekst.toString().toLower()))
            return QStringLiteral("geen waarde waar/onwaar");
        break;
    }
    case Soort::Hex:
        if (!isHexTekst(tekst))
            return QStringLiteral("geen hexadecimale tekst");
        break;
    case Soort::Anders:
        if (v.maxLengte > 0 && tekst.size() > v.maxLengte)
            return QStringLiteral("langer dan %1 tekens").arg(v.maxLengte);
        break;
    }
    return QString();
}

// The value of a text that passed vormFout, by its column's data type
// (getypteWaarde).
QVariant waardeVan(const KolomVorm &v, QStringView tekst)
{
    switch (v.soort) {
    case Soort::Geheel: {
        bool negatief = false;
        quint64 grootte = 0;
        if (!geheelGetal(tekst, negatief, grootte)
            || (negatief ? grootte > kGrootsteNegatief : !v.ui8 && grootte > kGrootsteNegatief - 1))
            return v.ui8 ? QVariant(tekst.toString().toULongLong()) : QVariant(tekst.toString().toLongLong());
        if (v.ui8)
            return negatief ? QVariant(tekst.toString().toULongLong()) : QVariant(qulonglong(grootte));
        return QVariant(
            qlonglong(negatief ? (grootte == kGrootsteNegatief ? std::numeric_limits<qint64>::min() : -qint64(grootte))
                               : qint64(grootte)));
    }
    case Soort::Reeel:
        return getal(tekst, nullptr);
    case Soort::Datum:
        return leesDatum(v.datum, tekst);
    case Soort::Waarheid: {
        const QString w = tekst.toString().toLower();
        return w == QLatin1String("true") || w == QLatin1String("1") || w == QLatin1String("-1");
    }
    default:
        return tekst.toString();
    }
}

bool isWaar(const QString &v)
{
    return v == QLatin1String("true") || v == QLatin1String("True");
}

// The forms of the columns of a row type and of its chapters, beside it.
struct Niveauvorm {
    std::vector<KolomVorm> kolommen;
    std::vector<Niveauvorm> hoofdstukken;

    explicit Niveauvorm(const RowType &type)
    {
        for (const Column &c : type.columns)
            kolommen.push_back(vormVan(c));
        for (const RowType &h : type.chapters)
            hoofdstukken.emplace_back(h);
    }
};

class Lezer {
public:
    Lezer(const QByteArray &bytes, RijOntvanger &ontvanger) : m_xml(beschermWitruimte(bytes)), m_ontvanger(ontvanger) {}

    void lees()
    {
        if (!volgendKind() || !m_xml.namespaceUri().isEmpty() || m_xml.name() != QLatin1String("xml"))
            weiger(QStringLiteral("het bestand begint niet met het element <xml> van een opgeslagen recordset"));
        if (!volgendKind() || !isElement(kNsSchema, "Schema"))
            weiger(QStringLiteral("het schema (s:Schema) ontbreekt"));
        bool rijtypeGelezen = false;
        while (volgendKind()) {
            if (rijtypeGelezen || !isElement(kNsSchema, "ElementType") || attribuut("name") != QLatin1String("row"))
                weiger(QStringLiteral("het schema moet precies één rijtype 'row' bevatten"));
            leesRijtype(m_type, nullptr, 1);
            rijtypeGelezen = true;
        }
        if (!rijtypeGelezen)
            weiger(QStringLiteral("het schema bevat geen rijtype 'row'"));
        if (!volgendKind() || !isElement(kNsRowset, "data"))
            weiger(QStringLiteral("de gegevens (rs:data) ontbreken"));
        const Niveauvorm vorm(m_type);
        m_ontvanger.schemaGelezen(m_type);
        leesData(vorm);
        if (volgendKind())
            weiger(QStringLiteral("na de gegevens volgt nog een element <%1>").arg(m_xml.qualifiedName()));
        // Nothing may follow the root element.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.tokenType() == QXmlStreamReader::StartElement
                || (m_xml.tokenType() == QXmlStreamReader::Characters && !m_xml.isWhitespace()))
                weiger(QStringLiteral("na het einde van het document volgt nog inhoud"));
        }
        if (m_xml.hasError())
            weigerXml();
    }

private:
    [[noreturn]] void weiger(const QString &reden) const
    {
        throw platform::Error(kErrOngeldigBestand,
                              QStringLiteral("Het bestand is geen geldige opgeslagen recordset: %1 (regel %2).")
                                  .arg(reden)
                                  .arg(m_xml.lineNumber()),
                              QStringLiteral("adoxml::lees"));
    }

    [[noreturn]] void weigerXml() const
    {
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            weiger(QStringLiteral("het bestand is onvolledig"));
        weiger(QStringLiteral("geen geldige XML: ") + m_xml.errorString());
    }

    bool isElement(const char *ns, const char *naam) const
    {
        return m_xml.namespaceUri() == QLatin1String(ns) && m_xml.name() == QLatin1String(naam);
    }

    QString attribuut(const char *naam, const char *ns = "") const
    {
        return m_xml.attributes().value(QLatin1String(ns), QLatin1String(naam)).toString();
    }
    bool heeftAttribuut(const char *naam, const char *ns = "") const
    {
        return m_xml.attributes().hasAttribute(QLatin1String(ns), QLatin1String(naam));
    }

    // Moves to the next child element of the current one: true at its
    // start, false at the end of the current element. White space,
    // comments and processing instructions are skipped; text, a document
    // type declaration or an entity reference is refused.
    bool volgendKind()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return false;
            case QXmlStreamReader::Characters:
                if (!m_xml.isWhitespace())
                    weiger(QStringLiteral("onverwachte tekst '%1'").arg(m_xml.text().left(40)));
                break;
            case QXmlStreamReader::DTD:
                weiger(QStringLiteral("een documenttypedeclaratie (DTD) is niet toegestaan"));
            case QXmlStreamReader::EntityReference:
                weiger(QStringLiteral("een entiteitsverwijzing is niet toegestaan"));
            case QXmlStreamReader::Invalid:
                weigerXml();
            default:
                break;
            }
        }
        if (m_xml.hasError())
            weigerXml();
        weiger(QStringLiteral("het bestand is onvolledig"));
    }

    // Skips the rest of the current element, however deep it nests.
    void overslaan()
    {
        for (qint64 diepte = 1; diepte > 0;)
            diepte += volgendKind() ? 1 : -1;
    }

    void leesRijtype(RowType &type, const RowType *ouder, int diepte)
    {
        if (diepte > kMaxDiepte)
            weiger(QStringLiteral("de hiërarchie is dieper dan %1 niveaus").arg(kMaxDiepte));
        type.name = attribuut("name");
        if (type.name.isEmpty())
            weiger(QStringLiteral("een rijtype zonder naam"));
        const QString relatie = attribuut("relation", kNsRowset);
        if (ouder && relatie.isEmpty())
            weiger(QStringLiteral("het hoofdstuk '%1' heeft geen relatie (rs:relation)").arg(type.name));
        while (volgendKind()) {
            if (isElement(kNsSchema, "AttributeType")) {
                leesKolom(type);
            } else if (isElement(kNsSchema, "ElementType")) {
                RowType hoofdstuk;
                leesRijtype(hoofdstuk, &type, diepte + 1);
                if (type.kolomIndex(hoofdstuk.name) >= 0 || type.hoofdstukIndex(hoofdstuk.name) >= 0)
                    weiger(QStringLiteral("de naam '%1' komt twee keer voor").arg(hoofdstuk.name));
                type.chapters.push_back(std::move(hoofdstuk));
            } else if (isElement(kNsSchema, "extends")) {
                overslaan();
            } else {
                weiger(QStringLiteral("onbekend element <%1> in het schema").arg(m_xml.qualifiedName()));
            }
        }
        if (ouder)
            type.relation = leesRelatie(relatie, *ouder, type);
    }

    void leesKolom(RowType &type)
    {
        Column c;
        c.name = attribuut("name");
        if (c.name.isEmpty())
            weiger(QStringLiteral("een kolom zonder naam"));
        if (type.kolomIndex(c.name) >= 0)
            weiger(QStringLiteral("de kolom '%1' komt twee keer voor").arg(c.name));
        bool ok = true;
        c.number = heeftAttribuut("number", kNsRowset) ? attribuut("number", kNsRowset).toInt(&ok)
                                                       : int(type.columns.size()) + 1;
        if (!ok || c.number < 1)
            weiger(QStringLiteral("ongeldig kolomnummer bij kolom '%1'").arg(c.name));
        c.nullable = isWaar(attribuut("nullable", kNsRowset)) || isWaar(attribuut("maybenull", kNsRowset));
        c.keyColumn = isWaar(attribuut("keycolumn", kNsRowset));
        c.autoIncrement = isWaar(attribuut("autoincrement", kNsRowset));
        c.baseTable = attribuut("basetable", kNsRowset);
        c.baseColumn = attribuut("basecolumn", kNsRowset);
        c.dtType = attribuut("type", kNsDataType);
        while (volgendKind()) {
            if (!isElement(kNsSchema, "datatype"))
                weiger(QStringLiteral("onbekend element <%1> bij kolom '%2'").arg(m_xml.qualifiedName(), c.name));
            c.dtType = attribuut("type", kNsDataType);
            c.dbType = attribuut("dbtype", kNsRowset);
            if (heeftAttribuut("maxLength", kNsDataType))
                c.maxLength = attribuut("maxLength", kNsDataType).toLongLong(&ok);
            if (!ok)
                weiger(QStringLiteral("ongeldige maximale lengte bij kolom '%1'").arg(c.name));
            if (heeftAttribuut("precision", kNsRowset))
                c.precision = attribuut("precision", kNsRowset).toInt();
            c.fixedLength = isWaar(attribuut("fixedlength", kNsRowset));
            c.isLong = isWaar(attribuut("long", kNsRowset));
            overslaan();
        }
        if (c.dtType.isEmpty())
            c.dtType = QStringLiteral("string");
        if (!isBekendType(c.dtType))
            weiger(QStringLiteral("onbekend gegevenstype '%1' bij kolom '%2'").arg(c.dtType, c.name));
        type.columns.push_back(std::move(c));
    }

    std::vector<std::pair<int, int>> leesRelatie(QString hex, const RowType &ouder, const RowType &kind)
    {
        hex.remove(QRegularExpression(QStringLiteral("\\s")));
        static const QRegularExpression hexCijfers(QStringLiteral("^[0-9A-Fa-f]*$"));
        const auto ongeldig = [&] { weiger(QStringLiteral("ongeldige relatie '%1' bij '%2'").arg(hex, kind.name)); };
        if (hex.size() % 8 != 0 || !hexCijfers.match(hex).hasMatch())
            ongeldig();
        std::vector<int> nummers;
        for (qsizetype i = 0; i < hex.size(); i += 8) {
            const QByteArray le = QByteArray::fromHex(hex.mid(i, 8).toLatin1());
            const quint32 n = quint8(le[0]) | quint32(quint8(le[1])) << 8 | quint32(quint8(le[2])) << 16
                              | quint32(quint8(le[3])) << 24;
            if (n == 0)
                break;
            nummers.push_back(int(n));
        }
        if (nummers.empty() || nummers.size() % 2 != 0)
            ongeldig();
        const auto heeftNummer = [](const RowType &t, int n) {
            for (const Column &c : t.columns)
                if (c.number == n)
                    return true;
            return false;
        };
        std::vector<std::pair<int, int>> paren;
        for (size_t i = 0; i < nummers.size(); i += 2) {
            if (!heeftNummer(ouder, nummers[i]) || !heeftNummer(kind, nummers[i + 1]))
                ongeldig();
            paren.emplace_back(nummers[i], nummers[i + 1]);
        }
        return paren;
    }

    void leesData(const Niveauvorm &vorm)
    {
        while (volgendKind()) {
            if (isElement(kNsRowsetSchema, "row")) {
                leesRij(m_type, vorm, -1, 0);
            } else if (isElement(kNsRowset, "insert")) {
                while (volgendKind()) {
                    if (!isElement(kNsRowsetSchema, "row"))
                        weiger(QStringLiteral("onverwacht element <%1> in rs:insert").arg(m_xml.qualifiedName()));
                    leesRij(m_type, vorm, -1, 0);
                }
            } else if (isElement(kNsRowset, "update")) {
                while (volgendKind()) {
                    if (isElement(kNsRowset, "original"))
                        overslaan();
                    else if (isElement(kNsRowsetSchema, "row"))
                        leesRij(m_type, vorm, -1, 0);
                    else
                        weiger(QStringLiteral("onverwacht element <%1> in rs:update").arg(m_xml.qualifiedName()));
                }
            } else if (isElement(kNsRowset, "delete")) {
                overslaan();
            } else {
                weiger(QStringLiteral("onverwacht element <%1> in de gegevens").arg(m_xml.qualifiedName()));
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

    // A row at nesting depth `diepte` (0 at the top), of chapter `hoofdstuk`
    // of the row type above it (-1 at the top), with the rows of its
    // chapters.
    void leesRij(const RowType &type, const Niveauvorm &vorm, int hoofdstuk, size_t diepte)
    {
        // The attributes' texts stay where they are while the row is handed
        // over; one list of views per depth is used again row after row.
        const QXmlStreamAttributes attributen = m_xml.attributes();
        std::vector<std::optional<QStringView>> &teksten = m_teksten[diepte];
        teksten.assign(type.columns.size(), std::nullopt);
        size_t vanaf = 0;
        for (const QXmlStreamAttribute &a : attributen) {
            const bool zonderNs = a.namespaceUri().isEmpty();
            if (!zonderNs && a.namespaceUri() == QLatin1String(kNsRowset))
                continue; // rs:duplicate and the like
            const int i = zonderNs ? kolomVan(type, a.name(), vanaf) : -1;
            if (i < 0)
                weiger(QStringLiteral("onbekende kolom '%1' in een rij van '%2'").arg(a.qualifiedName(), type.name));
            const QStringView waarde = a.value();
            const QString fout = vormFout(vorm.kolommen[size_t(i)], waarde);
            if (!fout.isEmpty())
                weiger(QStringLiteral("de waarde '%1' van kolom '%2' is %3")
                           .arg(waarde.left(60).toString(), type.columns[size_t(i)].name, fout));
            teksten[size_t(i)] = waarde;
        }
        m_ontvanger.rijBegint(type, hoofdstuk, RijWaarden(teksten.data(), vorm.kolommen.data(), teksten.size()));
        while (volgendKind()) {
            const int h = m_xml.namespaceUri().isEmpty() ? type.hoofdstukIndex(m_xml.name().toString()) : -1;
            if (h < 0)
                weiger(QStringLiteral("onverwacht element <%1> in een rij van '%2'")
                           .arg(m_xml.qualifiedName(), type.name));
            leesRij(type.chapters[size_t(h)], vorm.hoofdstukken[size_t(h)], h, diepte + 1);
        }
        m_ontvanger.rijEindigt();
    }

    QXmlStreamReader m_xml;
    RijOntvanger &m_ontvanger;
    RowType m_type;
    std::array<std::vector<std::optional<QStringView>>, kMaxDiepte> m_teksten;
};

// Keeps every row as lees() gives it.
class Boombouwer : public RijOntvanger {
public:
    explicit Boombouwer(Rowset &uitkomst) : m_uitkomst(uitkomst) {}

    void schemaGelezen(const RowType &type) override { m_uitkomst.type = type; }

    void rijBegint(const RowType &type, int hoofdstuk, const RijWaarden &waarden) override
    {
        std::vector<Row> &rijen = m_open.empty() ? m_uitkomst.rows : m_open.back()->chapters[size_t(hoofdstuk)];
        Row &rij = rijen.emplace_back();
        rij.values.resize(waarden.aantal());
        for (size_t k = 0; k < waarden.aantal(); ++k)
            if (const std::optional<QStringView> &t = waarden.tekst(k))
                rij.values[k] = t->toString();
        rij.chapters.resize(type.chapters.size());
        // Only the rows that have not ended are held here, and a row's
        // siblings are added to its parent's list, never to one of theirs.
        m_open.push_back(&rij);
    }

    void rijEindigt() override { m_open.pop_back(); }

private:
    Rowset &m_uitkomst;
    std::vector<Row *> m_open;
};

} // namespace

int RowType::kolomIndex(const QString &naam) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(naam, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int RowType::hoofdstukIndex(const QString &naam) const
{
    for (size_t i = 0; i < chapters.size(); ++i)
        if (chapters[i].name.compare(naam, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void leesRijen(const QByteArray &bytes, RijOntvanger &ontvanger)
{
    Lezer(bytes, ontvanger).lees();
}

Rowset lees(const QByteArray &bytes)
{
    Rowset rowset;
    Boombouwer bouwer(rowset);
    leesRijen(bytes, bouwer);
    return rowset;
}

QVariant RijWaarden::waarde(size_t kolom) const
{
    const std::optional<QStringView> &t = m_teksten[kolom];
    return t ? waardeVan(m_vormen[kolom], *t) : QVariant();
}

QVariant getypteWaarde(const Column &kolom, const std::optional<QString> &tekst)
{
    return tekst ? waardeVan(vormVan(kolom), *tekst) : QVariant();
}

} // namespace adoxml
