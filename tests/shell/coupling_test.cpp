// Coupling a data file: the name rule, a new file from the template, the
// format-version comparison with the upgrade, and a failed coupling that
// leaves the previous one in force.

#include "shell_test_env.h"

#include "shell/connection_strings.h"
#include "shell/coupling.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/db/connection.h"
#include "platform/os/file_hold.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace shelltest;
using ui::Icon;

// The title of the coupling boxes that expectConfirmation, expectNewer, expectHeldElsewhere and
// the cancel case queue; each comparison is exact, so this text must match what KoppelDatabestand
// shows to the letter.
const QString kTitel = QStringLiteral("Koppeling databestand");

// The fixture re-exports ShellTest's protected helpers as public so that the free lambdas of the
// parameterised cases, which only receive a Coupling&, can reach script, tmp, templateCopy,
// oldFormatFile and expectUpgradeQuestion.
class Coupling : public ShellTest {
public:
    using ShellTest::expectUpgradeQuestion;
    using ShellTest::oldFormatFile;
    using ShellTest::script;
    using ShellTest::templateCopy;
    using ShellTest::tmp;

    // Queues the information box that names the coupled path in braces; the tests queue it last,
    // after any upgrade question or notice, because a successful coupling ends with it.
    void expectConfirmation(const QString &pad)
    {
        script.expectMsgBox(Icon::Information, kTitel,
                            QStringLiteral("Koppeling aan {") + pad + QStringLiteral("} is ingesteld. "));
    }
    // The refusal for a name that is not 'dbQORdata_' plus a user text; the refused cases expect
    // it for 'data.mdb', for a null QVariant, and for a new file named 'dbQORdata_.mdb' whose user
    // part is empty.
    void expectNameRefused()
    {
        script.expectMsgBox(Icon::Exclamation, QStringLiteral("Instellen bestandskoppeling"),
                            QStringLiteral("De bestandsnaam is ongeldig.\nDe bestandsnaam dient te bestaan uit "
                                           "'dbQORdata_' plus een door de gebruiker in te voeren tekst."));
    }
    // The refusal for a file of a later format; NewerFormat gets it by raising the version row to
    // '31' against the template's '30', and beschadigd expects it right after the damaged-file
    // box.
    void expectNewer()
    {
        script.expectMsgBox(Icon::Exclamation, kTitel,
                            QStringLiteral("Dit databestand is van een latere versie dan TAVIR. Koppeling kan niet "
                                           "worden gelegd."));
    }

    // The box for a file that another instance holds, which the coupling
    // would replace or convert.
    void expectHeldElsewhere(const QString &pad, const QString &wat)
    {
        // `wat` is the clause spliced between the fixed sentences: one text for a file that would
        // be replaced by a new one, another for one that would be converted. The box ends by
        // saying the coupling is unchanged, which the refused test then checks against state().
        script.expectMsgBox(Icon::Exclamation, kTitel,
                            QStringLiteral("Het databestand \"") + pad
                                + QStringLiteral("\" is ook geopend in een ander exemplaar van TAVIR (van u of van "
                                                 "een andere gebruiker) en ")
                                + wat
                                + QStringLiteral(". Dat kan pas wanneer niemand anders met het bestand werkt. De "
                                                 "koppeling is niet gewijzigd."));
    }

    // The coupled state: data file, both connection strings, the setting.
    static QStringList state()
    {
        // The four values a coupling sets. The setting is read with the default "<missing>", so an
        // absent setting shows up as that distinct text in a failed comparison.
        return {modMain::gstrDatabestand, modMain::gstrConnData, modMain::gstrConnShape,
                modMain::LeesInstelling(QLatin1String(modMain::kInstDatabestand), QStringLiteral("<missing>"))};
    }
    static QStringList coupledTo(const QString &pad)
    {
        // Builds the expected state with the program's own connection-string functions. A coupling
        // test thus checks that the strings were stored for this path, while ConnectionStrings
        // pins their exact format.
        return {pad, modMain::pfunConnStrData(pad), modMain::pfunConnStrShape(pad), pad};
    }

