/*
 * Runs one HTTP(S) GET with Qt's network access manager and turns every outcome into a Result with
 * a failure kind, a number and a Dutch description. start() checks the address, the proxy settings
 * and any cancellation before it sends anything. The reply's metaDataChanged, readyRead and
 * finished signals then drive the handlers that enforce the status code, the size limits and the
 * single timeout, and write the body to a sink or keep it in memory. fail() keeps only the first
 * failure, and finish() emits finished() at most once for each start(). explain() and
 * httpStatusText() map Qt errors and HTTP status codes to text.
 */
#include "platform/net/http_request.h"

#include "platform/core/error_numbers.h"

#include "platform/core/file_error_text.h"

#include <QFileDevice>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace net {

namespace {

QString seconden(int ms)
{
    // Rounds up to whole seconds: 1500 ms gives "2 seconden", 1 ms "1 seconde" and 0 ms "0
    // seconden".
    const int s = (ms + 999) / 1000;
    return s == 1 ? QStringLiteral("1 seconde") : QStringLiteral("%1 seconden").arg(s);
}

QString hostOf(const QUrl &url)
{
    // A URL with no host, such as one that did not parse, is shown whole.
    return url.host().isEmpty() ? url.toString() : url.host();
}

QString timeOutText(const QString &host, int ms)
{
    return QStringLiteral("De server %1 gaf niet binnen %2 een volledig antwoord (time-out).").arg(host, seconden(ms));
}

long numberOf(Failure failure)
{
    // abort() takes its number from here: timeouts and cancellations have their own numbers, and
    // every other kind gets the general network number.
    switch (failure) {
    case Failure::TimedOut:
        return kErrTimeOut;
    case Failure::Cancelled:
        return kErrCancelled;
    default:
        return kErrNetwork;
    }
}

Explained proxyFailure(const QString &why)
{
    return {Failure::Proxy, kErrProxy, why + QStringLiteral(" Controleer de proxy-instellingen.")};
}

} // namespace

