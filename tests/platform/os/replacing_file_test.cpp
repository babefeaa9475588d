// A file written beside its target and renamed over it, and the removal of
// what a writer killed midway left behind: only our own temporary files,
// never one being written, never a file of another name.

#include "platform/os/replacing_file.h"

#include "support/file_mode.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// An ASSERT in a void helper only leaves this helper on failure, so the calling test goes on and a
// failed write shows up as a later content mismatch.
void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Lists hidden, system and directory entries too, sorted by name, so a dot-prefixed temporary file
// or a stray folder breaks an equality check against the exact expected list.
QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// A child process starts writing `target` and is killed before it is done.
QString killedWhileWriting(const QString &target)
{
    // The pipe carries the child's temporary path back to the parent, ending in a newline.
    int pipeFd[2];
    EXPECT_EQ(::pipe(pipeFd), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child does not check what open and write return; the parent's exists check on the
        // returned path is what shows the write got as far as a file.
        os::ReplacingFile f(target);
        f.open();
        f.write(QByteArray("half"));
        const QByteArray name = f.temporaryPath().toUtf8() + '\n';
        (void)!::write(pipeFd[1], name.constData(), size_t(name.size()));
        ::_exit(0); // no commit, no destructor: what a kill leaves
    }
    ::close(pipeFd[1]);
    // A single read of at most 4095 bytes; the zeroed buffer and the size minus one keep room for
    // a terminator.
    char buffer[4096] = {};
    const ssize_t n = ::read(pipeFd[0], buffer, sizeof buffer - 1);
    ::close(pipeFd[0]);
    // Reaping the child makes sure it has exited before the parent looks at the directory; its
    // status is not examined.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Drops the trailing newline: a 30-byte path plus newline gives n = 31 and 30 characters kept.
    // An empty or failed read (n <= 0) gives an empty string, which the caller's exists check
    // rejects.
    return QString::fromUtf8(buffer, int(n > 0 ? n - 1 : 0));
}

} // namespace

// Three writers on one target: one discarded at scope end, one committed, and one whose
// commit(std::nullopt, true) must fail with EEXIST because the target exists, keeping the old
// content.
TEST(ReplacingFile, TakesTheTargetsPlaceOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("rapport.docx"));
    put(target, "oud");
    {
        os::ReplacingFile f(target);
        ASSERT_TRUE(f.open());
        // The temporary file is a dot-prefixed name made from the target's name in the target's
        // own folder, and must pass os::isTemporaryName.
        EXPECT_TRUE(os::isTemporaryName(QFileInfo(f.temporaryPath()).fileName())) << f.temporaryPath().toStdString();
        EXPECT_TRUE(f.temporaryPath().startsWith(dir.filePath(QStringLiteral(".rapport.docx.tavir-"))));
        ASSERT_TRUE(f.write("nieuw"));
        // Before commit the target still has its old content: writes go only to the temporary
        // file.
        EXPECT_EQ(bytesOf(target), QByteArray("oud"));
    } // not committed: the target stays, the temporary file goes
    EXPECT_EQ(filesIn(dir.path()), QStringList{"rapport.docx"});
    EXPECT_EQ(bytesOf(target), QByteArray("oud"));

    os::ReplacingFile f(target);
    ASSERT_TRUE(f.open() && f.write("nieuw") && f.commit());
    EXPECT_EQ(bytesOf(target), QByteArray("nieuw"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"rapport.docx"});

    os::ReplacingFile again(target);
    ASSERT_TRUE(again.open() && again.write("derde"));
    EXPECT_FALSE(again.commit(std::nullopt, true)) << "no replacing asked for";
    EXPECT_EQ(again.errorNumber(), EEXIST);
    EXPECT_EQ(bytesOf(target), QByteArray("nieuw"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"rapport.docx"});
}

