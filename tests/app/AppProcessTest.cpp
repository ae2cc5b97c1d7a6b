#include "BinaryPlistFiles.h"
#include "ForeignListener.h"
#include "FreshHome.h"
#include "NoFileAtPath.h"
#include "StartupPaths.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include "platform/base/BundleInfo.h"
#include "platform/net/HttpRequest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Ends a child process of this test, politely first.
void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

// The real app and the real stand-in, each a process of its own, in a home of their own.
class AppProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        logPath = home.filePath("requests.jsonl");
        standin.setProgram(QStringLiteral(MOVANTA_STANDIN_BINARY));
        standin.setArguments({"--port", "0", "--log", logPath});
        standin.start();
        ASSERT_TRUE(standin.waitForStarted(5000));
        QByteArray banner;
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] {
                banner += standin.readAllStandardOutput();
                return banner.count('\n') >= 2;
            },
            10000));
        const QRegularExpressionMatch match
            = QRegularExpression("^listening on http://127\\.0\\.0\\.1:(\\d+)").match(QString::fromUtf8(banner));
        ASSERT_TRUE(match.hasMatch()) << banner.toStdString();
        port = match.captured(1);
        const QRegularExpressionMatch tls
            = QRegularExpression("listening on https://127\\.0\\.0\\.1:(\\d+)").match(QString::fromUtf8(banner));
        ASSERT_TRUE(tls.hasMatch()) << banner.toStdString();

        // The stand-in names every host setting; the app gets them through its environment.
        QProcess printEnv;
        printEnv.start(
            QStringLiteral(MOVANTA_STANDIN_BINARY), {"--print-env", "--port", port, "--tls-port", tls.captured(1)});
        ASSERT_TRUE(printEnv.waitForFinished(10000));
        environment = QProcessEnvironment::systemEnvironment();
        for (const QString& line : QString::fromUtf8(printEnv.readAllStandardOutput()).split('\n')) {
            const QRegularExpressionMatch pair = QRegularExpression("^export (\\w+)=(.*)$").match(line.trimmed());
            if (pair.hasMatch())
                environment.insert(pair.captured(1), pair.captured(2));
        }
        ASSERT_TRUE(environment.contains("MOVANTA_HOST_STATISTICS"));
        FreshHome::point(environment, home.path());
        environment.insert("MOVANTA_STARTUP_INSTALLATIONDELAYSECONDS", "3");
        environment.insert("MOVANTA_LOCATION_FIXED", "39.9042,116.4074");
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    void TearDown() override
    {
        stop(app);
        stop(standin);
    }

    QString documentsPath() const { return home.filePath(".local/share/movanta/movanta/Documents"); }

    // The requests logged so far, in arrival order.
    QList<QJsonObject> requests() const
    {
        QList<QJsonObject> entries;
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return entries;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonDocument entry = QJsonDocument::fromJson(line);
            if (entry.isObject())
                entries.append(entry.object());
        }
        return entries;
    }
    int indexOf(const QString& path) const
    {
        const QList<QJsonObject> entries = requests();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i].value("path").toString() == path)
                return i;
        }
        return -1;
    }
    int count(const QString& path) const
    {
        int found = 0;
        for (const QJsonObject& entry : requests())
            found += entry.value("path").toString() == path ? 1 : 0;
        return found;
    }
    // Changes the running stand-in's switches, as a person would with curl.
    bool configureStandin(const QString& query) const
    {
        HttpRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/__standin/config?%2").arg(port, query)));
        request.declarePublic();
        request.startSynchronous();
        return request.isFinished() && request.responseStatusCode() == 200;
    }
    // One request to the running stand-in's plain port, answered in full.
    QJsonObject askStandin(const QString& pathAndQuery, const QByteArray& formBody = QByteArray()) const
    {
        HttpRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port, pathAndQuery)));
        // The test's own talk to the stand-in's plain side.
        request.declarePublic();
        if (!formBody.isNull()) {
            request.setRequestMethod(QStringLiteral("POST"));
            request.addRequestHeader("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
            request.setPostBody(formBody);
        }
        request.startSynchronous();
        return QJsonDocument::fromJson(request.responseData()).object();
    }
    bool waitForRequest(const QString& path, int timeoutMs = 20000)
    {
        return TestSupport::waitUntil([&] { return indexOf(path) >= 0; }, timeoutMs);
    }
    // The payment app's return for the order numbered sn, paid at the stand-in's gateway.
    QString paidReturn(const QString& sn) const
    {
        const QString order = askStandin(QStringLiteral("/go.php?order_sn=%1&channel=www&pay_id=6&mode=1").arg(sn))
                                  .value("data")
                                  .toString();
        const QString result = askStandin(QStringLiteral("/gateway/pay.php"), "order=" + QUrl::toPercentEncoding(order))
                                   .value("result")
                                   .toString();
        if (order.isEmpty() || result.isEmpty())
            return QString();
        return QStringLiteral("movantaalipay://SafePay?resultStatus=9000&result=")
            + QString::fromLatin1(QUrl::toPercentEncoding(result));
    }
    // The order's state as the service tells it.
    QString orderState(const QString& sn) const
    {
        return askStandin(QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + sn)
            .value("data")
            .toObject()
            .value("st")
            .toString();
    }

    // A later start with the push of order MV2026121400017 opened from outside; its exit code.
    int startWithOpenedPush(const QProcessEnvironment& environment) const
    {
        QFile payload(home.filePath("push_opened.json"));
        if (!payload.open(QIODevice::WriteOnly))
            return -1;
        payload.write(R"({"aps":{"alert":"订单已确认"},"mvt":{"code":101,"data":{"sn":"MV2026121400017"}}})");
        payload.close();
        QProcess later;
        later.setProcessEnvironment(environment);
        later.start(QStringLiteral(MOVANTA_APP_BINARY), {"--push", payload.fileName()});
        if (!later.waitForFinished(15000))
            return -1;
        return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
    }

    QTemporaryDir home;
    QString logPath;
    QString port;
    QProcessEnvironment environment;
    QProcess standin;
    QProcess app;
};

