#include "AccountService.h"
#include "LoopbackServer.h"
#include "StandinClient.h"
#include "StandinServer.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include "platform/base/AppConfig.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace
{

// The built executable, as a run script would start it.
class StandinProcessTest : public ::testing::Test
{
protected:
    // An assertion that fails halfway leaves the child running, so it is killed here and waited
    // for before the QProcess member is destroyed.
    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(3000);
        }
    }

    QProcess process;
};

TEST_F(StandinProcessTest, AnnouncesItsPortFirstAndLogsToTheNamedFile)
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("log.jsonl"));
    // Port 0 leaves the choice of a free port to the system, so the real number is known only from
    // the line the process prints.
    process.start(QStringLiteral(MOVANTA_STANDIN_BINARY),
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--log"), logPath, QStringLiteral("--update"),
            QStringLiteral("forced")});
    // Waiting for a whole line keeps readLine() below from returning half an announcement; the
    // error output explains a start that failed.
    ASSERT_TRUE(TestSupport::waitUntil([this] { return process.canReadLine(); }, 10000))
        << process.readAllStandardError().constData();
    const QString first = QString::fromUtf8(process.readLine()).trimmed();
    // The pattern is anchored at both ends, so the line may hold nothing else. Group 1 is the base
    // address the client uses and group 2 the port alone.
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^listening on (http://127\\.0\\.0\\.1:(\\d+))$")).match(first);
    ASSERT_TRUE(match.hasMatch()) << first.toStdString();
    EXPECT_GT(match.captured(2).toInt(), 0);

    StandinClient client(match.captured(1));
    const QJsonObject version
        = client.get(QStringLiteral("/stat/v130225/GetVersion.php?app_type=301&n_market_id=2001")).json();
    // The forced mode given on the command line has to reach the reply, where it shows as "fu"
    // being 1.
    EXPECT_EQ(version["data"]["fu"].toInt(), 1);

    // Flushed per line: readable while the stand-in still runs.
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The first log line belongs to the one request made so far; its path and query are kept
    // apart, without the question mark.
    const QJsonObject entry = QJsonDocument::fromJson(log.readLine()).object();
    EXPECT_EQ(entry.value(QStringLiteral("path")).toString(), QLatin1String("/stat/v130225/GetVersion.php"));
    EXPECT_EQ(entry.value(QStringLiteral("query")).toString(), QLatin1String("app_type=301&n_market_id=2001"));
}

TEST_F(StandinProcessTest, PrintsAnExportForEveryHostSetting)
{
    process.start(QStringLiteral(MOVANTA_STANDIN_BINARY),
        {QStringLiteral("--print-env"), QStringLiteral("--port"), QStringLiteral("8123")});
    // With --print-env the process prints and ends without serving, so the test waits for its exit
    // rather than for an announcement.
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
    // Skipping empty parts drops the piece after the last line break, which would otherwise make
    // the count below one too high.
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);

    QFile settingsFile(QStringLiteral(":/settings.json"));
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    const QJsonObject settings = QJsonDocument::fromJson(settingsFile.readAll()).object();
    // Each key that starts with "host." adds one, as the bool converts to 1, so a host added to
    // the settings raises the expected number of exports by itself.
    int hosts = 0;
    for (const QString& key : settings.keys())
        hosts += key.startsWith(QLatin1String("host."));
    // The hosts, then the trust of the TLS side's certificate.
    EXPECT_EQ(lines.size(), hosts + 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("export MOVANTA_HOST_PICTURE=http://127.0.0.1:8123")));
    // The hosts that get the sign-in record are reached over TLS, on the next port.
    EXPECT_TRUE(lines.contains(QStringLiteral("export MOVANTA_HOST_ORDERS=https://127.0.0.1:8124")));
    EXPECT_TRUE(lines.contains(QStringLiteral("export MOVANTA_HOST_ACCOUNT=https://127.0.0.1:8124")));
    // The booking platform's submissions carry it too, on the interface host.
    EXPECT_TRUE(lines.contains(QStringLiteral("export MOVANTA_HOST_INTERFACE=https://127.0.0.1:8124")));
    // And the chauffeur service's direct orders.
    EXPECT_TRUE(lines.contains(QStringLiteral("export MOVANTA_HOST_CHAUFFEUR=https://127.0.0.1:8124")));
    // The hosts that are sent the user's position are https in the settings and on the TLS side.
    for (const char* key : {"host.googleGeocode", "host.googleDirections"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(QUrl(settings.value(QLatin1String(key)).toString()).scheme(), QLatin1String("https"));
        // The variable name is derived through AppConfig, so the test follows the same naming rule
        // as the app when it reads its environment.
        EXPECT_TRUE(lines.contains(
            QStringLiteral("export %1=https://127.0.0.1:8124").arg(AppConfig::environmentName(QLatin1String(key)))));
    }
    // Every host of the service's own that the app reaches over TLS (the statistics host takes the
    // device identifier, its position and push token) is served on the TLS side.
    for (const QString& key : settings.keys()) {
        // The leading dot in the suffix matters: a host such as "a.movanta.cn" is checked, while
        // one that merely ends in the same letters is passed over, as are the settings that are
        // not hosts.
        const QUrl url(settings.value(key).toString());
        if (!key.startsWith(QLatin1String("host.")) || !url.host().endsWith(QLatin1String(".movanta.cn")))
            continue;
        // The scheme in the settings decides the side: an https host must be exported with port
        // 8124, an http host with 8123.
        const QString base = url.scheme() == QLatin1String("https") ? QStringLiteral("https://127.0.0.1:8124")
                                                                    : QStringLiteral("http://127.0.0.1:8123");
        EXPECT_TRUE(lines.contains(QStringLiteral("export %1=%2").arg(AppConfig::environmentName(key), base)))
            << key.toStdString();
    }
    EXPECT_EQ(
        lines.last(), QStringLiteral("export MOVANTA_NET_TRUSTEDCERTIFICATES=") + StandinServer::certificatePath());
}

