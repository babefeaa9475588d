/*
 * Computes a levy per ton at a reference price level, and the per-year report figures derived from
 * it. The public entry point wraps bereken. bereken reads the open site's record and stops for
 * company-bound sites or unusable rates. Otherwise it takes the passed target fund as it is, or
 * lets verevening add up the discounted target funds of every equalised site into DVref. sommeer
 * then reads the yearly tonnages into m_jaren and m_kton and divides DVref by the forecast's
 * present value. The rap accessors read those vectors by 1-based position, so they only make sense
 * after a calculation has filled them.
 */
#include "calc/clsHeffing.h"

#include "calc/clsDV.h"
#include "calc/dv_values.h"

#include "records/clsStort.h"
#include "records/field_read.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/text/format.h"
#include "platform/ui/dialogs.h"

#include <cmath>
#include <limits>

namespace calc {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTitelBerekening = QStringLiteral("Berekening heffingen");
const QString kTitelAfgebroken = QStringLiteral("Berekening heffing afgebroken");

// Database rates are stored as percentages and divided by 100 here, so they can be compared with
// sngRente and sngInflatie: 4.5 becomes 0.045. A failed conversion names psubBerekenHeffingPerTon.
float percentage(const QVariant &v)
{
    return records::alsSingle(v, QStringLiteral("psubBerekenHeffingPerTon")) / 100.0f;
}

} // namespace

clsHeffing::clsHeffing(const Context &ctx) : m_ctx(ctx) {}

void clsHeffing::psubBerekenHeffingPerTon(float DV_indien_Objectgebonden)
{
    // Any exception, including a database error from bereken, leaves ValidatieOK false and the
    // levy zero before it is rethrown. A caller that catches it therefore never sees a partial
    // result marked valid.
    try {
        bereken(DV_indien_Objectgebonden);
    } catch (...) {
        ValidatieOK = false;
        HeffingPerTon_prijspeil_tRef = 0;
        throw;
    }
}

void clsHeffing::psubBerekenHeffingPerTon(float DV_indien_Objectgebonden, const clsDV &geopendeStort)
{
    // The pointer is cleared on both the normal and the exceptional path. A later call without a
    // clsDV therefore never reuses a reference to an object that may no longer exist.
    m_geopendeStort = &geopendeStort;
    try {
        psubBerekenHeffingPerTon(DV_indien_Objectgebonden);
    } catch (...) {
        m_geopendeStort = nullptr;
        throw;
    }
    m_geopendeStort = nullptr;
}

