#include "platform/net/HttpRequest.h"

#include "LoopbackServer.h"
#include "TestSupport.h"

#include "platform/base/AppConfig.h"
#include "platform/net/CookieStore.h"
#include "platform/net/NetworkAccess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QNetworkCookie>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

struct Outcome {
    int finished = 0;
    int failed = 0;
};

Outcome run(HttpRequest& request, int timeoutMs = 5000)
{
    Outcome outcome;
    QObject::connect(&request, &HttpRequest::finished, [&] { ++outcome.finished; });
    QObject::connect(&request, &HttpRequest::failed, [&] { ++outcome.failed; });
    request.startAsynchronous();
    TestSupport::waitUntil([&] { return outcome.finished + outcome.failed > 0; }, timeoutMs);
    return outcome;
}

QStringList g_deviceWarnings;

void keepDeviceWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && message.startsWith(QLatin1String("QIODevice")))
        g_deviceWarnings.append(message);
}

// Every test also checks that no reply was read from after its abort (time-out, cancel),
// which Qt reports as "QIODevice::read (QNetworkReplyHttpImpl): device not open".
class HttpRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_deviceWarnings.clear();
        m_previousHandler = qInstallMessageHandler(keepDeviceWarning);
        ASSERT_TRUE(server.start());
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        EXPECT_TRUE(g_deviceWarnings.isEmpty()) << g_deviceWarnings.join(QLatin1Char('\n')).toStdString();
    }
    LoopbackServer server;

private:
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(HttpRequestTest, GetSendsHeadersAndReadsReply)
{
    server.route("/a", LoopbackResponse::json(R"({"success":true,"text":"中文"})"));
    HttpRequest request(QUrl(server.url("/a?x=1&y=%E4%B8%AD")));
    request.declarePublic();
    request.addRequestHeader("x-trace", "42");
    request.setShouldAttemptPersistentConnection(false);
    const Outcome outcome = run(request);
    EXPECT_EQ(outcome.finished, 1);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(request.responseStatusCode(), 200);
    EXPECT_EQ(request.responseString(), QString::fromUtf8(R"({"success":true,"text":"中文"})"));
    EXPECT_EQ(request.responseHeader("content-type"), "application/json; charset=utf-8");
    const RecordedRequest seen = server.lastRequest();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.path, "/a");
    EXPECT_EQ(seen.queryValue("y"), QString::fromUtf8("中"));
    EXPECT_EQ(seen.header("x-trace"), "42");
    EXPECT_EQ(seen.header("connection").toLower(), "close");
}

TEST_F(HttpRequestTest, PostSendsRawBody)
{
    server.route("/p", LoopbackResponse::text("ok"));
    HttpRequest request(QUrl(server.url("/p")));
    request.declarePublic();
    request.setRequestMethod("POST");
    request.addRequestHeader("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
    request.setPostBody("a=1&b=%20");
    EXPECT_EQ(run(request).finished, 1);
    EXPECT_EQ(server.lastRequest().method, "POST");
    EXPECT_EQ(server.lastRequest().body, "a=1&b=%20");
}

TEST_F(HttpRequestTest, AnyHttpStatusIsAFinishedExchange)
{
    server.route("/err", LoopbackResponse::text("boom", 500));
    HttpRequest request(QUrl(server.url("/err")));
    request.declarePublic();
    EXPECT_EQ(run(request).finished, 1);
    EXPECT_EQ(request.responseStatusCode(), 500);
    EXPECT_EQ(request.responseString(), "boom");
}

TEST_F(HttpRequestTest, FailuresCarryTheirKind)
{
    server.route("/drop", LoopbackResponse::dropped());
    HttpRequest dropped(QUrl(server.url("/drop")));
    dropped.declarePublic();
    EXPECT_EQ(run(dropped).failed, 1);
    EXPECT_EQ(dropped.error(), HttpRequest::ConnectionFailure);
    EXPECT_FALSE(dropped.errorString().isEmpty());

    server.route("/hang", LoopbackResponse::hanging());
    HttpRequest slow(QUrl(server.url("/hang")));
    slow.declarePublic();
    slow.setTimeOutSeconds(0.3);
    EXPECT_EQ(run(slow).failed, 1);
    EXPECT_EQ(slow.error(), HttpRequest::RequestTimedOut);

    HttpRequest bad(QUrl(QStringLiteral("not a url")));
    bad.declarePublic();
    EXPECT_EQ(run(bad).failed, 1);
    EXPECT_EQ(bad.error(), HttpRequest::InvalidURL);
}

TEST_F(HttpRequestTest, CancelIsReportedAsFailureUnlessDelegatesWereCleared)
{
    server.route("/hang", LoopbackResponse::hanging());
    HttpRequest request(QUrl(server.url("/hang")));
    request.declarePublic();
    QSignalSpy failed(&request, &HttpRequest::failed);
    request.startAsynchronous();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount("/hang") == 1; }));
    request.cancel();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(request.error(), HttpRequest::RequestCancelled);

    HttpRequest silent(QUrl(server.url("/hang")));
    silent.declarePublic();
    QSignalSpy silentFailed(&silent, &HttpRequest::failed);
    silent.startAsynchronous();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount("/hang") == 2; }));
    silent.clearDelegatesAndCancel();
    TestSupport::spin(50);
    EXPECT_EQ(silentFailed.count(), 0);
    EXPECT_TRUE(silent.isCancelled());
}

