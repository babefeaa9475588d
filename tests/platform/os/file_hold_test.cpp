// Holds on a file that other holders can see: shared ones together, a sole
// one only alone; a hold that outlives the other descriptors of its file
// (SQLite opens and closes its own), and one that knows when its file has
// been replaced. Holds in other processes, and their end when the process
// ends or is killed, are tested with the data file itself
// (tests/shell/shared_data_file_test.cpp).

#include "platform/os/file_hold.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QDirIterator>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Outcome = os::FileHold::Outcome;

class FileHoldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("dbQORdata_1.mdb"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("gegevens");
    }

    QTemporaryDir dir;
    QString file;
};

struct TwoHolds {
    const char *name;
    bool firstSole;
    Outcome second; // of a sole hold taken next (a shared one never waits here)
    Outcome shared; // of a shared hold taken next, when the first is shared
};
void PrintTo(const TwoHolds &c, std::ostream *os)
{
    *os << c.name;
}

class FileHoldBeside : public FileHoldTest, public ::testing::WithParamInterface<TwoHolds> {};

// Two holds of one process are two holders, as two processes are.
TEST_P(FileHoldBeside, ASoleHoldOnlyWhenNoOtherIsKept)
{
    const TwoHolds &c = GetParam();
    os::FileHold first;
    ASSERT_EQ(c.firstSole ? first.takeSole(file) : first.share(file), Outcome::Held);
    EXPECT_TRUE(first.holds(file));

    os::FileHold sole;
    EXPECT_EQ(sole.takeSole(file), c.second);
    EXPECT_EQ(sole.isHeld(), c.second == Outcome::Held);
    if (!c.firstSole) {
        os::FileHold shared;
        EXPECT_EQ(shared.share(file), c.shared);
    }

    first.release();
    EXPECT_FALSE(first.isHeld());
    os::FileHold after;
    EXPECT_EQ(after.takeSole(file), Outcome::Held) << "once the first is released";
}

INSTANTIATE_TEST_SUITE_P(Cases, FileHoldBeside,
                         ::testing::Values(TwoHolds{"Shared", false, Outcome::InUse, Outcome::Held},
                                           TwoHolds{"Sole", true, Outcome::InUse, Outcome::InUse}),
                         [](const ::testing::TestParamInfo<TwoHolds> &info) { return std::string(info.param.name); });

// SQLite opens and closes descriptors of the database file as its
// connections come and go; the hold stays through that.
TEST_F(FileHoldTest, StaysWhenAnotherDescriptorOfTheFileIsClosed)
{
    os::FileHold hold;
    ASSERT_EQ(hold.share(file), Outcome::Held);
    const int other = ::open(QFile::encodeName(file).constData(), O_RDWR);
    ASSERT_GE(other, 0);
    ::close(other);

    os::FileHold sole;
    EXPECT_EQ(sole.takeSole(file), Outcome::InUse);
}

TEST_F(FileHoldTest, KnowsWhenItsFileHasBeenReplaced)
{
    os::FileHold hold;
    ASSERT_EQ(hold.share(file), Outcome::Held);
    const QString replacement = dir.filePath(QStringLiteral("nieuw"));
    QFile f(replacement);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(file).constData()), 0);

    EXPECT_TRUE(hold.isHeld());
    EXPECT_FALSE(hold.holds(file));
    // The file now there is held by nobody.
    os::FileHold sole;
    EXPECT_EQ(sole.takeSole(file), Outcome::Held);
}

ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// How many descriptors of this process are open on the file `inode`.
int descriptorsOn(ino_t inode)
{
    int n = 0;
    QDirIterator it(QStringLiteral("/proc/self/fd"), QDir::Files | QDir::System);
    while (it.hasNext()) {
        struct stat st {};
        if (::stat(QFile::encodeName(it.next()).constData(), &st) == 0 && st.st_ino == inode)
            ++n;
    }
    return n;
}

// A shared hold that comes while another holder keeps the file solely (a
// compaction elsewhere) waits for it, and is then taken: without the wait the
// instance would go on holding nothing, and a later start could replace the
// file it works in.
TEST_F(FileHoldTest, SharedHoldWaitsWhileASoleHoldIsKept)
{
    auto sole = std::make_unique<os::FileHold>();
    ASSERT_EQ(sole->takeSole(file), Outcome::Held);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sole->release();
    });

    os::FileHold shared;
    const Outcome outcome = shared.share(file);
    releaser.join();

    EXPECT_EQ(outcome, Outcome::Held);
    EXPECT_TRUE(shared.holds(file));
    os::FileHold other;
    EXPECT_EQ(other.takeSole(file), Outcome::InUse) << "the shared hold keeps the file";
}

// The wait has a limit: a holder that hangs (or is stopped) keeps nobody
// waiting for ever.
TEST_F(FileHoldTest, SharedHoldWaitsNoLongerThanItIsGiven)
{
    os::FileHold sole;
    ASSERT_EQ(sole.takeSole(file), Outcome::Held);
    os::FileHold shared;
    EXPECT_EQ(shared.share(file, std::chrono::milliseconds(100)), Outcome::InUse);
    EXPECT_FALSE(shared.isHeld());
    EXPECT_TRUE(sole.holds(file));
}

// The compaction waited for renames its copy over the path before it lets
// go: the file now at the path is the one meant, and held; a hold on the
// removed file would guard nothing.
TEST_F(FileHoldTest, AfterTheWaitTheFileNowAtThePathIsHeld)
{
    const ino_t old = inodeOf(file);
    os::FileHold sole;
    ASSERT_EQ(sole.takeSole(file), Outcome::Held);
    const QString replacement = dir.filePath(QStringLiteral("dbQORdata_1.mdbnew"));
    auto compaction = std::async(std::launch::async, [&] {
        // Until the waiting hold has the old file open (the sole hold's
        // descriptor is the first).
        for (int i = 0; i < 1000 && descriptorsOn(old) < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const bool waiting = descriptorsOn(old) >= 2;
        QFile f(replacement);
        const bool renamed =
            f.open(QIODevice::WriteOnly) && f.write("gecomprimeerd") > 0 && f.flush()
            && ::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(file).constData()) == 0;
        sole.release();
        return waiting && renamed;
    });

    os::FileHold shared;
    const Outcome outcome = shared.share(file);

    ASSERT_TRUE(compaction.get()) << "the hold waited on the old file, which was replaced";
    ASSERT_NE(inodeOf(file), old);
    EXPECT_EQ(outcome, Outcome::Held);
    EXPECT_TRUE(shared.holds(file));
    os::FileHold other;
    EXPECT_EQ(other.takeSole(file), Outcome::InUse) << "the new file is held";
}

TEST_F(FileHoldTest, MissingFileCannotBeHeld)
{
    os::FileHold hold;
    EXPECT_EQ(hold.share(dir.filePath(QStringLiteral("weg.mdb"))), Outcome::Failed);
    EXPECT_EQ(hold.errorNumber(), ENOENT);
    EXPECT_FALSE(hold.isHeld());
}

} // namespace
