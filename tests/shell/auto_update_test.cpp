// The update check and download against a local update server: reading the
// info files, the outcome of a check, installing a newer checklist file
// (only a complete, valid one, never in part), handing a program update to
// the updater, and every failure on the way with its message.

#include "update_test_env.h"

#include "support/file_mode.h"
#include "support/flood_http_server.h"
#include "support/peak_memory.h"

#include "shell/file_locations.h"
#include "shell/frmUpdateCheck.h"
#include "shell/frmUpdateProxy.h"

#include "platform/os/start_program.h"
#include "platform/ui/busy_cursor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QTimer>

#include <vector>

namespace {

using namespace shelltest;
using testsupport::LocalHttpServer;
using ui::Icon;

// A short local name for the server folder that the update files are served from and asked for
// under.
const QString &kUpdates = kUpdateMap;

// Every file of the program folder with its bytes.
QMap<QString, QByteArray> folderBytes(const QString &dir)
{
    // QDir::Hidden makes dot files count; subfolders are not read. The QMap sorts by name, so two
    // snapshots are equal only when the same files hold the same bytes.
    QMap<QString, QByteArray> bytes;
    for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        bytes.insert(name, fileBytes(dir + QLatin1Char('/') + name));
    return bytes;
}

// ---- The rules of the check, without a server ------------------------------------

TEST(UpdateRules, InfoFileGivesItsStatusAndInformation)
{
    // Each case gives the info text, the installed number, whether it is the program's file, the
    // status expected (per these rows: 1 newer, 0 not newer, 9 unusable) and the information text.
    struct Case {
        const char *tekst;
        qint32 geinstalleerd;
        bool programma;
        int status;
        const char *info;
    } cases[] = {
        // program files: version, date, then name and size pairs
        {"31,12-03-2027,tavir,1500", 30, true, 1, "\n- programmaversie: 3.1\n- datum: 12-03-2027"},
        {" 32 , 1 april 2027 ,tavir,10,libx.so,20\r\n", 31, true, 1, "\n- programmaversie: 3.2\n- datum: 1 april 2027"},
        {"30,12-03-2027,tavir,1500", 30, true, 0, ""},
        {"29", 30, true, 0, ""},                                                 // older: the rest is not needed
        {"40,d,tavir,1500,", 30, true, 1, "\n- programmaversie: 4\n- datum: d"}, // a trailing comma is no field
        // checklist: sequence number, date, name, size; further fields ignored
        {"13,1-1-2027,dbQORCL.mdb,4096,x", 12, false, 1, "\n- checklistbestandsversie: 13\n- datum: 1-1-2027\n"},
        {"12,1-1-2027,dbQORCL.mdb,4096", 12, false, 0, ""},
        // not received
        {"", 30, true, 9, ""},
        {"<HTML><BODY>404</BODY></HTML>", 30, true, 9, ""},
        // garbage and incomplete releases
        {"drie,1-1-2027,tavir,10", 30, true, 9, ""},
        {"3.1,1-1-2027,tavir,10", 30, true, 9, ""},
        {"31", 30, true, 9, ""}, // newer without date or files
        {"31,1-1-2027", 30, true, 9, ""},
        {"31,1-1-2027,tavir", 30, true, 9, ""}, // a name without its size
        {"31,1-1-2027,tavir,10,libx.so", 30, true, 9, ""},
        {"31,1-1-2027,tavir,tien", 30, true, 9, ""},
        {"31,1-1-2027,tavir,-1", 30, true, 9, ""},
        // the names are judged when the update is carried out, with a message
        {"31,1-1-2027,../../bin/sh,10", 30, true, 1, "\n- programmaversie: 3.1\n- datum: 1-1-2027"},
        {"13,1-1-2027,..\\dbQORCL.mdb,10", 12, false, 1, "\n- checklistbestandsversie: 13\n- datum: 1-1-2027\n"},
        {"13,1-1-2027", 12, false, 9, ""},
    };
    for (const Case &c : cases) {
        QString info;
        QStringList velden;
        // pfunStatus fills info, splits the fields into velden and returns the status.
        const int status =
            modAutoUpdate::pfunStatus(QString::fromUtf8(c.tekst), c.geinstalleerd, c.programma, info, velden);
        EXPECT_EQ(status, c.status) << c.tekst;
        EXPECT_EQ(info, QString::fromUtf8(c.info)) << c.tekst;
        // Fields are kept for every status but 9, even when nothing is newer.
        EXPECT_EQ(velden.isEmpty(), status == 9) << c.tekst;
    }
}

TEST(UpdateRules, MaintenanceVersionTextAndProgress)
{
    // An empty text counts as maintenance, and so does a page with "Service Unavailable"; "0", "2"
    // and the bare text html do not.
    for (const auto &[tekst, aan] : {std::pair{"", true},
                                     {"1", true},
                                     {"1\r\n", true},
                                     {"0", false},
                                     {"2", false},
                                     {"<HTML>Service Unavailable</HTML>", true},
                                     {"html", false}})
        EXPECT_EQ(modAutoUpdate::pfunInOnderhoud(QString::fromUtf8(tekst)), aan) << tekst;

    // The version is the number in tenths, with a zero decimal left off: 31 gives 3.1, 30 gives 3,
    // 315 gives 31.5.
    for (const auto &[nr, tekst] : {std::pair{31, "3.1"}, {30, "3"}, {32, "3.2"}, {315, "31.5"}, {40, "4"}})
        EXPECT_EQ(modAutoUpdate::pfunVersieTekst(nr), QLatin1String(tekst)) << nr;

    // The bar counts units of 1024 bytes, rounded half to even; 0 hides it.
    struct Voortgang {
        // The fields are the listed size, the bar's maximum, the bytes received and the bar's
        // value.
        qint32 grootte;
        int maximum;
        qint64 ontvangen;
        int waarde;
    } voortgang[] = {{1500, 1, 1500, 1}, {500, 0, 500, 0},   {1536, 2, 1025, 2}, {2560, 2, 2560, 2},
                     {4096, 4, 1024, 1}, {4096, 4, 1025, 2}, {4096, 4, 0, 0}};
    // Worked: 500 bytes give maximum 0, which hides the bar, and 1536 (1.5 units) and 2560 (2.5
    // units) both give 2. One byte past a unit shows the next one: 1024 of 4096 shows 1, 1025
    // shows 2. The value stays within the maximum, so 2560 of 2560 shows 2.
    for (const Voortgang &v : voortgang) {
        EXPECT_EQ(modAutoUpdate::pfunVoortgangMaximum(v.grootte), v.maximum) << v.grootte;
        EXPECT_EQ(modAutoUpdate::pfunVoortgangWaarde(v.ontvangen, v.grootte), v.waarde)
            << v.grootte << " " << v.ontvangen;
    }
}

// ---- Against a local update server ---------------------------------------------

class AutoUpdate : public UpdateServerTest {
protected:
    // Keeps the installed checklist's bytes for later comparison. Then it swaps in a starter that
    // only records "program arguments" and returns starterWorks, so no updater process is ever
    // started.
    void SetUp() override
    {
        UpdateServerTest::SetUp();
        installed = fileBytes(checklist());
        previousStarter = os::setStarter([this](const QString &program, const QStringList &arguments) {
            started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
            return starterWorks;
        });
    }

    void TearDown() override
    {
        // The previous starter goes back before the base class tears down, so later tests start
        // programs as before.
        os::setStarter(previousStarter);
        UpdateServerTest::TearDown();
    }

    QString inProg(const QString &name) const { return progDir + QLatin1Char('/') + name; }

