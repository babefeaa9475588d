/*
 * Holds a read-only recordset of cost items for one site, joined to their facility and object
 * category, and formats its current row for the input-data report. The constructor opens the
 * connection and runs the query with the site id as its parameter. Callers then sort, move to the
 * first row and step through the rows, reading each column through accessors that show Null as "?"
 * or as nothing. The start, end, frequency and price texts depend on the row's option fields, and
 * combined items show a placeholder instead.
 */
#include "reports/clsActRapInvoer.h"

#include "records/field_read.h"

#include "platform/db/jet_types.h"

namespace reports {

clsActRapInvoer::clsActRapInvoer(const records::Context &ctx)
{
    // The connection must be open before the query runs on it, and m_cn is declared before rsRap,
    // so it is constructed first.
    m_cn.Open(ctx.gstrConnData);
    rsRap.Open(QStringLiteral("SELECT tblAct.*, tblInrichting.bytObjectCat_REF, tblObjectCat.strObjectCat,"
                              " tblInrichting.strObject"
                              " FROM tblObjectCat INNER JOIN (tblInrichting INNER JOIN tblAct"
                              " ON tblInrichting.idrInrichting_ID = tblAct.lngInrichting_REF)"
                              " ON tblObjectCat.bytObjectCat_ID = tblInrichting.bytObjectCat_REF"
                              " WHERE tblInrichting.lngStort_REF=?"),
               m_cn, db::LockType::ReadOnly, {ctx.glngStortID});
}

qint32 clsActRapInvoer::AantalRecords()
{
    // An empty result returns 0 without moving.
    if (rsRap.RecordCount() == 0)
        return 0;
    rsRap.MoveFirst();
    return rsRap.RecordCount();
}

void clsActRapInvoer::rapSorteerOp(const QString &strRubriekOfObjCat)
{
    // The match is exact and case-sensitive, so "objcat" leaves the order unchanged.
    if (strRubriekOfObjCat == QLatin1String("ObjCat"))
        rsRap.setSort(QStringLiteral("bytObjectCat_REF ASC, strObject ASC, bytRubriek_REF ASC, strAct ASC"));
    else if (strRubriekOfObjCat == QLatin1String("Rubriek"))
        rsRap.setSort(QStringLiteral("bytRubriek_REF ASC , bytObjectCat_REF ASC, strObject ASC, strAct ASC"));
}

void clsActRapInvoer::rapRsActMoveFirst()
{
    rsRap.MoveFirst();
}

void clsActRapInvoer::GaNaarVolgendeRecord()
{
    rsRap.MoveNext();
}

db::Recordset *clsActRapInvoer::DataMember(const QString &naam)
{
    return naam.isEmpty() ? nullptr : &rsRap;
}

QVariant clsActRapInvoer::veld(const char *naam) const
{
    return rsRap.Fields(QLatin1String(naam)).Value();
}

int clsActRapInvoer::optie(const char *naam) const
{
    const QVariant v = veld(naam);
    // A Null option counts as 0, which falls to the default branch of each switch below.
    return db::isNull(v) ? 0 : v.toInt();
}

bool clsActRapInvoer::gecombineerd() const
{
    // Only the value 1 marks a combined item; any other value, including Null, does not.
    return optie("bytCombineer") == 1;
}

QString clsActRapInvoer::n(const char *naam) const
{
    const QVariant v = veld(naam);
    // The "?" keeps a missing number visible inside a composed text.
    return db::isNull(v) ? QStringLiteral("?") : records::alsTekst(v);
}

QString clsActRapInvoer::tekst(const char *naam) const
{
    return records::alsTekst(veld(naam));
}

qint32 clsActRapInvoer::rapAct_ID() const
{
    return veld("idrAct_ID").toInt();
}
QString clsActRapInvoer::rapKostenpost() const
{
    return tekst("strAct");
}
QString clsActRapInvoer::rapObjectCat() const
{
    return tekst("strObjectCat");
}
QString clsActRapInvoer::rapVoorz() const
{
    return tekst("strObject");
}
std::uint8_t clsActRapInvoer::rapIsQor() const
{
    return std::uint8_t(optie("bytIsQOR"));
}
qint32 clsActRapInvoer::rapChecklistItemREF() const
{
    return optie("lngClitem_REF");
}
QString clsActRapInvoer::rapVerwijzingNazorgplan() const
{
    return tekst("strNazorgplanRef");
}
QString clsActRapInvoer::rapOpmerkingen() const
{
    return tekst("strOpm");
}

QString clsActRapInvoer::rapTstart() const
{
    if (gecombineerd())
        return QStringLiteral("-");
    QString basis;
    // Example: option 1, intStartAbs 2030, bytStartBA 1 and intStartBA 5 give "2030 * + 5 #". With
    // an option other than 1 or 2, the base is empty and the result is " + 5 #".
    switch (optie("bytOptieStart")) {
    case 1:
        basis = n("intStartAbs") + QStringLiteral(" *");
        break;
    case 2:
        basis = n("intStartRel");
        break;
    default:
        break;
    }
    if (optie("bytStartBA") == 1)
        return basis + QStringLiteral(" + ") + tekst("intStartBA") + QStringLiteral(" #");
    return basis;
}

QString clsActRapInvoer::rapTeind() const
{
    if (gecombineerd())
        return QStringLiteral("-");
    // For an end after construction, only the offset is shown, and nothing at all unless the start
    // option is 1 or 2. For example, start option 2 with intEindBA 3 gives " + 3 #".
    if (optie("bytEindBA") == 1) {
        const int start = optie("bytOptieStart");
        return start == 1 || start == 2 ? QStringLiteral(" + ") + tekst("intEindBA") + QStringLiteral(" #") : QString();
    }
    switch (optie("bytOptieEind")) {
    case 1:
        return n("intEindAbs") + QStringLiteral(" *");
    case 2:
        return n("intEindRel");
    case 3:
        // End option 3 shows "-" for a one-time item and "oo" for every other frequency.
        return optie("bytOptieFreq") == 1 ? QStringLiteral("-") : QStringLiteral("oo");
    default:
        return QString();
    }
}

QString clsActRapInvoer::rapFreq() const
{
    if (gecombineerd())
        return QStringLiteral("-");
    switch (optie("bytOptieFreq")) {
    case 1:
        return QStringLiteral("eenm.");
    case 2:
        // With intFreqX 4, option 2 gives "4x per jr" and option 3 gives "1x per 4 jr".
        return n("intFreqX") + QStringLiteral("x per jr");
    case 3:
        return QStringLiteral("1x per ") + n("intFreqX") + QStringLiteral(" jr");
    default:
        return QString();
    }
}

QString clsActRapInvoer::rapPrijsPerKeer() const
{
    if (gecombineerd())
        return QStringLiteral("zie combinatiepost");
    switch (optie("bytOptieKosten")) {
    case 1:
        // Each part is the field's text, or "?" when it is Null. For example, 2 and 1000 give "2 %
        // x €1000".
        return n("sngPercInvest") + QStringLiteral(" % x €") + n("sngKostenInvest");
    case 2:
        return QStringLiteral(" €") + n("sngKostenTotaal");
    case 3:
        // A missing unit shows as "?" after the slash.
        return n("sngAantal") + QStringLiteral(" x €") + n("sngKostenPE") + QStringLiteral("/") + n("strEenheid");
    default:
        return QString();
    }
}

} // namespace reports