    // Couples `pad` silently as the previous coupling.
    QString previousCoupling()
    {
        // A copy under its own name, distinct from the files the cases couple, so that a refused
        // case can later check that this earlier file is still coupled and still at version '30'.
        const QString pad = templateCopy(QStringLiteral("dbQORdata_vorig.mdb"));
        // Silent and not new: a current template copy couples without any box being queued.
        modMain::KoppelDatabestand(pad, false, true);
        EXPECT_EQ(state(), coupledTo(pad));
        return pad;
    }

    // Couples, catching what it raises: the error number, or 0.
    static long couple(const QVariant &bestand, bool nieuw, bool stil)
    {
        // Turns a platform::Error into its number so that a case can compare it with the expected
        // one, 0 meaning nothing was raised; an exception of any other type passes through and
        // fails the test.
        try {
            modMain::KoppelDatabestand(bestand, nieuw, stil);
            return 0;
        } catch (const platform::Error &e) {
            return e.number();
        }
    }

    // A hold of another open description of the file, which the holds see
    // as another instance's.
    os::FileHold otherInstance;
};

// Pins the exact text of the three strings. The checklist string takes a folder and appends
// dbQORCL.mdb, writes PROVIDER in capitals, and has a space after the Security Info semicolon,
// unlike the data string.
TEST(ConnectionStrings, DataShapeAndChecklistStrings)
{
    EXPECT_EQ(modMain::pfunConnStrData(QStringLiteral("/d/dbQORdata_1.mdb")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/dbQORdata_1.mdb;Persist Security "
                             "Info=False;Jet OLEDB:Database Password=kravelmup4;"));
    EXPECT_EQ(
        modMain::pfunConnStrShape(QStringLiteral("/d/dbQORdata_1.mdb")),
        QStringLiteral("PROVIDER=MSDataShape;Data PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=/d/dbQORdata_1.mdb;"
                       "Persist Security Info=False;Jet OLEDB:Database Password=kravelmup4;"));
    EXPECT_EQ(modMain::pfunConnStrCL(QStringLiteral("/opt/tavir")),
              QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/tavir/dbQORCL.mdb;Persist Security "
                             "Info=False; Jet OLEDB:Database Password=kravelmup4;"));
}

// Paths with semicolons, quotes, an apostrophe, '=' and leading or trailing spaces must be read
// back whole by db::dataSourceOf. The 'Mode=Read' path must not turn up as a key of its own, which
// readOnlyModeOf would report.
TEST(ConnectionStrings, AnyPathReadsBackFromEveryString)
{
    const QString paths[] = {
        QStringLiteral("/d/dbQORdata_1.mdb"),
        QStringLiteral("/d/a;b/dbQORdata_1.mdb"),
        QStringLiteral("/d/\"q\";/dbQORdata_1.mdb"),
        QStringLiteral("/d/it's; ok/dbQORdata_1.mdb"),
        QStringLiteral(" /d/dbQORdata_1.mdb"),
        QStringLiteral("/d/dbQORdata_1.mdb "),
        QStringLiteral("/d/a=b;Mode=Read/dbQORdata_1.mdb"),
    };
    for (const QString &pad : paths) {
        SCOPED_TRACE(pad.toStdString());
        // The shape string wraps the same provider part under MSDataShape, so both strings are
        // checked for every path.
        for (const QString &cs : {modMain::pfunConnStrData(pad), modMain::pfunConnStrShape(pad)}) {
            EXPECT_EQ(db::dataSourceOf(cs), pad) << cs.toStdString();
            EXPECT_FALSE(db::readOnlyModeOf(cs));
        }
        // The checklist string treats the path as a folder: '/d/a;b/dbQORdata_1.mdb' must read
        // back as that text plus '/dbQORCL.mdb'.
        EXPECT_EQ(db::dataSourceOf(modMain::pfunConnStrCL(pad)), pad + QStringLiteral("/dbQORCL.mdb"));
    }
}

// ---- couplings that succeed -------------------------------------------------

TEST_F(Coupling, CurrentFileCouplesSilentlyWithoutAnyQuestion)
{
    const QString pad = templateCopy();
    modMain::KoppelDatabestand(pad, false, true);
    EXPECT_EQ(state(), coupledTo(pad));
}

