#include "platform/os/file_hold.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace os {

namespace {

// How often a hold is tried again when the file was put in another's place
// while the hold was taken (a compaction elsewhere finished meanwhile).
constexpr int kAttempts = 100;

// How often a hold that waits looks again. The system's own wait for a lock
// (F_OFD_SETLKW) has no time limit, so the wait is made of tries.
constexpr std::chrono::milliseconds kRetry{20};

bool sameFile(int fd, const QByteArray &path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
           && held.st_ino == named.st_ino;
}

} // namespace

FileHold::~FileHold()
{
    release();
}

FileHold::Outcome FileHold::share(const QString &path, std::chrono::milliseconds wait)
{
    return take(path, false, wait);
}

FileHold::Outcome FileHold::takeSole(const QString &path)
{
    return take(path, true, std::chrono::milliseconds::zero());
}

FileHold::Outcome FileHold::take(const QString &path, bool sole, std::chrono::milliseconds wait)
{
    release();
    const QByteArray name = QFile::encodeName(path);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // A write lock needs a descriptor open for writing.
        const int fd = ::open(name.constData(), (sole ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            m_errno = errno;
            return Outcome::Failed;
        }
        struct flock lock {};
        lock.l_type = sole ? F_WRLCK : F_RDLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = kHoldByte;
        lock.l_len = 1;
        while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            const int error = errno;
            if (error == EINTR)
                continue;
            const bool inUse = error == EAGAIN || error == EACCES;
            const auto now = std::chrono::steady_clock::now();
            if (!inUse || now >= deadline) {
                m_errno = error;
                ::close(fd);
                return inUse ? Outcome::InUse : Outcome::Failed;
            }
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kRetry, deadline - now));
        }
        // Held; but while it was waited for (or opened) another process may
        // have put a new file in the old one's place. That one is meant.
        if (sameFile(fd, name)) {
            m_fd = fd;
            m_errno = 0;
            return Outcome::Held;
        }
        ::close(fd);
    }
    m_errno = EAGAIN;
    return Outcome::InUse;
}

void FileHold::release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd); // the lock goes with the last descriptor of its open file
    m_fd = -1;
}

bool FileHold::holds(const QString &path) const
{
    return m_fd >= 0 && sameFile(m_fd, QFile::encodeName(path));
}

} // namespace os
