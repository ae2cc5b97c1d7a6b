#include "LoopbackServer.h"

#include "TestSupport.h"

#include "platform/net/IdleClosingAccessManager.h"
#include "platform/net/NetworkAccess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
const QString kLoopbackBarrierPath = QStringLiteral("/__loopback/barrier");
} // namespace

LoopbackResponse LoopbackResponse::json(const QByteArray& body, int status)
{
    LoopbackResponse response;
    response.status = status;
    response.body = body;
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8")));
    return response;
}

LoopbackResponse LoopbackResponse::text(const QByteArray& body, int status)
{
    LoopbackResponse response;
    response.status = status;
    response.body = body;
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/plain; charset=utf-8")));
    return response;
}

LoopbackResponse LoopbackResponse::dropped()
{
    LoopbackResponse response;
    response.drop = true;
    return response;
}

LoopbackResponse LoopbackResponse::closed()
{
    LoopbackResponse response;
    response.close = true;
    return response;
}

LoopbackResponse LoopbackResponse::hanging()
{
    LoopbackResponse response;
    response.hang = true;
    return response;
}

QString RecordedRequest::queryValue(const QString& key) const
{
    for (const auto& pair : query) {
        if (pair.first == key)
            return pair.second;
    }
    return QString();
}

bool RecordedRequest::hasQueryKey(const QString& key) const
{
    for (const auto& pair : query) {
        if (pair.first == key)
            return true;
    }
    return false;
}

QSet<QString> RecordedRequest::queryPairs() const
{
    QSet<QString> pairs;
    for (const auto& pair : query)
        pairs.insert(pair.first + QLatin1Char('=') + pair.second);
    return pairs;
}

QList<QPair<QString, QString>> RecordedRequest::formPairs() const
{
    QList<QPair<QString, QString>> pairs;
    for (const QByteArray& part : body.split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf('=');
        QByteArray key = eq >= 0 ? part.left(eq) : part;
        QByteArray value = eq >= 0 ? part.mid(eq + 1) : QByteArray();
        key.replace('+', ' ');
        value.replace('+', ' ');
        pairs.append({QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value)});
    }
    return pairs;
}

LoopbackServer::LoopbackServer(QObject* parent)
    : QObject(parent)
{
}

LoopbackServer::~LoopbackServer()
{
    for (auto it = m_buffers.begin(); it != m_buffers.end(); ++it) {
        it.key()->disconnect(this);
        it.key()->abort();
    }
}

bool LoopbackServer::start(bool tls, quint16 port)
{
    m_tls = tls;
    forgetConnections();
    if (tls) {
        auto* server = new QSslServer;
        QFile certFile(TestSupport::certDir() + QStringLiteral("/test-cert.pem"));
        QFile keyFile(TestSupport::certDir() + QStringLiteral("/test-key.pem"));
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
        config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(config);
        m_server.reset(server);
        connect(server, &QSslServer::pendingConnectionAvailable, this, &LoopbackServer::onNewConnection);
    } else {
        m_server = std::make_unique<QTcpServer>();
        connect(m_server.get(), &QTcpServer::newConnection, this, &LoopbackServer::onNewConnection);
    }
    return m_server->listen(QHostAddress::LocalHost, port);
}

QString LoopbackServer::closedPortUrl(bool tls)
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(closedPort());
}

void LoopbackServer::trustTestCertificate()
{
    QFile certFile(TestSupport::certDir() + QStringLiteral("/test-cert.pem"));
    if (!certFile.open(QIODevice::ReadOnly))
        return;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
    QSslConfiguration::setDefaultConfiguration(config);
    forgetConnections();
}

void LoopbackServer::forgetTestCertificate()
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setCaCertificates(QSslConfiguration::systemCaCertificates());
    QSslConfiguration::setDefaultConfiguration(config);
    forgetConnections();
}

void LoopbackServer::forgetConnections()
{
    // Qt keeps a connection per host and port with the TLS settings it was opened with, and
    // ports are handed out again: a server on a port that an untrusted one held would
    // otherwise meet the old settings.
    NetworkAccess::manager()->closeIdleConnections();
}