TEST_F(StandinProcessTest, ServesTheAccountOverTlsAndPrintsTheCodesItSends)
{
    // The client in this process connects over https further down, so the certificate has to be
    // trusted before its first request.
    LoopbackServer::trustTestCertificate();
    process.start(QStringLiteral(MOVANTA_STANDIN_BINARY), {QStringLiteral("--port"), QStringLiteral("0")});
    QStringList lines;
    // The lines pile up over several calls, so the count is the total since the start: 2 covers
    // both announcements, and 3 later waits for just one more line.
    auto readLines = [&](int count) {
        return TestSupport::waitUntil(
            [&] {
                while (process.canReadLine())
                    lines.append(QString::fromUtf8(process.readLine()).trimmed());
                return lines.size() >= count;
            },
            10000);
    };
    ASSERT_TRUE(readLines(2)) << process.readAllStandardError().constData();
    // The plain address comes first and the TLS address second, hence index 1.
    const QRegularExpressionMatch tls
        = QRegularExpression(QStringLiteral("^listening on (https://127\\.0\\.0\\.1:\\d+)$")).match(lines.at(1));
    ASSERT_TRUE(tls.hasMatch()) << lines.at(1).toStdString();

    StandinClient client(tls.captured(1));
    ASSERT_TRUE(client.get(QStringLiteral("/api/register.php?un=13912345678&pw=abc123&pw2=abc123")).success());
    ASSERT_TRUE(readLines(3));
    // The code is asked for over the control path and compared with the printed line, so the two
    // ways of learning it must agree.
    const QString code
        = client.get(QStringLiteral("/__standin/sms?m=13912345678")).json().value(QStringLiteral("code")).toString();
    EXPECT_EQ(lines.at(2), QStringLiteral("sms 13912345678 activation ") + code);
}

// Killed after it answered and started again on its state file, it knows the session it had
// opened; a file it cannot read is a fresh start, and it says so.
TEST_F(StandinProcessTest, KeepsWhatItWasToldInItsStateFileAcrossAKill)
{
    LoopbackServer::trustTestCertificate();
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("standin-state.json"));
    // The object is opened and never closed, so the file exists but cannot be parsed as JSON.
    QFile damaged(state);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"movantaStandinState\":1,");
    damaged.close();
    QByteArray errors;
    // Starts the executable on the shared state file and returns its https address, or an empty
    // string if two lines never came or the second is something else. The same QProcess is used
    // again, so the earlier run must have finished before the next call.
    const auto start = [&] {
        errors.clear();
        process.start(QStringLiteral(MOVANTA_STANDIN_BINARY),
            {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state"), state});
        QStringList lines;
        TestSupport::waitUntil(
            [&] {
                while (process.canReadLine())
                    lines.append(QString::fromUtf8(process.readLine()).trimmed());
                // A process that has ended stops the wait too, so a failed start does not use up
                // the whole ten seconds.
                return lines.size() >= 2 || process.state() == QProcess::NotRunning;
            },
            10000);
        errors = process.readAllStandardError();
        return lines.size() >= 2 && lines.at(1).startsWith(QLatin1String("listening on https://"))
            ? lines.at(1).mid(QStringLiteral("listening on ").size())
            : QString();
    };
    const QString first = start();
    ASSERT_FALSE(first.isEmpty()) << errors.constData();
    // Standard output and error output are separate channels with no order between them, so the
    // message may arrive after both announcements; what comes in is appended until it is there.
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] {
            errors += process.readAllStandardError();
            return errors.contains("starting afresh");
        },
        10000))
        << errors.constData();
    StandinClient client(first);
    ASSERT_TRUE(client
                    .get(QStringLiteral("/api/login.php?un=%1&pw=%2&a=1")
                             .arg(AccountService::kDemoMobile, AccountService::kDemoPassword))
                    .success());
    // A kill gives the process no chance to save on its way out, so the session must have been
    // written to the file earlier.
    process.kill();
    ASSERT_TRUE(process.waitForFinished(10000));

    const QString second = start();
    ASSERT_FALSE(second.isEmpty()) << errors.constData();
    // start() emptied the collected errors, so a match here could not be left over from the first
    // run.
    EXPECT_FALSE(errors.contains("starting afresh")) << errors.constData();
    // The second run may get another port. The client object itself is kept because its cookies
    // carry the session opened by the login above.
    client.setBaseUrl(second);
    EXPECT_TRUE(client.get(QStringLiteral("/api/user_driver_list.php")).success());
    LoopbackServer::forgetTestCertificate();
}

TEST_F(StandinProcessTest, RejectsAnUnknownUpdateMode)
{
    process.start(QStringLiteral(MOVANTA_STANDIN_BINARY), {QStringLiteral("--update"), QStringLiteral("maybe")});
    // A wrong mode has to end the process by itself; if it went on serving, this wait would run
    // out.
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_NE(process.exitCode(), 0);
}

} // namespace
