/*
 * Turns the codes stored in the site tables into Dutch names from fixed lists. Rubric and category
 * codes count from 1, and province codes go in steps of ten.
 */
#include "records/codes.h"

#include "platform/ui/dialogs.h"

#include <QStringList>

namespace records {

QString rubriekNaam(int rubriek)
{
    static const QStringList namen = {QStringLiteral("Instandhouden"), QStringLiteral("Controlemetingen"),
                                      QStringLiteral("Inspecties"),    QStringLiteral("Onderhoud"),
                                      QStringLiteral("Vervanging"),    QStringLiteral("Overig")};
    // Code 3 takes index 2, "Inspecties"; 0 and 7 fall outside the range and give empty text.
    return rubriek >= 1 && rubriek <= namen.size() ? namen.at(rubriek - 1) : QString();
}

QString objectCatNaam(int categorie)
{
    static const QStringList namen = {QStringLiteral("Algemeen"),
                                      QStringLiteral("Bovenafdichting"),
                                      QStringLiteral("Grondwatermonitoringssysteem"),
                                      QStringLiteral("Percolaatopvangsysteem"),
                                      QStringLiteral("Stortgasonttrekking"),
                                      QStringLiteral("Grondwaterbeheerssysteem"),
                                      QStringLiteral("Overig")};
    // Code 7 gives "Overig"; 0 and 8 give empty text.
    return categorie >= 1 && categorie <= namen.size() ? namen.at(categorie - 1) : QString();
}

QString provincieNaam(int code)
{
    static const QStringList namen = {
        QStringLiteral("Drenthe"),       QStringLiteral("Flevoland"),     QStringLiteral("Friesland"),
        QStringLiteral("Gelderland"),    QStringLiteral("Groningen"),     QStringLiteral("Limburg"),
        QStringLiteral("Noord-Brabant"), QStringLiteral("Noord-Holland"), QStringLiteral("Overijssel"),
        QStringLiteral("Utrecht"),       QStringLiteral("Zeeland"),       QStringLiteral("Zuid-Holland")};
    if (code == 0)
        return QStringLiteral("??");
    // 50 gives index 4, "Groningen". 55 fails the multiple-of-ten test and 130 fails the range
    // test, so both reach the box.
    if (code % 10 == 0 && code >= 10 && code <= 120)
        return namen.at(code / 10 - 1);
    ui::MsgBox(QStringLiteral("Onbekende provincie-id in pfunStrProv"), ui::Buttons::OK, ui::Icon::Critical,
               QStringLiteral("Fout"));
    return QString();
}

} // namespace records
