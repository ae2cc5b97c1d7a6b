/*
 * Checks when IdleClosingAccessManager drops the connections Qt keeps between requests, judged by
 * the sockets still open at the server's end. KeepAliveServer can hold its answers, which keeps a
 * request running for as long as a test needs. Server and manager share one thread, so neither
 * moves on unless a wait lets the event loop run.
 */
#include "platform/net/IdleClosingAccessManager.h"

#include "TestSupport.h"

#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace
{

// An HTTP/1.1 server that keeps its connections open between answers, as real services do
// (the shared loopback server closes each one), and holds back its answer while asked to.
class KeepAliveServer : public QObject
{
public:
    KeepAliveServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                m_open.append(socket);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    if (holdAnswers)
                        m_held.append(socket);
                    else
                        answer(socket);
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/ping").arg(m_server.serverPort())); }
    int openConnections()
    {
        // The list is pruned when asked: a QPointer is null once its socket is deleted, and a
        // socket that has hung up no longer counts.
        m_open.removeIf([](const QPointer<QTcpSocket>& socket) {
            return !socket || socket->state() != QAbstractSocket::ConnectedState;
        });
        return static_cast<int>(m_open.size());
    }
    int held() const { return static_cast<int>(m_held.size()); }
    void releaseHeld()
    {
        // Emptying m_held first means each held request is answered once and held() drops to 0.
        for (const QPointer<QTcpSocket>& socket : std::exchange(m_held, {})) {
            if (socket)
                answer(socket);
        }
    }
    // Read as a request arrives; clearing it frees nothing already held, which takes
    // releaseHeld().
    bool holdAnswers = false;

private:
    static void answer(QTcpSocket* socket)
    {
        // Content-Length tells the client where the answer ends, so the connection need not close
        // to mark it. It must match the body: 2 for "ok".
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok");
    }
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_open;
    QList<QPointer<QTcpSocket>> m_held;
};

bool finishes(QNetworkReply* reply)
{
    const bool finished = TestSupport::waitUntil([reply] { return reply->isFinished(); });
    // Deletion waits for the event loop, so reading error() below is still valid.
    reply->deleteLater();
    return finished && reply->error() == QNetworkReply::NoError;
}

} // namespace

TEST(IdleClosingAccessManagerTest, ClosesKeptConnectionsOnlyOnceNoRequestRuns)
{
    KeepAliveServer server;
    IdleClosingAccessManager manager;
    // A minute is far longer than the test, so the timer cannot be what closes a connection here.
    manager.setIdleInterval(60000);

    ASSERT_TRUE(finishes(manager.get(QNetworkRequest(server.url()))));
    EXPECT_EQ(manager.requestsRunning(), 0);
    // Kept for the next request, as Qt does.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.openConnections() == 1; }));

    server.holdAnswers = true;
    QNetworkReply* running = manager.get(QNetworkRequest(server.url()));
    EXPECT_EQ(manager.requestsRunning(), 1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.held() == 1; }));
    EXPECT_FALSE(manager.closeIdleConnections());
    server.releaseHeld();
    ASSERT_TRUE(finishes(running));

    // The call only starts the closing; the server notices later, hence the wait.
    EXPECT_TRUE(manager.closeIdleConnections());
    EXPECT_TRUE(TestSupport::waitUntil([&] { return server.openConnections() == 0; }));
    // The next request opens a new connection.
    server.holdAnswers = false;
    EXPECT_TRUE(finishes(manager.get(QNetworkRequest(server.url()))));
}

TEST(IdleClosingAccessManagerTest, ClosesByItselfAfterTheIdleInterval)
{
    KeepAliveServer server;
    IdleClosingAccessManager manager;
    manager.setIdleInterval(100);

    ASSERT_TRUE(finishes(manager.get(QNetworkRequest(server.url()))));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return server.openConnections() == 0; }, 3000));
}

TEST(IdleClosingAccessManagerTest, AReplyDeletedUnfinishedEndsItsRequest)
{
    KeepAliveServer server;
    server.holdAnswers = true;
    IdleClosingAccessManager manager;

    QNetworkReply* reply = manager.get(QNetworkRequest(server.url()));
    ASSERT_EQ(manager.requestsRunning(), 1);
    // No event loop runs between the deletion and the next check, so the count has to fall during
    // the deletion itself.
    delete reply;
    EXPECT_EQ(manager.requestsRunning(), 0);
    EXPECT_TRUE(manager.closeIdleConnections());
}
