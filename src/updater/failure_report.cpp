#include "updater/failure_report.h"

#include "platform/os/system_error.h"
#include "platform/os/user_runtime.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {

namespace {

// A reason is some lines; anything much larger is not a report of ours.
constexpr qint64 kMaxReportBytes = 64 * 1024;

bool failed(int errnum, const QString &path, QString *error)
{
    if (error)
        *error = os::systemError(errnum, path).description();
    return false;
}

// The entries of the report's folder reach the disk: the rename is kept.
void syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString failureReportPath()
{
    return os::userRuntimeFile(QStringLiteral("TAVIR-update-mislukt"), QStringLiteral(".txt"));
}

bool leaveFailureReport(const FailedUpdate &failedUpdate, QString *error)
{
    const QString target = failureReportPath();
    // A file of its own (made new, readable by this user only), flushed,
    // then renamed over the name: a rename replaces whatever entry stands
    // there and never writes through a link.
    QTemporaryFile part(target + QStringLiteral(".XXXXXX"));
    errno = 0;
    if (!part.open())
        return failed(errno != 0 ? errno : EACCES, target, error);
    const QByteArray text =
        QByteArray(kFailureReportHeader) + '\n' + failedUpdate.version.toUtf8() + '\n' + failedUpdate.reason.toUtf8();
    if (part.write(text) != text.size() || !part.flush() || ::fsync(part.handle()) != 0)
        return failed(errno != 0 ? errno : EIO, part.fileName(), error);
    if (::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return failed(errno, target, error);
    part.setAutoRemove(false);
    syncFolder(target);
    return true;
}

std::optional<FailedUpdate> readFailureReport()
{
    const QString path = failureReportPath();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_size > kMaxReportBytes)
        return std::nullopt;
    const QByteArray text = file.read(kMaxReportBytes);
    const qsizetype endHeader = text.indexOf('\n');
    const qsizetype endVersion = endHeader < 0 ? -1 : text.indexOf('\n', endHeader + 1);
    if (endVersion < 0 || text.left(endHeader) != kFailureReportHeader)
        return std::nullopt;
    return FailedUpdate{QString::fromUtf8(text.mid(endHeader + 1, endVersion - endHeader - 1)).trimmed(),
                        QString::fromUtf8(text.mid(endVersion + 1)).trimmed()};
}

void removeFailureReport()
{
    const QString path = failureReportPath();
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::unlink(QFile::encodeName(path).constData());
}

} // namespace updater
