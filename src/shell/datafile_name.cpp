/*
 * Checks a data file's path against the name rule. The file name is the text after the later of
 * the last "/" and the last "\". If there is neither, lastIndexOf gives -1 and the whole path is
 * the name.
 */
#include "shell/datafile_name.h"

#include "shell/small_routines.h"

#include "platform/ui/dialogs.h"

namespace modMain {

QString pfunBestandsnaam(const QString &pad)
{
    const qsizetype schuineStreep = std::max(pad.lastIndexOf(u'/'), pad.lastIndexOf(u'\\'));
    return schuineStreep < 0 ? pad : pad.mid(schuineStreep + 1);
}

bool pfunVoldoetAanNaamregel(const QString &pad)
{
    const QString naam = pfunBestandsnaam(pad);
    const QLatin1String prefix(kDatabestandPrefix);
    // The prefix has 10 characters, so a name needs at least 15. For example, "dbQORdata_ab.db"
    // (15) passes, but "dbQORdata_a.db" (14) is refused.
    return naam.startsWith(prefix, Qt::CaseInsensitive) && naam.size() > prefix.size() + 4;
}

bool pfunBestandsnaamGeldig(const QVariant &bestand)
{
    if (!modCompress::pfunIsNull(bestand) && pfunVoldoetAanNaamregel(bestand.toString()))
        return true;
    ui::MsgBox(QStringLiteral("De bestandsnaam is ongeldig.\nDe bestandsnaam dient te bestaan uit '")
                   + QLatin1String(kDatabestandPrefix)
                   + QStringLiteral("' plus een door de gebruiker in te voeren tekst."),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Instellen bestandskoppeling"));
    return false;
}

} // namespace modMain
