/*
 * Implements GebondenRecord by passing field reads, writes and column queries to an attached
 * recordset, and by passing that recordset's field-change notifications on to registered
 * listeners. koppel detaches any earlier recordset, subscribes to the new one's changes, then
 * announces a whole-row change with an empty field name. ontkoppel unsubscribes. waarde, zetWaarde
 * and kolomType throw kObjectClosed while no open recordset is attached; veldNamen and
 * heeftHuidigeRij answer empty or false instead.
 */
#include "records/bound_record.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"

namespace records {

namespace {
[[noreturn]] void nietGeopend()
{
    throw platform::Error(db::err::kObjectClosed,
                          QStringLiteral("Het recordobject is nog niet op een inrichting geopend."));
}
} // namespace

GebondenRecord::~GebondenRecord() = default;

QVariant GebondenRecord::waarde(const QString &veldNaam) const
{
    if (!m_rs || !m_rs->isOpen())
        nietGeopend();
    return m_rs->Fields(veldNaam).Value();
}

void GebondenRecord::zetWaarde(const QString &veldNaam, const QVariant &waarde)
{
    if (!m_rs || !m_rs->isOpen())
        nietGeopend();
    m_rs->Fields(veldNaam).setValue(waarde);
}

QStringList GebondenRecord::veldNamen() const
{
    QStringList namen;
    // Without an open recordset the list is empty rather than an error, so a binding layer can ask
    // at any time.
    if (!m_rs || !m_rs->isOpen())
        return namen;
    for (int i = 0; i < m_rs->FieldCount(); ++i)
        namen << m_rs->Fields(i).Name();
    return namen;
}

db::ColumnType GebondenRecord::kolomType(const QString &veldNaam) const
{
    if (!m_rs || !m_rs->isOpen())
        nietGeopend();
    const db::Field f = m_rs->Fields(veldNaam);
    db::ColumnType type;
    type.kind = f.Type();
    // Only Text columns get a width; other kinds keep the width ColumnType starts with.
    if (type.kind == db::JetKind::Text)
        type.width = f.DefinedSize();
    return type;
}

bool GebondenRecord::heeftHuidigeRij() const
{
    if (!m_rs || !m_rs->isOpen() || m_rs->BOF() || m_rs->EOF_())
        return false;
    try {
        // A deleted row is neither BOF nor EOF, but has no values.
        if (m_rs->FieldCount() > 0)
            (void)m_rs->Fields(0).Value();
        return true;
    } catch (const platform::Error &) {
        return false;
    }
}

int GebondenRecord::voegLuisteraarToe(std::function<void(const QString &)> luisteraar)
{
    // Ids come from a counter that starts at 1 and only grows, so no two listeners of one object
    // share an id.
    const int id = m_volgendeLuisteraar++;
    m_luisteraars.emplace_back(id, std::move(luisteraar));
    return id;
}

void GebondenRecord::verwijderLuisteraar(int id)
{
    std::erase_if(m_luisteraars, [id](const auto &luisteraar) { return luisteraar.first == id; });
}

void GebondenRecord::koppel(db::Recordset *recordset)
{
    ontkoppel();
    m_rs = recordset;
    if (m_rs && m_rs->isOpen())
        m_rsLuisteraar = m_rs->onFieldChanged([this](const QString &veld) { meldWijziging(veld); });
    meldRijGewijzigd();
}

void GebondenRecord::ontkoppel()
{
    // The listener is removed only from a recordset that is still open, so ontkoppel must run
    // before the recordset is closed.
    if (m_rs && m_rs->isOpen() && m_rsLuisteraar)
        m_rs->removeFieldChangedListener(m_rsLuisteraar);
    m_rs = nullptr;
    m_rsLuisteraar = 0;
}

void GebondenRecord::meldRijGewijzigd() const
{
    meldWijziging(QString());
}

void GebondenRecord::meldWijziging(const QString &veldNaam) const
{
    // Looping over a copy lets a listener add or remove listeners while it is being called without
    // upsetting the loop.
    const auto kopie = m_luisteraars;
    for (const auto &luisteraar : kopie)
        luisteraar.second(veldNaam);
}

} // namespace records
