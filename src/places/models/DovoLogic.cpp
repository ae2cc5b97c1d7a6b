/*
 * Works out the grid of one calendar month and how far paging may go from it. Every move reduces
 * its target to the first of a month and passes through setBaseDate(), which rebuilds the day
 * lists and bounds before it announces a new title. The static window rules need no instance and
 * measure from DovoDate::today(), so they follow the device clock. The paging flags only inform
 * the caller; the moves do not consult them.
 */
#include "places/models/DovoLogic.h"

#include "places/models/DovoDateAdditions.h"
#include "platform/system/DeviceClock.h"

#include <cmath>

DovoLogic::DovoLogic(const QDateTime& date, double maxInterval, QObject* parent)
    : QObject(parent)
    , m_maxInterval(maxInterval)
{
    // m_maxInterval is already set here, as the rebuild behind this call needs it for the last day
    // of the window.
    moveToMonthForDate(date);
}

DovoLogic::DovoLogic(QObject* parent)
    : DovoLogic(DeviceClock::now(), kDefaultMaxInterval, parent)
{
}

int DovoLogic::windowDays(double maxInterval)
{
    // Part days are dropped: 8640000 / 86400 gives 100, and 100000 seconds give 1. A zero,
    // negative, infinite or NaN interval gives 0, which leaves today as the whole window.
    return std::isfinite(maxInterval) && maxInterval > 0 ? static_cast<int>(std::floor(maxInterval / 86400.0)) : 0;
}

DovoDate DovoLogic::lastDayOfWindow(double maxInterval)
{
    // Counted from 25 September 2025, a 100-day window ends on 3 January 2026.
    return DovoDate::fromQDate(DovoDate::today().toQDate().addDays(windowDays(maxInterval)));
}

bool DovoLogic::isSelectable(const DovoDate& day, double maxInterval)
{
    if (!day.isValid())
        return false;
    return day.compare(DovoDate::today()) >= 0 && day.compare(lastDayOfWindow(maxInterval)) <= 0;
}

QString DovoLogic::selectedMonthNameAndYear() const
{
    const QDate day = baseDay();
    if (!day.isValid())
        return QString();
    const QLocale locale = DeviceClock::locale();
    return locale.standaloneMonthName(day.month(), QLocale::LongFormat) + QLatin1Char(' ')
        + locale.toString(day, QStringLiteral("yyyy"));
}

QDate DovoLogic::baseDay() const
{
    return DovoDateAdditions::cc_componentsForMonthDayAndYear(m_baseDate);
}

void DovoLogic::setBaseDate(const QDateTime& baseDate)
{
    // The title is compared as text around the rebuild, so a move within the same month stays
    // silent, and listeners that are told of a change already find the new lists and flags.
    const QString before = selectedMonthNameAndYear();
    m_baseDate = baseDate;
    recalculateVisibleDays();
    const QString after = selectedMonthNameAndYear();
    if (after != before)
        emit selectedMonthNameAndYearChanged(after);
}

void DovoLogic::moveToMonthForDate(const QDateTime& date)
{
    setBaseDate(DovoDateAdditions::cc_dateByMovingToFirstDayOfTheMonth(date));
}

void DovoLogic::retreatToPreviousMonth()
{
    setBaseDate(DovoDateAdditions::cc_dateByMovingToFirstDayOfThePreviousMonth(m_baseDate));
}

void DovoLogic::advanceToFollowingMonth()
{
    setBaseDate(DovoDateAdditions::cc_dateByMovingToFirstDayOfTheFollowingMonth(m_baseDate));
}

int DovoLogic::numberOfDaysInPreviousPartialWeek() const
{
    return DovoDateAdditions::cc_weekday(m_baseDate) - 1;
}

int DovoLogic::numberOfDaysInFollowingPartialWeek() const
{
    const QDate first = baseDay();
    if (!first.isValid())
        return 0;
    // October 2025 ends on a Friday, position 6 in a week that starts on Sunday, so 7 - 6 = 1 day
    // of November fills the row.
    return 7 - DovoDateAdditions::weekdayPosition(QDate(first.year(), first.month(), first.daysInMonth()));
}

void DovoLogic::recalculateVisibleDays()
{
    // The lists are emptied before the validity check, so an invalid base date shows no days at
    // all.
    m_daysInSelectedMonth.clear();
    m_daysInFinalWeekOfPreviousMonth.clear();
    m_daysInFirstWeekOfFollowingMonth.clear();
    const QDate first = baseDay();
    if (!first.isValid())
        return;
    const QDate last(first.year(), first.month(), first.daysInMonth());
    for (QDate day = first; day <= last; day = day.addDays(1))
        m_daysInSelectedMonth.append(DovoDate::fromQDate(day));
    // Counting down keeps the list in date order. 1 October 2025 is a Wednesday, position 4 in a
    // Sunday-first week, so 28, 29 and 30 September are added.
    for (int back = numberOfDaysInPreviousPartialWeek(); back > 0; --back)
        m_daysInFinalWeekOfPreviousMonth.append(DovoDate::fromQDate(first.addDays(-back)));
    const int trailing = numberOfDaysInFollowingPartialWeek();
    for (int ahead = 1; ahead <= trailing; ++ahead)
        m_daysInFirstWeekOfFollowingMonth.append(DovoDate::fromQDate(last.addDays(ahead)));

    const DovoDate shownFirst = m_daysInFinalWeekOfPreviousMonth.isEmpty() ? DovoDate::fromQDate(first)
                                                                           : m_daysInFinalWeekOfPreviousMonth.first();
    const QDate shownLast
        = m_daysInFirstWeekOfFollowingMonth.isEmpty() ? last : m_daysInFirstWeekOfFollowingMonth.last().toQDate();
    m_fromDate = shownFirst.NSDate();
    m_toDate = DovoDateAdditions::cc_dateByMovingToEndOfDay(DovoDateAdditions::beginningOfDay(shownLast));

    // Taken anew each time, so the window moves on with the date.
    const DovoDate lastDay = lastDayOfWindow(m_maxInterval);
    m_lastDate = lastDay.NSDate();
    // Paging back needs a first day later than today. The current month therefore never allows it,
    // not even on the 1st.
    m_canPrevious = DovoDate::fromQDate(first).compare(DovoDate::today()) > 0;
    // The following month opens while its first day lies within the window, so days of it
    // that fill this month's last week can still be chosen there.
    m_canNext = DovoDate::fromQDate(first.addMonths(1)).compare(lastDay) <= 0;
}