TEST_F(AppProcessTest, StartsReportsAndReachesHomeAgainstTheStandin)
{
    // A crash of an earlier run waits in Documents.
    ASSERT_TRUE(QDir().mkpath(documentsPath()));
    QFile crashLog(documentsPath() + "/Log.txt");
    ASSERT_TRUE(crashLog.open(QIODevice::WriteOnly));
    crashLog.write("Hardware Model:\tx86_64\n\nSignal Name:\tSIGSEGV\n");
    crashLog.close();

    app.start(QStringLiteral(MOVANTA_APP_BINARY), {});
    ASSERT_TRUE(app.waitForStarted(5000));

    // Home reached: its carousel asks for the advertising pictures.
    ASSERT_TRUE(waitForRequest(StartupPaths::kAdvertising)) << "no home screen";
    // No page was opened, so the web engine is neither linked nor loaded.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(app.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("libQt6Widgets"));
    EXPECT_FALSE(mapped.contains("WebEngine"));
    ASSERT_TRUE(waitForRequest(StartupPaths::kInstallation));
    const QList<QJsonObject> entries = requests();
    QStringList paths;
    QList<QJsonObject> reports;
    QString timeline;
    // The location fix may ask the geocoding service at any moment; it is no report.
    for (const QJsonObject& entry : entries) {
        if (!entry.value("path").toString().startsWith("/maps/")) {
            paths.append(entry.value("path").toString());
            reports.append(entry);
            timeline += QStringLiteral("%1@%2 ")
                            .arg(entry.value("path").toString())
                            .arg(entry.value("elapsedMs").toDouble());
        }
    }
    ASSERT_GE(paths.size(), 4);
    // Both leave first, at once, on connections of their own. The crash upload is a POST,
    // whose body may trail its head on the loopback by a delayed acknowledgement, so the
    // version check and even the usage report it unblocks can arrive before it does.
    EXPECT_TRUE(paths.first() == StartupPaths::kCrash || paths.first() == StartupPaths::kVersion)
        << timeline.toStdString();
    EXPECT_TRUE(paths.contains(StartupPaths::kCrash)) << timeline.toStdString();
    EXPECT_GT(paths.indexOf(StartupPaths::kUsage), paths.indexOf(StartupPaths::kVersion));
    EXPECT_GT(paths.indexOf(StartupPaths::kAdvertising), paths.indexOf(StartupPaths::kUsage));
    const QJsonObject version = reports[paths.indexOf(StartupPaths::kVersion)];
    const QJsonObject installation = reports[paths.indexOf(StartupPaths::kInstallation)];
    EXPECT_EQ(installation.value("method").toString(), "POST");
    // The count waits its three seconds from the version check's start; on a loaded machine that
    // check's TLS handshake can take it a second to arrive.
    EXPECT_GE(installation.value("elapsedMs").toDouble() - version.value("elapsedMs").toDouble(), 2000.0);
    // The server took the crash log, so the app let go of it.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !QFile::exists(documentsPath() + "/Log.txt"); }));

    // A later start hands its push over to the running app and ends. Marked active, the push
    // came while the app was in use: only its notice shows, and nothing is looked up yet.
    const auto handOverPush = [&](const QByteArray& sn, const QStringList& switches) {
        QFile payload(home.filePath("push_" + QString::fromLatin1(sn) + ".json"));
        ASSERT_TRUE(payload.open(QIODevice::WriteOnly));
        payload.write(R"({"aps":{"alert":"订单已确认"},"mvt":{"code":101,"data":{"sn":")" + sn + R"("}}})");
        payload.close();
        QProcess later;
        later.setProcessEnvironment(environment);
        later.start(QStringLiteral(MOVANTA_APP_BINARY), QStringList{"--push", payload.fileName()} + switches);
        ASSERT_TRUE(later.waitForFinished(10000));
        EXPECT_EQ(later.exitCode(), 0);
    };
    handOverPush("MV2026121400099", {"--active"});
    handOverPush("MV2026121400017", {});
    ASSERT_TRUE(waitForRequest(StartupPaths::kOrderDetails));
    EXPECT_TRUE(requests()[indexOf(StartupPaths::kOrderDetails)].value("query").toString().contains("MV2026121400017"));
    EXPECT_EQ(count(StartupPaths::kOrderDetails), 1);

    // So does a URL; the running app is still there afterwards.
    QProcess third;
    third.setProcessEnvironment(environment);
    third.start(QStringLiteral(MOVANTA_APP_BINARY), {"movantaalipay://SafePay?result=9000"});
    ASSERT_TRUE(third.waitForFinished(10000));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_EQ(app.state(), QProcess::Running);
}

