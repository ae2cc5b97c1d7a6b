#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

// What the loopback server answers to one request.
struct LoopbackResponse {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0; // wait before answering
    bool drop = false; // reset the connection without answering
    bool close = false; // close the connection in good order without answering
    bool hang = false; // never answer (for time-outs and cancels)

    static LoopbackResponse json(const QByteArray& body, int status = 200);
    static LoopbackResponse text(const QByteArray& body, int status = 200);
    static LoopbackResponse dropped();
    static LoopbackResponse closed();
    static LoopbackResponse hanging();
};

// One request as it arrived.
struct RecordedRequest {
    QByteArray method;
    QString path;
    QByteArray rawQuery; // as sent, still percent-encoded
    QList<QPair<QString, QString>> query; // decoded pairs, in order
    QMap<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;

    QString queryValue(const QString& key) const;
    bool hasQueryKey(const QString& key) const;
    QSet<QString> queryPairs() const; // "key=value" decoded, for set comparison
    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    QList<QPair<QString, QString>> formPairs() const; // body read as a form
};

// A real HTTP/1.1 server on 127.0.0.1 that a test starts on a free port, programs
// per path and inspects afterwards.
class LoopbackServer : public QObject
{
    Q_OBJECT
public:
    explicit LoopbackServer(QObject* parent = nullptr);
    ~LoopbackServer() override;

    // Starts listening on a free port (or the one named); with tls, over TLS with the test
    // certificate.
    bool start(bool tls = false, quint16 port = 0);
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:port" or "https://..."
    QString url(const QString& pathAndQuery) const;
    // A port of 127.0.0.1 that nobody listens on: a request there is refused, provably never sent.
    static quint16 closedPort();
    // The address of such a port, over TLS or plain.
    static QString closedPortUrl(bool tls = false);
    // Drops the connections the network keeps when none is in use, so that the next request
    // to a host and port connects afresh, with today's TLS settings.
    static void forgetConnections();

    // The answer for every request to a path (without query).
    void route(const QString& path, const LoopbackResponse& response);
    // One-shot answers for a path, used before its route.
    void enqueue(const QString& path, const LoopbackResponse& response);
    // Full control: takes precedence over routes when it returns a value.
    void setHandler(std::function<std::optional<LoopbackResponse>(const RecordedRequest&)> handler);

    QList<RecordedRequest> requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QString& path) const;
    int requestCount(const QString& path = QString()) const;
    RecordedRequest lastRequest() const { return m_requests.isEmpty() ? RecordedRequest() : m_requests.last(); }
    void clearRequests() { m_requests.clear(); }
    int openConnections() const { return static_cast<int>(m_buffers.size()); }
    // Ends a window in which nothing may be sent: once every request the app's network has
    // started to this server is on the wire (a probe queued behind them there has gone out),
    // sends a request of its own (on a network of its own, whose connections the app's closing
    // cannot touch) and waits for its answer, by which time a request the code under test had
    // started before it has arrived. The barrier itself is not recorded. False when the app's
    // requests were not sent in time, or the barrier was not answered in time or failed
    // (refused, dropped): then nothing is proven.
    bool awaitBarrier(int timeoutMs = 5000);
    // The same through another server that answers requests in the order they arrive: the
    // address is one it answers without recording.
    static bool awaitBarrierAt(const QUrl& address, int timeoutMs = 5000);

    // Makes the test's clients trust the test certificate, until forgetTestCertificate():
    // the trust is the process's, so a test that sets it takes it back for the next one.
    static void trustTestCertificate();
    static void forgetTestCertificate();

signals:
    void requestReceived(const RecordedRequest& request);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const LoopbackResponse& response);
    LoopbackResponse responseFor(const RecordedRequest& request);

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QHash<QString, LoopbackResponse> m_routes;
    QHash<QString, QList<LoopbackResponse>> m_queued;
    std::function<std::optional<LoopbackResponse>(const RecordedRequest&)> m_handler;
    QList<RecordedRequest> m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
