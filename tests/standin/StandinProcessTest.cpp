#include "StandinClient.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace
{

// The built executable, as a run script would start it.
class StandinProcessTest : public ::testing::Test
{
protected:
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
    process.start(QStringLiteral(MOVANTA_STANDIN_BINARY),
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--log"), logPath, QStringLiteral("--update"),
            QStringLiteral("forced")});
    ASSERT_TRUE(TestSupport::waitUntil([this] { return process.canReadLine(); }, 10000))
        << process.readAllStandardError().constData();
    const QString first = QString::fromUtf8(process.readLine()).trimmed();
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^listening on (http://127\\.0\\.0\\.1:(\\d+))$")).match(first);
    ASSERT_TRUE(match.hasMatch()) << first.toStdString();
    EXPECT_GT(match.captured(2).toInt(), 0);

    StandinClient client(match.captured(1));
    const QJsonObject version
        = client.get(QStringLiteral("/stat/v130225/GetVersion.php?app_type=301&n_market_id=2001")).json();
    EXPECT_EQ(version["data"]["fu"].toInt(), 1);

    // Flushed per line: readable while the stand-in still runs.
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QJsonObject entry = QJsonDocument::fromJson(log.readLine()).object();
    EXPECT_EQ(entry.value(QStringLiteral("path")).toString(), QLatin1String("/stat/v130225/GetVersion.php"));
    EXPECT_EQ(entry.value(QStringLiteral("query")).toString(), QLatin1String("app_type=301&n_market_id=2001"));
}

TEST_F(StandinProcessTest, PrintsAnExportForEveryHostSetting)
{
    process.start(QStringLiteral(MOVANTA_STANDIN_BINARY),
        {QStringLiteral("--print-env"), QStringLiteral("--port"), QStringLiteral("8123")});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);

    QFile settingsFile(QStringLiteral(":/settings.json"));
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    const QJsonObject settings = QJsonDocument::fromJson(settingsFile.readAll()).object();
    int hosts = 0;
    for (const QString& key : settings.keys())
        hosts += key.startsWith(QLatin1String("host."));
    EXPECT_EQ(lines.size(), hosts);
    EXPECT_TRUE(lines.contains(QStringLiteral("export MOVANTA_HOST_INTERFACE=http://127.0.0.1:8123")));
    EXPECT_TRUE(lines.contains(QStringLiteral("export MOVANTA_HOST_STATISTICS=http://127.0.0.1:8123")));
    EXPECT_TRUE(lines.contains(QStringLiteral("export MOVANTA_HOST_ORDERS=http://127.0.0.1:8123")));
}

TEST_F(StandinProcessTest, RejectsAnUnknownUpdateMode)
{
    process.start(QStringLiteral(MOVANTA_STANDIN_BINARY), {QStringLiteral("--update"), QStringLiteral("maybe")});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_NE(process.exitCode(), 0);
}

} // namespace