TEST_F(AppProcessTest, WritesTheMarksOfTheStartUpBenchmarkInTheirOrder)
{
    environment.insert("MOVANTA_STARTUP_MARKS", "1");
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 before
        = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
              .count();
    app.start(QStringLiteral(MOVANTA_APP_BINARY), {});
    ASSERT_TRUE(app.waitForStarted(5000));
    QMap<QString, qint64> marks;
    QMap<QString, qint64> cpu;
    QByteArray output;
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            output += app.readAllStandardError();
            for (const QByteArray& line : output.split('\n')) {
                const QList<QByteArray> parts = line.split(' ');
                if (parts.size() == 4 && parts[0] == "movanta-mark") {
                    marks.insert(QString::fromLatin1(parts[1]), parts[2].toLongLong());
                    cpu.insert(QString::fromLatin1(parts[1]), parts[3].toLongLong());
                }
            }
            return marks.contains("home");
        },
        20000))
        << output.toStdString();
    // On the clock every process reads, after this test started the app, in start-up order.
    EXPECT_GT(marks.value("main"), before);
    EXPECT_GT(marks.value("first-frame"), marks.value("main"));
    EXPECT_GT(marks.value("home"), marks.value("first-frame"));
    EXPECT_EQ(marks.size(), 3) << output.toStdString();
    // With the CPU time the process had used by then.
    EXPECT_GT(cpu.value("main"), 0);
    EXPECT_GE(cpu.value("home"), cpu.value("first-frame"));
}

TEST_F(AppProcessTest, ARealCrashIsUploadedAtTheNextStartAndLetGoOnlyWhenTaken)
{
    const QString logFile = documentsPath() + "/Log.txt";
    const auto startAndReachHome = [&] {
        const int before = count(StartupPaths::kAdvertising);
        app.start(QStringLiteral(MOVANTA_APP_BINARY), {});
        ASSERT_TRUE(app.waitForStarted(5000));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return count(StartupPaths::kAdvertising) > before; }, 20000))
            << "no home screen";
    };

    startAndReachHome();
    EXPECT_EQ(count(StartupPaths::kCrash), 0);
    ::kill(static_cast<pid_t>(app.processId()), SIGSEGV);
    ASSERT_TRUE(app.waitForFinished(10000));
    EXPECT_EQ(app.exitStatus(), QProcess::CrashExit);
    QFile written(logFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "no Log.txt in " << documentsPath().toStdString();
    const QByteArray crash = written.readAll();
    written.close();
    EXPECT_TRUE(crash.startsWith("Hardware Model:\t")) << crash.toStdString();
    EXPECT_TRUE(crash.contains("\nSignal Name:\tSIGSEGV\n")) << crash.toStdString();

    // Refused, the log stays for the next start.
    ASSERT_TRUE(configureStandin("refuse=" + StartupPaths::kCrash));
    startAndReachHome();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return count(StartupPaths::kCrash) == 1; }));
    const QJsonObject refused = requests()[indexOf(StartupPaths::kCrash)];
    EXPECT_EQ(refused.value("method").toString(), "POST");
    EXPECT_EQ(refused.value("outcome").toString(), "refused");
    QUrlQuery form(refused.value("body").toString());
    for (const char* field : {"imei", "st", "software_version", "system_version", "market_id", "log"})
        EXPECT_TRUE(form.hasQueryItem(QString::fromLatin1(field))) << field;
    EXPECT_EQ(form.queryItemValue("log", QUrl::FullyDecoded), QString::fromUtf8(crash));
    EXPECT_EQ(form.queryItemValue("software_version"), BundleInfo::stringForKey("CFBundleShortVersionString"));
    stop(app);
    EXPECT_TRUE(QFile::exists(logFile));

    // Taken, it is gone.
    ASSERT_TRUE(configureStandin("refuse="));
    startAndReachHome();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return count(StartupPaths::kCrash) == 2; }));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !QFile::exists(logFile); }));
}

