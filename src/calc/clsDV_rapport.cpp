// clsDV: the report view of the cost items, its rows and sort groups, and
// the checklist conformity of rows and general costs.

#include "calc/clsDV.h"

#include "calc/dv_values.h"

#include "records/field_read.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/text/format.h"
#include "platform/ui/dialogs.h"

namespace calc {

namespace {

// Builds the report view of a site's cost items and answers the report's questions from the last
// calculation. The view's rows are the rows the calculation kept, when these still cover the whole
// view; otherwise they come from a fresh query. leesRapRijen snapshots those rows into m_rapRijen,
// which must be reread after each new sort. rapRegel activates a row's result by its id, and
// DVRapportRegel formats the row together with that result. The sort field name chosen in
// rapSorteerVeldNaam also picks the group labels and totals. The checklist loaded with the view
// judges rows and general costs.
const QString kRubriek = QStringLiteral("bytRubriek_REF");
const QString kObjectCat = QStringLiteral("bytObjectCat_REF");
const QString kIsQOR = QStringLiteral("bytIsQOR");

// Case-insensitive, so a sort field name matches in any case.
bool gelijk(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Rubriek 1 to 6 map to names; the sixth is the Overig group left out of the ZonderOverig totals.
// Any other value gives an empty string.
QString rubriekNaam(int r)
{
    static const char *const namen[] = {"Instandhouden", "Controlemetingen", "Inspecties",
                                        "Onderhoud",     "Vervanging",       "Overig"};
    return r >= 1 && r <= 6 ? QString::fromLatin1(namen[r - 1]) : QString();
}

QString ofVraagteken(const QVariant &v)
{
    return records::isNullWaarde(v) ? QStringLiteral("?") : vb::CStr(v);
}

} // namespace

// The rows of the report view: the site's cost items under its own
// facilities whose object category is known.
const QString kWeergaveVan = QStringLiteral(" FROM tblObjectCat INNER JOIN (tblInrichting INNER JOIN tblAct"
                                            " ON tblInrichting.idrInrichting_ID = tblAct.lngInrichting_REF)"
                                            " ON tblObjectCat.bytObjectCat_ID = tblInrichting.bytObjectCat_REF"
                                            " WHERE tblInrichting.lngStort_REF=?");

// Opens the view afresh, read-only, with the site id as its one parameter. It then snapshots the
// rows and loads a new checklist for mlngCL_ID, which the rapIsQOR methods read.
void clsDV::rapOpenActRecordset()
{
    // The view shows the site this object calculated.
    m_rsRap.Open(QStringLiteral("SELECT tblAct.*, tblInrichting.bytObjectCat_REF, tblObjectCat.strObjectCat,"
                                " tblInrichting.strObject")
                     + kWeergaveVan + QStringLiteral(" ORDER BY tblAct.idrAct_ID"),
                 mconData, db::LockType::ReadOnly, {mlngStort_ID});
    leesRapRijen();
    mclsCLrap = std::make_unique<checklist::clsCL>(clContext());
    mclsCLrap->initializeCL(mlngCL_ID);
}

void clsDV::rapOpenActRecordsetVanBerekening()
{
    // The calculation read the items filed under the site; those of them
    // under its own facilities with a known category are rows of the view,
    // in the same order. They are all its rows when there are as many as the
    // view counts (an item under the site's facility but filed under
    // another site is one the calculation did not read).
    if (m_rijenBerekend.isOpen()) {
        db::Recordset weergave = m_rijenBerekend.Clone();
        // The filter keeps what the view's join selects: rows under the site's own facilities with
        // a known category.
        weergave.setFilter(QStringLiteral("lngInrichtingStort_REF = %1 AND strObjectCat <> Null").arg(mlngStort_ID));
        db::Recordset telling;
        telling.Open(QStringLiteral("SELECT count(*)") + kWeergaveVan, mconData, db::LockType::ReadOnly,
                     {mlngStort_ID});
        // Equal counts mean the kept rows are the whole view, for example 40 filtered rows against
        // a count of 40. Any difference falls back to the query.
        if (weergave.RecordCount() == telling.Fields(0).Value().toInt()) {
            m_rsRap = std::move(weergave);
            leesRapRijen();
            mclsCLrap = std::make_unique<checklist::clsCL>(clContext());
            mclsCLrap->initializeCL(mlngCL_ID);
            return;
        }
    }
    rapOpenActRecordset();
}

// An unknown name is still stored but leaves the order and the snapshot unchanged. Group labels
// and totals then come back empty.
void clsDV::rapSorteerVeldNaam(const QString &VeldNaam_tbv_sorteren)
{
    mstrSorteerVeldNaam = VeldNaam_tbv_sorteren;
    if (gelijk(VeldNaam_tbv_sorteren, kRubriek))
        m_rsRap.setSort(QStringLiteral("bytRubriek_REF ASC , bytObjectCat_REF ASC, strObject ASC, strAct ASC"));
    else if (gelijk(VeldNaam_tbv_sorteren, kObjectCat))
        m_rsRap.setSort(QStringLiteral("bytObjectCat_REF ASC, strObject ASC, bytRubriek_REF ASC, strAct ASC"));
    else if (gelijk(VeldNaam_tbv_sorteren, kIsQOR))
        m_rsRap.setSort(
            QStringLiteral("bytIsQOR DESC, bytObjectCat_REF ASC, strObject ASC, bytRubriek_REF ASC, strAct ASC"));
    else
        return;
    leesRapRijen();
}

// Copies every field of every row in the view's current order, so an index passed to rapRegel
// refers to that order.
void clsDV::leesRapRijen()
{
    // Walks the view once, in its order.
    m_rapRijen.clear();
    m_rapRijen.reserve(size_t(m_rsRap.RecordCount()));
    const int velden = m_rsRap.FieldCount();
    for (m_rsRap.MoveFirst(); !m_rsRap.EOF_(); m_rsRap.MoveNext()) {
        std::vector<QVariant> &rij = m_rapRijen.emplace_back(size_t(velden));
        for (int f = 0; f < velden; ++f)
            rij[size_t(f)] = m_rsRap.Fields(f).Value();
    }
}

// An out-of-range index first reads past the end of a clone, so the recordset raises its own
// error. Otherwise the row's id is activated, so the returned line and geactiveerd refer to that
// item.
DVRapportRegel clsDV::rapRegel(qint32 i)
{
    if (i < 0 || i >= rapAantalRijen()) {
        // Reading beyond the view fails as its recordset does.
        db::Recordset voorbij = m_rsRap.Clone();
        while (!voorbij.EOF_())
            voorbij.MoveNext();
        voorbij.Fields(0).Value();
    }
    const ActRij rij(m_rsRap, m_rapRijen[size_t(i)]);
    rapActiveerDV_ID(rij.waarde("idrAct_ID").toInt());
    return DVRapportRegel(*this, rij, geactiveerd());
}

// Builds the id-to-position map once per run; emplace keeps the first position of a repeated id.
// An unknown id shows a message and leaves the previously active item in place.
void clsDV::rapActiveerDV_ID(qint32 lngAct_ID)
{
    // Where each id first stands among the results, looked up once per run:
    // a report activates every row, so a walk for each would grow with the
    // square of the number of items.
    if (m_itemIndex.empty())
        for (size_t i = 0; i < m_items.size(); ++i)
            m_itemIndex.emplace(m_items[i].Act_ID, qint32(i));
    const auto plek = m_itemIndex.find(lngAct_ID);
    if (plek != m_itemIndex.end()) {
        mlngRapRecordNr = plek->second;
        return;
    }
    ui::MsgBox(QStringLiteral("Doelvermogen-ID ") + vb::CStr(lngAct_ID) + QStringLiteral(" niet gevonden."),
               ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Fout in rapActiveerDV_ID ") + mstrNaamStort);
}

// Null when the active position lies outside this run's results.
const clsDV::ItemUitkomst *clsDV::geactiveerd() const
{
    if (mlngRapRecordNr < 0 || size_t(mlngRapRecordNr) >= m_items.size())
        return nullptr;
    return &m_items[size_t(mlngRapRecordNr)];
}

// Throws Subscript out of range when the line has no result, so the NCW accessors fail instead of
// reading nothing.
const clsDV::ItemUitkomst &DVRapportRegel::item() const
{
    if (!m_item)
        throw platform::Error(vb::kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"),
                              QStringLiteral("clsDV"));
    return *m_item;
}

qint32 DVRapportRegel::Act_ID() const
{
    return veld("idrAct_ID").toInt();
}
QString DVRapportRegel::Kostenpost() const
{
    return records::alsTekst(veld("strAct"));
}
QString DVRapportRegel::ObjectCat() const
{
    return records::alsTekst(veld("strObjectCat"));
}
QString DVRapportRegel::ObjectCat_ID() const
{
    return vb::CStr(veld("bytObjectCat_REF"));
}
QString DVRapportRegel::Voorz() const
{
    return records::alsTekst(veld("strObject"));
}
qint32 DVRapportRegel::Combineer() const
{
    return byte("bytCombineer");
}
std::uint8_t DVRapportRegel::Rubriek() const
{
    return byte("bytRubriek_REF");
}
QString DVRapportRegel::NCWFactorX() const
{
    return vb::CStr(item().NCWfactorX);
}
QString DVRapportRegel::NCW() const
{
    return vb::CStr(item().NCW);
}
QString DVRapportRegel::NCWBedrag() const
{
    return vb::Format(item().NCW, QStringLiteral("€ #,#0"));
}

// The item's share of the target capital without the risk fund. It is 0 when that capital is zero,
// which avoids a division by zero.
float DVRapportRegel::FractieVanTotaalDV() const
{
    const float dv = m_dv.DoelvermogenZonderRisicoFonds();
    return dv == 0.0f ? 0.0f : item().NCW / dv;
}

// Shows 500 of 10000 as (5.0%), or - when the total is zero.
QString clsDV::rapPercVanDV(float sngBedrag) const
{
    const float dv = DoelvermogenZonderRisicoFonds();
    if (dv == 0.0f)
        return QStringLiteral("-");
    return QStringLiteral("(") + vb::Format(sngBedrag / dv, QStringLiteral("0.0%")) + QStringLiteral(")");
}

// An absolute start not shifted by intStartBA also shows the entered calendar year in parentheses,
// with ? when that field is empty. A shifted or relative start shows only the computed year.
QString DVRapportRegel::Tstart() const
{
    if (isGecombineerd())
        return QStringLiteral("-");
    const QString start = vb::CStr(item().JaarEerste);
    switch (byte("bytOptieStart")) {
    case 1:
        if (byte("bytStartBA") == 1)
            return start;
        return start + QStringLiteral(" (") + ofVraagteken(veld("intStartabs")) + QStringLiteral(")");
    case 2:
        return start;
    default:
        return QString();
    }
}

// Filled only when the start was shifted: either the entered absolute year, or the relative year
// after naz.jr.
QString DVRapportRegel::KalJaarAanlegBA() const
{
    if (isGecombineerd())
        return QStringLiteral("-");
    if (byte("bytStartBA") != 1)
        return QString();
    switch (byte("bytOptieStart")) {
    case 1:
        return vb::CStr(veld("intStartabs"));
    case 2:
        return QStringLiteral("naz.jr. ") + vb::CStr(veld("intStartrel"));
    default:
        return QString();
    }
}

QString DVRapportRegel::Teind() const
{
    if (isGecombineerd())
        return QStringLiteral("-");
    const QString eind = vb::CStr(item().JaarLaatste);
    const bool ba = byte("bytEindBA") == 1;
    switch (byte("bytOptieEind")) {
    case 1:
        if (ba)
            return eind;
        return eind + QStringLiteral(" (") + ofVraagteken(veld("intEindabs")) + QStringLiteral(")");
    case 2:
        return eind;
    // For an open end, a one-off item shows -, an end given as a duration shows its computed year,
    // and anything else is endless, shown as oo.
    case 3:
        if (byte("bytOptieFreq") == 1)
            return QStringLiteral("-");
        return ba ? eind : QStringLiteral("oo");
    default:
        return QString();
    }
}

// Rebuilds the cost per occurrence from the row for display, in the same three ways as
// berekenPost. A null operand makes the product an empty variant, which is formatted as it is.
QString DVRapportRegel::PrijsPerKeer() const
{
    if (isGecombineerd())
        return QStringLiteral("zie combinatiepost");
    const ActRij &rij = m_rij;
    switch (rij.byte("bytOptieKosten")) {
    case 1: {
        const QVariant perc = rij.waarde("sngPercInvest");
        const QVariant investering = rij.waarde("sngKostenInvest");
        const QVariant bedrag = rij.isNull("sngPercInvest") || rij.isNull("sngKostenInvest")
                                    ? QVariant()
                                    : QVariant(rij.single("sngKostenInvest") * rij.single("sngPercInvest") / 100.0f);
        return vb::CStr(perc) + QStringLiteral("% x") + vb::Format(investering, QStringLiteral("€ #,##0"))
               + QStringLiteral(" = ") + vb::Format(bedrag, QStringLiteral("€ #,##0"));
    }
    case 2:
        return vb::Format(rij.waarde("sngKostenTotaal"), QStringLiteral("€ #,##0.00"));
    case 3: {
        const QVariant bedrag = rij.isNull("sngAantal") || rij.isNull("sngKostenPE")
                                    ? QVariant()
                                    : QVariant(rij.single("sngAantal") * rij.single("sngKostenPE"));
        return vb::CStr(rij.waarde("sngAantal")) + QStringLiteral(" x ")
               + vb::Format(rij.waarde("sngKostenPE"), QStringLiteral("€ 0.00")) + QStringLiteral("/")
               + rij.tekst("strEenheid") + QStringLiteral(" = ") + vb::Format(bedrag, QStringLiteral("€ #,##0"));
    }
    default:
        return QString();
    }
}

QString DVRapportRegel::Freq() const
{
    if (isGecombineerd())
        return QStringLiteral("-");
    switch (byte("bytOptieFreq")) {
    case 1:
        return QStringLiteral("eenm.");
    case 2:
        return vb::CStr(veld("intfreqX")) + QStringLiteral("x per jr");
    case 3:
        return QStringLiteral("1x per ") + vb::CStr(veld("intfreqX")) + QStringLiteral(" jr");
    default:
        return QString();
    }
}

// Reads the byte field named by the sort field, giving the group id that the totals below take.
std::uint8_t DVRapportRegel::SorteerVeldwaardeID() const
{
    return byte(m_dv.mstrSorteerVeldNaam.toLatin1().constData());
}

// Labels the group of the current sort. bytIsQOR 1 and 2 both mark checklist items; 2 marks those
// that do not meet its criteria.
QString DVRapportRegel::SorteerVeldwaardeString() const
{
    const QString &sorteerVeld = m_dv.mstrSorteerVeldNaam;
    if (gelijk(sorteerVeld, kRubriek))
        return rubriekNaam(byte("bytRubriek_REF"));
    if (gelijk(sorteerVeld, kObjectCat))
        return records::alsTekst(veld("strObjectCat"));
    if (gelijk(sorteerVeld, kIsQOR)) {
        switch (byte("bytIsQOR")) {
        case 0:
            return QStringLiteral("Door gebruiker gedefinieerd");
        case 1:
            return QStringLiteral("Checklistposten");
        case 2:
            return QStringLiteral("Checklistposten, niet conform criteria");
        default:
            return QString();
        }
    }
    return QString();
}

QVariant clsDV::rapTotaalPerSorteerveld(std::uint8_t bytIDsorteerveld) const
{
    if (gelijk(mstrSorteerVeldNaam, kRubriek))
        return TotaalRubriek(bytIDsorteerveld);
    if (gelijk(mstrSorteerVeldNaam, kObjectCat))
        return TotaalObjectCat(bytIDsorteerveld);
    if (gelijk(mstrSorteerVeldNaam, kIsQOR))
        return TotaalIsQOR(bytIDsorteerveld);
    return QVariant();
}

// Rubriek 6 is the excluded group itself, so it gives 0. Categories index from 1 and conformity
// classes from 0, as in telOp.
QVariant clsDV::rapTotaalPerSorteerveldZonderOverig(std::uint8_t bytIDsorteerveld) const
{
    const int k = bytIDsorteerveld;
    if (gelijk(mstrSorteerVeldNaam, kRubriek))
        return k == 6 ? 0.0f : TotaalRubriek(k);
    if (gelijk(mstrSorteerVeldNaam, kObjectCat)) {
        TotaalObjectCat(k); // the range check
        return msngTotaalObjectCatZonderOverig[size_t(k - 1)];
    }
    if (gelijk(mstrSorteerVeldNaam, kIsQOR)) {
        TotaalIsQOR(k);
        return msngTotaalIsQORZonderOverig[size_t(k)];
    }
    return QVariant();
}

// Estimates the report's table lines as three per cost item, three per facility, plus 60. So 10
// items and 2 facilities give 96.
qint16 clsDV::AantalDVtabelRegels()
{
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT idrInrichting_ID FROM tblInrichting WHERE lngStort_REF=?"), mconData,
            db::LockType::ReadOnly, {mlngStort_ID});
    const qint64 regels = 3 * qint64(lngAantalRecords) + 3 * qint64(rs.RecordCount()) + 60;
    return qint16(vb::CInt(double(regels)));
}

// Only class 2 rows are checked against the checklist item they refer to. The four rapIsNietQOR
// flags are set only then; otherwise they keep the values of an earlier row. A missing reference
// or item gives a message and returns the class unchanged.
std::uint8_t clsDV::rapIsQOR(const DVRapportRegel &regel)
{
    const ActRij &rij = regel.m_rij;
    const std::uint8_t klasse = rij.byte("bytIsQOR");
    if (klasse != 2)
        return klasse;
    const QVariant ref = rij.waarde("lngClitem_REF");
    if (records::isNullWaarde(ref) || !geladen(mclsCLrap).GaNaarItem(ref.toInt())) {
        ui::MsgBox(QStringLiteral("Checklistpost ") + vb::CStr(ref)
                       + QStringLiteral(" is niet (meer) aanwezig in de checklist."),
                   ui::Buttons::OK, ui::Icon::Critical);
        return klasse;
    }
    const ChecklistVlaggen f = checklistControles(geladen(mclsCLrap), rij);
    rapIsNietQOR_JaarStart = !f.jaarStart;
    rapIsNietQOR_JaarEind = !f.jaarEind;
    rapIsNietQOR_Kosten = !f.kosten;
    rapIsNietQOR_Freq = !f.freq;
    return klasse;
}

namespace {
// Maps a check onto the bytIsQOR codes: 1 meets the checklist, 2 does not.
std::uint8_t klasse(bool voldoet)
{
    return voldoet ? 1 : 2;
}
} // namespace

std::uint8_t clsDV::rapIsQORCommKosten() const
{
    return klasse(geladen(mclsCLrap).verifyCL_CommKosten(sngCommunicatieKostenPerJaar));
}

// Both the base amount and the percentage must meet the checklist.
std::uint8_t clsDV::rapIsQORAppKosten() const
{
    return klasse(geladen(mclsCLrap).verifyCL_AppKostenBasis(sngAppKostenBasisPerJaar)
                  && geladen(mclsCLrap).verifyCL_AppKostenPerc(sngAppKostenBasisPerc));
}

std::uint8_t clsDV::rapIsQORRapEval() const
{
    return klasse(
        geladen(mclsCLrap).verifyCL_RapEvalPerHa(bytOptieRapEval, sngRapEvalMin, sngRapEvalPerHa, sngRapEvalMax));
}

std::uint8_t clsDV::rapIsQOROnvoorzien() const
{
    return klasse(geladen(mclsCLrap).verifyCL_Onvoorzien(sngOnvoorzien));
}

std::uint8_t clsDV::rapIsQOROntwerpdirectieFixed() const
{
    return klasse(geladen(mclsCLrap).verifyCL_OntwerpdirectieFixed(sngOntwerpdirectieFixed));
}

} // namespace calc