// Each Qt error code gets the failure kind and number that callers branch on. UnknownNetworkError,
// and any code not listed, falls through to the general network error after the switch.
Explained explain(QNetworkReply::NetworkError error, const QString &host, int timeoutMs)
{
    using E = QNetworkReply;
    // Each text given to this lambda needs a %1 for the host.
    const auto text = [&host](const char *dutch) { return QString::fromUtf8(dutch).arg(host); };
    switch (error) {
    case E::NoError:
        return {Failure::None, 0, QString()};
    // Connecting
    case E::ConnectionRefusedError:
    case E::UnknownServerError:
        return {Failure::CannotConnect, kErrCannotConnect,
                text("Er kan geen verbinding worden gemaakt met de server %1: de server weigert de verbinding.")};
    case E::HostNotFoundError:
        return {Failure::HostNotFound, kErrHostNotFound, text("De server %1 is niet gevonden.")};
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
        return {Failure::CannotConnect, kErrCannotConnect,
                text("Er is (tijdelijk) geen netwerkverbinding: de server %1 kan niet worden bereikt.")};
    case E::TimeoutError:
        return {Failure::TimedOut, kErrTimeOut, timeOutText(host, timeoutMs)};
    case E::OperationCanceledError:
        return {Failure::Cancelled, kErrCancelled, text("Het verzoek aan %1 is afgebroken.")};
    case E::BackgroundRequestNotAllowedError:
        return {Failure::Network, kErrNetwork, text("Het systeem staat het verzoek aan de server %1 nu niet toe.")};
    // The connection while the answer comes
    case E::RemoteHostClosedError:
        return {Failure::ConnectionClosed, kErrConnectionClosed,
                text("De verbinding met de server %1 werd verbroken voordat alles was ontvangen.")};
    case E::ProtocolFailure:
        return {Failure::ConnectionClosed, kErrConnectionClosed,
                text("Het antwoord van de server %1 is onvolledig of onleesbaar.")};
    case E::SslHandshakeFailedError:
        // A failed TLS handshake keeps the general Network kind but has a number of its own.
        return {Failure::Network, kErrSecureChannel,
                text("Er kan geen beveiligde verbinding worden gemaakt met de server %1: het certificaat of de "
                     "versleuteling van de server wordt niet aanvaard.")};
    // Where the request is sent
    case E::TooManyRedirectsError:
        return {Failure::Network, kErrRedirect,
                text("De server %1 stuurde het verzoek te vaak door naar een ander adres (te veel omleidingen).")};
    case E::InsecureRedirectError:
        return {Failure::Network, kErrRedirect,
                text("De server %1 stuurde het verzoek door naar een onbeveiligd (http-)adres; die omleiding wordt "
                     "niet gevolgd.")};
    case E::ProtocolUnknownError:
        return {Failure::InvalidAddress, kErrInvalidAddress,
                text("Het verzoek aan de server %1 leidt naar een adres dat niet met http of https begint.")};
    case E::ProtocolInvalidOperationError:
        return {Failure::Network, kErrNetwork, text("De server %1 kan dit verzoek niet uitvoeren.")};
    // The proxy
    case E::ProxyConnectionRefusedError:
        return proxyFailure(QStringLiteral("De proxyserver weigert de verbinding."));
    case E::ProxyConnectionClosedError:
        return proxyFailure(QStringLiteral("De proxyserver verbrak de verbinding voordat alles was ontvangen."));
    case E::ProxyNotFoundError:
        return proxyFailure(QStringLiteral("De proxyserver is niet gevonden."));
    case E::ProxyTimeoutError:
        return proxyFailure(QStringLiteral("De proxyserver gaf niet op tijd antwoord."));
    case E::ProxyAuthenticationRequiredError:
        return proxyFailure(QStringLiteral("De proxyserver vraagt om een gebruikersnaam en wachtwoord; die kan het "
                                           "programma niet geven."));
    case E::UnknownProxyError:
        return proxyFailure(text("De proxyserver geeft geen toegang tot de server %1."));
    // The server's answer
    case E::ContentAccessDenied:
    case E::ContentOperationNotPermittedError:
        return {Failure::HttpStatus, kErrHttpStatus, text("De server %1 geeft geen toegang tot het bestand.")};
    case E::ContentNotFoundError:
        return {Failure::HttpStatus, kErrHttpStatus, text("Het bestand is niet gevonden op de server %1.")};
    case E::ContentGoneError:
        return {Failure::HttpStatus, kErrHttpStatus, text("Het bestand is niet meer beschikbaar op de server %1.")};
    case E::AuthenticationRequiredError:
        return {Failure::HttpStatus, kErrHttpStatus,
                text("De server %1 vraagt om een gebruikersnaam en wachtwoord; die kan het programma niet geven.")};
    case E::ContentReSendError:
    case E::ContentConflictError:
    case E::UnknownContentError:
        return {Failure::HttpStatus, kErrHttpStatus, text("De server %1 kan het gevraagde bestand niet geven.")};
    case E::InternalServerError:
        return {Failure::HttpStatus, kErrHttpStatus, text("De server %1 meldt een interne fout.")};
    case E::OperationNotImplementedError:
        return {Failure::HttpStatus, kErrHttpStatus, text("De server %1 ondersteunt dit verzoek niet.")};
    case E::ServiceUnavailableError:
        return {Failure::HttpStatus, kErrHttpStatus, text("De server %1 is tijdelijk niet beschikbaar.")};
    case E::UnknownNetworkError:
        break;
    }
    return {Failure::Network, kErrNetwork, text("Het verzoek aan de server %1 is mislukt door een netwerkfout.")};
}