// The expected modes follow 0666 with the umask's bits cleared for a new file (022 gives 0644, 027
// gives 0640); a replaced file keeps its earlier mode even under umask 077, and a mode passed to
// commit wins either way (ReadOwner|WriteOwner gives 0600).
TEST(ReplacingFile, NewFileGetsTheUsualModeAndAReplacedOneKeepsItsOwn)
{
    using testsupport::fileMode;
    const QFileDevice::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const struct {
        const char *what;
        int before; // the mode of the file replaced; -1 when there is none
        mode_t umask;
        bool behindALink; // the path written is a link to the file
        std::optional<QFileDevice::Permissions> given;
        const char *after;
    } cases[] = {
        {"a new file", -1, 022, false, std::nullopt, "0644"},
        {"a new file under a stricter umask", -1, 027, false, std::nullopt, "0640"},
        {"a new file behind a link", -1, 022, true, std::nullopt, "0644"},
        {"a replaced private file", 0600, 022, false, std::nullopt, "0600"},
        {"a replaced program, whatever the umask", 0755, 077, false, std::nullopt, "0755"},
        {"a replaced file behind a link, not the link's 0777", 0640, 022, true, std::nullopt, "0640"},
        {"a new file with the mode given", -1, 022, false, ownerOnly, "0600"},
        {"a replaced file with the mode given", 0644, 022, false, ownerOnly, "0600"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("rapport.docx"));
        QString given = file;
        // The writer is given link.docx naming rapport.docx; with no earlier file this link
        // dangles and the commit must create the file behind it.
        if (c.behindALink) {
            given = dir.filePath(QStringLiteral("link.docx"));
            ASSERT_TRUE(QFile::link(file, given));
        }
        // chmod after put sets the exact starting mode, whatever umask was in force when the file
        // was made.
        if (c.before >= 0) {
            put(file, "oud");
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode_t(c.before)), 0);
        }
        // The umask is set only after the setup files exist, so it bears only on what the writer
        // creates.
        testsupport::ScopedUmask mask(c.umask);

        os::ReplacingFile f(given);
        ASSERT_TRUE(f.open() && f.write("nieuw") && f.commit(c.given)) << f.errorString().toStdString();

        EXPECT_EQ(bytesOf(file), QByteArray("nieuw"));
        EXPECT_EQ(fileMode(file), c.after);
        // The given path must still be a link afterwards: the rename went to the file behind it,
        // not over the link.
        EXPECT_EQ(QFileInfo(given).isSymLink(), c.behindALink);
    }
}

// The decoys miss the leading dot or the tavir- part, or have a suffix one character shorter or
// longer than abc123; a folder and a link match the pattern but are not regular files.
TEST(ReplacingFile, LeftoversOfAKilledWriterGoOtherFilesAndLiveWritersStay)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("export.xml"));
    const QString killed = killedWhileWriting(target);
    ASSERT_TRUE(QFileInfo::exists(killed)) << killed.toStdString();

    os::ReplacingFile live(dir.filePath(QStringLiteral("rapport.docx")));
    // This writer stays open and uncommitted during the sweep, so its temporary file must survive
    // and its later commit still succeed.
    ASSERT_TRUE(live.open() && live.write("bezig"));
    // Names that are not ours, or not files.
    const QStringList others = {"export.xml",
                                "export.xml.backup",
                                ".export.xml.abc123",
                                "export.xml.tavir-abc123",
                                ".export.xml.tavir-abc12",
                                ".export.xml.tavir-abc1234"};
    for (const QString &name : others)
        put(dir.filePath(name), "van de gebruiker");
    ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral(".map.tavir-abcdef"))));
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("export.xml")), dir.filePath(QStringLiteral(".link.tavir-abcdef"))));

    // The count of removed entries must be exactly 1: only the killed writer's file qualifies.
    EXPECT_EQ(os::removeLeftovers(dir.path()), 1);

    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(live.temporaryPath()));
    for (const QString &name : others)
        EXPECT_EQ(bytesOf(dir.filePath(name)), QByteArray("van de gebruiker")) << name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral(".map.tavir-abcdef"))).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral(".link.tavir-abcdef"))).isSymLink());
    EXPECT_TRUE(live.commit());
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("rapport.docx"))), QByteArray("bezig"));
}

// A target reached through symbolic links: the new content goes into the
// file at the end of the links, and every link stays as it was.
struct LinkCase {
    // Names the case in test output through PrintTo and the instantiation's name generator.
    const char *name;
    // Makes the links in `root` and returns the path the writer is given;
    // `end` is the file it finally names, relative to `root`.
    QString (*make)(const QString &root);
    // Relative to root, e.g. "share/net.docx", which the test joins onto root to get the path
    // checked after the write.
    const char *end;
    bool endMissing = false; // the links lead to no file yet
};
void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

// The link text is stored verbatim, so a relative text resolves from the folder the link stands
// in.
void link(const QString &text, const QString &at)
{
    ASSERT_EQ(::symlink(QFile::encodeName(text).constData(), QFile::encodeName(at).constData()), 0)
        << text.toStdString();
}

// The text of the link at `path` ("" when it is none).
QString linkText(const QString &path)
{
    // readlink neither terminates its result nor succeeds on a non-link, so the buffer is cut to n
    // bytes, or to none when n is -1.
    QByteArray text(4096, '\0');
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), text.data(), size_t(text.size()));
    text.truncate(n < 0 ? 0 : n);
    return QFile::decodeName(text);
}

class ReplacingFileThroughLinks : public ::testing::TestWithParam<LinkCase> {};

