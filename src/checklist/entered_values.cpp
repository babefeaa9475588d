/*
 * Turns the QVariant values a check receives into numbers and decides whether a value counts as
 * empty. A Null is always detected first with db::isNull. A text goes to the vb::CSng, CDbl or Val
 * readers, and every other type goes through gewoonGetal. gewoonGetal maps booleans to -1 and 0
 * and raises error 13 when Qt cannot convert the value. The two error factories build the
 * platform::Error values for a use of Null and for division by zero, and the callers throw them.
 */
#include "checklist/entered_values.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/db/jet_types.h"
#include "platform/text/number_parse.h"
#include "platform/text/variant_text.h"

#include <QMetaType>

namespace checklist {

namespace {

bool isTekst(const QVariant &waarde)
{
    return waarde.typeId() == QMetaType::QString || waarde.typeId() == QMetaType::QByteArray
           || waarde.typeId() == QMetaType::QChar;
}

platform::Error typeKomtNietOvereen()
{
    return platform::Error(vb::kErrTypeMismatch, QStringLiteral("Type mismatch"));
}

// A value that is neither Null nor a text, as a double; a boolean is -1 or 0.
double gewoonGetal(const QVariant &waarde)
{
    if (waarde.typeId() == QMetaType::Bool)
        return waarde.toBool() ? -1.0 : 0.0;
    bool ok = false;
    const double d = waarde.toDouble(&ok);
    if (!ok)
        throw typeKomtNietOvereen();
    return d;
}

} // namespace

platform::Error ongeldigGebruikVanNull()
{
    return platform::Error(vb::kErrInvalidUseOfNull, QStringLiteral("Invalid use of Null"));
}

platform::Error delingDoorNul()
{
    return platform::Error(vb::kErrDivisionByZero, QStringLiteral("Division by zero"));
}

bool isLegeWaarde(const QVariant &waarde)
{
    if (db::isNull(waarde))
        return true;
    // Only length 0 counts: a text of blanks is not empty, and a number 0 is never empty.
    return isTekst(waarde) && waarde.toString().isEmpty();
}

std::optional<float> bedragVan(const QVariant &waarde)
{
    if (isLegeWaarde(waarde))
        return std::nullopt;
    return getalVan(waarde);
}

double getalVanAlsDouble(const QVariant &waarde)
{
    // The Null test must come before the text test, so a Null raises error 94 rather than reaching
    // a reader.
    if (db::isNull(waarde))
        throw ongeldigGebruikVanNull();
    if (isTekst(waarde))
        return vb::CDbl(waarde.toString());
    return gewoonGetal(waarde);
}

float getalVan(const QVariant &waarde)
{
    if (db::isNull(waarde))
        throw ongeldigGebruikVanNull();
    if (isTekst(waarde))
        return vb::CSng(waarde.toString());
    // A stored Float is returned as it is, with no round trip through double.
    if (waarde.typeId() == QMetaType::Float)
        return waarde.toFloat();
    return static_cast<float>(gewoonGetal(waarde));
}

double gelezenGetalVan(const QVariant &waarde)
{
    if (isLegeWaarde(waarde))
        return 0.0;
    return vb::Val(vb::CStr(waarde));
}

std::optional<float> grensVan(const QVariant &waarde)
{
    if (isLegeWaarde(waarde))
        return std::nullopt;
    return getalVan(waarde);
}

bool IsBinnenGrenzen(float waarde, std::optional<float> ondergrens, std::optional<float> bovengrens,
                     bool zonderNulGrens)
{
    bool bovenOndergrens = true;
    // A lower bound of its own replaces the zero floor. For example, -1 with no bounds gives
    // false, and true with zonderNulGrens; 5 with upper bound 5 gives true.
    if (ondergrens)
        bovenOndergrens = waarde >= *ondergrens;
    else if (!zonderNulGrens)
        bovenOndergrens = waarde >= 0.0f;
    const bool onderBovengrens = !bovengrens || waarde <= *bovengrens;
    return bovenOndergrens && onderBovengrens;
}

} // namespace checklist
