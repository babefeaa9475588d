/*
 * Drives the report screens' writers under scripted dialogs and converts finished reports with
 * LibreOffice. Each writer installs a ScriptedDialogs that expects, in order, the save dialog
 * (answered with the target file) and the closing yes/no box (answered No). It then runs the
 * report on a context from reportContext, puts the previous dialogs back, and lets klaar judge the
 * result. Conversion starts soffice headless with a throwaway profile for at most two attempts,
 * and succeeds only on exit code zero with every expected output file present and non-empty.
 */
#include "report_render.h"

#include "platform/ui/scripted_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace reporttest {

namespace {

// Save-dialog title both writers expect; the script matches it exactly.
const QString kTitel = QStringLiteral("Rapportage opslaan als ...");
// Closing question both reports end with, CR LF line break included, matched exactly by the
// scripted box.
const QString kGereed = QStringLiteral("De rapportage is gereed.\r\nWilt u nu het rapport openen?");

// True only when the script was followed and the report file exists; on failure fills `fouten`, if
// given, with the script's own report plus a "no file" line when the file is missing.
bool klaar(const ui::ScriptedDialogs &script, const QString &file, QString *fouten)
{
    const bool ok = script.verify() && QFileInfo::exists(file);
    if (!ok && fouten)
        *fouten = script.report() + (QFileInfo::exists(file) ? QString() : QStringLiteral("\nno file ") + file);
    return ok;
}

} // namespace

// Copies the fixture's calc::Context into the base part, then sets the report-only fields: VAT 21
// percent, the data file, version 3.0 and a fixed generation moment, so the cover's generation
// text does not follow the clock.
reports::WordRapportContext reportContext(const calctest::CalcFixture &fx, qint32 site)
{
    reports::WordRapportContext ctx;
    // Assigning through the base reference replaces only the calc::Context part; the report fields
    // keep their defaults until set below.
    static_cast<calc::Context &>(ctx) = fx.context(site);
    ctx.gsngBTWPerc = 21.0f;
    ctx.gstrDatabestand = fx.dataFile;
    ctx.hoofdversie = 3;
    ctx.subversie = 0;
    ctx.gegenereerd = QDateTime(QDate(2026, 12, 10), QTime(14, 5));
    return ctx;
}

bool writeTargetFundReport(const calctest::CalcFixture &fx, qint32 site, int optRapSort, const QString &file,
                           QString *fouten, const Delen &delen)
{
    ui::ScriptedDialogs script;
    // setDialogs hands back the dialogs in place, which are put back once the report is written.
    ui::Dialogs *vorige = ui::setDialogs(&script);
    // Expectations are queued in the order the report raises them: the save dialog first, the
    // closing question after the file is written.
    script.expectFileDialog(ui::FileDialogMode::Save, kTitel).answer(file);
    script
        .expectMsgBox(ui::Icon::Question, QStringLiteral("Rapportage doelvermogen & heffing"), kGereed,
                      ui::Buttons::YesNo)
        .answer(ui::Answer::No);
    reports::DoelvermKeuzes k;
    k.optRapNaar = 2;
    // The table part is always on; the other parts follow `delen`.
    k.chkRapDV = true;
    k.chkVoorblad = delen.voorblad;
    k.chkRapHef = delen.heffing;
    k.chkRapUnselectedCLitems = delen.nietGeselecteerd;
    k.optRapSort = optRapSort;
    QString btw = QStringLiteral("21");
    reports::DoelvermRapport rapport;
    rapport.maak(k, btw, reportContext(fx, site));
    // Restored before klaar runs, so the script is checked after it is no longer installed.
    ui::setDialogs(vorige);
    return klaar(script, file, fouten);
}

bool writeInputReport(const calctest::CalcFixture &fx, qint32 site, const QString &file, QString *fouten,
                      const Delen &delen)
{
    ui::ScriptedDialogs script;
    ui::Dialogs *vorige = ui::setDialogs(&script);
    script.expectFileDialog(ui::FileDialogMode::Save, kTitel).answer(file);
    script
        .expectMsgBox(ui::Icon::Question, QStringLiteral("Rapportage ingevoerde gegevens"), kGereed, ui::Buttons::YesNo)
        .answer(ui::Answer::No);
    reports::RapVoorzKeuze k;
    k.chkAlg = delen.voorblad;
    k.chkVoorz = delen.voorzieningen;
    k.chkAct = delen.kostenposten;
    k.chkRapUnselectedCLitems = delen.nietGeselecteerd;
    reports::RapporteerRapVoorz(k, reportContext(fx, site), nullptr);
    ui::setDialogs(vorige);
    return klaar(script, file, fouten);
}

// Single-file form of the list overload: the one converted path, or an empty text when nothing was
// converted.
QString convertWithLibreOffice(const QString &file, const QString &outDir, const QString &format, QString *fout)
{
    const QStringList out = convertWithLibreOffice(QStringList{file}, outDir, format, fout);
    return out.isEmpty() ? QString() : out.front();
}

QStringList convertWithLibreOffice(const QStringList &files, const QString &outDir, const QString &format,
                                   QString *fout)
{
    // Searched on PATH; when absent, the reason is given without starting any process.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        if (fout)
            *fout = QStringLiteral("soffice not found (scripts/install-deps installs libreoffice-writer-nogui)");
        return {};
    }
    QStringList targets;
    // Expected output: outDir, the complete base name and the new suffix, e.g. "a.b.doc" with
    // "pdf" gives outDir/"a.b.pdf", since completeBaseName drops only the last suffix.
    for (const QString &file : files)
        targets << QDir(outDir).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + format);
    // A missing file has size 0 too, so it counts as not converted, as does an empty one.
    auto allThere = [&] {
        for (const QString &t : targets)
            if (QFileInfo(t).size() <= 0)
                return false;
        return true;
    };
    QString log;
    // The log gathers the output of both attempts for the final message.
    for (int poging = 0; poging < 2; ++poging) {
        // A profile of its own: no running LibreOffice of the user is used
        // or changed.
        QTemporaryDir home;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // HOME is pointed at the same temporary folder as the profile.
        env.insert(QStringLiteral("HOME"), home.path());
        p.setProcessEnvironment(env);
        p.start(soffice,
                QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(home.path()).toString(),
                            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                            format, QStringLiteral("--outdir"), outDir}
                    + files);
        // Time-out grows with the batch: 240 s plus 30 s a file, e.g. three files give 330000 ms.
        const bool done = p.waitForFinished(240000 + 30000 * int(files.size()));
        if (!done) {
            // A process that ran out of time is killed and given 5 s to end before its output is
            // read.
            p.kill();
            p.waitForFinished(5000);
        }
        log += QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        // Success needs a finished run, exit code zero and every target present; anything else
        // goes to the next attempt.
        if (done && p.exitCode() == 0 && allThere())
            return targets;
    }
    // Both attempts failed: the reason lists the files and the collected LibreOffice output.
    if (fout)
        *fout = QStringLiteral("LibreOffice did not convert ") + files.join(QStringLiteral(", "))
                + QStringLiteral(":\n") + log;
    return {};
}

} // namespace reporttest