TEST_F(HttpRequestTest, RepliesFillTheCookieStoreWhichSendsOnlyWhenAsked)
{
    NetworkAccess::cookieStore()->deleteAllCookies();
    LoopbackResponse setter = LoopbackResponse::text("ok");
    setter.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("session=abc; Path=/")));
    server.route("/login", setter);
    server.route("/next", LoopbackResponse::text("ok"));

    HttpRequest noKeep(QUrl(server.url("/login")));
    noKeep.declarePublic();
    noKeep.setKeepsReplyCookies(false);
    run(noKeep);
    EXPECT_TRUE(NetworkAccess::cookieStore()->cookies().isEmpty());

    HttpRequest keep(QUrl(server.url("/login")));
    keep.declarePublic();
    run(keep);
    ASSERT_EQ(NetworkAccess::cookieStore()->cookies().size(), 1);

    // A request's own cookie header goes over TLS only (ASecretGoesToAnHttpsHostOnly).
    HttpRequest plain(QUrl(server.url("/next")));
    plain.declarePublic();
    run(plain);
    EXPECT_TRUE(server.lastRequest().header("cookie").isEmpty());
    HttpRequest follow(QUrl(server.url("/next")));
    follow.declarePublic();
    follow.setSendsStoredCookies(true);
    run(follow);
    EXPECT_EQ(server.lastRequest().header("cookie"), "session=abc");

    NetworkAccess::cookieStore()->deleteAllCookies();
    HttpRequest after(QUrl(server.url("/next")));
    after.declarePublic();
    after.setUseCookiePersistence(true);
    run(after);
    EXPECT_TRUE(server.lastRequest().header("cookie").isEmpty());
}

TEST_F(HttpRequestTest, SynchronousStartReturnsWithTheAnswer)
{
    server.route("/s", LoopbackResponse::text("sync"));
    HttpRequest request(QUrl(server.url("/s")));
    request.declarePublic();
    request.startSynchronous();
    EXPECT_TRUE(request.isFinished());
    EXPECT_EQ(request.responseString(), "sync");
}