QString httpStatusText(int status)
{
    switch (status) {
    case 400:
        return QStringLiteral("ongeldig verzoek");
    case 401:
        return QStringLiteral("aanmelding vereist");
    case 403:
        return QStringLiteral("geen toegang");
    case 404:
        return QStringLiteral("niet gevonden");
    case 405:
        return QStringLiteral("bewerking niet toegestaan");
    case 407:
        return QStringLiteral("aanmelding bij de proxyserver vereist");
    case 408:
        return QStringLiteral("verzoek niet op tijd ontvangen");
    case 410:
        return QStringLiteral("niet meer beschikbaar");
    case 429:
        return QStringLiteral("te veel verzoeken");
    case 500:
        return QStringLiteral("interne fout van de server");
    case 501:
        return QStringLiteral("niet ondersteund door de server");
    case 502:
        return QStringLiteral("ongeldig antwoord van een tussenliggende server");
    case 503:
        return QStringLiteral("tijdelijk niet beschikbaar");
    case 504:
        return QStringLiteral("geen tijdig antwoord van een tussenliggende server");
    default:
        // Unlisted codes fall back by class, so 507 counts as a server fault and 418 as a fault in
        // the request.
        return status >= 500 ? QStringLiteral("fout op de server") : QStringLiteral("fout in het verzoek");
    }
}

void Cancellation::cancel()
{
    // A second cancel() emits nothing, so each connected request aborts only once.
    if (m_cancelled)
        return;
    m_cancelled = true;
    emit cancelled();
}

platform::Error Result::error(const QString &source) const
{
    // The technical detail, such as "HTTP 404 Not Found" or Qt's error string, goes on its own
    // line after the Dutch text.
    if (detail.isEmpty())
        return platform::Error(number, description, source);
    return platform::Error(number, description + QStringLiteral("\nTechnische melding: ") + detail, source);
}

HttpRequest::HttpRequest(const QUrl &url, const Options &options, QIODevice *sink, QObject *parent)
    : QObject(parent), m_url(url), m_options(options), m_sink(sink)
{
    // Single-shot: the timeout covers the whole request, not each pause between chunks.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HttpRequest::onTimeout);
}

HttpRequest::~HttpRequest()
{
    // The reply is disconnected first, so the finished() signal from the abort cannot reach an
    // object that is being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void HttpRequest::start()
{
    // The result is reset so the object can be started again. It holds the requested URL until
    // onFinished stores the final one.
    m_result = Result();
    m_result.url = m_url;
    m_failed = false;
    m_running = true;

    const QString scheme = m_url.scheme().toLower();
    if (!m_url.isValid() || m_url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        fail(Failure::InvalidAddress, kErrInvalidAddress,
             QStringLiteral("Het adres '%1' is geen geldig internetadres.").arg(m_url.toString()));
        // finished() comes from the event loop, as for every other request.
        QTimer::singleShot(0, this, &HttpRequest::finish);
        return;
    }
    QString why;
    if (!isUsable(m_options.proxy, &why)) {
        fail(Failure::Proxy, kErrProxy, why + QStringLiteral(" Controleer de proxy-instellingen."));
        QTimer::singleShot(0, this, &HttpRequest::finish);
        return;
    }
    if (Cancellation *c = m_options.cancellation) {
        // If the request is already cancelled, nothing is sent. A later cancel() goes through
        // abort() and is reported as Cancelled.
        if (c->isCancelled()) {
            fail(Failure::Cancelled, kErrCancelled,
                 QStringLiteral("Het verzoek aan %1 is afgebroken.").arg(hostOf(m_url)));
            QTimer::singleShot(0, this, &HttpRequest::finish);
            return;
        }
        connect(c, &Cancellation::cancelled, this, [this] { abort(Failure::Cancelled); });
    }

    // Each request gets a new manager, which owns the factory built from this request's proxy
    // options.
    m_manager = std::make_unique<QNetworkAccessManager>();
    m_manager->setProxyFactory(new ProxyFactory(m_options.proxy));
    QNetworkRequest request(m_url);
    // Qt follows redirects unless one leads from https to http. AlwaysNetwork skips any cache.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("TAVIR"));
    m_reply = m_manager->get(request);
    // The library stops reading from the connection while this much waits
    // for the program: a server faster than the program cannot fill its
    // memory. The request is sent from the event loop, after this.
    m_reply->setReadBufferSize(kReadBufferBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpRequest::onMetaDataChanged);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpRequest::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &HttpRequest::onFinished);
    // Once, for the whole request: bytes that keep coming do not extend it.
    // The deadline holds also should the timer's event come late.
    m_timer.start(m_options.timeoutMs);
    // The timer's event can be held up behind a busy event loop, so onReadyRead also checks this
    // deadline, and a steady stream of data cannot outrun the timeout.
    m_deadline = QDeadlineTimer(m_options.timeoutMs);
}

