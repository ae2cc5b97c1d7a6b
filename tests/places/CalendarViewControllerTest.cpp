/*
 * Drives the date picker against a loopback server that plays the holiday service, with the clock
 * pinned to 24 June 2025 so that months, windows and "today" come out the same on each run. A test
 * sets the route first, then opens the picker, which starts the request; it waits for the reply,
 * taps a day on the grid and reads from the holder what was handed back. The cases cover marks and
 * table rows, the last day of a window, a late reply and a failed one.
 */
#include "places/CalendarViewController.h"

#include "PinnedClock.h"
#include "ScreenStackTest.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/storage/MVTBuffer.h"
#include "places/DovoGridView.h"
#include "places/DovoMonthView.h"
#include "places/DovoTileView.h"
#include "places/DovoView.h"
#include "places/DovoViewController.h"
#include "places/models/MVTHolidaysModel.h"
#include "platform/base/AppPaths.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

const QString kHolidays = QStringLiteral("/Interface/Holidays.php");
const QByteArray kHolidayReply = R"({"success":true,"data":[{"d":"2025-06-30","n":"试日"},
    {"d":"2025-07-04","n":"独立日"},{"d":"2025-07-20","n":"中伏"},{"d":"2025-08-29","n":"七夕节"}]})";

// Records what the picker hands back, in order. The type is the number given to the picker's
// constructor, returned unchanged so that an owner can tell which of its pickers has answered.
class Holder : public MVTDateSelectorDelegate
{
public:
    void willBeginSelectDate(const std::optional<HolidayDate>&, int) override { }
    void didSelectedHolidayDate(const HolidayDate& date, int type) override { chosen.append({date, type}); }
    QList<std::pair<HolidayDate, int>> chosen;
};

DovoDate day(int y, int m, int d)
{
    return DovoDate::fromQDate(QDate(y, m, d));
}

