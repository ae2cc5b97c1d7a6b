/*
 * Exercises the Dovo calendar from a bare month view up to the controller on a navigation stack.
 * Apart from the month view test, each test pins the clock and opens a calendar on a selected day
 * with a window in days; the days from today to today plus that window can be chosen. It then
 * taps, drags, pages or changes the clock and reads the outcome from the tiles, the header title,
 * the logic or a recording delegate. The clock is pinned before the calendar opens, because the
 * window, the dimmed days and the paging bounds are reckoned from today.
 */
#include "PinnedClock.h"
#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "places/DovoGridView.h"
#include "places/DovoMonthView.h"
#include "places/DovoTileView.h"
#include "places/DovoView.h"
#include "places/DovoViewController.h"
#include "places/SimpleDovoDataSource.h"
#include "places/models/DovoLogic.h"
#include "platform/base/AppPaths.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/PlistCodec.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <QTest>

#include <gtest/gtest.h>

#include <type_traits>

namespace
{

// The view exists only with its controller and its logic.
static_assert(!std::is_default_constructible_v<DovoView>);
static_assert(!std::is_constructible_v<DovoView, const QRectF&>);
static_assert(!std::is_constructible_v<DovoView, const QRectF&, QWidget*>);

// Expected dates are built at midnight in this zone. QDateTime compares moments, so midnights of
// the test machine's own zone would not match wherever its offset differs.
const QTimeZone kShanghai("Asia/Shanghai");

DovoDate dovoCalendarDay(int y, int m, int d)
{
    return DovoDate::fromQDate(QDate(y, m, d));
}

// Records each reported choice, so a test can tell a day that was only selected (the list stays as
// it is) from one that was chosen (the list grows by one).
class Choices : public DovoDateSelectedDelegate
{
public:
    void didSelectedDate(const QDateTime& date) override { dates.append(date); }
    QList<QDateTime> dates;
};

class DovoCalendarTest : public ScreenStackTest
{
protected:
    // Takes the window in whole days and hands it to the controller in seconds: 60 days become
    // 5184000. The delegate is set before the push, and the push is not animated, so tests go
    // straight on to use the calendar.
    DovoViewController* open(const QDate& selected, int windowDays)
    {
        auto* calendar = new DovoViewController(QDateTime(selected, QTime(0, 0), kShanghai), windowDays * 86400.0);
        calendar->setDateSelectedDelegate(&choices);
        navigation->pushViewController(calendar, false);
        return calendar;
    }
    static DovoGridView* grid(DovoViewController* calendar) { return calendar->calendarView()->gridView(); }
    // Looks in the month view that is in front at the time of the call, so tests ask again after
    // paging instead of keeping a tile.
    static DovoTileView* tile(DovoViewController* calendar, const DovoDate& date)
    {
        return grid(calendar)->frontMonthView()->tileForDate(date);
    }
    // The middle of a 46 by 44 tile, mapped to the grid because the grid gets the mouse events.
    // The date must be on the month view in front, since the tile is used directly.
    static QPoint centre(DovoViewController* calendar, const DovoDate& date)
    {
        return tile(calendar, date)->mapTo(grid(calendar), QPoint(23, 22));
    }
    // A finger down at one point and up at another, over the grid.
    static void drag(DovoViewController* calendar, const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(grid(calendar), Qt::LeftButton, {}, from);
        QTest::mouseMove(grid(calendar), (from + to) / 2);
        QTest::mouseMove(grid(calendar), to);
        QTest::mouseRelease(grid(calendar), Qt::LeftButton, {}, to);
    }
    static void tap(DovoViewController* calendar, const DovoDate& date)
    {
        QTest::mouseClick(grid(calendar), Qt::LeftButton, {}, centre(calendar, date));
    }
    static QString month(DovoViewController* calendar) { return calendar->calendarView()->headerTitleLabel()->text(); }

