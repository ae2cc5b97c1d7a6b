#include "platform/system/BeijingTime.h"

#include "MachineZone.h"

#include "platform/system/DeviceClock.h"

#include <gtest/gtest.h>

namespace
{
// Machines in the zones the app was walked in; none of them may move a Beijing time.
class BeijingTimeTest : public ::testing::TestWithParam<const char*>
{
protected:
    MachineZone machine{GetParam()};
};

TEST_P(BeijingTimeTest, ServiceTimesReadAndShowAsBeijingClocksShowThem)
{
    // 02:30 on 14 March 2027 does not exist on a New York clock (spring forward).
    const QDateTime read = BeijingTime::read(QStringLiteral("2027-03-14 02:30"), QStringLiteral("yyyy-MM-dd HH:mm"));
    ASSERT_TRUE(read.isValid());
    EXPECT_EQ(read.toUTC(), QDateTime(QDate(2027, 3, 13), QTime(18, 30), Qt::UTC));
    EXPECT_EQ(BeijingTime::text(read, QStringLiteral("yyyy-MM-dd HH:mm")), QStringLiteral("2027-03-14 02:30"));
    // An instant from anywhere is shown on the Beijing clock, never as the machine's 01:38.
    EXPECT_EQ(BeijingTime::text(QDateTime(QDate(2026, 12, 16), QTime(1, 38), Qt::UTC), QStringLiteral("HH:mm")),
        QStringLiteral("09:38"));
    EXPECT_FALSE(BeijingTime::read(QStringLiteral("2027-02-30 10:00"), QStringLiteral("yyyy-MM-dd HH:mm")).isValid());
    EXPECT_TRUE(BeijingTime::text(QDateTime(), QStringLiteral("HH:mm")).isEmpty());
}

TEST_P(BeijingTimeTest, TodayIsBeijingsWhateverTheMachinesDate)
{
    // 18:00 UTC on 16 December is already 02:00 on the 17th in Beijing.
    DeviceClock::setNowForTesting(QDateTime(QDate(2026, 12, 16), QTime(18, 0), Qt::UTC));
    EXPECT_EQ(DeviceClock::today(), QDate(2026, 12, 17));
    EXPECT_EQ(DeviceClock::now().time(), QTime(2, 0));
    DeviceClock::unpinAllForTesting();
}

INSTANTIATE_TEST_SUITE_P(MachineZones, BeijingTimeTest, ::testing::Values("UTC", "America/New_York"));
} // namespace
