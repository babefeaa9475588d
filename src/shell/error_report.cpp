/*
 * Turns an error number or a platform::Error into a critical message box. The box's title carries
 * the number and its text ends with the source, which is "niet gespecificeerd" when none is given.
 * The message text comes from a fixed table of runtime texts, then from the system's error text,
 * and otherwise from a generic line. When the system also has a text for the number, a second box
 * shows that text after the first.
 */
#include "shell/error_report.h"

#include "shell/small_routines.h"

#include "platform/os/system_error.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/dialogs.h"

#include <QHash>

namespace modMain {

namespace {

// This must equal the text pfunSysteemFoutTekst returns when the system has none, because toon
// compares against it (ignoring case) to skip the second box. If either literal is changed alone,
// an empty lookup shows up as a box.
const QString kNietGevonden = QStringLiteral("Error not found.");

void toon(long nummer, const QString &bericht, const QVariant &opgegevenBron)
{
    ui::resetCursor();
    const QString bron = modCompress::pfunNZ(opgegevenBron, QStringLiteral("niet gespecificeerd")).toString();
    ui::MsgBox(bericht + QStringLiteral("\n") + QStringLiteral("Bron: ") + bron, ui::Buttons::OK, ui::Icon::Critical,
               QStringLiteral("Fout ") + QString::number(nummer));

    // This box comes only after the first one is closed. For a number missing from the table, both
    // boxes can show the same system text.
    const QString systeemTekst = modAPI_1::pfunSysteemFoutTekst(nummer);
    if (systeemTekst.compare(kNietGevonden, Qt::CaseInsensitive) != 0)
        ui::MsgBox(systeemTekst, ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("OLE-automation error specificatie"));
}

} // namespace

QString pfunFoutTekst(long nummer)
{
    // The texts the runtime library keeps for the numbers that code raises
    // without a description of its own.
    static const QHash<long, QString> teksten = {
        {3, QStringLiteral("Return without GoSub")},
        {5, QStringLiteral("Invalid procedure call or argument")},
        {6, QStringLiteral("Overflow")},
        {7, QStringLiteral("Out of memory")},
        {9, QStringLiteral("Subscript out of range")},
        {11, QStringLiteral("Division by zero")},
        {13, QStringLiteral("Type mismatch")},
        {28, QStringLiteral("Out of stack space")},
        {52, QStringLiteral("Bad file name or number")},
        {53, QStringLiteral("File not found")},
        {54, QStringLiteral("Bad file mode")},
        {55, QStringLiteral("File already open")},
        {57, QStringLiteral("Device I/O error")},
        {58, QStringLiteral("File already exists")},
        {61, QStringLiteral("Disk full")},
        {62, QStringLiteral("Input past end of file")},
        {68, QStringLiteral("Device unavailable")},
        {70, QStringLiteral("Permission denied")},
        {71, QStringLiteral("Disk not ready")},
        {75, QStringLiteral("Path/File access error")},
        {76, QStringLiteral("Path not found")},
        {91, QStringLiteral("Object variable or With block variable not set")},
        {92, QStringLiteral("For loop not initialized")},
        {94, QStringLiteral("Invalid use of Null")},
        {424, QStringLiteral("Object required")},
        {429, QStringLiteral("ActiveX component can't create object")},
        {438, QStringLiteral("Object doesn't support this property or method")},
        {3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                              "Requested operation requires a current record.")},
        {3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                              "name or ordinal.")},
        {32755, QStringLiteral("Cancel was selected.")},
    };
    // The table is consulted first, so a number in it (say 3021) always gets its runtime text,
    // even if the system also knows that number.
    const auto it = teksten.constFind(nummer);
    if (it != teksten.constEnd())
        return *it;
    const QString systeemTekst = os::systemErrorText(nummer);
    if (!systeemTekst.isEmpty())
        return systeemTekst;
    return QStringLiteral("Application-defined or object-defined error");
}

void MeldFout(long nummer, const QVariant &bron)
{
    toon(nummer, pfunFoutTekst(nummer), bron);
}

void MeldFout(const platform::Error &fout, const QVariant &opgegevenBron)
{
    // An error without a description gets its number's text. The error's own source fills only a
    // Null source argument: MeldFout(e, QVariant()) with e.source() "UpgradeDatabestand" shows
    // "Bron: UpgradeDatabestand", while an explicit source overrides it.
    const QString bericht = fout.description().isEmpty() ? pfunFoutTekst(fout.number()) : fout.description();
    QVariant bron = opgegevenBron;
    if (modCompress::pfunIsNull(bron) && !fout.source().isEmpty())
        bron = fout.source();
    toon(fout.number(), bericht, bron);
}

} // namespace modMain

namespace modAPI_1 {

QString pfunSysteemFoutTekst(long nummer)
{
    const QString tekst = os::systemErrorText(nummer);
    // An empty system text is mapped to the sentinel that toon tests for.
    return tekst.isEmpty() ? QStringLiteral("Error not found.") : tekst;
}

} // namespace modAPI_1
