/*
 * Serves one site's tonnage rows from tblTonnage through a recordset with optimistic locking on
 * the object's own connection, bound through koppel so the grid edits it in place. DataMember
 * reopens the rows only when the set is closed or the site id differs from m_geopendeStort.
 * Counting, totalling and validation read clones, so the bound cursor stays where it is.
 * TonnageInJaar and move_NEXT move the bound cursor itself and then call meldRijGewijzigd.
 */
#include "records/clsTonnage.h"

#include "records/field_read.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/text/format.h"
#include "platform/ui/dialogs.h"

#include <limits>

namespace records {

namespace {
// Builds the source tag "clsTonnage.<operation>" that withSource attaches to a rethrown error.
QString foutBron(const char *bewerking)
{
    return QStringLiteral("clsTonnage.") + QLatin1String(bewerking);
}
} // namespace

clsTonnage::clsTonnage(const Context &ctx) : m_ctx(ctx)
{
    m_cn.Open(m_ctx.gstrConnData);
}

clsTonnage::~clsTonnage()
{
    // Releasing saves nothing: the forecast screen calls Move0 before it
    // lets go of the object.
    ontkoppel();
    rsTonnage.Close();
    m_cn.Close();
}

void clsTonnage::psubInitialiseer(qint32 lngStort_ID)
{
    // The binding is released before Open replaces the rows and is made again afterwards, so it
    // only ever holds the newly opened set.
    ontkoppel();
    rsTonnage.Open(QStringLiteral("SELECT * FROM tblTonnage WHERE lngStort_REF=? ORDER BY intkaljaar"), m_cn,
                   db::LockType::Optimistic, {lngStort_ID});
    // Remembered so that a later DataMember for the same site reuses the open rows instead of
    // querying again.
    m_geopendeStort = lngStort_ID;
    koppel(&rsTonnage);
}

db::Recordset *clsTonnage::DataMember(const QString &naam)
{
    if (naam.isEmpty())
        return nullptr;
    // The same name twice, e.g. "12" and then "12", opens the rows once; "13" afterwards reopens
    // them for site 13.
    const qint32 id = vb::CLng(naam);
    if (!rsTonnage.isOpen() || id != m_geopendeStort)
        psubInitialiseer(id);
    return &rsTonnage;
}

bool clsTonnage::heeftRijen() const
{
    return rsTonnage.isOpen() && rsTonnage.RecordCount() > 0;
}

float clsTonnage::TonnageInJaar(qint16 jaar)
{
    try {
        // A forecast without rows has no tonnage for any year.
        if (!heeftRijen()) {
            // A closed set is an error, while an open set without rows gives -9 like a missing
            // year.
            if (!rsTonnage.isOpen())
                throw platform::Error(db::err::kObjectClosed, QStringLiteral("De recordset is gesloten."));
            return -9.0f;
        }
        // Searching from the first row lets Find see every year, wherever the cursor stood before.
        rsTonnage.MoveFirst();
        rsTonnage.Find(QStringLiteral("intkaljaar=") + QString::number(jaar));
        meldRijGewijzigd();
        if (rsTonnage.EOF_())
            return -9.0f;
        return alsSingle(verplichtVeld(rsTonnage, QStringLiteral("lngTonnage"), foutBron("TonnageInJaar")),
                         foutBron("TonnageInJaar"));
    } catch (const platform::Error &e) {
        // Any platform error, including one from verplichtVeld or alsSingle, leaves with this
        // method's source tag.
        throw e.withSource(foutBron("TonnageInJaar"));
    }
}

void clsTonnage::Move0()
{
    // Move(0) is only issued on a current row; a closed set or a cursor before or after the rows
    // does nothing.
    if (!rsTonnage.isOpen() || rsTonnage.BOF() || rsTonnage.EOF_())
        return;
    rsTonnage.Move(0);
}

bool clsTonnage::EOF_() const
{
    return rsTonnage.EOF_();
}
bool clsTonnage::BOF() const
{
    return rsTonnage.BOF();
}

qint32 clsTonnage::TotaalTonnage()
{
    try {
        // Judged by the rows, not by the cursor: a grid that stands before
        // its first row still has a total.
        if (!heeftRijen())
            return 0;
        // The clone walks the rows, so the grid's current row does not move while the total is
        // made.
        db::Recordset kopie = rsTonnage.Clone();
        qint64 som = 0;
        for (kopie.MoveFirst(); !kopie.EOF_(); kopie.MoveNext()) {
            const QVariant v = kopie.Fields(QStringLiteral("lngTonnage")).Value();
            if (!isNullWaarde(v))
                som += v.toLongLong();
            // The check follows each addition. For example, two rows of 2,000,000,000 make
            // 4,000,000,000, which is above 2,147,483,647, so the box is shown and 0 is returned.
            if (som > std::numeric_limits<qint32>::max() || som < std::numeric_limits<qint32>::min()) {
                ui::MsgBox(
                    QStringLiteral("Te hoge waarden voor tonnage ingevoerd. Het totaal kan niet berekend worden. "
                                   "Pas de invoer van het tonnage aan."),
                    ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Overflow-error"));
                return 0;
            }
        }
        return qint32(som);
    } catch (...) {
        return 0;
    }
}

void clsTonnage::lngStort_REF(qint32 lng)
{
    // Before the first row there is no current row, so nothing is set.
    if (rsTonnage.BOF())
        return;
    rsTonnage.Fields(QStringLiteral("lngStort_REF")).setValue(lng);
}

qint32 clsTonnage::AantalRecords() const
{
    if (!heeftRijen())
        return 0;
    db::Recordset kopie = rsTonnage.Clone();
    // The count is taken on a clone after MoveLast, which leaves the bound cursor in place.
    kopie.MoveLast();
    return kopie.RecordCount();
}

QVariant clsTonnage::rapJaartalTonnage() const
{
    return veldOf(rsTonnage, QStringLiteral("intKalJaar"), QStringLiteral("?"));
}

QVariant clsTonnage::rapAantalKton() const
{
    return veldOf(rsTonnage, QStringLiteral("lngTonnage"), QStringLiteral("?"));
}

void clsTonnage::move_NEXT()
{
    rsTonnage.MoveNext();
    meldRijGewijzigd();
}

bool clsTonnage::pfunValideerIngevoerdeData()
{
    bool ok = true;
    if (!heeftRijen())
        return ok;
    // Write the row being entered.
    if (!rsTonnage.BOF() && !rsTonnage.EOF_())
        rsTonnage.Move(0);

    db::Recordset kopie = rsTonnage.Clone();
    // Sorting the clone by year puts repeats and gaps next to each other, so one pass finds both.
    kopie.setSort(QStringLiteral("intKaljaar"));
    kopie.MoveFirst();
    const QVariant eerste = kopie.Fields(QStringLiteral("intKalJaar")).Value();
    if (isNullWaarde(eerste))
        return false;
    // vorige starts one below the first year so that the first row passes both tests. For 2030,
    // 2031, 2033: 2030 follows 2029, 2031 follows 2030, and 2033 is above 2032, so the result is
    // false. For 2031, 2031 the repeat also gives false.
    qint64 vorige = eerste.toLongLong() - 1;
    for (; !kopie.EOF_(); kopie.MoveNext()) {
        const qint64 jaar = kopie.Fields(QStringLiteral("intKalJaar")).Value().toLongLong();
        if (jaar == vorige)
            ok = false; // a year entered twice
        if (jaar > vorige + 1)
            ok = false; // a gap
        vorige = jaar;
    }
    return ok;
}

} // namespace records
