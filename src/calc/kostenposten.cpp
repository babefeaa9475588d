/*
 * Reads a site's cost-item rows lazily and caches each field it reads. leesIn opens one recordset
 * whose columns follow the Veld order, then the report's columns, and gives each Kostenpost its
 * row number and a pointer back to the Kostenposten. The first read of a field moves the shared
 * cursor to that row through naarRij, decodes the value into a Waarde slot of the flat m_waarden
 * array and sets the field's bit in m_gelezen; later reads use the slot. Texts and values of other
 * types live in side vectors, addressed by index. sluit clears m_posten, and leesIn calls it
 * first, so row references taken before a reload no longer hold.
 */
#include "calc/kostenposten.h"

#include "calc/dv_values.h"

#include "records/field_read.h"

#include "platform/db/connection.h"

#include <iterator>

namespace calc {

namespace {

// The names of the fields only the calculation reads; the check's own
// come first, under the check's names.
constexpr const char *kEigenNamen[] = {"idrAct_ID", "lngInrichting_REF", "strAct",
                                       "bytIsQOR",  "strObject",         "bytObjectCat_REF"};
// The check's fields plus these six must make up every Veld; otherwise naam would index past the
// end of kEigenNamen.
static_assert(records::kAantalActVelden + int(std::size(kEigenNamen)) == kAantalVelden);

// m_gelezen is a 32-bit mask with one bit per field, so a 33rd field would shift past its width.
static_assert(kAantalVelden <= 32, "a bit per field in Kostenpost::m_gelezen");

// These two come from the facility table; every other field is selected from tblAct.
bool vanInrichting(Veld veld)
{
    return veld == Veld::strObject || veld == Veld::bytObjectCat_REF;
}

// Builds the SELECT list in Veld order, each name qualified by its table, so column i of the
// recordset is Veld(i); leesIn relies on this when it takes Fields(i) for each field.
QString kolommen()
{
    QString lijst;
    for (int i = 0; i < kAantalVelden; ++i) {
        if (i > 0)
            lijst += QStringLiteral(", ");
        lijst += vanInrichting(Veld(i)) ? QStringLiteral("tblInrichting.") : QStringLiteral("tblAct.");
        lijst += QLatin1String(naam(Veld(i)));
    }
    return lijst;
}

} // namespace

const char *naam(Veld veld)
{
    const int i = int(veld);
    // Numbers below kAantalActVelden name the check's own fields; the rest index kEigenNamen from
    // zero, so idrAct_ID is number kAantalActVelden.
    return i < records::kAantalActVelden ? records::kActVeldNamen[i] : kEigenNamen[i - records::kAantalActVelden];
}

// The types the data layer delivers for these columns are held as they
// are; any other value is kept whole, apart.
struct Kostenpost::Waarde {
    // Soort tells which union member is live: geheel for Int and LongLong, enkel for Float, dubbel
    // for Double, and index for Tekst and Overig; Null uses none of them.
    enum Soort : std::uint8_t { Null, Int, LongLong, Float, Double, Tekst, Overig };
    Soort soort;
    union {
        qint64 geheel;
        float enkel;
        double dubbel;
        size_t index; // into the texts or the other values
    };
};

const Kostenpost::Waarde &Kostenpost::opslag(Veld veld) const
{
    // A set bit means the slot was filled earlier. The slot of row r and field f is r *
    // kAantalVelden + f, e.g. row 2, field 3 is 2 * kAantalVelden + 3. An unset bit sends the read
    // to lees, which fills the slot.
    if (m_gelezen & (std::uint32_t(1) << int(veld)))
        return m_posten->m_waarden[size_t(m_rij) * kAantalVelden + size_t(veld)];
    return m_posten->lees(*this, veld);
}

QVariant Kostenpost::waarde(Veld veld) const
{
    const Waarde &w = opslag(veld);
    switch (w.soort) {
    case Waarde::Null:
        return QVariant();
    case Waarde::Int:
        // Int and LongLong come back as the type the data layer gave, although both share geheel.
        return QVariant(int(w.geheel));
    case Waarde::LongLong:
        return QVariant(qlonglong(w.geheel));
    case Waarde::Float:
        return QVariant(w.enkel);
    case Waarde::Double:
        return QVariant(w.dubbel);
    case Waarde::Tekst:
        return QVariant(m_posten->m_teksten[w.index]);
    case Waarde::Overig:
        break;
    }
    // Overig values were kept whole in m_overige and are returned as stored.
    return m_posten->m_overige[w.index];
}

bool Kostenpost::isNull(Veld veld) const
{
    const Waarde &w = opslag(veld);
    // An Overig value may still be a null of some other type, so records::isNullWaarde decides for
    // it; numbers and texts are never null.
    return w.soort == Waarde::Null || (w.soort == Waarde::Overig && records::isNullWaarde(waarde(veld)));
}

modVerifyAnSich::Invoer Kostenpost::invoer(Veld veld) const
{
    using modVerifyAnSich::Invoer;
    const Waarde &w = opslag(veld);
    switch (w.soort) {
    case Waarde::Null:
        return Invoer();
    case Waarde::Int:
    case Waarde::LongLong:
        // Every numeric kind is widened to double for the checks.
        return Invoer::vanGetal(double(w.geheel));
    case Waarde::Float:
        return Invoer::vanGetal(double(w.enkel));
    case Waarde::Double:
        return Invoer::vanGetal(w.dubbel);
    case Waarde::Tekst:
        return Invoer::vanTekst(m_posten->m_teksten[w.index]);
    case Waarde::Overig:
        break;
    }
    return Invoer(m_posten->m_overige[w.index]);
}

std::uint8_t Kostenpost::byte(Veld veld) const
{
    const Waarde &w = opslag(veld);
    // Fast path: an integer in 0..255 is returned as it is and Null gives 0. Anything else, e.g.
    // 300 or a text, goes through ActRij::alsByte, which converts it or raises the error naming
    // the field.
    if ((w.soort == Waarde::Int || w.soort == Waarde::LongLong) && w.geheel >= 0 && w.geheel <= 255)
        return std::uint8_t(w.geheel);
    if (w.soort == Waarde::Null)
        return 0;
    return ActRij::alsByte(waarde(veld), naam(veld));
}

qint16 Kostenpost::int16(Veld veld) const
{
    const Waarde &w = opslag(veld);
    // The same fast path for the 16-bit range -32768..32767; values outside it go through
    // ActRij::alsInt16.
    if ((w.soort == Waarde::Int || w.soort == Waarde::LongLong) && w.geheel >= -32768 && w.geheel <= 32767)
        return qint16(w.geheel);
    if (w.soort == Waarde::Null)
        return 0;
    return ActRij::alsInt16(waarde(veld), naam(veld));
}

float Kostenpost::single(Veld veld) const
{
    const Waarde &w = opslag(veld);
    switch (w.soort) {
    case Waarde::Float:
        return w.enkel;
    case Waarde::Double:
        return float(w.dubbel);
    case Waarde::Null:
        return 0.0f;
    default:
        // Integers, texts and Overig values go through ActRij::alsSingle.
        return ActRij::alsSingle(waarde(veld), naam(veld));
    }
}

QString Kostenpost::tekst(Veld veld) const
{
    const Waarde &w = opslag(veld);
    if (w.soort == Waarde::Tekst)
        return m_posten->m_teksten[w.index];
    return records::alsTekst(waarde(veld));
}

Kostenposten::Kostenposten() = default;

Kostenposten::~Kostenposten() = default;

void Kostenposten::leesIn(db::Connection &con, qint32 lngStort_ID)
{
    sluit();
    // After the fields, what the report view and the list of checklist
    // items in use read of the same rows (clsDV::rijenBerekening); the
    // category's name joined so that it adds no row and drops none.
    static const QString sql = QStringLiteral("SELECT ") + kolommen()
                               + QStringLiteral(", tblAct.lngClitem_REF, tblAct.lngStort_REF,"
                                                " tblInrichting.lngStort_REF AS lngInrichtingStort_REF,"
                                                " tblObjectCat.strObjectCat"
                                                " FROM (tblInrichting INNER JOIN tblAct"
                                                " ON tblInrichting.idrInrichting_ID = tblAct.lngInrichting_REF)"
                                                " LEFT JOIN tblObjectCat"
                                                " ON tblObjectCat.bytObjectCat_ID = tblInrichting.bytObjectCat_REF"
                                                " WHERE tblAct.lngStort_REF=? ORDER BY tblAct.idrAct_ID");
    // The single parameter is bound to lngStort_ID.
    m_rs.Open(sql, con, db::LockType::ReadOnly, {lngStort_ID});
    m_velden.reserve(size_t(kAantalVelden));
    for (int i = 0; i < kAantalVelden; ++i)
        m_velden.push_back(m_rs.Fields(i));
    // sluit cleared m_posten, so resize creates fresh rows whose m_gelezen is 0; no slot of an
    // earlier site counts as read.
    const size_t rijen = size_t(m_rs.RecordCount());
    m_posten.resize(rijen);
    for (size_t i = 0; i < rijen; ++i) {
        m_posten[i].m_posten = this;
        m_posten[i].m_rij = int(i);
    }
    // The places are kept for the next site's rows when they are enough.
    const size_t plaatsen = rijen * size_t(kAantalVelden);
    // The array only grows: a site with fewer rows reuses the larger array, and the stale slots
    // are never read because their bits are clear.
    if (plaatsen > m_plaatsen) {
        m_waarden.reset(new Kostenpost::Waarde[plaatsen]);
        m_plaatsen = plaatsen;
    }
    m_teksten.reserve(rijen * 2);
    // 0 records that the freshly opened cursor stands on the first row, which lets naarRij(0) skip
    // moving.
    m_positie = rijen == 0 ? -1 : 0;
}

void Kostenposten::sluit()
{
    m_posten.clear();
    m_velden.clear();
    m_teksten.clear();
    m_overige.clear();
    m_rs.Close();
    m_positie = -1;
}

const Kostenpost::Waarde &Kostenposten::lees(const Kostenpost &post, Veld veld)
{
    using Waarde = Kostenpost::Waarde;
    naarRij(post.m_rij);
    // m_velden[i] is column i of the current row, which naarRij has just placed.
    const QVariant v = m_velden[size_t(veld)].Value();
    Waarde &w = m_waarden[size_t(post.m_rij) * kAantalVelden + size_t(veld)];
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        w.soort = Waarde::Null;
        break;
    case QMetaType::Int:
        w.soort = Waarde::Int;
        w.geheel = qvariant_cast<int>(v);
        break;
    case QMetaType::LongLong:
        w.soort = Waarde::LongLong;
        w.geheel = qvariant_cast<qlonglong>(v);
        break;
    case QMetaType::Float:
        w.soort = Waarde::Float;
        w.enkel = qvariant_cast<float>(v);
        break;
    case QMetaType::Double:
        w.soort = Waarde::Double;
        w.dubbel = qvariant_cast<double>(v);
        break;
    case QMetaType::QString:
        w.soort = Waarde::Tekst;
        // The index is taken before the push, so it points at the text just added.
        w.index = m_teksten.size();
        m_teksten.push_back(v.toString());
        break;
    default:
        w.soort = Waarde::Overig;
        w.index = m_overige.size();
        m_overige.push_back(v);
        break;
    }
    // The bit is set only after the slot is filled.
    post.m_gelezen |= std::uint32_t(1) << int(veld);
    return w;
}

void Kostenposten::naarRij(int rij)
{
    // Reading in row order costs one MoveNext per row. Any other jump restarts from the first row
    // and moves by rij, e.g. from row 5 to row 2 is MoveFirst and then Move(2). m_positie must
    // match the cursor, so nothing else may move m_rs.
    if (rij == m_positie)
        return;
    if (rij == m_positie + 1) {
        m_rs.MoveNext();
    } else {
        m_rs.MoveFirst();
        if (rij > 0)
            m_rs.Move(rij);
    }
    m_positie = rij;
}

} // namespace calc
