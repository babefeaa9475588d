/*
 * Keeps the facilities of the site that was open at construction in tblInrichting, on the object's
 * own connection and bound through koppel. Each move of the bound cursor is followed by
 * meldRijGewijzigd. Deleting removes the facility's tblAct rows and the facility inside one
 * transaction. Adding saves the row and then creates its node in the context's tree, and deletes
 * the row again if the node fails. Lookup by category and name runs on a filtered clone, so the
 * bound cursor is not filtered.
 */
#include "records/clsVoorz.h"

#include "records/codes.h"
#include "records/field_read.h"
#include "records/site_tree.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/ui/dialogs.h"

namespace records {

namespace {
// Builds the source tag "clsVoorz.<operation>" that is attached to rethrown errors.
QString foutBron(const char *bewerking)
{
    return QStringLiteral("clsVoorz.") + QLatin1String(bewerking);
}

void weigerLegeNaam()
{
    ui::MsgBox(QStringLiteral("Ongeldige naam. Wijziging niet doorgevoerd."), ui::Buttons::OK, ui::Icon::Exclamation,
               QStringLiteral("Bewerking ongeldig"));
}
} // namespace

// The site id is copied once here; a later change of ctx.glngStortID does not affect this object.
clsVoorz::clsVoorz(const Context &ctx) : m_ctx(ctx), m_lngStortID(ctx.glngStortID)
{
    m_cn.Open(m_ctx.gstrConnData);
    rsVoorz.Open(
        QStringLiteral("SELECT * FROM tblInrichting WHERE lngStort_REF=? ORDER BY bytObjectCat_REF, strObject"), m_cn,
        db::LockType::Optimistic, {m_lngStortID});
    koppel(&rsVoorz);
}

clsVoorz::~clsVoorz()
{
    ontkoppel();
    rsVoorz.Close();
    m_cn.Close();
}

db::Recordset *clsVoorz::DataMember(const QString &naam)
{
    return naam.isEmpty() ? nullptr : &rsVoorz;
}

qint32 clsVoorz::AantalRecords()
{
    // Requery brings in rows that other objects added since this one was opened.
    rsVoorz.Requery();
    meldRijGewijzigd();
    if (!heeftRijen())
        return 0;
    db::Recordset kopie = rsVoorz.Clone();
    kopie.MoveLast();
    return kopie.RecordCount();
}

bool clsVoorz::zoekId(qint32 id)
{
    // With no rows, Find is not attempted and the result is false.
    if (!heeftRijen())
        return false;
    rsVoorz.MoveFirst();
    rsVoorz.Find(QStringLiteral("idrInrichting_ID=") + QString::number(id));
    return !rsVoorz.EOF_();
}

void clsVoorz::ActiveerID(qint32 lngIDVoorz)
{
    // Without facilities of its own the object still looks again: another
    // object may have added the site's first facility.
    bool gevonden = zoekId(lngIDVoorz);
    // The set is read again only after a miss, so a facility that is already present costs no
    // requery.
    if (!gevonden) {
        rsVoorz.Requery();
        gevonden = zoekId(lngIDVoorz);
    }
    meldRijGewijzigd();
    // No box is shown when the id was found, or when the site still has no facilities after the
    // requery.
    if (gevonden || !heeftRijen())
        return;
    ui::MsgBox(QStringLiteral("EOF-fout in ActiveerID in clsVoorz (lngIDVoorz=") + QString::number(lngIDVoorz)
                   + QStringLiteral(")"),
               ui::Buttons::OK, ui::Icon::Critical);
}

bool clsVoorz::verwijderVoorz()
{
    // Before the first row there is no current facility to delete.
    if (!heeftRijen() || rsVoorz.BOF())
        return false;
    bool inTransactie = false;
    try {
        // The id is read before the transaction starts, so a missing id fails without opening one.
        const qint32 id =
            alsInt32(verplichtVeld(rsVoorz, QStringLiteral("idrInrichting_ID"), foutBron("verwijderVoorz")),
                     foutBron("verwijderVoorz"));
        m_cn.BeginTrans();
        // Tells the handler whether a rollback is due.
        inTransactie = true;
        // The facility's cost items are deleted first, selected by both the facility id and the
        // site id.
        m_cn.Execute(QStringLiteral("DELETE FROM tblAct WHERE lngInrichting_REF=? AND lngStort_REF=?"),
                     {id, m_lngStortID});
        rsVoorz.Delete();
        m_cn.CommitTrans();
        inTransactie = false;
        rsVoorz.Requery();
        meldRijGewijzigd();
        return true;
    } catch (const platform::Error &e) {
        // A failure of the rollback or of the requery is swallowed, so that the box reports the
        // original error.
        try {
            if (inTransactie) {
                m_cn.RollbackTrans();
                // The row set may already have let the row go.
                rsVoorz.Requery();
                meldRijGewijzigd();
            }
        } catch (...) {
        }
        ui::MsgBox(e.description(), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Fout ") + QString::number(e.number()));
        return false;
    }
}

bool clsVoorz::HernoemVoorzNaam(const QVariant &strNieuweVoorzNaam)
{
    // Null and empty text are refused before any field is touched.
    if (isNullWaarde(strNieuweVoorzNaam) || strNieuweVoorzNaam.toString().isEmpty()) {
        weigerLegeNaam();
        return false;
    }
    try {
        rsVoorz.Fields(QStringLiteral("strObject")).setValue(strNieuweVoorzNaam.toString());
    } catch (const platform::Error &e) {
        throw e.withSource(foutBron("HernoemVoorzNaam"));
    }
    try {
        rsVoorz.Update();
    } catch (const platform::Error &e) {
        // A refused save leaves no edit behind that a later move would write.
        rsVoorz.CancelUpdate();
        throw e.withSource(foutBron("HernoemVoorzNaam"));
    }
    return true;
}

qint32 clsVoorz::ZoekIDvanVoorz(std::uint8_t bytObjectCat_REF, const QString &strVoorz)
{
    if (!heeftRijen())
        return 0;
    rsVoorz.MoveFirst();
    meldRijGewijzigd();
    // Filtering a clone keeps the filter off the row set that the screen is bound to.
    db::Recordset kopie = rsVoorz.Clone();
    kopie.setFilter(QStringLiteral("bytObjectCat_REF=") + QString::number(bytObjectCat_REF));
    if (kopie.RecordCount() == 0)
        return 0;
    // Single quotes in the name are doubled, so a'b is searched as 'a''b'.
    kopie.Find(QStringLiteral("strObject='") + QString(strVoorz).replace(QLatin1Char('\''), QLatin1String("''"))
               + QLatin1Char('\''));
    if (kopie.EOF_())
        return 0;
    return alsInt32(kopie.Fields(QStringLiteral("idrInrichting_ID")).Value(), foutBron("ZoekIDvanVoorz"));
}

QString clsVoorz::VoegVoorzieningToe(std::uint8_t bytObjectCat_ID, const QString &strVoorzNaam)
{
    const QString bron = foutBron("VoegVoorzieningToe");
    try {
        rsVoorz.AddNew();
        try {
            rsVoorz.Fields(QStringLiteral("lngStort_REF")).setValue(m_lngStortID);
            rsVoorz.Fields(QStringLiteral("bytObjectCat_REF")).setValue(bytObjectCat_ID);
            rsVoorz.Fields(QStringLiteral("strObject")).setValue(strVoorzNaam);
            rsVoorz.Update();
        } catch (...) {
            rsVoorz.CancelUpdate();
            meldRijGewijzigd();
            throw;
        }
        meldRijGewijzigd();
        // The id is read after Update, on the row that was just saved.
        const qint32 id = alsInt32(rsVoorz.Fields(QStringLiteral("idrInrichting_ID")).Value(), bron);
        const QString sleutel = keyInrichting(id);
        if (SiteTree *boom = m_ctx.boom) {
            // Zero means that no node was made yet, so the cleanup removes only a node that
            // exists.
            SiteTree::Node knoop = 0;
            try {
                knoop = boom->addChild(keyObjectCat(bytObjectCat_ID));
                ZetNodeEigenschappen(*boom, knoop, strVoorzNaam, sleutel, QStringLiteral("?"), false,
                                     m_ctx.glngKleurVoorz, kImageVoorziening, true);
            } catch (...) {
                // Failures during the cleanup are swallowed, so the caller receives the error from
                // the tree.
                try {
                    if (knoop)
                        boom->remove(knoop);
                    // Deleting the saved row and reading again undoes the add.
                    rsVoorz.Delete();
                    rsVoorz.Requery();
                } catch (...) {
                }
                meldRijGewijzigd();
                throw;
            }
            boom->redraw();
        }
        return sleutel;
    } catch (const platform::Error &e) {
        throw e.withSource(bron);
    }
}

void clsVoorz::moveNext()
{
    rsVoorz.MoveNext();
    meldRijGewijzigd();
}

std::uint8_t clsVoorz::bytObjectCat_ID() const
{
    return alsByte(verplichtVeld(rsVoorz, QStringLiteral("bytObjectCat_REF"), foutBron("bytObjectCat_ID")),
                   foutBron("bytObjectCat_ID"));
}

QString clsVoorz::ObjectCat() const
{
    // A category without a name, e.g. 9, is shown as "?".
    const QString naam = objectCatNaam(bytObjectCat_ID());
    return naam.isEmpty() ? QStringLiteral("?") : naam;
}

QString clsVoorz::VoorzieningNaam() const
{
    return alsTekst(verplichtVeld(rsVoorz, QStringLiteral("strObject"), foutBron("VoorzieningNaam")));
}

} // namespace records
