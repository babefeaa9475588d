#pragma once
// Reading a field of a record object's current row as the accessors need
// it: Null to a default, or Null as an error that names the field, and the
// platform's conversions to the result type.

#include "platform/core/error_numbers.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace db {
class Recordset;
}

namespace records {

bool isNullWaarde(const QVariant &waarde);

// The field's value; raises 94 (source: `bron`) when it is Null.
QVariant verplichtVeld(const db::Recordset &rs, const QString &veld, const QString &bron);

// The field's value, or `standaard` when it is Null.
QVariant veldOf(const db::Recordset &rs, const QString &veld, const QVariant &standaard);

// Conversions with the platform's rounding and range checks (error 6
// "Overflow", 13 "Type mismatch"); `bron` goes into the error.
std::uint8_t alsByte(const QVariant &waarde, const QString &bron);
qint16 alsInt16(const QVariant &waarde, const QString &bron);
qint32 alsInt32(const QVariant &waarde, const QString &bron);
float alsSingle(const QVariant &waarde, const QString &bron);
QString alsTekst(const QVariant &waarde);

// The value's text as joining it into a text would give ("" for Null).
QString tekstVoorSamenvoegen(const QVariant &waarde);

} // namespace records
