#pragma once
// Helpers of the target-fund calculation: reading a cost-item row with the
// calculation's rules for empty fields, the checklist checks of one row,
// and the overflow guard of single-precision results.

#include "platform/core/error_numbers.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace checklist {
class clsCL;
}
namespace db {
class Recordset;
}

namespace calc {

// The current row of a recordset over tblAct, or a row copied from one
// (its values in the recordset's column order).
class ActRij {
public:
    explicit ActRij(const db::Recordset &rs) : m_rs(rs) {}
    ActRij(const db::Recordset &rs, const std::vector<QVariant> &kopie) : m_rs(rs), m_kopie(&kopie) {}
    QVariant waarde(const char *veld) const;
    bool isNull(const char *veld) const;
    // Null as 0.
    std::uint8_t byte(const char *veld) const { return alsByte(waarde(veld), veld); }
    float single(const char *veld) const { return alsSingle(waarde(veld), veld); }
    qint16 int16(const char *veld) const { return alsInt16(waarde(veld), veld); }
    // The same conversions of a value already read from `veld`.
    static std::uint8_t alsByte(const QVariant &v, const char *veld);
    static float alsSingle(const QVariant &v, const char *veld);
    static qint16 alsInt16(const QVariant &v, const char *veld);
    // Null as the empty text, as the checks take it.
    QVariant ofLeeg(const char *veld) const;
    QString tekst(const char *veld) const;

private:
    const db::Recordset &m_rs;
    const std::vector<QVariant> *m_kopie = nullptr;
};

// The four checks of a row against the checklist's current item.
struct ChecklistVlaggen {
    bool jaarStart = true;
    bool jaarEind = true;
    bool kosten = true;
    bool freq = true;
    bool alle() const { return jaarStart && jaarEind && kosten && freq; }
};
ChecklistVlaggen checklistControles(const checklist::clsCL &cl, const ActRij &rij);
inline bool voldoetAanChecklist(const checklist::clsCL &cl, const ActRij &rij)
{
    return checklistControles(cl, rij).alle();
}

// The loaded checklist view; error 91 when none is loaded yet (an object
// used before it was bound or before its report view was opened).
checklist::clsCL &geladen(const std::unique_ptr<checklist::clsCL> &weergave);

// The value, or error 6 "Overflow" when it is not a finite single.
float gecontroleerdeSingle(double waarde);
float gecontroleerdeSingle(float waarde);

// The error for a code the calculation does not know, naming the item.
[[noreturn]] void gooiOnbekendeCode(const QString &wat, const QVariant &code, const QString &strObject,
                                    const QString &strAct);

} // namespace calc
