/*
 * Fetches and shows help pages in a rich-text view, one page and then its pictures. navigeer
 * records the address in the history and hands it to laad, which starts an HTTP request; geladen
 * shows the answer, queues the page's web pictures that are not yet in the window's store, and
 * starts fetching them one by one. When the queue is empty the page is laid out again from its
 * saved HTML, so the view finds every picture in the store. A 5 ms timer runs during a load and
 * keeps the caption on the waiting text until isBezig turns false.
 */
#include "shell/frmBrowser.h"

#include "shell/auto_update.h"

#include "platform/net/http_get.h"
#include "platform/os/open_document.h"

#include <QAction>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

namespace {

// A help page is a web page of modest size, and so are its pictures.
constexpr qint64 kMaxPaginaBytes = 8 * 1024 * 1024;
constexpr qint64 kMaxAfbeeldingBytes = 8 * 1024 * 1024;
const QString kWacht = QStringLiteral("Even geduld a.u.b. ...");

bool isWebAdres(const QUrl &url)
{
    const QString schema = url.scheme().toLower();
    return schema == QLatin1String("http") || schema == QLatin1String("https");
}

QString foutPagina(const QString &reden)
{
    return QStringLiteral("<html><head><title>Pagina kan niet worden weergegeven</title></head><body>"
                          "<h3>De pagina kan niet worden weergegeven</h3><p>")
           + reden.toHtmlEscaped() + QStringLiteral("</p></body></html>");
}

// The rich-text view: its pictures come from the window's own store, which
// the window fills through the network; nothing is read from disk.
class HelpWeergave : public QTextBrowser {
public:
    HelpWeergave(QWidget *parent, const QHash<QUrl, QImage> &afbeeldingen)
        : QTextBrowser(parent), m_afbeeldingen(afbeeldingen)
    {
    }

    // Only pictures are served; any other resource a page asks for comes back empty, so nothing
    // besides pictures is loaded by the view itself.
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type != QTextDocument::ImageResource)
            return QVariant();
        // The name is resolved against the page address the same way afbeeldingenVan does, so the
        // store's keys match; a picture not fetched yet, or stored as null, gives an empty answer.
        const QImage afbeelding = m_afbeeldingen.value(document()->baseUrl().resolved(name));
        return afbeelding.isNull() ? QVariant() : QVariant(afbeelding);
    }

private:
    // The window's own store, held by reference, so pictures fetched later are seen without
    // handing them over.
    const QHash<QUrl, QImage> &m_afbeeldingen;
};

// The addresses of the pictures in `doc`, resolved against its address.
QList<QUrl> afbeeldingenVan(const QTextDocument *doc)
{
    QList<QUrl> urls;
    // Walks every text fragment of every block; each picture address is listed once, in the order
    // it first appears.
    for (QTextBlock blok = doc->begin(); blok.isValid(); blok = blok.next()) {
        for (auto it = blok.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QUrl url = doc->baseUrl().resolved(QUrl(f.toImageFormat().name()));
            if (!urls.contains(url))
                urls << url;
        }
    }
    return urls;
}

} // namespace

// ---- History -------------------------------------------------------------------

void BrowserGeschiedenis::bezoek(const QUrl &url)
{
    // Cuts the list right after the current page before adding the new one. With A, B, C and the
    // place on A, a visit to D leaves A, D with the place on D; from the empty start (index -1)
    // the list is cut to nothing.
    m_paginas.resize(m_index + 1);
    m_paginas << url;
    m_index = m_paginas.size() - 1;
}

QUrl BrowserGeschiedenis::terug()
{
    if (!kanTerug())
        return QUrl();
    // Moves the place first, then returns the page now current.
    return m_paginas.at(--m_index);
}

QUrl BrowserGeschiedenis::vooruit()
{
    if (!kanVooruit())
        return QUrl();
    return m_paginas.at(++m_index);
}

// ---- Window --------------------------------------------------------------------