TEST_F(HttpRequestTest, AConnectionClosedBeforeTheReplyIsNeverSentAgain)
{
    struct Case {
        const char* name;
        LoopbackResponse response;
        QString method;
        QByteArray body;
    };
    const Case cases[] = {
        {"reset GET", LoopbackResponse::dropped(), "GET", {}},
        {"reset POST", LoopbackResponse::dropped(), "POST", "a=1"},
        {"closed GET", LoopbackResponse::closed(), "GET", {}},
        {"closed POST", LoopbackResponse::closed(), "POST", "a=1"},
        {"closed empty POST", LoopbackResponse::closed(), "POST", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.route("/once", c.response);
        HttpRequest request(QUrl(server.url("/once")));
        request.declarePublic();
        request.setRequestMethod(c.method);
        request.setShouldAttemptPersistentConnection(false);
        if (!c.body.isEmpty())
            request.addRequestHeader("Content-Type", "application/x-www-form-urlencoded");
        request.setPostBody(c.body);
        const Outcome outcome = run(request);
        // Qt's client resends within milliseconds; give it time to show.
        TestSupport::spin(300);
        EXPECT_EQ(outcome.failed, 1);
        EXPECT_EQ(outcome.finished, 0);
        EXPECT_EQ(request.error(), HttpRequest::ConnectionFailure);
        EXPECT_EQ(server.requestCount("/once"), 1);
        EXPECT_EQ(server.lastRequest().method, c.method.toLatin1());
        EXPECT_EQ(server.lastRequest().body, c.body);
    }
}

// Whether a failed request may have reached the service decides whether a booking may be
// sent again: only a request that provably never left counts as not sent.
TEST_F(HttpRequestTest, AFailureTellsWhetherTheRequestMayHaveReachedTheService)
{
    LoopbackServer::trustTestCertificate();
    const quint16 closedPort = LoopbackServer::closedPort();
    ASSERT_NE(closedPort, 0);
    // Held for the test's life, so that no server of a test running beside this one takes it.
    QTcpServer taker;
    EXPECT_FALSE(taker.listen(QHostAddress::LocalHost, closedPort)) << "the closed port is free to take";
    // Takes the connection and closes it at once, in the middle of the TLS handshake: Qt tells
    // that only as a closed connection, as it tells one closed after the request was written.
    QTcpServer resetter;
    ASSERT_TRUE(resetter.listen(QHostAddress::LocalHost));
    QObject::connect(&resetter, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = resetter.nextPendingConnection())
            socket->abort();
    });
    server.route("/drop", LoopbackResponse::dropped());
    server.route("/closed", LoopbackResponse::closed());
    server.route("/hang", LoopbackResponse::hanging());
    server.route("/bad", LoopbackResponse::text("<html>502 Bad Gateway</html>", 502));
    // A certificate the client does not trust: the handshake fails, nothing is written.
    LoopbackServer untrusted;
    ASSERT_TRUE(untrusted.start(true));

    enum Action { Run, CancelBeforeStart, CancelAtOnce, CancelWhenWritten };
    const struct {
        const char* name;
        QString url;
        LoopbackServer* target; // the server that answers there; none on the closed port and the resetter
        Action action;
        HttpRequest::ErrorType error;
        HttpRequest::Delivery delivery;
    } cases[] = {
        {"refused", QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort), nullptr, Run,
            HttpRequest::ConnectionFailure, HttpRequest::Delivery::NotSent},
        {"a TLS handshake that fails", untrusted.url("/x"), &untrusted, Run, HttpRequest::ConnectionFailure,
            HttpRequest::Delivery::NotSent},
        {"closed during the TLS handshake", QStringLiteral("https://127.0.0.1:%1/x").arg(resetter.serverPort()),
            nullptr, Run, HttpRequest::ConnectionFailure, HttpRequest::Delivery::MaybeDelivered},
        {"cancelled before it is handed to Qt", server.url("/hang"), &server, CancelBeforeStart,
            HttpRequest::RequestCancelled, HttpRequest::Delivery::NotSent},
        // Qt's network thread may have written it already: nobody here can tell.
        {"cancelled at once once handed to Qt", server.url("/hang"), &server, CancelAtOnce,
            HttpRequest::RequestCancelled, HttpRequest::Delivery::MaybeDelivered},
        {"reset after the request is written", server.url("/drop"), &server, Run, HttpRequest::ConnectionFailure,
            HttpRequest::Delivery::MaybeDelivered},
        {"closed after the request is written", server.url("/closed"), &server, Run, HttpRequest::ConnectionFailure,
            HttpRequest::Delivery::MaybeDelivered},
        {"timed out after the request is written", server.url("/hang"), &server, Run, HttpRequest::RequestTimedOut,
            HttpRequest::Delivery::MaybeDelivered},
        {"cancelled after the request is written", server.url("/hang"), &server, CancelWhenWritten,
            HttpRequest::RequestCancelled, HttpRequest::Delivery::MaybeDelivered},
        {"an unreadable reply is an answer for the reader to judge", server.url("/bad"), &server, Run,
            HttpRequest::NoError, HttpRequest::Delivery::Delivered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        untrusted.clearRequests();
        const bool trusting = c.target != &untrusted;
        if (!trusting)
            LoopbackServer::forgetTestCertificate();
        HttpRequest request{QUrl(c.url)};
        request.declarePublic();
        request.setTimeOutSeconds(0.5);
        // As the models send: no kept connection.
        request.setShouldAttemptPersistentConnection(false);
        int ended = 0;
        QObject::connect(&request, &HttpRequest::finished, [&] { ++ended; });
        QObject::connect(&request, &HttpRequest::failed, [&] { ++ended; });
        if (c.action == CancelBeforeStart)
            request.cancel();
        else
            request.startAsynchronous();
        if (c.action == CancelAtOnce)
            request.cancel();
        if (c.action == CancelWhenWritten) {
            ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount("/hang") == 1; }));
            request.cancel();
        }
        ASSERT_TRUE(TestSupport::waitUntil([&] { return ended > 0; }, 5000));
        EXPECT_EQ(request.error(), c.error);
        EXPECT_EQ(request.delivery(), c.delivery);
        EXPECT_EQ(request.mayHaveReachedService(), c.delivery != HttpRequest::Delivery::NotSent);
        if (!trusting)
            LoopbackServer::trustTestCertificate();
        // Not sent: the server it was aimed at heard nothing of it by the time it answers a
        // request sent after it (nothing listens on the closed port at all).
        if (c.delivery == HttpRequest::Delivery::NotSent && c.target) {
            c.target->route("/after", LoopbackResponse::text("ok"));
            HttpRequest after(QUrl(c.target->url("/after")));
            after.declarePublic();
            after.setShouldAttemptPersistentConnection(false);
            ASSERT_EQ(run(after).finished, 1);
            EXPECT_EQ(c.target->requestCount(), 1) << "only the request sent after it arrived";
        }
    }
    LoopbackServer::forgetTestCertificate();
}

