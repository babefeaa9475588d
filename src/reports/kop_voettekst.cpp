// The page header and footer of both reports.

#include "reports/kop_voettekst.h"

#include "platform/core/error.h"

namespace reports {

namespace {

// Ends a paragraph in text typed into the document.
const QString CRLF = QStringLiteral("\r\n");

} // namespace

void psubInvoegenKopVoettekst(word::Document &doc, const WordRapportContext &ctx)
{
    try {
        word::Selection &sel = doc.Selection();
        sel.SeekView(word::wdSeekCurrentPageHeader);
        sel.Font().Name = QStringLiteral("Arial");
        sel.Font().Size = 7;
        sel.Font().Italic = true;
        // With hoofdversie 3 and subversie 2, this reads "<title> 3.2" in 7-point italic Arial.
        sel.TypeText(ctx.programmaTitel + QStringLiteral(" ") + QString::number(ctx.hoofdversie) + QStringLiteral(".")
                     + QString::number(ctx.subversie) + CRLF);

        sel.SeekView(word::wdSeekCurrentPageFooter);
        sel.Font().Name = QStringLiteral("Arial");
        sel.Font().Size = 7;
        sel.ParagraphFormat().TabStops.ClearAll();
        // A right-aligned stop at 15 cm puts the page count typed after "\t" at the right edge of
        // the footer line.
        sel.ParagraphFormat().TabStops.Add(word::CentimetersToPoints(15), word::wdAlignTabRight, 0);
        sel.TypeText(QStringLiteral("Gegenereerd d.d. ") + rapDatumTijd(ctx.nu()) + CRLF);
        sel.TypeText(QStringLiteral("Afgedrukt d.d. "));
        // The print date, page number and page count are fields, so Word fills them when the
        // document is printed or updated.
        sel.Fields().Add(sel.Range(), word::wdFieldEmpty, QStringLiteral("DATE  \\@ \"d-MMM-yyyy  HH:mm\" "), true);
        sel.TypeText(QStringLiteral("\tpag. "));
        sel.Fields().Add(sel.Range(), word::wdFieldEmpty, QStringLiteral("PAGE  \\* Arabic "), true);
        sel.TypeText(QStringLiteral(" van "));
        sel.Fields().Add(sel.Range(), word::wdFieldEmpty, QStringLiteral("NUMPAGES  \\* Arabic "), true);

        // Returns the selection to the body, so that text typed after this goes into the document
        // and not into the footer.
        sel.SeekView(word::wdSeekMainDocument);
    } catch (const platform::Error &e) {
        // A failure is reported under this function's name and not thrown on to the caller.
        meldFout(ctx, e, QStringLiteral("psubInvoegenKopVoettekst"));
    }
}

} // namespace reports