quint16 LoopbackServer::closedPort()
{
    // A socket bound and never listening: connections to its port are refused, and while the
    // process holds it no other process (a test run beside this one) can listen there.
    struct HeldPort {
        int socket = -1;
        quint16 port = 0;
        HeldPort()
        {
            socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof(address);
            if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
                || ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
                return;
            port = ntohs(address.sin_port);
        }
        ~HeldPort()
        {
            if (socket >= 0)
                ::close(socket);
        }
    };
    static const HeldPort held;
    return held.port;
}

quint16 LoopbackServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QString LoopbackServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port());
}

QString LoopbackServer::url(const QString& pathAndQuery) const
{
    return baseUrl() + pathAndQuery;
}

void LoopbackServer::route(const QString& path, const LoopbackResponse& response)
{
    m_routes.insert(path, response);
}

void LoopbackServer::enqueue(const QString& path, const LoopbackResponse& response)
{
    m_queued[path].append(response);
}

void LoopbackServer::setHandler(std::function<std::optional<LoopbackResponse>(const RecordedRequest&)> handler)
{
    m_handler = std::move(handler);
}

QList<RecordedRequest> LoopbackServer::requestsTo(const QString& path) const
{
    QList<RecordedRequest> result;
    for (const RecordedRequest& request : m_requests) {
        if (request.path == path)
            result.append(request);
    }
    return result;
}

int LoopbackServer::requestCount(const QString& path) const
{
    return path.isEmpty() ? static_cast<int>(m_requests.size()) : static_cast<int>(requestsTo(path).size());
}

void LoopbackServer::onNewConnection()
{
    while (m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void LoopbackServer::onReadyRead(QTcpSocket* socket)
{
    auto found = m_buffers.find(socket);
    if (found == m_buffers.end())
        return;
    QByteArray& buffer = *found;
    buffer.append(socket->readAll());
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    RecordedRequest request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.insert(name, value);
        if (name == "content-length")
            contentLength = value.toLongLong();
    }
    if (buffer.size() < headerEnd + 4 + contentLength)
        return;
    request.body = buffer.mid(headerEnd + 4, contentLength);
    buffer.remove(0, headerEnd + 4 + contentLength);

    const qsizetype questionMark = target.indexOf('?');
    request.path = QUrl::fromPercentEncoding(questionMark >= 0 ? target.left(questionMark) : target);
    if (questionMark >= 0) {
        request.rawQuery = target.mid(questionMark + 1);
        for (const QByteArray& part : request.rawQuery.split('&')) {
            if (part.isEmpty())
                continue;
            const qsizetype eq = part.indexOf('=');
            const QByteArray key = eq >= 0 ? part.left(eq) : part;
            const QByteArray value = eq >= 0 ? part.mid(eq + 1) : QByteArray();
            request.query.append({QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value)});
        }
    }
    // The barrier is answered whatever the test's handler would say of other paths.
    if (request.path == kLoopbackBarrierPath) {
        answer(socket, LoopbackResponse::text("ok"));
        return;
    }
    m_requests.append(request);
    emit requestReceived(request);
    answer(socket, responseFor(request));
}

bool LoopbackServer::awaitBarrier(int timeoutMs)
{
    return awaitBarrierAt(QUrl(url(kLoopbackBarrierPath)), timeoutMs);
}

