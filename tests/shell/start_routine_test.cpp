// The start routine: version gate, single instance, settings with their
// defaults, the checklist file's version rows, the data file's look-up,
// compaction and coupling, and the screen the start ends in.

#include "shell_test_env.h"

#include "support/local_http_server.h"
#include "support/widget_driver.h"

#include "shell/auto_update.h"
#include "shell/connection_strings.h"
#include "shell/datafile_compact.h"
#include "shell/program_info.h"

#include "platform/db/connection.h"
#include "platform/os/single_instance.h"
#include "platform/ui/busy_cursor.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <functional>

namespace {

using namespace shelltest;
using ui::Icon;

// Application name and the settings section of version 3.0, the version these tests run as. store
// and stored use this section unless the caller passes another.
const QString kApp = QLatin1String(modMain::kInstellingenApp);
const QString kSectie = QStringLiteral("TAVIR3_0");

// Shared fixture for the start tests. Opening the splash or the settings screen only increments a
// counter, so a test can tell which screen the start ended in without either screen being shown.
class StartRoutine : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        shell::frmMDI_main::zetSplashOpener([this](shell::frmMDI_main &) { ++splashOpened; });
        shell::frmMDI_main::zetInstellingenOpener([this](shell::frmMDI_main &) { ++settingsOpened; });
    }

    void TearDown() override
    {
        // Clears both update hooks that some tests install, so that a later test runs the
        // routine's own check and update.
        modAutoUpdate::zetControleerUpdates({});
        modAutoUpdate::zetVoerUpdateUit({});
        ShellTest::TearDown();
    }

public:
    using ShellTest::oldFormatFile;
    using ShellTest::templateCopy;

    // The data file the start uses when no name is stored or the stored name is empty:
    // dbQORdata_1.mdb in the program folder.
    QString defaultDataFile() const { return progDir + QStringLiteral("/dbQORdata_1.mdb"); }

    static void store(const char *key, const QString &value)
    {
        settings::SaveSetting(kApp, kSectie, QLatin1String(key), value);
    }
    static QString stored(const char *key, const QString &section = kSectie)
    {
        // The default "<missing>" lets a test tell a key that was never written apart from one
        // stored with an empty value.
        return settings::GetSetting(kApp, section, QLatin1String(key), QStringLiteral("<missing>"));
    }

    // Queues the box that a start shows when the data file at pad does not exist; title and text
    // must match word for word.
    void expectNotFound(const QString &pad)
    {
        script.expectMsgBox(Icon::Exclamation, QStringLiteral("Koppeling aan databestand"),
                            QStringLiteral("Het databestand ") + pad
                                + QStringLiteral(" is niet gevonden. Wijzig de bestandslocatie of maak een nieuw "
                                                 "databestand aan."));
    }

    QStringList shownTitles() const
    {
        QStringList titles;
        // Titles of every box shown so far, in the order they came. Tests in Record mode use this
        // to check which boxes a path raised.
        for (const auto &box : script.shown())
            titles << box.msgBox.title;
        return titles;
    }

    // The run goes on while the main window is loaded.
    static bool runGoesOn() { return shell::frmMDI_main::instance() != nullptr; }
    static QString panel(int index) { return shell::frmMDI_main::instance()->paneelTekst(index); }

    // The commands of the main window a user can reach now: its enabled
    // menu items and tool-bar buttons, by name and key.
    static QStringList enabledCommands()
    {
        // Menu items count only when they are leaf actions that are visible and enabled, and they
        // are named by objectName. Tool-bar buttons count when enabled and are named by their data
        // string. The result is in menu order, then tool-bar order.
        QStringList names;
        shell::frmMDI_main *main = shell::frmMDI_main::instance();
        for (QMenu *menu : main->menuBar()->findChildren<QMenu *>())
            for (QAction *a : menu->actions())
                if (!a->isSeparator() && !a->menu() && a->isVisible() && a->isEnabled())
                    names << a->objectName();
        for (QAction *a : main->findChild<QToolBar *>(QStringLiteral("tbToolBar"))->actions())
            if (!a->isSeparator() && a->isEnabled())
                names << a->data().toString();
        return names;
    }

    // A copy of the checklist file changed by `sql` takes its place.
    void changeChecklist(const QString &sql) { runSql(progDir + QStringLiteral("/dbQORCL.mdb"), sql); }

    // Counters raised by the openers installed in SetUp; they show whether the start reached the
    // splash, the settings screen, or neither.
    int splashOpened = 0;
    int settingsOpened = 0;
};

// ---- version gate ---------------------------------------------------------

struct VersieGeval {
    // One version case: the version to start with, whether the start should go on, the expected
    // version number and settings section, and the panel-2 text expected when it goes on.
    tavir::ProgramVersion versie;
    bool start;
    qint32 nummer;
    const char *sectie;
    const char *panel2;
};
// Prints the version as major.minor.revision, so a failing case is named by its version.
void PrintTo(const VersieGeval &g, std::ostream *os)
{
    *os << g.versie.major << "." << g.versie.minor << "." << g.versie.revision;
}

class StartVersion : public StartRoutine, public ::testing::WithParamInterface<VersieGeval> {};

TEST_P(StartVersion, MinorAboveNineStopsBeforeAnythingElse)
{
    const VersieGeval &g = GetParam();
    // Stored in 3.0's section before the start. A refused start must leave it there and must not
    // copy it into the refused version's section.
    store(modMain::kInstBTW, QStringLiteral("17,5"));
    if (g.start)
        expectNotFound(defaultDataFile());
    else
        script.expectMsgBox(
            Icon::Critical, QStringLiteral("Check versienr"),
            QStringLiteral("De applicatie heeft een ongeldig versienr. Neem contact op met de helpdesk."));

    modMain::Main(g.versie);

    EXPECT_EQ(runGoesOn(), g.start);
    // The number joins major and minor digits: 3.9 gives 39 and 3.10 gives 310. A minor of ten or
    // more would therefore read the same as a later major, as 31.0 would, and such versions are
    // refused.
    EXPECT_EQ(modMain::pfunProgVersieNr(), g.nummer);
    EXPECT_EQ(modMain::pfunRegSectie(), QLatin1String(g.sectie));
    // gblnRevisie999 is true only for revision 999, and this is checked for every case.
    EXPECT_EQ(modMain::gblnRevisie999, g.versie.revision == 999);
    if (g.start) {
        EXPECT_EQ(panel(2), QLatin1String(g.panel2));
        return;
    }
    // Refused: no lock taken, no setting read or written, no window.
    os::SingleInstance probe{QLatin1String(tavir::kProgramTitle)};
    // tryLock succeeds here only if the refused start took no single-instance lock.
    EXPECT_TRUE(probe.tryLock());
    EXPECT_FALSE(modMain::gblnInstellingenGelezen);
    EXPECT_EQ(stored(modMain::kInstBTW), QStringLiteral("17,5"));
    EXPECT_EQ(stored(modMain::kInstBTW, QLatin1String(g.sectie)), QStringLiteral("<missing>"));
}

// Minors 10 and 12 are refused. 3.9 and 3.0.999 start, and panel 2 shows only major and minor,
// without the revision.
INSTANTIATE_TEST_SUITE_P(Cases, StartVersion,
                         ::testing::Values(VersieGeval{{3, 10, 0}, false, 310, "TAVIR3_10", ""},
                                           VersieGeval{{4, 12, 0}, false, 412, "TAVIR4_12", ""},
                                           VersieGeval{{3, 9, 0}, true, 39, "TAVIR3_9", " TAVIR programmaversie: 3.9 "},
                                           VersieGeval{
                                               {3, 0, 999}, true, 30, "TAVIR3_0", " TAVIR programmaversie: 3.0 "}));

TEST_F(StartRoutine, SecondInstanceIsRefusedAndLeavesTheFirstAlone)
{
    // A lock held by the test itself plays the part of an instance that is already running.
    os::SingleInstance first{QLatin1String(tavir::kProgramTitle)};
    ASSERT_TRUE(first.tryLock());
    script.expectMsgBox(Icon::Information, QStringLiteral("TAVIR"), QStringLiteral("Het programma is reeds geopend"));

    modMain::Main();

    EXPECT_FALSE(runGoesOn());
    // The refused second start must not release or take over the first instance's lock.
    EXPECT_TRUE(first.isLocked());
    EXPECT_FALSE(modMain::gblnInstellingenGelezen);
    EXPECT_EQ(stored(modMain::kInstBTW), QStringLiteral("<missing>"));
}