TEST_F(Coupling, NotSilentConfirmsWithThePathAndSwitchesSiteCommandsOff)
{
    // Switches the site commands on first, so the test can see the non-silent coupling switch them
    // off and reset status panel 1.
    shell::frmMDI_main *main = shell::frmMDI_main::load();
    main->zetStortOpdrachtenAan(true);
    const QString pad = templateCopy();
    expectConfirmation(pad);

    modMain::KoppelDatabestand(pad, false, false);

    EXPECT_EQ(state(), coupledTo(pad));
    EXPECT_FALSE(main->stortOpdrachtenAan());
    EXPECT_EQ(main->paneelTekst(1), QStringLiteral("<geen inrichting geopend>"));
}

// Round 0 creates the file under a new name. Round 1 adds a site row to that now-coupled file and
// asks for a new file over it; a count of 0 afterwards proves the file was replaced by the
// template rather than kept.
TEST_F(Coupling, NewFileIsAFreshCopyOfTheTemplateAlsoOverAnExistingFile)
{
    const QString pad = tmp.path() + QStringLiteral("/dbQORdata_nieuw.mdb");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "new name" : "over an existing file");
        if (round == 1)
            runSql(pad, QStringLiteral("INSERT INTO tblStort (strStortNaam, intStortType) VALUES ('Oud', 1);"));
        expectConfirmation(pad);

        modMain::KoppelDatabestand(pad, true, false);

        EXPECT_EQ(state(), coupledTo(pad));
        EXPECT_EQ(scalar(pad, QStringLiteral("SELECT count(*) FROM tblStort")), QStringLiteral("0"));
        // '30' is the template's version row; a new file starts at it.
        EXPECT_EQ(versionRowOf(pad), QStringLiteral("30"));
    }
}

TEST_F(Coupling, NewFileWithSemicolonsAndQuotesInItsPathIsCoupled)
{
    // Both the folder and the file name carry semicolons and quotes, so the path is checked all
    // the way through the connection string into a real open.
    const QString dir = tmp.path() + QStringLiteral("/map;met \"tekens\"");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pad = dir + QStringLiteral("/dbQORdata_a;b.mdb");
    expectConfirmation(pad);

    modMain::KoppelDatabestand(pad, true, false);

    EXPECT_EQ(state(), coupledTo(pad));
    EXPECT_EQ(versionRowOf(pad), QStringLiteral("30"));
    // Hidden files are listed too, so any temporary or journal file left beside the new file would
    // fail this check.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("dbQORdata_a;b.mdb")});
    db::Connection cn;
    // Opens with the stored data string and compares canonical paths, so the check holds however
    // the tmp path is spelled.
    cn.Open(modMain::gstrConnData);
    EXPECT_EQ(cn.filePath(), QFileInfo(pad).canonicalFilePath());
}

TEST_F(Coupling, NewFileFromAnOlderTemplateIsBroughtUpToDate)
{
    // An older template: the fixture in the program folder's place.
    QFile::remove(progDir + QStringLiteral("/db00.mdb"));
    // Puts an old-format database in the template's place, so the new file comes out old and is
    // upgraded during the coupling. Only the notice is queued, not the question, since the user
    // asked for a new file.
    makeDatabase(progDir + QStringLiteral("/db00.mdb"), oldFormatSql());
    const QString pad = tmp.path() + QStringLiteral("/dbQORdata_nieuw.mdb");
    expectUpgradeNotice();
    expectConfirmation(pad);

    modMain::KoppelDatabestand(pad, true, false);

    EXPECT_EQ(state(), coupledTo(pad));
    EXPECT_EQ(versionRowOf(pad), QStringLiteral("30"));
    EXPECT_EQ(scalar(pad, QStringLiteral("SELECT count(*) FROM pragma_table_info('tblAct') "
                                         "WHERE name='sngVervangingsToeslagPerc'")),
              QStringLiteral("1"));
}

TEST_F(Coupling, OldFormatFileIsUpgradedWhenTheUserAgrees)
{
    // A real earlier coupling, so the upgraded file replaces one.
    previousCoupling();
    const QString pad = oldFormatFile();
    // The expected order is question, notice, confirmation; answering Ok lets the upgrade run.
    expectUpgradeQuestion(pad, ui::Answer::Ok);
    expectUpgradeNotice();
    expectConfirmation(pad);

    modMain::KoppelDatabestand(pad, false, false);

    EXPECT_EQ(state(), coupledTo(pad));
    EXPECT_EQ(versionRowOf(pad), QStringLiteral("30"));
    // A value from a row of the old file, still there after the upgrade, shows that the data were
    // kept through the conversion.
    EXPECT_EQ(scalar(pad, QStringLiteral("SELECT strEenheid FROM tblAct WHERE idrAct_ID=1")), QStringLiteral("m2"));

    // Coupled again: current now, no question.
    expectConfirmation(pad);
    // The file is now current, so only the confirmation is queued.
    modMain::KoppelDatabestand(pad, false, false);
}