// Qt gives up on every request still waiting for a connection to a host once one of that host's
// connections is reset. Such a request never left: it is handed to Qt again, and reaches the
// server once. One that waits out its time-out, its body never asked for, reads as not sent.
TEST_F(HttpRequestTest, ARequestWaitingForAConnectionIsNotLostToAnothersReset)
{
    server.route("/held", LoopbackResponse::hanging());
    server.route("/drop", LoopbackResponse::dropped());
    const auto post = [this](const char* path, int n) {
        auto request = std::make_unique<HttpRequest>(QUrl(server.url(QString::fromLatin1(path))));
        request->declarePublic();
        request->setRequestMethod(QStringLiteral("POST"));
        request->setPostBody("n=" + QByteArray::number(n));
        request->setShouldAttemptPersistentConnection(false);
        return request;
    };
    // Held by the server, each on a connection of its own to the host, so that the rest wait.
    std::vector<std::unique_ptr<HttpRequest>> held;
    const auto hold = [&](int count) {
        for (int i = 0; i < count; ++i) {
            held.push_back(post("/held", static_cast<int>(held.size())));
            held.back()->startAsynchronous();
        }
        return TestSupport::waitUntil([&] { return server.requestCount("/held") == static_cast<int>(held.size()); });
    };
    ASSERT_TRUE(hold(4));
    constexpr int kDropped = 10;
    std::vector<std::unique_ptr<HttpRequest>> dropped;
    int ended = 0;
    for (int i = 0; i < kDropped; ++i) {
        dropped.push_back(post("/drop", i));
        QObject::connect(dropped.back().get(), &HttpRequest::failed, [&] { ++ended; });
        QObject::connect(dropped.back().get(), &HttpRequest::finished, [&] { ++ended; });
        dropped.back()->startAsynchronous();
    }
    ASSERT_TRUE(TestSupport::waitUntil([&] { return ended == kDropped; }, 10000));
    QMap<QByteArray, int> arrived;
    for (const RecordedRequest& seen : server.requestsTo("/drop"))
        ++arrived[seen.body];
    for (const auto& request : dropped) {
        SCOPED_TRACE(request->postBody().toStdString());
        EXPECT_EQ(arrived.value(request->postBody()), 1);
        EXPECT_EQ(request->error(), HttpRequest::ConnectionFailure);
        EXPECT_EQ(request->delivery(), HttpRequest::Delivery::MaybeDelivered);
    }

    // Every connection the host may have is held: one more waits out its time-out unsent.
    ASSERT_TRUE(hold(2));
    const std::unique_ptr<HttpRequest> waiting = post("/held", 99);
    waiting->setTimeOutSeconds(0.3);
    EXPECT_EQ(run(*waiting).failed, 1);
    EXPECT_EQ(waiting->error(), HttpRequest::RequestTimedOut);
    EXPECT_EQ(waiting->delivery(), HttpRequest::Delivery::NotSent);
    for (const RecordedRequest& seen : server.requestsTo("/held"))
        EXPECT_NE(seen.body, "n=99");
}

