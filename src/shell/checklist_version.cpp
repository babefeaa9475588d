/*
 * Reads two keys from the installed checklist file's tblSYS rows: the sequence number into
 * gintCLVolgnr and the lowest program version it needs into gintProgVerMin. It then shows the
 * sequence number in the main window's status pane when that window exists. Both globals are
 * zeroed first, so a failed read leaves them at 0.
 */
#include "shell/checklist_version.h"

#include "shell/frmMDI_main.h"
#include "shell/program_state.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/text/conversions.h"

namespace modMain {

namespace {

qint16 alsInteger(const QVariant &waarde)
{
    const int n = vb::CInt(waarde.toString()); // 13 for no number, 6 out of range
    return static_cast<qint16>(n);
}

} // namespace

void LeesVersieChecklist()
{
    gintCLVolgnr = 0;
    gintProgVerMin = 0;
    // Values collect in locals and reach the globals only after both closes succeed; a throw in
    // between keeps the zeros set above.
    qint16 volgnr = 0;
    qint16 progVerMin = 0;
    try {
        db::Connection cn;
        // Every table the checklist views read must be there, or the start
        // ends now with the names of the missing ones.
        cn.Open(gstrConnCL, {QStringLiteral("tblSYS"), QStringLiteral("tblCL"), QStringLiteral("tblCLitem"),
                             QStringLiteral("tblVoetnoot"), QStringLiteral("tblPPcorr"), QStringLiteral("tblStortType"),
                             QStringLiteral("tblObjectCat")});
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from tblSYS"), cn, db::LockType::ReadOnly);
        while (!rs.EOF_()) {
            const QString sleutel = rs.Fields(QStringLiteral("strSYS_ID")).Value().toString();
            const QVariant waarde = rs.Fields(QStringLiteral("strSYSvalue")).Value();
            // Keys match without regard to case and other keys are skipped. A key that repeats
            // keeps its last row's value, and a missing key leaves 0.
            if (sleutel.compare(QLatin1String("versie"), Qt::CaseInsensitive) == 0)
                volgnr = alsInteger(waarde);
            else if (sleutel.compare(QLatin1String("progvermin"), Qt::CaseInsensitive) == 0)
                progVerMin = alsInteger(waarde);
            rs.MoveNext();
        }
        rs.Close();
        cn.Close();
    } catch (const platform::Error &e) {
        // Any platform error from opening or reading is raised again with this routine named as
        // its source.
        throw e.withSource(QStringLiteral("LeesVersieChecklist"));
    }
    gintCLVolgnr = volgnr;
    gintProgVerMin = progVerMin;
    // Pane 3 then reads, for sequence number 12, " volgnr. bestand checklists: 12 ".
    if (shell::frmMDI_main *hoofdvenster = shell::frmMDI_main::instance())
        hoofdvenster->zetPaneelTekst(3, QStringLiteral(" volgnr. bestand checklists: ") + QString::number(gintCLVolgnr)
                                            + QStringLiteral(" "));
}

} // namespace modMain