// ---- couplings that fail leave the previous one ------------------------------

struct WeigerGeval {
    // Used by PrintTo and as the generated test name, so it must consist of letters, digits and
    // underscores only.
    const char *naam;
    // Returns a QVariant rather than a QString, so that NullName can pass a null variant to
    // KoppelDatabestand.
    std::function<QVariant(Coupling &)> prepare; // the file to couple
    // Whether to couple as a new file from the template.
    bool nieuw;
    // Queues the expected boxes; it gets the prepared variant as a string, which is empty for
    // NullName.
    std::function<void(Coupling &, const QString &)> boxes;
    long error; // raised error number, 0 for none
};
// Lets gtest print a case by its name in failure output instead of its bytes.
void PrintTo(const WeigerGeval &g, std::ostream *os)
{
    *os << g.naam;
}

// The coupling fixture with a WeigerGeval parameter.
class CouplingRefused : public Coupling, public ::testing::WithParamInterface<WeigerGeval> {};

TEST_P(CouplingRefused, PreviousCouplingStaysInForceAndTheFileAsItWas)
{
    const WeigerGeval &g = GetParam();
    // The earlier coupling that every refusal must leave in force.
    const QString vorig = previousCoupling();
    const QStringList before = state();
    const QVariant bestand = g.prepare(*this);
    const QString pad = bestand.toString();
    // Existence, schema and version are taken before the coupling, so the test can show that the
    // refusal neither created, removed nor altered the file; for a missing file the schema and
    // version stay empty and their checks are skipped.
    const bool bestond = QFileInfo::exists(pad);
    const QString schema = bestond ? schemaOf(pad) : QString();
    const QString versie = bestond ? versionRowOf(pad) : QString();
    g.boxes(*this, pad);

    // A refusal either shows its boxes and raises nothing (0), or raises the number of the failed
    // open without a box.
    EXPECT_EQ(couple(bestand, g.nieuw, false), g.error);

    EXPECT_EQ(state(), before);
    EXPECT_EQ(QFileInfo::exists(pad), bestond);
    if (bestond) {
        EXPECT_EQ(schemaOf(pad), schema);
        EXPECT_EQ(versionRowOf(pad), versie);
    }
    // The earlier file must still be at version '30', untouched by the refused attempt.
    EXPECT_EQ(versionRowOf(vorig), QStringLiteral("30"));
    // When another instance held the file and a new one was asked for, its 'De Kempen' row must
    // still be there, proving the file was not replaced.
    if (otherInstance.isHeld() && g.nieuw) {
        EXPECT_EQ(scalar(pad, QStringLiteral("SELECT strStortNaam FROM tblStort")), QStringLiteral("De Kempen"))
            << "the other instance's site is there";
    }
}

// For the cases that raise instead of showing a box.
auto geenBox = [](Coupling &, const QString &) {};

// A copy of the template changed by `sql`.
std::function<QVariant(Coupling &)> templateMet(const char *sql)
{
    // The lambda keeps the raw `sql` pointer, so it relies on string literals, as every call here
    // passes.
    return [sql](Coupling &t) {
        const QString pad = t.templateCopy();
        runSql(pad, QString::fromLatin1(sql));
        return QVariant(pad);
    };
}

// The boxes for a data file without its version row.
auto beschadigd = [](Coupling &t, const QString &) {
    // A missing version row gives two boxes in this order: the damaged-file box, then the
    // later-version box.
    t.script.expectMsgBox(Icon::Critical, QStringLiteral("Beschadigd databestand"),
                          QStringLiteral("Fout in databestand. Sluit TAVIR af en neem contact op met de helpdesk"));
    t.expectNewer();
};
// The one box for a data file that lacks a table: it names the table and
// does not call the file one of a later program.
auto tabelWeg = [](Coupling &t, const QString &pad) {
    // The path is quoted in single quotes here, unlike the double quotes of expectHeldElsewhere.
    t.script.expectMsgBox(Icon::Critical, QStringLiteral("Beschadigd databestand"),
                          QStringLiteral("Het databestand '") + pad
                              + QStringLiteral("' is geen bestand van dit programma of is beschadigd: de tabel "
                                               "'tblAct' ontbreekt. Koppeling kan niet worden gelegd."));
};

