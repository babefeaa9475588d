#pragma once
// An HTTP server on 127.0.0.1 that sends its body as fast as the loopback
// takes it, from a thread of its own: unlike LocalHttpServer, which answers
// on the test's thread, it goes on sending while the program under test is
// busy, so it sends faster than the program reads. Its body may be endless.
// It is bounded all the same: it sends at most `limitBytes` of body on a
// connection and stops by itself after `limitSeconds`, whatever the client
// does.
//
//   testsupport::FloodHttpServer server({.status = 404}); // an endless error page
//   net::get(server.url("/x"), options);
//   server.sent(); // body bytes the client let through

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

class FloodHttpServer {
public:
    struct Response {
        int status = 200;
        qint64 contentLength = -1; // the Content-Length header; -1 sends none
        qint64 bodyBytes = -1;     // the body sent; -1: endless (up to the limit)
        qint64 bytesPerSecond = 0; // at most this pace; 0: as fast as the loopback takes it
    };

    explicit FloodHttpServer(const Response &response, qint64 limitBytes = qint64(1) << 30, int limitSeconds = 30)
        : m_response(response), m_limitBytes(limitBytes),
          m_deadline(std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, 4) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~FloodHttpServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }

    FloodHttpServer(const FloodHttpServer &) = delete;
    FloodHttpServer &operator=(const FloodHttpServer &) = delete;

    bool isListening() const { return m_port != 0; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QUrl url(const QString &path) const { return QUrl(base() + path); }
    // Body bytes the client took, on every connection together.
    qint64 sent() const { return m_sent; }
    // Requests answered.
    int requests() const { return m_requests; }

private:
    bool goOn() const { return !m_stop && std::chrono::steady_clock::now() < m_deadline; }

    // Waits up to 100 ms for `events` on `fd`; false when it did not come.
    static bool ready(int fd, short events)
    {
        pollfd p{fd, events, 0};
        return ::poll(&p, 1, 100) > 0 && (p.revents & events);
    }

    void serve()
    {
        while (goOn()) {
            if (!ready(m_listener, POLLIN))
                continue;
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            answer(client);
            ::close(client);
        }
    }

    void answer(int client)
    {
        QByteArray request;
        char buffer[4096];
        while (goOn() && !request.contains("\r\n\r\n")) {
            if (!ready(client, POLLIN))
                continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            request.append(buffer, n);
        }
        ++m_requests;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(m_response.status) + " Flood\r\n"
                          + "Content-Type: text/plain\r\nConnection: close\r\n";
        if (m_response.contentLength >= 0)
            head += "Content-Length: " + QByteArray::number(m_response.contentLength) + "\r\n";
        head += "\r\n";
        if (!sendAll(client, head.constData(), head.size()))
            return;
        const QByteArray block(64 * 1024, 'x');
        qint64 body = 0;
        const qint64 total = m_response.bodyBytes < 0 ? m_limitBytes : std::min(m_response.bodyBytes, m_limitBytes);
        const auto start = std::chrono::steady_clock::now();
        while (body < total && goOn()) {
            if (m_response.bytesPerSecond > 0) {
                const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
                if (double(body) > elapsed.count() * double(m_response.bytesPerSecond)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    continue;
                }
            }
            if (!ready(client, POLLOUT))
                continue;
            const ssize_t n = ::send(client, block.constData(), size_t(std::min<qint64>(block.size(), total - body)),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                continue;
            if (n <= 0)
                return; // the client has gone
            body += n;
            m_sent += n;
        }
        ::shutdown(client, SHUT_WR);
    }

    bool sendAll(int client, const char *data, qsizetype size)
    {
        while (size > 0 && goOn()) {
            const ssize_t n = ::send(client, data, size_t(size), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return size == 0;
    }

    Response m_response;
    qint64 m_limitBytes;
    std::chrono::steady_clock::time_point m_deadline;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

} // namespace testsupport