TEST_F(StartRoutine, LockFileLeftEmptyByAKillDoesNotBlockTheStart)
{
    // An earlier run killed between making its lock file and writing it.
    const QString lockFile = os::SingleInstance{QLatin1String(tavir::kProgramTitle)}.lockFilePath();
    // Creates an empty lock file at the path the lock uses, as a run killed early would leave. The
    // start must not take this file as a live instance.
    ASSERT_TRUE(QFile(lockFile).open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(QFileInfo(lockFile).size(), 0);
    expectNotFound(defaultDataFile());

    modMain::Main();

    EXPECT_TRUE(runGoesOn());
    os::SingleInstance second{QLatin1String(tavir::kProgramTitle)};
    // The started run now holds the lock, so a further instance is refused.
    EXPECT_FALSE(second.tryLock()) << "this run holds the lock";
}

// ---- settings -------------------------------------------------------------

TEST_F(StartRoutine, WithoutSettingsUsesTheDefaultsAndOpensTheSettingsScreen)
{
    // Nothing is stored, and the default data file in the program folder does not exist. The
    // not-found box comes, and the start ends in the settings screen.
    expectNotFound(defaultDataFile());

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    EXPECT_EQ(modMain::gstrDatabestand, defaultDataFile());
    // Defaults when nothing is stored: colours 16384 and 128, tree lines on and the other tree
    // options off, 19 percent VAT, no proxy, and no update check at start.
    EXPECT_EQ(modMain::glngKleurVoorz, 16384);
    EXPECT_EQ(modMain::glngKleurAct, 128);
    EXPECT_FALSE(modMain::gblnTreeSingleSel);
    EXPECT_TRUE(modMain::gblnTreeLines);
    EXPECT_FALSE(modMain::gblnTreePlusMin);
    EXPECT_EQ(modMain::gsngBTWPerc, 19.0f);
    EXPECT_EQ(modMain::gbytProxySetting, 0);
    EXPECT_EQ(modMain::gstrProxyNaam, QString());
    EXPECT_EQ(modMain::gintProxyPoort, 0);
    EXPECT_FALSE(modMain::gblnAutoUpdateOnStart);

    // The checklist connection is built from the program folder even without a data file. The data
    // connection stays empty because nothing was coupled.
    EXPECT_EQ(modMain::gstrConnCL, modMain::pfunConnStrCL(progDir));
    EXPECT_TRUE(modMain::gstrConnData.isEmpty());
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(splashOpened, 0);
    EXPECT_FALSE(ui::isBusyCursor());
    EXPECT_EQ(panel(1), QStringLiteral("<geen inrichting geopend>"));
    EXPECT_EQ(panel(2), QStringLiteral(" TAVIR programmaversie: 3.0 "));
    // Panel 3 shows the version row of the checklist file that the test environment supplies, 12.
    EXPECT_EQ(panel(3), QStringLiteral(" volgnr. bestand checklists: 12 "));
    // The checklist's minimal program version, 30, equals this program's number for 3.0, so the
    // gate passes.
    EXPECT_EQ(modMain::gintProgVerMin, 30);
    EXPECT_TRUE(modMain::pfunProgVersieActueel()); // equal to the program's: passes
    // Nothing was stored at start: the data file's name stays unset.
    EXPECT_EQ(stored(modMain::kInstDatabestand), QStringLiteral("<missing>"));
}

// One setting case: the key and the raw text stored under it, a reader that turns the resulting
// global into text, and the text expected after the start.
struct InstellingGeval {
    const char *key;
    const char *stored;
    std::function<QString()> read; // the program state as text
    const char *expected;
};

// Turns a bool into True or False and any integer type into its decimal text, widened to qint64
// first, so that every global compares as a string.
template <typename T> QString txt(T v)
{
    if constexpr (std::is_same_v<T, bool>)
        return v ? QStringLiteral("True") : QStringLiteral("False");
    else
        return QString::number(qint64(v));
}

const std::vector<InstellingGeval> &instellingGevallen()
{
    using namespace modMain;
    // Each case stores one raw value, and the other settings keep their defaults. 99999 is above
    // the highest port, 65535, and falls back to 0, while 65535 is accepted. VAT 0 and 30 are the
    // accepted bounds, and 30,5 just above is not. -1 reads as true for a tree option, but ja and
    // 2x do not. The percentage uses a decimal comma, so 17,5 reads as 17.5, which QString::number
    // prints with a point.
    static const std::vector<InstellingGeval> cases = {
        // garbage falls back to the default
        {kInstProxySetting, "abc", [] { return txt(gbytProxySetting); }, "0"},
        {kInstProxyPoort, "99999", [] { return txt(gintProxyPoort); }, "0"},
        {kInstAutoUpdate, "misschien", [] { return txt(gblnAutoUpdateOnStart); }, "False"},
        {kInstKleurVoorz, "groen", [] { return txt(glngKleurVoorz); }, "16384"},
        {kInstKleurAct, "-5", [] { return txt(glngKleurAct); }, "128"},
        {kInstTreeSingleSel, "ja", [] { return txt(gblnTreeSingleSel); }, "False"},
        {kInstTreeLines, "2x", [] { return txt(gblnTreeLines); }, "True"},
        {kInstTreePlusMin, "", [] { return txt(gblnTreePlusMin); }, "False"},
        {kInstBTW, "negentien", [] { return QString::number(gsngBTWPerc); }, "19"},
        // a VAT percentage outside what its field takes (0 to 30)
        {kInstBTW, "-1", [] { return QString::number(gsngBTWPerc); }, "19"},
        {kInstBTW, "1E+23", [] { return QString::number(gsngBTWPerc); }, "19"},
        {kInstBTW, "30,5", [] { return QString::number(gsngBTWPerc); }, "19"},
        {kInstBTW, "30", [] { return QString::number(gsngBTWPerc); }, "30"},
        {kInstBTW, "0", [] { return QString::number(gsngBTWPerc); }, "0"},
        // the forms the program itself has written
        {kInstProxyNaam, "proxy.provincie.nl", [] { return gstrProxyNaam; }, "proxy.provincie.nl"},
        {kInstProxySetting, "2", [] { return txt(gbytProxySetting); }, "2"},
        {kInstProxyPoort, "8080", [] { return txt(gintProxyPoort); }, "8080"},
        {kInstProxyPoort, "65535", [] { return txt(gintProxyPoort); }, "65535"},
        {kInstAutoUpdate, "False", [] { return txt(gblnAutoUpdateOnStart); }, "False"},
        {kInstKleurVoorz, "255", [] { return txt(glngKleurVoorz); }, "255"},
        {kInstTreeSingleSel, "-1", [] { return txt(gblnTreeSingleSel); }, "True"},
        {kInstTreeLines, "False", [] { return txt(gblnTreeLines); }, "False"},
        {kInstTreePlusMin, "True", [] { return txt(gblnTreePlusMin); }, "True"},
        {kInstBTW, "17,5", [] { return QString::number(gsngBTWPerc); }, "17.5"},
    };
    return cases;
}

TEST_F(StartRoutine, EverySettingIsReadAndGarbageGivesTheDefault)
{
    // Every case runs a full start in the same test, so each must be torn down before the next
    // one.
    for (const InstellingGeval &g : instellingGevallen()) {
        SCOPED_TRACE(std::string(g.key) + "=" + g.stored);
        store(g.key, QString::fromUtf8(g.stored));
        expectNotFound(defaultDataFile());

        modMain::Main();

        EXPECT_EQ(g.read(), QString::fromUtf8(g.expected));
        // The order matters: unload the window, release the single-instance lock, reset the
        // globals, then wipe the settings. Without this, the next Main would be refused as a
        // second instance or would read this case's setting.
        shell::frmMDI_main::unload();
        modMain::geefEnkeleInstantieVrij();
        modMain::herstelBeginToestand();
        clearSettings();
    }
}

TEST_F(StartRoutine, VatPercentageOutOfRangeIsStoredBackAsTheDefault)
{
    // An out-of-range value is not only ignored at start. Unloading the window writes back the 19
    // that was used, replacing the stored -1 or 1E+23.
    for (const char *waarde : {"-1", "1E+23"}) {
        SCOPED_TRACE(waarde);
        store(modMain::kInstBTW, QString::fromLatin1(waarde));
        expectNotFound(defaultDataFile());

        modMain::Main();
        shell::frmMDI_main::unload(); // "Afsluiten" stores the percentage

        EXPECT_EQ(stored(modMain::kInstBTW), QStringLiteral("19"));
        modMain::geefEnkeleInstantieVrij();
        modMain::herstelBeginToestand();
        clearSettings();
    }
}

// ---- settings of the version before a program update ----------------------

TEST_F(StartRoutine, FirstStartAfterAnUpdateTakesOverTheSettingsOfTheVersionBeforeOnce)
{
    // 3.0 had a data file outside the program folder and a named proxy; 3.1
    // starts for the first time.
    const QString dir = tmp.path() + QStringLiteral("/elders");
    // A data file outside the program folder, placed there by version 3.0, that 3.1 must find
    // through the taken-over setting.
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pad = dir + QStringLiteral("/dbQORdata_1.mdb");
    ASSERT_TRUE(QFile::copy(progDir + QStringLiteral("/db00.mdb"), pad));
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    // The version row is set to 31 so that program 3.1 takes the file as current and couples it
    // without an upgrade question.
    runSql(pad, QStringLiteral("UPDATE tblSYS SET strSYSvalue = '31' WHERE strSYS_ID = 'versie';"));
    store(modMain::kInstDatabestand, pad);
    store(modMain::kInstProxySetting, QStringLiteral("2"));
    store(modMain::kInstProxyNaam, QStringLiteral("proxy.provincie.nl"));
    store(modMain::kInstProxyPoort, QStringLiteral("8080"));
    store(modMain::kInstKleurAct, QStringLiteral("255"));
    // Only 3.0's section holds settings; 3.1's section does not exist yet.
    const tavir::ProgramVersion v31{3, 1, 0};

    modMain::Main(v31);

    ASSERT_TRUE(runGoesOn());
    // With the data file found and current, the take-over and the start show no box and end in the
    // splash.
    EXPECT_TRUE(script.shown().empty()) << "taken over without a word";
    EXPECT_EQ(splashOpened, 1);
    EXPECT_EQ(modMain::gstrDatabestand, pad);
    EXPECT_EQ(modMain::gstrConnData, modMain::pfunConnStrData(pad));
    EXPECT_EQ(modMain::gbytProxySetting, 2);
    EXPECT_EQ(modMain::gstrProxyNaam, QStringLiteral("proxy.provincie.nl"));
    EXPECT_EQ(modMain::gintProxyPoort, 8080);
    EXPECT_EQ(modMain::glngKleurAct, 255);
    // The taken-over values are copied into 3.1's own section, and 3.0's section keeps them as
    // well.
    const QString s31 = QStringLiteral("TAVIR3_1");
    EXPECT_EQ(stored(modMain::kInstDatabestand, s31), pad);
    EXPECT_EQ(stored(modMain::kInstProxyNaam, s31), QStringLiteral("proxy.provincie.nl"));
    EXPECT_EQ(stored(modMain::kInstProxyPoort, s31), QStringLiteral("8080"));
    EXPECT_EQ(stored(modMain::kInstDatabestand), pad) << "3.0's own section stays";

    // Once: 3.0 is still used beside it and changes its proxy; 3.1 keeps
    // its own settings from now on.
    shell::frmMDI_main::unload();
    // Reset for a fresh start. Then 3.0's proxy and colour are changed; since 3.1 now has its own
    // section, the second start must read its own copy and ignore these changes.
    modMain::geefEnkeleInstantieVrij();
    modMain::herstelBeginToestand();
    splashOpened = 0;
    store(modMain::kInstProxyNaam, QStringLiteral("ander.proxy.nl"));
    store(modMain::kInstKleurAct, QStringLiteral("128"));

    modMain::Main(v31);

    ASSERT_TRUE(runGoesOn());
    EXPECT_EQ(splashOpened, 1);
    // Still 255 and the old proxy name: the second start took nothing over again.
    EXPECT_EQ(modMain::glngKleurAct, 255);
    EXPECT_EQ(modMain::gstrProxyNaam, QStringLiteral("proxy.provincie.nl"));
}

TEST_F(StartRoutine, AVersionsOwnSectionIsNeverOverwritten)
{
    // 3.1 has run before and stored a setting of its own: 3.0's data file
    // and proxy are not its settings.
    store(modMain::kInstDatabestand, tmp.path() + QStringLiteral("/elders/dbQORdata_1.mdb"));
    store(modMain::kInstProxyNaam, QStringLiteral("proxy.provincie.nl"));
    // One stored VAT value is enough for 3.1's section to exist. Nothing is then taken over from
    // 3.0, and 3.1's other settings take their defaults.
    settings::SaveSetting(kApp, QStringLiteral("TAVIR3_1"), QLatin1String(modMain::kInstBTW), QStringLiteral("17,5"));
    expectNotFound(defaultDataFile());

    modMain::Main({3, 1, 0});

    EXPECT_EQ(modMain::gstrDatabestand, defaultDataFile());
    EXPECT_EQ(modMain::gstrProxyNaam, QString());
    EXPECT_EQ(modMain::gsngBTWPerc, 17.5f);
    // The missing key in 3.1's section was not filled from 3.0 either.
    EXPECT_EQ(stored(modMain::kInstProxyNaam, QStringLiteral("TAVIR3_1")), QStringLiteral("<missing>"));
}

TEST_F(StartRoutine, TheNewestEarlierVersionIsFoundByItsNumbers)
{
    // Each case stores the same key in several sections, each holding its own section name, so the
    // value read afterwards names the section that was copied.
    const struct Case {
        const char *name;
        std::vector<const char *> sections; // each holds its own name under the key
        tavir::ProgramVersion version;
        const char *expected; // the section taken over, or nothing
    } cases[] = {
        {"3.10 comes after 3.9", {"TAVIR3_9", "TAVIR3_10", "TAVIR3_2"}, {4, 0, 0}, "TAVIR3_10"},
        {"a later version's is not taken", {"TAVIR3_0", "TAVIR3_10", "TAVIR3_2", "TAVIR4_0"}, {3, 1, 0}, "TAVIR3_0"},
        {"the major number first", {"TAVIR2_9", "TAVIR3_0", "TAVIR10_0"}, {3, 1, 0}, "TAVIR3_0"},
        {"a section name in another case", {"tavir3_0"}, {3, 1, 0}, "tavir3_0"},
        {"only later versions", {"TAVIR3_2"}, {3, 1, 0}, nullptr},
        {"the section of every version and others are no version",
         {"TAVIR", "TAVIR3", "TAVIR3_x", "ANDER3_0"},
         {3, 1, 0},
         nullptr},
    };
    const QString key = QStringLiteral("Herkomst");
    // Sections are compared by major, then minor, as numbers, so TAVIR3_10 beats TAVIR3_9 and
    // TAVIR10_0 is later than 3.1. Sections of the running version or later ones are passed over.
    // So are names without both numbers and names with another prefix. The prefix match ignores
    // case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are cleared for each case, so that a section left by an earlier case cannot
        // win.
        clearSettings();
        for (const char *section : c.sections)
            settings::SaveSetting(kApp, QLatin1String(section), key, QLatin1String(section));
        // Sets the running version directly and calls only the take-over, without a full start.
        modMain::gVersie = c.version;

        modMain::NeemInstellingenOver();

        // LeesInstelling reads from the running version's section, so it shows what the take-over
        // copied there.
        EXPECT_EQ(modMain::LeesInstelling(key, QStringLiteral("<missing>")),
                  c.expected ? QLatin1String(c.expected) : QLatin1String("<missing>"));
    }
}