// Records each link's text in werk, tussen and echt/sub before writing, then checks that
// finalTarget resolves to the expected end, that the content lands there, and that no link
// changed.
TEST_P(ReplacingFileThroughLinks, ReplacesTheFileTheLinksNameAndKeepsTheLinks)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    for (const char *folder : {"werk", "share", "tussen", "echt/sub"})
        ASSERT_TRUE(QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder)));
    const QString given = GetParam().make(root);
    const QString end = root + QLatin1Char('/') + QLatin1String(GetParam().end);
    if (!GetParam().endMissing)
        put(end, "oud");
    // Every link on the way, with its text.
    QMap<QString, QString> links;
    for (const char *folder : {"werk", "tussen", "echt/sub"})
        for (const QFileInfo &entry : QDir(root + QLatin1Char('/') + QLatin1String(folder))
                                          .entryInfoList(QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry.isSymLink())
                links.insert(entry.filePath(), linkText(entry.filePath()));
    ASSERT_FALSE(links.isEmpty());
    // Snapshot of the link's folder before the write, compared afterwards to catch a temporary
    // file left beside the link.
    const QStringList besideTheLink = filesIn(QFileInfo(given).path());

    EXPECT_EQ(os::finalTarget(given), end);
    os::ReplacingFile f(given);
    ASSERT_TRUE(f.open() && f.write("nieuw") && f.commit()) << f.errorString().toStdString();

    EXPECT_EQ(bytesOf(end), QByteArray("nieuw"));
    // Reading through the given path shows the link still leads to the replaced file.
    EXPECT_EQ(bytesOf(given), QByteArray("nieuw"));
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        EXPECT_TRUE(QFileInfo(it.key()).isSymLink()) << it.key().toStdString();
        EXPECT_EQ(linkText(it.key()), it.value());
    }
    // Nothing is left beside the link or beside the file.
    EXPECT_EQ(filesIn(QFileInfo(given).path()), besideTheLink);
    for (const QString &entry : filesIn(QFileInfo(end).path()))
        EXPECT_FALSE(os::isTemporaryName(entry)) << entry.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacingFileThroughLinks,
    ::testing::Values(
        LinkCase{"Absolute",
                 [](const QString &root) {
                     link(root + QStringLiteral("/share/net.docx"), root + QStringLiteral("/werk/rapport.docx"));
                     return root + QStringLiteral("/werk/rapport.docx");
                 },
                 "share/net.docx"},
        LinkCase{"Relative",
                 [](const QString &root) {
                     link(QStringLiteral("../share/net.docx"), root + QStringLiteral("/werk/rapport.docx"));
                     return root + QStringLiteral("/werk/rapport.docx");
                 },
                 "share/net.docx"},
        LinkCase{"Chain",
                 [](const QString &root) {
                     link(QStringLiteral("../tussen/stap.docx"), root + QStringLiteral("/werk/rapport.docx"));
                     link(QStringLiteral("../share/net.docx"), root + QStringLiteral("/tussen/stap.docx"));
                     return root + QStringLiteral("/werk/rapport.docx");
                 },
                 "share/net.docx"},
        // The link stands in a folder reached through a linked folder: its
        // ".." leads from where the folder really is.
        LinkCase{"RelativeInALinkedFolder",
                 [](const QString &root) {
                     // werk/map leads to echt/sub, so werk/map/rapport.docx is really
                     // echt/sub/rapport.docx and its "../net.docx" resolves to echt/net.docx, not
                     // to werk/net.docx as joining onto the given path would give.
                     link(QStringLiteral("../echt/sub"), root + QStringLiteral("/werk/map"));
                     link(QStringLiteral("../net.docx"), root + QStringLiteral("/echt/sub/rapport.docx"));
                     return root + QStringLiteral("/werk/map/rapport.docx");
                 },
                 "echt/net.docx"},
        // A link whose file is missing gets the file.
        LinkCase{"ToAMissingFile",
                 [](const QString &root) {
                     link(QStringLiteral("../share/nieuw.docx"), root + QStringLiteral("/werk/rapport.docx"));
                     return root + QStringLiteral("/werk/rapport.docx");
                 },
                 "share/nieuw.docx", true}),
    [](const ::testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.name); });

// a.docx and b.docx name each other, so no file ends the chain.
TEST(ReplacingFile, ChainOfLinksWithoutEndIsRefusedAndLeftAlone)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.docx"));
    const QString b = dir.filePath(QStringLiteral("b.docx"));
    link(QStringLiteral("b.docx"), a);
    link(QStringLiteral("a.docx"), b);

    int error = 0;
    // finalTarget gives an empty path and sets ELOOP; open then fails with the same error, and
    // neither link nor the folder's contents change.
    EXPECT_TRUE(os::finalTarget(a, &error).isEmpty());
    EXPECT_EQ(error, ELOOP);
    os::ReplacingFile f(a);
    EXPECT_FALSE(f.open());
    EXPECT_EQ(f.errorNumber(), ELOOP);
    EXPECT_EQ(linkText(a), QStringLiteral("b.docx"));
    EXPECT_EQ(linkText(b), QStringLiteral("a.docx"));
    EXPECT_EQ(filesIn(dir.path()), QStringList({"a.docx", "b.docx"}));
}
