#pragma once

#include <QDate>
#include <QDateTime>

// Day and month arithmetic on instants, in the Gregorian calendar of the device's zone and
// with its first weekday (DeviceClock). An invalid instant gives an invalid answer.
class DovoDateAdditions
{
public:
    // 00:00:00 of the day (the first moment of the day where a zone change skips midnight).
    static QDateTime cc_dateByMovingToBeginningOfDay(const QDateTime& date);
    // 23:59:59 of the day.
    static QDateTime cc_dateByMovingToEndOfDay(const QDateTime& date);
    static QDateTime cc_dateByMovingToFirstDayOfTheMonth(const QDateTime& date);
    static QDateTime cc_dateByMovingToFirstDayOfThePreviousMonth(const QDateTime& date);
    static QDateTime cc_dateByMovingToFirstDayOfTheFollowingMonth(const QDateTime& date);
    // Year, month and day of the instant in the device zone.
    static QDate cc_componentsForMonthDayAndYear(const QDateTime& date);
    // 1 on the calendar's first weekday, up to 7.
    static int cc_weekday(const QDateTime& date);
    static int cc_numberOfDaysInMonth(const QDateTime& date);

    // The first moment of a calendar day in the device zone.
    static QDateTime beginningOfDay(const QDate& day);
    // The position of a day in its week, from 1 at the calendar's first weekday.
    static int weekdayPosition(const QDate& day);
};