TEST_F(StartRoutine, EmptyDataFileNameMeansTheDefaultFile)
{
    // An empty stored name is handled like no name at all: the default file, made by templateCopy,
    // is coupled.
    store(modMain::kInstDatabestand, QString());
    const QString pad = templateCopy();

    modMain::Main();

    EXPECT_EQ(modMain::gstrDatabestand, pad);
    EXPECT_EQ(modMain::gstrConnData, modMain::pfunConnStrData(pad));
}

// Whatever ends the start, the VAT percentage (or any setting) is never
// stored as a value that was not read.
struct EindGeval {
    // A way for the start to end early: prepare sets up the case on the fixture and returns the
    // version to start with.
    const char *naam;
    std::function<tavir::ProgramVersion(StartRoutine &)> prepare;
};
void PrintTo(const EindGeval &g, std::ostream *os)
{
    *os << g.naam;
}

// Adds what some cases need beyond the base fixture: a name too long to look up, a file that is no
// database, and a lock held by another instance.
class StartEnds : public StartRoutine, public ::testing::WithParamInterface<EindGeval> {
public:
    // Only what the test body prepares; every box is recorded.
    QString badName() const
    {
        // 300 letters in one name exceed the 255-byte limit of common file systems, so the look-up
        // of this path fails.
        return progDir + QStringLiteral("/dbQORdata_") + QString(300, QLatin1Char('a')) + QStringLiteral(".mdb");
    }
    QString garbageFile(const QString &name)
    {
        const QString pad = progDir + QStringLiteral("/") + name;
        // Twenty lines of plain text: the file exists but does not open as a database.
        writeBytes(pad, QByteArray("Dit is geen database.\n").repeated(20));
        return pad;
    }
    std::unique_ptr<os::SingleInstance> otherInstance;
};