    Choices choices;
};

// A week is 44 points high and the view adds one more, so four weeks give 4 * 44 + 1 = 177 and six
// give 265.
TEST_F(DovoCalendarTest, MonthViewsAreAsHighAsTheirWeeks)
{
    DovoMonthView view(QRectF(0, 0, 322, 265));
    QList<DovoDate> february;
    for (int d = 1; d <= 28; ++d)
        february << dovoCalendarDay(2021, 2, d);
    view.showDates(february, {}, {});
    EXPECT_EQ(view.numWeeks(), 4u);
    EXPECT_EQ(view.height(), 177);
    // Two days before the month and one after it make 31 days, which round up to five weeks.
    view.showDates(
        february, {dovoCalendarDay(2021, 1, 30), dovoCalendarDay(2021, 1, 31)}, {dovoCalendarDay(2021, 3, 1)});
    EXPECT_EQ(view.numWeeks(), 5u);
    QList<DovoDate> trailing;
    for (int d = 1; d <= 11; ++d)
        trailing << dovoCalendarDay(2021, 3, d);
    // 1 + 28 + 11 = 40 days need six weeks, and the view then has six full rows, 42 tiles.
    view.showDates(february, {dovoCalendarDay(2021, 1, 31)}, trailing);
    EXPECT_EQ(view.numWeeks(), 6u);
    EXPECT_EQ(view.height(), 265);
    EXPECT_EQ(view.tiles().size(), 42);
    // Tile 8 is the second of the second row (8 = 7 + 1), so it lies one column of 46 and one row
    // of 44 in.
    EXPECT_EQ(view.tiles().at(8)->origin(), QPointF(46, 44));
    EXPECT_EQ(view.firstTileOfMonth()->date(), dovoCalendarDay(2021, 2, 1));
    // Marks last until the days are shown anew.
    view.markTilesForDates({dovoCalendarDay(2021, 2, 14), dovoCalendarDay(2021, 3, 1)});
    EXPECT_TRUE(view.tileForDate(dovoCalendarDay(2021, 2, 14))->isMarked());
    EXPECT_TRUE(view.tileForDate(dovoCalendarDay(2021, 3, 1))->isMarked());
    view.showDates(february, {}, {});
    EXPECT_FALSE(view.tileForDate(dovoCalendarDay(2021, 2, 14))->isMarked());
}

// July's first week begins with 29 and 30 June. Today is therefore on the July page only as a
// neighbouring day, without the look of today, which it gets on June's own page.
TEST_F(DovoCalendarTest, TodayAmongAdjacentDaysIsDrawnDimmedAndSelectedTilesGrow)
{
    PinnedClock pin(QDate(2025, 6, 30));
    DovoViewController* calendar = open(QDate(2025, 7, 3), 60);
    DovoTileView* today = tile(calendar, dovoCalendarDay(2025, 6, 30));
    ASSERT_NE(today, nullptr);
    EXPECT_TRUE(today->belongsToAdjacentMonth());
    EXPECT_FALSE(today->isToday());
    DovoTileView* selected = tile(calendar, dovoCalendarDay(2025, 7, 3));
    EXPECT_TRUE(selected->isSelected());
    // A selected tile is 48 by 45 instead of 46 by 44. Starting one point to the left, it reaches
    // one point beyond its cell on the left, on the right and below.
    EXPECT_EQ(selected->geometry(), QRect(selected->origin().toPoint() - QPoint(1, 0), QSize(48, 45)));
    calendar->showPreviousMonth();
    EXPECT_EQ(month(calendar), QStringLiteral("六月 2025"));
    EXPECT_TRUE(tile(calendar, dovoCalendarDay(2025, 6, 30))->isToday());
    EXPECT_FALSE(tile(calendar, dovoCalendarDay(2025, 6, 29))->isValidDate());
}

// The window ends on 2 July, among the days that fill June's last week.
TEST_F(DovoCalendarTest, ATapOnANeighbouringDayPagesAndSelectsItAndASecondTapChoosesIt)
{
    PinnedClock pin(QDate(2025, 5, 3));
    DovoViewController* calendar = open(QDate(2025, 6, 10), 60);
    EXPECT_EQ(month(calendar), QStringLiteral("六月 2025"));
    // The first tap on a neighbouring day turns the page and selects the day but reports nothing:
    // selectedDate already holds 2 July while the delegate's list is still empty.
    tap(calendar, dovoCalendarDay(2025, 7, 2));
    EXPECT_EQ(month(calendar), QStringLiteral("七月 2025"));
    ASSERT_NE(grid(calendar)->selectedTile(), nullptr);
    EXPECT_EQ(grid(calendar)->selectedTile()->date(), dovoCalendarDay(2025, 7, 2));
    EXPECT_FALSE(grid(calendar)->selectedTile()->belongsToAdjacentMonth());
    EXPECT_TRUE(choices.dates.isEmpty());
    EXPECT_EQ(calendar->selectedDate(), QDateTime(QDate(2025, 7, 2), QTime(0, 0), kShanghai));

    // 3 July is past the window; 30 June pages back.
    tap(calendar, dovoCalendarDay(2025, 7, 3));
    EXPECT_TRUE(choices.dates.isEmpty());
    EXPECT_FALSE(calendar->logic()->canNext());
    tap(calendar, dovoCalendarDay(2025, 7, 2));
    ASSERT_EQ(choices.dates.size(), 1);
    EXPECT_EQ(choices.dates[0], QDateTime(QDate(2025, 7, 2), QTime(0, 0), kShanghai));
    tap(calendar, dovoCalendarDay(2025, 7, 2));
    EXPECT_EQ(choices.dates.size(), 2);
    tap(calendar, dovoCalendarDay(2025, 6, 30));
    EXPECT_EQ(month(calendar), QStringLiteral("六月 2025"));
    EXPECT_EQ(grid(calendar)->selectedTile()->date(), dovoCalendarDay(2025, 6, 30));
    EXPECT_EQ(choices.dates.size(), 2);
}

// The opened day is remembered for its month: July shows no selection and an invalid selectedDate,
// and paging back selects 18 June again.
TEST_F(DovoCalendarTest, AHeldDayOfALaterMonthOpensItAndPagingAwaySelectsNothing)
{
    PinnedClock pin(QDate(2025, 5, 3));
    DovoViewController* calendar = open(QDate(2025, 6, 18), 100);
    EXPECT_EQ(month(calendar), QStringLiteral("六月 2025"));
    EXPECT_TRUE(tile(calendar, dovoCalendarDay(2025, 6, 18))->isSelected());
    calendar->calendarView()->followingButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(month(calendar), QStringLiteral("七月 2025"));
    EXPECT_EQ(grid(calendar)->selectedTile(), nullptr);
    EXPECT_FALSE(calendar->selectedDate().isValid());
    calendar->calendarView()->previousButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(tile(calendar, dovoCalendarDay(2025, 6, 18))->isSelected());
    calendar->showPreviousMonth();
    // Today is 3 May, so May is the earliest month: the call before reaches it and this one
    // changes nothing.
    calendar->showPreviousMonth();
    EXPECT_EQ(month(calendar), QStringLiteral("五月 2025"));
    EXPECT_TRUE(choices.dates.isEmpty());
}

// The clock goes from a minute before midnight to just after it while the calendar is open. No
// calendar method is called to refresh it, so it has to follow the new day by itself.
TEST_F(DovoCalendarTest, MidnightMovesTodayTheDimmedDaysAndThePagingBound)
{
    PinnedClock pin(QDateTime(QDate(2025, 5, 2), QTime(23, 59), kShanghai));
    DovoViewController* calendar = open(QDate(2025, 6, 20), 60);
    // The window ends on 1 July: July opens, 2 July is dimmed there.
    EXPECT_TRUE(calendar->logic()->canNext());
    EXPECT_FALSE(tile(calendar, dovoCalendarDay(2025, 7, 2))->isValidDate());
    calendar->showPreviousMonth();
    EXPECT_TRUE(tile(calendar, dovoCalendarDay(2025, 5, 2))->isToday());
    EXPECT_TRUE(tile(calendar, dovoCalendarDay(2025, 5, 2))->isValidDate());

    PinnedClock::moveTo(QDateTime(QDate(2025, 5, 3), QTime(0, 0, 5), kShanghai));
    EXPECT_FALSE(tile(calendar, dovoCalendarDay(2025, 5, 2))->isToday());
    EXPECT_FALSE(tile(calendar, dovoCalendarDay(2025, 5, 2))->isValidDate());
    EXPECT_TRUE(tile(calendar, dovoCalendarDay(2025, 5, 3))->isToday());
    // The last day moves along with today: 2 May plus 60 days is 1 July, 3 May plus 60 days is 2
    // July.
    EXPECT_EQ(calendar->logic()->lastDate(), QDateTime(QDate(2025, 7, 2), QTime(0, 0), kShanghai));
}

TEST_F(DovoCalendarTest, ATapMayMove19PointsAndA20PointMoveIsASwipe)
{
    PinnedClock pin(QDate(2025, 6, 2));
    DovoViewController* calendar = open(QDate(2025, 6, 2), 60);
    // The finger starts 13 points into the 46-point tile and ends at 32 or 33, still over 11 June.
    // So the distance decides between tap and swipe, not the tile under the finger.
    const QPoint start = centre(calendar, dovoCalendarDay(2025, 6, 11)) - QPoint(10, 0);
    drag(calendar, start, start + QPoint(19, 0));
    ASSERT_EQ(choices.dates.size(), 1);
    EXPECT_EQ(choices.dates[0].date(), QDate(2025, 6, 11));
    drag(calendar, start, start + QPoint(20, 0));
    // June holds today, so a downward swipe has no earlier month to turn to and the title stays.
    drag(calendar, start, start + QPoint(0, 20));
    EXPECT_EQ(choices.dates.size(), 1);
    EXPECT_EQ(month(calendar), QStringLiteral("六月 2025"));
    EXPECT_EQ(grid(calendar)->highlightedTile(), nullptr);
}

// 15 June plus 60 days is 14 August, so the pages run from June to August. Swiping up goes forward
// and down goes back, and no drag chooses the day it starts on.
TEST_F(DovoCalendarTest, VerticalSwipesPageWithinTheWindowOnly)
{
    PinnedClock pin(QDate(2025, 6, 15));
    DovoViewController* calendar = open(QDate(2025, 6, 15), 60);
    const QPoint low = centre(calendar, dovoCalendarDay(2025, 6, 25));
    drag(calendar, low, low - QPoint(0, 60));
    EXPECT_EQ(month(calendar), QStringLiteral("七月 2025"));
    drag(calendar, centre(calendar, dovoCalendarDay(2025, 7, 23)),
        centre(calendar, dovoCalendarDay(2025, 7, 23)) - QPoint(0, 60));
    EXPECT_EQ(month(calendar), QStringLiteral("八月 2025"));
    // The window's last month: a swipe up changes nothing.
    drag(calendar, centre(calendar, dovoCalendarDay(2025, 8, 20)),
        centre(calendar, dovoCalendarDay(2025, 8, 20)) - QPoint(0, 60));
    EXPECT_EQ(month(calendar), QStringLiteral("八月 2025"));
    drag(calendar, centre(calendar, dovoCalendarDay(2025, 8, 6)),
        centre(calendar, dovoCalendarDay(2025, 8, 6)) + QPoint(0, 60));
    EXPECT_EQ(month(calendar), QStringLiteral("七月 2025"));
    EXPECT_TRUE(choices.dates.isEmpty());
}

TEST_F(DovoCalendarTest, ArrowsAreIgnoredWhileTheGridSlides)
{
    PinnedClock pin(QDate(2025, 6, 15));
    // A window of 360 days keeps August in reach, so the paging bound cannot be what holds back a
    // second tap.
    DovoViewController* calendar = open(QDate(2025, 6, 15), 360);
    UIAnimationSettings::setAnimationsEnabled(true);
    calendar->calendarView()->followingButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(calendar->calendarView()->isSliding());
    calendar->calendarView()->followingButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    calendar->calendarView()->previousButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(month(calendar), QStringLiteral("七月 2025"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !calendar->calendarView()->isSliding(); }));
    // After the slide the back view is hidden and the grid has the height of the month in front,
    // since months differ in their number of weeks.
    EXPECT_FALSE(grid(calendar)->backMonthView()->isVisible());
    EXPECT_EQ(grid(calendar)->height(), grid(calendar)->frontMonthView()->height());
    UIAnimationSettings::setAnimationsEnabled(false);
    calendar->calendarView()->followingButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(month(calendar), QStringLiteral("八月 2025"));
}

