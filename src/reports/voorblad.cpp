// The cover page with the general data of the site.

#include "reports/voorblad.h"

#include "reports/kop_voettekst.h"

#include "calc/clsDV.h"
#include "checklist/clsCL.h"
#include "records/clsStort.h"
#include "records/clsTonnage.h"

#include "platform/core/error.h"
#include "platform/text/format.h"

namespace reports {

namespace {

// Euro format shared by most amounts on the cover; the formula text of the reporting cost formats
// its amounts with its own pattern.
const QString CRLF = QStringLiteral("\r\n");
const QString kEuro = QStringLiteral("€ #,#0");

// Builds the checklist context from the report context: the checklist connection, the year
// after-care starts and the error reporter, so the checklist read for the cover reports its errors
// the way the report does.
checklist::Context clContext(const WordRapportContext &ctx)
{
    checklist::Context c;
    c.gstrConnCL = ctx.gstrConnCL;
    c.gsngJaarAanvangNazorg = ctx.gsngJaarAanvangNazorg;
    c.MeldFout = ctx.MeldFout;
    return c;
}

// One row of the general-data table: a group row shows only its name, in bold in the first column;
// other rows show both name and value.
struct Regel {
    QString naam;
    QString waarde;
    bool groep = false;
};

// How roomy the cover is. The first layout is the usual one; a cover whose
// general data are so long that it would run onto a second page takes the
// next that keeps it on one: the general data a point smaller, then also
// without the blank lines between the groups and the blocks.
struct Opmaak {
    float grootte; // the general data's font size
    // False drops the CRLF put before group headings and summary groups, and the extra blank lines
    // between the blocks.
    bool witregels;
};
// Tried in this order. The last layout is never tried: it is taken as is, so a cover that
// overflows even at 7 points is still written in it.
constexpr Opmaak kOpmaken[] = {{9, true}, {8, true}, {8, false}, {7, false}};

// The cost of reporting and evaluation by the option the area gives.
QString rapEvalTekst(const records::clsStort &stort, const checklist::clsCL &cl, const calc::clsDV *dv)
{
    // The checklist derives an option from the after-care area. Option 1 gives the site's minimum
    // and option 3 its maximum. Option 2 gives a formula text with the checklist's minimum and the
    // site's amount per hectare, with its result only when a calculation is given. Any other
    // option shows a question mark.
    switch (cl.CalcOptieRapEval(stort.NazorgOpp())) {
    case 1:
        return vb::Format(stort.RapEvalMin(), kEuro) + QStringLiteral(" per jaar");
    case 2: {
        QString t = QStringLiteral("per jaar: ") + vb::Format(cl.sngRapEvalMin(), QStringLiteral("€ #,##0"))
                    + QStringLiteral(" + (nazorgoppervlak - 10) x ")
                    + vb::Format(stort.RapEvalPerHa(), QStringLiteral("€ #,##0"));
        if (dv)
            t += QStringLiteral(" = ") + vb::Format(dv->sngRapEvalKostenPerJaar, QStringLiteral("€ #,##0"));
        return t;
    }
    case 3:
        return vb::Format(stort.RapEvalMax(), kEuro) + QStringLiteral(" per jaar");
    default:
        return QStringLiteral("?");
    }
}

// A site without a start of after-care is calculated from 1 January 2030
// (after its box): the cover says the date was not filled in and which
// date the figures rest on, rather than give up on the whole block.
QString datumAanvangNazorg(const records::clsStort &stort, bool gerekend)
{
    // An empty date is passed on as a null date-time. The flag tells aanvangNazorgTekst whether
    // figures were calculated, that is, whether a calculation object was given.
    const QDateTime datum = stort.DatumAanvangNazorgLeeg() ? QDateTime() : stort.DatumAanvangNazorg();
    return records::aanvangNazorgTekst(datum, gerekend);
}

std::vector<Regel> algemeneGegevens(records::clsStort &stort, const calc::clsDV *dv, const WordRapportContext &ctx)
{
    // The site's checklist data are read before its checklist_ID initializes the checklist, which
    // decides the surcharge row and the reporting-cost text below.
    stort.GetInfoChecklist();
    checklist::clsCL cl(clContext(ctx));
    cl.initializeCL(qint32(stort.checklist_ID()));
    // 27 fixed rows, four of them group headings. The rows pushed below bring the total to 33, or
    // 34 with the fixed design/direction percentage, which is the number of rows of the cover
    // table.
    std::vector<Regel> r = {
        {QStringLiteral("Inrichting"), {}, true},
        {QStringLiteral("Naam"), ctx.gstrNaamStort},
        {QStringLiteral("RIVM-nummer"), stort.RivmNr()},
        {QStringLiteral("Provincie"), stort.ProvNaam()},
        {QStringLiteral("Vestigingsadres"), stort.locatie_adres()},
        {QStringLiteral("Type inrichting"),
         stort.ClInfo_StortType + QStringLiteral(", ") + stort.Bedrijfs_Objectgebonden()},
        {QStringLiteral("Checklistversie"), stort.ClInfo_Versie},
        {QStringLiteral("Vergunninghouder"), {}, true},
        {QStringLiteral("Vergunninghouder"), stort.VergHouderNaam()},
        {QStringLiteral("Postadres"), stort.VergHouderPostadres()},
        {QStringLiteral("Contactpersoon"), stort.VergHouderContactPers()},
        {QStringLiteral("Telefoon"), stort.VergHouderTelnr()},
        {QStringLiteral("Fax"), stort.VergHouderFaxnr()},
        {QStringLiteral("E-mail"), stort.VergHouderEmail()},
        {QStringLiteral("Invuller"), {}, true},
        {QStringLiteral("Ingevuld door"), stort.InvullerNaam()},
        {QStringLiteral("Postadres"), stort.InvullerPostadres()},
        {QStringLiteral("Contactpersoon"), stort.InvullerContactPers()},
        {QStringLiteral("Telefoon"), stort.InvullerTelnr()},
        {QStringLiteral("Fax"), stort.InvullerFaxnr()},
        {QStringLiteral("E-mail"), stort.InvullerEmail()},
        {QStringLiteral("Berekeningen"), {}, true},
        {QStringLiteral("Datum aanvang nazorg"), datumAanvangNazorg(stort, dv != nullptr)},
        {QStringLiteral("Jaar prijspeil"), vb::CStr(stort.JaarPrijsPeil())},
        {QStringLiteral("Rente"), vb::Format(stort.rente(), QStringLiteral("0.00%"))},
        {QStringLiteral("Inflatie"), vb::Format(stort.inflatie(), QStringLiteral("0.00%"))},
        {QStringLiteral("Percentage onvoorzien"), vb::CStr(stort.Onvoorzien()) + QStringLiteral(" %")},
    };
    // The fixed design/direction percentage is shown only when the checklist does not use
    // differentiated surcharges. The summary makes its own such choice from the calculation
    // object.
    if (!cl.GebruikGedifferentieerdeToeslagB())
        r.push_back({QStringLiteral("Percentage ontwerp/directie"),
                     vb::CStr(stort.OntwerpdirectieFixed()) + QStringLiteral(" %")});
    r.push_back({QStringLiteral("Apparaatskosten basisbedrag"),
                 vb::Format(stort.AppKostenBasis(), kEuro) + QStringLiteral(" per jaar")});
    r.push_back(
        {QStringLiteral("Apparaatskosten percentage"), vb::CStr(stort.AppKostenBasisPerc()) + QStringLiteral(" %")});
    r.push_back({QStringLiteral("Kosten rapportage/evaluatie"), rapEvalTekst(stort, cl, dv)});
    r.push_back({QStringLiteral("Nazorgoppervlak "), vb::CStr(stort.NazorgOpp()) + QStringLiteral(" ha")});
    r.push_back({QStringLiteral("Communicatiekosten"),
                 vb::Format(stort.CommunicatieKosten(), kEuro) + QStringLiteral(" per jaar")});
    r.push_back({QStringLiteral("Risicobedrag"),
                 vb::Format(stort.RisicoBedrag(), kEuro) + QStringLiteral(" (gekapitaliseerd)")});
    return r;
}

// Adds a table at the selection with one column per width given in centimetres, numbered from 1.
// It has no lines, and its rows are kept whole across page breaks.
word::Table &tabel(word::Document &doc, word::Selection &sel, int rijen, std::initializer_list<float> breedtes)
{
    word::Table &t = doc.Tables().Add(sel.Range(), rijen, int(breedtes.size()));
    t.SetInsideLineStyle(word::wdLineStyleNone);
    t.SetOutsideLineStyle(word::wdLineStyleNone);
    int c = 1;
    for (float b : breedtes)
        t.SetColumnWidth(c++, word::CentimetersToPoints(b));
    t.SetAllowBreakAcrossPages(false);
    return t;
}

// Writes the target-fund summary as a two-column table of labels and euro amounts. Amounts sit
// right-aligned at the bottom of their cells, so they line up with the label's text when a
// blank-line prefix makes the label cell two lines high.
void samenvatting(word::Document &doc, word::Selection &sel, const calc::clsDV &dv, bool blnBTW,
                  const WordRapportContext &ctx, const Opmaak &o)
{
    sel.EndKey(word::wdStory);
    sel.Font().Bold = true;
    sel.TypeText(QStringLiteral("Samenvatting berekening doelvermogen") + CRLF + (o.witregels ? CRLF : QString()));
    sel.Font().Bold = false;
    const bool gedifferentieerd = dv.GebruikGedifferentieerdeToeslagB();
    const QString wit = o.witregels ? CRLF : QString();
    std::vector<std::pair<QString, float>> r = {
        {QStringLiteral("Subtotaal jaarlijkse nazorgkosten"), dv.somA_exclOnvoorzien()},
        {QStringLiteral("Toeslag onvoorzien (") + vb::Format(dv.rapPercOnvoorz(), QStringLiteral("0.0%"))
             + QStringLiteral(")"),
         dv.toeslagA()},
        {QStringLiteral("Jaarlijkse nazorgkosten (A)"), dv.somA_inclOnvoorzien()},
        {wit + QStringLiteral("Subtotaal periodieke vervangingen"), dv.somB_exclDirectievoering()},
        gedifferentieerd
            ? std::pair{QStringLiteral("Som toeslagen ontwerp/directievoering/toezicht"),
                        dv.Toeslagen2008SomWaardeNCW()}
            : std::pair{QStringLiteral("Toeslag ontwerp/directie (")
                            + vb::Format(dv.rapPercDirectievoering2002(), QStringLiteral("0.0%")) + QStringLiteral(")"),
                        dv.toeslagB()},
        {QStringLiteral("Periodieke vervangingen (B)"), dv.somB_inclDirectievoering()},
        {wit + QStringLiteral("Toeslagen algemene nazorgkosten (C)"), dv.somC()},
        {wit + QStringLiteral("Totaal A+B+C"), dv.DoelvermogenZonderRisicoFonds()},
        {QStringLiteral("Toeslag risicofonds"), dv.sngRisicobedragKAP},
        {QStringLiteral("Doelvermogen"), dv.DoelvermogenMetRisicoFonds()},
    };
    if (blnBTW) {
        // The stored VAT percentage is divided by 100 before the percent format; for example, 21
        // becomes 0.21.
        r.push_back({QStringLiteral("Omzetbelasting (") + vb::Format(ctx.gsngBTWPerc / 100.0f, QStringLiteral("0.0%"))
                         + QStringLiteral(")"),
                     dv.BTWbedrag()});
        r.push_back({QStringLiteral("Doelvermogen incl. BTW"), dv.DoelvermogenMetRisicofonds_InclBTW()});
    }
    word::Table &t = doc.Tables().Add(sel.Range(), int(r.size()), 2);
    t.SetColumnWidth(1, word::CentimetersToPoints(7));
    t.SetColumnWidth(2, word::CentimetersToPoints(4));
    for (int i = 1; i <= int(r.size()); ++i) {
        t.Cell(i, 1).Text = r[size_t(i - 1)].first;
        t.Cell(i, 2).Text = vb::Format(r[size_t(i - 1)].second, kEuro);
        t.Cell(i, 2).VerticalAlignment = word::wdCellAlignVerticalBottom;
        t.Cell(i, 2).ParagraphFormat.Alignment = word::wdAlignParagraphRight;
        t.Rows(i).setFontSize(8);
    }
    // Top lines go above the totals: row 3 (A), row 6 (B), row 10 (target fund) and row 12 (incl.
    // VAT). Without VAT the table has 10 rows, so row 12 is skipped.
    for (int i : {3, 6, 10, 12})
        if (i <= t.RowCount())
            t.Rows(i).Borders(word::wdBorderTop).setVisible(true);
    t.SetHeightRule(word::wdRowHeightAuto);
    t.SetAllowBreakAcrossPages(false);
    // Back to the end of the document, out of the table, before the closing blank lines are typed.
    sel.EndKey(word::wdStory);
    sel.TypeText(o.witregels ? CRLF + CRLF : CRLF);
}

// One bordered row of three cells, for name, date and initials, at least 2 cm high to leave room
// for writing.
void handtekening(word::Document &doc, word::Selection &sel, const Opmaak &o)
{
    sel.EndKey(word::wdStory);
    if (o.witregels)
        sel.TypeText(CRLF);
    sel.EndKey(word::wdStory);
    word::Table &t = tabel(doc, sel, 1, {6, 3, 6});
    t.Rows(1).Height = word::CentimetersToPoints(2);
    t.Rows(1).HeightRule = word::wdRowHeightAtLeast;
    t.SetInsideLineStyle(word::wdLineStyleSingle, word::wdLineWidth075pt);
    t.SetOutsideLineStyle(word::wdLineStyleSingle, word::wdLineWidth075pt);
    t.Cell(1, 1).Text = QStringLiteral("Naam");
    t.Cell(1, 2).Text = QStringLiteral("Datum");
    t.Cell(1, 3).Text = QStringLiteral("Paraaf");
}

void prognose(word::Document &doc, word::Selection &sel, records::clsTonnage &ton, bool metTabel)
{
    // The note stands right under the signature block, so that both stay
    // on the cover page.
    sel.EndKey(word::wdStory);
    sel.ParagraphFormat().Alignment = word::wdAlignParagraphRight;
    sel.Font().Size = 8;
    sel.Font().Italic = true;
    sel.TypeText(QStringLiteral("Prognose afvalaanbod: z.o.z."));
    sel.Font().Size = 9;
    sel.Font().Italic = false;
    // The page break ends the line's paragraph, and so counts in its
    // height: the trial of a layout ends here, with the line exactly as the
    // cover holds it.
    sel.InsertBreak(word::wdPageBreak);
    // A trial layout stops here, so the forecast's own page plays no part in the trial's page
    // count.
    if (!metTabel)
        return;
    sel.EndKey(word::wdStory);
    sel.ParagraphFormat().Alignment = word::wdAlignParagraphLeft;
    sel.Font().Bold = true;
    sel.TypeText(QStringLiteral("Prognose afvalaanbod") + CRLF + CRLF);
    sel.Font().Bold = false;
    // The table has a header row, one row per forecast year and a total row. With 3 years it has 5
    // rows: the years in rows 2 to 4 and the total in row 5.
    const int jaren = ton.AantalRecords();
    word::Table &t = tabel(doc, sel, jaren + 2, {2, 3});
    t.Cell(1, 1).Text = QStringLiteral("Jaar");
    t.Cell(1, 2).Text = QStringLiteral("aanbod (kton)");
    t.Rows(1).Borders(word::wdBorderBottom).setLineStyle(word::wdLineStyleSingle);
    int r = 1;
    // r starts at the header row and is raised before each write, so the first record lands in row
    // 2. Records beyond the counted years are not written.
    for (; !ton.EOF_(); ton.move_NEXT()) {
        if (++r > jaren + 1)
            break;
        t.Cell(r, 1).Text = vb::CStr(ton.rapJaartalTonnage());
        t.Cell(r, 2).Text = vb::CStr(ton.rapAantalKton());
    }
    // Lines under the header and under the last year set the total apart.
    t.Rows(jaren + 1).Borders(word::wdBorderBottom).setLineStyle(word::wdLineStyleSingle);
    t.Cell(jaren + 2, 1).Text = QStringLiteral("totaal");
    t.Cell(jaren + 2, 2).Text = vb::CStr(ton.TotaalTonnage());
    sel.EndKey(word::wdStory);
}

// The cover in the layout given; the forecast's page only when asked.
// Answers whether the cover ends in the page break before the forecast.
bool schrijfVoorblad(word::Document &doc, word::Application &app, qint32 modus, calc::clsDV *dv, bool blnBTW,
                     const WordRapportContext &ctx, const Opmaak &o, bool metPrognose)
{
    word::Selection &sel = app.Selection();
    // The site is loaded anew on each call, so every trial and the real cover read the same data.
    records::clsStort stort(ctx);
    stort.initializeStort(ctx.glngStortID);
    zetPagina(sel, kStaand);
    sel.Font().Name = QStringLiteral("Arial");

    // The input-data report opens with its own header; the target-fund report opens with a
    // spaced-out title in 22 points.
    if (modus == kModusInvoer) {
        typeInvoerKop(sel, QStringLiteral(">> Algemene gegevens"));
    } else {
        sel.Font().Size = 22;
        sel.TypeText(QStringLiteral("R a p p o r t a g e   T A V I R"));
        sel.Font().Size = 8;
    }

    // The generation time is fixed text from the context's clock. The print date and the page
    // count are Word fields, filled in whenever Word updates them.
    sel.TypeText(CRLF + CRLF + QStringLiteral("Gegenereerd d.d. ") + rapDatumTijd(ctx.nu()) + QStringLiteral("\t\t"));
    sel.TypeText(QStringLiteral("Afgedrukt d.d. "));
    sel.Fields().Add(sel.Range(), word::wdFieldEmpty, QStringLiteral("DATE  \\@ \"d-MMM-yyyy H:mm\" "), true);
    sel.TypeText(CRLF + QStringLiteral("Aantal pagina's: "));
    sel.Fields().Add(sel.Range(), word::wdFieldEmpty, QStringLiteral("NUMPAGES  \\* Arabic "), true);
    sel.TypeText(CRLF + QStringLiteral("Databestand: ") + ctx.gstrDatabestand + CRLF + CRLF);

    // Only the general data take the layout's size; the header lines above stay at 8 points.
    sel.Font().Size = o.grootte;
    sel.Font().Bold = false;
    const std::vector<Regel> regels = algemeneGegevens(stort, dv, ctx);
    // The first column holds "Apparaatskosten basisbedrag" on one line,
    // the second the rest of the page's width.
    word::Table &t = tabel(doc, sel, 34, {4.7f, 11.3f});
    // Bounded by both counts: with 33 rows of data, the 34th table row stays empty.
    for (int i = 1; i <= int(regels.size()) && i <= t.RowCount(); ++i) {
        const Regel &g = regels[size_t(i - 1)];
        if (g.groep) {
            t.Cell(i, 1).Font.Bold = true;
            // A heading's blank line goes inside its cell, before the name, so each group is set
            // apart without extra table rows.
            t.Cell(i, 1).Text = (o.witregels ? CRLF : QString()) + g.naam;
        } else {
            t.Cell(i, 1).Text = g.naam;
            t.Cell(i, 2).Text = g.waarde;
        }
    }
    sel.EndKey(word::wdStory);
    sel.TypeText(o.witregels ? CRLF + CRLF : CRLF);

    if (dv)
        samenvatting(doc, sel, *dv, blnBTW, ctx, o);

    records::clsTonnage ton(ctx);
    ton.psubInitialiseer(ctx.glngStortID);
    // Without forecast years a line says so, and the cover ends without a page break. With years,
    // the page break comes after the signature block, which only the target-fund report writes.
    const bool jaren = ton.AantalRecords() > 0;
    if (!jaren)
        sel.TypeText(QStringLiteral("Er is geen prognose van het afvalaanbod ingevoerd.") + CRLF
                     + (o.witregels ? CRLF : QString()));
    if (modus != kModusInvoer)
        handtekening(doc, sel, o);
    if (jaren)
        prognose(doc, sel, ton, metPrognose);
    // The trial counts on this answer: with a forecast, a cover that fits fills page 1 and the
    // break leaves an empty page 2.
    return jaren;
}

} // namespace

// Writes the cover in the first layout whose trial keeps it on one page, or in the last layout
// when no trial does.
void InsertVoorbladAlgemeneGegevens(word::Document &doc, word::Application &app, qint32 modus, calc::clsDV *dv,
                                    bool blnBTW, const WordRapportContext &ctx)
{
    try {
        // The roomiest layout whose cover stands on one page, tried in a
        // document of its own with the same page header and footer.
        const Opmaak *o = std::begin(kOpmaken);
        // The loop stops before the last layout; when every trial overflows, o is left on it. For
        // example, if the 9-point trial gives 2 pages without a forecast and the 8-point trial
        // gives 1, the cover is written at 8 points with blank lines.
        for (; o + 1 != std::end(kOpmaken); ++o) {
            // Each trial gets a Word application and document of its own, so nothing written in a
            // trial reaches doc.
            word::Application proefApp;
            word::Document &proef = proefApp.Documents().Add();
            bool pagina = false;
            // A failing trial ends the search with the current layout; any error of the real write
            // is then reported below.
            try {
                pagina = schrijfVoorblad(proef, proefApp, modus, dv, blnBTW, ctx, *o, false);
            } catch (const platform::Error &) {
                break; // the cover itself tells
            }
            // The page header and footer take room on the page, so the trial adds them before its
            // pages are counted.
            psubInvoegenKopVoettekst(proef, ctx);
            // One page, and the empty one after the page break where the
            // forecast follows.
            if (proef.EstimatedPageCount() == (pagina ? 2 : 1))
                break;
        }
        // The real cover, this time with the forecast's page.
        schrijfVoorblad(doc, app, modus, dv, blnBTW, ctx, *o, true);
    } catch (const platform::Error &e) {
        meldFout(ctx, e, QStringLiteral("InsertVoorbladAlgemeneGegevens"));
    }
}

} // namespace reports
