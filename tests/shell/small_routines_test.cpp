/*
 * Checks small helpers one at a time: the null-to-default helper, the date text, the category and
 * province names, the stop watch, the shell opener and the stay-on-top switch. The stop watch and
 * shell-open fixtures hand the code a lambda for its clock or its desktop opener. Those lambdas
 * read or record fields of the fixture, and TearDown clears them again so later tests do not
 * inherit them. Tests whose code raises a message box use the scripted-dialogs fixture and declare
 * each expected box before the call that shows it.
 */
#include "shell/shell_open.h"
#include "shell/small_routines.h"

#include "platform/os/open_document.h"
#include "support/scripted_dialogs_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(NullToDefault, OnlyNullTakesTheDefault)
{
    EXPECT_EQ(modCompress::pfunNZ(QVariant(), QStringLiteral("?")), QVariant(QStringLiteral("?")));
    // A QVariant that carries the QString type but holds no value still counts as null and yields
    // the default, the same as a fully invalid QVariant.
    EXPECT_EQ(modCompress::pfunNZ(QVariant(QMetaType::fromType<QString>()), QStringLiteral("?")),
              QVariant(QStringLiteral("?")));
    // An empty text and 0 are values, and keep their own type.
    const QVariant leeg = modCompress::pfunNZ(QString(QLatin1String("")), QStringLiteral("?"));
    EXPECT_EQ(leeg.typeId(), QMetaType::QString);
    EXPECT_EQ(leeg.toString(), QString());
    const QVariant nul = modCompress::pfunNZ(0, 5);
    EXPECT_EQ(nul.typeId(), QMetaType::Int);
    EXPECT_EQ(nul.toInt(), 0);
    // A float value keeps its Float type; it is not turned into the Int type of the default it was
    // paired with.
    EXPECT_EQ(modCompress::pfunNZ(2.5f, 0).typeId(), QMetaType::Float);
}

TEST(DateText, TwoDigitDayAndMonthWholeYear)
{
    EXPECT_EQ(modMain::pfunDatumTekst(QDate(2026, 12, 8)), QStringLiteral("08-12-2026"));
    EXPECT_EQ(modMain::pfunDatumTekst(QDate(1999, 1, 31)), QStringLiteral("31-01-1999"));
    // Year 5 comes out as "05", so the year is written with at least two digits rather than padded
    // to four. An invalid QDate gives an empty string.
    EXPECT_EQ(modMain::pfunDatumTekst(QDate(5, 3, 4)), QStringLiteral("04-03-05"));
    EXPECT_EQ(modMain::pfunDatumTekst(QDate()), QString());
}

TEST(CategoryNames, EveryCodeOfTheTable)
{
    const char *namen[] = {"Algemeen",
                           "Bovenafdichting",
                           "Grondwatermonitoringssysteem",
                           "Percolaatopvangsysteem",
                           "Stortgasonttrekking",
                           "Grondwaterbeheerssysteem",
                           "Overig"};
    // The codes are 1-based and the array is 0-based, hence namen[code - 1]. Codes 0 and 8 lie
    // just outside the seven entries and give an empty string.
    for (int code = 1; code <= 7; ++code)
        EXPECT_EQ(modMain::pfunStrVoorz(quint8(code)), QString::fromUtf8(namen[code - 1]));
    EXPECT_EQ(modMain::pfunStrVoorz(0), QString());
    EXPECT_EQ(modMain::pfunStrVoorz(8), QString());
}

// Uses the scripted-dialogs fixture because an unknown province code raises an error box.
class ProvinceNames : public testsupport::ScriptedDialogsTest {};

TEST_F(ProvinceNames, EveryCodeOfTheTable)
{
    const char *namen[] = {"??",        "Drenthe", "Flevoland",     "Friesland",     "Gelderland",
                           "Groningen", "Limburg", "Noord-Brabant", "Noord-Holland", "Overijssel",
                           "Utrecht",   "Zeeland", "Zuid-Holland"};
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(modMain::pfunStrProv(quint8(i * 10)), QString::fromUtf8(namen[i]));
}

TEST_F(ProvinceNames, UnknownCodeSaysSoAndGivesEmpty)
{
    script.expectMsgBox(ui::Icon::Critical, QStringLiteral("Fout"),
                        QStringLiteral("Onbekende provincie-id in pfunStrProv"));
    // 15 falls between two table codes. The call first shows the critical box, then returns an
    // empty string.
    EXPECT_EQ(modMain::pfunStrProv(15), QString());
}

class StopWatchTest : public testsupport::ScriptedDialogsTest {
protected:
    // Clears the clock the test installed, so that later tests use the routine's own clock again.
    void TearDown() override
    {
        modMain::zetStopwatchKlok({});
        ScriptedDialogsTest::TearDown();
    }
    // Seconds that the installed clock returns; each test sets it before each StopWatch call.
    double now = 0;
};

