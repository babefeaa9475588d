#pragma once
// The permission bits of a file, for tests of what mode a written file
// gets. The tests run as root, who may read and write whatever the mode
// says: only the bits themselves show a file that nobody else could open,
// or one that every local user could write.

#include <QFile>
#include <QString>

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace testsupport {

// The permission bits (with set-id and sticky) of the file `path` finally
// names, in octal as "0644" (readable in a failed comparison); "none" when
// there is no such file.
inline std::string fileMode(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return "none";
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(st.st_mode & 07777));
    return text;
}

// Sets the process's umask for the lifetime of the guard, so that the mode a
// new file gets does not depend on the machine the tests run on.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_saved(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_saved); }
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t m_saved;
};

} // namespace testsupport