void HttpRequest::abort(Failure failure, const QString &description)
{
    // Before start() or after finish() there is nothing to abort.
    if (!m_running)
        return;
    fail(failure, numberOf(failure),
         description.isEmpty() ? QStringLiteral("Het verzoek aan %1 is afgebroken.").arg(hostOf(m_url)) : description);
    // Without a reply, which happens when start() failed early, the queued finish() ends the
    // request.
    if (m_reply)
        m_reply->abort(); // finished() follows through onFinished
}

void HttpRequest::fail(Failure failure, long number, const QString &description)
{
    if (m_failed)
        return; // the first failure is the one to report
    m_failed = true;
    m_result.failure = failure;
    m_result.number = number;
    m_result.description = description;
}

void HttpRequest::failHttpStatus()
{
    // The server's reason phrase goes only into the detail; the description uses httpStatusText,
    // so 404 gives "(niet gevonden)".
    const QString reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    fail(Failure::HttpStatus, kErrHttpStatus,
         QStringLiteral("De server %1 antwoordde met foutcode %2 (%3) op de vraag naar %4.")
             .arg(hostOf(m_url))
             .arg(m_result.httpStatus)
             .arg(httpStatusText(m_result.httpStatus), m_url.path()));
    m_result.detail = QStringLiteral("HTTP %1").arg(m_result.httpStatus);
    if (!reason.isEmpty())
        m_result.detail += QLatin1Char(' ') + reason;
}

void HttpRequest::failTooLarge()
{
    fail(Failure::TooLarge, kErrTooLarge,
         QStringLiteral("Het antwoord van %1 is groter dan de %2 bytes die het mag zijn.")
             .arg(hostOf(m_url))
             .arg(m_options.maxBytes));
}

void HttpRequest::failTooLong(qint64 bytes)
{
    // A negative count means only that the expected size was passed: onReadyRead passes -1, and
    // onMetaDataChanged passes the announced length.
    fail(Failure::WrongSize, kErrWrongSize,
         QStringLiteral("De server %1 stuurt %2 bytes in plaats van de verwachte %3.")
             .arg(hostOf(m_url))
             .arg(bytes < 0 ? QStringLiteral("meer dan") : QString::number(bytes))
             .arg(m_expectedSize));
}

void HttpRequest::onMetaDataChanged()
{
    // Also called from onReadyRead when a chunk arrives with an error status.
    if (!m_reply || m_failed)
        return;
    // An error status ends the request at once: the error page is no part
    // of the response asked for, however long the server makes it.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    m_result.httpStatus = status.isValid() ? status.toInt() : 0;
    if (m_result.httpStatus >= 400) {
        failHttpStatus();
        m_reply->abort();
        return;
    }
    // A 3xx answer's length says nothing about the final response, so the limits are not checked
    // against it.
    if (m_result.httpStatus >= 300)
        return; // a redirection, followed by the library
    // A response that announces more than it may be fails before its body.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
        return;
    const qint64 announced = length.toLongLong();
    // A maxBytes of 0 or less means no limit, and a negative m_expectedSize means no expected
    // size. With maxBytes 1000, a Content-Length of 5000 fails as TooLarge before any of the body
    // is read. The size limit is tested first, so it is reported when both apply.
    if (m_options.maxBytes > 0 && announced > m_options.maxBytes) {
        failTooLarge();
        m_reply->abort();
    } else if (m_expectedSize >= 0 && announced > m_expectedSize) {
        failTooLong(announced);
        m_reply->abort();
    }
}