// Each calendar judges its days by its own window; the stored one is written, never read.
TEST_F(DovoCalendarTest, TheTilesTakeTheWindowOfTheirOwnCalendar)
{
    PinnedClock pin(QDate(2025, 6, 15));
    DovoViewController* overseas = open(QDate(2026, 4, 1), 360);
    // Opened second, so its 60 days are the stored window when the first calendar's tiles are
    // read. 15 June 2025 plus 360 days is 10 June 2026, so 30 April 2026 is valid only by the
    // first calendar's own window.
    DovoViewController* domestic = open(QDate(2025, 8, 1), 60);
    EXPECT_TRUE(tile(overseas, dovoCalendarDay(2026, 4, 30))->isValidDate());
    EXPECT_TRUE(tile(domestic, dovoCalendarDay(2025, 8, 14))->isValidDate());
    EXPECT_FALSE(tile(domestic, dovoCalendarDay(2025, 8, 15))->isValidDate());
    const QVariantMap stored = PlistCodec::dictionaryFromFile(AppPaths::documentsFile(QStringLiteral("dovo.plist")));
    EXPECT_DOUBLE_EQ(stored.value(QStringLiteral("maxInterval")).toDouble(), 60 * 86400.0);
    // Made without a window, a calendar falls back to 100 days and not to the stored 60.
    DovoViewController plain;
    EXPECT_DOUBLE_EQ(plain.getMaxInterval(), 100 * 86400.0);
}

