/*
 * Checks DateExt's calendar readings, clock changes and the shift to Beijing time. Dates go in as
 * UTC instants and are read on the local clock, so tests that depend on the zone pin it with
 * MachineZone before building or reading a date. Expected values are instants as well, made by
 * localReading from a clock reading or by utc directly. The later tests combine the parts: setTime
 * replaces the clock and then applies the same shift as change2BeiJingDate.
 */
#include "core/foundation/DateExt.h"

#include "MachineZone.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <ctime>

namespace
{

// The instant at which the device's clock (in the pinned zone) shows the reading.
QDateTime localReading(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    // Qt::LocalTime uses the zone in force at this call, so a MachineZone must already be in
    // place. The result is in UTC, so readings have to convert it back.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime).toUTC();
}

QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

} // namespace

TEST(DateExtTest, ReadingsAreTheLocalClock)
{
    MachineZone zone("Asia/Shanghai");
    const QDateTime date = utc(2013, 5, 9, 1, 2, 3); // 09:02:03 in Beijing, a Thursday
    EXPECT_EQ(DateExt::year(date), 2013);
    EXPECT_EQ(DateExt::month(date), 5);
    EXPECT_EQ(DateExt::day(date), 9);
    EXPECT_EQ(DateExt::hour(date), 9);
    EXPECT_EQ(DateExt::minute(date), 2);
    EXPECT_EQ(DateExt::second(date), 3);
    // Weekdays count from Sunday as 1, which makes Thursday 5.
    EXPECT_EQ(DateExt::week(date), 5);
    EXPECT_EQ(DateExt::component(date, DateExt::Unit::Weekday), 5);
    // Era, Quarter and WeekOfYear give 0 even for a valid date.
    EXPECT_EQ(DateExt::component(date, DateExt::Unit::Era), 0);
    EXPECT_EQ(DateExt::component(date, DateExt::Unit::Quarter), 0);
    EXPECT_EQ(DateExt::component(date, DateExt::Unit::WeekOfYear), 0);
    EXPECT_EQ(DateExt::yearStr(date), "2013");
    EXPECT_EQ(DateExt::monthStr(date), "05");
    EXPECT_EQ(DateExt::dayStr(date), "09");
    EXPECT_EQ(DateExt::hourStr(date), "09");
    EXPECT_EQ(DateExt::minuteStr(date), "02");
    EXPECT_EQ(DateExt::secondStr(date), "03");
    // The minutes are replaced by 00, not rounded: 09:02 gives 09:00.
    EXPECT_EQ(DateExt::intHourTimeStr(date), "09:00");
    EXPECT_EQ(DateExt::weekStr(date), QString::fromUtf8("周四"));
}

TEST(DateExtTest, ReadingsFollowTheDeviceZone)
{
    MachineZone zone("UTC");
    const QDateTime date = utc(2013, 5, 9, 23, 30);
    EXPECT_EQ(DateExt::day(date), 9);
    EXPECT_EQ(DateExt::hour(date), 23);
    // The same instant is read again eight hours further east: 23:30 on the 9th becomes 07:30 on
    // the 10th. The reading must therefore follow the zone at the time of the call. The two zone
    // objects are destroyed in reverse order, this one first.
    MachineZone china("Asia/Shanghai");
    EXPECT_EQ(DateExt::day(date), 10);
    EXPECT_EQ(DateExt::hour(date), 7);
}

TEST(DateExtTest, AbsentDateReadsZero)
{
    // An invalid date gives 0 for numbers, a null string for texts and an invalid date for dates,
    // so callers can pass one through without a check of their own.
    EXPECT_EQ(DateExt::year(QDateTime()), 0);
    EXPECT_EQ(DateExt::week(QDateTime()), 0);
    EXPECT_TRUE(DateExt::yearStr(QDateTime()).isNull());
    EXPECT_TRUE(DateExt::weekStr(QDateTime()).isNull());
    EXPECT_FALSE(DateExt::dateAfterDay(QDateTime(), 1).isValid());
    EXPECT_FALSE(DateExt::change2BeiJingDate(QDateTime()).isValid());
}

