#include "platform/os/user_runtime.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

namespace os {

QString userRuntimeFile(const QString &base, const QString &suffix)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QLatin1Char('/') + base + suffix;
    // The temporary folder is shared between users: one file per user.
    return QDir::tempPath() + QLatin1Char('/') + base + QStringLiteral("-") + QString::number(::getuid()) + suffix;
}

} // namespace os