frmBrowser::frmBrowser() : Form(QStringLiteral("frmBrowser"))
{
    setWindowTitle(QStringLiteral("Website handleiding en helpdesk"));
    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    // The pictures of the image list imlToolbarIcons.
    const struct {
        const char *sleutel;
        QStyle::StandardPixmap icon;
    } knoppen[] = {{"Back", QStyle::SP_ArrowBack}, {"Forward", QStyle::SP_ArrowForward}};
    int nummer = 0;
    for (const auto &k : knoppen) {
        const QString sleutel = QLatin1String(k.sleutel);
        QAction *a = tbToolBar->addAction(style()->standardIcon(k.icon), sleutel);
        // The actions are named tbToolBar_1 and tbToolBar_2, in the order of the table.
        a->setObjectName(QStringLiteral("tbToolBar_%1").arg(++nummer));
        a->setData(sleutel);
        a->setToolTip(sleutel);
        connect(a, &QAction::triggered, this, [this, sleutel] { tbToolBar_ButtonClick(sleutel); });
    }

    brwWebBrowser = new HelpWeergave(this, m_afbeeldingen);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    // The view must not follow links itself: every click goes to brwWebBrowser_AnchorClicked,
    // which decides between this window and the desktop.
    brwWebBrowser->setOpenLinks(false);
    connect(brwWebBrowser, &QTextBrowser::anchorClicked, this, &frmBrowser::brwWebBrowser_AnchorClicked);

    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    // Polls isBezig every 5 ms while it runs; it is started by each navigation and stops itself
    // once nothing is on its way.
    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);

    // The browser takes the window but for the tool bar's band.
    auto *indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(2, 2, 2, 2);
    indeling->addWidget(tbToolBar);
    indeling->addWidget(brwWebBrowser, 1);
    resize(720, 540);
}

frmBrowser::~frmBrowser() = default;

frmBrowser *frmBrowser::open(const QString &beginAdres)
{
    // Each call makes a new window; the start address is set before Form_Load reads it.
    auto *f = new frmBrowser;
    f->StartingAddress = beginAdres;
    f->loadForm();
    f->Form_Load();
    return f;
}

void frmBrowser::Form_Load()
{
    // Without a start address nothing is fetched and the timer is not started.
    if (StartingAddress.isEmpty())
        return;
    timTimer->start();
    navigeer(QUrl(StartingAddress));
}

void frmBrowser::Form_Unload()
{
    timTimer->stop();
    m_verzoek.reset();
    m_afbeeldingVerzoek.reset();
    m_teHalen.clear();
}

bool frmBrowser::isBezig() const
{
    // Busy while the page request still runs, while a picture is on its way, or while pictures
    // wait in the queue; a finished page request has already been handed off, so its pointer is
    // empty.
    return (m_verzoek && m_verzoek->isRunning()) || m_afbeeldingVerzoek || !m_teHalen.isEmpty();
}

void frmBrowser::navigeer(const QUrl &url)
{
    // Only a new page enters the history; Back and Forward call laad directly so the history stays
    // as it is.
    m_geschiedenis.bezoek(url);
    laad(url);
}

void frmBrowser::laad(const QUrl &url)
{
    net::Options opties = modAutoUpdate::pfunNetOpties();
    opties.maxBytes = kMaxPaginaBytes;
    // A page still on its way, or its pictures, give way to this one.
    m_afbeeldingVerzoek.reset();
    m_teHalen.clear();
    // Replacing the pointer destroys any page request still running, so its answer never reaches
    // geladen.
    m_verzoek = std::make_unique<net::HttpRequest>(url, opties);
    connect(m_verzoek.get(), &net::HttpRequest::finished, this, &frmBrowser::geladen);
    setWindowTitle(kWacht);
    m_verzoek->start();
}

void frmBrowser::geladen()
{
    // Read before the request is released below; the reference lives as long as the request.
    const net::Result &r = m_verzoek->result();
    if (!r.ok()) {
        brwWebBrowser->setHtml(foutPagina(r.description));
    } else if (r.contentType.startsWith(QLatin1String("text/plain"), Qt::CaseInsensitive)) {
        brwWebBrowser->setPlainText(net::textOf(r.body));
        brwWebBrowser->document()->setMetaInformation(QTextDocument::DocumentTitle, QString());
    } else {
        // The character set is taken from the page itself (a byte-order mark or a charset
        // declaration); without one the bytes are read as plain text.
        QStringDecoder decoder = QStringDecoder::decoderForHtml(r.body);
        const QString html = decoder.isValid() ? decoder.decode(r.body) : net::textOf(r.body);
        // Set before setHtml so relative picture addresses resolve against the page that was
        // fetched, not the one before.
        brwWebBrowser->document()->setBaseUrl(r.url);
        brwWebBrowser->setHtml(html);
        // Kept to lay the page out again once its pictures are in.
        m_html = html;
        // Only web pictures not yet in the store are queued; pictures from earlier pages of this
        // window are reused at once.
        for (const QUrl &url : afbeeldingenVan(brwWebBrowser->document()))
            if (isWebAdres(url) && !m_afbeeldingen.contains(url))
                m_teHalen << url;
    }
    // The request goes once this signal has returned.
    m_verzoek.release()->deleteLater();
    brwWebBrowser_NavigateComplete2();
    // Starts the picture chain; an error page or a page without new pictures leaves the queue
    // empty and nothing happens.
    haalVolgendeAfbeelding();
}

