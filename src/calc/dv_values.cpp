/*
 * Reads fields of an activity row, from a copied row when one is held and from the live recordset
 * otherwise. It converts them via direct paths for the numeric types the data layer delivers, and
 * falls back to the record layer's conversions for anything else. It also collects the checklist's
 * four checks for a row. Its helpers throw platform errors for a missing checklist, a value beyond
 * float range and an unknown code.
 */
#include "calc/dv_values.h"

#include "checklist/clsCL.h"
#include "records/field_read.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/db/recordset.h"

#include <cfloat>
#include <cmath>

namespace calc {

QVariant ActRij::waarde(const char *veld) const
{
    // The copy is addressed by the recordset's column position, so it must hold the row's values
    // in that column order. A name the recordset does not know falls through to Fields.
    if (m_kopie) {
        const int kolom = m_rs.fieldIndex(QLatin1String(veld));
        if (kolom >= 0)
            return (*m_kopie)[size_t(kolom)];
    }
    return m_rs.Fields(QString::fromLatin1(veld)).Value(); // also the error for an unknown field
}

bool ActRij::isNull(const char *veld) const
{
    return records::isNullWaarde(waarde(veld));
}

namespace {

// A whole number as the data layer delivers it; false for any other type.
bool geheelGetal(const QVariant &v, qint64 &n)
{
    // Any type not listed here, including floating point and null, returns false so that the
    // caller falls back to the record layer.
    switch (v.typeId()) {
    case QMetaType::Int:
        n = qvariant_cast<int>(v);
        return true;
    case QMetaType::LongLong:
        n = qvariant_cast<qlonglong>(v);
        return true;
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UChar:
        n = v.toLongLong();
        return true;
    default:
        return false;
    }
}

} // namespace

// Whole numbers in range and single or double numbers, as the data file
// holds them, are taken as they are; any other value goes through the
// record layer's conversion, which names the field when it fails.
std::uint8_t ActRij::alsByte(const QVariant &v, const char *veld)
{
    qint64 n = 0;
    // An in-range whole number is returned directly. 300 fails the range test and goes to
    // records::alsByte with the field name, while null becomes 0 instead of an error.
    if (geheelGetal(v, n) && n >= 0 && n <= 255)
        return std::uint8_t(n);
    if (records::isNullWaarde(v))
        return 0;
    return records::alsByte(v, QString::fromLatin1(veld));
}

float ActRij::alsSingle(const QVariant &v, const char *veld)
{
    // Float and double are taken without the record layer; a double is narrowed to float as it is.
    if (v.typeId() == QMetaType::Float)
        return qvariant_cast<float>(v);
    if (v.typeId() == QMetaType::Double)
        return float(qvariant_cast<double>(v));
    if (records::isNullWaarde(v))
        return 0.0f;
    return records::alsSingle(v, QString::fromLatin1(veld));
}

qint16 ActRij::alsInt16(const QVariant &v, const char *veld)
{
    qint64 n = 0;
    if (geheelGetal(v, n) && n >= -32768 && n <= 32767)
        return qint16(n);
    if (records::isNullWaarde(v))
        return 0;
    return records::alsInt16(v, QString::fromLatin1(veld));
}

QVariant ActRij::ofLeeg(const char *veld) const
{
    const QVariant v = waarde(veld);
    // Null becomes an empty string, so the checklist receives a QString instead of a null variant.
    return records::isNullWaarde(v) ? QVariant(QString()) : v;
}

QString ActRij::tekst(const char *veld) const
{
    return records::alsTekst(waarde(veld));
}

ChecklistVlaggen checklistControles(const checklist::clsCL &cl, const ActRij &rij)
{
    ChecklistVlaggen f;
    // Each check receives the option bytes converted and the other fields with null replaced by an
    // empty string.
    f.jaarStart = cl.VerifyCL_JaarStart(rij.byte("bytOptieStart"), rij.byte("bytStartBA"), rij.ofLeeg("intStartabs"),
                                        rij.ofLeeg("intStartrel"), rij.ofLeeg("intStartBA"));
    f.jaarEind = cl.VerifyCL_JaarEind(rij.byte("bytOptieEind"), rij.byte("bytEindBA"), rij.ofLeeg("intEindabs"),
                                      rij.ofLeeg("intEindrel"), rij.ofLeeg("intEindBA"));
    f.kosten = cl.VerifyCL_Kosten(rij.byte("bytOptieKosten"), rij.ofLeeg("sngPercInvest"),
                                  rij.ofLeeg("sngKostenInvest"), rij.ofLeeg("sngKostenTotaal"),
                                  rij.ofLeeg("sngKostenPE"), rij.ofLeeg("strEenheid"), rij.ofLeeg("sngAantal"));
    f.freq = cl.VerifyCL_Freq(rij.byte("bytOptieFreq"), rij.ofLeeg("intfreqX"));
    return f;
}

checklist::clsCL &geladen(const std::unique_ptr<checklist::clsCL> &weergave)
{
    if (!weergave)
        throw platform::Error(vb::kErrObjectNotSet, QStringLiteral("Object variable or With block variable not set"),
                              QStringLiteral("clsDV"));
    return *weergave;
}

float gecontroleerdeSingle(double waarde)
{
    // NaN, infinity and any magnitude above FLT_MAX raise overflow instead of becoming infinity:
    // 1e39 throws, while 3e38 passes.
    if (!std::isfinite(waarde) || std::fabs(waarde) > double(FLT_MAX))
        throw platform::Error(kErrOverflow, QStringLiteral("Overflow"));
    return float(waarde);
}

float gecontroleerdeSingle(float waarde)
{
    // Any finite float is already in range, so only finiteness is checked.
    if (!std::isfinite(waarde))
        throw platform::Error(kErrOverflow, QStringLiteral("Overflow"));
    return waarde;
}

void gooiOnbekendeCode(const QString &wat, const QVariant &code, const QString &strObject, const QString &strAct)
{
    // A null code appears as "leeg" in the message that names the cost item.
    const QString waarde = records::isNullWaarde(code) ? QStringLiteral("leeg") : records::alsTekst(code);
    throw platform::Error(kErrOnbekendeCode,
                          QStringLiteral("Onbekende ") + wat + QStringLiteral(" (") + waarde
                              + QStringLiteral(") bij kostenpost '") + strObject + QStringLiteral(": ") + strAct
                              + QStringLiteral("'. De berekening is afgebroken."),
                          QStringLiteral("BerekenAlles"));
}

} // namespace calc