    // Offers `content` as the new checklist file, listed with `size` bytes.
    void offerChecklist(const QByteArray &content, qint64 size = -1)
    {
        // The file is served under the name the info line gives it.
        server.set(kUpdates + QStringLiteral("dbQORCL.mdb"), content);
        // Sequence 13 is one above the installed 12. The listed size defaults to the content's;
        // any other size makes the downloaded count disagree with it.
        const QByteArray info = "13,1-1-2027,dbQORCL.mdb," + QByteArray::number(size < 0 ? content.size() : size);
        // Program version 30 equals the installed one, so only the checklist is offered.
        serveInfo("0", "30,1-1-2026,tavir,10", info.constData());
    }

    // ControleerUpdates runs the whole check and returns its outcome.
    modAutoUpdate::UpdateUitkomst check() { return modAutoUpdate::ControleerUpdates(); }

    // The central error reporter's box for a failed request.
    void expectRequestError(long number, const QString &text, const QString &file)
    {
        // The title carries the error number, and the text ends with the full address of the file
        // asked for.
        script.expectMsgBox(Icon::Critical, QStringLiteral("Fout %1").arg(number),
                            text + QStringLiteral("\nBron: ") + server.base() + kUpdates + file);
    }
    void expectChecklistFailed()
    {
        script.expectMsgBox(Icon::Exclamation, QStringLiteral("Update mislukt..."),
                            QStringLiteral("Downloaden van de checklist is mislukt. De update kon niet uitgevoerd "
                                           "worden. Raadpleeg uw applicatiebeheerder."));
    }
    void expectProgramFailed()
    {
        script.expectMsgBox(Icon::Exclamation, QStringLiteral("Update mislukt..."),
                            QStringLiteral("Downloaden is mislukt. De update kon niet uitgevoerd worden. Raadpleeg uw "
                                           "applicatiebeheerder."));
    }
    void expectInstalled()
    {
        script.expectMsgBox(Icon::Information, QStringLiteral("Actualisatie checklist"),
                            QStringLiteral("Het downloaden is gereed. Het nieuwe checklistbestand is geïnstalleerd."));
    }
    // The title names the file whose byte count did not match.
    void expectWrongByteCount(const QString &name)
    {
        script.expectMsgBox(Icon::Exclamation, QStringLiteral("Downloaden ") + name,
                            QStringLiteral("Het aantal bytes dat gedownload is klopt niet. Mogelijk is het "
                                           "downloaden mislukt. Probeert u het later nog eens."));
    }

    // The installed checklist file and the state read from it are unchanged,
    // and no download is left beside it.
    void expectOldChecklistInUse()
    {
        // The bytes, the sequence number and the absence of a _0_ download are checked together.
        EXPECT_EQ(fileBytes(checklist()), installed);
        EXPECT_EQ(modMain::gintCLVolgnr, 12);
        EXPECT_FALSE(QFile::exists(inProg(QStringLiteral("_0_dbQORCL.mdb"))));
    }

