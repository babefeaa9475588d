// The reports of a spread of sites (render_sites.h) as LibreOffice lays
// them out: converted to PDF in one run and read back as text (pdftotext),
// page by page. They show the conformity marks, Dutch dates and the page
// numbers; every page carries content (no blank page, none of one line,
// none without a data line, none with only the legend, the closing block
// or one or two lines of a list, none ending in a heading); the cover
// stands on one page and ends with the line that points to the forecast;
// no amount breaks over two lines; and the page count the reports store is
// LibreOffice's own.

#include "docx_reader.h"
#include "render_sites.h"
#include "report_fixture.h"
#include "report_render.h"

#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <zip.h>

namespace {

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One part of a saved package.
QByteArray part(const QString &docx, const char *name)
{
    QFile f(docx);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t *z = src ? zip_open_from_source(src, ZIP_RDONLY, &error) : nullptr;
    QByteArray out;
    if (z) {
        zip_stat_t st;
        zip_file_t *zf = zip_stat(z, name, 0, &st) == 0 ? zip_fopen(z, name, 0) : nullptr;
        if (zf) {
            out.resize(qsizetype(st.size));
            out.resize(qsizetype(qMax<zip_int64_t>(0, zip_fread(zf, out.data(), st.size))));
            zip_fclose(zf);
        }
        zip_close(z);
    } else if (src) {
        zip_source_free(src);
    }
    zip_error_fini(&error);
    return out;
}

// The stored results of the NUMPAGES fields of a part, as a reader that
// does not count pages itself shows them.
QList<int> storedPageCounts(const QByteArray &xml)
{
    static const QRegularExpression field(QStringLiteral("NUMPAGES[^<]*</w:instrText>.*?w:fldCharType=\"separate\"/></"
                                                         "w:r><w:r>(?:<w:rPr>.*?</w:rPr>)?<w:t[^>]*>(\\d+)<"));
    QList<int> counts;
    for (auto m = field.globalMatch(QString::fromUtf8(xml)); m.hasNext();)
        counts << m.next().captured(1).toInt();
    return counts;
}

// A page as a reader sees it: its lines of content, without the page
// header and footer and without the table heading row that repeats at
// its top.
struct Pagina {
    QStringList regels;
    bool tabel = false; // it holds a cost-item table
};

bool kopRegelVanTabel(const QString &regel)
{
    static const QStringList woorden = {
        QStringLiteral("post"),       QStringLiteral("aanleg"),     QStringLiteral("afd."),
        QStringLiteral("eerste"),     QStringLiteral("laatste"),    QStringLiteral("uitgave"),
        QStringLiteral("frequentie"), QStringLiteral("kosten"),     QStringLiteral("(prijspeil"),
        QStringLiteral("NCW"),        QStringLiteral("start"),      QStringLiteral("eind"),
        QStringLiteral("freq."),      QStringLiteral("verwijzing"), QStringLiteral("nazorgplan"),
        QStringLiteral("opmerkingen")};
    static const QRegularExpression jaar(QStringLiteral("^\\d{4}\\)$"));
    const QStringList ws = regel.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (ws.isEmpty())
        return false;
    for (const QString &w : ws)
        if (!woorden.contains(w) && !jaar.match(w).hasMatch())
            return false;
    return true;
}

std::vector<Pagina> paginas(const QString &text)
{
    std::vector<Pagina> out;
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    for (const QString &page : pages) {
        Pagina p;
        for (QString regel : page.split(QLatin1Char('\n'))) {
            regel = regel.trimmed();
            if (regel.isEmpty() || regel.startsWith(QLatin1String("TAVIR "))
                || regel.startsWith(QLatin1String("Gegenereerd d.d."))
                || regel.startsWith(QLatin1String("Afgedrukt d.d.")))
                continue;
            if (kopRegelVanTabel(regel)) {
                p.tabel = true;
                continue;
            }
            p.regels << regel;
        }
        out.push_back(p);
    }
    return out;
}

struct Rapport {
    reporttest::RenderReport wat;
    QString docx, pdf, text;
    std::vector<Pagina> paginas;
    QStringList voorzieningen;
    bool prognose = false;
    QList<int> opgeslagen; // the stored page counts: the cover's, the footer's
};

class LibreOfficeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_map = std::make_unique<QTemporaryDir>();
        s_rapporten = std::make_unique<std::vector<Rapport>>();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            s_fout = QStringLiteral("pdftotext not found (scripts/install-deps installs poppler-utils)");
            return;
        }
        reporttest::RenderSites fx;
        QStringList docs;
        for (const reporttest::RenderReport &r : reporttest::renderReports(fx)) {
            Rapport rap;
            rap.wat = r;
            rap.docx = s_map->filePath(r.name + QStringLiteral(".docx"));
            QString fout;
            const bool ok = reporttest::writeReport(fx, r, rap.docx, &fout);
            if (!ok) {
                s_fout += r.name + QStringLiteral(": ") + fout + QLatin1Char('\n');
                continue;
            }
            rap.voorzieningen = fx.voorzieningen(r.site);
            rap.prognose =
                fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblTonnage WHERE lngStort_REF = ?"), {r.site}).toInt()
                > 0;
            rap.opgeslagen = storedPageCounts(part(rap.docx, "word/document.xml"))
                             + storedPageCounts(part(rap.docx, "word/footer1.xml"));
            docs << rap.docx;
            s_rapporten->push_back(rap);
        }
        QString fout;
        const QStringList pdfs = reporttest::convertWithLibreOffice(docs, s_map->path(), QStringLiteral("pdf"), &fout);
        if (pdfs.size() != docs.size()) {
            s_fout += fout;
            return;
        }
        for (size_t i = 0; i < s_rapporten->size(); ++i) {
            Rapport &rap = (*s_rapporten)[i];
            rap.pdf = pdfs[qsizetype(i)];
            rap.text = pdfText(rap.pdf);
            rap.paginas = paginas(rap.text);
        }
    }
    static void TearDownTestSuite()
    {
        s_rapporten.reset();
        s_map.reset();
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_fout.isEmpty()) << s_fout.toStdString();
        ASSERT_FALSE(s_rapporten->empty());
        for (const Rapport &r : *s_rapporten)
            ASSERT_FALSE(r.paginas.empty()) << r.wat.name.toStdString() << ": no pages read";
    }
    static const Rapport &rapport(const QString &name)
    {
        for (const Rapport &r : *s_rapporten)
            if (r.wat.name == name)
                return r;
        static const Rapport geen;
        ADD_FAILURE() << "no report " << name.toStdString();
        return geen;
    }

    static inline std::unique_ptr<QTemporaryDir> s_map;
    static inline std::unique_ptr<std::vector<Rapport>> s_rapporten;
    static inline QString s_fout;
};

