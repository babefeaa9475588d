/*
 * Reads record fields and converts QVariant values to fixed-size numbers and text, and puts a
 * caller-given source name on any platform::Error raised. verplichtVeld and veldOf deal with Null
 * either by raising an error or by returning a default. Each numeric converter first turns the
 * value into a double through getal, then narrows it with the platform's rounding conversion
 * inside omgezet, so errors from either step name the same source.
 */
#include "records/field_read.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/db/jet_types.h"
#include "platform/db/recordset.h"
#include "platform/text/format.h"

namespace records {

bool isNullWaarde(const QVariant &waarde)
{
    return db::isNull(waarde);
}

QVariant verplichtVeld(const db::Recordset &rs, const QString &veld, const QString &bron)
{
    try {
        const QVariant v = rs.Fields(veld).Value();
        if (db::isNull(v))
            throw platform::Error(kErrInvalidUseOfNull,
                                  QStringLiteral("Ongeldig gebruik van Null: het veld '%1' is leeg.").arg(veld), bron);
        return v;
    } catch (const platform::Error &e) {
        // Errors from looking up the field, as well as the Null error raised above, leave with
        // bron as their source.
        throw e.withSource(bron);
    }
}

QVariant veldOf(const db::Recordset &rs, const QString &veld, const QVariant &standaard)
{
    const QVariant v = rs.Fields(veld).Value();
    return db::isNull(v) ? standaard : v;
}

namespace {
double getal(const QVariant &waarde, const QString &bron)
{
    try {
        // Text is parsed by the platform's CDbl rules, not by QVariant's own conversion.
        if (waarde.typeId() == QMetaType::QString)
            return vb::CDbl(waarde.toString());
        // true becomes -1.0 and false 0.0, so alsInt16(true) gives -1.
        if (waarde.typeId() == QMetaType::Bool)
            return waarde.toBool() ? -1.0 : 0.0;
        bool ok = false;
        const double d = waarde.toDouble(&ok);
        // Any value that QVariant cannot turn into a double raises type mismatch.
        if (!ok)
            throw platform::Error(vb::kErrTypeMismatch, QStringLiteral("Type mismatch"));
        return d;
    } catch (const platform::Error &e) {
        throw e.withSource(bron);
    }
}

// Runs f and rethrows any platform error with bron, so an overflow from the narrowing step names
// the caller's source.
template <typename F> auto omgezet(F f, const QString &bron) -> decltype(f())
{
    try {
        return f();
    } catch (const platform::Error &e) {
        throw e.withSource(bron);
    }
}
} // namespace

std::uint8_t alsByte(const QVariant &waarde, const QString &bron)
{
    const double d = getal(waarde, bron);
    return omgezet([d] { return vb::CByte(d); }, bron);
}

qint16 alsInt16(const QVariant &waarde, const QString &bron)
{
    const double d = getal(waarde, bron);
    return omgezet([d] { return qint16(vb::CInt(d)); }, bron);
}

qint32 alsInt32(const QVariant &waarde, const QString &bron)
{
    const double d = getal(waarde, bron);
    return omgezet([d] { return vb::CLng(d); }, bron);
}

float alsSingle(const QVariant &waarde, const QString &bron)
{
    const double d = getal(waarde, bron);
    // Unlike the integer conversions, this narrowing is a plain cast with no range check.
    return float(d);
}

QString alsTekst(const QVariant &waarde)
{
    // Null gives an empty QString, and every other value goes through CStr.
    return db::isNull(waarde) ? QString() : vb::CStr(waarde);
}

QString tekstVoorSamenvoegen(const QVariant &waarde)
{
    return alsTekst(waarde);
}

} // namespace records
