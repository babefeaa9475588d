/*
 * Decides where the program's files live, depending on whether it runs as an installed copy or
 * from a folder of its own. pfunIsGeinstalleerd is the switch that most functions here consult:
 * when it holds, the data file and downloaded checklists go to a per-user folder, otherwise
 * everything stays in the program folder. The checklist in use is chosen between the installed
 * copy and a downloaded one by the sequence number each keeps in its tblSYS table. A new data file
 * is a copy of the template in the program folder, and the checklist connection string is built
 * from the folder of the chosen checklist.
 */
#include "shell/file_locations.h"

#include "shell/app_settings.h"
#include "shell/connection_strings.h"
#include "shell/program_state.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/os/copy_file.h"
#include "platform/os/program_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace modMain {

namespace {

QString inMap(const QString &map, const char *naam)
{
    return map + QLatin1Char('/') + QLatin1String(naam);
}

// Whether this process may write into the folder, by its effective rights
// (a process that gave up its rights to override permissions counts as
// what it has become).
bool schrijfbaar(const QString &map)
{
    // faccessat with AT_EACCESS tests the effective user and group rather than the real ones; a
    // folder that does not exist also fails the test and so counts as not writable.
    return ::faccessat(AT_FDCWD, QFile::encodeName(map).constData(), W_OK, AT_EACCESS) == 0;
}

// The sequence number of a checklist file ('versie' in tblSYS), or nothing
// when the file cannot be read or holds no whole number there.
std::optional<int> volgnummer(const QString &pad)
{
    // A missing path gives nothing before any connection is tried.
    if (!QFileInfo(pad).isFile())
        return std::nullopt;
    try {
        db::Connection cn;
        cn.Open(QStringLiteral("Data Source=") + db::connectionValue(pad) + QStringLiteral(";Mode=Read"),
                {QStringLiteral("tblSYS")});
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from tblSYS"), cn, db::LockType::ReadOnly);
        std::optional<int> nummer;
        // Every row is scanned. When several rows are named 'versie', the last one holding a whole
        // number wins, and a row with text that is no number leaves the earlier value standing; "
        // 12 " is trimmed and read as 12.
        while (!rs.EOF_()) {
            if (rs.Fields(QStringLiteral("strSYS_ID"))
                    .Value()
                    .toString()
                    .compare(QLatin1String("versie"), Qt::CaseInsensitive)
                == 0) {
                bool ok = false;
                const int n = rs.Fields(QStringLiteral("strSYSvalue")).Value().toString().trimmed().toInt(&ok);
                if (ok)
                    nummer = n;
            }
            rs.MoveNext();
        }
        return nummer;
    } catch (const platform::Error &) {
        return std::nullopt;
    }
}

} // namespace

bool pfunIsGeinstalleerd()
{
    const QString map = os::programDir();
    // Installed means a marker file in the program folder, or a program folder this process cannot
    // write to.
    return QFileInfo::exists(inMap(map, kInstallatieMerkteken)) || !schrijfbaar(map);
}

QString pfunGebruikersMap()
{
    // The per-user data folder of the platform with "tavir" added; cleanPath folds away doubled
    // separators.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QStringLiteral("/tavir"));
}

QString pfunDataMap()
{
    return pfunIsGeinstalleerd() ? pfunGebruikersMap() : os::programDir();
}

QString pfunSjabloonBestand()
{
    return inMap(os::programDir(), kSjabloonBestand);
}

QString pfunGeinstalleerdeChecklist()
{
    return inMap(os::programDir(), kChecklistBestand);
}

// The downloaded copy is used only when installed, readable and numbered. With a download at 5 and
// an installed copy at 7 the installed one is used; at 7 and 7, or with an installed copy that has
// no number, the download wins.
QString pfunChecklistBestand()
{
    const QString geinstalleerd = pfunGeinstalleerdeChecklist();
    if (!pfunIsGeinstalleerd())
        return geinstalleerd;
    const QString eigen = inMap(pfunGebruikersMap(), kChecklistBestand);
    const std::optional<int> eigenNr = volgnummer(eigen);
    if (!eigenNr)
        return geinstalleerd;
    const std::optional<int> geinstalleerdNr = volgnummer(geinstalleerd);
    // A newer checklist file that came with a newer installation wins over
    // an older download.
    if (geinstalleerdNr && *geinstalleerdNr > *eigenNr)
        return geinstalleerd;
    return eigen;
}

QString pfunChecklistMap()
{
    return QFileInfo(pfunChecklistBestand()).absolutePath();
}

QString pfunChecklistDownloadMap()
{
    if (!pfunIsGeinstalleerd())
        return os::programDir();
    const QString map = pfunGebruikersMap();
    // The folder is made so a download can be saved there; a failure to make it is not reported
    // here.
    QDir().mkpath(map);
    return map;
}

bool pfunKopieerSjabloon(const QString &pad, bool alleenAlsNieuw, QString *fout)
{
    const os::CopyResult kopie = os::copyFile(pfunSjabloonBestand(), pad, alleenAlsNieuw);
    if (!kopie) {
        if (fout)
            *fout = kopie.description;
        return false;
    }
    // Owner read and write are added so the new data file can be written, even when the template
    // it came from was read-only.
    QFile::setPermissions(pad, QFile::permissions(pad) | QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

void MaakEersteDatabestand()
{
    // Only an installed copy with no data file stored in its settings gets a first data file.
    if (!pfunIsGeinstalleerd() || !LeesInstelling(QLatin1String(kInstDatabestand)).isEmpty())
        return;
    const QString pad = pfunStandaardDatabestand();
    if (QFileInfo::exists(pad))
        return;
    QDir().mkpath(pfunGebruikersMap());
    // Only copies when the file is new; the result is not checked.
    pfunKopieerSjabloon(pad, true);
}

void ZetChecklistVerbinding()
{
    // Derived from the folder of the checklist chosen at this moment, so it follows a newer
    // installed or downloaded checklist.
    gstrConnCL = pfunConnStrCL(pfunChecklistMap());
}

} // namespace modMain
