/*
 * Holds the program's small shared routines: the Null test and the Null-to-default read, the texts
 * for object category and province codes, a day-month-year date text and a stopwatch. The
 * stopwatch keeps its start in the shared mlngStopWatchStart, so StopWatch(false) must run before
 * StopWatch(true) gives a meaningful time. Its clock is a replaceable function that falls back to
 * the system time of day.
 */
#include "shell/small_routines.h"

#include "shell/program_state.h"

#include "platform/text/conversions.h"
#include "platform/text/number_text.h"
#include "platform/ui/dialogs.h"

#include <QTime>

namespace modCompress {

bool pfunIsNull(const QVariant &waarde)
{
    return !waarde.isValid() || waarde.isNull();
}

QVariant pfunNZ(const QVariant &waarde, const QVariant &standaard)
{
    return pfunIsNull(waarde) ? standaard : waarde;
}

} // namespace modCompress

namespace modMain {

QString pfunStrVoorz(quint8 code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Algemeen");
    case 2:
        return QStringLiteral("Bovenafdichting");
    case 3:
        return QStringLiteral("Grondwatermonitoringssysteem");
    case 4:
        return QStringLiteral("Percolaatopvangsysteem");
    case 5:
        return QStringLiteral("Stortgasonttrekking");
    case 6:
        return QStringLiteral("Grondwaterbeheerssysteem");
    case 7:
        return QStringLiteral("Overig");
    default:
        return QString();
    }
}

QString pfunStrProv(quint8 code)
{
    switch (code) {
    case 0:
        return QStringLiteral("??");
    case 10:
        return QStringLiteral("Drenthe");
    case 20:
        return QStringLiteral("Flevoland");
    case 30:
        return QStringLiteral("Friesland");
    case 40:
        return QStringLiteral("Gelderland");
    case 50:
        return QStringLiteral("Groningen");
    case 60:
        return QStringLiteral("Limburg");
    case 70:
        return QStringLiteral("Noord-Brabant");
    case 80:
        return QStringLiteral("Noord-Holland");
    case 90:
        return QStringLiteral("Overijssel");
    case 100:
        return QStringLiteral("Utrecht");
    case 110:
        return QStringLiteral("Zeeland");
    case 120:
        return QStringLiteral("Zuid-Holland");
    default:
        // Province codes go in steps of 10, so a code between them, such as 15, lands here as well
        // as any code above 120.
        ui::MsgBox(QStringLiteral("Onbekende provincie-id in pfunStrProv"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Fout"));
        return QString();
    }
}

QString pfunDatumTekst(const QDate &datum)
{
    if (!datum.isValid())
        return QString();
    const QChar nul(u'0');
    // The fields are padded with zeros to two digits: 5 March 2026 gives "05-03-2026". The year
    // width only pads years below 10.
    return QStringLiteral("%1-%2-%3")
        .arg(datum.day(), 2, 10, nul)
        .arg(datum.month(), 2, 10, nul)
        .arg(datum.year(), 2, 10, nul);
}

namespace {

std::function<double()> &stopwatchKlok()
{
    // A function-local static gives one clock for every caller. It starts empty, which means the
    // system clock.
    static std::function<double()> klok;
    return klok;
}

double secondenSindsMiddernacht()
{
    const auto &klok = stopwatchKlok();
    if (klok)
        return klok();
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

constexpr double kSecondenPerDag = 86400.0;

} // namespace

void zetStopwatchKlok(std::function<double()> klok)
{
    stopwatchKlok() = std::move(klok);
}

void StopWatch(bool toonTijd)
{
    if (!toonTijd) {
        // The start is stored as a whole number, so the time shown can differ from the exact time
        // by less than a second.
        mlngStopWatchStart = vb::CLng(secondenSindsMiddernacht());
        return;
    }
    // A start at 86390 (23:59:50) read again at 5.0 gives -86385, which becomes 15 seconds. Only
    // one crossing of midnight is corrected.
    double verstreken = secondenSindsMiddernacht() - mlngStopWatchStart;
    // The clock starts again at midnight; a run across it is not negative.
    if (verstreken < 0)
        verstreken += kSecondenPerDag;
    ui::MsgBox(vb::CStr(static_cast<float>(verstreken)) + QStringLiteral(" sec"), ui::Buttons::OK, ui::Icon::None,
               QString());
}

} // namespace modMain