TEST_F(LibreOfficeTest, TheTargetFundReportShowsItsMarksDutchDatesAndPageNumbers)
{
    const Rapport &r = rapport(QStringLiteral("doelvermogen-rubriek"));
    const QString &text = r.text;
    ASSERT_FALSE(text.isEmpty());
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);

    // The three marks, in the legend and in the symbol column; no letter
    // of a symbol font stands in for them anywhere.
    for (const char *regel : {"\u2714\\s*: QOR-checklistpost, invoer voldoet aan criteria;",
                              "\u2718\\s*: QOR-checklistpost, invoer voldoet niet aan criteria",
                              "\u25cb\\s*: door de gebruiker gedefinieerde kostenpost."})
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(regel)))) << regel;
    for (const char *rij : {"^\\s*\u2714\\s+Maaien bermen en taluds", "^\\s*\u2718\\s+Controlemetingen grondwater",
                            "^\\s*\u25cb\\s+Onderhoud toegangsweg", "^\\s*\u2714\\s+Rapportage/evaluatie"})
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(rij), QRegularExpression::MultilineOption)))
            << rij;
    for (const QChar c : {QChar(0xFC), QChar(0xFA), QChar(0xD6)})
        EXPECT_FALSE(text.contains(c)) << "a symbol-font letter: " << QString(c).toStdString();

    // Dutch dates: the moment of making, and the printing date that the
    // reader fills in, both with Dutch month names.
    EXPECT_TRUE(text.contains(QStringLiteral("Gegenereerd d.d. 10-dec-2026")));
    const QRegularExpression gedrukt(
        QStringLiteral("Afgedrukt d\\.d\\. \\d{1,2}-(jan|feb|mrt|apr|mei|jun|jul|aug|sep|okt|nov|dec)-\\d{4}"));
    EXPECT_EQ(text.count(gedrukt), pages.size() + 1) << "the cover and every footer";
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d-(Mar|May|Oct|Dec)-\\d"))));

    // Page numbers: the count on the cover and "pag. k van n" on every page.
    const qsizetype n = pages.size();
    ASSERT_GT(n, 3);
    EXPECT_TRUE(text.contains(QStringLiteral("Aantal pagina's: %1").arg(n)));
    for (qsizetype k = 1; k <= n; ++k)
        EXPECT_TRUE(pages[k - 1].contains(QStringLiteral("pag. %1 van %2").arg(k).arg(n))) << "page " << k;
}