TEST_P(StartEnds, NoSettingIsSavedThatWasNotRead)
{
    // Record mode lets every path show whatever boxes it raises without scripting them; questions
    // are cancelled.
    script.setMode(ui::ScriptedDialogs::Mode::Record);
    store(modMain::kInstBTW, QStringLiteral("17,5"));
    const tavir::ProgramVersion versie = GetParam().prepare(*this);

    modMain::Main(versie);
    EXPECT_FALSE(runGoesOn()) << shownTitles().join(QStringLiteral(" | ")).toStdString();
    // Releases the other instance's lock after the start, so that TearDown and later tests can
    // take it.
    otherInstance.reset();

    // 17,5 was stored before the start and is still there, so none of these paths wrote a default
    // VAT value back.
    EXPECT_EQ(stored(modMain::kInstBTW), QStringLiteral("17,5"));
    EXPECT_EQ(splashOpened + settingsOpened, 0);
    EXPECT_TRUE(modMain::gstrConnData.isEmpty());
    // Every path shows at least one box, so none of them ends the start silently.
    EXPECT_FALSE(shownTitles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StartEnds,
    ::testing::Values(EindGeval{"MinorTen",
                                [](StartRoutine &) {
                                    return tavir::ProgramVersion{3, 10, 0};
                                }},
                      EindGeval{"SecondInstance",
                                [](StartRoutine &t) {
                                    // prepare receives the base fixture; the cast reaches
                                    // StartEnds' members and is valid because these cases run only
                                    // on StartEnds.
                                    auto &s = static_cast<StartEnds &>(t);
                                    s.otherInstance =
                                        std::make_unique<os::SingleInstance>(QLatin1String(tavir::kProgramTitle));
                                    // The lock is taken before Main, so the start meets a running
                                    // instance.
                                    s.otherInstance->tryLock();
                                    return tavir::kProgramVersion;
                                }},
                      EindGeval{"UnreadableChecklistFile",
                                [](StartRoutine &t) {
                                    static_cast<StartEnds &>(t).garbageFile(QStringLiteral("dbQORCL.mdb"));
                                    return tavir::kProgramVersion;
                                }},
                      EindGeval{"NameThatCannotBeLookedUp",
                                [](StartRoutine &t) {
                                    StartRoutine::store(modMain::kInstDatabestand,
                                                        static_cast<StartEnds &>(t).badName());
                                    return tavir::kProgramVersion;
                                }},
                      EindGeval{"UpgradeCancelled",
                                [](StartRoutine &t) {
                                    // An old-format file, so the start asks about an upgrade, and
                                    // Record mode cancels the question.
                                    StartRoutine::store(modMain::kInstDatabestand,
                                                        t.oldFormatFile(QStringLiteral("dbQORdata_oud.mdb")));
                                    return tavir::kProgramVersion;
                                }}),
    [](const ::testing::TestParamInfo<EindGeval> &info) { return std::string(info.param.naam); });

// ---- the checklist file's version rows --------------------------------------

struct ChecklistGeval {
    // Checklist case: how the checklist file is changed (nullptr overwrites it), whether the start
    // goes on, and the panel-3 text when it does.
    const char *naam;
    const char *sql; // change to the checklist file; nullptr: not a database
    bool goesOn;
    const char *panel3;
};
void PrintTo(const ChecklistGeval &g, std::ostream *os)
{
    *os << g.naam;
}

class StartChecklist : public StartRoutine, public ::testing::WithParamInterface<ChecklistGeval> {};

TEST_P(StartChecklist, UnreadableFileEndsTheStartWithAReport)
{
    const ChecklistGeval &g = GetParam();
    const QString checklist = progDir + QStringLiteral("/dbQORCL.mdb");
    // Without sql, the file is replaced by 4096 bytes of 'x', so it no longer opens as a database.
    if (g.sql)
        changeChecklist(QString::fromUtf8(g.sql));
    else
        writeBytes(checklist, QByteArray(4096, 'x'));
    script.setMode(ui::ScriptedDialogs::Mode::Record);

    modMain::Main();

    ASSERT_FALSE(script.shown().empty());
    // Missing version rows are no error. The version shows as 0 and the minimal program version is
    // 0, so the gate passes, and the only box is the not-found box for the data file.
    if (g.goesOn) {
        ASSERT_TRUE(runGoesOn());
        EXPECT_EQ(panel(3), QLatin1String(g.panel3));
        EXPECT_EQ(modMain::gintProgVerMin, 0);
        EXPECT_TRUE(modMain::pfunProgVersieActueel()); // the gate always passes
        EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("Koppeling aan databestand")});
        return;
    }
    // Otherwise the first box is a critical error whose title starts with "Fout " and whose text
    // ends by naming LeesVersieChecklist. The pointer is back to normal, and neither screen opens.
    EXPECT_FALSE(runGoesOn());
    const auto &box = script.shown().front();
    EXPECT_TRUE(box.msgBox.title.startsWith(QStringLiteral("Fout "))) << box.describe().toStdString();
    EXPECT_EQ(box.msgBox.icon, Icon::Critical);
    EXPECT_TRUE(box.msgBox.text.endsWith(QStringLiteral("\nBron: LeesVersieChecklist")))
        << box.describe().toStdString();
    EXPECT_FALSE(ui::isBusyCursor());
    EXPECT_EQ(settingsOpened + splashOpened, 0);
}

// A missing file, a missing table, or a version row that is not a number ends the start, while
// missing rows read as 0. KeysInOtherCase writes the version key in capitals with value 7 and
// panel 3 shows 7, so the key is matched without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartChecklist,
    ::testing::Values(ChecklistGeval{"NotADatabase", nullptr, false, ""},
                      ChecklistGeval{"WithoutTblSYS", "DROP TABLE tblSYS;", false, ""},
                      ChecklistGeval{"WithoutItemTable", "DROP TABLE tblCLitem;", false, ""},
                      ChecklistGeval{"VersionRowNotANumber",
                                     "UPDATE tblSYS SET strSYSvalue='twaalf' WHERE strSYS_ID='versie';", false, ""},
                      ChecklistGeval{"WithoutTblSYSRows", "DELETE FROM tblSYS;", true,
                                     " volgnr. bestand checklists: 0 "},
                      ChecklistGeval{"KeysInOtherCase",
                                     "UPDATE tblSYS SET strSYS_ID=upper(strSYS_ID), strSYSvalue='7' "
                                     "WHERE strSYS_ID='versie'; DELETE FROM tblSYS WHERE strSYS_ID='progvermin';",
                                     true, " volgnr. bestand checklists: 7 "}),
    [](const ::testing::TestParamInfo<ChecklistGeval> &info) { return std::string(info.param.naam); });

TEST_F(StartRoutine, ChecklistNeedingANewerProgramStillStartsButTheGateRefuses)
{
    // A minimal program version of 31 is above this program's 30. The start still couples and
    // reaches the splash; only the gate refuses afterwards.
    changeChecklist(QStringLiteral("UPDATE tblSYS SET strSYSvalue='31' WHERE strSYS_ID='progvermin';"));
    templateCopy();

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    EXPECT_EQ(splashOpened, 1);
    // The box is queued after Main because it comes when pfunProgVersieActueel is asked, not
    // during the start.
    script.expectMsgBox(Icon::Exclamation, QStringLiteral("Verouderd programmabestand"),
                        QStringLiteral("Om met het geïnstalleerde QOR-checklistbestand te kunnen werken dient u eerst "
                                       "de meest recente versie van TAVIR te downloaden."));
    EXPECT_FALSE(modMain::pfunProgVersieActueel());
}

// ---- the data file ----------------------------------------------------------

TEST_F(StartRoutine, CurrentDataFileIsCompactedCoupledSilentlyAndTheSplashFollows)
{
    // A current data file with one site row, so the test can check that compaction keeps the data.
    const QString pad = templateCopy();
    runSql(pad, QStringLiteral("INSERT INTO tblStort (strStortNaam, intStortType) VALUES ('De Kempen', 1);"));

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(splashOpened, 1);
    EXPECT_EQ(settingsOpened, 0);
    EXPECT_EQ(modMain::gstrDatabestand, pad);
    EXPECT_EQ(modMain::gstrConnData, modMain::pfunConnStrData(pad));
    EXPECT_EQ(modMain::gstrConnShape, modMain::pfunConnStrShape(pad));
    EXPECT_EQ(stored(modMain::kInstDatabestand), pad);
    // The compaction's temporary copy is gone after a successful start.
    EXPECT_FALSE(QFileInfo::exists(modCompress::pfunCompactPad(pad)));
    EXPECT_EQ(scalar(pad, QStringLiteral("SELECT strStortNaam FROM tblStort")), QStringLiteral("De Kempen"));
    EXPECT_EQ(panel(2), QStringLiteral(" TAVIR programmaversie: 3.0 "));
    // The start leaves the busy pointer on for the splash. With the splash reduced to a counter,
    // nothing resets the pointer here.
    EXPECT_TRUE(ui::isBusyCursor()) << "the splash puts the pointer back";
    // Closing the program stores the VAT percentage as it was read.
    shell::frmMDI_main::unload();
    EXPECT_EQ(stored(modMain::kInstBTW), QStringLiteral("19"));
}

struct DatafileGeval {
    const char *naam;
    // prepare returns the path of the file it made, and the test stores it as the data-file
    // setting. titles lists the expected box titles in order.
    std::function<QString(StartRoutine &)> prepare; // returns the stored data-file path
    QStringList titles;
};
void PrintTo(const DatafileGeval &g, std::ostream *os)
{
    *os << g.naam;
}

class StartDataFile : public StartRoutine, public ::testing::WithParamInterface<DatafileGeval> {};

TEST_P(StartDataFile, RefusedDataFileEndsTheRunAndStaysAsItWas)
{
    const DatafileGeval &g = GetParam();
    const QString pad = g.prepare(*this);
    store(modMain::kInstDatabestand, pad);
    // Schema and version row are captured before the start, to show that a refused file is neither
    // upgraded nor otherwise changed.
    const QString schema = schemaOf(pad);
    const QString versie = versionRowOf(pad);
    script.setMode(ui::ScriptedDialogs::Mode::Record); // a question is cancelled

    modMain::Main();

    EXPECT_FALSE(runGoesOn());
    QStringList titles = shownTitles();
    // Error titles carry more text after "Fout ", so only that opening is compared.
    if (!titles.isEmpty() && titles.front().startsWith(QStringLiteral("Fout ")))
        titles.front() = QStringLiteral("Fout");
    EXPECT_EQ(titles, g.titles);
    EXPECT_EQ(schemaOf(pad), schema);
    EXPECT_EQ(versionRowOf(pad), versie);
    EXPECT_FALSE(QFileInfo::exists(modCompress::pfunCompactPad(pad)));
    EXPECT_EQ(stored(modMain::kInstDatabestand), pad);
    EXPECT_EQ(splashOpened + settingsOpened, 0);
}

