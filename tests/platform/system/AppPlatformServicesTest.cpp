#include "ForeignListener.h"
#include "NoFileAtPath.h"
#include "TestSupport.h"

#include "platform/base/ProcessExit.h"
#include "platform/system/AppInstance.h"
#include "platform/system/MapManager.h"
#include "platform/system/Reachability.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // Nobody runs over this test's folders yet.
    EXPECT_EQ(
        AppInstance::forwardToRunningInstance({{"url", "movanta://x"}}, 300), AppInstance::Forwarding::NobodyRuns);

    AppInstance instance;
    ASSERT_EQ(instance.becomeTheApp(), AppInstance::Listening::Listening);
    AppInstance second;
    EXPECT_EQ(second.becomeTheApp(), AppInstance::Listening::AnotherRuns) << "a second app must not take over";
    EXPECT_FALSE(second.isListening());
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

// A running app busy for longer than a start waits to connect still takes the start's message.
// One that accepted but did not take it (no answer in time, a refusal, a hang-up while it still
// listens) ends the start without it becoming a second app; only an app that quits (it hangs up
// and listens no more) leaves the start to become the app.
TEST(AppInstanceTest, ALaterStartTellsTakenFromNobodyRunsFromNotTaken)
{
    using Forwarding = AppInstance::Forwarding;
    struct Case {
        const char* name;
        unsigned long busyMs;
        QByteArray answer;
        bool quits;
        int answerWaitMs;
        Forwarding outcome;
    };
    const Case cases[] = {
        {"answers after longer than the start waits to connect", 300, "ok\n", false, 10000, Forwarding::Taken},
        {"answers after the wait", 300, "ok\n", false, 100, Forwarding::NoAnswer},
        {"refuses", 0, "refused\n", false, 10000, Forwarding::Refused},
        {"hangs up without a word and still listens", 0, QByteArray(), false, 10000, Forwarding::HungUp},
        {"hangs up without a word as it quits", 0, QByteArray(), true, 10000, Forwarding::NobodyRuns},
    };
    // Connecting to a listener takes no time; what the cases wait for is the running app's answer.
    constexpr int kConnectWaitMs = 100;
    const QString name = AppInstance::serverName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> listening = false;
        std::promise<void> forwarded;
        QByteArray received;
        // The running app in a thread of its own: this one blocks in the start's wait.
        std::unique_ptr<QThread> running(QThread::create([&, done = forwarded.get_future()] {
            QLocalServer server;
            QLocalServer::removeServer(name);
            listening = server.listen(name);
            if (!listening || !server.waitForNewConnection(10000))
                return;
            QLocalSocket* socket = server.nextPendingConnection();
            while (!received.contains('\n') && socket->waitForReadyRead(10000))
                received += socket->readAll();
            QThread::msleep(c.busyMs);
            if (c.quits)
                server.close();
            socket->write(c.answer);
            socket->waitForBytesWritten(1000);
            socket->disconnectFromServer();
            // Still there (or gone, as it quit) while the start looks for a listener again.
            done.wait_for(std::chrono::seconds(20));
        }));
        running->start();
        const bool up = TestSupport::waitUntil([&] { return listening.load(); });
        if (up) {
            QElapsedTimer waited;
            waited.start();
            EXPECT_EQ(AppInstance::forwardToRunningInstance({{"url", "movanta://x"}}, kConnectWaitMs, c.answerWaitMs),
                c.outcome);
            EXPECT_LT(waited.elapsed(), c.answerWaitMs + 2000);
        }
        forwarded.set_value();
        running->wait();
        ASSERT_TRUE(up);
        EXPECT_TRUE(received.startsWith(R"({"url":"movanta://x"})"));
    }
}

// Only root can put another user's listener in the app's place; wherever it came from, it is
// nobody to the app: never handed a message, not taken for the holder of the lock, and the start
// that becomes the app takes the place back.
TEST(AppInstanceTest, AnotherUsersListenerIsNobody)
{
    if (!ForeignListener::available()) {
        ASSERT_NE(qgetenv("CI"), "true") << "listening as another user needs root";
        GTEST_SKIP() << "listening as another user needs root";
    }
    ForeignListener foreign;
    ASSERT_TRUE(foreign.listenAt({AppInstance::serverName()}));
    EXPECT_FALSE(AppInstance::someoneListens(500));
    EXPECT_EQ(AppInstance::forwardToRunningInstance({{"url", "movantaalipay://SafePay?r=1"}}, 500, 500),
        AppInstance::Forwarding::NobodyRuns);

    // The lock held, as by an app that is quitting: the start waits for it to the end.
    const int held = ::open(QFile::encodeName(AppInstance::lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    QElapsedTimer waited;
    waited.start();
    AppInstance waiting;
    EXPECT_EQ(waiting.becomeTheApp(400), AppInstance::Listening::AnotherRuns);
    EXPECT_GE(waited.elapsed(), 400) << "another user's listener was taken for the lock's holder";
    ::close(held);

    AppInstance instance;
    ASSERT_EQ(instance.becomeTheApp(), AppInstance::Listening::Listening);
    EXPECT_TRUE(AppInstance::someoneListens(2000));
    EXPECT_TRUE(foreign.received().isEmpty()) << "handed: " << foreign.received().toStdString();
}

// No app can hold its lock through a link, a folder, a socket or a pipe: such a thing is set
// aside whole, and the lock made anew in its place.
TEST(AppInstanceTest, WhatIsNoFileAtTheLockIsSetAsideAndTheLockMadeAnew)
{
    using Kind = NoFileAtPath::Kind;
    const QString lock = AppInstance::lockPath();
    const QDir folder = QFileInfo(lock).dir();
    NoFileAtPath things;
    for (const Kind kind : {Kind::Folder, Kind::Link, Kind::DanglingLink, Kind::Socket, Kind::Pipe}) {
        SCOPED_TRACE(NoFileAtPath::nameOf(kind));
        QFile::remove(lock);
        ASSERT_TRUE(things.make(kind, lock));
        {
            AppInstance instance;
            EXPECT_EQ(instance.becomeTheApp(), AppInstance::Listening::Listening)
                << instance.errorString().toStdString();
            struct stat made = {};
            ASSERT_EQ(::lstat(QFile::encodeName(lock).constData(), &made), 0);
            EXPECT_TRUE(S_ISREG(made.st_mode));
        }
        const QStringList aside = folder.entryList({"instance.lock.aside-*"}, QDir::AllEntries | QDir::System);
        ASSERT_EQ(aside.size(), 1);
        if (kind == Kind::Folder) {
            EXPECT_TRUE(NoFileAtPath::folderKept(folder.filePath(aside.first())));
        }
        NoFileAtPath::remove(folder.filePath(aside.first()));
    }
    EXPECT_TRUE(things.outsideKept());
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