// A line that heads what follows it: a block, group or category heading,
// the legend's first line, or (in a cost-item table) a facility's name.
bool kop(const QString &regel, const Rapport &r, const Pagina &p)
{
    static const QStringList koppen = {QStringLiteral("A: Jaarlijkse kosten & B: Vervangingskosten"),
                                       QStringLiteral("A: Jaarlijkse kosten"),
                                       QStringLiteral("B: Vervangingskosten"),
                                       QStringLiteral("C: Toeslagen algemene nazorgkosten"),
                                       QStringLiteral("Overig (buiten het doelvermogen)"),
                                       QStringLiteral("Toeslagen vervangingen"),
                                       QStringLiteral("Berekening doelvermogen"),
                                       QStringLiteral("Samenvatting berekening doelvermogen"),
                                       QStringLiteral("Prognose afvalaanbod"),
                                       QStringLiteral("Verklaring:"),
                                       QStringLiteral("Uitzonderingen:")};
    static const QRegularExpression hoofdletters(QStringLiteral("^[A-Z][A-Z ,]{3,}$"));
    return koppen.contains(regel) || hoofdletters.match(regel).hasMatch()
           || (p.tabel && r.voorzieningen.contains(regel));
}

// A title of a part: what stands above its table or list.
bool titel(const QString &regel)
{
    static const QStringList titels = {
        QStringLiteral("Rapportage doelvermogen"), QStringLiteral("Rapportage TAVIR: ingevoerde data"),
        QStringLiteral("Overzicht niet geselecteerde checklistposten"), QStringLiteral("Rapportage heffingen")};
    return titels.contains(regel) || regel.startsWith(QLatin1String(">>"))
           || regel.startsWith(QLatin1String("Inrichting: "));
}

// A line of a legend or of the explanations under it.
bool legenda(const QString &regel)
{
    static const QRegularExpression symboolRegel(QString::fromUtf8("^[\u2714\u2718\u25cb]\\s*:"));
    static const QStringList begin = {QStringLiteral("Verklaring:"),     QStringLiteral("De kolom 'aanleg afd.'"),
                                      QStringLiteral("De jaren "),       QStringLiteral("Indien van toepassing"),
                                      QStringLiteral("Uitzonderingen:"), QStringLiteral("* : betreft"),
                                      QStringLiteral("# : betreft")};
    if (symboolRegel.match(regel).hasMatch())
        return true;
    for (const QString &b : begin)
        if (regel.startsWith(b))
            return true;
    return false;
}

// A line of a list: a cost item's row (it starts with its conformity
// mark), or a facility in the list of facilities.
bool lijstRegel(const QString &regel, const Rapport &r, const Pagina &p)
{
    static const QRegularExpression post(QString::fromUtf8("^[\u2714\u2718\u25cb]"));
    if (post.match(regel).hasMatch())
        return !legenda(regel);
    // A facility's name, or a part of a long one that runs over lines.
    if (!p.tabel)
        for (const QString &naam : r.voorzieningen)
            if (naam.contains(regel))
                return true;
    return false;
}

