/*
 * Checks that a time pinned through either clock is seen by both, and that the real time returns
 * after the pin's scope.
 */
#include "core/ui/BeijingClock.h"

#include "PinnedClock.h"

#include <gtest/gtest.h>

namespace
{

// The pickers' Beijing clock and the calendar's device clock are one clock.
TEST(BeijingClockTest, ReadsTheDeviceClockSoOnePinServesBoth)
{
    const QTimeZone berlin(QByteArrayLiteral("Europe/Berlin"));
    {
        PinnedClock pin(QDateTime(QDate(2025, 3, 30), QTime(1, 30), berlin), "Europe/Berlin");
        EXPECT_EQ(BeijingClock::now(), DeviceClock::now());
        // Berlin is still at UTC+1, half an hour before summer time: 01:30 is 00:30 UTC and 08:30
        // in Beijing.
        EXPECT_EQ(BeijingClock::now().toTimeZone(BeijingClock::timeZone()).time(), QTime(8, 30));
        BeijingClock::setNowForTesting(BeijingClock::beijingDateTime(QDate(2025, 4, 1), QTime(9, 0)));
        EXPECT_EQ(DeviceClock::today(), QDate(2025, 4, 1));
    }
    EXPECT_LT(qAbs(BeijingClock::now().secsTo(QDateTime::currentDateTimeUtc())), 5);
}

} // namespace
