/*
 * Manages the cost items (tblAct rows) of one site, m_lngStortID, through a pessimistically locked
 * recordset that stays open for the object's life and is bound to screen controls through
 * GebondenRecord. A new item comes from a checklist item, from a user-given name, or from a copy
 * of the current row as another phase. Each path fills a pending AddNew row, notifies listeners
 * and adds a site-tree node; on failure it removes the node and cancels only the row it added.
 * Pending edits are written by UpdateNu/Bewaar, which several operations call first and the
 * destructor calls last. Renames and multi-phase deletes treat rows with the same name
 * (case-insensitive) and facility as one item, and run in a transaction on m_cn.
 */
#include "records/clsAct.h"

#include "records/act_checks.h"
#include "records/act_sentence.h"
#include "records/clsVoorz.h"
#include "records/codes.h"
#include "records/field_read.h"
#include "records/site_tree.h"

#include "checklist/clsCL.h"
#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/db/jet_collation.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/dialogs.h"

#include <vector>

namespace records {

namespace {
QString foutBron(const char *bewerking)
{
    // For example, "ForceDirty" gives the source "clsAct.ForceDirty".
    return QStringLiteral("clsAct.") + QLatin1String(bewerking);
}

void toonFoutvensters(const QString &tekst, const QString &titel, const platform::Error &e)
{
    // Two boxes appear in turn: the caller's own text first, then the error's description under a
    // title with its number.
    ui::MsgBox(tekst, ui::Buttons::OK, ui::Icon::Exclamation, titel);
    ui::MsgBox(e.description(), ui::Buttons::OK, ui::Icon::Critical,
               QStringLiteral("fout ") + QString::number(e.number()));
}

bool zelfdeGetal(const QVariant &v, double n)
{
    // A null value never matches, so a row without a facility equals no id, not even 0.
    return !isNullWaarde(v) && v.toDouble() == n;
}

// Names compare as the data file compares text: case does not count.
bool zelfdeNaam(const QVariant &v, const QString &naam)
{
    return !isNullWaarde(v) && db::compareJetText(v.toString(), naam) == 0;
}
} // namespace

clsAct::clsAct(const Context &ctx) : m_ctx(ctx), m_lngStortID(ctx.glngStortID)
{
    m_cn.Open(m_ctx.gstrConnData);
    rsAct.Open(QStringLiteral("SELECT * FROM tblAct WHERE lngStort_REF=?"), m_cn, db::LockType::Pessimistic,
               {m_lngStortID});
    rsAct.Fields(QStringLiteral("idrAct_ID")).setOptimize(true);
    // koppel subscribes only to an open recordset, so it must come after Open.
    koppel(&rsAct);
}

clsAct::~clsAct()
{
    // A destructor must not throw. Whatever the save does, the object still unbinds and closes
    // afterwards.
    try {
        UpdateNu();
    } catch (...) {
        // UpdateNu reports its own failures.
    }
    // ontkoppel comes before Close because it removes the change listener only while the recordset
    // is open.
    ontkoppel();
    rsAct.Close();
    m_cn.Close();
}

db::Recordset *clsAct::DataMember(const QString &naam)
{
    // Any non-empty name gives the same recordset; an empty name gives null.
    return naam.isEmpty() ? nullptr : &rsAct;
}

qint32 clsAct::Voorz_ID() const
{
    return alsInt32(verplichtVeld(rsAct, kVeldInrichting, foutBron("Voorz_ID")), foutBron("Voorz_ID"));
}

void clsAct::ForceDirty()
{
    try {
        // Writing the time stamp puts the row into an edit, so the next Bewaar has a pending
        // change to write.
        rsAct.Fields(QStringLiteral("dtmMut")).setValue(QDateTime::currentDateTime());
    } catch (const platform::Error &e) {
        throw e.withSource(foutBron("ForceDirty"));
    }
}

bool clsAct::UpdateNu()
{
    try {
        Bewaar();
    } catch (const platform::Error &e) {
        toonFoutvensters(QStringLiteral("Er is een fout opgetreden bij het opslaan van het record."),
                         QStringLiteral("Fout bij opslaan"), e);
        return false;
    }
    return true;
}

void clsAct::Bewaar()
{
    // With no open recordset, no current row or no pending edit there is nothing to write, and
    // UpdateNu then counts as a success.
    if (!rsAct.isOpen() || rsAct.BOF() || rsAct.EOF_() || rsAct.EditMode() == db::EditMode::None)
        return;
    // The edit mode must be read before Update, which ends it.
    const bool wasNieuw = rsAct.EditMode() == db::EditMode::Add;
    rsAct.Update();
    if (wasNieuw)
        meldRijGewijzigd(); // the new row has its id now
}

bool clsAct::EOF_() const
{
    return rsAct.EOF_();
}

bool clsAct::ActiveerID(qint32 lngIDAct)
{
    // The pending edit is saved first. If that fails, rsAct stays on its row and the item is not
    // activated.
    if (!UpdateNu())
        return false;
    try {
        // The search runs on a clone, so rsAct moves only through the bookmark of a row that was
        // found.
        db::Recordset kloon = rsAct.Clone();
        if (kloon.RecordCount() > 0)
            kloon.Find(QStringLiteral("idrAct_ID=") + QString::number(lngIDAct));
        if (kloon.RecordCount() == 0 || kloon.EOF_()) {
            ui::MsgBox(QStringLiteral("EOF-fout in ActiveerID(lngIDAct as long)"), ui::Buttons::OK, ui::Icon::Critical);
            // No current row: a later edit cannot land on another item.
            if (rsAct.RecordCount() > 0) {
                // MoveLast followed by MoveNext leaves rsAct at EOF.
                rsAct.MoveLast();
                rsAct.MoveNext();
            }
            meldRijGewijzigd();
            return false;
        }
        rsAct.setBookmark(kloon.Bookmark());
        meldRijGewijzigd();
        return true;
    } catch (const platform::Error &e) {
        toonFoutvensters(QStringLiteral("Er is een fout opgetreden bij het activeren van het record."),
                         QStringLiteral("Fout bij activeren"), e);
        return false;
    }
}

qint32 clsAct::idrAct_ID() const
{
    return alsInt32(verplichtVeld(rsAct, QStringLiteral("idrAct_ID"), foutBron("idrAct_ID")), foutBron("idrAct_ID"));
}

// noexcept because it runs inside catch blocks; a tree failure is swallowed so that the original
// error is the one reported.
void clsAct::verwijderKnoop(SiteTree::Node knoop) noexcept
{
    if (!knoop || !m_ctx.boom)
        return;
    try {
        m_ctx.boom->remove(knoop);
    } catch (...) {
    }
}

void clsAct::toevoegenMislukt(const platform::Error &fout, bool rijToegevoegd)
{
    // Drop the half-filled new row: a later save must not write it. Only the
    // row this operation added: when the save of an earlier pending new row
    // failed first, that row is the user's and stays pending.
    try {
        if (rijToegevoegd && rsAct.EditMode() == db::EditMode::Add)
            rsAct.CancelUpdate();
    } catch (...) {
    }
    meldRijGewijzigd();
    ui::resetCursor();
    ui::MsgBox(fout.description(), ui::Buttons::OK, ui::Icon::Critical,
               QStringLiteral("Fout ") + QString::number(fout.number()));
}

bool clsAct::VoegToe_CLitem(qint32 lngCLitem_ID)
{
    ui::setBusyCursor();
    SiteTree::Node knoop = 0;
    bool toegevoegd = false;
    try {
        checklist::clsCL cl(m_ctx.gstrConnCL);
        cl.initializeCL(m_ctx.gintCL_ID);
        // A failed GaNaarItem only shows a message; the fields below are then read from wherever
        // cl stands.
        if (!cl.GaNaarItem(lngCLitem_ID))
            ui::MsgBox(QStringLiteral("Fout bij VoegToe_CLitem(") + QString::number(lngCLitem_ID) + QStringLiteral(")"),
                       ui::Buttons::OK, ui::Icon::Critical);
        // The raw item row, for the flags that may be empty.
        const db::Recordset *item = cl.DataMember(QStringLiteral("tblCLItem"));
        // A null flag reads as 0; any other value goes through alsByte, which can throw.
        const auto itemByteOf0 = [item](const char *kolom) {
            const QVariant v = item->Fields(QLatin1String(kolom)).Value();
            return isNullWaarde(v) ? 0 : int(alsByte(v, foutBron("VoegToe_CLitem")));
        };

        // The facility: found by category and name, or made.
        const std::uint8_t categorie = cl.bytObjectCat_ID();
        const QString voorzieningNaam = alsTekst(cl.Voorziening());
        qint32 voorziening = 0;
        {
            clsVoorz voorz(m_ctx);
            voorziening = voorz.ZoekIDvanVoorz(categorie, voorzieningNaam);
            // 0 means the category and name were not found. The facility is then added and looked
            // up again for its id.
            if (voorziening == 0) {
                voorz.VoegVoorzieningToe(categorie, voorzieningNaam);
                voorziening = voorz.ZoekIDvanVoorz(categorie, voorzieningNaam);
            }
        }

        const auto zet = [this](const QString &veld, const QVariant &v) { rsAct.Fields(veld).setValue(v); };
        rsAct.AddNew();
        // Set right after AddNew, so the failure path cancels this row and not an earlier pending
        // one.
        toegevoegd = true;
        zet(QStringLiteral("lngStort_REF"), m_lngStortID);
        zet(kVeldInrichting, voorziening);
        const std::uint8_t rubriek = cl.bytRubriek_REF();
        zet(kVeldRubriek, rubriek);
        zet(kVeldStrAct, cl.Omschrijving());
        const int startBA = itemByteOf0("bytStartBA");
        zet(QStringLiteral("bytStartBA"), startBA);
        // When bytStartBA is 1 the year goes to intStartBA and the start option is forced to 1;
        // otherwise it goes to intStartRel with the checklist's own start option.
        if (startBA != 1) {
            zet(QStringLiteral("intStartRel"), cl.Startjaar());
            zet(QStringLiteral("bytOptieStart"), cl.bytOptieStartX());
        } else {
            zet(QStringLiteral("intStartBA"), cl.Startjaar());
            zet(QStringLiteral("bytOptieStart"), 1);
        }
        const std::uint8_t optieEind = cl.bytOptieEind();
        zet(QStringLiteral("bytOptieEind"), optieEind);
        const int eindBA = itemByteOf0("bytEindBA");
        zet(QStringLiteral("bytEindBA"), eindBA);
        // Option 3 (perpetual) gets no end year. Otherwise the year goes to intEindBA when eindBA
        // is 1, else to intEindRel.
        if (optieEind != 3)
            zet(eindBA != 1 ? QStringLiteral("intEindRel") : QStringLiteral("intEindBA"), cl.Eindjaar());
        const std::uint8_t optieKosten = cl.bytOptieKosten();
        zet(QStringLiteral("bytOptieKosten"), optieKosten);
        // Only the cost fields of the chosen option are filled; option 2, for instance, sets only
        // sngKostenTotaal.
        if (optieKosten == 1) {
            zet(QStringLiteral("sngPercInvest"), cl.InvPercGEM());
            zet(QStringLiteral("sngKostenInvest"), cl.InvKostenGEM());
        } else if (optieKosten == 2) {
            zet(QStringLiteral("sngKostenTotaal"), cl.KostenTotaalGEM());
        } else if (optieKosten == 3) {
            zet(QStringLiteral("sngKostenPE"), cl.PrijsPEgem());
        }
        zet(QStringLiteral("strEenheid"), cl.Eenheid());
        zet(QStringLiteral("sngAantal"), cl.AantalGEM());
        zet(QStringLiteral("bytOptieFreq"), cl.bytOptieFreq());
        zet(QStringLiteral("intFreqX"), cl.freqXGEM());
        zet(kVeldIsQOR, 1);
        zet(QStringLiteral("lngClitem_REF"), lngCLitem_ID);
        zet(QStringLiteral("bytCombineer"), 0);
        const std::uint8_t type = cl.bytTypeVervangingsToeslag();
        zet(kVeldTypeToeslag, type);
        // Types 0 and 1 clear the percentage and type 3 takes the small-works value. Type 2 takes
        // the mean of min and max, so min 10 and max 20 give 15. Any other type leaves the field
        // untouched.
        if (type == 0 || type == 1)
            zet(kVeldToeslagPerc, QVariant());
        else if (type == 2)
            zet(kVeldToeslagPerc,
                (cl.sngVervangingstoeslagGroteWerkenMin() + cl.sngVervangingstoeslagGroteWerkenMax()) / 2.0f);
        else if (type == 3)
            zet(kVeldToeslagPerc, cl.sngVervangingstoeslagKleineWerken());
        zet(QStringLiteral("dtmMut"), QDateTime::currentDateTime());
        meldRijGewijzigd();

        if (SiteTree *boom = m_ctx.boom) {
            // The node hangs under the facility's key and gets kKeyActNew, because the unsaved row
            // has no id yet.
            knoop = boom->addChild(keyInrichting(voorziening));
            ZetNodeEigenschappen(*boom, knoop, alsTekst(rsAct.Fields(kVeldStrAct).Value()), kKeyActNew,
                                 alsTekst(rsAct.Fields(kVeldIsQOR).Value()), false, m_ctx.glngKleurAct, rubriek, true);
        }
        ui::resetCursor();
        return true;
    } catch (const platform::Error &e) {
        verwijderKnoop(knoop);
        toevoegenMislukt(e.withSource(foutBron("VoegToe_CLitem")), toegevoegd);
        return false;
    }
}

bool clsAct::ActiviteitBestaatAl(const QString &strNaam, qint32 lngInrichting_REF) const
{
    // Scanning a clone leaves the current row alone. The answer is true as soon as one row has
    // both the name (ignoring case) and the facility.
    db::Recordset kloon = rsAct.Clone();
    for (kloon.MoveFirst(); !kloon.EOF_(); kloon.MoveNext()) {
        if (!zelfdeNaam(kloon.Fields(kVeldStrAct).Value(), strNaam))
            continue;
        if (zelfdeGetal(kloon.Fields(kVeldInrichting).Value(), lngInrichting_REF))
            return true;
    }
    return false;
}

QString clsAct::VoegToe_CustomAct(const QString &strNaam, qint32 lngInrichting_REF, std::uint8_t bytRubriek_REF)
{
    ui::setBusyCursor();
    SiteTree::Node knoop = 0;
    bool toegevoegd = false;
    try {
        const auto zet = [this](const QString &veld, const QVariant &v) { rsAct.Fields(veld).setValue(v); };
        // A custom item starts at relative year 1, runs for ever and uses the total-cost option,
        // with no checklist flag and no surcharge. The frequency option is 3 for rubriek 5,
        // otherwise 2. Success returns "NEW", failure an empty string.
        rsAct.AddNew();
        toegevoegd = true;
        zet(QStringLiteral("lngStort_REF"), m_lngStortID);
        zet(kVeldInrichting, lngInrichting_REF);
        zet(kVeldRubriek, bytRubriek_REF);
        zet(kVeldStrAct, strNaam);
        zet(QStringLiteral("bytOptieStart"), 2);
        zet(QStringLiteral("intStartRel"), 1);
        zet(QStringLiteral("bytOptieEind"), 3);
        zet(QStringLiteral("bytOptieKosten"), 2);
        zet(QStringLiteral("bytEindBA"), 0);
        zet(QStringLiteral("bytStartBA"), 0);
        zet(kVeldIsQOR, 0);
        zet(kVeldTypeToeslag, 0);
        zet(QStringLiteral("bytOptieFreq"), bytRubriek_REF == 5 ? 3 : 2);
        zet(QStringLiteral("bytCombineer"), 0);
        zet(QStringLiteral("dtmMut"), QDateTime::currentDateTime());
        meldRijGewijzigd();

        if (SiteTree *boom = m_ctx.boom) {
            knoop = boom->addChild(keyInrichting(lngInrichting_REF));
            ZetNodeEigenschappen(*boom, knoop, strNaam, kKeyActNew, QStringLiteral("0"), false, m_ctx.glngKleurAct,
                                 bytRubriek_REF, true);
        }
        ui::resetCursor();
        return QStringLiteral("NEW");
    } catch (const platform::Error &e) {
        verwijderKnoop(knoop);
        toevoegenMislukt(e.withSource(foutBron("VoegToe_CustomAct")), toegevoegd);
        return QString();
    }
}

qint32 clsAct::AantalRecords() const
{
    if (rsAct.RecordCount() == 0)
        return 0;
    // The count is read after MoveLast on a clone, so rsAct keeps its current row.
    db::Recordset kloon = rsAct.Clone();
    kloon.MoveLast();
    return kloon.RecordCount();
}

bool clsAct::Dupliceer_Act(qint16 intAantalDeelfasesBeforeToevoegen)
{
    ui::setBusyCursor();
    SiteTree::Node knoop = 0;
    bool toegevoegd = false;
    try {
        db::Recordset bron = rsAct.Clone();
        // The clone is put on the current row before AddNew, because AddNew takes rsAct off that
        // row.
        bron.setBookmark(rsAct.Bookmark());
        rsAct.AddNew(); // saves the source's pending edit first
        toegevoegd = true;
        const int aantal = rsAct.FieldCount();
        // Every field except the id is copied. Null source values are skipped, so the new row
        // keeps its own defaults there.
        for (int i = 0; i < aantal; ++i) {
            if (rsAct.Fields(i).Name().compare(QLatin1String("idrAct_ID"), Qt::CaseInsensitive) == 0)
                continue;
            const QVariant v = bron.Fields(i).Value();
            if (!isNullWaarde(v))
                rsAct.Fields(i).setValue(v);
        }
        // The four year fields are cleared, so the new phase does not inherit the source's period.
        for (const char *jaar : {"intStartRel", "intStartAbs", "intEindRel", "intEindAbs"})
            rsAct.Fields(QLatin1String(jaar)).setValue(QVariant());
        rsAct.Fields(QStringLiteral("dtmMut")).setValue(QDateTime::currentDateTime());
        meldRijGewijzigd();

        if (SiteTree *boom = m_ctx.boom) {
            // verplichtVeld throws when the source has no id, and the error path then cancels the
            // new row.
            const QString ouderSleutel =
                keyAct(alsInt32(verplichtVeld(bron, QStringLiteral("idrAct_ID"), foutBron("Dupliceer_Act")),
                                foutBron("Dupliceer_Act")));
            knoop = boom->addChild(ouderSleutel);
            // With intAantalDeelfasesBeforeToevoegen 1 the new node reads "{2e fase}".
            ZetNodeEigenschappen(*boom, knoop,
                                 QStringLiteral("{") + QString::number(intAantalDeelfasesBeforeToevoegen + 1)
                                     + QStringLiteral("e fase}"),
                                 kKeyActNew, alsTekst(bron.Fields(kVeldIsQOR).Value()), false, 0, kImageFase, true);
            // The first phase's text is marked once, when its item gets a
            // second phase.
            const QString eersteFase = QStringLiteral(" {1e fase}");
            const SiteTree::Node ouder = boom->find(ouderSleutel);
            // The mark is added only on the step from one phase to two, and the endsWith test
            // keeps it from being added twice.
            if (intAantalDeelfasesBeforeToevoegen == 1 && !boom->text(ouder).endsWith(eersteFase))
                boom->setText(ouder, boom->text(ouder) + eersteFase);
        }
        ui::resetCursor();
        return true;
    } catch (const platform::Error &e) {
        verwijderKnoop(knoop);
        toevoegenMislukt(e.withSource(foutBron("Dupliceer_Act")), toegevoegd);
        return false;
    }
}

bool clsAct::pfunHernoemActNaamOfRubriek(const QVariant &strNieuweActNaam, std::uint8_t bytNieuweRubriek)
{
    // A null or empty name is refused with a message and nothing is changed.
    if (isNullWaarde(strNieuweActNaam) || strNieuweActNaam.toString().isEmpty()) {
        ui::MsgBox(QStringLiteral("Ongeldige naam. Wijziging niet doorgevoerd."), ui::Buttons::OK,
                   ui::Icon::Exclamation, QStringLiteral("Bewerking ongeldig"));
        return false;
    }
    const QString bron = foutBron("pfunHernoemActNaamOfRubriek");
    const QString nieuweNaam = strNieuweActNaam.toString();

    // The rows of the item as they stand before any change.
    const QVariant oudeNaamWaarde = verplichtVeld(rsAct, kVeldStrAct, bron);
    const QString oudeNaam = oudeNaamWaarde.toString();
    const QVariant voorziening = verplichtVeld(rsAct, kVeldInrichting, bron);
    // This is read before the loop because the clone writes to the same row that rsAct stands on.
    const bool huidigeWas5 = zelfdeGetal(rsAct.Fields(kVeldRubriek).Value(), 5);

    // What each written row held, to put the shared rows back when the
    // change as a whole fails.
    struct Herstel {
        QVariant bladwijzer;
        std::vector<std::pair<QString, QVariant>> waarden;
    };
    std::vector<Herstel> geschreven;
    db::Recordset kloon = rsAct.Clone();
    m_cn.BeginTrans();
    try {
        // A bytNieuweRubriek of 0 keeps each row's rubriek and changes only the name.
        for (kloon.MoveFirst(); !kloon.EOF_(); kloon.MoveNext()) {
            if (!zelfdeNaam(kloon.Fields(kVeldStrAct).Value(), oudeNaam)
                || !zelfdeGetal(kloon.Fields(kVeldInrichting).Value(), voorziening.toDouble()))
                continue;
            Herstel herstel{kloon.Bookmark(), {}};
            // These are the four fields this loop can change; they are kept so a failed rename can
            // put them back.
            for (const QString &f : {kVeldStrAct, kVeldRubriek, kVeldTypeToeslag, kVeldToeslagPerc})
                herstel.waarden.emplace_back(f, kloon.Fields(f).Value());
            kloon.Fields(kVeldStrAct).setValue(nieuweNaam);
            if (bytNieuweRubriek != 0) {
                // Each row is judged by its own rubriek: leaving rubriek 5 resets the surcharge
                // type to 0 and clears its percentage.
                if (zelfdeGetal(kloon.Fields(kVeldRubriek).Value(), 5) && bytNieuweRubriek != 5) {
                    kloon.Fields(kVeldTypeToeslag).setValue(0);
                    kloon.Fields(kVeldToeslagPerc).setValue(QVariant());
                }
                kloon.Fields(kVeldRubriek).setValue(bytNieuweRubriek);
            }
            kloon.Update();
            // A row enters the list only after its Update succeeded. A row that failed halfway is
            // cancelled below instead.
            geschreven.push_back(std::move(herstel));
        }
        m_cn.CommitTrans();
    } catch (const platform::Error &e) {
        try {
            // This cancels the edit of the row that was being written when the error came.
            kloon.CancelUpdate();
        } catch (...) {
        }
        try {
            m_cn.RollbackTrans();
        } catch (...) {
        }
        // The file is as it was; bring the rows in memory back to it.
        for (const Herstel &herstel : geschreven) {
            try {
                // A row whose restore fails is cancelled, and the loop goes on with the remaining
                // rows.
                kloon.setBookmark(herstel.bladwijzer);
                for (const auto &[f, v] : herstel.waarden)
                    kloon.Fields(f).setValue(v);
                kloon.Update();
            } catch (...) {
                try {
                    kloon.CancelUpdate();
                } catch (...) {
                }
            }
        }
        // The original error leaves the method once the rows in memory have been put back.
        throw e.withSource(bron);
    }

    // Let the bound controls show the new values (pending until UpdateNu).
    try {
        rsAct.Fields(kVeldStrAct).setValue(nieuweNaam);
        if (bytNieuweRubriek != 0) {
            // huidigeWas5 comes from before the loop, because the clone has by now changed the
            // rubriek of this shared row.
            if (huidigeWas5 && bytNieuweRubriek != 5) {
                rsAct.Fields(kVeldTypeToeslag).setValue(0);
                rsAct.Fields(kVeldToeslagPerc).setValue(QVariant());
            }
            rsAct.Fields(kVeldRubriek).setValue(bytNieuweRubriek);
        }
    } catch (const platform::Error &e) {
        throw e.withSource(bron);
    }
    // The second cursor changed the shared row first, so the assignments
    // above may have changed nothing that this object shows: tell the
    // listeners anyway.
    meldRijGewijzigd();
    return true;
}

bool clsAct::verwijderAct()
{
    try {
        // After the delete, rsAct moves to the next row or the last one. Any error is shown and
        // gives false.
        rsAct.Delete();
        MoveVolgendeOfLaatste();
        meldRijGewijzigd();
        return true;
    } catch (const platform::Error &e) {
        ui::MsgBox(e.description(), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Fout ") + QString::number(e.number()));
        return false;
    }
}

QList<qint32> clsAct::verwijderActMetAlleFases()
{
    // A pending edit is saved first; when that fails nothing is deleted and the list is empty.
    if (!UpdateNu())
        return {};
    const QString bron = foutBron("verwijderActMetAlleFases");
    QList<qint32> ids;
    bool inTransactie = false;
    try {
        // The current row's name and facility decide which rows are phases of the same item; their
        // ids are collected first.
        const QString naam = alsTekst(verplichtVeld(rsAct, kVeldStrAct, bron));
        const double voorziening = verplichtVeld(rsAct, kVeldInrichting, bron).toDouble();
        db::Recordset kloon = rsAct.Clone();
        for (kloon.MoveFirst(); !kloon.EOF_(); kloon.MoveNext()) {
            if (zelfdeNaam(kloon.Fields(kVeldStrAct).Value(), naam)
                && zelfdeGetal(kloon.Fields(kVeldInrichting).Value(), voorziening))
                ids << alsInt32(kloon.Fields(QStringLiteral("idrAct_ID")).Value(), bron);
        }
        // The file first, in one transaction; the rows in memory follow once
        // it has been committed.
        m_cn.BeginTrans();
        inTransactie = true;
        for (qint32 id : std::as_const(ids))
            m_cn.Execute(QStringLiteral("DELETE FROM tblAct WHERE idrAct_ID=?"), {id});
        m_cn.CommitTrans();
        inTransactie = false;
        for (qint32 id : std::as_const(ids)) {
            kloon.MoveFirst();
            kloon.Find(QStringLiteral("idrAct_ID=") + QString::number(id));
            // Rows that are not found in memory are skipped.
            if (!kloon.EOF_())
                kloon.Delete();
        }
        // This moves rsAct off the deleted row and notifies the listeners.
        MoveVolgendeOfLaatste();
        return ids;
    } catch (const platform::Error &e) {
        // A rollback is tried only while the transaction is still open, that is, before
        // CommitTrans succeeded.
        if (inTransactie) {
            try {
                m_cn.RollbackTrans();
            } catch (...) {
            }
        }
        ui::MsgBox(e.description(), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Fout ") + QString::number(e.number()));
        return {};
    }
}

QString checklistVerwijzingenUitRijen(const db::Recordset &rijen, int fQOR, int fClitemRef,
                                      const std::function<bool(const db::Recordset &)> &telt)
{
    // The result has the form "|a|b|": each counted row whose checklist flag is non-null and
    // non-zero adds "|" and its reference text. With no such rows the result is "|". A null telt
    // counts every row.
    QString verwijzingen;
    db::Recordset kloon = rijen.Clone();
    for (kloon.MoveFirst(); !kloon.EOF_(); kloon.MoveNext()) {
        if (telt && !telt(kloon))
            continue;
        const QVariant q = kloon.Fields(fQOR).Value();
        if (isNullWaarde(q) || q.toDouble() == 0)
            continue;
        verwijzingen += QLatin1Char('|') + tekstVoorSamenvoegen(kloon.Fields(fClitemRef).Value());
    }
    return verwijzingen + QLatin1Char('|');
}

QString clsAct::strAlleChecklistRefs() const
{
    return checklistVerwijzingenUitRijen(rsAct, rsAct.fieldIndex(kVeldIsQOR),
                                         rsAct.fieldIndex(QStringLiteral("lngClitem_REF")));
}

QString clsAct::strActHuidig() const
{
    return alsTekst(verplichtVeld(rsAct, kVeldStrAct, foutBron("strActHuidig")));
}

void clsAct::IsQOR(const QVariant &waarde)
{
    try {
        rsAct.Fields(kVeldIsQOR).setValue(waarde);
    } catch (const platform::Error &e) {
        throw e.withSource(foutBron("IsQOR"));
    }
}

std::uint8_t clsAct::IsQOR() const
{
    // With no rows, or before the first one, the answer is 0 instead of an error.
    if (rsAct.RecordCount() == 0 || rsAct.BOF())
        return 0;
    return alsByte(verplichtVeld(rsAct, kVeldIsQOR, foutBron("IsQOR")), foutBron("IsQOR"));
}

std::uint8_t clsAct::bytTypeVervangingsToeslag() const
{
    return alsByte(verplichtVeld(rsAct, kVeldTypeToeslag, foutBron("bytTypeVervangingsToeslag")),
                   foutBron("bytTypeVervangingsToeslag"));
}

bool clsAct::IsQORvoorziening(qint32 lngInrichtings_ID) const
{
    db::Recordset kloon = rsAct.Clone();
    // The filter goes on a clone, so rsAct's own view is not changed. The answer is true when any
    // row of the facility has a non-zero checklist flag.
    kloon.setFilter(QStringLiteral("bytIsQOR <>0 AND lngInrichting_REF=") + QString::number(lngInrichtings_ID));
    return kloon.RecordCount() > 0;
}

QVariant clsAct::Clitem_REF() const
{
    try {
        return rsAct.Fields(QStringLiteral("lngClitem_REF")).Value();
    } catch (const platform::Error &e) {
        throw e.withSource(foutBron("Clitem_REF"));
    }
}

void clsAct::Clitem_REF(const QVariant &waarde)
{
    try {
        rsAct.Fields(QStringLiteral("lngClitem_REF")).setValue(waarde);
    } catch (const platform::Error &e) {
        throw e.withSource(foutBron("Clitem_REF"));
    }
}

QVariant clsAct::DeleteCLitem_REF()
{
    // The reference is cleared as a pending edit; the method always returns null.
    Clitem_REF(QVariant());
    return QVariant();
}

std::uint8_t clsAct::bytRubriek_REF() const
{
    return alsByte(verplichtVeld(rsAct, kVeldRubriek, foutBron("bytRubriek_REF")), foutBron("bytRubriek_REF"));
}

QString clsAct::Rubriek() const
{
    const QString naam = rubriekNaam(bytRubriek_REF());
    // A rubriek code without a name shows as "?".
    return naam.isEmpty() ? QStringLiteral("?") : naam;
}

void clsAct::MoveVolgendeOfLaatste()
{
    // This moves one row on; past the end it falls back to the last row. An empty set stays at
    // EOF.
    if (!rsAct.EOF_())
        rsAct.MoveNext();
    if (rsAct.EOF_() && rsAct.RecordCount() > 0)
        rsAct.MoveLast();
    meldRijGewijzigd();
}

void clsAct::moveNext()
{
    rsAct.MoveNext();
    meldRijGewijzigd();
}

void clsAct::LetbytIsQOR(std::uint8_t waarde)
{
    IsQOR(QVariant(int(waarde)));
}

QVariant clsAct::huidigVeld(const QString &naam) const
{
    return rsAct.Fields(naam).Value();
}

QString clsAct::BeschrijvingInZin(qint32 bytCombineer, bool blnVerifyAnSichOK, qint32 bytTypeJaarStart,
                                  qint32 bytTypeJaarEind, std::uint8_t bytOptieKosten, qint32 bytOptieFreq,
                                  qint32 bytStartBA, qint32 bytEindBA) const
{
    try {
        // The field values come from rsAct's current row, while the option codes are the caller's.
        const ActZinVelden rij = leesActZinVelden([this](const QString &naam) { return huidigVeld(naam); });
        return records::BeschrijvingInZin(rij, m_ctx.gsngJaarAanvangNazorg, bytCombineer, blnVerifyAnSichOK,
                                          bytTypeJaarStart, bytTypeJaarEind, bytOptieKosten, bytOptieFreq, bytStartBA,
                                          bytEindBA);
    } catch (const platform::Error &e) {
        // Errors from the sentence, such as 94 or 6, leave with this method as their source.
        throw e.withSource(foutBron("BeschrijvingInZin"));
    }
}

bool clsAct::verify_ansich(bool blnGebruiktGediffToeslag) const
{
    try {
        return verifyAnSich([this](const QString &naam) { return huidigVeld(naam); }, blnGebruiktGediffToeslag);
    } catch (const platform::Error &e) {
        throw e.withSource(foutBron("verify_ansich"));
    }
}

std::uint8_t clsAct::ToetsAanNieuweCL(checklist::clsCL &insCl_new) const
{
    try {
        return toetsAanNieuweCL([this](const QString &naam) { return huidigVeld(naam); }, insCl_new);
    } catch (const platform::Error &e) {
        throw e.withSource(foutBron("ToetsAanNieuweCL"));
    }
}

void clsAct::psubVermenigvuldigKostenMet(float sngFactor)
{
    try {
        // A field is written only when kostenVermenigvuldigdMet names one; otherwise the row is
        // not touched.
        if (const auto geschaald =
                kostenVermenigvuldigdMet([this](const QString &naam) { return huidigVeld(naam); }, sngFactor))
            rsAct.Fields(geschaald->veld).setValue(geschaald->waarde);
    } catch (const platform::Error &e) {
        throw e.withSource(foutBron("psubVermenigvuldigKostenMet"));
    }
}

} // namespace records