// Stores left nested 30,000 deep or built to expand without end, as a damaged disk or another
// program could leave them, once overflowed the stack at start: each now reads as a damaged file.
TEST_F(AppProcessTest, StoresBuiltToOverflowOrExpandReadAsDamagedAndHomeIsReached)
{
    const QString privatePath = home.filePath(".local/share/movanta/movanta/Private");
    ASSERT_TRUE(QDir().mkpath(documentsPath()) && QDir().mkpath(privatePath));
    ASSERT_TRUE(
        QFile::setPermissions(privatePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray deep = BinaryPlistFiles::chain(30000);
    const QByteArray expanding = BinaryPlistFiles::doubling(40);
    const QList<std::pair<QString, QByteArray>> stores{{documentsPath() + "/pref_movanta.plist", deep},
        {documentsPath() + "/PendingSubmissions.plist", expanding}, {privatePath + "/keychain.plist", deep},
        {privatePath + "/UserDefaults.plist", expanding}};
    for (const auto& [path, bytes] : stores) {
        QFile store(path);
        ASSERT_TRUE(store.open(QIODevice::WriteOnly)) << path.toStdString();
        store.write(bytes);
    }

    app.start(QStringLiteral(MOVANTA_APP_BINARY), {});
    ASSERT_TRUE(app.waitForStarted(5000));
    ASSERT_TRUE(waitForRequest(StartupPaths::kAdvertising)) << "no home screen";
    EXPECT_EQ(app.state(), QProcess::Running);
}

// The real app after a run killed in its writes: the copies beside its stores, its private
// files and its caches' entries go once home is up; a user's database, other programs' files
// that only look like copies and the map's cache stay.
TEST_F(AppProcessTest, TheStartRemovesOnlyTheCopiesItsOwnWritesLeft)
{
    const QString privatePath = home.filePath(".local/share/movanta/movanta/Private");
    const QString caches = home.filePath(".cache/movanta/movanta");
    const QString digest = QStringLiteral("0cc175b9c0f1b6a831c399e269772661");
    const QStringList copies
        = {documentsPath() + "/PendingSubmissions.plist.Ab12Cd", documentsPath() + "/loginpref_movanta.plist.q1W2e3",
            privatePath + "/keychain.plist.Zz9Yy8", privatePath + "/PayReturns.json.a1B2c3",
            caches + "/images/" + digest + ".x1Y2z3", caches + "/buffer/" + digest + ".Ab12Cd"};
    const QStringList kept = {documentsPath() + "/movanta.sqlite", documentsPath() + "/orders.backup",
        documentsPath() + "/app.config", caches + "/map/" + digest + ".x1Y2z3", caches + "/images/" + digest};
    for (const QString& path : copies + kept) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write("13800138000");
    }

    app.start(QStringLiteral(MOVANTA_APP_BINARY), {});
    ASSERT_TRUE(app.waitForStarted(5000));
    ASSERT_TRUE(waitForRequest(StartupPaths::kAdvertising)) << "no home screen";
    EXPECT_TRUE(TestSupport::waitUntil([&] {
        return std::none_of(copies.begin(), copies.end(), [](const QString& path) { return QFile::exists(path); });
    }));
    for (const QString& path : copies)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    for (const QString& path : kept)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

// A gigabyte where the main store and the crash log lie, sparse so that it costs the disk nothing:
// the store's trailer claiming an object for each byte once ended the app at every start. Each is
// now a damaged file, told from its size or its trailer before anything is made for it.
TEST_F(AppProcessTest, GigabyteStoreAndCrashLogReadAsDamagedAndHomeIsReached)
{
    constexpr qint64 gigabyte = qint64(1) << 30;
    ASSERT_TRUE(QDir().mkpath(documentsPath()));
    const QString store = documentsPath() + "/pref_movanta.plist";
    ASSERT_TRUE(BinaryPlistFiles::writeClaimingEveryByte(store, gigabyte));
    QFile crashLog(documentsPath() + "/Log.txt");
    ASSERT_TRUE(crashLog.open(QIODevice::WriteOnly) && crashLog.resize(gigabyte));
    crashLog.close();

    app.start(QStringLiteral(MOVANTA_APP_BINARY), {});
    ASSERT_TRUE(app.waitForStarted(5000));
    ASSERT_TRUE(waitForRequest(StartupPaths::kAdvertising)) << "no home screen";
    EXPECT_EQ(app.state(), QProcess::Running);
    EXPECT_EQ(QFileInfo(store + ".corrupt").size(), gigabyte);
}

// Whatever lies where the preferences, the keychain's store and its lock or the crash log lie, the
// app reaches home and keeps the device's item and a crash's report. A pipe there once held every
// start, waiting for a writer that never came; a folder at the lock failed every keychain write
// after five seconds, as did an empty lock made just before the write, and one at the log dropped
// every report.
TEST_F(AppProcessTest, OddFilesInPlaceOfTheStoresTheLockAndTheCrashLogAreSetAsideAndHomeIsReached)
{
    NoFileAtPath things;
    for (const NoFileAtPath::Kind kind : NoFileAtPath::kLeftBehind) {
        SCOPED_TRACE(NoFileAtPath::nameOf(kind));
        QTemporaryDir rowHome;
        ASSERT_TRUE(rowHome.isValid());
        QProcessEnvironment rowEnvironment = environment;
        FreshHome::point(rowEnvironment, rowHome.path());
        const QString documents = rowHome.filePath(".local/share/movanta/movanta/Documents");
        const QString privatePath = rowHome.filePath(".local/share/movanta/movanta/Private");
        ASSERT_TRUE(QDir().mkpath(documents) && QDir().mkpath(privatePath));
        ASSERT_TRUE(QFile::setPermissions(
            privatePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QString keychain = privatePath + "/keychain.plist";
        const QString crashLog = documents + "/Log.txt";
        for (const QString& path : {documents + "/pref_movanta.plist", keychain, keychain + ".lock", crashLog})
            ASSERT_TRUE(things.make(kind, path)) << path.toStdString();

        const int before = count(StartupPaths::kAdvertising);
        app.setProcessEnvironment(rowEnvironment);
        app.start(QStringLiteral(MOVANTA_APP_BINARY), {});
        ASSERT_TRUE(app.waitForStarted(5000));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return count(StartupPaths::kAdvertising) > before; }, 20000))
            << "no home screen";
        EXPECT_EQ(app.state(), QProcess::Running);
        EXPECT_TRUE(TestSupport::waitUntil([&] { return QFileInfo(keychain).isFile(); }, 20000)) << "no device item";

        ::kill(static_cast<pid_t>(app.processId()), SIGSEGV);
        ASSERT_TRUE(app.waitForFinished(10000));
        QFile written(crashLog);
        EXPECT_TRUE(QFileInfo(crashLog).isFile() && !QFileInfo(crashLog).isSymLink());
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "no crash log";
        EXPECT_TRUE(written.readAll().contains("\nSignal Name:\tSIGSEGV\n"));
    }
    EXPECT_EQ(count(StartupPaths::kCrash), 0);
}

// A link in a store's place once had the store read what it led to and write over it: run as
// root, the keychain's store replaced the machine's /dev/zero. The link goes, what it led to stays.
TEST_F(AppProcessTest, LinksInPlaceOfStoresAreReplacedAndWhatTheyLedToStays)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QByteArray notes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                             "<key>MessagePush</key><true/></dict></plist>\n";
    const QByteArray secret = "the user's own";
    const QList<std::pair<QString, QByteArray>> targets{
        {outside.filePath("notes.plist"), notes}, {outside.filePath("secret.txt"), secret}};
    for (const auto& [path, bytes] : targets) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString privatePath = home.filePath(".local/share/movanta/movanta/Private");
    ASSERT_TRUE(QDir().mkpath(documentsPath()) && QDir().mkpath(privatePath));
    ASSERT_TRUE(
        QFile::setPermissions(privatePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QStringList stores{documentsPath() + "/pref_movanta.plist", privatePath + "/keychain.plist"};
    ASSERT_TRUE(QFile::link(targets[0].first, stores[0]));
    ASSERT_TRUE(QFile::link(targets[1].first, stores[1]));

    app.start(QStringLiteral(MOVANTA_APP_BINARY), {});
    ASSERT_TRUE(app.waitForStarted(5000));
    ASSERT_TRUE(waitForRequest(StartupPaths::kAdvertising)) << "no home screen";
    // The start writes both: the device's item, and the installation's marks once reported.
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] {
            return std::all_of(stores.begin(), stores.end(), [](const QString& store) {
                const QFileInfo info(store);
                return info.isFile() && !info.isSymLink();
            });
        },
        20000));
    for (const auto& [path, bytes] : targets) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes) << path.toStdString();
    }
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files).size(), 2);
}