// Notes each requested range and then passes the call to the base class, so the calendar is
// answered as usual while the test counts the requests.
class CountingSource : public SimpleDovoDataSource
{
public:
    void presentingDatesFrom(const QDateTime& from, const QDateTime& to, DovoDataSourceCallbacks* delegate) override
    {
        ranges.append({from, to});
        SimpleDovoDataSource::presentingDatesFrom(from, to, delegate);
    }
    QList<std::pair<QDateTime, QDateTime>> ranges;
};

TEST_F(DovoCalendarTest, TheDataSourceIsAskedForTheShownDaysAndItsChangeReloads)
{
    PinnedClock pin(QDate(2025, 6, 15));
    DovoViewController* calendar = open(QDate(2025, 7, 15), 60);
    EXPECT_EQ(calendar->title(), QStringLiteral("Calendar"));
    CountingSource source;
    calendar->setDataSource(&source);
    EXPECT_EQ(calendar->tableView()->dataSource(), &source);
    NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("DovoDataSourceChangedNotification"));
    ASSERT_EQ(source.ranges.size(), 1);
    // July 2025 is filled up to five weeks with 29 and 30 June and 1 and 2 August. The range runs
    // from the first shown midnight to the last second of the last shown day.
    EXPECT_EQ(source.ranges[0].first, QDateTime(QDate(2025, 6, 29), QTime(0, 0), kShanghai));
    EXPECT_EQ(source.ranges[0].second, QDateTime(QDate(2025, 8, 2), QTime(23, 59, 59), kShanghai));
    calendar->showPreviousMonth();
    EXPECT_EQ(source.ranges.size(), 2);
    // After a memory warning the day selected now is the one to select after each page.
    calendar->calendarView()->selectDate(dovoCalendarDay(2025, 6, 20));
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(NotificationCenter::kMemoryWarning));
    EXPECT_EQ(calendar->initialDate(), QDateTime(QDate(2025, 6, 20), QTime(0, 0), kShanghai));
    EXPECT_EQ(source.tableViewNumberOfRowsInSection(calendar->tableView(), 0), 0);
}

} // namespace
