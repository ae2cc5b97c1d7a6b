/*
 * Checks that DeviceClock's readings follow a test's pins and fall back once these are gone, and
 * that a new local date or zone is reported. PinnedClock holds the pins for its scope. Reports are
 * counted on two paths, the notification and the signal, which must agree.
 */
#include "platform/system/DeviceClock.h"

#include "PinnedClock.h"

#include "platform/base/NotificationCenter.h"

#include <QObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{

class SignificantChanges
{
public:
    SignificantChanges()
    {
        NotificationCenter::defaultCenter().addObserver(&m_observer,
            QString::fromLatin1(DeviceClock::kSignificantTimeChangeNotification),
            [this](const QVariant&, const QVariantMap&) { ++count; });
    }
    // The registered lambda captures this, so it must be removed before the counter goes.
    ~SignificantChanges() { NotificationCenter::defaultCenter().removeObserver(&m_observer); }

    int count = 0;

private:
    QObject m_observer;
};

TEST(DeviceClockTest, EveryReadingFollowsItsPinAndTheMachineAfterwards)
{
    const QTimeZone berlin(QByteArrayLiteral("Europe/Berlin"));
    {
        PinnedClock pin(QDateTime(QDate(2025, 3, 30), QTime(1, 30), berlin), "Europe/Berlin", Qt::Monday,
            QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(DeviceClock::timeZone().id(), QByteArray("Europe/Berlin"));
        EXPECT_EQ(DeviceClock::now(), QDateTime(QDate(2025, 3, 30), QTime(1, 30), berlin));
        EXPECT_EQ(DeviceClock::today(), QDate(2025, 3, 30));
        EXPECT_EQ(DeviceClock::firstWeekday(), Qt::Monday);
        EXPECT_EQ(DeviceClock::locale().language(), QLocale::German);
    }
    // Unpinned, the zone is China's whatever the machine's.
    EXPECT_EQ(DeviceClock::timeZone().id(), QByteArray("Asia/Shanghai"));
    // A system that names no language (the tests run under C.UTF-8) falls back to the app's own.
    const QLocale system = QLocale::system();
    EXPECT_EQ(
        DeviceClock::locale(), system.language() == QLocale::C ? QLocale(QLocale::Chinese, QLocale::China) : system);
    // secsTo compares instants, so the two differing zones do not matter; 5 seconds allow for a
    // slow run.
    EXPECT_LT(qAbs(DeviceClock::now().secsTo(QDateTime::currentDateTimeUtc())), 5);
}

TEST(DeviceClockTest, ASignificantChangeIsReportedWhenTheLocalDateMovesOrTheZoneChanges)
{
    const QTimeZone shanghai(QByteArrayLiteral("Asia/Shanghai"));
    PinnedClock pin(QDateTime(QDate(2025, 6, 1), QTime(23, 0), shanghai));
    // Built after the pin, so a report set off by pinning itself is not counted.
    SignificantChanges changes;
    QSignalSpy signal(DeviceClock::shared(), &DeviceClock::significantTimeChange);
    // The shared clock outlives single tests, so its count is compared with this starting value,
    // not with zero.
    const quint64 before = DeviceClock::shared()->significantChangeCount();

    PinnedClock::moveTo(QDateTime(QDate(2025, 6, 1), QTime(23, 59, 59), shanghai));
    EXPECT_EQ(changes.count, 0);
    PinnedClock::moveTo(QDateTime(QDate(2025, 6, 2), QTime(0, 0, 1), shanghai));
    EXPECT_EQ(changes.count, 1);
    // The same instant is still 1 June in Los Angeles.
    DeviceClock::setTimeZoneForTesting(QTimeZone(QByteArrayLiteral("America/Los_Angeles")));
    // 00:00:01 on 2 June in Shanghai is 09:00:01 on 1 June in Los Angeles. Zone and date both
    // change, yet only one report is added.
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(DeviceClock::today(), QDate(2025, 6, 1));
    EXPECT_EQ(signal.count(), 2);
    EXPECT_EQ(DeviceClock::shared()->significantChangeCount(), before + 2);
}

} // namespace