// The single-instance socket once lay in the shared temporary folder under a name anyone could
// work out, and a start handed its message, a payment's return, to whoever listened there. It
// lies beside the lock; where that path is too long for a socket, in the user's runtime folder
// when that is the user's alone; else in a folder of the user's in the temporary folder. Either
// way its folder is the user's alone, and a later start finds it by the same rule.
TEST_F(AppProcessTest, TheSocketLiesInAFolderOfTheUsersAloneAndALaterStartFindsIt)
{
    const QString longData = home.filePath(QString(64, QLatin1Char('d')));
    const QString runtime = home.filePath("run");
    const QString openRuntime = home.filePath("open");
    const QString elsewhere = home.filePath("elsewhere");
    for (const QString& path : {runtime, openRuntime, elsewhere})
        ASSERT_TRUE(QDir().mkpath(path));
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(runtime, ownerOnly) && QFile::setPermissions(elsewhere, ownerOnly));
    ASSERT_TRUE(QFile::setPermissions(openRuntime, ownerOnly | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString tempPlace = home.filePath(QStringLiteral("movanta-%1").arg(::geteuid()));
    enum class Where { BesideTheLock, Runtime, Temporary, Nowhere };
    struct Case {
        const char* name;
        QString dataHome;
        QString runtime;
        Where where;
    };
    const Case cases[] = {
        {"beside the lock", home.filePath(".local/share"), runtime, Where::BesideTheLock},
        {"in the runtime folder", longData, runtime, Where::Runtime},
        {"in the temporary folder", longData, openRuntime, Where::Temporary},
        {"nowhere, a link in the temporary folder's place", longData, openRuntime, Where::Nowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString privatePath = c.dataHome + "/movanta/movanta/Private";
        ASSERT_TRUE(QDir().mkpath(privatePath) && QFile::setPermissions(privatePath, ownerOnly));
        const QString dataFolder = QFileInfo(privatePath).canonicalFilePath();
        const QString name = QStringLiteral("movanta-")
            + QString::fromLatin1(
                QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Md5).toHex().left(16));
        QString folder;
        QString place;
        switch (c.where) {
        case Where::BesideTheLock:
            folder = dataFolder;
            place = folder + "/instance.socket";
            break;
        case Where::Runtime:
            folder = c.runtime;
            place = folder + "/" + name;
            break;
        case Where::Temporary:
            folder = tempPlace;
            place = folder + "/" + name;
            break;
        case Where::Nowhere:
            ASSERT_TRUE(QDir(tempPlace).removeRecursively());
            ASSERT_TRUE(QFile::link(elsewhere, tempPlace));
            break;
        }
        // A listener of the user's own where the socket once lay.
        QLocalServer old;
        ASSERT_TRUE(old.listen(home.filePath(name)));

        QProcessEnvironment environment = this->environment;
        environment.insert("XDG_DATA_HOME", c.dataHome);
        environment.insert("XDG_RUNTIME_DIR", c.runtime);
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::SeparateChannels);
        const int homes = count(StartupPaths::kAdvertising);
        app.start(QStringLiteral(MOVANTA_APP_BINARY), {"movantaalipay://SafePay?result=9000"});
        ASSERT_TRUE(app.waitForStarted(5000));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return count(StartupPaths::kAdvertising) > homes; }, 20000))
            << "no home screen";
        EXPECT_FALSE(old.hasPendingConnections()) << "the start looked for the app where the socket once lay";
        if (place.isEmpty()) {
            EXPECT_TRUE(QDir(elsewhere).isEmpty());
            EXPECT_TRUE(TestSupport::waitUntil(
                [&] { return app.readAllStandardError().contains("cannot take the single-instance socket"); }));
            QFile::remove(tempPlace);
            stop(app);
            continue;
        }
        struct stat socketFile = {};
        struct stat socketFolder = {};
        ASSERT_EQ(::lstat(QFile::encodeName(place).constData(), &socketFile), 0) << place.toStdString();
        EXPECT_TRUE(S_ISSOCK(socketFile.st_mode));
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &socketFolder), 0);
        EXPECT_TRUE(S_ISDIR(socketFolder.st_mode));
        EXPECT_EQ(socketFolder.st_uid, ::geteuid());
        EXPECT_EQ(socketFolder.st_mode & 0777, 0700u);

        // A later start over the same files finds the app by the same rule.
        const int details = count(StartupPaths::kOrderDetails);
        EXPECT_EQ(startWithOpenedPush(environment), 0) << "the later start did not hand over";
        EXPECT_TRUE(TestSupport::waitUntil([&] { return count(StartupPaths::kOrderDetails) > details; }));
        stop(app);
    }
}

