/*
 * Shared pieces of the Word reports: conformity symbols in the symbol font, a section's page setup
 * and the input-data header. They also let table rows be kept together or allowed to break, and
 * keep amounts on one line while shrinking their font to fit the cell. Other helpers name, place,
 * save and open the report files. Errors are reported with the writer's name as their source.
 * RapportFouten counts the errors sent through its context, and saving is retried under a name the
 * user gives until it succeeds or is cancelled.
 */
#include "reports/word_report.h"

#include "records/context.h"

#include "platform/core/error.h"
#include "platform/os/open_document.h"
#include "platform/text/date_text.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/error_box.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace reports {

// Classes 0, 1 and 2 map to a circle, a check mark and a cross; any other class gives empty text,
// which leaves the cell or line blank.
QString conformiteitsSymbool(int klasse)
{
    switch (klasse) {
    case 0:
        return QString(QChar(0x25CB)); // white circle
    case 1:
        return QString(QChar(0x2714)); // heavy check mark
    case 2:
        return QString(QChar(0x2718)); // heavy ballot x
    default:
        return QString();
    }
}

void zetSymbool(word::Cell &cel, int klasse)
{
    cel.Font.Name = kSymboolFont;
    cel.Text = conformiteitsSymbool(klasse);
}

// The font is set back to `font` after the symbol, so the text typed next is not in the symbol
// font.
void typeSymbool(word::Selection &sel, int klasse, const QString &font)
{
    sel.Font().Name = kSymboolFont;
    sel.TypeText(conformiteitsSymbool(klasse));
    sel.Font().Name = font;
}

void zetPagina(word::Selection &sel, const Pagina &p)
{
    word::PageSetup &ps = sel.PageSetup();
    ps.Orientation = p.orientatie;
    ps.TopMargin = word::CentimetersToPoints(p.boven);
    ps.BottomMargin = word::CentimetersToPoints(p.onder);
    ps.LeftMargin = word::CentimetersToPoints(p.links);
    ps.RightMargin = word::CentimetersToPoints(p.rechts);
    ps.HeaderDistance = word::CentimetersToPoints(p.kop);
    ps.FooterDistance = word::CentimetersToPoints(p.voet);
    ps.PageWidth = word::CentimetersToPoints(p.breedte);
    ps.PageHeight = word::CentimetersToPoints(p.hoogte);
    // Each section set up this way starts on a new page.
    ps.SectionStart = word::wdSectionNewPage;
    ps.VerticalAlignment = word::wdAlignVerticalTop;
}

void typeInvoerKop(word::Selection &sel, const QString &deel)
{
    sel.Font().Size = 15;
    sel.TypeText(QStringLiteral("Rapportage TAVIR: ingevoerde data\r\n"));
    sel.Font().Size = 8;
    sel.Font().Bold = false;
    sel.TypeText(deel + QStringLiteral("\r\n\r\n"));
}

void kwn(word::Table &t, int rij, bool aan)
{
    t.Cell(rij, 1).ParagraphFormat.KeepWithNext = aan;
}

// Gathers rows into runs of consecutive numbers: rows 4, 5, 6 and 9 give the runs 4–6 and 9–9.
// Rows join a run only when they come in ascending order.
void TabelLijsten::rij(int r)
{
    if (!m_lijsten.empty() && m_lijsten.back().second + 1 == r)
        m_lijsten.back().second = r;
    else
        m_lijsten.push_back({r, r});
}

// Within each run, clears keep-with-next from the second row up to the third-last. A long run may
// then break there, while its first row stays with the second and its last rows stay together. Run
// 4–9 clears rows 5, 6 and 7; runs of three rows or fewer are left untouched.
void TabelLijsten::breek(word::Table &t) const
{
    for (const auto &[eerste, laatste] : m_lijsten)
        for (int r = eerste + 1; r < laatste - 1; ++r)
            kwn(t, r, false);
}

// A no-break space after the euro sign keeps the sign on the same line as its amount.
QString bedragBijeen(QString tekst)
{
    return tekst.replace(QStringLiteral("€ "), QStringLiteral("€\u00A0"));
}

// Returns the widest of the pieces between spaces, tabs and line ends, the points where a line can
// break; 0 for empty text.
double breedsteStuk(const QString &tekst, const word::Font &f)
{
    static const QRegularExpression scheiding(QStringLiteral("[ \\t\\r\\n]"));
    double breedste = 0;
    for (const QString &stuk : tekst.split(scheiding, Qt::SkipEmptyParts))
        breedste = std::max(breedste, word::TextWidth(stuk, f));
    return breedste;
}