void clsHeffing::bereken(float dv)
{
    // Set true first; every path that cannot produce a levy sets it false again.
    ValidatieOK = true;
    qint16 jaarPrijspeil = 0;
    std::uint8_t prov = 0;
    qint16 stortType = 0;
    {
        // The site record lives only inside this block, so everything needed later is copied into
        // members or locals before it is destroyed.
        records::clsStort stort(m_ctx);
        stort.initializeStort(m_ctx.glngStortID);
        bytBedrijfsGebonden = stort.bytBedrijfsGebonden();
        bytObjectGebonden = stort.bytObjectGebonden();
        m_aanvangNazorg = stort.AanvangNazorgGebrokenJaar();
        jaarPrijspeil = stort.JaarPrijsPeil();
        // Only platform::Error from the date read is caught; any other exception still leaves the
        // calculation.
        try {
            m_datumAanvangNazorg = stort.DatumAanvangNazorg();
        } catch (const platform::Error &) {
            m_datumAanvangNazorg = QDateTime(); // no date: the start counts as 2030
        }
        // Rates, province and site type are read only for sites that are not company-bound. The
        // company-bound branch below returns without using them, and sngRente and sngInflatie then
        // keep whatever they held before.
        if (bytBedrijfsGebonden != 1) {
            sngRente = stort.rente();
            sngInflatie = stort.inflatie();
            prov = stort.prov_id();
            stortType = stort.intStortType();
        }
    }
    // Earlier results on this object are cleared before any branch can stop, so the report
    // accessors never mix years from two calculations.
    intAantaljaren = 0;
    rapStortNamen.clear();
    m_jaren.clear();
    m_kton.clear();
    HeffingPerTon_prijspeil_tRef = 0;

    if (bytBedrijfsGebonden == 1) {
        ValidatieOK = false;
        if (bytObjectGebonden == 1)
            ui::MsgBox(QStringLiteral("Bij objectgebonden inrichtingen is de (eenmalige) heffing gelijk aan het "
                                      "doelvermogen.")
                           + kCrLf + QStringLiteral("Er wordt geen heffingsrapportage opgesteld."),
                       ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Rapportage heffing"));
        else
            ui::MsgBox(QStringLiteral("Fout bij berekening heffing bedrijfsgebonden inrichting"), ui::Buttons::OK,
                       ui::Icon::Critical, QStringLiteral("Heffing"));
        return;
    }

    // Neither discounting nor indexing is defined at -100 % or less, nor
    // with a rate that is no finite number.
    const auto geldig = [](float tarief) { return std::isfinite(tarief) && 1.0f + tarief > 0.0f; };
    if (!geldig(sngRente) || !geldig(sngInflatie)) {
        ValidatieOK = false;
        ui::MsgBox(QStringLiteral("Ongeldige rente (") + vb::Format(sngRente, QStringLiteral("0.00%"))
                       + QStringLiteral(") en/of inflatie (") + vb::Format(sngInflatie, QStringLiteral("0.00%"))
                       + QStringLiteral(") bij inrichting '") + m_ctx.gstrNaamStort + QStringLiteral("'.") + kCrLf
                       + QStringLiteral("De heffing kan niet berekend worden."),
                   ui::Buttons::OK, ui::Icon::Exclamation, kTitelBerekening);
        return;
    }

    // For an object-bound site the passed target fund is used undiscounted as the amount at tRef,
    // which is the start of after-care. Only this site's own tonnage rows are summed.
    if (bytObjectGebonden == 1) {
        sngTref = m_aanvangNazorg;
        sngDV = dv;
        DVref = dv;
        sommeer(QStringLiteral("SELECT intKalJaar, lngTonnage AS Aanbod FROM tblTonnage"
                               " WHERE lngStort_REF = ? AND intKalJaar Is Not Null ORDER BY intKalJaar;"),
                {m_ctx.glngStortID});
        return;
    }

    // Equalised sites are all valued at the open site's price-level year.
    sngTref = float(jaarPrijspeil);
    // The equalised target fund is summed afresh on every calculation.
    sngDV = 0;
    DVref = 0;
    QList<qint32> ids;
    const bool compleet = verevening(stortType, prov, ids);
    // verevening puts ", " before every name, so this removes the comma in front of the first one.
    if (rapStortNamen.size() > 0)
        rapStortNamen.remove(0, 1);
    // When verevening stops, ValidatieOK is already false and DVref holds only the sites accepted
    // so far; no forecast is read.
    if (!compleet)
        return;
    QString in;
    QVariantList parameters;
    // One placeholder per accepted site builds the IN list: three ids give "?,?,?" and three
    // parameters. With no matching sites the list stays empty, and sommeer reports that as no
    // forecast.
    for (qint32 id : ids) {
        in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        parameters << id;
    }
    sommeer(QStringLiteral("SELECT intKalJaar, SUM(lngTonnage) AS Aanbod FROM tblTonnage WHERE lngStort_REF IN (") + in
                + QStringLiteral(") GROUP BY intKalJaar HAVING intKalJaar Is Not Null ORDER BY intKalJaar;"),
            parameters);
}

// Walks the matching non-object-bound sites of the same type and province in id order. For each
// one it checks the rates, gets its target fund with risk amount, and adds it discounted from its
// after-care calendar year tk to tRef: DVref += DV / (1 + rente)^(tk - tRef). Example: a fund of
// 1,000,000 with tk 2040, tRef 2030 and rente 0.03 adds about 744,094. It returns false at the
// first site that fails, and ids then holds only the sites before it.
bool clsHeffing::verevening(qint16 stortType, std::uint8_t prov, QList<qint32> &ids)
{
    db::Connection cn;
    cn.Open(m_ctx.gstrConnData);
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tblStort WHERE intStortType IN (?) AND bytObjectGebonden=0"
                           " AND bytPROV_REF=? ORDER BY idrStort_ID"),
            cn, db::LockType::ReadOnly, {stortType, prov});
    clsDV dv(m_ctx);
    for (; !rs.EOF_(); rs.MoveNext()) {
        const qint32 id = rs.Fields(QStringLiteral("idrStort_ID")).Value().toInt();
        const QString naam = records::alsTekst(rs.Fields(QStringLiteral("strStortNaam")).Value());
        rapStortNamen += QStringLiteral(", ") + naam;

        const QVariant rente = rs.Fields(QStringLiteral("sngRentePerc")).Value();
        const QVariant inflatie = rs.Fields(QStringLiteral("sngInflPerc")).Value();
        // A null rate stops the equalisation before the comparison below, which could not convert
        // it.
        if (records::isNullWaarde(rente) || records::isNullWaarde(inflatie)) {
            ValidatieOK = false;
            ui::MsgBox(QStringLiteral("Bij inrichting '") + naam
                           + QStringLiteral("' is geen rente en/of inflatie ingevoerd.") + kCrLf
                           + QStringLiteral("De verevening kan alleen berekend worden bij gelijke rente en inflatie "
                                            "per provincie."),
                       ui::Buttons::OK, ui::Icon::Exclamation, kTitelAfgebroken);
            return false;
        }
        // Rates are compared exactly as floats after the division. Equal stored percentages match,
        // but any stored difference, however small, stops the equalisation.
        if (percentage(rente) != sngRente || percentage(inflatie) != sngInflatie) {
            ValidatieOK = false;
            ui::MsgBox(QStringLiteral("Bij inrichting '") + naam
                           + QStringLiteral("' heeft u andere rente en/of inflatie ingevoerd dan bij inrichting '")
                           + m_ctx.gstrNaamStort + QStringLiteral("'.") + kCrLf
                           + QStringLiteral("De verevening kan alleen berekend worden bij gelijke rente en inflatie "
                                            "per provincie."),
                       ui::Buttons::OK, ui::Icon::Exclamation, kTitelAfgebroken);
            return false;
        }
        // The open site's calculation, when given, is this one's result.
        const clsDV *stort = id == m_ctx.glngStortID ? m_geopendeStort : nullptr;
        if (!stort) {
            dv.initializeDV(id, -9.0f, -9.0f);
            // A site whose input is incomplete or whose calculation fails has
            // told the user why; the levy is then not computed at all.
            if (!dv.VerifyBeforeBerekening2() || !dv.BerekenAlles()) {
                ValidatieOK = false;
                return false;
            }
            stort = &dv;
        }
        ids << id;
        const double dvk = double(stort->DoelvermogenMetRisicoFonds());
        const float tk = stort->kaljaarAN;
        // The addition is done in double and passed through gecontroleerdeSingle, which throws an
        // overflow error when the total leaves float range, so such a fund stops the calculation
        // instead of becoming infinity.
        DVref = gecontroleerdeSingle(double(DVref) + dvk / std::pow(double(1.0f + sngRente), double(tk - sngTref)));
    }
    return true;
}