// Only root can put another user's listener in the app's place; as any listener of another
// user, wherever the app would look for itself, it once took a start's message and kept it. It
// is nobody: never handed a message, and the start becomes the app and takes the place back.
TEST_F(AppProcessTest, AnotherUsersListenerIsNeverHandedAMessage)
{
    if (!ForeignListener::available()) {
        ASSERT_NE(qgetenv("CI"), "true") << "listening as another user needs root";
        GTEST_SKIP() << "listening as another user needs root";
    }
    const QString privatePath = home.filePath(".local/share/movanta/movanta/Private");
    ASSERT_TRUE(QDir().mkpath(privatePath));
    ASSERT_TRUE(
        QFile::setPermissions(privatePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString dataFolder = QFileInfo(privatePath).canonicalFilePath();
    const QString oldPlace = home.filePath(QStringLiteral("movanta-")
        + QString::fromLatin1(QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Md5).toHex().left(16)));
    const QString place = dataFolder + "/instance.socket";
    ForeignListener foreign;
    ASSERT_TRUE(foreign.listenAt({place, oldPlace}));
    // Moved, its socket still listens, as the other user's.
    QLocalSocket probe;
    probe.connectToServer(place);
    ASSERT_TRUE(probe.waitForConnected(2000));
    struct ucred peer = {};
    socklen_t length = sizeof(peer);
    ASSERT_EQ(::getsockopt(int(probe.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length), 0);
    EXPECT_EQ(peer.uid, ForeignListener::kUid);
    probe.abort();

    ASSERT_TRUE(configureStandin(QStringLiteral("payNotifyMs=600000")));
    const QString paid = paidReturn(QStringLiteral("131107600003"));
    ASSERT_FALSE(paid.isEmpty());
    app.start(QStringLiteral(MOVANTA_APP_BINARY), {paid});
    ASSERT_TRUE(app.waitForStarted(5000));
    ASSERT_TRUE(waitForRequest(StartupPaths::kAdvertising)) << "no home screen";
    EXPECT_TRUE(waitForRequest(QStringLiteral("/alipayMobile_respond.php"))) << "the return was not verified";

    QProcess later;
    later.setProcessEnvironment(environment);
    later.start(QStringLiteral(MOVANTA_APP_BINARY), {"movantaalipay://SafePay?result=9000"});
    ASSERT_TRUE(later.waitForFinished(15000)) << "the later start went on as a second app";
    EXPECT_EQ(later.exitCode(), 0) << "the app did not take its place back";
    EXPECT_EQ(app.state(), QProcess::Running);
    EXPECT_TRUE(foreign.received().isEmpty()) << "handed: " << foreign.received().toStdString();
}

TEST(DesktopEntryTest, DeclaresEveryUrlSchemeOfTheBundle)
{
    QFile file(QStringLiteral(MOVANTA_DESKTOP_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList types;
    QString exec;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith("MimeType="))
            types = line.mid(9).split(';', Qt::SkipEmptyParts);
        if (line.startsWith("Exec="))
            exec = line.mid(5);
    }
    const QStringList schemes = BundleInfo::urlSchemes();
    ASSERT_FALSE(schemes.isEmpty());
    for (const QString& scheme : schemes)
        EXPECT_TRUE(types.contains("x-scheme-handler/" + scheme)) << scheme.toStdString();
    EXPECT_TRUE(exec.contains("%u"));
}

TEST_F(AppProcessTest, ANewsPushOpensTheFeedbackConversation)
{
    // The user opened a news push of sub-code 1 from outside: the app starts with it.
    QFile payload(home.filePath("push_feedback.json"));
    ASSERT_TRUE(payload.open(QIODevice::WriteOnly));
    payload.write(R"({"aps":{"alert":"客服回复了您的意见"},"mvt":{"code":901}})");
    payload.close();
    app.start(QStringLiteral(MOVANTA_APP_BINARY), {"--push", payload.fileName()});
    ASSERT_TRUE(waitForRequest(QStringLiteral("/Interface/iOS/FeedbackList.php")));
    const QJsonObject list = requests()[indexOf(QStringLiteral("/Interface/iOS/FeedbackList.php"))];
    EXPECT_TRUE(list.value("query").toString().endsWith("&all=1")) << list.value("query").toString().toStdString();
    EXPECT_TRUE(waitForRequest(QStringLiteral("/Interface/iOS/FeedbackListMark.php")));
}

} // namespace

TEST_F(AppProcessTest, AGatewaysReturnStartsTheAppWhichHasItVerified)
{
    // The provider's own notice to the merchant comes later: the app's verification pays.
    ASSERT_TRUE(configureStandin(QStringLiteral("payNotifyMs=600000")));
    const QString sn = QStringLiteral("131107600003");
    const QString paid = paidReturn(sn);
    ASSERT_FALSE(paid.isEmpty());

    // The payment app returns by running the app with its return, which starts the app.
    app.setProgram(QStringLiteral(MOVANTA_APP_BINARY));
    app.setArguments({paid});
    app.start();
    ASSERT_TRUE(app.waitForStarted(5000));
    ASSERT_TRUE(waitForRequest(QStringLiteral("/alipayMobile_respond.php")));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return orderState(sn) == QStringLiteral("已支付"); }, 20000));
    const QJsonObject verify = requests().at(indexOf(QStringLiteral("/alipayMobile_respond.php")));
    EXPECT_EQ(verify.value("method").toString(), "POST");
    EXPECT_EQ(verify.value("outcome").toString(), "served");
}