TEST_F(LibreOfficeTest, EveryPageCarriesContent)
{
    for (const Rapport &r : *s_rapporten) {
        for (size_t i = 0; i < r.paginas.size(); ++i) {
            const Pagina &p = r.paginas[i];
            const std::string waar = r.wat.name.toStdString() + ", page " + std::to_string(i + 1);
            // No blank page, no page of one line.
            ASSERT_FALSE(p.regels.isEmpty()) << waar << ": a blank page";
            EXPECT_GE(p.regels.size(), 2) << waar << " holds one line: " << p.regels.front().toStdString();
            // A data line on every page: not only titles, headings and the
            // legend.
            bool zonderData = true;
            for (const QString &regel : p.regels)
                zonderData = zonderData && (titel(regel) || kop(regel, r, p) || legenda(regel));
            EXPECT_FALSE(zonderData) << waar << " holds no data line: " << p.regels.join(" | ").toStdString();
            EXPECT_NE(p.regels.front(), QStringLiteral("Verklaring:")) << waar << " holds only the legend";
            EXPECT_FALSE(p.regels.front().startsWith(QLatin1String("Berekening doelvermogen")))
                << waar << " holds only the closing block";
            // Not one or two lines of a list alone.
            int lijst = 0;
            bool anker = false;
            for (const QString &regel : p.regels) {
                if (lijstRegel(regel, r, p))
                    ++lijst;
                else
                    anker = anker || titel(regel) || kop(regel, r, p) || legenda(regel) || regel.contains(QChar(0x20AC))
                            || regel.startsWith(QLatin1String("Subtotaal"));
            }
            EXPECT_FALSE(lijst > 0 && lijst <= 2 && !anker)
                << waar << " holds " << lijst << " line(s) of a list alone: " << p.regels.join(" | ").toStdString();
            // A heading keeps with what follows it.
            if (i + 1 < r.paginas.size()) {
                EXPECT_FALSE(kop(p.regels.back(), r, p))
                    << waar << " ends with a heading: " << p.regels.back().toStdString();
            }
        }
    }
}

TEST_F(LibreOfficeTest, TheCoverStandsOnOnePage)
{
    for (const Rapport &r : *s_rapporten) {
        if (!r.wat.voorblad)
            continue;
        SCOPED_TRACE(r.wat.name.toStdString());
        const QString eerste = r.paginas.front().regels.join(QLatin1Char('\n'));
        // The general data's last row, and what the cover ends with.
        EXPECT_TRUE(
            eerste.contains(QRegularExpression(QStringLiteral("^Risicobedrag "), QRegularExpression::MultilineOption)));
        if (r.wat.optRapSort != 0) {
            EXPECT_TRUE(eerste.contains(QStringLiteral("Doelvermogen incl. BTW")));
            EXPECT_TRUE(eerste.contains(
                QRegularExpression(QStringLiteral("^Naam\\s+Datum\\s+Paraaf$"), QRegularExpression::MultilineOption)));
        }
        if (r.prognose)
            EXPECT_TRUE(eerste.endsWith(QLatin1String("Prognose afvalaanbod: z.o.z.")));
        else
            EXPECT_TRUE(eerste.contains(QStringLiteral("Er is geen prognose van het afvalaanbod ingevoerd.")));
        ASSERT_GE(r.paginas.size(), 2u);
        ASSERT_FALSE(r.paginas[1].regels.isEmpty());
        EXPECT_TRUE(r.paginas[1].regels.front().startsWith(r.prognose ? QLatin1String("Prognose afvalaanbod")
                                                                      : QLatin1String("Rapportage")))
            << "page 2 begins with " << r.paginas[1].regels.front().toStdString();
    }
}

// The amounts ("€ 1.234", "-€ 12,50", "€11,5") and shares ("(12,5%)",
// "-(3,0%)") in a text, without the blanks a reader may put inside them.
QStringList cijfers(QString tekst)
{
    static const QRegularExpression cijfer(QString::fromUtf8("-?€[ \u00a0]*-?[\\d.]*\\d(,\\d+)?|-?\\(-?[\\d.,]+%\\)"));
    QStringList out;
    for (auto m = cijfer.globalMatch(tekst); m.hasNext();)
        out << m.next().captured().remove(QLatin1Char(' ')).remove(QChar(0xA0));
    return out;
}