TEST_F(HttpRequestTest, ASecretGoesToAnHttpsHostOnly)
{
    LoopbackServer::trustTestCertificate();
    LoopbackServer secure;
    ASSERT_TRUE(secure.start(true));
    server.route("/s", LoopbackResponse::text("ok"));
    secure.route("/s", LoopbackResponse::text("ok"));
    // The store holds a cookie of the host: a request's own cookie header is still its one.
    NetworkAccess::cookieStore()->setCookiesFromUrl(
        QNetworkCookie::parseCookies("session=abc; Path=/"), QUrl(secure.url("/")));

    // A request says nothing of what it carries: it is a secret until declared public.
    enum Carries { Public, Undeclared, Record, PublicWithRecord };
    const struct {
        const char* name;
        Carries carries;
        bool tls;
        bool sent;
    } cases[] = {
        {"declared public over http", Public, false, true},
        {"undeclared over http", Undeclared, false, false},
        {"the sign-in record over http", Record, false, false},
        {"declared public with the sign-in record over http", PublicWithRecord, false, false},
        {"undeclared over https", Undeclared, true, true},
        {"the sign-in record over https", Record, true, true},
        {"declared public over https", Public, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer& target = c.tls ? secure : server;
        target.clearRequests();
        HttpRequest request(QUrl(target.url("/s")));
        if (c.carries == Public || c.carries == PublicWithRecord)
            request.declarePublic();
        if (c.carries == Record || c.carries == PublicWithRecord)
            request.addRequestHeader("cookie", "record=1;");
        const Outcome outcome = run(request);
        ASSERT_TRUE(target.awaitBarrier());
        EXPECT_EQ(outcome.finished + outcome.failed, 1);
        EXPECT_EQ(target.requestCount("/s"), c.sent ? 1 : 0);
        if (!c.sent) {
            EXPECT_EQ(request.error(), HttpRequest::InsecureConnection);
            EXPECT_EQ(request.delivery(), HttpRequest::Delivery::NotSent);
        } else if (c.carries == Record || c.carries == PublicWithRecord) {
            EXPECT_EQ(target.lastRequest().header("cookie"), "record=1;");
        }
    }

    // Cancelled before its refusal is reported: told once.
    HttpRequest cancelled(QUrl(server.url("/s")));
    cancelled.setShouldAttemptPersistentConnection(false);
    int failed = 0;
    QObject::connect(&cancelled, &HttpRequest::failed, [&] { ++failed; });
    cancelled.startAsynchronous();
    cancelled.cancel();
    TestSupport::spin(50);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(cancelled.delivery(), HttpRequest::Delivery::NotSent);

    NetworkAccess::cookieStore()->deleteAllCookies();
    LoopbackServer::forgetTestCertificate();
}

TEST_F(HttpRequestTest, ARequestWithTheRecordFollowsRedirectsWithinItsOriginOnly)
{
    LoopbackServer::trustTestCertificate();
    LoopbackServer home;
    LoopbackServer other;
    ASSERT_TRUE(home.start(true));
    ASSERT_TRUE(other.start(true));
    const auto redirectTo = [](const QString& url) {
        LoopbackResponse response = LoopbackResponse::text("moved", 302);
        response.headers.append({"Location", url.toUtf8()});
        return response;
    };
    home.route("/within", redirectTo(home.url("/landing")));
    home.route("/away", redirectTo(other.url("/landing")));
    home.route("/landing", LoopbackResponse::text("home"));
    other.route("/landing", LoopbackResponse::text("other"));

    const struct {
        const char* name;
        QString path;
        bool record;
        QString answer; // empty: the request fails
        int homeLandings;
        int otherLandings;
    } cases[] = {
        {"with the record within its origin", "/within", true, "home", 1, 0},
        {"with the record to another origin", "/away", true, QString(), 0, 0},
        {"declared public to another origin", "/away", false, "other", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        home.clearRequests();
        other.clearRequests();
        HttpRequest request(QUrl(home.url(c.path)));
        if (c.record)
            request.addRequestHeader("cookie", "record=1;");
        else
            request.declarePublic();
        const Outcome outcome = run(request);
        EXPECT_EQ(home.requestCount(c.path), 1);
        EXPECT_EQ(home.requestCount("/landing"), c.homeLandings);
        EXPECT_EQ(other.requestCount("/landing"), c.otherLandings);
        for (const RecordedRequest& seen : other.requests()) {
            EXPECT_TRUE(seen.header("cookie").isEmpty());
        }
        if (c.answer.isEmpty()) {
            EXPECT_EQ(outcome.failed, 1);
            EXPECT_EQ(request.error(), HttpRequest::ConnectionFailure);
            // The first origin took the request and answered it with the redirect.
            EXPECT_EQ(request.delivery(), HttpRequest::Delivery::MaybeDelivered);
            continue;
        }
        EXPECT_EQ(outcome.finished, 1);
        EXPECT_EQ(request.responseString(), c.answer);
        if (c.homeLandings > 0) {
            EXPECT_EQ(home.lastRequest().header("cookie"), "record=1;");
        }
    }
    LoopbackServer::forgetTestCertificate();
}

TEST_F(HttpRequestTest, TheWaitLimitSettingShortensEveryTimeOut)
{
    server.route("/hang", LoopbackResponse::hanging());
    AppConfig::setOverride(QStringLiteral("net.timeOutLimitSeconds"), QStringLiteral("0.2"));
    HttpRequest request(QUrl(server.url("/hang")));
    request.declarePublic();
    request.setTimeOutSeconds(45);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(run(request, 5000).failed, 1);
    AppConfig::clearOverrides();
    EXPECT_EQ(request.error(), HttpRequest::RequestTimedOut);
    EXPECT_LT(clock.elapsed(), 4000);
}

// The limit is read when the request starts: a reply that trickles in is waited for by that
// time-out, whatever the setting says by the time a later piece arrives.
TEST_F(HttpRequestTest, TheWaitLimitIsReadOncePerRequest)
{
    QTcpServer trickler;
    ASSERT_TRUE(trickler.listen(QHostAddress::LocalHost));
    QTcpSocket* client = nullptr;
    QTimer piece;
    int piecesLeft = 4;
    QObject::connect(&trickler, &QTcpServer::newConnection, [&] {
        client = trickler.nextPendingConnection();
        QObject::connect(client, &QTcpSocket::readyRead, [&] {
            client->readAll();
            if (piece.isActive() || piecesLeft == 0)
                return;
            client->write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\n");
            piece.start(150);
        });
    });
    QObject::connect(&piece, &QTimer::timeout, [&] {
        if (piecesLeft-- > 0)
            client->write("x");
        if (piecesLeft == 0)
            piece.stop();
    });
    HttpRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/slow").arg(trickler.serverPort())));
    request.declarePublic();
    request.setTimeOutSeconds(3);
    Outcome outcome;
    QObject::connect(&request, &HttpRequest::finished, [&] { ++outcome.finished; });
    QObject::connect(&request, &HttpRequest::failed, [&] { ++outcome.failed; });
    request.startAsynchronous();
    AppConfig::setOverride(QStringLiteral("net.timeOutLimitSeconds"), QStringLiteral("0.05"));
    TestSupport::waitUntil([&] { return outcome.finished + outcome.failed > 0; }, 5000);
    AppConfig::clearOverrides();
    EXPECT_EQ(outcome.finished, 1);
    EXPECT_EQ(request.error(), HttpRequest::NoError);
    EXPECT_EQ(request.responseData(), "xxxx");
}

namespace
{
// A server that streams a reply of the given size in pieces as fast as the client takes them,
// with or without saying its length, as a broken or hostile one may.
class HttpRequestStreamingServer
{
public:
    HttpRequestStreamingServer(qint64 size, std::optional<qint64> declared)
        : m_size(size)
        , m_declared(declared)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                socket->readAll();
                if (m_started)
                    return;
                m_started = true;
                QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n";
                if (m_declared)
                    head += "Content-Length: " + QByteArray::number(*m_declared) + "\r\n";
                socket->write(head + "\r\n");
                writeMore(socket);
            });
            QObject::connect(socket, &QTcpSocket::bytesWritten, [this, socket] {
                if (socket->bytesToWrite() < kPiece)
                    writeMore(socket);
            });
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/big").arg(m_server.serverPort())); }

private:
    static constexpr qint64 kPiece = 64 * 1024;
    void writeMore(QTcpSocket* socket)
    {
        const qint64 piece = qMin(kPiece, m_size - m_written);
        if (piece <= 0) {
            socket->disconnectFromHost();
            return;
        }
        m_written += piece;
        socket->write(QByteArray(piece, 'x'));
    }

    QTcpServer m_server;
    qint64 m_size;
    std::optional<qint64> m_declared;
    qint64 m_written = 0;
    bool m_started = false;
};
} // namespace