// A running app that is stopped still accepts a later start's connection, but cannot answer. The
// start once gave up waiting and became a second app over the same files, which verified the
// return; the first verified it again once it ran. The start now ends within its wait without
// keeping the return, which waits in the running app's socket and is verified once when it runs.
TEST_F(AppProcessTest, AStartMeetingAStoppedAppEndsAndTheAppVerifiesTheReturnOnce)
{
    ASSERT_TRUE(configureStandin(QStringLiteral("payNotifyMs=600000")));
    const QString sn = QStringLiteral("131107600003");
    app.start(QStringLiteral(MOVANTA_APP_BINARY), {});
    ASSERT_TRUE(app.waitForStarted(5000));
    ASSERT_TRUE(waitForRequest(StartupPaths::kAdvertising)) << "no home screen";
    const QString paid = paidReturn(sn);
    ASSERT_FALSE(paid.isEmpty());

    const auto pid = static_cast<pid_t>(app.processId());
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    const auto resumed = qScopeGuard([pid] { ::kill(pid, SIGCONT); });
    QProcessEnvironment impatient = environment;
    impatient.insert("MOVANTA_INSTANCE_ANSWERSECONDS", "2");
    QProcess later;
    later.setProcessEnvironment(impatient);
    later.start(QStringLiteral(MOVANTA_APP_BINARY), {paid});
    ASSERT_TRUE(later.waitForFinished(15000)) << "the later start went on as a second app";
    EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later.exitCode(), 3);
    EXPECT_TRUE(later.readAllStandardError().contains("movanta: the running app did not answer within 2 s"));
    EXPECT_EQ(count(QStringLiteral("/alipayMobile_respond.php")), 0);
    EXPECT_FALSE(QFile::exists(home.filePath(".local/share/movanta/movanta/Private/PayReturns.json")));

    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return orderState(sn) == QStringLiteral("已支付"); }, 20000));
    EXPECT_EQ(count(QStringLiteral("/alipayMobile_respond.php")), 1);
    EXPECT_EQ(app.state(), QProcess::Running);
}

// Two first starts at once could both take the socket's place and both run over the same files.
// A link, a folder or a socket at the lock once ended every start: it is set aside by one of
// them, which makes the lock anew, and the other never moves that lock away.
TEST_F(AppProcessTest, OfTwoFirstStartsAtOnceOneIsTheAppAndTheOtherHandsOver)
{
    const QString privatePath = home.filePath(".local/share/movanta/movanta/Private");
    ASSERT_TRUE(QDir().mkpath(privatePath));
    ASSERT_TRUE(
        QFile::setPermissions(privatePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QDir folder(privatePath);
    const QString lock = folder.filePath("instance.lock");
    using Kind = NoFileAtPath::Kind;
    NoFileAtPath things;
    const std::optional<Kind> atTheLock[] = {std::nullopt, Kind::Folder, Kind::Link, Kind::Socket};
    for (const std::optional<Kind>& kind : atTheLock) {
        SCOPED_TRACE(kind ? NoFileAtPath::nameOf(*kind) : "nothing");
        QFile::remove(lock);
        ASSERT_TRUE(!kind || things.make(*kind, lock));
        QProcess other;
        const auto stopped = qScopeGuard([&] {
            stop(other);
            stop(app);
        });
        other.setProcessEnvironment(environment);
        other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const int homes = count(StartupPaths::kAdvertising);
        app.start(QStringLiteral(MOVANTA_APP_BINARY), {});
        other.start(QStringLiteral(MOVANTA_APP_BINARY), {});
        ASSERT_TRUE(app.waitForStarted(5000) && other.waitForStarted(5000));

        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return app.state() == QProcess::NotRunning || other.state() == QProcess::NotRunning; }, 40000))
            << "two apps run";
        QProcess& ended = app.state() == QProcess::NotRunning ? app : other;
        QProcess& running = &ended == &app ? other : app;
        EXPECT_EQ(ended.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(ended.exitCode(), 0) << "the other start did not hand over";
        ASSERT_TRUE(TestSupport::waitUntil([&] { return count(StartupPaths::kAdvertising) > homes; }, 20000))
            << "no home screen";
        EXPECT_EQ(running.state(), QProcess::Running);
        EXPECT_TRUE(QFileInfo(lock).isFile() && !QFileInfo(lock).isSymLink());
        const QStringList aside = folder.entryList({"instance.lock.aside-*"}, QDir::AllEntries | QDir::System);
        EXPECT_EQ(aside.size(), kind ? 1 : 0) << aside.join(' ').toStdString();
        for (const QString& entry : aside)
            NoFileAtPath::remove(folder.filePath(entry));
    }
    EXPECT_TRUE(things.outsideKept());

    // Where no lock can be made at all, the start still says so and ends.
    ASSERT_TRUE(QDir(privatePath).removeRecursively());
    QFile blocking(privatePath);
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    app.setProcessChannelMode(QProcess::SeparateChannels);
    app.start(QStringLiteral(MOVANTA_APP_BINARY), {});
    ASSERT_TRUE(app.waitForFinished(20000));
    EXPECT_EQ(app.exitCode(), 1);
    EXPECT_TRUE(app.readAllStandardError().contains("movanta: cannot take the single-instance lock"));
}

// tools/run.sh gives the app a home of each run's while its files stay where they are; a start
// from another terminal, with the user's own home, once found no app and became a second one.
TEST_F(AppProcessTest, ALaterStartWithAnotherHomeOverTheSameFilesHandsOver)
{
    app.start(QStringLiteral(MOVANTA_APP_BINARY), {});
    ASSERT_TRUE(app.waitForStarted(5000));
    ASSERT_TRUE(waitForRequest(StartupPaths::kAdvertising)) << "no home screen";

    QTemporaryDir otherHome;
    ASSERT_TRUE(otherHome.isValid());
    QProcessEnvironment elsewhere = environment;
    elsewhere.insert("HOME", otherHome.path());
    EXPECT_EQ(startWithOpenedPush(elsewhere), 0) << "the later start did not hand over";
    ASSERT_TRUE(waitForRequest(StartupPaths::kOrderDetails));
    EXPECT_TRUE(requests()[indexOf(StartupPaths::kOrderDetails)].value("query").toString().contains("MV2026121400017"));
    EXPECT_EQ(app.state(), QProcess::Running);
}