// The third argument of INSTANTIATE_TEST_SUITE_P names each case by naam.
INSTANTIATE_TEST_SUITE_P(
    Cases, CouplingRefused,
    ::testing::Values(
        WeigerGeval{"NameBreaksTheRule",
                    [](Coupling &t) { return QVariant(t.templateCopy(QStringLiteral("data.mdb"))); }, false,
                    [](Coupling &t, const QString &) { t.expectNameRefused(); }, 0},
        WeigerGeval{"NullName", [](Coupling &) { return QVariant(); }, false,
                    [](Coupling &t, const QString &) { t.expectNameRefused(); }, 0},
        WeigerGeval{"NewFileNameBreaksTheRule",
                    [](Coupling &t) { return QVariant(t.tmp.path() + QStringLiteral("/dbQORdata_.mdb")); }, true,
                    [](Coupling &t, const QString &) { t.expectNameRefused(); }, 0},
        WeigerGeval{"NewerFormat",
                    [](Coupling &t) {
                        const QString pad = t.templateCopy();
                        // Raises the version row one above the template's '30'.
                        runSql(pad, QStringLiteral("UPDATE tblSYS SET strSYSvalue='31';"));
                        return QVariant(pad);
                    },
                    false, [](Coupling &t, const QString &) { t.expectNewer(); }, 0},
        WeigerGeval{"WithoutVersionRow", templateMet("DELETE FROM tblSYS;"), false, beschadigd, 0},
        WeigerGeval{"WithoutCostItemTable", templateMet("DROP TABLE tblAct;"), false, tabelWeg, 0},
        WeigerGeval{"NotADatabase",
                    [](Coupling &t) {
                        const QString pad = t.tmp.path() + QStringLiteral("/dbQORdata_kapot.mdb");
                        // A file with a valid name whose bytes are repeated text and not a
                        // database: opening it raises kNotADatabase and shows no box.
                        writeBytes(pad, QByteArray("geen database").repeated(100));
                        return QVariant(pad);
                    },
                    false, geenBox, db::err::kNotADatabase},
        WeigerGeval{"MissingFile",
                    [](Coupling &t) { return QVariant(t.tmp.path() + QStringLiteral("/dbQORdata_weg.mdb")); }, false,
                    geenBox, db::err::kFileNotFound},
        WeigerGeval{"UpgradeCancelled", [](Coupling &t) { return QVariant(t.oldFormatFile()); }, false,
                    [](Coupling &t, const QString &pad) {
                        // After Cancel, only the cancelled notice follows, and nothing is raised.
                        t.expectUpgradeQuestion(pad, ui::Answer::Cancel);
                        t.script.expectMsgBox(Icon::Information, kTitel, QStringLiteral("Koppeling is geannuleerd."));
                    },
                    0},
        WeigerGeval{"UpgradeFails",
                    [](Coupling &t) {
                        const QString pad = t.oldFormatFile();
                        // The trigger aborts every update of tblSYS, so the upgrade fails with
                        // kDatabaseError after the user agrees. The schema check in the test then
                        // requires any upgrade steps already taken to be rolled back as well.
                        runSql(pad, QStringLiteral("CREATE TRIGGER weiger BEFORE UPDATE ON tblSYS "
                                                   "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END;"));
                        return QVariant(pad);
                    },
                    false, [](Coupling &t, const QString &pad) { t.expectUpgradeQuestion(pad, ui::Answer::Ok); },
                    db::err::kDatabaseError},
        // Another instance works in the file: it is neither replaced by a
        // new one nor converted under it.
        WeigerGeval{"NewFileOverAFileInUseElsewhere",
                    [](Coupling &t) {
                        const QString pad = t.templateCopy();
                        runSql(pad, QStringLiteral("INSERT INTO tblStort (strStortNaam, intStortType) "
                                                   "VALUES ('De Kempen', 1);"));
                        // EXPECT rather than ASSERT, since a fatal assertion cannot return from a
                        // lambda that returns a value.
                        EXPECT_EQ(t.otherInstance.share(pad), os::FileHold::Outcome::Held);
                        return QVariant(pad);
                    },
                    true,
                    [](Coupling &t, const QString &pad) {
                        // The clause for a file that would be replaced.
                        t.expectHeldElsewhere(pad, QStringLiteral("wordt daarom nu niet vervangen door een nieuw, leeg "
                                                                  "databestand"));
                    },
                    0},
        WeigerGeval{"UpgradeOfAFileInUseElsewhere",
                    [](Coupling &t) {
                        const QString pad = t.oldFormatFile();
                        // The same hold on an old-format file: the question is still asked and
                        // answered Ok before the hold is reported.
                        EXPECT_EQ(t.otherInstance.share(pad), os::FileHold::Outcome::Held);
                        return QVariant(pad);
                    },
                    false,
                    [](Coupling &t, const QString &pad) {
                        t.expectUpgradeQuestion(pad, ui::Answer::Ok);
                        t.expectHeldElsewhere(pad, QStringLiteral("wordt daarom nu niet omgezet"));
                    },
                    0}),
    [](const ::testing::TestParamInfo<WeigerGeval> &info) { return std::string(info.param.naam); });

