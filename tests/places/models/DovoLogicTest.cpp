/*
 * Checks the calendar behind a day picker: packed days, date steps in the device's zone, and the
 * month page with its filling days and selectable window. Each test first holds the clock with a
 * PinnedClock, because today, the zone and the first weekday decide the results. A DovoLogic is
 * then built from a shown day and a window length in seconds, and its day lists, bounds and paging
 * flags are compared with calendar dates. Moving the clock within a test stands for midnight
 * passing while the objects live on.
 */
#include "places/models/DovoLogic.h"

#include "PinnedClock.h"

#include "places/models/DovoDate.h"
#include "places/models/DovoDateAdditions.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{

// Takes year, month, day, whereas DovoDate's constructor and dateForDay take the day first.
DovoDate day(int y, int m, int d)
{
    return DovoDate::fromQDate(QDate(y, m, d));
}

QStringList descriptions(const QList<DovoDate>& days)
{
    QStringList texts;
    for (const DovoDate& date : days)
        texts << date.description();
    return texts;
}

TEST(DovoDateTest, PacksComparesAndDescribesADay)
{
    PinnedClock pin(QDate(2025, 6, 15));
    const DovoDate first = DovoDate::dateForDay(31, 12, 2024);
    EXPECT_EQ(first.description(), QStringLiteral("12/31/2024"));
    // The year outweighs month and day: 31 December 2024 comes first although 31 and 12 are the
    // larger numbers.
    EXPECT_EQ(first.compare(day(2025, 1, 1)), -1);
    EXPECT_EQ(day(2025, 1, 1).compare(first), 1);
    EXPECT_EQ(first.compare(DovoDate(31, 12, 2024)), 0);
    // The hash is that of the day number alone, so equality has to tell the 31st of one month from
    // the 31st of another.
    EXPECT_EQ(qHash(first), qHash(31u));
    EXPECT_TRUE(day(2025, 6, 15).isToday());
    EXPECT_EQ(day(2025, 6, 15).NSDate(), QDateTime(QDate(2025, 6, 15), QTime(0, 0), QTimeZone("Asia/Shanghai")));
    // 20:00 UTC on 14 June is already 04:00 on 15 June in Shanghai: the day is read in the
    // device's zone, not in the zone of the value passed in.
    EXPECT_EQ(
        DovoDate::dateFromNSDate(QDateTime(QDate(2025, 6, 14), QTime(20, 0), QTimeZone::utc())), day(2025, 6, 15));

    // Today is taken anew once the clock passes midnight.
    PinnedClock::moveTo(QDateTime(QDate(2025, 6, 16), QTime(0, 0, 1), QTimeZone("Asia/Shanghai")));
    EXPECT_EQ(DovoDate::today(), day(2025, 6, 16));
    EXPECT_FALSE(day(2025, 6, 15).isToday());
}

TEST(DovoDateAdditionsTest, DayAndMonthStepsInTheDeviceZoneAndWeek)
{
    PinnedClock pin(QDate(2025, 3, 9), "America/New_York", Qt::Monday);
    const QTimeZone ny("America/New_York");
    // 9 March 2025 has 23 hours there.
    const QDateTime noon(QDate(2025, 3, 9), QTime(12, 0), ny);
    // Midnight is only 11 hours before this noon, so stepping back 12 hours would land at 23:00 on
    // 8 March. Likewise midnight plus 86399 seconds would be 00:59:59 on 10 March instead of the
    // end of the 9th.
    EXPECT_EQ(DovoDateAdditions::cc_dateByMovingToBeginningOfDay(noon), QDateTime(QDate(2025, 3, 9), QTime(0, 0), ny));
    EXPECT_EQ(DovoDateAdditions::cc_dateByMovingToEndOfDay(noon), QDateTime(QDate(2025, 3, 9), QTime(23, 59, 59), ny));
    EXPECT_EQ(
        DovoDateAdditions::cc_dateByMovingToFirstDayOfTheMonth(noon), QDateTime(QDate(2025, 3, 1), QTime(0, 0), ny));
    EXPECT_EQ(DovoDateAdditions::cc_dateByMovingToFirstDayOfThePreviousMonth(noon),
        QDateTime(QDate(2025, 2, 1), QTime(0, 0), ny));
    EXPECT_EQ(DovoDateAdditions::cc_dateByMovingToFirstDayOfTheFollowingMonth(noon),
        QDateTime(QDate(2025, 4, 1), QTime(0, 0), ny));
    EXPECT_EQ(DovoDateAdditions::cc_componentsForMonthDayAndYear(noon), QDate(2025, 3, 9));
    EXPECT_EQ(DovoDateAdditions::cc_weekday(noon), 7); // a Sunday, with Monday first
    EXPECT_EQ(DovoDateAdditions::cc_numberOfDaysInMonth(QDateTime(QDate(2024, 2, 3), QTime(1, 0), ny)), 29);
    // An invalid moment stays invalid and is not turned into some default day.
    EXPECT_FALSE(DovoDateAdditions::cc_dateByMovingToEndOfDay(QDateTime()).isValid());
}