    // Sorted by name with hidden files included, so a download left behind shows up.
    QStringList programFolder() const { return QDir(progDir).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // The updater only has to exist; the recording starter never runs it.
    void placeUpdater() { writeBytes(inProg(QLatin1String(modAutoUpdate::kUpdateProgramma)), "#!/bin/sh\n"); }

    QString expectedHandOver() const
    {
        // The hand-over is the updater's path and one argument: the test program's base name
        // followed by "|TAVIR".
        return inProg(QLatin1String(modAutoUpdate::kUpdateProgramma)) + QLatin1Char(' ')
               + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral("|TAVIR");
    }

    // The checklist bytes as they were before each test.
    QByteArray installed;
    // Each start asked for, as "program arguments".
    QStringList started;
    // What the recording starter returns; false makes a start fail.
    bool starterWorks = true;
    os::Starter previousStarter;
};

TEST_F(AutoUpdate, NothingNewerOnTheServer)
{
    serveInfo("0", "30,1-1-2026,tavir,1500", "12,1-1-2026,dbQORCL.mdb,4096");
    const auto u = check();
    EXPECT_FALSE(u.inOnderhoud);
    EXPECT_EQ(u.statusChecklist, 0);
    EXPECT_EQ(u.statusProgramma, 0);
    EXPECT_TRUE(u.info.isEmpty());
    EXPECT_EQ(modAutoUpdate::gstrUpdateURL, server.base() + kUpdates);
    // Three requests in this order: the maintenance file, then the program's info, then the
    // checklist's.
    EXPECT_EQ(server.requests(), QStringList({kUpdates + "updateinfo_isinonderhoud.txt",
                                              kUpdates + "updateinfo_prog.txt", kUpdates + "updateinfo_cl.txt"}));
    // The program fields are kept even though the version is not newer.
    EXPECT_EQ(modAutoUpdate::garrUpdateProg, QStringList({"30", "1-1-2026", "tavir", "1500"}));
    // The screen loaded for the check is unloaded before the check returns.
    EXPECT_TRUE(screens::Form::loadedForms().isEmpty()) << "the screen loaded for the check has gone";
}

TEST_F(AutoUpdate, ChecklistThatAKilledRunDownloadedButNeverInstalledGoesWithTheNextCheck)
{
    // A download name beside the installed checklist, as a run that was killed leaves it.
    const QString leftover = QFileInfo(checklist()).path() + QStringLiteral("/_0_dbQORCL.mdb");
    writeBytes(leftover, fileBytes(checklist()));
    serveInfo("0", "30,1-1-2026,tavir,1500", "12,1-1-2026,dbQORCL.mdb,4096");

    const auto u = check();

    EXPECT_EQ(u.statusChecklist, 0);
    // The check removes it even though nothing newer is offered.
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_EQ(programFolder(), QStringList({"db00.mdb", "dbQORCL.mdb"}));
}

TEST_F(AutoUpdate, NewerChecklistAndProgramTogether)
{
    serveInfo("0", "32,d2,tavir,1500", "13,d1,dbQORCL.mdb,4096");
    const auto u = check();
    EXPECT_EQ(u.statusChecklist, 1);
    EXPECT_EQ(u.statusProgramma, 1);
    // The checklist's information comes first, then the program's.
    EXPECT_EQ(u.info,
              QStringLiteral("\n- checklistbestandsversie: 13\n- datum: d1\n\n- programmaversie: 3.2\n- datum: d2"));
}

TEST_F(AutoUpdate, MaintenanceAndFilesNotReceived)
{
    // Per case, the three texts served (nullptr: not served), and the maintenance flag and
    // statuses expected.
    struct Case {
        const char *name;
        const char *onderhoud;
        const char *programma;
        const char *cl;
        bool inOnderhoud;
        int statusCL;
        int statusProg;
    } cases[] = {
        {"maintenance", "1", "30,d,tavir,1", "13,d,dbQORCL.mdb,5", true, 1, 0},
        {"maintenance file missing", nullptr, "30,d,tavir,1", "13,d,dbQORCL.mdb,5", true, 1, 0},
        {"empty maintenance file", "", "30,d,tavir,1", "13,d,dbQORCL.mdb,5", true, 1, 0},
        // an error page for the program does not hide the checklist
        {"program file missing", "0", nullptr, "13,d,dbQORCL.mdb,5", false, 1, 9},
        {"error page", "0", "<HTML><BODY>Welkom op onze server!</BODY></HTML>", "", false, 9, 9},
    };
    // A missing or empty maintenance file counts as maintenance, yet the checklist is still
    // offered. A program file that cannot be used gives 9 there without touching the checklist's
    // status.
    for (const Case &c : cases) {
        // serveInfo replaces whatever the previous case served.
        serveInfo(c.onderhoud, c.programma, c.cl);
        const auto u = check();
        EXPECT_EQ(u.inOnderhoud, c.inOnderhoud) << c.name;
        EXPECT_EQ(u.statusChecklist, c.statusCL) << c.name;
        EXPECT_EQ(u.statusProgramma, c.statusProg) << c.name;
    }
}

// An info file that the server gives but that cannot be read is no failure
// of the connection: the check names the file and what is wrong with it,
// that file offers nothing, and the other still offers what is newer.
TEST_F(AutoUpdate, MalformedInfoFileIsNamedWithWhatIsWrongWithIt)
{
    // A valid start followed by 100 KiB, beyond the 65536-byte limit that the message names.
    const QByteArray teLang = QByteArray("31,d,tavir,10,") + QByteArray(100 * 1024, 'x');
    // Each case gives the two info texts, the file expected to be named and the reason. 3000000000
    // is above the qint32 maximum of 2147483647, so it is refused as a size.
    struct Case {
        const char *programma;
        const char *cl;
        const char *bestand;
        const char *fout;
    } cases[] = {
        {"drie,1-1-2027,tavir,10", "12,d,dbQORCL.mdb,5", "updateinfo_prog.txt",
         "het versienummer \"drie\" is geen geheel getal"},
        {"3.1,1-1-2027,tavir,10", "12,d,dbQORCL.mdb,5", "updateinfo_prog.txt",
         "het versienummer \"3.1\" is geen geheel getal"},
        {" , ", "12,d,dbQORCL.mdb,5", "updateinfo_prog.txt", "het bevat geen versienummer"},
        {"31", "12,d,dbQORCL.mdb,5", "updateinfo_prog.txt", "bij de nieuwe versie ontbreken de datum en de bestanden"},
        {"31,1-1-2027", "12,d,dbQORCL.mdb,5", "updateinfo_prog.txt",
         "bij de nieuwe versie staat geen enkel programmabestand"},
        {"31,1-1-2027,tavir,10,libx.so", "12,d,dbQORCL.mdb,5", "updateinfo_prog.txt",
         "bij het bestand \"libx.so\" staat geen grootte"},
        {"31,1-1-2027,tavir,tien", "12,d,dbQORCL.mdb,5", "updateinfo_prog.txt",
         "de grootte van het bestand \"tavir\" (\"tien\") is geen geldig aantal bytes"},
        {"31,1-1-2027,tavir,-1", "12,d,dbQORCL.mdb,5", "updateinfo_prog.txt",
         "de grootte van het bestand \"tavir\" (\"-1\") is geen geldig aantal bytes"},
        {"31,1-1-2027,tavir,3000000000", "12,d,dbQORCL.mdb,5", "updateinfo_prog.txt",
         "de grootte van het bestand \"tavir\" (\"3000000000\") is geen geldig aantal bytes"},
        {teLang.constData(), "12,d,dbQORCL.mdb,5", "updateinfo_prog.txt",
         "het is langer dan de 65536 bytes die een updatebestand kan hebben"},
        {"30,d,tavir,1", "dertien,d,dbQORCL.mdb,5", "updateinfo_cl.txt",
         "het versienummer \"dertien\" is geen geheel getal"},
        {"30,d,tavir,1", "13,d", "updateinfo_cl.txt",
         "bij de nieuwe versie ontbreken de naam en de grootte van het checklistbestand"},
        {"30,d,tavir,1", "13,d,dbQORCL.mdb", "updateinfo_cl.txt", "bij het bestand \"dbQORCL.mdb\" staat geen grootte"},
        {"30,d,tavir,1", "13,d,dbQORCL.mdb,groot", "updateinfo_cl.txt",
         "de grootte van het bestand \"dbQORCL.mdb\" (\"groot\") is geen geldig aantal bytes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fout);
        serveInfo("0", c.programma, c.cl);
        // The box names the file, gives the reason and says nothing was downloaded or changed.
        script.expectMsgBox(Icon::Exclamation, QStringLiteral("Fout bij controle op updates"),
                            QStringLiteral("De updateserver antwoordde, maar het updatebestand \"")
                                + QLatin1String(c.bestand) + QStringLiteral("\" is onbruikbaar: ")
                                + QString::fromUtf8(c.fout)
                                + QStringLiteral(". Er is niets gedownload of gewijzigd. Raadpleeg uw "
                                                 "applicatiebeheerder."));
        const auto u = check();
        // Every expected box was shown.
        EXPECT_TRUE(script.remaining().isEmpty()) << script.remaining().join('\n').toStdString();
        // geweigerd marks a file that was received but refused.
        EXPECT_TRUE(u.geweigerd);
        // A refused file gives 0, not 9: the server did answer, so it is no failure of the
        // connection.
        EXPECT_EQ(u.statusProgramma, 0);
        EXPECT_EQ(u.statusChecklist, 0);
        EXPECT_TRUE(u.info.isEmpty());
    }
    // A file that cannot be read hides nothing the other offers.
    serveInfo("0", "31,1-1-2027,tavir,tien", "13,d1,dbQORCL.mdb,5");
    script.expectMsgBox(Icon::Exclamation, QStringLiteral("Fout bij controle op updates"),
                        QStringLiteral("De updateserver antwoordde, maar het updatebestand \"updateinfo_prog.txt\" is "
                                       "onbruikbaar: de grootte van het bestand \"tavir\" (\"tien\") is geen geldig "
                                       "aantal bytes. Er is niets gedownload of gewijzigd. Raadpleeg uw "
                                       "applicatiebeheerder."));
    const auto u = check();
    EXPECT_EQ(u.statusChecklist, 1);
    EXPECT_EQ(u.statusProgramma, 0);
    EXPECT_EQ(u.info, QStringLiteral("\n- checklistbestandsversie: 13\n- datum: d1\n"));
}

// A server that sends its answers faster than the program reads them,
// endless: the check holds little of them, ends within its time-out, and
// says what it found.
TEST_F(AutoUpdate, ServerThatFloodsTheCheckCannotFillTheMemory)
{
    // One request time limit of 2000 ms, within which the flooding must be survived.
    constexpr qint64 kMiB = 1024 * 1024;
    constexpr int kTijdslimiet = 2000;
    // zetTijdslimiet sets the time limit that the check's requests get.
    modAutoUpdate::zetTijdslimiet(kTijdslimiet);
    // Per case, what the flood server answers, and whether each info file comes out too long
    // rather than not received.
    struct Case {
        const char *name;
        testsupport::FloodHttpServer::Response response;
        bool teLang; // each info file is too long (else: not received)
    } cases[] = {
        {"endless error pages", {404, -1, -1}, false},
        {"endless info files", {200, -1, -1}, true},
        {"info files listed at 2 GiB", {200, 2048 * kMiB, -1}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FloodHttpServer flood(c.response, 512 * kMiB);
        ASSERT_TRUE(flood.isListening());
        // Points the check at the flood server instead of the fixture's server.
        modAutoUpdate::zetServerAdres(flood.base());
        // One box names every file that cannot be read.
        if (c.teLang) {
            // One box lists all three files, maintenance, checklist and program, each line ending
            // in ";" and the last in ".".
            QString tekst = QStringLiteral("De updateserver antwoordde, maar deze updatebestanden zijn onbruikbaar:\n");
            for (const char *naam :
                 {modAutoUpdate::kInfoOnderhoud, modAutoUpdate::kInfoChecklist, modAutoUpdate::kInfoProgramma})
                tekst += QStringLiteral("- \"") + QLatin1String(naam)
                         + QStringLiteral("\": het is langer dan de 65536 bytes die een updatebestand kan hebben")
                         + (naam == modAutoUpdate::kInfoProgramma ? QStringLiteral(".\n") : QStringLiteral(";\n"));
            script.expectMsgBox(Icon::Exclamation, QStringLiteral("Fout bij controle op updates"),
                                tekst
                                    + QStringLiteral("Er is niets gedownload of gewijzigd. Raadpleeg uw "
                                                     "applicatiebeheerder."));
        }
        testsupport::PeakMemory peak;
        QElapsedTimer klok;
        // Measuring starts just before the check, so only the check's growth counts.
        peak.start();
        klok.start();

        const auto u = check();

        // The whole check, three requests, ends within twice the one time limit.
        EXPECT_LT(klok.elapsed(), 2 * kTijdslimiet);
        // flood.sent shows how much the server pushed, set against how little the process grew.
        EXPECT_LT(peak.growth(), 48 * kMiB) << "the server sent " << flood.sent() / kMiB << " MiB";
        // Each info file is asked for exactly once.
        EXPECT_EQ(flood.requests(), 3);
        EXPECT_TRUE(script.remaining().isEmpty()) << script.remaining().join('\n').toStdString();
        EXPECT_EQ(u.geweigerd, c.teLang);
        // Error pages count as not received (9); answers that are too long count as refused (0,
        // with geweigerd).
        EXPECT_EQ(u.statusProgramma, c.teLang ? 0 : 9);
        EXPECT_EQ(u.statusChecklist, c.teLang ? 0 : 9);
    }
}

TEST_F(AutoUpdate, TimedOutCheckFailsWithoutMessagesOfItsOwn)
{
    // No answer, and an answer a byte at a time: the time-out is for the
    // whole request.
    for (const bool trickle : {false, true}) {
        SCOPED_TRACE(trickle ? "trickle" : "hang");
        if (trickle)
            trickleInfo();
        else
            hangInfo();
        // Counted beforehand, so only this check's requests count.
        const qsizetype asked = server.requests().size();
        const auto u = check();
        // A check that gets no answer reports maintenance and 9 for both files.
        EXPECT_TRUE(u.inOnderhoud);
        EXPECT_EQ(u.statusChecklist, 9);
        EXPECT_EQ(u.statusProgramma, 9);
        // afgebroken stays false: the time-out ended the check, not the user.
        EXPECT_FALSE(u.afgebroken);
        // Only the first request is made; after a time-out the other files are not tried.
        EXPECT_EQ(server.requests().size() - asked, 1);
        // No box is shown: the caller reports the failure.
        EXPECT_TRUE(script.shown().empty());
        // The busy cursor is reset on this path too.
        EXPECT_FALSE(ui::isBusyCursor());
    }
}

TEST_F(AutoUpdate, CheckShowsTheUpdateScreenWhoseClosingBreaksItOff)
{
    // As at start: no update screen yet. The server keeps the first request
    // waiting, far beyond the time-out.
    hangInfo();
    // With the roomy limit, only the close can end the check while the test waits.
    modAutoUpdate::zetTijdslimiet(kRuimeTijdslimiet);
    for (const bool program : {false, true}) {
        SCOPED_TRACE(program ? "the program closes" : "the screen closes");
        // Loads the main screen only when it is absent; the fixture's main gets the new instance.
        if (!shell::frmMDI_main::instance())
            main = shell::frmMDI_main::load();
        // No update screen exists before the check loads its own.
        ASSERT_EQ(screens::Form::loaded<shell::frmUpdateCheck>(), nullptr);
        const qsizetype asked = server.requests().size();
        bool shown = false;
        QTimer closer;
        // Polls every 20 ms until the server has logged the first request, so the close falls
        // while the check waits for its answer.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (server.requests().size() == asked)
                return;
            closer.stop();
            shell::frmUpdateCheck *f = screens::Form::loaded<shell::frmUpdateCheck>();
            // Records whether the screen was visible while the check ran.
            shown = f && f->isVisible();
            if (program)
                shell::frmMDI_main::unload();
            else if (f)
                f->unload();
        });
        closer.start(20);

        const auto u = check();

        EXPECT_TRUE(shown);
        // afgebroken is set, nothing is offered (0, not 9), and no box is shown.
        EXPECT_TRUE(u.afgebroken);
        EXPECT_EQ(u.statusChecklist, 0) << "nothing is offered";
        EXPECT_EQ(u.statusProgramma, 0);
        EXPECT_EQ(server.requests().size() - asked, 1);
        EXPECT_TRUE(script.shown().empty()) << "nothing is said";
        EXPECT_EQ(screens::Form::loaded<shell::frmUpdateCheck>(), nullptr);
        // The main screen is gone only in the case that closed it.
        EXPECT_EQ(shell::frmMDI_main::instance() == nullptr, program);
        EXPECT_FALSE(ui::isBusyCursor());
        // BreekAf gives false once no check is running.
        EXPECT_FALSE(modAutoUpdate::BreekAf()) << "nothing runs any more";
    }
}

TEST_F(AutoUpdate, ServerThatCannotBeReachedEndsTheCheckAtTheFirstRequest)
{
    // Nothing listens on a port just given up; a name under .invalid is
    // never found; a server that hangs gives no answer in time.
    QTcpServer probe;
    // Port 0 lets the system pick a free port; closing it leaves nothing listening there.
    probe.listen(QHostAddress::LocalHost, 0);
    const QString dead = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    hangInfo();
    // The .invalid top-level domain is reserved and never resolves, and the fixture's server
    // hangs, so all three fail at their first request.
    for (const QString &adres : {dead, QStringLiteral("http://updates.invalid"), server.base()}) {
        SCOPED_TRACE(adres.toStdString());
        modAutoUpdate::zetServerAdres(adres);
        const qsizetype asked = server.requests().size();

        const auto u = check();

        EXPECT_TRUE(script.shown().empty()) << "the caller says it once";
        EXPECT_TRUE(u.inOnderhoud);
        EXPECT_EQ(u.statusChecklist, 9);
        EXPECT_EQ(u.statusProgramma, 9);
        // At most one, since the two unreachable addresses never reach the local server.
        EXPECT_LE(server.requests().size() - asked, 1);
        EXPECT_FALSE(ui::isBusyCursor());
    }
}

TEST_F(AutoUpdate, ServerAddressIsOneSettingAndTheHelpPageFollowsIt)
{
    // Clears any address set earlier, so LeesInstellingen reads it from the settings.
    modAutoUpdate::zetServerAdres(QString());
    modMain::LeesInstellingen();
    // With nothing stored, the default address is used and the help page lies under it.
    EXPECT_EQ(modAutoUpdate::pfunServerAdres(), QStringLiteral("https://www.example.org"));
    EXPECT_EQ(modAutoUpdate::pfunHelpAdres(), QStringLiteral("https://www.example.org/tavir/program/index.asp?var=1"));

    // An administrator's own server, written with a trailing "/".
    modMain::BewaarInstelling(QLatin1String(modMain::kInstUpdateServer), server.base() + QStringLiteral("/ "));
    // The stored value ends in "/ ", and both characters are dropped, so the update folder and the
    // help page follow the bare base.
    modMain::LeesInstellingen();
    modMain::gbytProxySetting = 1;
    EXPECT_EQ(modAutoUpdate::pfunUpdateMap(), server.base() + kUpdates);
    EXPECT_EQ(modAutoUpdate::pfunHelpAdres(), server.base() + QStringLiteral("/tavir/program/index.asp?var=1"));
    serveInfo("0", "30,d,tavir,1", "12,d,dbQORCL.mdb,5");
    const auto u = check();
    EXPECT_EQ(u.statusChecklist, 0);
    EXPECT_EQ(u.statusProgramma, 0);
    // All three info files came from the stored server.
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(AutoUpdate, ServerAddressOutlivesAProgramUpdate)
{
    const QString app = QLatin1String(modMain::kInstellingenApp);
    const QStringList sections = {"TAVIR", "TAVIR3_0", "TAVIR3_1", "TAVIR3_2"};
    // The sections this test writes go again, also when it fails.
    struct Clean {
        // Clean removes every section this test uses. It runs before each case and again from its
        // destructor when the test ends, even after a failed assertion.
        const QString &app;
        const QStringList &sections;
        void operator()() const
        {
            for (const QString &section : sections)
                settings::DeleteSetting(app, section);
        }
        ~Clean() { (*this)(); }
    } clean{app, sections};
    struct Case {
        const char *name;
        // Per case: the sections stored with an address, the running version and the address
        // expected.
        std::vector<std::pair<const char *, const char *>> stored; // section, address
        tavir::ProgramVersion version;
        // Worked order: the section without a version wins; then the running version's own; then
        // the newest earlier one's, so 3.1 beats 3.0 for version 3.2; with none, the default.
        const char *expected;
    } cases[] = {
        {"made for 3.0, used by 3.1", {{"TAVIR3_0", "http://alt.example"}}, {3, 1, 0}, "http://alt.example"},
        {"the section without a version", {{"TAVIR", "http://alt.example"}}, {3, 1, 0}, "http://alt.example"},
        {"it wins over a version's own",
         {{"TAVIR", "http://alt.example"}, {"TAVIR3_1", "http://oud.example"}},
         {3, 1, 0},
         "http://alt.example"},
        {"this version's before earlier ones",
         {{"TAVIR3_1", "http://alt.example"}, {"TAVIR3_0", "http://oud.example"}},
         {3, 1, 0},
         "http://alt.example"},
        {"the newest earlier version's",
         {{"TAVIR3_0", "http://oud.example"}, {"TAVIR3_1", "http://alt.example"}},
         {3, 2, 0},
         "http://alt.example"},
        {"none", {}, {3, 1, 0}, "https://www.example.org"},
    };
    // Clears the address, so each LeesInstellingen reads it from the sections.
    modAutoUpdate::zetServerAdres(QString());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clean();
        for (const auto &[section, address] : c.stored)
            settings::SaveSetting(app, QLatin1String(section), QLatin1String(modMain::kInstUpdateServer),
                                  QLatin1String(address));
        // The running version decides which versioned sections count.
        modMain::gVersie = c.version;

        modMain::LeesInstellingen();

        EXPECT_EQ(modAutoUpdate::pfunServerAdres(), QLatin1String(c.expected));
    }
}

TEST_F(AutoUpdate, NamedProxyCarriesTheCheck)
{
    // The server only answers as the proxy: the update server's name does
    // not exist.
    modAutoUpdate::zetServerAdres(QStringLiteral("http://updates.invalid"));
    // The stored port is a 16-bit number: the proxy listens below 32768.
    quint16 port = 20000 + quint16(QCoreApplication::applicationPid() % 10000);
    // Starts at 20000 plus the process id modulo 10000, so parallel runs tend to differ, and steps
    // up until a port is free. gintProxyPoort is a qint16, so the port must stay at or below 32767
    // to be stored unchanged.
    while (!server.listenOn(port) && port < 32767)
        ++port;
    ASSERT_LE(server.port(), 32767);
    modMain::gbytProxySetting = 2;
    modMain::gstrProxyNaam = QStringLiteral("127.0.0.1");
    modMain::gintProxyPoort = qint16(server.port());
    // The time limit set is the one the requests get.
    modAutoUpdate::zetTijdslimiet(kKorteTijdslimiet);
    // Read while the short limit is set; the roomy one is back before the check.
    const net::Options o = modAutoUpdate::pfunNetOpties();
    modAutoUpdate::zetTijdslimiet(kRuimeTijdslimiet);
    EXPECT_EQ(o.proxy.accessType, 2);
    EXPECT_EQ(o.proxy.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(o.proxy.port, server.port());
    // The short limit reaches the request options as 1000 ms.
    EXPECT_EQ(o.timeoutMs, 1000);

    serveInfo("0", "30,d,tavir,1", "12,d,dbQORCL.mdb,5");
    const auto u = check();
    EXPECT_EQ(u.statusProgramma, 0);
    EXPECT_EQ(u.statusChecklist, 0);
    // The first request carries the update server's full address, as a proxy receives it, even
    // though that name does not resolve.
    EXPECT_EQ(server.requests().value(0),
              QStringLiteral("http://updates.invalid/tavir/program/updates/updateinfo_isinonderhoud.txt"));
}

// ---- The checklist file ---------------------------------------------------------

TEST_F(AutoUpdate, NewerChecklistIsDownloadedCheckedAndInstalled)
{
    const QByteArray nieuw = newerChecklist();
    offerChecklist(nieuw);
    const auto u = check();
    ASSERT_EQ(u.statusChecklist, 1);
    expectInstalled();

    // (true, false), as every checklist-only update in this file calls it.
    modAutoUpdate::VoerUpdateUit(true, false);

    EXPECT_EQ(fileBytes(checklist()), nieuw);
    EXPECT_EQ(modMain::gintCLVolgnr, 13);
    // The status pane shows the new sequence number.
    EXPECT_EQ(main->paneelTekst(3), QStringLiteral(" volgnr. bestand checklists: 13 "));
    // No download is left beside the installed file.
    EXPECT_EQ(programFolder(), QStringList({"db00.mdb", "dbQORCL.mdb"}));
    // A checklist update starts no updater.
    EXPECT_TRUE(started.isEmpty());
    EXPECT_NE(shell::frmMDI_main::instance(), nullptr);
    // The screen loaded to show the download is gone again.
    EXPECT_EQ(screens::Form::loaded<shell::frmUpdateCheck>(), nullptr);
}

// The installed checklist is replaced by a file of the same mode, whatever
// the user's umask: a checklist all users could read stays readable to them.
TEST_F(AutoUpdate, NewChecklistTakesTheModeOfTheFileItReplaces)
{
    // Per case: the umask, the installed file's permissions and the mode expected afterwards.
    struct Geval {
        mode_t umask;
        QFile::Permissions geinstalleerd;
        const char *verwacht;
    } gevallen[] = {
        {077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther, "0644"},
        {022, QFile::ReadOwner | QFile::WriteOwner, "0600"},
        {027, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup, "0640"},
    };
    // Worked: umask 077 would strip group and other read, yet 0644 stays; umask 022 would allow
    // 0644, yet 0600 stays.
    const QByteArray origineel = fileBytes(checklist());
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.verwacht);
        // Each case restores the original file and sequence 12, so 13 is newer again.
        writeBytes(checklist(), origineel);
        // These permissions are what the new file must take over.
        ASSERT_TRUE(QFile::setPermissions(checklist(), g.geinstalleerd));
        modMain::gintCLVolgnr = 12;
        offerChecklist(newerChecklist());
        ASSERT_EQ(check().statusChecklist, 1);
        expectInstalled();
        {
            // The umask applies only to the update, inside this block.
            testsupport::ScopedUmask masker(g.umask);
            modAutoUpdate::VoerUpdateUit(true, false);
        }
        EXPECT_EQ(testsupport::fileMode(checklist()), g.verwacht);
        EXPECT_EQ(modMain::gintCLVolgnr, 13);
    }
}

TEST_F(AutoUpdate, InstalledProgramGetsItsNewChecklistInTheUsersOwnFolder)
{
    // With the marker file in the program folder, the checklist goes to the user's own folder.
    writeBytes(inProg(QLatin1String(modMain::kInstallatieMerkteken)), "");
    const QMap<QString, QByteArray> before = folderBytes(progDir);
    const QByteArray nieuw = newerChecklist();
    offerChecklist(nieuw);
    ASSERT_EQ(check().statusChecklist, 1);
    expectInstalled();

    modAutoUpdate::VoerUpdateUit(true, false);

    const QString eigen = modMain::pfunGebruikersMap() + QStringLiteral("/dbQORCL.mdb");
    EXPECT_EQ(fileBytes(eigen), nieuw);
    // The program folder, marker included, is byte for byte as it was.
    EXPECT_EQ(folderBytes(progDir), before);
    // The checklist connection now points at the user's folder.
    EXPECT_EQ(modMain::gstrConnCL, modMain::pfunConnStrCL(modMain::pfunGebruikersMap()));
    EXPECT_EQ(modMain::gintCLVolgnr, 13);
    EXPECT_FALSE(QFile::exists(modMain::pfunGebruikersMap() + QStringLiteral("/_0_dbQORCL.mdb")));
    // Removes the new file so later tests do not find it.
    QFile::remove(eigen);
}

TEST_F(AutoUpdate, BrokenChecklistDownloadsNeverReplaceTheInstalledFile)
{
    const QByteArray nieuw = newerChecklist();
    // Each case gives what the server does and the boxes expected before the common failure
    // message.
    struct Case {
        const char *name;
        std::function<void()> serve;
        std::function<void()> boxes;
    } cases[] = {
        {"truncated",
         [&] {
             offerChecklist(nieuw);
             LocalHttpServer::Response half;
             half.mode = LocalHttpServer::Mode::Truncate;
             half.body = nieuw;
             // Half the bytes are sent, then the connection closes.
             half.sendBytes = nieuw.size() / 2;
             server.set(kUpdates + QStringLiteral("dbQORCL.mdb"), half);
         },
         [&] {
             expectRequestError(12030,
                                QStringLiteral("De verbinding met de server 127.0.0.1 werd verbroken voordat "
                                               "alles was ontvangen.\nTechnische melding: Connection closed"),
                                QStringLiteral("dbQORCL.mdb"));
         }},
        {"stalls midway",
         [&] {
             offerChecklist(nieuw);
             LocalHttpServer::Response stall;
             stall.mode = LocalHttpServer::Mode::StallMidway;
             stall.body = nieuw;
             // 1000 bytes are sent, then the answer stalls.
             stall.sendBytes = 1000;
             server.set(kUpdates + QStringLiteral("dbQORCL.mdb"), stall);
         },
         [&] {
             // The download, not the check before it, waits a short time:
             // the time-out and a second for every 32 KiB.
             modAutoUpdate::zetTijdslimiet(kKorteTijdslimiet);
             // Rounds the milliseconds up to whole seconds. Worked: a 100 KiB file gives 1 + 3
             // (100 divided by 32, rounded down) = 4 seconds.
             const int seconden = (modAutoUpdate::pfunDownloadTijdslimiet(qint32(nieuw.size())) + 999) / 1000;
             EXPECT_EQ(seconden, 1 + nieuw.size() / (32 * 1024));
             expectRequestError(12002,
                                QStringLiteral("De server 127.0.0.1 gaf niet binnen %1 seconden een volledig "
                                               "antwoord (time-out).")
                                    .arg(seconden),
                                QStringLiteral("dbQORCL.mdb"));
         }},
        {"not on the server",
         [&] {
             offerChecklist(nieuw);
             // The info still lists the file, but the server no longer has it.
             server.remove(kUpdates + QStringLiteral("dbQORCL.mdb"));
         },
         [&] {
             expectRequestError(12152,
                                QStringLiteral("De server 127.0.0.1 antwoordde met foutcode 404 (niet gevonden) op "
                                               "de vraag naar /tavir/program/updates/dbQORCL.mdb.\nTechnische "
                                               "melding: HTTP 404 Not Found"),
                                QStringLiteral("dbQORCL.mdb"));
         }},
        {"shorter than listed", [&] { offerChecklist(nieuw, nieuw.size() + 1); },
         [&] { expectWrongByteCount(QStringLiteral("dbQORCL.mdb")); }},
        {"longer than listed", [&] { offerChecklist(nieuw, nieuw.size() - 1); },
         [&] { expectWrongByteCount(QStringLiteral("dbQORCL.mdb")); }},
        {"not a database", [&] { offerChecklist(QByteArray(4096, 'x')); }, [] {}},
        {"a data file, not a checklist file", [&] { offerChecklist(fileBytes(inProg(QStringLiteral("db00.mdb")))); },
         [] {}},
        {"a damaged checklist file",
         [&] {
             // Overwrites every byte after the first 4096 with one value, keeping the start of the
             // file.
             QByteArray kapot = nieuw;
             for (qsizetype i = 4096; i < kapot.size(); ++i)
                 kapot[i] = char(0xA5);
             offerChecklist(kapot);
         },
         [] {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the roomy limit, since the stall case shortens it.
        modAutoUpdate::zetTijdslimiet(kRuimeTijdslimiet);
        // The server is set before the check and the boxes after it, so the stall case's short
        // limit covers the download, not the check.
        c.serve();
        ASSERT_EQ(check().statusChecklist, 1);
        c.boxes();
        // Every case ends with the same failure message.
        expectChecklistFailed();

        modAutoUpdate::VoerUpdateUit(true, false);

        expectOldChecklistInUse();
        // No download remains in the program folder.
        EXPECT_EQ(programFolder(), QStringList({"db00.mdb", "dbQORCL.mdb"}));
        EXPECT_TRUE(script.remaining().isEmpty()) << script.remaining().join('\n').toStdString();
    }
}

// Names an info file must not bring: a data file, the template, the
// program, a path out of the program folder, an empty name, characters a
// shell reads, a line break.
const char *const kHostileNames[] = {"dbQORdata_1.mdb", "DBQORDATA_1.MDB", "db00.mdb", "../x",
                                     "../dbQORCL.mdb",  "/tmp/x",          "",         "a;b",
                                     "dbQOR\nCL.mdb",   ".hidden"};

TEST_F(AutoUpdate, HostileChecklistInfoLeavesEveryFileAsItWas)
{
    const QByteArray nieuw = newerChecklist();
    // The user's data file, with a site, in the program folder.
    const QString data = inProg(QStringLiteral("dbQORdata_1.mdb"));
    ASSERT_TRUE(QFile::copy(inProg(QStringLiteral("db00.mdb")), data));
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
    // This row is checked at the end to prove the data file was left alone.
    runSql(data, QStringLiteral("INSERT INTO tblStort (strStortNaam, intStortType) VALUES ('De Kempen', 1);"));
    std::vector<QString> names;
    for (const char *n : kHostileNames)
        names.push_back(QString::fromUtf8(n));
    // The program's own name and the updater's name are refused as checklist names too.
    names.push_back(QStringLiteral("tavir"));
    names.push_back(QStringLiteral("runupd"));
    const QMap<QString, QByteArray> before = folderBytes(progDir);

    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // The server offers a valid checklist file under that name.
        server.set(kUpdates + name, nieuw);
        const QByteArray info = "13,1-1-2027," + name.toUtf8() + "," + QByteArray::number(nieuw.size());
        serveInfo("0", "30,d,tavir,10", info.constData());
        const qsizetype asked = server.requests().size();
        QString shown = name;
        // The message shows a line break as '?'.
        shown.replace(QLatin1Char('\n'), QLatin1Char('?'));
        const auto expectRefusal = [&] {
            script.expectMsgBox(
                Icon::Exclamation, QStringLiteral("Update mislukt..."),
                QStringLiteral("Het updatebestand op de server noemt \"") + shown
                    + QStringLiteral("\" als nieuw checklistbestand. Alleen het checklistbestand dbQORCL.mdb "
                                     "kan worden vervangen; er is niets gedownload of gewijzigd. Raadpleeg "
                                     "uw applicatiebeheerder."));
        };

        // The check refuses it: nothing is offered or kept for the update.
        modAutoUpdate::garrUpdateCL.clear();
        expectRefusal();
        // The check itself refuses the name and stores no fields.
        const auto u = check();
        EXPECT_TRUE(script.remaining().isEmpty()) << script.remaining().join('\n').toStdString();
        EXPECT_EQ(u.statusChecklist, 0);
        EXPECT_TRUE(u.geweigerd);
        EXPECT_TRUE(u.info.isEmpty());
        EXPECT_TRUE(modAutoUpdate::garrUpdateCL.isEmpty());
        // So does the update, whatever gave it the fields.
        modAutoUpdate::garrUpdateCL = QString::fromUtf8(info).split(QLatin1Char(','));
        // Fields given directly make the update judge the name itself, without relying on the
        // check.
        expectRefusal();
        modAutoUpdate::VoerUpdateUit(true, false);

        // Three requests, all from the check; the update fetched nothing.
        EXPECT_EQ(server.requests().size() - asked, 3) << "nothing but the info files is fetched";
        EXPECT_EQ(folderBytes(progDir), before);
        // Nothing appears beside the program folder in the temporary folder.
        EXPECT_EQ(folderBytes(tmp.path()).keys(), QStringList{"nieuw.mdb"}) << "nothing beside the program folder";
        EXPECT_EQ(modMain::gintCLVolgnr, 12);
        EXPECT_TRUE(script.remaining().isEmpty()) << script.remaining().join('\n').toStdString();
    }
    // The user's row is still in the data file.
    EXPECT_EQ(scalar(data, QStringLiteral("SELECT strStortNaam FROM tblStort")), QStringLiteral("De Kempen"));
}

TEST_F(AutoUpdate, HostileProgramInfoIsRefusedBeforeAnythingIsFetched)
{
    // The updater is present, so the refusal comes from the name and not from a missing updater.
    placeUpdater();
    const QMap<QString, QByteArray> before = folderBytes(progDir);
    std::vector<QString> names;
    for (const char *n : kHostileNames)
        names.push_back(QString::fromUtf8(n));
    names.push_back(QStringLiteral("dbQORCL.mdb"));
    names.push_back(QStringLiteral("_0_tavir"));
    names.push_back(QStringLiteral("runupd.journal"));
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // The program file is valid and the bad name is served too, so only the name can cause the
        // refusal.
        server.set(kUpdates + QStringLiteral("tavir"), QByteArray(10, 'p'));
        server.set(kUpdates + name, QByteArray(10, 'x'));
        // A good file first: one bad name refuses the whole update.
        const QByteArray info = "31,d,tavir,10," + name.toUtf8() + ",10";
        // The bad name comes after a good file; one bad name refuses the whole program update.
        serveInfo("0", info.constData(), "12,d,dbQORCL.mdb,5");
        const qsizetype asked = server.requests().size();
        QString shown = name;
        shown.replace(QLatin1Char('\n'), QLatin1Char('?'));
        const auto expectRefusal = [&] {
            script.expectMsgBox(Icon::Exclamation, QStringLiteral("Update mislukt..."),
                                QStringLiteral("Het updatebestand op de server noemt \"") + shown
                                    + QStringLiteral("\" als programmabestand. Een programma-update kan alleen "
                                                     "bestanden met een gewone naam in de programmamap vervangen, en "
                                                     "nooit een databestand; er is niets gedownload of gewijzigd. "
                                                     "Raadpleeg uw applicatiebeheerder."));
        };

        // The check refuses it: nothing is offered or kept for the update.
        modAutoUpdate::garrUpdateProg.clear();
        expectRefusal();
        const auto u = check();
        EXPECT_TRUE(script.remaining().isEmpty()) << script.remaining().join('\n').toStdString();
        EXPECT_EQ(u.statusProgramma, 0);
        EXPECT_TRUE(u.geweigerd);
        EXPECT_TRUE(u.info.isEmpty());
        EXPECT_TRUE(modAutoUpdate::garrUpdateProg.isEmpty());
        // So does the update, whatever gave it the fields.
        modAutoUpdate::garrUpdateProg = QString::fromUtf8(info).split(QLatin1Char(','));
        expectRefusal();
        // (false, true): the program only.
        modAutoUpdate::VoerUpdateUit(false, true);

        EXPECT_EQ(server.requests().size() - asked, 3) << "nothing but the info files is fetched";
        EXPECT_EQ(folderBytes(progDir), before);
        // Nothing was handed to the updater.
        EXPECT_TRUE(started.isEmpty());
        // The program keeps running.
        EXPECT_NE(shell::frmMDI_main::instance(), nullptr);
        EXPECT_TRUE(script.remaining().isEmpty()) << script.remaining().join('\n').toStdString();
    }
}

// ---- The program ----------------------------------------------------------------

TEST_F(AutoUpdate, NewerProgramIsDownloadedAndHandedToTheUpdater)
{
    placeUpdater();
    server.set(kUpdates + QStringLiteral("tavir"), QByteArray(1500, 'p'));
    server.set(kUpdates + QStringLiteral("libtavir.so"), QByteArray(513, 'l'));
    // Both files are listed with the sizes the server holds.
    serveInfo("0", "31,1-6-2027,tavir,1500,libtavir.so,513", "12,d,dbQORCL.mdb,5");
    ASSERT_EQ(check().statusProgramma, 1);

    modAutoUpdate::VoerUpdateUit(false, true);

    // The updater is started once, with the expected hand-over.
    EXPECT_EQ(started, QStringList{expectedHandOver()});
    // The main screen is unloaded once the hand-over succeeds.
    EXPECT_EQ(shell::frmMDI_main::instance(), nullptr) << "the run ends";
    // Each downloaded file is placed in the program folder under its _0_ name.
    EXPECT_EQ(fileBytes(inProg(QStringLiteral("_0_tavir"))), QByteArray(1500, 'p'));
    EXPECT_EQ(fileBytes(inProg(QStringLiteral("_0_libtavir.so"))), QByteArray(513, 'l'));
    // A program update leaves the checklist as it was.
    EXPECT_EQ(fileBytes(checklist()), installed);
}

TEST_F(AutoUpdate, ProgramFileIsTakenOnlyAtExactlyItsListedSize)
{
    // The server has 1501 bytes; the info file lists a size around that.
    const QByteArray programma(1501, 'p');
    const struct {
        const char *what;
        qint64 listed;
        bool taken;
    } cases[] = {
        {"shorter than listed", 1502, false},
        {"as listed", 1501, true},
        {"longer than listed", 1500, false},
    };
    placeUpdater();
    server.set(kUpdates + QStringLiteral("tavir"), programma);
    // Cases run in this order. The as-listed case ends the run by unloading the main screen, so
    // the next case loads it again.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!shell::frmMDI_main::instance())
            shell::frmMDI_main::load();
        started.clear();
        // Removes the previous case's download, so the check for its absence means something.
        QFile::remove(inProg(QStringLiteral("_0_tavir")));
        serveInfo("0", ("31,d,tavir," + QByteArray::number(c.listed)).constData(), "12,d,dbQORCL.mdb,5");
        ASSERT_EQ(check().statusProgramma, 1);
        // Boxes are expected only when the size does not match.
        if (!c.taken) {
            expectWrongByteCount(QStringLiteral("tavir"));
            expectProgramFailed();
        }

        modAutoUpdate::VoerUpdateUit(false, true);

        EXPECT_TRUE(script.remaining().isEmpty()) << script.remaining().join('\n').toStdString();
        if (c.taken) {
            EXPECT_EQ(started, QStringList{expectedHandOver()});
            EXPECT_EQ(fileBytes(inProg(QStringLiteral("_0_tavir"))), programma);
        } else {
            EXPECT_TRUE(started.isEmpty());
            EXPECT_NE(shell::frmMDI_main::instance(), nullptr) << "the program runs on";
            // Nothing waits for the updater to put in place.
            EXPECT_FALSE(QFile::exists(inProg(QStringLiteral("_0_tavir"))));
        }
    }
}