// ---- the hold on the coupled file ---------------------------------------------

// A compaction elsewhere holds the file solely for a moment: the coupling
// waits for it and then holds the file, so that no later start elsewhere
// compacts the file under this instance.
TEST_F(Coupling, WaitsForACompactionElsewhereAndThenHoldsTheFile)
{
    const QString pad = templateCopy();
    // A sole hold taken by another description of the file stands in for a compaction elsewhere.
    ASSERT_EQ(otherInstance.takeSole(pad), os::FileHold::Outcome::Held);
    // Releases the hold after 300 ms on another thread, so the coupling on this thread must wait
    // for it rather than refuse.
    std::thread compaction([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        otherInstance.release();
    });

    modMain::KoppelDatabestand(pad, false, true);
    // Joined before the checks, so the release has surely happened.
    compaction.join();

    EXPECT_EQ(state(), coupledTo(pad));
    os::FileHold compactionElsewhere;
    // A fresh sole attempt now gets InUse, because the coupling holds the file.
    EXPECT_EQ(compactionElsewhere.takeSole(pad), os::FileHold::Outcome::InUse);
}

// Coupling another file moves the hold to it: the file this instance works
// in now is held, the one before is free.
TEST_F(Coupling, TheHoldGoesWithTheCoupling)
{
    const QString eerste = previousCoupling();
    const QString tweede = templateCopy(QStringLiteral("dbQORdata_2.mdb"));

    // A silent coupling of a second file, with the first one held.
    modMain::KoppelDatabestand(tweede, false, true);

    ASSERT_EQ(state(), coupledTo(tweede));
    os::FileHold elsewhere;
    EXPECT_EQ(elsewhere.takeSole(tweede), os::FileHold::Outcome::InUse) << "the coupled file is held";
    EXPECT_EQ(elsewhere.takeSole(eerste), os::FileHold::Outcome::Held) << "the file before is not";
}

// The template is removed, so copying it fails.
TEST_F(Coupling, TemplateThatCannotBeCopiedIsReportedAndNothingChanges)
{
    const QStringList before = state();
    QFile::remove(progDir + QStringLiteral("/db00.mdb"));
    const QString pad = tmp.path() + QStringLiteral("/dbQORdata_nieuw.mdb");
    // Record mode collects the shown boxes for inspection afterwards instead of matching queued
    // expectations.
    script.setMode(ui::ScriptedDialogs::Mode::Record);

    modMain::KoppelDatabestand(pad, true, false);

    EXPECT_EQ(state(), before);
    // No partial file may be left under the new name.
    EXPECT_FALSE(QFileInfo::exists(pad));
    ASSERT_EQ(script.shown().size(), 1u);
    const auto &box = script.shown().front().msgBox;
    EXPECT_EQ(box.title, kTitel);
    EXPECT_EQ(box.icon, Icon::Exclamation);
    // Only the start of the text is pinned; what follows it is not checked.
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Het databestand ") + pad
                                    + QStringLiteral(" kan niet worden aangemaakt uit het sjabloon ")))
        << box.text.toStdString();
}

