#include "core/reports/MVTLogManager.h"

#include "platform/base/NotificationCenter.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace
{

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The manager is one per process, so its whole life is one test.
TEST(LogManagerTest, KeepsTodaysEntriesAndWritesThemWhenSentToBackground)
{
    const QString path = MVTLogManager::obtainFilePath();
    {
        QFile seed(path);
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        seed.write("earlier entry\n");
    }
    MVTLogManager* manager = MVTLogManager::sharedMVTLogManager();
    EXPECT_EQ(manager, MVTLogManager::sharedMVTLogManager());
    EXPECT_EQ(manager->logs(), QStringLiteral("earlier entry\n"));

    manager->log(QString());
    manager->logWithTag(QStringLiteral("订单"), MVTLogManager::Warn, "/src/orders/OrderModel.cpp", 42, "load",
        "%d items, %s", 3, "done");
    manager->logWithTag(QStringLiteral("t"), 9, "plain.cpp", 1, "f", "x");
    const QStringList lines = manager->logs().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6);
    const QString time = QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<%1 Warn 订单 UI OrderModel.cpp 42 load>$").arg(time))
                    .match(lines[1])
                    .hasMatch())
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("3 items, done"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<%1  t UI plain.cpp 1 f>$").arg(time)).match(lines[3]).hasMatch())
        << lines[3].toStdString();

    // The day's file is read back within a bound, so the log stops there: a later line that
    // would pass it is left out, and what was logged first stays.
    const QString kept = manager->logs();
    manager->log(QString(MVTLogManager::kMaxFileBytes, QLatin1Char('x')));
    EXPECT_EQ(manager->logs(), kept);
    manager->log(QStringLiteral("fits"));
    EXPECT_EQ(manager->logs(), kept + QStringLiteral("fits\n"));

    QFile::remove(path);
    NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("UIApplicationDidEnterBackgroundNotification"));
    EXPECT_EQ(QString::fromUtf8(readFile(path)), manager->logs());
    QFile::remove(path);
}

} // namespace
