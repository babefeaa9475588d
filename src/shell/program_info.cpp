/*
 * Derives the version number and the per-version settings section from gVersie, and gates work on
 * the lowest program version the installed checklist file needs.
 */
#include "shell/program_info.h"

#include "shell/program_state.h"

#include "platform/ui/dialogs.h"

namespace modMain {

qint32 pfunProgVersieNr()
{
    return (QString::number(gVersie.major) + QString::number(gVersie.minor)).toInt();
}

QString pfunRegSectie()
{
    return pfunRegSectie(gVersie.major, gVersie.minor);
}

QString pfunRegSectie(int hoofdversie, int subversie)
{
    return QStringLiteral("TAVIR%1_%2").arg(hoofdversie).arg(subversie);
}

bool pfunProgVersieActueel()
{
    // With gintProgVerMin 0 every version passes; version 31 against a minimum of 32 shows the
    // message.
    if (pfunProgVersieNr() >= gintProgVerMin)
        return true;
    ui::MsgBox(QStringLiteral("Om met het geïnstalleerde QOR-checklistbestand te kunnen werken dient u eerst "
                              "de meest recente versie van ")
                   + QLatin1String(tavir::kProgramTitle) + QStringLiteral(" te downloaden."),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Verouderd programmabestand"));
    return false;
}

} // namespace modMain