TEST_F(AutoUpdate, ProgramUpdateWithoutTheUpdaterDownloadsNothing)
{
    serveInfo("0", "31,d,tavir,10", "13,d,dbQORCL.mdb,10");
    const auto u = check();
    ASSERT_EQ(u.statusProgramma, 1);
    const int asked = int(server.requests().size());
    // The missing updater is reported, and nothing else happens.
    script.expectMsgBox(Icon::Critical, QStringLiteral("Actualisatie afgebroken"),
                        QStringLiteral("Update-programma is niet gevonden."));

    // (true, true): the missing updater stops the checklist update as well.
    modAutoUpdate::VoerUpdateUit(true, true);

    // Nothing is requested after the check.
    EXPECT_EQ(server.requests().size(), asked);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_NE(shell::frmMDI_main::instance(), nullptr);
    expectOldChecklistInUse();
}

TEST_F(AutoUpdate, FailedProgramFileStopsTheHandOverButNotTheOtherFiles)
{
    placeUpdater();
    const QByteArray nieuw = newerChecklist();
    // The server has no tavir, so that request gets a 404.
    server.set(kUpdates + QStringLiteral("dbQORCL.mdb"), nieuw);
    server.set(kUpdates + QStringLiteral("libtavir.so"), QByteArray(20, 'l'));
    serveInfo("0", "31,d,tavir,10,libtavir.so,20",
              ("13,d,dbQORCL.mdb," + QByteArray::number(nieuw.size())).constData());
    const auto u = check();
    ASSERT_EQ(u.statusChecklist, 1);
    ASSERT_EQ(u.statusProgramma, 1);
    // The checklist is installed without its message; the missing program
    // file is reported, then the failure.
    expectRequestError(12152,
                       QStringLiteral("De server 127.0.0.1 antwoordde met foutcode 404 (niet gevonden) op de vraag "
                                      "naar /tavir/program/updates/tavir.\nTechnische melding: HTTP 404 Not Found"),
                       QStringLiteral("tavir"));
    expectProgramFailed();

    modAutoUpdate::VoerUpdateUit(true, true);

    // The checklist is installed even though the program update fails.
    EXPECT_EQ(fileBytes(checklist()), nieuw);
    EXPECT_EQ(modMain::gintCLVolgnr, 13);
    // The failed file does not stop the others from being downloaded.
    EXPECT_TRUE(server.requests().contains(kUpdates + QStringLiteral("libtavir.so"))) << "every file is tried";
    EXPECT_EQ(fileBytes(inProg(QStringLiteral("_0_libtavir.so"))), QByteArray(20, 'l'));
    // The failed file leaves no download behind.
    EXPECT_FALSE(QFile::exists(inProg(QStringLiteral("_0_tavir"))));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_NE(shell::frmMDI_main::instance(), nullptr);
}