TEST_F(LibreOfficeTest, NoAmountBreaksOverTwoLinesAndTheLargestCostsStayOnOne)
{
    // A "€" stands on the line of its figure.
    static const QRegularExpression los(QString::fromUtf8("€(?![ \u00a0]?-?\\d)"));
    for (const Rapport &r : *s_rapporten)
        for (const QString &regel : r.text.split(QLatin1Char('\n')))
            EXPECT_FALSE(los.match(regel).hasMatch()) << r.wat.name.toStdString() << ": " << regel.toStdString();

    // Every amount and share of every report, in its tables and its text,
    // stands whole on one line of the laid-out pages, as often as the
    // document holds it: one broken inside its figure ("€ 1.234.567." and
    // "890") would read as another.
    for (const Rapport &r : *s_rapporten) {
        QMap<QString, int> gezet, geschreven;
        for (const QString &regel : r.text.split(QLatin1Char('\n')))
            for (const QString &c : cijfers(regel))
                ++gezet[c];
        const QJsonObject d = wordtest::readDocx(r.docx);
        QStringList teksten = wordtest::bodyTexts(d);
        for (const auto &tabel : wordtest::tables(d))
            teksten += wordtest::rowTexts(tabel.toObject());
        for (const QString &c : cijfers(teksten.join(QLatin1Char('\n'))))
            ++geschreven[c];
        for (auto c = geschreven.cbegin(); c != geschreven.cend(); ++c)
            EXPECT_GE(gezet.value(c.key()), c.value())
                << r.wat.name.toStdString() << ": " << c.key().toStdString() << " is broken";
    }

    // Among them a target fund of ten digits, one of twelve and a negative
    // amount, in the size of their rows; and one beyond what the columns
    // are made for, set smaller to stay whole.
    const std::pair<const char *, int> fondsen[] = {
        {"veeg-miljard", 10}, {"veeg-grootst", 12}, {"veeg-buiten-bereik", 15}};
    for (const auto &[naam, cijfersMin] : fondsen) {
        for (const Rapport &r : *s_rapporten) {
            if (!r.wat.name.startsWith(QLatin1String(naam)) || r.wat.optRapSort == 0)
                continue;
            SCOPED_TRACE(r.wat.name.toStdString());
            const auto tabellen = wordtest::tables(wordtest::readDocx(r.docx));
            bool gevonden = false;
            for (const auto &tabel : tabellen) {
                const QJsonObject t = tabel.toObject();
                const QStringList rijen = wordtest::rowTexts(t);
                for (int i = 0; i < rijen.size(); ++i) {
                    if (!rijen[i].startsWith(QLatin1String("DOELVERMOGEN|")))
                        continue;
                    gevonden = true;
                    const QJsonObject cel = wordtest::cell(t, i + 1, 7);
                    const QString bedrag = cel[QStringLiteral("text")].toString();
                    EXPECT_GE(bedrag.count(QRegularExpression(QStringLiteral("\\d"))), cijfersMin)
                        << bedrag.toStdString();
                    EXPECT_EQ(cel[QStringLiteral("size")].toDouble() < 9.0, cijfersMin > 12) << bedrag.toStdString();
                }
            }
            EXPECT_TRUE(gevonden);
        }
    }
    const QStringList negatief = cijfers(rapport(QStringLiteral("veeg-grootst-doelvermogen-1")).text)
                                     .filter(QRegularExpression(QStringLiteral("^-€\\d{3}(\\.\\d{3}){3}$")));
    EXPECT_FALSE(negatief.isEmpty());

    // Every item's cost text, the largest ones too, on one line of its
    // own cell (blanks as the reader spaces them): in the target-fund
    // table's column 7, the input-data table's column 6.
    const std::pair<const char *, int> tabellen[] = {
        {"lang-doelvermogen", 7}, {"depot-doelvermogen", 7}, {"lang-invoer", 6}, {"depot-invoer", 6}};
    for (const auto &[naam, kolom] : tabellen) {
        const Rapport &r = rapport(QLatin1String(naam));
        QJsonObject t;
        for (const auto &tabel : wordtest::tables(wordtest::readDocx(r.docx)))
            if (wordtest::rowTexts(tabel.toObject()).value(0).startsWith(QLatin1String("|post|")))
                t = tabel.toObject();
        QString plat = r.text;
        plat.replace(QChar(0xA0), QLatin1Char(' '));
        int gezien = 0;
        for (QString k : reporttest::column(t, kolom).mid(1)) {
            k.replace(QChar(0xA0), QLatin1Char(' '));
            if (!k.contains(QRegularExpression(QStringLiteral("\\d"))))
                continue;
            ++gezien;
            QString patroon = QRegularExpression::escape(k.trimmed());
            patroon.replace(QStringLiteral("\\ "), QStringLiteral(" {1,3}"));
            EXPECT_TRUE(plat.contains(QRegularExpression(patroon))) << naam << ": " << k.toStdString();
        }
        EXPECT_GE(gezien, 3) << naam;
    }
}