// A reply past the cap is cut off as it comes, whether or not it says its length, and reads as
// an answer that cannot be read: the service had the request, so it is never "not sent".
TEST_F(HttpRequestTest, AReplyPastTheCapIsCutOffAndReadsAsUnreadable)
{
    constexpr qint64 cap = 1024 * 1024;
    AppConfig::setOverride(QStringLiteral("net.maxReplyBytes"), QString::number(cap));
    const struct {
        const char* name;
        qint64 size;
        std::optional<qint64> declared;
        bool cut;
    } cases[] = {
        {"says it is larger", 64 * cap, 64 * cap, true},
        {"says nothing and runs on", 64 * cap, std::nullopt, true},
        {"exactly the cap", cap, cap, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequestStreamingServer streamer(c.size, c.declared);
        ASSERT_TRUE(streamer.listen());
        HttpRequest request(streamer.url());
        request.declarePublic();
        request.setRequestMethod(QStringLiteral("POST"));
        request.setPostBody("order=1");
        const Outcome outcome = run(request, 20000);
        EXPECT_EQ(outcome.finished, 1);
        EXPECT_EQ(outcome.failed, 0);
        EXPECT_EQ(request.responseStatusCode(), 200);
        EXPECT_EQ(request.replyTooLarge(), c.cut);
        EXPECT_EQ(request.responseData().size(), c.cut ? 0 : cap);
        EXPECT_EQ(request.delivery(), HttpRequest::Delivery::Delivered);
    }
    AppConfig::clearOverrides();
}

namespace
{
// A server on a thread of its own, so that it sends on while the test's thread is held busy: a
// reply without end, as a list or a quote detail once came under load. It stops at a bound, when
// the client goes, or when it is destroyed.
class HttpRequestEndlessServer
{
public:
    static constexpr qint64 kBound = 256LL * 1024 * 1024;

    HttpRequestEndlessServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(m_listener, 1) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~HttpRequestEndlessServer()
    {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }
    HttpRequestEndlessServer(const HttpRequestEndlessServer&) = delete;
    HttpRequestEndlessServer& operator=(const HttpRequestEndlessServer&) = delete;

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/endless").arg(m_port)); }
    qint64 sent() const { return m_sent; }
    // The client took nothing for a while: its buffers are full.
    bool held() const { return m_held; }
    // The reply ended: sent whole to its bound, or the client went.
    bool ended() const { return m_ended; }

private:
    void serve()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0) {
            m_ended = true;
            return;
        }
        const timeval wait{0, 100 * 1000};
        ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        QByteArray request;
        char buffer[4096];
        while (!m_stop && !request.contains("\r\n\r\n") && request.size() < 65536) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                break;
            if (got > 0)
                request.append(buffer, got);
        }
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
        ::send(client, head.constData(), static_cast<size_t>(head.size()), MSG_NOSIGNAL);
        const QByteArray piece(64 * 1024, 'x');
        while (!m_stop && m_sent < kBound) {
            const ssize_t put = ::send(client, piece.constData(), static_cast<size_t>(piece.size()), MSG_NOSIGNAL);
            if (put > 0) {
                m_sent += put;
            } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                m_held = true;
            } else {
                break;
            }
        }
        ::close(client);
        m_ended = true;
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_held{false};
    std::atomic<bool> m_ended{false};
    std::atomic<qint64> m_sent{0};
};