TEST_F(AutoUpdate, ProgramUpdateOfAnInstalledProgramFetchesNothing)
{
    placeUpdater();
    // The marker file makes the program count as installed.
    writeBytes(inProg(QLatin1String(modMain::kInstallatieMerkteken)), "");
    const QMap<QString, QByteArray> before = folderBytes(progDir);
    // Read-only as well, where this process heeds that.
    ReadOnlyFolder readOnly(progDir);
    server.set(kUpdates + QStringLiteral("tavir"), QByteArray(10, 'p'));
    serveInfo("0", "31,d,tavir,10", "12,d,dbQORCL.mdb,5");
    ASSERT_EQ(check().statusProgramma, 1);
    const qsizetype asked = server.requests().size();
    // The box names the folder the user cannot change.
    script.expectMsgBox(Icon::Exclamation, QStringLiteral("Update mislukt..."),
                        QStringLiteral("De programmamap ") + progDir
                            + QStringLiteral(" kan niet door u worden gewijzigd: de nieuwe programmaversie kan hier "
                                             "niet worden geplaatst. Er is niets gedownload. Vraag uw "
                                             "applicatiebeheerder de nieuwe versie te installeren."));

    modAutoUpdate::VoerUpdateUit(false, true);

    // Nothing is requested: the update is refused before any download.
    EXPECT_EQ(server.requests().size(), asked);
    EXPECT_EQ(folderBytes(progDir), before);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_NE(shell::frmMDI_main::instance(), nullptr);
}