// A new file over the coupled one gives up this instance's own hold on it
// for the replacement; when the template cannot be copied the file stays as
// it was, and held.
TEST_F(Coupling, NewFileOverTheCoupledOneThatFailsKeepsItsHold)
{
    // Asks for a new file over the coupled one while the template is missing.
    const QString pad = previousCoupling();
    const QStringList before = state();
    QFile::remove(progDir + QStringLiteral("/db00.mdb"));
    script.setMode(ui::ScriptedDialogs::Mode::Record);

    modMain::KoppelDatabestand(pad, true, false);

    EXPECT_EQ(state(), before);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown().front().msgBox.text.contains(QStringLiteral(" kan niet worden aangemaakt uit het "
                                                                           "sjabloon ")));
    os::FileHold elsewhere;
    // The copy failed, so this instance must still hold the file it kept.
    EXPECT_EQ(elsewhere.takeSole(pad), os::FileHold::Outcome::InUse) << "still held by this instance";
}

TEST_F(Coupling, OldFileInAReadOnlyFolderIsRefusedAsItWas)
{
    const QString vorig = previousCoupling();
    const QStringList before = state();
    const QString dir = tmp.path() + QStringLiteral("/alleenlezen");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pad = makeDatabase(dir + QStringLiteral("/dbQORdata_oud.mdb"), oldFormatSql());
    // Bytes taken before the folder becomes read-only, to show the file was not even partly
    // upgraded.
    const QByteArray bytes = fileBytes(pad);
    ReadOnlyFolder readOnly(dir);
    // ReadOnlyFolder may not take effect for every process; the test is skipped then rather than
    // reporting a false failure.
    if (!readOnly.effective())
        GTEST_SKIP() << "this process can write into a read-only folder";
    expectUpgradeQuestion(pad, ui::Answer::Ok);

    // Any error number counts; the test only needs a refusal that leaves both the state and the
    // bytes unchanged.
    EXPECT_NE(couple(pad, false, false), 0);

    EXPECT_EQ(state(), before);
    EXPECT_EQ(fileBytes(pad), bytes);
}

// A crash in the middle of a change leaves its journal beside the file; here
// the folder has become read-only since, so the change cannot be undone.
TEST_F(Coupling, JournalOfACrashInANowReadOnlyFolderIsNamedAsSuch)
{
    previousCoupling();
    const QStringList before = state();
    const QString dir = tmp.path() + QStringLiteral("/alleenlezen");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pad = dir + QStringLiteral("/dbQORdata_1.mdb");
    ASSERT_TRUE(QFile::copy(progDir + QStringLiteral("/db00.mdb"), pad));
    // The file itself stays writable for its owner; only the folder becomes read-only later.
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    // 300 rows with 500-character addresses, about 150000 bytes, so the interrupted update spans
    // many pages and leaves a journal beside the file.
    runSql(pad, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                               "INSERT INTO tblStort (strStortNaam, intStortType, memVestigingsadres) "
                               "SELECT 'Stort ' || i, 1, printf('%.500c', 'x') FROM n;"));
    crashInTheMiddleOfAChange(pad, "UPDATE tblStort SET memVestigingsadres = 'y' || memVestigingsadres;");
    ASSERT_TRUE(QFileInfo::exists(pad + QStringLiteral("-journal")));
    ReadOnlyFolder readOnly(dir);
    if (!readOnly.effective())
        GTEST_SKIP() << "this process can write into a read-only folder";

    // Stays empty if nothing is raised, which then fails the message comparison below.
    QString melding;
    try {
        modMain::KoppelDatabestand(pad, false, false);
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.number(), db::err::kReadOnly);
        melding = e.description();
    }

    // The message names both the file and the folder that blocks undoing the change.
    EXPECT_EQ(melding, QStringLiteral("Het databestand '") + pad
                           + QStringLiteral("' bevat een onderbroken wijziging, die niet kan worden teruggedraaid "
                                            "omdat de map '")
                           + dir + QStringLiteral("' alleen-lezen is."));
    EXPECT_EQ(state(), before);
}

} // namespace
