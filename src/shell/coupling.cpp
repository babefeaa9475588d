#include "shell/coupling.h"

#include "shell/app_settings.h"
#include "shell/connection_strings.h"
#include "shell/datafile_name.h"
#include "shell/datafile_upgrade.h"
#include "shell/datafile_version.h"
#include "shell/file_locations.h"
#include "shell/menu_status.h"
#include "shell/program_info.h"
#include "shell/program_state.h"

#include "platform/os/file_hold.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/dialogs.h"

#include <QFileInfo>

#include <memory>
#include <utility>

namespace modMain {

namespace {

const QString kTitel = QStringLiteral("Koppeling databestand");

// The hold on the coupled data file, kept until another file is coupled or
// the program ends (see coupling.h).
std::unique_ptr<os::FileHold> &houvast()
{
    static std::unique_ptr<os::FileHold> vergrendeling;
    return vergrendeling;
}

// Whether this instance holds the file at `pad` already: the file it has
// coupled, and not one put in its place since.
bool alGehouden(const QString &pad)
{
    return houvast() && houvast()->holds(pad);
}

std::chrono::milliseconds &wachttijd()
{
    static std::chrono::milliseconds tijd = os::FileHold::kShareWait;
    return tijd;
}

// A shared hold on the file at `pad`, taken before anything reads it: a
// compaction of another instance is waited for, for a limited time. Null
// when that time ran out, or when the file system keeps no locks (or the
// file cannot be opened: reading it fails anyway); the coupling then goes
// on without one.
std::unique_ptr<os::FileHold> houdVast(const QString &pad)
{
    ui::BusyCursor bezig;
    auto vergrendeling = std::make_unique<os::FileHold>();
    if (vergrendeling->share(pad, wachttijd()) != os::FileHold::Outcome::Held)
        return nullptr;
    return vergrendeling;
}

// Sole access to the file at `pad`, which is about to be replaced or
// converted. This instance's own hold on it goes first; when the file is
// refused it is taken again. Null without a box when the file is missing or
// the file system keeps no locks (the work itself then reports what fails);
// `geweigerd` is set, after the box that says `wat` cannot be done now,
// when another instance holds the file.
std::unique_ptr<os::FileHold> alleenToegang(const QString &pad, const QString &wat, bool &geweigerd)
{
    geweigerd = false;
    const bool eigen = alGehouden(pad);
    if (eigen)
        houvast().reset();
    auto alleen = std::make_unique<os::FileHold>();
    switch (alleen->takeSole(pad)) {
    case os::FileHold::Outcome::Held:
        return alleen;
    case os::FileHold::Outcome::InUse:
        geweigerd = true;
        if (eigen)
            houvast() = houdVast(pad);
        ui::resetCursor();
        ui::MsgBox(QStringLiteral("Het databestand \"") + pad
                       + QStringLiteral("\" is ook geopend in een ander exemplaar van TAVIR (van u of van een andere "
                                        "gebruiker) en ")
                       + wat
                       + QStringLiteral(". Dat kan pas wanneer niemand anders met het bestand werkt. De koppeling is "
                                        "niet gewijzigd."),
                   ui::Buttons::OK, ui::Icon::Exclamation, kTitel);
        return nullptr;
    case os::FileHold::Outcome::Failed:
        break;
    }
    if (eigen)
        houvast() = houdVast(pad);
    return nullptr;
}

// The template copied over the file at `pad`, when no other instance holds
// a file there. `alleen` keeps the sole hold on the file it replaced until
// the coupling holds the new one.
bool maakUitSjabloon(const QString &pad, std::unique_ptr<os::FileHold> &alleen)
{
    if (QFileInfo::exists(pad)) {
        bool geweigerd = false;
        alleen = alleenToegang(pad, QStringLiteral("wordt daarom nu niet vervangen door een nieuw, leeg databestand"),
                               geweigerd);
        if (geweigerd)
            return false;
    }
    QString fout;
    if (pfunKopieerSjabloon(pad, false, &fout))
        return true;
    if (alleen) {
        alleen.reset();
        // The coupled file itself, left as it was: held again.
        if (!houvast() && gstrDatabestand == pad)
            houvast() = houdVast(pad);
    }
    ui::MsgBox(QStringLiteral("Het databestand ") + pad
                   + QStringLiteral(" kan niet worden aangemaakt uit het sjabloon ") + pfunSjabloonBestand()
                   + QStringLiteral(".\n") + fout,
               ui::Buttons::OK, ui::Icon::Exclamation, kTitel);
    return false;
}

// Compares the file's format version with the program's; true when the
// coupling may go on. `ouder`: the file is in an older format and is to be
// converted.
bool versieAanvaard(const QString &pad, bool &ouder)
{
    ouder = false;
    const qint32 versie = modCompress::pfunVersieDatabestand(pad);
    if (versie == modCompress::kTabelOntbreekt)
        return false; // damaged, and said so
    const qint32 programma = pfunProgVersieNr();
    if (versie < programma) {
        const ui::Answer antwoord = ui::MsgBox(
            QStringLiteral("Databestand '") + pad
                + QStringLiteral("' staat in het format van een vorige versie van TAVIR.")
                + QStringLiteral("\n\nHet bestand zal nu worden omgezet voor gebruik met de huidige versie van TAVIR.")
                + QStringLiteral("\n\nLET OP: Na omzetting kan het databestand niet meer worden gebruikt met de vorige "
                                 "versie van TAVIR."),
            ui::Buttons::OKCancel, ui::Icon::Exclamation, QStringLiteral("Upgraden databestand"));
        if (antwoord != ui::Answer::Ok) {
            ui::MsgBox(QStringLiteral("Koppeling is geannuleerd."), ui::Buttons::OK, ui::Icon::Information, kTitel);
            return false;
        }
        ouder = true;
        return true;
    }
    if (versie > programma) {
        ui::MsgBox(
            QStringLiteral("Dit databestand is van een latere versie dan TAVIR. Koppeling kan niet worden gelegd."),
            ui::Buttons::OK, ui::Icon::Exclamation, kTitel);
        return false;
    }
    return true;
}

} // namespace

void KoppelDatabestand(const QVariant &bestand, bool nieuw, bool stil)
{
    if (!pfunBestandsnaamGeldig(bestand))
        return;
    const QString pad = bestand.toString();

    // The sole hold while the file is replaced or converted.
    std::unique_ptr<os::FileHold> alleen;
    if (nieuw && !maakUitSjabloon(pad, alleen))
        return;
    // The file this instance holds already (coupled again) keeps its hold.
    std::unique_ptr<os::FileHold> vergrendeling = alGehouden(pad) ? nullptr : houdVast(pad);
    bool ouder = false;
    if (!nieuw && !versieAanvaard(pad, ouder))
        return;
    if (ouder) {
        // The conversion changes the file's tables under every other
        // instance that works in it, and one of the previous version could
        // no longer read it.
        vergrendeling.reset();
        bool geweigerd = false;
        alleen = alleenToegang(pad, QStringLiteral("wordt daarom nu niet omgezet"), geweigerd);
        if (geweigerd)
            return;
    }

    // A new file from an older template, or an older file the user agreed
    // to convert, is brought up to date before anything points at it.
    const QString connData = pfunConnStrData(pad);
    modCompress::UpgradeDatabestand(connData);

    BewaarInstelling(QLatin1String(kInstDatabestand), pad);
    gstrDatabestand = pad;
    gstrConnData = connData;
    gstrConnShape = pfunConnStrShape(pad);
    if (!alGehouden(pad)) {
        if (!vergrendeling) {
            alleen.reset(); // a sole hold on this very file stands in the way
            vergrendeling = houdVast(pad);
        }
        houvast() = std::move(vergrendeling);
    }

    if (!stil) {
        ui::MsgBox(QStringLiteral("Koppeling aan {") + pad + QStringLiteral("} is ingesteld. "), ui::Buttons::OK,
                   ui::Icon::Information, kTitel);
        ZetMenuStatus(false);
    }
}

void LaatDatabestandLos()
{
    houvast().reset();
}

std::chrono::milliseconds ZetWachttijdHouvast(std::chrono::milliseconds tijd)
{
    return std::exchange(wachttijd(), tijd);
}

} // namespace modMain