// One table over windows and start days: the shown weeks, the selectable bounds and how far
// paging goes.
TEST(DovoLogicTest, ShownDaysBoundsAndPagingOverWindowsAndStartDays)
{
    // The three counts describe one page. For August 2025 with Sunday first, the 1st is a Friday,
    // so 5 days lead, 31 follow and 6 trail: 42 days, or six full weeks. The last day is today
    // plus the window: 15 June plus 60 days is 14 August.
    struct Case {
        const char* name;
        QDate today;
        Qt::DayOfWeek firstWeekday;
        int windowDays;
        QDate shown; // a day of the month shown
        int leading;
        int monthDays;
        int trailing;
        bool canPrevious;
        bool canNext;
        QDate lastDay;
    };
    const Case cases[] = {
        {"month of today", {2025, 6, 15}, Qt::Sunday, 60, {2025, 6, 15}, 0, 30, 5, false, true, {2025, 8, 14}},
        {"last month of the window", {2025, 6, 15}, Qt::Sunday, 60, {2025, 8, 1}, 5, 31, 6, true, false, {2025, 8, 14}},
        {"month end today", {2025, 1, 31}, Qt::Sunday, 100, {2025, 1, 31}, 3, 31, 1, false, true, {2025, 5, 11}},
        {"29 February", {2024, 2, 29}, Qt::Sunday, 60, {2024, 2, 29}, 4, 29, 2, false, true, {2024, 4, 29}},
        {"four weeks, Monday first", {2021, 2, 1}, Qt::Monday, 100, {2021, 2, 1}, 0, 28, 0, false, true, {2021, 5, 12}},
        {"same month, Sunday first", {2021, 2, 1}, Qt::Sunday, 100, {2021, 2, 1}, 1, 28, 6, false, true, {2021, 5, 12}},
        // The window ends on 2 July, a day that fills June's last week: July still opens.
        {"ends in trailing days", {2025, 5, 3}, Qt::Sunday, 60, {2025, 6, 1}, 0, 30, 5, true, true, {2025, 7, 2}},
        {"its following month", {2025, 5, 3}, Qt::Sunday, 60, {2025, 7, 1}, 2, 31, 2, true, false, {2025, 7, 2}},
        {"360 days", {2025, 6, 15}, Qt::Sunday, 360, {2026, 6, 1}, 1, 30, 4, true, false, {2026, 6, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PinnedClock pin(c.today, "Asia/Shanghai", c.firstWeekday);
        // The window is passed in seconds, though the bounds below are counted in calendar days.
        DovoLogic logic(QDateTime(c.shown, QTime(9, 0), QTimeZone("Asia/Shanghai")), c.windowDays * 86400.0);
        EXPECT_EQ(logic.daysInFinalWeekOfPreviousMonth().size(), c.leading);
        EXPECT_EQ(logic.daysInSelectedMonth().size(), c.monthDays);
        EXPECT_EQ(logic.daysInFirstWeekOfFollowingMonth().size(), c.trailing);
        // This checks the table row itself: a page with a broken week would be a wrong
        // expectation.
        EXPECT_EQ((c.leading + c.monthDays + c.trailing) % 7, 0);
        EXPECT_EQ(logic.numberOfDaysInPreviousPartialWeek(), c.leading);
        EXPECT_EQ(logic.numberOfDaysInFollowingPartialWeek(), c.trailing);
        EXPECT_EQ(logic.canPrevious(), c.canPrevious);
        EXPECT_EQ(logic.canNext(), c.canNext);
        EXPECT_EQ(logic.lastDate(), c.lastDay.startOfDay(QTimeZone("Asia/Shanghai")));
        const QDate first(c.shown.year(), c.shown.month(), 1);
        EXPECT_EQ(logic.baseDate(), first.startOfDay(QTimeZone("Asia/Shanghai")));
        // The page starts on the first leading day and ends in the last second of the last
        // trailing day, so the two bounds enclose whole days.
        EXPECT_EQ(logic.fromDate().date(), first.addDays(-c.leading));
        EXPECT_EQ(logic.toDate(),
            QDateTime(first.addDays(c.monthDays - 1 + c.trailing), QTime(23, 59, 59), QTimeZone("Asia/Shanghai")));
        // Today and the last day are selectable; the days around them are not.
        EXPECT_TRUE(DovoLogic::isSelectable(DovoDate::fromQDate(c.today), c.windowDays * 86400.0));
        EXPECT_FALSE(DovoLogic::isSelectable(DovoDate::fromQDate(c.today.addDays(-1)), c.windowDays * 86400.0));
        EXPECT_TRUE(DovoLogic::isSelectable(DovoDate::fromQDate(c.lastDay), c.windowDays * 86400.0));
        EXPECT_FALSE(DovoLogic::isSelectable(DovoDate::fromQDate(c.lastDay.addDays(1)), c.windowDays * 86400.0));
    }
}

TEST(DovoLogicTest, ListsTheFillingDaysOfTheNeighbouringMonthsInOrder)
{
    PinnedClock pin(QDate(2025, 6, 15));
    // 1 July 2025 is a Tuesday and 31 July a Thursday, so with Sunday first two days fill each
    // end.
    DovoLogic logic(QDateTime(QDate(2025, 7, 10), QTime(9, 0), QTimeZone("Asia/Shanghai")), 60 * 86400.0);
    EXPECT_EQ(descriptions(logic.daysInFinalWeekOfPreviousMonth()), QStringList({"6/29/2025", "6/30/2025"}));
    EXPECT_EQ(descriptions(logic.daysInFirstWeekOfFollowingMonth()), QStringList({"8/1/2025", "8/2/2025"}));
    EXPECT_EQ(logic.daysInSelectedMonth().first(), day(2025, 7, 1));
    EXPECT_EQ(logic.daysInSelectedMonth().last(), day(2025, 7, 31));
}

// Calendar days, not 86400-second steps: a change back to winter time inside the window
// moves no bound.
TEST(DovoLogicTest, TheWindowCountsWholeDaysAcrossADaylightSavingChange)
{
    // Half past midnight makes the difference visible: 60 times 86400 seconds from here, across
    // the 25-hour day in November, ends at 23:30 on 29 November, one day short of the 30th.
    PinnedClock pin(QDateTime(QDate(2025, 10, 1), QTime(0, 30), QTimeZone("America/New_York")), "America/New_York");
    EXPECT_TRUE(DovoLogic::isSelectable(day(2025, 11, 30), 60 * 86400.0));
    EXPECT_FALSE(DovoLogic::isSelectable(day(2025, 12, 1), 60 * 86400.0));
    DovoLogic logic(DeviceClock::now(), 60 * 86400.0);
    EXPECT_EQ(logic.lastDate(), QDateTime(QDate(2025, 11, 30), QTime(0, 0), QTimeZone("America/New_York")));
}

TEST(DovoLogicTest, PagingMovesTheMonthAndItsNameAndMidnightMovesTheWindow)
{
    // An hour before midnight, 2 May plus 60 days gives 1 July as the last day; after midnight the
    // same window reaches 2 July.
    PinnedClock pin(QDateTime(QDate(2025, 5, 2), QTime(23, 0), QTimeZone("Asia/Shanghai")));
    DovoLogic logic(DeviceClock::now(), 60 * 86400.0);
    QSignalSpy names(&logic, &DovoLogic::selectedMonthNameAndYearChanged);
    EXPECT_EQ(logic.selectedMonthNameAndYear(), QStringLiteral("五月 2025"));
    logic.advanceToFollowingMonth();
    EXPECT_EQ(logic.selectedMonthNameAndYear(), QStringLiteral("六月 2025"));
    EXPECT_EQ(names.count(), 1);
    // The window ends on 1 July, inside June's last week.
    EXPECT_TRUE(logic.canNext());
    logic.advanceToFollowingMonth();
    EXPECT_FALSE(logic.canNext());
    EXPECT_TRUE(DovoLogic::isSelectable(day(2025, 7, 1), 60 * 86400.0));
    EXPECT_FALSE(DovoLogic::isSelectable(day(2025, 7, 2), 60 * 86400.0));

    PinnedClock::moveTo(QDateTime(QDate(2025, 5, 3), QTime(0, 0, 1), QTimeZone("Asia/Shanghai")));
    // The logic object is asked to work out its days again before its last date is read.
    // isSelectable is static and follows the clock without that call.
    logic.recalculateVisibleDays();
    EXPECT_EQ(logic.lastDate().date(), QDate(2025, 7, 2));
    EXPECT_TRUE(DovoLogic::isSelectable(day(2025, 7, 2), 60 * 86400.0));
    EXPECT_FALSE(DovoLogic::isSelectable(day(2025, 5, 2), 60 * 86400.0));
    // Two steps lead from July back to May, the month of today, where paging back ends.
    logic.retreatToPreviousMonth();
    logic.retreatToPreviousMonth();
    EXPECT_EQ(logic.selectedMonthNameAndYear(), QStringLiteral("五月 2025"));
    EXPECT_FALSE(logic.canPrevious());
}

} // namespace
