/*
 * Reads an instant as a calendar day in the device zone, works on that day, and turns moved days
 * back into instants. The methods that take an instant share one conversion, so a moment given in
 * another zone is judged by the device's day. Without a valid day, instants come out invalid and
 * counts come out 0.
 */
#include "places/models/DovoDateAdditions.h"

#include "platform/system/DeviceClock.h"

QDateTime DovoDateAdditions::beginningOfDay(const QDate& day)
{
    return day.isValid() ? day.startOfDay(DeviceClock::timeZone()) : QDateTime();
}

// If the week starts on Sunday, which is 7 to Qt, a Monday gives (1 - 7 + 7) % 7 + 1 = 2. The
// added 7 keeps the remainder from going negative.
int DovoDateAdditions::weekdayPosition(const QDate& day)
{
    if (!day.isValid())
        return 0;
    // Qt counts Monday 1 to Sunday 7 whatever the calendar's first weekday.
    return (day.dayOfWeek() - static_cast<int>(DeviceClock::firstWeekday()) + 7) % 7 + 1;
}

QDate DovoDateAdditions::cc_componentsForMonthDayAndYear(const QDateTime& date)
{
    return date.isValid() ? date.toTimeZone(DeviceClock::timeZone()).date() : QDate();
}

QDateTime DovoDateAdditions::cc_dateByMovingToBeginningOfDay(const QDateTime& date)
{
    return beginningOfDay(cc_componentsForMonthDayAndYear(date));
}

QDateTime DovoDateAdditions::cc_dateByMovingToEndOfDay(const QDateTime& date)
{
    const QDate day = cc_componentsForMonthDayAndYear(date);
    return day.isValid() ? QDateTime(day, QTime(23, 59, 59), DeviceClock::timeZone()) : QDateTime();
}

QDateTime DovoDateAdditions::cc_dateByMovingToFirstDayOfTheMonth(const QDateTime& date)
{
    const QDate day = cc_componentsForMonthDayAndYear(date);
    return day.isValid() ? beginningOfDay(QDate(day.year(), day.month(), 1)) : QDateTime();
}

QDateTime DovoDateAdditions::cc_dateByMovingToFirstDayOfThePreviousMonth(const QDateTime& date)
{
    const QDate day = cc_componentsForMonthDayAndYear(date);
    // Day 1 is taken before the shift because every month has one, so addMonths never has to
    // shorten the day. January leads to December of the year before.
    return day.isValid() ? beginningOfDay(QDate(day.year(), day.month(), 1).addMonths(-1)) : QDateTime();
}

QDateTime DovoDateAdditions::cc_dateByMovingToFirstDayOfTheFollowingMonth(const QDateTime& date)
{
    const QDate day = cc_componentsForMonthDayAndYear(date);
    return day.isValid() ? beginningOfDay(QDate(day.year(), day.month(), 1).addMonths(1)) : QDateTime();
}

int DovoDateAdditions::cc_weekday(const QDateTime& date)
{
    return weekdayPosition(cc_componentsForMonthDayAndYear(date));
}

int DovoDateAdditions::cc_numberOfDaysInMonth(const QDateTime& date)
{
    const QDate day = cc_componentsForMonthDayAndYear(date);
    return day.isValid() ? day.daysInMonth() : 0;
}