// Sums the forecast's present value S = sum of tonnage × (1 + inflatie)^t / (1 + rente)^t, with t
// = year - tRef. The tonnage column counts in kilotons, so the levy per ton is DVref / (S × 1000).
// Example: one year 2031 with 100, tRef 2030, inflatie 0.02 and rente 0.04 gives S ≈ 98.08. A
// DVref of 1,000,000 then gives about 10.20 per ton.
void clsHeffing::sommeer(const QString &sql, const QVariantList &parameters)
{
    db::Connection cn;
    cn.Open(m_ctx.gstrConnData);
    db::Recordset rs;
    // Without parameters the query is never opened; the test below treats that the same as an
    // empty result.
    if (!parameters.isEmpty())
        rs.Open(sql, cn, db::LockType::ReadOnly, parameters);
    if (parameters.isEmpty() || rs.EOF_()) {
        nietBerekend(QStringLiteral("Er zijn geen gegevens beschikbaar m.b.t. de prognose van het afvalaanbod. De "
                                    "heffing kan niet berekend worden."));
        return;
    }
    double S = 0;
    const double inflatie = double(1.0f + sngInflatie);
    const double rente = double(1.0f + sngRente);
    for (; !rs.EOF_(); rs.MoveNext()) {
        const qint16 jaar =
            records::alsInt16(rs.Fields(QStringLiteral("intKalJaar")).Value(), QStringLiteral("intKalJaar"));
        const QVariant a = rs.Fields(QStringLiteral("Aanbod")).Value();
        // A null tonnage counts as zero but still adds a year to the report.
        const qint32 aanbod = records::isNullWaarde(a) ? 0 : records::alsInt32(a, QStringLiteral("Aanbod"));
        // t is signed, so years before tRef are compounded in the opposite direction.
        const double t = double(float(jaar) - sngTref);
        S += double(aanbod) * std::pow(inflatie, t) / std::pow(rente, t);
        ++intAantaljaren;
        m_jaren.push_back(jaar);
        m_kton.push_back(aanbod);
    }
    // Written as a negated test so that NaN and a negative sum are rejected as well; dividing by
    // them would give infinity or a negative levy.
    if (!(S > 0.0)) {
        nietBerekend(QStringLiteral("De prognose van het afvalaanbod telt op tot nul. De heffing kan niet berekend "
                                    "worden."));
        return;
    }
    HeffingPerTon_prijspeil_tRef = double(DVref) / (S * 1000.0);
}