bool LoopbackServer::awaitBarrierAt(const QUrl& address, int timeoutMs)
{
    // Work the code under test has already posted (a queued call, a zero-delay timer) runs
    // first, so that a request it starts goes out ahead of the barrier.
    QCoreApplication::processEvents();
    // The barrier goes only once every request the app started to this server is on the wire:
    // one still waiting for a connection (all of its host's busy) would reach the server after
    // the barrier's answer, and prove nothing of the window. The app's requests are queued per
    // server and sent in turn, so a probe queued behind them on the app's network is sent only
    // after them; the app's own requests, each with a body that cannot be rewound, tell nothing
    // of their sending, but a bodiless probe does.
    QElapsedTimer clock;
    clock.start();
    QNetworkRequest probeRequest(address);
    probeRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    probeRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    probeRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (address.scheme() == QLatin1String("https"))
        probeRequest.setSslConfiguration(NetworkAccess::sslConfiguration());
    // A kept connection the server has closed meanwhile fails a probe without sending it: a few
    // more try, each on a connection made afresh.
    bool probeSent = false;
    QString probeFailure;
    for (int attempt = 0; attempt < 3 && !probeSent; ++attempt) {
        QNetworkReply* probe = NetworkAccess::manager()->get(probeRequest);
        // Its answer is nobody's: it goes when it ends, on the app's network as any request.
        QObject::connect(probe, &QNetworkReply::finished, probe, &QObject::deleteLater);
        // What it says reaches this wait only while it lasts.
        QObject waiting;
        bool ended = false;
        probeFailure.clear();
        QObject::connect(probe, &QNetworkReply::requestSent, &waiting, [&probeSent] { probeSent = true; });
        QObject::connect(probe, &QNetworkReply::finished, &waiting, [&ended, &probeFailure, probe] {
            ended = true;
            probeFailure = probe->errorString();
        });
        TestSupport::waitUntil(
            [&] { return probeSent || ended; }, std::max<int>(1, timeoutMs - static_cast<int>(clock.elapsed())));
        if (!ended)
            break;
    }
    if (!probeSent) {
        qWarning("loopback barrier at %s failed: %s", qPrintable(address.toString()),
            qPrintable(
                probeFailure.isEmpty() ? QStringLiteral("the app's requests before it were not sent") : probeFailure));
        return false;
    }
    // A manager of its own: the app's cancels and closes its own connections as it goes, and
    // the barrier must not share their fate.
    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setRawHeader("Connection", "close");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (address.scheme() == QLatin1String("https"))
        request.setSslConfiguration(NetworkAccess::sslConfiguration());
    QNetworkReply* reply = manager.get(request);
    // Only an answer shows the server read the requests before it; a barrier that never
    // arrived proves nothing, so its failure ends the wait as failed.
    TestSupport::waitUntil(
        [reply] { return reply->isFinished(); }, std::max<int>(1, timeoutMs - static_cast<int>(clock.elapsed())));
    const bool answered = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    if (!answered) {
        // Said, so that a test stopped by it shows why rather than only that.
        qWarning("loopback barrier at %s failed: %s", qPrintable(address.toString()),
            qPrintable(reply->isFinished() ? reply->errorString() : QStringLiteral("no answer in time")));
    }
    reply->abort();
    delete reply;
    return answered;
}

LoopbackResponse LoopbackServer::responseFor(const RecordedRequest& request)
{
    if (m_handler) {
        if (std::optional<LoopbackResponse> handled = m_handler(request))
            return *handled;
    }
    auto queued = m_queued.find(request.path);
    if (queued != m_queued.end() && !queued->isEmpty())
        return queued->takeFirst();
    auto routed = m_routes.constFind(request.path);
    if (routed != m_routes.constEnd())
        return *routed;
    return LoopbackResponse::text("not found", 404);
}

void LoopbackServer::answer(QTcpSocket* socket, const LoopbackResponse& response)
{
    if (response.hang)
        return;
    QPointer<QTcpSocket> guarded(socket);
    auto send = [guarded, response] {
        if (!guarded)
            return;
        if (response.drop) {
            guarded->abort();
            return;
        }
        if (response.close) {
            guarded->disconnectFromHost();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
        bool hasType = false;
        for (const auto& header : response.headers) {
            out += header.first + ": " + header.second + "\r\n";
            hasType = hasType || header.first.toLower() == "content-type";
        }
        if (!hasType)
            out += "Content-Type: text/plain; charset=utf-8\r\n";
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        out += response.body;
        guarded->write(out);
        guarded->flush();
        guarded->disconnectFromHost();
    };
    if (response.delayMs > 0)
        QTimer::singleShot(response.delayMs, this, send);
    else
        send();
}