class CalendarViewControllerTest : public ServiceModelTest<ScreenStackTest>
{
protected:
    CalendarViewControllerTest()
        : ServiceModelTest({"host.interface"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // Holidays left in memory or on disk by an earlier test could stand in for the reply this
        // test serves, so both are cleared before a picker opens.
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        QFile::remove(AppPaths::documentsFile(QStringLiteral("holidays.txt")));
    }
    void TearDown() override
    {
        // Alerts are taken down without animation before the base class tears down, so that one
        // left open by a failed check doesn't reach the next test.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        ServiceModelTest::TearDown();
    }

    CalendarViewController* open(double window, const std::optional<HolidayDate>& held = std::nullopt, int type = 0)
    {
        // The server route has to be set before this call: the request is already running when
        // open() returns, as the late-reply test shows.
        auto* picker = new CalendarViewController(type, held, window);
        picker->setDelegate(&holder);
        navigation->pushViewController(picker, false);
        return picker;
    }
    static DovoView* calendarOf(CalendarViewController* picker) { return picker->dovoViewController()->calendarView(); }
    static DovoGridView* gridOf(CalendarViewController* picker) { return calendarOf(picker)->gridView(); }
    static DovoTileView* tileOf(CalendarViewController* picker, const DovoDate& date)
    {
        // Looks the tile up afresh in the month now in front. The result is null for a day that
        // month's grid doesn't show, so callers that use it directly must pick a day on the grid,
        // such as 4 July while June is open.
        return gridOf(picker)->frontMonthView()->tileForDate(date);
    }
    // A finger on the middle of the day's tile, lifted where it went down.
    static void tap(CalendarViewController* picker, const DovoDate& date)
    {
        DovoTileView* tile = tileOf(picker, date);
        // A fatal check leaves this helper only, not the test that called it; the test goes on and
        // fails at its own check of the chosen date.
        ASSERT_NE(tile, nullptr) << date.description().toStdString();
        // The grid receives the click, not the tile, so the point inside the tile is translated to
        // the grid's coordinates.
        const QPoint centre = tile->mapTo(gridOf(picker), QPoint(23, 22));
        QTest::mouseClick(gridOf(picker), Qt::LeftButton, {}, centre);
    }
    bool holidaysArrived(CalendarViewController* picker)
    {
        // The end of network activity stands for the end of the request. The model is checked as
        // well, because an indicator that never came on would end the wait at once. A timeout
        // gives false.
        return TestSupport::waitUntil([&] {
            return !UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible();
        }) && picker->holidaysModel() != nullptr;
    }

    // A member, so the date is already pinned when SetUp and the test body run.
    PinnedClock pin{QDate(2025, 6, 24)};
    Holder holder;
};

TEST_F(CalendarViewControllerTest, ShowsTheMonthWithTodayHolidaysAndTheWindowThenHandsBackAHoliday)
{
    server.route(kHolidays, LoopbackResponse::json(kHolidayReply));
    CalendarViewController* picker
        = open(CalendarViewController::kDomesticWindow, HolidayDate(QStringLiteral("2025-06-27"), QString()));
    EXPECT_EQ(picker->title(), QStringLiteral("取车日期"));
    ASSERT_TRUE(holidaysArrived(picker));
    DovoView* calendar = calendarOf(picker);
    EXPECT_EQ(calendar->headerTitleLabel()->text(), QStringLiteral("六月 2025"));
    EXPECT_TRUE(tileOf(picker, day(2025, 6, 24))->isToday());
    EXPECT_TRUE(tileOf(picker, day(2025, 6, 27))->isSelected());
    // The day before the pinned today, hence outside the window though it is on the grid.
    EXPECT_FALSE(tileOf(picker, day(2025, 6, 23))->isValidDate());
    EXPECT_TRUE(tileOf(picker, day(2025, 6, 30))->isMarked());
    EXPECT_TRUE(tileOf(picker, day(2025, 7, 4))->isMarked());
    EXPECT_FALSE(tileOf(picker, day(2025, 7, 5))->isMarked());
    UITableView* table = picker->dovoViewController()->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->textLabel()->text(), QStringLiteral("2025年6月30日:试日"));
    // The three-character name shows just its first two characters, while the two-character name
    // in the row above is shown whole.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), QStringLiteral("2025年7月4日:独立"));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->reuseIdentifier(), QStringLiteral("HolidayIdentifier"));
    TestSupport::savePicture(&window, QStringLiteral("places_calendar_month"));

    tap(picker, day(2025, 6, 30));
    ASSERT_EQ(holder.chosen.size(), 1);
    EXPECT_EQ(holder.chosen[0].first.dateString(), QStringLiteral("2025-06-30"));
    EXPECT_EQ(holder.chosen[0].first.holiday(), QStringLiteral("试日"));
    EXPECT_EQ(holder.chosen[0].second, 0);
    // The choice also closes the picker. Only the pointer is compared, so it doesn't matter
    // whether the picker still exists.
    EXPECT_NE(navigation->topViewController(), picker);
}

TEST_F(CalendarViewControllerTest, TheDayBeforeAHolidayHasNoNameAndNoHeldDateSelectsToday)
{
    server.route(kHolidays, LoopbackResponse::json(kHolidayReply));
    CalendarViewController* picker = open(CalendarViewController::kDomesticWindow, std::nullopt, 7);
    EXPECT_EQ(picker->title(), QStringLiteral("日期选择"));
    ASSERT_TRUE(holidaysArrived(picker));
    EXPECT_TRUE(tileOf(picker, day(2025, 6, 24))->isSelected());
    EXPECT_TRUE(tileOf(picker, day(2025, 6, 24))->isToday());
    // 29 June lies next to the holiday on the 30th: a slip of one day in matching names to dates
    // would give it that name.
    tap(picker, day(2025, 6, 29));
    ASSERT_EQ(holder.chosen.size(), 1);
    EXPECT_EQ(holder.chosen[0].first.dateString(), QStringLiteral("2025-06-29"));
    EXPECT_EQ(holder.chosen[0].first.holiday(), QStringLiteral(""));
    EXPECT_FALSE(holder.chosen[0].first.isHoliday());
    EXPECT_EQ(holder.chosen[0].second, 7);
}