// The process's resident bytes now.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}
} // namespace

// The cap is checked on the UI thread; a busy UI thread once let Qt's network thread buffer an
// endless reply without bound (219-282 MB under load). Qt now reads only a piece ahead of the UI
// thread, so what the reply costs stays within the cap whatever the UI thread is doing.
TEST_F(HttpRequestTest, AnEndlessReplyCostsNoMoreThanTheCapWhileTheUiThreadIsBusy)
{
    constexpr qint64 cap = 8 * 1024 * 1024;
    constexpr qint64 margin = 16 * 1024 * 1024;
    AppConfig::setOverride(QStringLiteral("net.maxReplyBytes"), QString::number(cap));
    HttpRequestEndlessServer endless;
    HttpRequest request(endless.url());
    request.declarePublic();
    Outcome outcome;
    QObject::connect(&request, &HttpRequest::finished, [&] { ++outcome.finished; });
    QObject::connect(&request, &HttpRequest::failed, [&] { ++outcome.failed; });
    request.startAsynchronous();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return endless.sent() > 0; }, 10000));
    const qint64 before = residentBytes();
    // Held busy, events unserved, until the client takes no more or the reply ended: a short
    // sleep between looks spares the processor the other tests share, and a deadline ends a wait
    // that neither ever ends.
    QElapsedTimer busy;
    busy.start();
    while (!endless.held() && !endless.ended() && busy.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(endless.held() || endless.ended()) << "the client neither stopped taking nor ended the reply";
    const qint64 grown = residentBytes() - before;
    EXPECT_LT(grown, cap + margin) << "sent " << endless.sent();
    EXPECT_LT(endless.sent(), HttpRequestEndlessServer::kBound);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return outcome.finished + outcome.failed > 0; }, 20000));
    AppConfig::clearOverrides();
    EXPECT_EQ(outcome.finished, 1);
    EXPECT_TRUE(request.replyTooLarge());
    EXPECT_TRUE(request.responseData().isEmpty());
}