TEST_F(AutoUpdate, UpdaterThatCannotStartIsReportedAndTheProgramRunsOn)
{
    placeUpdater();
    // The recording starter now reports that the start failed.
    starterWorks = false;
    server.set(kUpdates + QStringLiteral("tavir"), QByteArray(10, 'p'));
    serveInfo("0", "31,d,tavir,10", "12,d,dbQORCL.mdb,5");
    ASSERT_EQ(check().statusProgramma, 1);
    script.expectMsgBox(Icon::Critical, QStringLiteral("Actualisatie afgebroken"),
                        QStringLiteral("Het update-programma ") + inProg(QLatin1String(modAutoUpdate::kUpdateProgramma))
                            + QStringLiteral(" kan niet worden gestart. De update kon niet uitgevoerd worden."));

    modAutoUpdate::VoerUpdateUit(false, true);

    // The start was attempted with the same hand-over as a working one.
    EXPECT_EQ(started, QStringList{expectedHandOver()});
    // After a failed start, the program keeps running.
    EXPECT_NE(shell::frmMDI_main::instance(), nullptr);
}

TEST_F(AutoUpdate, OtherOpenWindowsStopTheUpdate)
{
    placeUpdater();
    serveInfo("0", "31,d,tavir,10", "13,d,dbQORCL.mdb,10");
    ASSERT_EQ(check().statusProgramma, 1);
    const int asked = int(server.requests().size());
    // Two more screens are open beside the main screen.
    shell::frmUpdateCheck::load();
    shell::frmUpdateProxy::load();
    script.expectMsgBox(Icon::Information, QStringLiteral("Updaten"),
                        QStringLiteral("Sluit eerst alle openstaande formulieren"));

    modAutoUpdate::VoerUpdateUit(true, true);

    // Nothing is requested once other screens are open.
    EXPECT_EQ(server.requests().size(), asked);
    expectOldChecklistInUse();
    // Unloads the extra screens, so later tests start without them.
    for (screens::Form *f : screens::Form::loadedForms())
        f->unload();
}

