#include "TestSupport.h"

#include "platform/base/ProcessExit.h"
#include "platform/system/AppInstance.h"
#include "platform/system/MapManager.h"
#include "platform/system/Reachability.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

TEST(ReachabilityTest, FirstReportFromTheEventLoopThenOnlyChanges)
{
    Reachability::NetworkStatus status = Reachability::ReachableViaWiFi;
    Reachability::setStatusSourceForTesting([&] { return status; });
    Reachability reachability("www.movanta.cn");
    QSignalSpy reports(&reachability, &Reachability::reachabilityChanged);

    reachability.refresh();
    EXPECT_EQ(reports.size(), 0) << "no report before the notifier runs";
    ASSERT_TRUE(reachability.startNotifier());
    EXPECT_EQ(reports.size(), 0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return reports.size() == 1; }));

    reachability.refresh();
    EXPECT_EQ(reports.size(), 1);
    status = Reachability::ReachableViaWWAN;
    reachability.refresh();
    EXPECT_EQ(reports.size(), 2);
    EXPECT_EQ(reachability.currentReachabilityStatus(), Reachability::ReachableViaWWAN);

    reachability.stopNotifier();
    status = Reachability::NotReachable;
    reachability.refresh();
    EXPECT_EQ(reports.size(), 2);
    Reachability::setStatusSourceForTesting({});
}

TEST(ReachabilityTest, MachineStatusIsOneOfTheThree)
{
    Reachability reachability("www.movanta.cn");
    const int status = reachability.currentReachabilityStatus();
    EXPECT_TRUE(status >= Reachability::NotReachable && status <= Reachability::ReachableViaWWAN);
}

TEST(AppInstanceTest, TakesOneMessagePerConnectionAndRefusesGarbage)
{
    // Nobody runs in this test's home yet.
    EXPECT_FALSE(AppInstance::forwardToRunningInstance({{"url", "movanta://x"}}, 300));

    AppInstance instance;
    ASSERT_TRUE(instance.listen());
    AppInstance second;
    EXPECT_FALSE(second.listen()) << "a second app in the same home must not take over";
    QSignalSpy messages(&instance, &AppInstance::messageReceived);

    struct Case {
        QByteArray sent;
        QByteArray answer;
        int messages;
    };
    const Case cases[] = {
        {R"({"url":"movantaalipay://SafePay?r=1"})"
         "\n",
            "ok\n", 1},
        {"not json\n", "refused\n", 1},
        {R"({"push":{"mvt":{"code":101}}})"
         "\n",
            "ok\n", 2},
    };
    for (const Case& c : cases) {
        QLocalSocket client;
        client.connectToServer(AppInstance::serverName());
        ASSERT_TRUE(TestSupport::waitUntil([&] { return client.state() == QLocalSocket::ConnectedState; }));
        client.write(c.sent);
        QByteArray answer;
        ASSERT_TRUE(TestSupport::waitUntil([&] {
            answer += client.readAll();
            return answer.contains('\n');
        }));
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(messages.size(), c.messages);
    }
    EXPECT_EQ(messages.at(0).at(0).toMap().value("url").toString(), "movantaalipay://SafePay?r=1");
    EXPECT_EQ(messages.at(1).at(0).toMap().value("push").toMap().value("mvt").toMap().value("code").toInt(), 101);
}

// A running app busy for longer than a start waits to connect still takes the start's message,
// and the start ends rather than becoming a second app; one that says nothing and hangs up
// took nothing.
TEST(AppInstanceTest, ALaterStartWaitsForABusyRunningAppsAnswer)
{
    struct Case {
        const char* name;
        unsigned long busyMs;
        QByteArray answer;
        bool taken;
    };
    const Case cases[] = {
        {"answers after three seconds", 3000, "ok\n", true},
        {"hangs up without a word", 0, QByteArray(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> listening = false;
        QByteArray received;
        // The running app in a thread of its own: this one blocks in the start's wait.
        std::thread running([&] {
            QLocalServer server;
            QLocalServer::removeServer(AppInstance::serverName());
            listening = server.listen(AppInstance::serverName());
            if (!listening || !server.waitForNewConnection(10000))
                return;
            QLocalSocket* socket = server.nextPendingConnection();
            while (!received.contains('\n') && socket->waitForReadyRead(10000))
                received += socket->readAll();
            QThread::msleep(c.busyMs);
            socket->write(c.answer);
            socket->waitForBytesWritten(1000);
            socket->disconnectFromServer();
        });
        const bool up = TestSupport::waitUntil([&] { return listening.load(); });
        if (up) {
            EXPECT_EQ(AppInstance::forwardToRunningInstance({{"url", "movanta://x"}}, 2000), c.taken);
        }
        running.join();
        ASSERT_TRUE(up);
        EXPECT_TRUE(received.startsWith(R"({"url":"movanta://x"})"));
    }
}

TEST(MapManagerTest, StartsOnceWithItsKey)
{
    MapManager manager;
    EXPECT_FALSE(manager.start(QString()));
    EXPECT_FALSE(manager.isStarted());
    EXPECT_TRUE(manager.start("0123456789ABCDEF0123456789ABCDEF01234567"));
    EXPECT_TRUE(manager.start("FFFF"));
    EXPECT_EQ(manager.key(), "0123456789ABCDEF0123456789ABCDEF01234567");
    EXPECT_EQ(manager.generalDelegate(), nullptr);
}

TEST(ProcessExitTest, HandlerTakesTheExit)
{
    int code = -1;
    ProcessExit::setHandlerForTesting([&](int c) { code = c; });
    ProcessExit::exit(3);
    EXPECT_EQ(code, 3);
    ProcessExit::setHandlerForTesting({});
}

} // namespace
