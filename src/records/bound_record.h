#pragma once
// What every record class offers to the binding of screen controls: the
// fields of its current row by name (names compared without regard to case),
// writable as a pending edit, and a notification when a field's value as the
// object shows it changes or when the object stands on another row.
//
// A binding layer needs nothing more: it reads waarde(), writes zetWaarde(),
// and refreshes its controls from what it hears as a listener
// (voegLuisteraarToe()): a field name for one field, an empty name for
// "every field" (the current row changed or was re-read).

#include "platform/db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace records {

class GebondenRecord {
public:
    GebondenRecord(const GebondenRecord &) = delete;
    GebondenRecord &operator=(const GebondenRecord &) = delete;

    // The current row's value of a field (a pending edit included). Raises
    // platform::Error 3021 without a current row, 3265 for an unknown field.
    QVariant waarde(const QString &veldNaam) const;

    // Puts a value into the current row as a pending edit, checked against
    // the column (width, range, type; the error names the field).
    void zetWaarde(const QString &veldNaam, const QVariant &waarde);

    // The names of the fields, in the order of the table.
    QStringList veldNamen() const;

    // The column a field comes from: its kind and, for Text, its width.
    // Raises platform::Error 3265 for an unknown field.
    db::ColumnType kolomType(const QString &veldNaam) const;

    // True when the object stands on a row (not before the first, not after
    // the last, not on a deleted one).
    bool heeftHuidigeRij() const;

    int voegLuisteraarToe(std::function<void(const QString &veldNaam)> luisteraar);
    void verwijderLuisteraar(int id);

protected:
    GebondenRecord() = default;
    ~GebondenRecord();

    // The recordset the fields come from; koppel after it has been opened.
    void koppel(db::Recordset *recordset);
    void ontkoppel();
    db::Recordset *gekoppeld() const { return m_rs; }

    // Tells the listeners that every field may show another value.
    void meldRijGewijzigd() const;

private:
    void meldWijziging(const QString &veldNaam) const;

    db::Recordset *m_rs = nullptr;
    int m_rsLuisteraar = 0;
    std::vector<std::pair<int, std::function<void(const QString &)>>> m_luisteraars;
    int m_volgendeLuisteraar = 1;
};

} // namespace records