TEST_F(AutoUpdate, DownloadThatCannotReplaceAnEarlierOneFails)
{
    // Something left from an earlier try under the download's name that
    // cannot be removed (a folder with content).
    placeUpdater();
    server.set(kUpdates + QStringLiteral("tavir"), QByteArray(10, 'p'));
    serveInfo("0", "31,d,tavir,10", "12,d,dbQORCL.mdb,5");
    ASSERT_EQ(check().statusProgramma, 1);
    const QString oud = inProg(QStringLiteral("_0_tavir"));
    // A folder with content under the download's name cannot be replaced by the new file.
    ASSERT_TRUE(QDir().mkpath(oud + QStringLiteral("/inhoud")));
    // The boxes come as queued: the replace failure, then the byte count, then the failed update.
    script.expectMsgBox(Icon::Exclamation, QStringLiteral("Error updating program..."),
                        QStringLiteral("Could not update program. Please make sure that the ") + oud
                            + QStringLiteral(" file is not running.\n\nNOTE: On Windows 2000 machines, focus must be "
                                             "removed from the file before update can be completed successfully (i.e.: "
                                             "in Windows Explorer, etc.)"));
    expectWrongByteCount(QStringLiteral("tavir"));
    expectProgramFailed();

    modAutoUpdate::VoerUpdateUit(false, true);

    // The folder and its content are still there afterwards.
    EXPECT_TRUE(QFileInfo(oud + QStringLiteral("/inhoud")).isDir());
    EXPECT_EQ(fileBytes(checklist()), installed);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_NE(shell::frmMDI_main::instance(), nullptr);
}

} // namespace