namespace
{
// A payment app's return whose verification an earlier run lost, kept on disk, met again in a
// later run by the start's check of kept returns and by the return itself: the two ask for one
// verification, and the payment is told once on the status bar.
class AppProcessKeptReturnTest : public AppProcessTest
{
protected:
    static constexpr int kStallMs = 6000;
    const QString kRespondPath = QStringLiteral("/alipayMobile_respond.php");

    // A run started by the paid return of order sn whose verification's connection the service
    // dropped: the return stays kept when the run ends. Then the service holds each verification
    // for a while, so that a later asker meets it out, and the next run's error output is read.
    // The paid return; empty when a step failed.
    QString keptByALostRun(const QString& sn)
    {
        if (!configureStandin(QStringLiteral("payNotifyMs=600000&fail=") + kRespondPath))
            return QString();
        const QString paid = paidReturn(sn);
        app.start(QStringLiteral(MOVANTA_APP_BINARY), {paid});
        const bool lost = TestSupport::waitUntil([&] { return verificationsOf(sn) == 1; }, 20000);
        stop(app);
        const bool kept = QFile::exists(home.filePath(".local/share/movanta/movanta/Private/PayReturns.json"));
        const bool held
            = configureStandin(QStringLiteral("fail=&stallAfter=%1&stallMs=%2").arg(kRespondPath).arg(kStallMs));
        app.setProcessChannelMode(QProcess::SeparateChannels);
        return lost && kept && held ? paid : QString();
    }
    int verificationsOf(const QString& sn) const
    {
        int found = 0;
        for (const QJsonObject& entry : requests()) {
            // The order's number stands in the return's signed result whatever its encoding.
            found += entry.value("path").toString() == kRespondPath && entry.value("body").toString().contains(sn);
        }
        return found;
    }
    // The payments the app told on the status bar, as its log says.
    int noticesOf(const QString& sn)
    {
        errors += app.readAllStandardError();
        return static_cast<int>(errors.count(
            QStringLiteral("movanta: the payment of order %1 is told on the status bar").arg(sn).toUtf8()));
    }
    // The return handed to the running app by a later start of the app's program.
    ::testing::AssertionResult openThroughTheProgram(const QString& url) const
    {
        QProcess later;
        later.setProcessEnvironment(environment);
        later.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        later.start(QStringLiteral(MOVANTA_APP_BINARY), {url});
        if (!later.waitForFinished(20000)) {
            stop(later);
            return ::testing::AssertionFailure() << "the later start did not end";
        }
        if (later.exitStatus() != QProcess::NormalExit || later.exitCode() != 0)
            return ::testing::AssertionFailure() << "the later start ended " << later.exitCode();
        return ::testing::AssertionSuccess();
    }
    // Ends the window in which a second verification or notice of sn could still come: another
    // order's return opened after them is told, which the service answers after any of them.
    ::testing::AssertionResult anotherPaymentTold(const QString& sn)
    {
        const QString paid = paidReturn(sn);
        if (paid.isEmpty())
            return ::testing::AssertionFailure() << "no return for " << sn.toStdString();
        if (::testing::AssertionResult opened = openThroughTheProgram(paid); !opened)
            return opened;
        if (!TestSupport::waitUntil([&] { return noticesOf(sn) == 1; }, kStallMs + 20000))
            return ::testing::AssertionFailure() << "not told: " << errors.toStdString();
        return ::testing::AssertionSuccess();
    }
    // The payment of sn told, then another order's: sn was verified once in this run and told once.
    // Both are the stand-in's payable samples.
    void expectVerifiedAndToldOnce(const QString& sn, const QString& other)
    {
        ASSERT_TRUE(TestSupport::waitUntil([&] { return noticesOf(sn) >= 1; }, kStallMs + 20000))
            << errors.toStdString();
        ASSERT_TRUE(anotherPaymentTold(other));
        EXPECT_EQ(verificationsOf(sn), 2) << "once in each run";
        EXPECT_EQ(noticesOf(sn), 1);
        EXPECT_EQ(orderState(sn), QStringLiteral("已支付"));
    }

    QByteArray errors;
};

// The start's check sends the kept return; the same return opened again meanwhile waits for that
// verification instead of sending it a second time.
TEST_F(AppProcessKeptReturnTest, AKeptReturnOpenedAgainWhileTheStartsCheckHasItOutIsVerifiedAndToldOnce)
{
    const QString sn = QStringLiteral("131105100001");
    const QString paid = keptByALostRun(sn);
    ASSERT_FALSE(paid.isEmpty());
    app.start(QStringLiteral(MOVANTA_APP_BINARY), {});
    ASSERT_TRUE(TestSupport::waitUntil([&] { return verificationsOf(sn) == 2; }, 20000)) << "the start's check";
    ASSERT_TRUE(openThroughTheProgram(paid));
    expectVerifiedAndToldOnce(sn, QStringLiteral("131107600003"));
}

// A kept return that starts the app is both the launch's return and one of the start's check.
TEST_F(AppProcessKeptReturnTest, AKeptReturnThatStartsTheAppIsVerifiedAndToldOnce)
{
    const QString sn = QStringLiteral("131105100001");
    const QString paid = keptByALostRun(sn);
    ASSERT_FALSE(paid.isEmpty());
    app.start(QStringLiteral(MOVANTA_APP_BINARY), {paid});
    expectVerifiedAndToldOnce(sn, QStringLiteral("131107600003"));
}
} // namespace
