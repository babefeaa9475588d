// The report a failed program update leaves for the program's next start:
// written whole, read back as written, and never written through, or read
// from, anything but a plain file of the user's own at its name.

#include "shell/shell_test_env.h"

#include "updater/failure_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using shelltest::fileBytes;
using shelltest::writeBytes;
using updater::FailedUpdate;

class FailureReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        path = updater::failureReportPath();
        clear();
    }
    void TearDown() override { clear(); }

    void clear() const
    {
        QFile::remove(path);
        QDir(path).removeRecursively();
    }

    // The files beside the report that are not what the test put there.
    QStringList leftBeside() const
    {
        QStringList names = QDir(QFileInfo(path).path())
                                .entryList({QFileInfo(path).fileName() + QStringLiteral("*")},
                                           QDir::AllEntries | QDir::Hidden | QDir::System);
        names.removeAll(QFileInfo(path).fileName());
        return names;
    }

    QTemporaryDir tmp;
    QString path;
};

} // namespace

TEST_F(FailureReport, ComesBackAsWrittenReplacesAnEarlierOneAndGoes)
{
    EXPECT_FALSE(updater::readFailureReport().has_value());
    ASSERT_TRUE(updater::leaveFailureReport({QStringLiteral("3.1"), QStringLiteral("eerste poging")}));
    const FailedUpdate tweede{QStringLiteral("3.2"),
                              QStringLiteral("/opt/tavir/libtavir.so: Is een map.\nEr is niets teruggezet; ë")};
    ASSERT_TRUE(updater::leaveFailureReport(tweede));

    EXPECT_EQ(updater::readFailureReport(), std::optional<FailedUpdate>(tweede));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "for this user only";
    EXPECT_EQ(leftBeside(), QStringList()) << "no file of its own is left";

    updater::removeFailureReport();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(updater::readFailureReport().has_value());
    updater::removeFailureReport(); // none: nothing happens
}

TEST_F(FailureReport, OnlyAPlainReportFileIsReadWrittenOrRemoved)
{
    // A link at the name: the report takes the link's place, the file it
    // named is not written; a link is never read as a report.
    const QString elders = tmp.filePath(QStringLiteral("elders.txt"));
    writeBytes(elders, "runupd mislukt 1\n3.1\nvan elders");
    ASSERT_TRUE(QFile::link(elders, path));
    EXPECT_FALSE(updater::readFailureReport().has_value());
    updater::removeFailureReport();
    EXPECT_TRUE(QFileInfo(path).isSymLink()) << "a link is not removed";
    ASSERT_TRUE(updater::leaveFailureReport({QStringLiteral("3.1"), QStringLiteral("reden")}));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(fileBytes(elders), "runupd mislukt 1\n3.1\nvan elders");
    EXPECT_EQ(updater::readFailureReport()->reason, QStringLiteral("reden"));

    // A text that is not a report.
    writeBytes(path, "iets anders\n3.1\nreden");
    EXPECT_FALSE(updater::readFailureReport().has_value());

    // A folder at the name: the report cannot be left, and says why.
    clear();
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inhoud")));
    QString fout;
    EXPECT_FALSE(updater::leaveFailureReport({QStringLiteral("3.1"), QStringLiteral("reden")}, &fout));
    EXPECT_TRUE(fout.startsWith(path + QStringLiteral(": "))) << fout.toStdString();
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inhoud")).isDir());
    EXPECT_FALSE(updater::readFailureReport().has_value());
    EXPECT_EQ(leftBeside(), QStringList());
}