// A name outside the dbQORdata_ pattern is refused at the coupling. A version row of 31 is newer
// than this program. A cancelled upgrade shows the upgrade question, then the coupling box.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartDataFile,
    ::testing::Values(DatafileGeval{"NameBreaksTheRule",
                                    [](StartRoutine &t) { return t.templateCopy(QStringLiteral("data.mdb")); },
                                    {QStringLiteral("Instellen bestandskoppeling")}},
                      DatafileGeval{"NewerFormat",
                                    [](StartRoutine &t) {
                                        const QString pad = t.templateCopy();
                                        runSql(pad, QStringLiteral("UPDATE tblSYS SET strSYSvalue='31';"));
                                        return pad;
                                    },
                                    {QStringLiteral("Koppeling databestand")}},
                      DatafileGeval{
                          "OlderFormatUpgradeCancelled",
                          [](StartRoutine &t) { return t.oldFormatFile(QStringLiteral("dbQORdata_oud.mdb")); },
                          {QStringLiteral("Upgraden databestand"), QStringLiteral("Koppeling databestand")}}),
    [](const ::testing::TestParamInfo<DatafileGeval> &info) { return std::string(info.param.naam); });

// Takes the same case struct, but here the start goes on into the settings screen.
class StartDamagedFile : public StartRoutine, public ::testing::WithParamInterface<DatafileGeval> {};

// A damaged file, or one that is no database, would stop every start: after
// the report the settings screen opens, as for a missing file, so that the
// user can couple or make another file. The file itself is not touched.
TEST_P(StartDamagedFile, OpensTheSettingsScreenAndLeavesTheFileAsItWas)
{
    const DatafileGeval &g = GetParam();
    const QString pad = g.prepare(*this);
    store(modMain::kInstDatabestand, pad);
    const QByteArray before = fileBytes(pad);
    const QString schema = schemaOf(pad);
    const QString versie = versionRowOf(pad);
    // Site names before the start; the file must still hold them afterwards.
    const QString sites = scalar(pad, QStringLiteral("SELECT group_concat(strStortNaam) FROM tblStort"));
    script.setMode(ui::ScriptedDialogs::Mode::Record);

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    QStringList titles = shownTitles();
    if (!titles.isEmpty() && titles.front().startsWith(QStringLiteral("Fout ")))
        titles.front() = QStringLiteral("Fout");
    EXPECT_EQ(titles, g.titles);
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(splashOpened, 0);
    EXPECT_TRUE(modMain::gstrConnData.isEmpty());
    EXPECT_FALSE(ui::isBusyCursor());
    // What it holds stays; a file that is no database stays byte for byte.
    EXPECT_EQ(schemaOf(pad), schema);
    EXPECT_EQ(versionRowOf(pad), versie);
    EXPECT_EQ(scalar(pad, QStringLiteral("SELECT group_concat(strStortNaam) FROM tblStort")), sites);
    // The byte-for-byte comparison runs only when schemaOf returned a text starting with '<'.
    if (schema.startsWith(QLatin1Char('<'))) {
        EXPECT_EQ(fileBytes(pad), before);
    }
    // No compaction copy or other dbQORdata_ file is left beside the original.
    EXPECT_EQ(QDir(QFileInfo(pad).path()).entryList({QStringLiteral("dbQORdata_*")}, QDir::Files),
              QStringList{QFileInfo(pad).fileName()});
    EXPECT_EQ(stored(modMain::kInstDatabestand), pad);
    EXPECT_EQ(panel(2), QStringLiteral(" TAVIR programmaversie: 3.0 "));
}

// NotADatabase overwrites the file with repeated text. DatabaseHalfOverwritten keeps the first 100
// bytes. WithoutVersionRow empties tblSYS but adds a site, and WithoutATable drops tblAct.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartDamagedFile,
    ::testing::Values(DatafileGeval{"NotADatabase",
                                    [](StartRoutine &t) {
                                        const QString pad = t.templateCopy();
                                        writeBytes(pad, QByteArray("geen database").repeated(100));
                                        return pad;
                                    },
                                    {QStringLiteral("Fout")}},
                      DatafileGeval{"DatabaseHalfOverwritten",
                                    [](StartRoutine &t) {
                                        const QString pad = t.templateCopy();
                                        QByteArray bytes = fileBytes(pad);
                                        // From byte 100 on, past the 100-byte SQLite file header,
                                        // every byte is set to 0xA5, so the header still looks
                                        // valid but the pages do not.
                                        for (qsizetype i = 100; i < bytes.size(); ++i)
                                            bytes[i] = char(0xA5);
                                        writeBytes(pad, bytes);
                                        return pad;
                                    },
                                    {QStringLiteral("Fout")}},
                      DatafileGeval{
                          "WithoutVersionRow",
                          [](StartRoutine &t) {
                              const QString pad = t.templateCopy();
                              runSql(pad, QStringLiteral("DELETE FROM tblSYS; INSERT INTO tblStort (strStortNaam, "
                                                         "intStortType) VALUES ('De Kempen', 1);"));
                              return pad;
                          },
                          {QStringLiteral("Beschadigd databestand"), QStringLiteral("Koppeling databestand")}},
                      // Only the damage is told: the file is not called one of a later program.
                      DatafileGeval{"WithoutATable",
                                    [](StartRoutine &t) {
                                        const QString pad = t.templateCopy();
                                        runSql(pad, QStringLiteral("DROP TABLE tblAct;"));
                                        return pad;
                                    },
                                    {QStringLiteral("Beschadigd databestand")}}),
    [](const ::testing::TestParamInfo<DatafileGeval> &info) { return std::string(info.param.naam); });

// The coupling refuses these files; the compaction before it must not have
// rewritten them (it would, for one, drop free pages and change the bytes).
TEST_F(StartRoutine, FileRefusedAsNewerOrDamagedIsNotRewrittenFirst)
{
    // Each change to a current file, paired with the title of the last box its refusal shows.
    const struct {
        const char *sql;
        const char *laatsteBox;
    } gevallen[] = {
        {"UPDATE tblSYS SET strSYSvalue='31';", "Koppeling databestand"},
        {"DELETE FROM tblSYS;", "Koppeling databestand"},
        {"DROP TABLE tblAct;", "Beschadigd databestand"},
    };
    for (const auto &[sql, laatsteBox] : gevallen) {
        SCOPED_TRACE(sql);
        const QString pad = templateCopy();
        // Inserting 300 rows of 500 bytes and then deleting all but the first leaves many free
        // pages. Compaction would drop them and change the bytes, so unchanged bytes show that no
        // compaction ran before the refusal.
        runSql(pad, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                   "INSERT INTO tblStort (strStortNaam, intStortType, memVestigingsadres) "
                                   "SELECT 'Stort ' || i, 1, printf('%.500c', 'x') FROM n;"
                                   "DELETE FROM tblStort WHERE idrStort_ID > 1;")
                        + QString::fromLatin1(sql));
        const QByteArray before = fileBytes(pad);
        script.setMode(ui::ScriptedDialogs::Mode::Record);

        modMain::Main();

        EXPECT_EQ(shownTitles().last(), QLatin1String(laatsteBox));
        EXPECT_EQ(splashOpened, 0);
        EXPECT_TRUE(fileBytes(pad) == before) << "the refused file was rewritten";
        // Some refusals end the run and others go on to the settings screen, so the window is
        // unloaded only when present, before the reset for the next case.
        if (runGoesOn())
            shell::frmMDI_main::unload();
        modMain::geefEnkeleInstantieVrij();
        modMain::herstelBeginToestand();
        script.clear();
    }
}

// A file that opens but is damaged inside: the compaction fails on it, says
// that the file is damaged (not that it may not be written), and leaves the
// file alone.
TEST_F(StartRoutine, DamagedDataFileIsReportedByTheCompactionAndLeftAsItIs)
{
    const QString pad = templateCopy();
    runSql(pad, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                               "INSERT INTO tblStort (strStortNaam, intStortType, memVestigingsadres) "
                               "SELECT 'Stort ' || i, 1, printf('%.500c', 'x') FROM n;"));
    // Looks up tblStort's root page and overwrites that whole page with 0xff. Pages are numbered
    // from 1, hence wortel − 1 when computing the offset.
    const int paginaGrootte = scalar(pad, QStringLiteral("PRAGMA page_size")).toInt();
    const int wortel = scalar(pad, QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name='tblStort'")).toInt();
    QByteArray bytes = fileBytes(pad);
    bytes.replace(qsizetype(wortel - 1) * paginaGrootte, paginaGrootte, QByteArray(paginaGrootte, '\xff'));
    writeBytes(pad, bytes);
    script.setMode(ui::ScriptedDialogs::Mode::Record); // what follows the coupling is not this test's

    modMain::Main();

    ASSERT_FALSE(script.shown().empty());
    const auto &box = script.shown().front().msgBox;
    EXPECT_EQ(box.title, QStringLiteral("Beschadigd databestand"));
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(box.text, QStringLiteral("Databestand \"") + pad
                            + QStringLiteral("\" is beschadigd: het kan niet volledig worden gelezen en is daarom "
                                             "niet gecomprimeerd. Sluit TAVIR af en neem contact op met de helpdesk."));
    // The damaged file keeps exactly the bytes written, and no compaction copy remains.
    EXPECT_TRUE(fileBytes(pad) == bytes);
    EXPECT_FALSE(QFileInfo::exists(modCompress::pfunCompactPad(pad)));
}