TEST(HttpRequestDecodeTextTest, TheBodyIsReadInTheCharsetItsTypeNames)
{
    const QByteArray latin1("caf\xe9", 4);
    const QByteArray utf16("\x00h\x00i", 4);
    const struct {
        const char* contentType;
        QByteArray body;
        QString text;
    } cases[] = {
        {"text/plain; charset=ISO-8859-1", latin1, QStringLiteral("café")},
        {"text/plain;CHARSET=\"utf-16be\"; q=1", utf16, QStringLiteral("hi")},
        {"text/plain", "\xe4\xb8\xad", QStringLiteral("中")},
        // A parameter whose name only ends in charset names nothing.
        {"text/plain; x-charset=utf-16be", "hi", QStringLiteral("hi")},
        {"text/plain; charset=no-such-set", "hi", QStringLiteral("hi")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpRequest::decodeText(c.body, c.contentType), c.text) << c.contentType;
}

// A barrier ends a quiet window only when answered: one that was refused or dropped never
// reached the server, so the wait fails at once rather than waiting out its time.
TEST(LoopbackBarrierTest, OnlyAnAnsweredBarrierEndsTheWindow)
{
    LoopbackServer live;
    ASSERT_TRUE(live.start());
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    QTcpServer dropping;
    ASSERT_TRUE(dropping.listen(QHostAddress::LocalHost));
    QObject::connect(&dropping, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = dropping.nextPendingConnection()) {
            socket->abort();
            socket->deleteLater();
        }
    });
    const auto at = [](quint16 port) { return QUrl(QStringLiteral("http://127.0.0.1:%1/__barrier").arg(port)); };
    constexpr int kTimeoutMs = 20000;
    const struct {
        const char* name;
        std::function<bool()> barrier;
        bool answered;
    } cases[] = {
        {"answered", [&] { return live.awaitBarrier(kTimeoutMs); }, true},
        {"refused", [&] { return LoopbackServer::awaitBarrierAt(at(closedPort), kTimeoutMs); }, false},
        {"dropped", [&] { return LoopbackServer::awaitBarrierAt(at(dropping.serverPort()), kTimeoutMs); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(c.barrier(), c.answered);
        EXPECT_LT(clock.elapsed(), kTimeoutMs / 2);
    }
    EXPECT_EQ(live.requestCount(), 0) << "the barrier is not recorded";
}

// A request the app started just before the barrier but could not send yet, every connection
// to its host busy, reaches the server before the barrier is answered.
TEST(LoopbackBarrierTest, ARequestHeldBackBeforeTheBarrierIsRecordedFirst)
{
    LoopbackServer live;
    ASSERT_TRUE(live.start());
    LoopbackResponse slow = LoopbackResponse::text("slow");
    slow.delayMs = 800;
    live.route("/busy", slow);
    live.route("/held", LoopbackResponse::text("held"));
    // Six answers held a while take every connection the network opens to one host and port.
    std::vector<std::unique_ptr<HttpRequest>> requests;
    for (const char* path : {"/busy", "/busy", "/busy", "/busy", "/busy", "/busy", "/held"}) {
        requests.push_back(std::make_unique<HttpRequest>(QUrl(live.url(QString::fromLatin1(path)))));
        requests.back()->declarePublic();
        requests.back()->startAsynchronous();
    }
    EXPECT_TRUE(live.awaitBarrier(20000));
    EXPECT_EQ(live.requestCount("/held"), 1);
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] {
            return std::all_of(
                requests.begin(), requests.end(), [](const auto& request) { return request->isFinished(); });
        },
        20000));
}

TEST(LoopbackTlsTest, TheTrustSettingNamesCertificatesBesideTheSystemOnes)
{
    const struct {
        QString setting;
        bool reached;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("/nonexistent.pem"), false},
        {QStringLiteral("/nonexistent.pem:") + TestSupport::certDir() + QStringLiteral("/test-cert.pem"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        // A server of its own each time: the network keeps what it learnt of a host and port.
        LoopbackServer server;
        ASSERT_TRUE(server.start(true));
        server.route("/secure", LoopbackResponse::text("tls"));
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), c.setting);
        HttpRequest request(QUrl(server.url("/secure")));
        const Outcome outcome = run(request);
        EXPECT_EQ(outcome.finished, c.reached ? 1 : 0);
        EXPECT_EQ(request.error(), c.reached ? HttpRequest::NoError : HttpRequest::ConnectionFailure);
        EXPECT_EQ(server.requestCount("/secure"), c.reached ? 1 : 0);
    }
    AppConfig::clearOverrides();
}

// Tests trust and forget the test certificate in turn while servers come and go on ports the
// system hands out again: a server on a port that an untrusted one held is still reached.
TEST(LoopbackTlsTest, TrustingTheCertificateHoldsForAPortAnUntrustedServerHeld)
{
    LoopbackServer::forgetTestCertificate();
    quint16 port = 0;
    {
        LoopbackServer untrusted;
        ASSERT_TRUE(untrusted.start(true));
        port = untrusted.port();
        HttpRequest request(QUrl(untrusted.url("/secure")));
        EXPECT_EQ(run(request).failed, 1);
    }
    LoopbackServer::trustTestCertificate();
    LoopbackServer server;
    ASSERT_TRUE(server.start(true, port));
    server.route("/secure", LoopbackResponse::text("tls"));
    HttpRequest request(QUrl(server.url("/secure")));
    EXPECT_EQ(run(request).finished, 1);
    EXPECT_EQ(server.requestCount("/secure"), 1);
    LoopbackServer::forgetTestCertificate();
}

TEST(LoopbackTlsTest, ServesOverTlsWithTheTestCertificate)
{
    LoopbackServer::trustTestCertificate();
    LoopbackServer server;
    ASSERT_TRUE(server.start(true));
    server.route("/secure", LoopbackResponse::text("tls"));
    HttpRequest request(QUrl(server.url("/secure")));
    EXPECT_EQ(run(request).finished, 1);
    EXPECT_EQ(request.responseString(), "tls");
    LoopbackServer::forgetTestCertificate();
}

} // namespace
