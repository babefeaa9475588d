/*
 * Builds the connection strings of the data file, of the same file through the shape provider, and
 * of the checklist file, each with its path passed through db::connectionValue.
 */
#include "shell/connection_strings.h"

#include "platform/db/connection.h"

namespace modMain {

QString pfunConnStrData(const QString &pad)
{
    // KoppelDatabestand stores this string in gstrConnData.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + db::connectionValue(pad)
           + QStringLiteral(";Persist Security Info=False;Jet OLEDB:Database Password=")
           + QLatin1String(kDatabaseWachtwoord) + QStringLiteral(";");
}

QString pfunConnStrShape(const QString &pad)
{
    // KoppelDatabestand stores this string in gstrConnShape, beside the plain one for the same
    // path.
    return QStringLiteral("PROVIDER=MSDataShape;Data PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=")
           + db::connectionValue(pad) + QStringLiteral(";Persist Security Info=False;Jet OLEDB:Database Password=")
           + QLatin1String(kDatabaseWachtwoord) + QStringLiteral(";");
}

// The checklist file sits directly in the folder passed in: "C:/Tavir" gives a Data Source built
// from "C:/Tavir/dbQORCL.mdb".
QString pfunConnStrCL(const QString &programmamap)
{
    // The blank before "Jet OLEDB" belongs to this string only.
    return QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=")
           + db::connectionValue(programmamap + QStringLiteral("/") + QLatin1String(kChecklistBestand))
           + QStringLiteral(";Persist Security Info=False; Jet OLEDB:Database Password=")
           + QLatin1String(kDatabaseWachtwoord) + QStringLiteral(";");
}

} // namespace modMain