void HttpRequest::onReadyRead()
{
    if (!m_reply || m_failed)
        return;
    // A timer event that came late is caught here, before any more data is taken.
    if (m_deadline.hasExpired()) {
        onTimeout();
        return;
    }
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    // An error page is no part of the response asked for.
    if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400) {
        onMetaDataChanged();
        return;
    }
    m_result.bytes += chunk.size();
    // The count is checked before the chunk is stored, so at most one chunk past the limit is ever
    // read. With maxBytes 1000 and chunks of 600, the second chunk fails and is dropped.
    if (m_options.maxBytes > 0 && m_result.bytes > m_options.maxBytes) {
        failTooLarge();
        m_reply->abort();
        return;
    }
    if (m_expectedSize >= 0 && m_result.bytes > m_expectedSize) {
        failTooLong(-1);
        m_reply->abort();
        return;
    }
    // With a sink, m_result.body stays empty. A short write fails the request and names the file's
    // error when the sink is a file.
    if (m_sink) {
        if (m_sink->write(chunk) != chunk.size()) {
            fail(Failure::Write, kErrWrite,
                 QStringLiteral("Het bestand kan niet worden geschreven")
                     + platform::inParentheses(qobject_cast<QFileDevice *>(m_sink)
                                                   ? platform::dutchFileError(*qobject_cast<QFileDevice *>(m_sink))
                                                   : QString())
                     + QLatin1Char('.'));
            m_reply->abort();
            return;
        }
    } else {
        m_result.body += chunk;
    }
    const QVariant total = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // The total is -1 when the server sent no Content-Length.
    emit progress(m_result.bytes, total.isValid() ? total.toLongLong() : -1);
}

void HttpRequest::onTimeout()
{
    if (!m_running)
        return;
    abort(Failure::TimedOut, timeOutText(hostOf(m_url), m_options.timeoutMs));
}

void HttpRequest::onFinished()
{
    // The timer is stopped first, so onTimeout cannot abort a reply that has already finished.
    m_timer.stop();
    if (!m_reply)
        return;
    // What is still buffered belongs to the response.
    if (!m_failed && m_reply->bytesAvailable() > 0)
        onReadyRead();

    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    m_result.httpStatus = status.isValid() ? status.toInt() : 0;
    m_result.contentType = m_reply->header(QNetworkRequest::ContentTypeHeader).toString();
    m_result.url = m_reply->url();
    QNetworkReply::NetworkError error = m_reply->error();
    const QString host = hostOf(m_url);
    // Through a proxy the connection that fails is the proxy's.
    if (proxiesFor(m_options.proxy, m_url).value(0).type() != QNetworkProxy::NoProxy) {
        if (error == QNetworkReply::ConnectionRefusedError)
            error = QNetworkReply::ProxyConnectionRefusedError;
        else if (error == QNetworkReply::HostNotFoundError)
            error = QNetworkReply::ProxyNotFoundError;
    }

    if (!m_failed) {
        // The status is checked before Qt's error, since Qt also reports an error for a 4xx or 5xx
        // answer; this way the message names the status code.
        if (m_result.httpStatus >= 400) {
            failHttpStatus();
        } else if (error != QNetworkReply::NoError) {
            const Explained e = explain(error, host, m_options.timeoutMs);
            fail(e.failure, e.number, e.description);
            m_result.detail = m_reply->errorString();
        } else {
            // A response shorter than it announced is not complete.
            const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
            // A Content-Length of 1000 with 800 bytes received counts as a broken connection, even
            // when Qt reported no error.
            if (length.isValid() && length.toLongLong() != m_result.bytes)
                fail(Failure::ConnectionClosed, kErrConnectionClosed,
                     QStringLiteral("De verbinding met de server %1 werd verbroken voordat alles was ontvangen "
                                    "(%2 van %3 bytes).")
                         .arg(host)
                         .arg(m_result.bytes)
                         .arg(length.toLongLong()));
        }
    }
    // deleteLater is used because this runs inside the reply's own finished signal. Clearing the
    // pointer makes the later handlers and the destructor leave the reply alone.
    m_reply->deleteLater();
    m_reply.clear();
    finish();
}

void HttpRequest::finish()
{
    // Whichever path gets here first emits finished(); any later call returns here.
    if (!m_running)
        return;
    m_running = false;
    m_timer.stop();
    // A failed result never keeps a partial body.
    if (!m_result.ok())
        m_result.body.clear();
    emit finished();
}

} // namespace net