// The room, in points, under the last line of text on page `pagina` (from
// 1) down to the page's bottom margin of `margeCm`, below which stands only
// the footer; the lines being of Arial 8 (9,2 pt high).
double ruimteOnderLaatsteRegel(const QString &pdf, int pagina, double margeCm)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pagina),
                                          QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return -1;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression hoogte(QStringLiteral("<page width=\"[\\d.]+\" height=\"([\\d.]+)\""));
    static const QRegularExpression woord(QStringLiteral("<word [^>]*yMin=\"([\\d.]+)\""));
    const double onder = hoogte.match(html).captured(1).toDouble() - margeCm / 2.54 * 72;
    double laatste = 0;
    for (auto m = woord.globalMatch(html); m.hasNext();) {
        const double y = m.next().captured(1).toDouble();
        if (y < onder)
            laatste = std::max(laatste, y);
    }
    return onder - (laatste + 9.2);
}

TEST_F(LibreOfficeTest, TheTablesThatEndInAPagesLastLineLeaveNoPageOfTheirOwn)
{
    // The cases are what they say: the table's last line ends the page with
    // less room under it than a line of its size, which the empty paragraph
    // that closes a table once took, and which then stood on a page of its
    // own (EveryPageCarriesContent finds none now).
    int gezien = 0;
    for (const Rapport &r : *s_rapporten) {
        if (!r.wat.name.startsWith(QLatin1String("voet-")))
            continue;
        ++gezien;
        SCOPED_TRACE(r.wat.name.toStdString());
        // The page the table ends on: the last that holds text, or the one
        // before the unused checklist items.
        int pagina = int(r.paginas.size());
        while (pagina > 1 && r.paginas[size_t(pagina - 1)].regels.isEmpty())
            --pagina;
        for (size_t i = 0; i < r.paginas.size(); ++i)
            if (r.paginas[i]
                    .regels.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("niet geselecteerde checklistposten")))
                pagina = int(i);
        ASSERT_GE(pagina, 1);
        const double ruimte = ruimteOnderLaatsteRegel(r.pdf, pagina, r.wat.optRapSort == 0 ? 1.5 : 1.4);
        EXPECT_GE(ruimte, 0.0);
        EXPECT_LT(ruimte, 9.2);
    }
    EXPECT_EQ(gezien, 6);
}

TEST_F(LibreOfficeTest, TheStoredPageCountIsLibreOffices)
{
    int anders = 0;
    for (const Rapport &r : *s_rapporten) {
        const int geteld = int(r.paginas.size());
        // The cover's count, where there is a cover, and the footer's.
        ASSERT_EQ(r.opgeslagen.size(), r.wat.voorblad ? 2 : 1) << r.wat.name.toStdString();
        EXPECT_EQ(r.opgeslagen.front(), r.opgeslagen.back()) << r.wat.name.toStdString();
        const int opgeslagen = r.opgeslagen.back();
        EXPECT_EQ(opgeslagen, geteld) << r.wat.name.toStdString() << ": stored " << opgeslagen << ", LibreOffice "
                                      << geteld;
        if (opgeslagen != geteld)
            ++anders;
        std::printf("%-34s stored %3d  LibreOffice %3d\n", qPrintable(r.wat.name), opgeslagen, geteld);
    }
    std::printf("The stored page count differs from LibreOffice's in %d of %d reports (%.0f %%).\n", anders,
                int(s_rapporten->size()), 100.0 * anders / double(s_rapporten->size()));
}

} // namespace