void frmBrowser::haalVolgendeAfbeelding()
{
    // One picture at a time: a call while one is on its way does nothing; afbeeldingGeladen starts
    // the next.
    if (m_afbeeldingVerzoek)
        return;
    if (m_teHalen.isEmpty())
        return;
    // Remembered so the answer can be filed under this address.
    m_afbeeldingAdres = m_teHalen.takeFirst();
    net::Options opties = modAutoUpdate::pfunNetOpties();
    opties.maxBytes = kMaxAfbeeldingBytes;
    m_afbeeldingVerzoek = std::make_unique<net::HttpRequest>(m_afbeeldingAdres, opties);
    connect(m_afbeeldingVerzoek.get(), &net::HttpRequest::finished, this, &frmBrowser::afbeeldingGeladen);
    m_afbeeldingVerzoek->start();
}

void frmBrowser::afbeeldingGeladen()
{
    const net::Result &r = m_afbeeldingVerzoek->result();
    // A picture that cannot be fetched or read stays away; it is not asked
    // for again while the window is open.
    m_afbeeldingen.insert(m_afbeeldingAdres, r.ok() ? QImage::fromData(r.body) : QImage());
    // Handed to deleteLater because this runs inside the request's own finished signal.
    m_afbeeldingVerzoek.release()->deleteLater();
    // More pictures waiting: fetch the next before laying out again, so the page is rebuilt once,
    // not per picture.
    if (!m_teHalen.isEmpty()) {
        haalVolgendeAfbeelding();
        return;
    }
    // Every picture is there: the page is laid out again with them, where
    // the reader was.
    QScrollBar *balk = brwWebBrowser->verticalScrollBar();
    // setHtml rebuilds the document and resets the view, so the scroll position and the base
    // address are saved first and put back after.
    const int plek = balk->value();
    const QUrl basis = brwWebBrowser->document()->baseUrl();
    brwWebBrowser->document()->setBaseUrl(basis);
    brwWebBrowser->setHtml(m_html);
    brwWebBrowser->document()->setBaseUrl(basis);
    balk->setValue(plek);
    setWindowTitle(paginaTitel());
}

void frmBrowser::brwWebBrowser_AnchorClicked(const QUrl &link)
{
    // Resolved against the current page so relative links work; a link of only "#name" scrolls
    // within the page and adds no history entry.
    const QUrl url = huidigAdres().resolved(link);
    if (link.toString().startsWith(QLatin1Char('#'))) {
        brwWebBrowser->scrollToAnchor(link.fragment());
        return;
    }
    if (isWebAdres(url)) {
        timTimer->start();
        navigeer(url);
    } else {
        // Mail addresses, documents and any other non-web link go to the desktop's program for
        // them.
        os::openDocument(url.toString());
    }
}

void frmBrowser::tbToolBar_ButtonClick(const QString &sleutel)
{
    // The timer starts first so the caption follows the load; at either end of the history the
    // address is empty, nothing loads, and the timer stops on its next tick.
    timTimer->start();
    QUrl url;
    if (sleutel == QLatin1String("Back"))
        url = m_geschiedenis.terug();
    else if (sleutel == QLatin1String("Forward"))
        url = m_geschiedenis.vooruit();
    if (!url.isEmpty())
        laad(url);
}

void frmBrowser::brwWebBrowser_NavigateComplete2()
{
    setWindowTitle(paginaTitel());
    emit navigatieKlaar();
}

void frmBrowser::timTimer_Timer()
{
    // While busy the caption keeps the waiting text; the first idle tick stops the timer and shows
    // the title.
    if (isBezig()) {
        setWindowTitle(kWacht);
        return;
    }
    timTimer->stop();
    setWindowTitle(paginaTitel());
}

QString frmBrowser::paginaTitel() const
{
    // The location name: the page's title, else its address.
    const QString titel = brwWebBrowser->documentTitle().trimmed();
    if (!titel.isEmpty())
        return titel;
    const QUrl url = m_geschiedenis.huidig();
    // No title and no address yet: the caption stays as it is.
    return url.isEmpty() ? windowTitle() : url.toString();
}

} // namespace shell