TEST(DateExtTest, FormatTo2LenPadsNineAndLess)
{
    EXPECT_EQ(DateExt::formatTo2Len(0), "00");
    EXPECT_EQ(DateExt::formatTo2Len(9), "09");
    EXPECT_EQ(DateExt::formatTo2Len(10), "10");
    EXPECT_EQ(DateExt::formatTo2Len(2013), "2013");
}

TEST(DateExtTest, WeekNamesRunFromSundayToSaturday)
{
    MachineZone zone("Asia/Shanghai");
    const char* const names[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    // 12 May 2013 was a Sunday.
    for (int i = 0; i < 7; ++i) {
        // i runs over 12 to 18 May, so Sunday is week 1 with names[0] and Saturday is week 7 with
        // names[6].
        const QDateTime date = localReading(2013, 5, 12 + i, 12, 0);
        EXPECT_EQ(DateExt::week(date), i + 1);
        EXPECT_EQ(DateExt::weekStr(date), QString::fromUtf8(names[i]));
    }
}

TEST(DateExtTest, SetComponentReplacesClockPartsAndDropsTheFraction)
{
    MachineZone zone("Asia/Shanghai");
    const QDateTime date = localReading(2013, 5, 9, 9, 2, 3, 456);
    EXPECT_EQ(DateExt::setComponent(date, DateExt::Unit::Hour, 17), localReading(2013, 5, 9, 17, 2, 3));
    EXPECT_EQ(DateExt::setComponent(date, DateExt::Unit::Minute, 45), localReading(2013, 5, 9, 9, 45, 3));
    EXPECT_EQ(DateExt::setComponent(date, DateExt::Unit::Second, 0), localReading(2013, 5, 9, 9, 2, 0));
    // Day is not a clock part: the 20 is ignored and the 9th stays, but the 456 ms are dropped all
    // the same.
    EXPECT_EQ(DateExt::setComponent(date, DateExt::Unit::Day, 20), localReading(2013, 5, 9, 9, 2, 3));
    // Out-of-range values carry over into the next unit, as calendars do.
    EXPECT_EQ(DateExt::setComponent(date, DateExt::Unit::Hour, 25), localReading(2013, 5, 10, 1, 2, 3));
    // Minute -1 borrows from the hour: 09:02:03 becomes 08:59:03.
    EXPECT_EQ(DateExt::setComponent(date, DateExt::Unit::Minute, -1), localReading(2013, 5, 9, 8, 59, 3));
}

TEST(DateExtTest, PlainSecondArithmetic)
{
    const QDateTime date = utc(2013, 5, 9, 10, 0);
    EXPECT_EQ(DateExt::dateAfterDay(date, 2), utc(2013, 5, 11, 10, 0));
    EXPECT_EQ(DateExt::dateAfterDay(date, -1), utc(2013, 5, 8, 10, 0));
    EXPECT_EQ(DateExt::dateAfterHour(date, 5), utc(2013, 5, 9, 15, 0));
    {
        // Across a daylight-saving change the day is still 86400 seconds.
        MachineZone zone("America/New_York");
        // New York moved its clocks forward on 10 March 2013, so 24 hours after noon on the 9th
        // the clock shows 13:00.
        const QDateTime before = localReading(2013, 3, 9, 12, 0);
        EXPECT_EQ(DateExt::dateAfterDay(before, 1).toMSecsSinceEpoch() - before.toMSecsSinceEpoch(), 86400000);
        EXPECT_EQ(DateExt::hour(DateExt::dateAfterDay(before, 1)), 13);
    }
}

TEST(DateExtTest, CompareWithMinimumHourInterval)
{
    const QDateTime other = utc(2013, 5, 9, 10, 0);
    // The interval is inclusive: with 4 hours from 10:00, 14:00 passes and 13:59:59 does not.
    EXPECT_TRUE(DateExt::compareWithDate(utc(2013, 5, 9, 14, 0), other, 4));
    EXPECT_FALSE(DateExt::compareWithDate(utc(2013, 5, 9, 13, 59, 59), other, 4));
    // Elapsed time counts, not the hour of the day: midnight is 14 hours later although its hour
    // is 0.
    EXPECT_TRUE(DateExt::compareWithDate(utc(2013, 5, 10, 0, 0), other, 4));
    EXPECT_TRUE(DateExt::compareWithDate(other, other, 0));
}

TEST(DateExtTest, BeijingShiftOnAUtcDeviceIsEightHoursEarlier)
{
    MachineZone zone("UTC");
    const QDateTime date = utc(2013, 5, 9, 10, 0);
    // The shift is the device's offset minus eight hours, here 0 - 8, so 10:00 becomes 02:00. On a
    // device already at +8 it comes to nothing.
    EXPECT_EQ(DateExt::change2BeiJingDate(date), utc(2013, 5, 9, 2, 0));
}

TEST(DateExtTest, BeijingShiftOnAChinaDeviceChangesNothing)
{
    MachineZone zone("Asia/Shanghai");
    const QDateTime date = utc(2013, 5, 9, 10, 0);
    EXPECT_EQ(DateExt::change2BeiJingDate(date), date);
}

TEST(DateExtTest, BeijingShiftUsesTheOffsetAtThatDate)
{
    MachineZone zone("America/New_York");
    // July has daylight-saving time and January does not, so the shifts are 12 and 13 hours. Using
    // one offset for both dates would put one of them an hour out.
    EXPECT_EQ(DateExt::change2BeiJingDate(utc(2013, 7, 1, 12, 0)), utc(2013, 7, 1, 0, 0)); // -4 h - 8 h
    EXPECT_EQ(DateExt::change2BeiJingDate(utc(2013, 1, 1, 12, 0)), utc(2012, 12, 31, 23, 0)); // -5 h - 8 h
}

TEST(DateExtTest, SetTimeSetsTheClockThenShiftsToBeijing)
{
    {
        MachineZone zone("Asia/Shanghai");
        const QDateTime date = localReading(2013, 5, 9, 8, 15, 20, 500);
        // Seconds missing from the text become 0 rather than staying at 20, and the 500 ms go as
        // well.
        EXPECT_EQ(DateExt::setTime(date, "10:30"), localReading(2013, 5, 9, 10, 30, 0));
        EXPECT_EQ(DateExt::setTime(date, "10:30:15"), localReading(2013, 5, 9, 10, 30, 15));
    }
    MachineZone zone("UTC");
    const QDateTime date = utc(2013, 5, 9, 8, 15, 20);
    // The clock is set to 10:30 first and then moved back eight hours, to 02:30.
    EXPECT_EQ(DateExt::setTime(date, "10:30"), utc(2013, 5, 9, 2, 30));
    // A bare hour only shifts; so does a text of four parts.
    EXPECT_EQ(DateExt::setTime(date, "10"), utc(2013, 5, 9, 0, 15, 20));
    // The clock is set for texts of two or three parts. Otherwise the original 08:15:20 is kept
    // and just shifted, to 00:15:20.
    EXPECT_EQ(DateExt::setTime(date, "1:2:3:4"), utc(2013, 5, 9, 0, 15, 20));
    EXPECT_EQ(DateExt::setTime(date, ""), utc(2013, 5, 9, 0, 15, 20));
    // No text: the date untouched, not even shifted.
    EXPECT_EQ(DateExt::setTime(date, QString()), date);
    // Parts are read as integers: "x" reads 0.
    EXPECT_EQ(DateExt::setTime(date, "x:45"), utc(2013, 5, 8, 16, 45));
}