TEST_F(StartRoutine, WhatAKilledCopyLeftBesideTheDataFileGoesAtStart)
{
    const QString pad = templateCopy();
    // A hidden name with ".tavir-" in it is what a killed copy leaves and must go. The name
    // without that marker belongs to the user and must stay.
    const QString leftover = progDir + QStringLiteral("/.dbQORdata_2.mdb.tavir-Zz00Yy");
    writeBytes(leftover, fileBytes(pad).left(4096));
    const QString eigen = progDir + QStringLiteral("/.dbQORdata_2.mdb.Zz00Yy");
    writeBytes(eigen, QByteArray("van de gebruiker"));

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    EXPECT_EQ(splashOpened, 1);
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(eigen));
}

// Any path a user can give works, also one with ";" or quotes in it.
TEST_F(StartRoutine, DataFileInAFolderWithSemicolonAndQuotesStarts)
{
    // Folder and file names containing ';' and quotes, which connection strings use as separators
    // and delimiters; dataSourceOf must give back the exact path.
    const QString dir = tmp.path() + QStringLiteral("/a;b \"c\" 'd'");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pad = dir + QStringLiteral("/dbQORdata_x;y.mdb");
    ASSERT_TRUE(QFile::copy(progDir + QStringLiteral("/db00.mdb"), pad));
    // Owner read and write are set so that the start can compact and couple the copied file.
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    store(modMain::kInstDatabestand, pad);

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(splashOpened, 1);
    EXPECT_EQ(modMain::gstrConnData, modMain::pfunConnStrData(pad));
    EXPECT_EQ(db::dataSourceOf(modMain::gstrConnData), pad);
}

TEST_F(StartRoutine, OlderDataFileIsUpgradedAtStartWhenTheUserAgrees)
{
    const QString pad = oldFormatFile(QStringLiteral("dbQORdata_oud.mdb"));
    store(modMain::kInstDatabestand, pad);
    // Both the upgrade question, answered OK, and the notice that follows it are queued before the
    // start.
    expectUpgradeQuestion(pad, ui::Answer::Ok);
    expectUpgradeNotice();

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    EXPECT_EQ(splashOpened, 1);
    EXPECT_EQ(modMain::gstrConnData, modMain::pfunConnStrData(pad));
    // The version row now reads 30, the format of this program.
    EXPECT_EQ(versionRowOf(pad), QStringLiteral("30"));
}

TEST_F(StartRoutine, NameThatCannotBeLookedUpIsStoredAsQuestionMarkAndLookedUpAgain)
{
    // 300 letters make a name too long to look up.
    const QString pad =
        progDir + QStringLiteral("/dbQORdata_") + QString(300, QLatin1Char('a')) + QStringLiteral(".mdb");
    store(modMain::kInstDatabestand, pad);
    script.expectMsgBox(Icon::Critical, QStringLiteral("Controle databestand"),
                        QStringLiteral("Datafile ") + pad
                            + QStringLiteral(" kan niet worden gevonden. TAVIR zal worden afgesloten. Start TAVIR "
                                             "vervolgens opnieuw op."));

    modMain::Main();

    EXPECT_FALSE(runGoesOn());
    // The name that failed is stored as "?", and the start ends with the pointer back to normal.
    EXPECT_EQ(stored(modMain::kInstDatabestand), QStringLiteral("?"));
    EXPECT_FALSE(ui::isBusyCursor());

    // The next start looks "?" up once more: not there.
    modMain::geefEnkeleInstantieVrij();
    modMain::herstelBeginToestand();
    // The second start looks up "?" itself, does not find it, and takes the not-found path into
    // the settings screen.
    expectNotFound(QStringLiteral("?"));
    modMain::Main();
    EXPECT_TRUE(runGoesOn());
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(StartRoutine, CopyLeftByAnInterruptedCompactionIsPutBack)
{
    const QString pad = templateCopy();
    // Moves the data file to the compaction path, as a compaction cut off midway would leave it.
    // The start must move it back and couple it without a box.
    ASSERT_TRUE(QFile::rename(pad, modCompress::pfunCompactPad(pad)));

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    EXPECT_TRUE(script.shown().empty());
    EXPECT_TRUE(QFileInfo::exists(pad));
    EXPECT_FALSE(QFileInfo::exists(modCompress::pfunCompactPad(pad)));
    EXPECT_EQ(splashOpened, 1);
    EXPECT_EQ(modMain::gstrConnData, modMain::pfunConnStrData(pad));
}

TEST_F(StartRoutine, ProgramUpdateThatTheUpdaterLeftHalfDoneIsCompletedFirst)
{
    // The updater was killed after placing one of two files.
    templateCopy();
    // The journal says forward with both entries, the program file is already new with its old
    // copy under _1_, and the new updater still waits under _0_. The start finishes the forward
    // run and removes the prefixed files and the journal.
    writeBytes(progDir + QStringLiteral("/tavir"), "nieuw programma");
    writeBytes(progDir + QStringLiteral("/_1_tavir"), "oud programma");
    writeBytes(progDir + QStringLiteral("/runupd"), "oude updater");
    writeBytes(progDir + QStringLiteral("/_0_runupd"), "nieuwe updater");
    writeBytes(progDir + QStringLiteral("/runupd.journal"), "runupd 1\nforward\n1 tavir\n1 runupd\n");

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    EXPECT_EQ(splashOpened, 1);
    EXPECT_EQ(fileBytes(progDir + QStringLiteral("/tavir")), "nieuw programma");
    EXPECT_EQ(fileBytes(progDir + QStringLiteral("/runupd")), "nieuwe updater");
    for (const char *weg : {"_1_tavir", "_0_runupd", "runupd.journal"})
        EXPECT_FALSE(QFile::exists(progDir + QLatin1Char('/') + QLatin1String(weg))) << weg;
}

TEST_F(StartRoutine, FailedProgramUpdateIsReportedOnceAtTheNextStart)
{
    // The updater could not put an update in place and started this
    // program again; started by hand, it knew no version.
    templateCopy();
    // A report with an empty version; the box then speaks of "een nieuwe versie" without a number.
    ASSERT_TRUE(updater::leaveFailureReport(
        {QString(), QStringLiteral("/opt/tavir/libtavir.so: Is een map.\nEr is niets teruggezet.")}));
    script.expectMsgBox(Icon::Exclamation, QStringLiteral("Update mislukt..."),
                        QStringLiteral("De update naar een nieuwe versie kon niet worden geïnstalleerd: "
                                       "/opt/tavir/libtavir.so: Is een map.\nEr is niets teruggezet.\n\n"
                                       "U werkt verder met versie 3.0. Raadpleeg uw applicatiebeheerder."));

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    EXPECT_EQ(splashOpened, 1) << "the start goes on";
    // Showing the report removes it, so a second start has nothing to show.
    EXPECT_FALSE(QFile::exists(updater::failureReportPath()));
    shell::frmMDI_main::unload();
    modMain::geefEnkeleInstantieVrij();
    modMain::herstelBeginToestand();

    modMain::Main();

    // The list still holds only the first start's box, and the second start also reached the
    // splash.
    EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("Update mislukt...")}) << "no box the second time";
    EXPECT_EQ(splashOpened, 2);
}