TEST_F(CalendarViewControllerTest, TheWindowDecidesTheLastDayThatCanBeChosen)
{
    server.route(kHolidays, LoopbackResponse::json(R"({"success":true,"data":[]})"));
    struct Case {
        double window;
        QDate lastDay;
    };
    // Counted from 24 June 2025, the domestic window ends 60 days later on 23 August, and the
    // overseas one 360 days later on 19 June 2026.
    for (const Case& c : {Case{CalendarViewController::kDomesticWindow, QDate(2025, 8, 23)},
             Case{CalendarViewController::kOverseasWindow, QDate(2026, 6, 19)}}) {
        holder.chosen.clear();
        // Holding the last day makes the calendar open on its month, so its tile can be tapped
        // without paging. The start of the day is taken in the device's time zone to keep the date
        // from shifting.
        CalendarViewController* picker
            = open(c.window, HolidayDate(c.lastDay.startOfDay(DeviceClock::timeZone()), QString()));
        ASSERT_TRUE(holidaysArrived(picker));
        const DovoDate beyond = DovoDate::fromQDate(c.lastDay.addDays(1));
        // The day after may have no tile when a month ends with the window. Where it has one, the
        // tap must leave it unselected and hand nothing back.
        if (DovoTileView* tile = tileOf(picker, beyond)) {
            tap(picker, beyond);
            EXPECT_TRUE(holder.chosen.isEmpty());
            EXPECT_FALSE(tile->isSelected());
        }
        tap(picker, DovoDate::fromQDate(c.lastDay));
        ASSERT_EQ(holder.chosen.size(), 1);
        EXPECT_EQ(holder.chosen[0].first.dateString(), c.lastDay.toString(Qt::ISODate));
    }
}

TEST_F(CalendarViewControllerTest, HolidaysThatArriveLaterMarkTheTilesAndFillTheTableAtOnce)
{
    LoopbackResponse late = LoopbackResponse::json(kHolidayReply);
    // The delay leaves time to look at the calendar before the holidays are in; the same open
    // month must then gain its marks and rows without a tap.
    late.delayMs = 300;
    server.route(kHolidays, late);
    CalendarViewController* picker = open(CalendarViewController::kDomesticWindow);
    EXPECT_TRUE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
    EXPECT_FALSE(tileOf(picker, day(2025, 6, 30))->isMarked());
    EXPECT_TRUE(picker->holidayDateAry().isEmpty());
    ASSERT_TRUE(holidaysArrived(picker));
    EXPECT_TRUE(tileOf(picker, day(2025, 6, 30))->isMarked());
    EXPECT_EQ(picker->holidayDateAry().size(), 2);
    EXPECT_EQ(picker->dovoViewController()->tableView()->numberOfRowsInSection(0), 2);
}

TEST_F(CalendarViewControllerTest, AFailureIsToldAndTheCalendarStaysUsable)
{
    server.route(kHolidays, LoopbackResponse::json(R"({"success":false,"text":"忙"})"));
    CalendarViewController* picker = open(CalendarViewController::kChauffeurWindow, std::nullopt, 1);
    EXPECT_EQ(picker->title(), QStringLiteral("还车日期"));
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }));
    // The request itself succeeds and the body reports the failure. The user sees the picker's own
    // message, not the server's text.
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("加载节假日信息失败了，请稍后再试。"));
    EXPECT_TRUE(UIAlertView::topAlert()->title().isEmpty());
    EXPECT_EQ(UIAlertView::topAlert()->buttonTitleAtIndex(0), QStringLiteral("好"));
    EXPECT_FALSE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
    UIAlertView::topAlert()->dismissWithClickedButtonIndex(0, false);
    // Without a holiday list a day can still be chosen; it comes back with an empty name.
    tap(picker, day(2025, 6, 25));
    ASSERT_EQ(holder.chosen.size(), 1);
    EXPECT_EQ(holder.chosen[0].first.holiday(), QStringLiteral(""));
}

} // namespace
