/*
 * Keeps the open site in the program globals and builds the context objects that carry that state
 * to the records, checklist, calculation and screen layers. A site is first read whole into a
 * HuidigeStort, and only then copied into the globals, so a read that throws changes nothing.
 * Opening a site also checks its checklist and saves the choice as a setting, deleting one runs in
 * a single transaction, and the newest checklist of a site type comes from the checklist file.
 */
#include "shell/current_site.h"

#include "shell/app_settings.h"
#include "shell/error_report.h"
#include "shell/frmOpenInrConfirm.h"
#include "shell/menu_status.h"
#include "shell/program_state.h"

#include "checklist/clsCL.h"
#include "records/clsStort.h"
#include "screens/session.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/text/conversions.h"
#include "platform/ui/dialogs.h"

#include <utility>

namespace modMain {

namespace {

// Snapshot of one site, filled completely before any global is touched.
struct HuidigeStort {
    qint16 stortType = 0;
    qint16 clID = 0;
    float jaarAanvangNazorg = 0.0f;
    QString naam;
    QString clVersie;
};

HuidigeStort leesStort(qint32 stortID)
{
    records::Context ctx = pfunRecordsContext();
    ctx.glngStortID = stortID;
    records::clsStort stort(ctx);
    stort.initializeStort(stortID);
    HuidigeStort s;
    s.stortType = stort.intStortType();
    // checklist_ID() goes through vb::CInt and is narrowed to 16 bits to match gintCL_ID.
    s.clID = static_cast<qint16>(vb::CInt(double(stort.checklist_ID())));
    s.jaarAanvangNazorg = stort.AanvangNazorgGebrokenJaar();
    s.naam = stort.NaamStort();
    try {
        stort.GetInfoChecklist();
        s.clVersie = stort.ClInfo_Versie;
    } catch (const platform::Error &e) {
        // The installed checklist file no longer holds the site's version:
        // the site still opens, with its commands off.
        if (e.number() != db::err::kNoCurrentRecord)
            throw;
        s.clVersie = QStringLiteral("?");
    }
    return s;
}

void zet(qint32 stortID, const HuidigeStort &s)
{
    glngStortID = stortID;
    gintStortType = s.stortType;
    gintCL_ID = s.clID;
    gsngJaarAanvangNazorg = s.jaarAanvangNazorg;
    gstrNaamStort = s.naam;
    gstrCLVersie = s.clVersie;
}

} // namespace

// Each call copies the current globals, so a context taken before a site is opened keeps the
// previous site's values.
records::Context pfunRecordsContext()
{
    records::Context ctx;
    ctx.gstrConnData = gstrConnData;
    ctx.gstrConnCL = gstrConnCL;
    ctx.glngStortID = glngStortID;
    ctx.gintCL_ID = gintCL_ID;
    ctx.gsngJaarAanvangNazorg = gsngJaarAanvangNazorg;
    ctx.glngKleurVoorz = glngKleurVoorz;
    ctx.glngKleurAct = glngKleurAct;
    ctx.MeldFout = [](const platform::Error &e) { MeldFout(e); };
    return ctx;
}

checklist::Context pfunChecklistContext()
{
    checklist::Context ctx;
    ctx.gstrConnCL = gstrConnCL;
    ctx.gsngJaarAanvangNazorg = gsngJaarAanvangNazorg;
    ctx.MeldFout = [](const platform::Error &e) { MeldFout(e); };
    return ctx;
}

calc::Context pfunCalcContext()
{
    calc::Context ctx;
    // calc::Context derives from records::Context: its records part is filled by assignment, and
    // only the site name and gsngBTWPerc are added.
    static_cast<records::Context &>(ctx) = pfunRecordsContext();
    ctx.gstrNaamStort = gstrNaamStort;
    ctx.gsngBTWPerc = gsngBTWPerc;
    return ctx;
}

void InstalleerSchermSessie()
{
    screens::Session s;
    // The session holds functions rather than values, so the screens read the globals at each call
    // and see later changes.
    s.context = [] { return pfunCalcContext(); };
    s.treeOptions = [] { return screens::TreeOptions{gblnTreeSingleSel, gblnTreeLines, gblnTreePlusMin}; };
    s.setBTWPerc = [](float perc) { gsngBTWPerc = perc; };
    s.leesHuidigeStort = [] { LeesHuidigeStort(); };
    s.meldFout = [](const platform::Error &e) { MeldFout(e); };
    s.programVersion = [] { return gVersie; };
    screens::installSession(std::move(s));
}

// Rereads the site glngStortID names and refreshes the globals; the menu and the saved setting are
// left as they are.
void LeesHuidigeStort()
{
    zet(glngStortID, leesStort(glngStortID));
}

void OpenInrichting(qint32 lngStortID)
{
    // Everything is read before anything is set: when leesStort or the checklist check throws, the
    // previous site stays open and no setting is saved.
    const HuidigeStort s = leesStort(lngStortID);
    bool bestaat = false;
    {
        // The check uses the new site's follow-up year, because the globals still hold the old
        // site's.
        checklist::Context ctx = pfunChecklistContext();
        ctx.gsngJaarAanvangNazorg = s.jaarAanvangNazorg;
        checklist::clsCL cl(ctx);
        cl.initializeCL(s.clID);
        bestaat = cl.checklistBestaat();
    }
    BewaarInstelling(QLatin1String(kInstHuidigeStort), QString::number(lngStortID));
    zet(lngStortID, s);
    // Menu commands come on only when the site's checklist exists.
    ZetMenuStatus(bestaat);
    shell::frmOpenInrConfirm::toon(QStringLiteral("Geopend: ") + gstrNaamStort);
}

bool VerwijderInrichting(qint32 stortID, const QString &naam)
{
    const ui::Answer antwoord = ui::MsgBox(QStringLiteral("Weet u zeker dat u inrichting '") + naam
                                               + QStringLiteral("' wilt verwijderen uit de database?"),
                                           ui::Buttons::YesNo, ui::Icon::Question,
                                           QStringLiteral("Verwijderen inrichting"), ui::DefaultButton::Second);
    if (antwoord != ui::Answer::Yes)
        return false;

    db::Connection cn;
    cn.Open(gstrConnData);
    // The four deletes commit together, child tables before tblStort; any failure rolls all of
    // them back and is raised with this routine as its source.
    cn.BeginTrans();
    try {
        const QVariantList id{stortID};
        cn.Execute(QStringLiteral("DELETE FROM tblAct WHERE lngStort_REF=?"), id);
        cn.Execute(QStringLiteral("DELETE FROM tblInrichting WHERE lngStort_REF=?"), id);
        cn.Execute(QStringLiteral("DELETE FROM tblTonnage WHERE lngStort_REF=?"), id);
        cn.Execute(QStringLiteral("DELETE FROM tblStort WHERE idrStort_ID=?"), id);
        cn.CommitTrans();
    } catch (const platform::Error &e) {
        cn.RollbackTrans();
        throw e.withSource(QStringLiteral("VerwijderInrichting"));
    }
    cn.Close();

    // Deleting the open site closes it, turning its commands off.
    if (stortID == glngStortID) {
        glngStortID = 0;
        gstrNaamStort.clear();
        ZetMenuStatus(false);
    }
    return true;
}

qint16 pfunLaatsteChecklist(qint16 stortType)
{
    db::Connection cn;
    cn.Open(gstrConnCL);
    db::Recordset rs;
    // Newest dtmCl first, so the first row is the latest checklist of this site type.
    rs.Open(QStringLiteral("SELECT intCl_ID FROM tblCL WHERE lngStortType_REF=? ORDER BY dtmCl DESC"), cn,
            db::LockType::ReadOnly, {stortType});
    // A type without any checklist raises kNoCurrentRecord with a message rather than returning an
    // id.
    if (rs.EOF_())
        throw platform::Error(db::err::kNoCurrentRecord,
                              QStringLiteral("Het checklistbestand bevat geen checklist voor dit soort inrichting."),
                              QStringLiteral("pfunLaatsteChecklist"));
    const qint16 id = static_cast<qint16>(rs.Fields(QStringLiteral("intCl_ID")).Value().toInt());
    rs.Close();
    cn.Close();
    return id;
}

} // namespace modMain