// An update broken off midway that the start can only undo, or cannot
// finish at all, is told as the updater's own failure is, once per start
// that finds it.
TEST_F(StartRoutine, BrokenOffProgramUpdateThatTheStartUndoesIsReported)
{
    // Every report starts with kop followed by the reason, and ends with staart naming the running
    // version.
    const QString kop = QStringLiteral("De update naar een nieuwe versie kon niet worden geïnstalleerd: ");
    const QString staart = QStringLiteral("\n\nU werkt verder met versie 3.0. Raadpleeg uw applicatiebeheerder.");
    struct Geval {
        const char *naam;
        std::function<void()> plaats; // what the broken-off run left in the program folder
        QString reden;
        QByteArray tavir; // the program file afterwards
    } gevallen[] = {
        {"the run had turned back",
         [&] {
             // A journal already marked back: the start completes the way back, and the old
             // program returns.
             writeBytes(progDir + QStringLiteral("/tavir"), "nieuw programma");
             writeBytes(progDir + QStringLiteral("/_1_tavir"), "oud programma");
             writeBytes(progDir + QStringLiteral("/runupd.journal"), "runupd 1\nback\n1 tavir\n");
         },
         QStringLiteral("het bijwerken is onderbroken en de vorige programmabestanden zijn teruggezet"),
         "oud programma"},
        {"going on fails, and the start turns back",
         [&] {
             // _0_runupd is a folder, so the forward run cannot place the updater. The start turns
             // back using the back journal and names that path in the reason.
             writeBytes(progDir + QStringLiteral("/tavir"), "nieuw programma");
             writeBytes(progDir + QStringLiteral("/_1_tavir"), "oud programma");
             writeBytes(progDir + QStringLiteral("/runupd"), "oude updater");
             ASSERT_TRUE(QDir().mkpath(progDir + QStringLiteral("/_0_runupd")));
             writeBytes(progDir + QStringLiteral("/runupd.journal"), "runupd 1\nforward\n1 tavir\n1 runupd\n");
             writeBytes(progDir + QStringLiteral("/runupd.journal.back"), "runupd 1\nback\n1 tavir\n1 runupd\n");
         },
         QStringLiteral("het bijwerken is onderbroken en de vorige programmabestanden zijn teruggezet.\n") + progDir
             + QStringLiteral("/_0_runupd"),
         "oud programma"},
        {"a journal that is not one",
         [&] {
             // A journal with an unknown direction: nothing is moved, and the new program stays.
             writeBytes(progDir + QStringLiteral("/tavir"), "nieuw programma");
             writeBytes(progDir + QStringLiteral("/runupd.journal"), "runupd 1\nzijwaarts\n1 tavir\n");
         },
         QStringLiteral("het bijwerken is onderbroken en kon niet worden afgemaakt.\n"), "nieuw programma"},
    };
    templateCopy();
    // Record mode, so that the box text can be read back instead of being matched in advance.
    script.setMode(ui::ScriptedDialogs::Mode::Record);
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        g.plaats();
        script.clear();
        modMain::Main();
        ASSERT_TRUE(runGoesOn());
        ASSERT_EQ(shownTitles(), QStringList{QStringLiteral("Update mislukt...")});
        const QString tekst = script.shown().front().msgBox.text;
        EXPECT_TRUE(tekst.startsWith(kop + g.reden)) << tekst.toStdString();
        EXPECT_TRUE(tekst.endsWith(staart)) << tekst.toStdString();
        EXPECT_EQ(fileBytes(progDir + QStringLiteral("/tavir")), g.tavir);
        EXPECT_FALSE(QFile::exists(updater::failureReportPath()));
        shell::frmMDI_main::unload();
        modMain::geefEnkeleInstantieVrij();
        modMain::herstelBeginToestand();
        // What the case left goes, for the next one.
        for (const QFileInfo &rest : QDir(progDir).entryInfoList({QStringLiteral("runupd*"), QStringLiteral("_*")},
                                                                 QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            // Folders, such as the _0_runupd made by the second case, need removeRecursively;
            // plain files are removed one by one.
            if (rest.isDir())
                QDir(rest.filePath()).removeRecursively();
            else
                QFile::remove(rest.filePath());
        }
    }
}

// The updater's own report says which version and why: a journal the start
// then finds does not put another report in its place.
TEST_F(StartRoutine, TheUpdatersOwnReportIsShownRatherThanTheStartsOwn)
{
    templateCopy();
    writeBytes(progDir + QStringLiteral("/tavir"), "nieuw programma");
    writeBytes(progDir + QStringLiteral("/_1_tavir"), "oud programma");
    writeBytes(progDir + QStringLiteral("/runupd.journal"), "runupd 1\nback\n1 tavir\n");
    // The updater's report with version 3.1, plus a back journal: only the updater's box shows,
    // and the start still restores the old program.
    ASSERT_TRUE(updater::leaveFailureReport({QStringLiteral("3.1"), QStringLiteral("de schijf is vol")}));
    script.expectMsgBox(Icon::Exclamation, QStringLiteral("Update mislukt..."),
                        QStringLiteral("De update naar versie 3.1 kon niet worden geïnstalleerd: de schijf is vol.\n\n"
                                       "U werkt verder met versie 3.0. Raadpleeg uw applicatiebeheerder."));

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    EXPECT_EQ(fileBytes(progDir + QStringLiteral("/tavir")), "oud programma");
}

TEST_F(StartRoutine, ReadOnlyFolderReportsTheWriteFailureAndStartsWithTheFileAsItIs)
{
    const QString dir = tmp.path() + QStringLiteral("/alleenlezen");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pad = dir + QStringLiteral("/dbQORdata_1.mdb");
    ASSERT_TRUE(QFile::copy(progDir + QStringLiteral("/db00.mdb"), pad));
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    store(modMain::kInstDatabestand, pad);
    const QByteArray before = fileBytes(pad);
    // Makes the folder read-only. A process that can still write into it gets the test skipped,
    // since the write failure could not occur.
    ReadOnlyFolder readOnly(dir);
    if (!readOnly.effective())
        GTEST_SKIP() << "this process can write into a read-only folder";
    // Compaction needs to write beside the file. Its failure is reported, and the start goes on
    // with the file unchanged and no extra file in the folder.
    expectSchrijffout(pad);

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    EXPECT_EQ(splashOpened, 1);
    EXPECT_EQ(fileBytes(pad), before);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("dbQORdata_1.mdb")});
}

TEST_F(StartRoutine, OfflineCheckAtStartShowsOneMessageAndTheStartGoesOn)
{
    // Nothing listens at the update server's address.
    store(modMain::kInstAutoUpdate, QStringLiteral("True"));
    // Update check at start with proxy setting 1. The check cannot reach a server, shows one box,
    // and the start continues to the splash.
    store(modMain::kInstProxySetting, QStringLiteral("1"));
    templateCopy();
    script.expectMsgBox(Icon::Exclamation, QStringLiteral("Fout bij controle op updates"),
                        QStringLiteral("Er kan geen verbinding gelegd worden met het internet of de webserver is "
                                       "(tijdelijk) niet beschikbaar. Controleer uw internetverbinding of "
                                       "proxy-instellingen."));

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("Fout bij controle op updates")});
    EXPECT_EQ(splashOpened, 1);
}

// ---- the update check at start ------------------------------------------------

struct UpdateGeval {
    // One outcome of the update check: the result the check returns, the boxes it brings, whether
    // the start couples, and whether an accepted program update closes the window.
    const char *naam;
    modAutoUpdate::UpdateUitkomst uitkomst;
    std::function<void(ui::ScriptedDialogs &)> boxes;
    bool coupled;
    bool handedOver = true; // an accepted program update reaches the updater
};
void PrintTo(const UpdateGeval &g, std::ostream *os)
{
    *os << g.naam;
}

class StartUpdate : public StartRoutine, public ::testing::WithParamInterface<UpdateGeval> {};

TEST_P(StartUpdate, OutcomeOfTheCheckDecidesWhetherTheStartGoesOn)
{
    const UpdateGeval &g = GetParam();
    store(modMain::kInstAutoUpdate, QStringLiteral("True"));
    const QString pad = templateCopy();
    // The check returns the case's outcome, and the update only records its two flags.
    modAutoUpdate::zetControleerUpdates([&g] { return g.uitkomst; });
    // The update hands a program update over by closing the main window.
    QList<std::pair<bool, bool>> updates;
    modAutoUpdate::zetVoerUpdateUit([&](bool checklist, bool programma) {
        updates << std::make_pair(checklist, programma);
        // Closing the window is how a program update ends the start. With handedOver false the
        // window stays, as when that update failed.
        if (programma && g.handedOver)
            shell::frmMDI_main::unload();
    });
    g.boxes(script);

    modMain::Main();

    EXPECT_EQ(runGoesOn(), g.coupled);
    EXPECT_EQ(modMain::gstrConnData.isEmpty(), !g.coupled);
    EXPECT_EQ(splashOpened, g.coupled ? 1 : 0);
    // The update runs only when the last box was answered Yes. It then runs once, with flags that
    // tell whether the checklist status and the program status equal 1.
    const bool accepted = !script.shown().empty() && script.shown().back().answer == QStringLiteral("Yes");
    if (accepted)
        EXPECT_EQ(updates,
                  (QList<std::pair<bool, bool>>{{g.uitkomst.statusChecklist == 1, g.uitkomst.statusProgramma == 1}}));
    else
        EXPECT_TRUE(updates.isEmpty());
}

// Builds an outcome with the given checklist and program statuses; info is the line the download
// question repeats.
modAutoUpdate::UpdateUitkomst uitkomst(int checklist, int programma, bool onderhoud = false)
{
    modAutoUpdate::UpdateUitkomst u;
    u.statusChecklist = checklist;
    u.statusProgramma = programma;
    u.inOnderhoud = onderhoud;
    u.info = QStringLiteral("- programmaversie: 3.1");
    return u;
}

void vraagDownload(ui::ScriptedDialogs &s, ui::Answer antwoord)
{
    s.expectMsgBox(Icon::Question, QStringLiteral("Updaten programma"),
                   QStringLiteral("Er is een update beschikbaar.\n- programmaversie: 3.1\n\nNu downloaden?"),
                   ui::Buttons::YesNo)
        .answer(antwoord);
}