TEST_F(StopWatchTest, ShowsSecondsSinceTheWholeSecondStart)
{
    modMain::zetStopwatchKlok([this] { return now; });
    now = 100.4;
    modMain::StopWatch(false); // starts at 100
    now = 105.75;
    // The start at 100.4 counts from the whole second 100. The stop at 105.75 then shows 105.75 −
    // 100 = 5.75, written with a decimal comma.
    script.expectMsgBox(ui::Icon::None, QString(), QStringLiteral("5,75 sec"));
    modMain::StopWatch(true);
}

TEST_F(StopWatchTest, RunAcrossMidnightIsNotNegative)
{
    modMain::zetStopwatchKlok([this] { return now; });
    now = 86399.0;
    modMain::StopWatch(false);
    now = 1.5;
    // 86399 is the last second of a day and the clock wraps to 1.5. The expected 2.5 equals 1.5 +
    // 86400 − 86399, so a day is added instead of showing −86397.5.
    script.expectMsgBox(ui::Icon::None, QString(), QStringLiteral("2,5 sec"));
    modMain::StopWatch(true);
}

class ShellOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every URL handed to the desktop is recorded in opened, and accept decides whether the
        // desktop reports that it could open it.
        os::setOpener([this](const QUrl &url) {
            opened << url;
            return accept;
        });
    }
    void TearDown() override { os::setOpener({}); }

    QList<QUrl> opened;
    bool accept = true;
    // Each test gets its own temporary folder, which is removed when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(ShellOpenTest, OutcomeCodes)
{
    const QString file = dir.filePath(QStringLiteral("rapport.docx"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    // An existing file and a URL both count as success, given as the text "-1", and both reach the
    // opener. opened[0] holds the file as a local-file URL.
    EXPECT_EQ(modAPI_2_ShellExecute::ShellOpen(file, 1), QStringLiteral("-1"));
    EXPECT_EQ(modAPI_2_ShellExecute::ShellOpen(QStringLiteral("https://example.org/tavir"), 1), QStringLiteral("-1"));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toLocalFile(), file);

    // A missing file in an existing folder gives code 2, and a path whose folder is missing gives
    // code 3; neither path reaches the opener.
    EXPECT_EQ(modAPI_2_ShellExecute::ShellOpen(dir.filePath(QStringLiteral("weg.docx")), 1),
              QStringLiteral("2, Error: File not found.  Couldn't Execute!"));
    EXPECT_EQ(modAPI_2_ShellExecute::ShellOpen(dir.filePath(QStringLiteral("geen/map/weg.docx")), 1),
              QStringLiteral("3, Error: Path not found. Couldn't Execute!"));
    EXPECT_EQ(opened.size(), 2); // nothing was handed over for those

    // The desktop could not start a program for it.
    accept = false;
    // With the opener refusing, a file and a URL both give code 0 with the same message.
    EXPECT_EQ(modAPI_2_ShellExecute::ShellOpen(file, 1),
              QStringLiteral("0, Error: Out of Memory/Resources. Couldn't execute!"));
    EXPECT_EQ(modAPI_2_ShellExecute::ShellOpen(QStringLiteral("https://example.org/tavir"), 1),
              QStringLiteral("0, Error: Out of Memory/Resources. Couldn't execute!"));
    accept = true;
    opened.clear();

    // A Windows program is no program here; a file that cannot be read is
    // the shell's "access denied". Neither is handed over.
    const QString program = dir.filePath(QStringLiteral("setup.exe"));
    QFile exe(program);
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.write("MZ\x90\x00\x03");
    exe.close();
    EXPECT_EQ(modAPI_2_ShellExecute::ShellOpen(program, 1),
              QStringLiteral("11, Error:  Bad File Format. Couldn't Execute!"));
    const QString locked = dir.filePath(QStringLiteral("dicht.docx"));
    QFile closed(locked);
    ASSERT_TRUE(closed.open(QIODevice::WriteOnly));
    closed.close();
    // Only owner-write permission is left, so the file becomes unreadable. Where the process can
    // still read it despite that, the check for code 5 is skipped.
    closed.setPermissions(QFile::WriteOwner);
    if (!QFileInfo(locked).isReadable()) {
        EXPECT_EQ(modAPI_2_ShellExecute::ShellOpen(locked, 1), QStringLiteral("5"));
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST(SetTopMost, SwitchesTheStayOnTopHint)
{
    QWidget w;
    w.show();
    // Qt hides a widget whose window flags change, so the test also checks that it is visible
    // again. Setting the hint returns 1, clearing it returns 0, and a null widget gives 0.
    EXPECT_EQ(modAPI_1::SetTopMost(&w, true), 1);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(modAPI_1::SetTopMost(&w, false), 0);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(modAPI_1::SetTopMost(nullptr, true), 0);
}

} // namespace