void clsHeffing::nietBerekend(const QString &reden)
{
    ui::MsgBox(reden, ui::Buttons::OK, ui::Icon::Exclamation, kTitelBerekening);
    // The years gathered before a zero sum are kept, so the report accessors still list them.
    HeffingPerTon_prijspeil_tRef = 0;
    ValidatieOK = false;
}

// Checks both intAantaljaren and the vector size, because intAantaljaren is a public field that
// callers can change. Position 1 maps to element 0.
size_t clsHeffing::index(qint16 i) const
{
    if (i < 1 || i > intAantaljaren || size_t(i) > m_jaren.size())
        throw platform::Error(vb::kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"),
                              QStringLiteral("clsHeffing"));
    return size_t(i - 1);
}

qint32 clsHeffing::tonnen(qint16 i) const
{
    // Widens to 64 bits before multiplying by 1000, so more than 2,147,483 kilotons raises the
    // overflow error instead of wrapping.
    const qint64 t = qint64(rapAantalKtonPerJaar(i)) * 1000;
    if (t > std::numeric_limits<qint32>::max() || t < std::numeric_limits<qint32>::min())
        throw platform::Error(kErrOverflow, QStringLiteral("Overflow"), QStringLiteral("clsHeffing"));
    return qint32(t);
}

qint32 clsHeffing::rapAantalKtonTotaal() const
{
    // Summed in 64 bits so that the overflow check sees the true total.
    qint64 som = 0;
    for (qint16 i = 1; i <= intAantaljaren; ++i)
        som += rapAantalKtonPerJaar(i);
    if (som > std::numeric_limits<qint32>::max() || som < std::numeric_limits<qint32>::min())
        throw platform::Error(kErrOverflow, QStringLiteral("Overflow"), QStringLiteral("clsHeffing"));
    return qint32(som);
}

qint16 clsHeffing::rapJaar(qint16 i) const
{
    return m_jaren[index(i)];
}
qint32 clsHeffing::rapAantalKtonPerJaar(qint16 i) const
{
    return m_kton[index(i)];
}

double clsHeffing::rapHeffingPerTonInJaar(qint16 i) const
{
    // Indexes the tRef levy with inflation to year i: 10 at tRef 2030 with inflatie 0.02 gives 10
    // × 1.02^5 ≈ 11.04 in 2035.
    return HeffingPerTon_prijspeil_tRef * std::pow(double(1.0f + sngInflatie), double(float(rapJaar(i)) - sngTref));
}

double clsHeffing::rapHeffingInJaar(qint16 i) const
{
    return double(tonnen(i)) * rapHeffingPerTonInJaar(i);
}

double clsHeffing::rapControleDV(qint16 i) const
{
    // Discounts the year's levy income back to tRef. Summed over all years, this gives back DVref
    // up to rounding, which is what makes it a check on the levy.
    return std::pow(double(1.0f + sngRente), double(sngTref - float(rapJaar(i)))) * double(tonnen(i))
           * rapHeffingPerTonInJaar(i);
}

float clsHeffing::rapControleDVsom() const
{
    // Works in kilotons and multiplies by 1000 once at the end, so unlike rapControleDV it never
    // raises the overflow error from tonnen.
    double som = 0;
    for (qint16 i = 1; i <= intAantaljaren; ++i)
        som += std::pow(double(1.0f + sngRente), double(sngTref - float(rapJaar(i)))) * double(rapAantalKtonPerJaar(i))
               * rapHeffingPerTonInJaar(i);
    return float(som * 1000.0);
}

} // namespace calc