// The checklist status 9 brings the connection error box, and maintenance brings its own box
// instead of the question. An accepted program download ends the start, while a checklist download
// or a failed program update lets it go on.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpdate,
    ::testing::Values(UpdateGeval{"NothingNewer", uitkomst(0, 0), [](ui::ScriptedDialogs &) {}, true},
                      UpdateGeval{"CheckFailed", uitkomst(9, 0),
                                  [](ui::ScriptedDialogs &s) {
                                      s.expectMsgBox(
                                          Icon::Exclamation, QStringLiteral("Fout bij controle op updates"),
                                          QStringLiteral("Er kan geen verbinding gelegd worden met het internet of de "
                                                         "webserver is (tijdelijk) niet beschikbaar. Controleer uw "
                                                         "internetverbinding of proxy-instellingen."));
                                  },
                                  true},
                      UpdateGeval{"Maintenance", uitkomst(1, 9, true),
                                  [](ui::ScriptedDialogs &s) {
                                      s.expectMsgBox(
                                          Icon::Exclamation, QStringLiteral("Update niet beschikbaar"),
                                          QStringLiteral(
                                              "Er is een update opgeleverd, maar door onderhoudsactiviteiten op "
                                              "de server is deze tijdelijk niet beschikbaar. Probeert u het "
                                              "later nog eens. Excuses voor het ongemak."));
                                  },
                                  true},
                      UpdateGeval{"DeclinedDownload", uitkomst(0, 1),
                                  [](ui::ScriptedDialogs &s) { vraagDownload(s, ui::Answer::No); }, true},
                      UpdateGeval{"ChecklistDownloaded", uitkomst(1, 0),
                                  [](ui::ScriptedDialogs &s) { vraagDownload(s, ui::Answer::Yes); }, true},
                      UpdateGeval{"ProgramDownloadEndsTheStart", uitkomst(0, 1),
                                  [](ui::ScriptedDialogs &s) { vraagDownload(s, ui::Answer::Yes); }, false},
                      UpdateGeval{"FailedProgramUpdateLetsTheStartGoOn", uitkomst(1, 1),
                                  [](ui::ScriptedDialogs &s) { vraagDownload(s, ui::Answer::Yes); }, true, false}),
    [](const ::testing::TestParamInfo<UpdateGeval> &info) { return std::string(info.param.naam); });

} // namespace

namespace {

// ---- the main window while the start runs ---------------------------------------

// The commands of a started program with no site open.
const QStringList kZonderInrichting = {"Nieuwe_inrichting",
                                       "open_inrichting",
                                       "Afsluiten",
                                       "check_updates",
                                       "Configuratie",
                                       "online_support",
                                       "Info",
                                       "New",
                                       "Open"};
// The same before a data file is coupled: nothing that reaches one.
const QStringList kZonderDatabestand = {"Afsluiten", "check_updates", "Configuratie", "online_support", "Info"};

struct CommandoGeval {
    // Whether the stored data file exists, and the command names expected afterwards, in menu then
    // tool-bar order.
    const char *naam;
    bool databestand; // the stored data file is there
    QStringList commands;
};
void PrintTo(const CommandoGeval &g, std::ostream *os)
{
    *os << g.naam;
}

class StartCommands : public StartRoutine, public ::testing::WithParamInterface<CommandoGeval> {};

TEST_P(StartCommands, AfterTheStartOnlyTheCommandsThatHaveTheirDataFileAreOn)
{
    const CommandoGeval &g = GetParam();
    if (g.databestand)
        templateCopy();
    else
        expectNotFound(defaultDataFile());

    modMain::Main();

    ASSERT_TRUE(runGoesOn());
    // Compared as ordered lists, so the order of menu items and buttons is part of the
    // expectation.
    EXPECT_EQ(enabledCommands(), g.commands);
    if (g.databestand)
        return;
    // Without a data file "Open inrichting" does nothing, even when it is run:
    // no site list, no error.
    shell::frmMDI_main::instance()->menuItem(QStringLiteral("open_inrichting"))->trigger();
    EXPECT_TRUE(testsupport::loadedFormNames().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StartCommands,
                         ::testing::Values(CommandoGeval{"Coupled", true, kZonderInrichting},
                                           CommandoGeval{"NoDataFile", false, kZonderDatabestand}),
                         [](const ::testing::TestParamInfo<CommandoGeval> &info) {
                             return std::string(info.param.naam);
                         });

// A start whose update check waits on a server that takes the request and
// never answers, nor gives up by its time-out while the test runs. `user`
// acts as soon as the server has the request, while the check waits.
class StartWaitingCheck : public StartRoutine {
protected:
    // Every update info path hangs, the time-out lies far beyond the give-up timer, and the check
    // is on at start, so the start waits in the check until the test acts.
    void SetUp() override
    {
        StartRoutine::SetUp();
        ASSERT_TRUE(server.isListening());
        testsupport::LocalHttpServer::Response hang;
        hang.mode = testsupport::LocalHttpServer::Mode::Hang;
        for (const char *name :
             {modAutoUpdate::kInfoOnderhoud, modAutoUpdate::kInfoProgramma, modAutoUpdate::kInfoChecklist})
            server.set(QStringLiteral("/tavir/program/updates/") + QLatin1String(name), hang);
        modAutoUpdate::zetServerAdres(server.base());
        // 600000 ms, well beyond the 60000 ms after which startWhile gives up.
        modAutoUpdate::zetTijdslimiet(kGeenTijdslimiet);
        store(modMain::kInstAutoUpdate, QStringLiteral("True"));
        store(modMain::kInstProxySetting, QStringLiteral("1"));
    }

    void TearDown() override
    {
        // Resets the time-out for later tests before the base fixture tears down.
        modAutoUpdate::zetTijdslimiet(0);
        StartRoutine::TearDown();
        // Closing the window ended every event loop of the program; the
        // next test in this process gets them back.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        // The queued exit lets exec start a loop and return at once.
        QCoreApplication::exec();
    }

    void startWhile(const std::function<void()> &user)
    {
        // Polls every millisecond until the server holds a request, then runs user once while the
        // check waits inside Main.
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (server.requests().isEmpty())
                return;
            watch.stop();
            waited = true;
            user();
        });
        watch.start();
        // Only a start that was not broken off waits this long: the test
        // then fails instead of hanging.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [this] {
            gaveUp = true;
            // Ends the loop the check waits in, so Main returns and the test fails rather than
            // hangs.
            QCoreApplication::exit(0);
        });
        giveUp.start(kOpgeven);

        // Returns only once user ended the start or the give-up timer fired.
        modMain::Main();

        EXPECT_TRUE(waited) << "the check did not wait for the server";
        EXPECT_FALSE(gaveUp) << "the check was not broken off";
    }

    // Ten minutes for the check's time-out; sixty seconds before the test gives up.
    static constexpr int kGeenTijdslimiet = 600000;
    static constexpr int kOpgeven = 60000;
    testsupport::LocalHttpServer server;
    bool waited = false;
    bool gaveUp = false;
};

TEST_F(StartWaitingCheck, EveryCommandButClosingWaitsAndNoneReachesTheDataFile)
{
    templateCopy();
    QStringList whileWaiting, forms;
    // While waiting, the four commands are triggered: none may open a form, and then the window is
    // closed to end the start.
    startWhile([&] {
        whileWaiting = enabledCommands();
        // What a click would do: nothing opens, nothing is asked.
        for (const char *item : {"open_inrichting", "Nieuwe_inrichting", "Configuratie", "check_updates"})
            shell::frmMDI_main::instance()->menuItem(QLatin1String(item))->trigger();
        forms = testsupport::loadedFormNames();
        shell::frmMDI_main::instance()->close();
    });
    // Only Afsluiten is enabled while the check waits.
    EXPECT_EQ(whileWaiting, QStringList{"Afsluiten"});
    // Only the check's own screen is open.
    EXPECT_EQ(forms, QStringList{"frmUpdateCheck"});
}

TEST_F(StartWaitingCheck, ClosingTheWindowEndsTheStartThereWithoutAWord)
{
    const QString pad = templateCopy();
    const QByteArray before = fileBytes(pad);
    // 21 must still be stored afterwards: closing writes back the percentage that was read, which
    // is this value.
    store(modMain::kInstBTW, QStringLiteral("21"));

    startWhile([] { shell::frmMDI_main::instance()->close(); });

    // The run has ended (main() then returns 0): no window, no box, and the
    // data file neither compacted nor coupled.
    EXPECT_FALSE(runGoesOn());
    EXPECT_TRUE(script.shown().empty());
    EXPECT_TRUE(modMain::gstrConnData.isEmpty());
    EXPECT_EQ(fileBytes(pad), before);
    EXPECT_EQ(splashOpened, 0);
    EXPECT_EQ(settingsOpened, 0);
    EXPECT_FALSE(ui::isBusyCursor());
    // The window closed as at any close: the VAT percentage as it was read.
    EXPECT_EQ(stored(modMain::kInstBTW), QStringLiteral("21"));
}

TEST_F(StartWaitingCheck, AfsluitenDoesTheSame)
{
    templateCopy();
    // Triggering Afsluiten ends the waiting start in the same way as closing the window.
    startWhile([] { shell::frmMDI_main::instance()->menuItem(QStringLiteral("Afsluiten"))->trigger(); });
    EXPECT_FALSE(runGoesOn());
    EXPECT_TRUE(script.shown().empty());
    EXPECT_TRUE(modMain::gstrConnData.isEmpty());
}

} // namespace