void houdBedragenBijeen(word::Table &t)
{
    // A figure: an amount, or a share of the target fund.
    static const QRegularExpression cijfer(QStringLiteral("€|\\(-?[\\d.,]+%\\)"));
    // A cell's width is the sum of the columns it spans. kolom counts the columns before the cell,
    // so a cell of span 2 after a cell of span 1 takes columns 2 and 3.
    for (int r = 1; r <= t.RowCount(); ++r) {
        int kolom = 0;
        for (word::Cell &c : t.Rows(r).cells) {
            float breedte = 0;
            for (int k = 1; k <= c.span; ++k)
                breedte += t.ColumnWidth(kolom + k);
            kolom += c.span;
            c.Text = bedragBijeen(c.Text);
            // Only cells with a euro sign or a bracketed percentage such as (-1,5%) shrink. They
            // shrink in half-point steps until their widest unbreakable piece fits between the
            // paddings, or until the size reaches 1 point or less.
            if (!c.Text.contains(cijfer))
                continue;
            const double ruimte = double(breedte - t.LeftPadding - t.RightPadding);
            while (c.Font.Size > 1.0f && breedsteStuk(c.Text, c.Font) > ruimte)
                c.Font.Size -= 0.5f;
        }
    }
}

// Makes sure row rij + 1 exists. For example, a table of 5 rows with rij 7 gets 3 more rows, 8 in
// all; a longer table is left alone.
void reserveer(word::Table &t, int rij)
{
    if (t.RowCount() < rij + 1)
        t.InsertRows(t.RowCount(), rij + 1 - t.RowCount());
}

QString bestandsveilig(QString naam)
{
    // Characters that Windows does not allow in file names, and control characters below 32,
    // become underscores.
    for (QChar &c : naam)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    return naam;
}

void openRapport(const QString &bestand, const QString &titel)
{
    if (os::openDocument(bestand))
        return;
    ui::MsgBox(QStringLiteral("Het rapport kan niet worden geopend: er is op deze computer geen programma gevonden "
                              "dat Word-documenten (.docx) opent.\r\n\r\nHet rapport is opgeslagen als:\r\n")
                   + QDir::toNativeSeparators(QFileInfo(bestand).absoluteFilePath()),
               ui::Buttons::OK, ui::Icon::Exclamation, titel);
}

QString rapportMap(const QString &standaardExportDir)
{
    // Uses the configured folder only when it is not blank and exists as a folder; otherwise uses
    // the user's Documents folder.
    if (!standaardExportDir.trimmed().isEmpty() && QFileInfo(standaardExportDir).isDir())
        return standaardExportDir;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString rapDatumTijd(const QDateTime &t)
{
    return vb::Format(t, QStringLiteral(" d-mmm-yyyy  hh:nn"));
}

void meldFout(const WordRapportContext &ctx, const platform::Error &e, const QString &bron)
{
    // The error keeps its number and description but takes bron as its source.
    records::meldVrijgaveFout(ctx, platform::Error(e.number(), e.description(), bron));
}

RapportFouten::RapportFouten(const WordRapportContext &ctx) : m_ctx(ctx)
{
    // The context copy reports through this lambda: it raises the count that m_aantal points to,
    // which the object also sees, then shows the error through the caller's reporter.
    m_ctx.MeldFout = [aantal = m_aantal, melder = ctx.MeldFout](const platform::Error &e) {
        ++*aantal;
        ui::reportError(melder, e);
    };
}

void RapportFouten::meldOnvolledig(const QString &titel)
{
    // The cursor is reset first, so the message does not appear under a busy cursor.
    ui::resetCursor();
    ui::MsgBox(QStringLiteral("Bij het opstellen van de rapportage is een fout opgetreden (zie de vorige melding). "
                              "De rapportage is niet volledig en is daarom niet opgeslagen."),
               ui::Buttons::OK, ui::Icon::Exclamation, titel);
}

QString bewaarOfAndereNaam(word::Document &doc, QString naam, const std::function<QString(const QString &)> &andereNaam)
{
    for (;;) {
        try {
            doc.SaveAs(naam);
            return naam;
        } catch (const platform::Error &e) {
            // Only a failed save is retried; any other error goes to the caller.
            if (e.number() != word::kErrSaveFailed)
                throw;
            ui::resetCursor();
            ui::MsgBox(e.description() + QStringLiteral("\r\n\r\nSla het document op onder een andere naam."),
                       ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Fout bij opslaan"));
            // The user is asked for a new name, starting from the one that failed; an empty answer
            // means no file was saved.
            naam = andereNaam(naam);
            if (naam.isEmpty())
                return QString();
            // Busy again for the next save attempt.
            ui::setBusyCursor();
        }
    }
}

} // namespace reports
