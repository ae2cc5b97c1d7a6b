/*
 * Checks five header views that are loaded from interface files and show the details of a trip.
 * Texts go in through the setters and are read back through the label accessors. Taps go from a
 * button to the view, which runs a stored callback with itself as the argument as long as a target
 * is set. The last test replaces the registered interface files with a factory that yields
 * nothing, then lets the real ones load again. Several tests also save pictures of the filled
 * views, so the order in which texts are set decides what a picture shows.
 */
#include "TestSupport.h"

#include "chauffeur/views/Air_Ha_View.h"
#include "chauffeur/views/DaiJiaOrder_Input_HaView.h"
#include "chauffeur/views/DaijiaDailyOrder_Input_HaView.h"
#include "chauffeur/views/DaijiaDailyTCOrder_Input_HaView.h"
#include "chauffeur/views/Song_Air_Ha_View.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

TEST(TripHeaderViewsTest, EachSetterFillsItsOwnLabel)
{
    // instanceFromNib() hands back a raw pointer that the caller owns, so each view goes straight
    // into a unique_ptr. It may also return null, which is why all five are asserted before the
    // table below dereferences them.
    std::unique_ptr<Air_Ha_View> pick(Air_Ha_View::instanceFromNib());
    std::unique_ptr<Song_Air_Ha_View> drop(Song_Air_Ha_View::instanceFromNib());
    std::unique_ptr<DaijiaDailyOrder_Input_HaView> daily(DaijiaDailyOrder_Input_HaView::instanceFromNib());
    std::unique_ptr<DaijiaDailyTCOrder_Input_HaView> editable(DaijiaDailyTCOrder_Input_HaView::instanceFromNib());
    std::unique_ptr<DaiJiaOrder_Input_HaView> hours(DaiJiaOrder_Input_HaView::instanceFromNib());
    ASSERT_TRUE(pick && drop && daily && editable && hours);

    // Every setter gets a text of its own, so a setter that writes a neighbour's label shows.
    const struct {
        // The name does double duty: it is the text written through the setter, the text expected
        // back from the label, and what a failure prints.
        const char* name;
        // The lambdas capture the views by reference, so the table must not outlive the
        // unique_ptrs above.
        std::function<void(const QString&)> set;
        std::function<QString()> shown;
    } cases[] = {
        {"pick city", [&](auto t) { pick->setShangcheCity(t); }, [&] { return pick->isShangcheCity()->text(); }},
        {"pick air", [&](auto t) { pick->setShangcheAir(t); }, [&] { return pick->isShangcheAir()->text(); }},
        {"pick to city", [&](auto t) { pick->setXiacheCity(t); }, [&] { return pick->isXiacheCity()->text(); }},
        {"pick to point", [&](auto t) { pick->setXiachePiont(t); }, [&] { return pick->isXiahchePiont()->text(); }},
        {"pick date", [&](auto t) { pick->setDate(t); }, [&] { return pick->isDate()->text(); }},
        {"pick time", [&](auto t) { pick->setTime(t); }, [&] { return pick->isTime()->text(); }},
        {"drop city", [&](auto t) { drop->setShangcheCity(t); }, [&] { return drop->isShangcheCity()->text(); }},
        {"drop point", [&](auto t) { drop->setShangchePiont(t); }, [&] { return drop->isShangchePiont()->text(); }},
        {"drop to city", [&](auto t) { drop->setXiacheCity(t); }, [&] { return drop->isXiacheCity()->text(); }},
        {"drop air", [&](auto t) { drop->setXiacheAir(t); }, [&] { return drop->isXiacheAir()->text(); }},
        {"drop date", [&](auto t) { drop->setDate(t); }, [&] { return drop->isDate()->text(); }},
        {"drop time", [&](auto t) { drop->setTime(t); }, [&] { return drop->isTime()->text(); }},
        {"daily city", [&](auto t) { daily->setCity(t); }, [&] { return daily->isCityLabel()->text(); }},
        {"daily date", [&](auto t) { daily->setDate(t); }, [&] { return daily->isDateLabel()->text(); }},
        {"daily time", [&](auto t) { daily->setTime(t); }, [&] { return daily->isTimeLabel()->text(); }},
        {"tc city", [&](auto t) { editable->setCity(t); }, [&] { return editable->isCityLabel()->text(); }},
        {"tc point", [&](auto t) { editable->setPiont(t); }, [&] { return editable->isPiontLabel()->text(); }},
        {"tc date", [&](auto t) { editable->setDate(t); }, [&] { return editable->isDateLabel()->text(); }},
        {"tc time", [&](auto t) { editable->setTime(t); }, [&] { return editable->isTimeLabel()->text(); }},
        {"tc day", [&](auto t) { editable->setDay(t); }, [&] { return editable->isDay()->text(); }},
        {"order city", [&](auto t) { hours->setCity(t); }, [&] { return hours->isCityLabel()->text(); }},
        {"order date", [&](auto t) { hours->setDate(t); }, [&] { return hours->isDateLabel()->text(); }},
        {"order time", [&](auto t) { hours->setTime(t); }, [&] { return hours->isTimeLabel()->text(); }},
        {"order hours", [&](auto t) { hours->setUserTime(t); }, [&] { return hours->isUserTime()->text(); }},
    };
    // All setters run before the first label is read. If setTime wrote into the date label, a
    // single loop would have checked "pick date" before "pick time" overwrote it and would have
    // passed; with two loops the date label reads "pick time" and fails.
    for (const auto& c : cases)
        c.set(QString::fromUtf8(c.name));
    for (const auto& c : cases)
        EXPECT_EQ(c.shown(), QString::fromUtf8(c.name));

    // Realistic texts replace the case names before the pictures are saved. The daily header is
    // left out here because its pictures come from the next test, one for each of its two forms.
    pick->setShangcheCity("上海");
    pick->setShangcheAir("上海浦东国际机场");
    pick->setXiacheCity("上海");
    pick->setXiachePiont("静安区");
    pick->setDate("2026-12-20-周日");
    pick->setTime("10:00");
    TestSupport::savePicture(pick.get(), "Air_Ha_View");
    drop->setShangcheCity("上海");
    drop->setShangchePiont("徐汇区");
    drop->setXiacheCity("上海");
    drop->setXiacheAir("上海虹桥国际机场");
    drop->setDate("2026-12-20-周日");
    drop->setTime("14:30");
    TestSupport::savePicture(drop.get(), "Song_Air_Ha_View");
    editable->setCity("北京");
    editable->setPiont("朝阳区");
    editable->setDate("2026-12-25-圣诞节");
    editable->setTime("09:00");
    // The editable header takes the days as plain text for its entry, while the daily header's
    // setDay() takes a number and adds the unit itself.
    editable->setDay("3");
    TestSupport::savePicture(editable.get(), "DaijiaDailyTCOrder_Input_HaView");
    hours->setCity("广州");
    hours->setDate("2026-12-20-周日");
    hours->setTime("08:00");
    hours->setUserTime("4小时");
    TestSupport::savePicture(hours.get(), "DaiJiaOrder_Input_HaView");
}

TEST(TripHeaderViewsTest, TheDailyHeaderShowsDaysOrWidensForAPackage)
{
    std::unique_ptr<DaijiaDailyOrder_Input_HaView> daily(DaijiaDailyOrder_Input_HaView::instanceFromNib());
    ASSERT_TRUE(daily);
    daily->setCity("北京");
    daily->setDate("2026-12-20-周日");
    daily->setTime("10:00");
    // The number becomes a text with its unit: 3 gives "3天".
    daily->setDay(3);
    EXPECT_EQ(daily->isUserDayLabel()->text(), "3天");
    TestSupport::savePicture(daily.get(), "DaijiaDailyOrder_Input_HaView");

    UILabel* label = daily->isUserDayLabel();
    // The frame has to be read before setUserTime(), because that call moves and resizes this very
    // label.
    const QRectF before = ViewExt::frame(label);
    daily->setUserTime("8小时/80公里");
    const QRectF after = ViewExt::frame(label);
    // The label starts 20 points further left and becomes 100 wide, while its top and height stay.
    // A label at x 200 would move to x 180 and end at 280, which makes room for a text much longer
    // than "3天".
    EXPECT_EQ(after, QRectF(before.x() - 20, before.y(), 100, before.height()));
    EXPECT_EQ(label->font(), UIFont::systemFontOfSize(14));
    EXPECT_EQ(label->text(), "8小时/80公里");
    TestSupport::savePicture(daily.get(), "DaijiaDailyOrder_Input_HaView-wedding");
}

TEST(TripHeaderViewsTest, TheEditableHeaderForwardsTapsOnlyToATargetWithTheCallback)
{
    std::unique_ptr<DaijiaDailyTCOrder_Input_HaView> view(DaijiaDailyTCOrder_Input_HaView::instanceFromNib());
    ASSERT_TRUE(view);
    QObject target;
    std::vector<QString> calls;
    // Builds a callback that notes its name in calls, so one vector shows both which callbacks ran
    // and in what order. It captures the raw view pointer by value to check that the view passes
    // itself as the sender. The name is kept as a bare pointer, so it must be a string literal or
    // something else that outlives the view's callbacks.
    const auto record = [&](const char* name) {
        return [&calls, name, v = view.get()](DaijiaDailyTCOrder_Input_HaView* sender) {
            EXPECT_EQ(sender, v);
            calls.push_back(QString::fromUtf8(name));
        };
    };
    // No target yet: the taps reach nobody.
    view->setSelPoint(record("point"));
    view->isPiontBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(calls.empty());

    // The point callback was stored while there was no target and is not set again, so the "point"
    // entry expected below also shows that setTarget() keeps callbacks given earlier.
    view->setTarget(&target);
    view->setSelDate(record("date"));
    view->setSelTime(record("time"));
    view->isPiontBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    view->isDateBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    view->isTimeBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // The vector comparison covers the count and the order as well as the names: one entry for
    // each tap, in the order of tapping.
    EXPECT_EQ(calls, (std::vector<QString>{"point", "date", "time"}));

    // The days entry: the cover shows while it is edited; tapping the cover ends the entry
    // even when the target offers no callback for it.
    EXPECT_TRUE(view->isHidenKeyBtn()->isHidden());
    // The view is shown before its entry is made first responder. Starting the edit is what
    // uncovers the cover button; nothing in the test shows it directly.
    view->show();
    ASSERT_TRUE(view->isDay()->becomeFirstResponder());
    EXPECT_FALSE(view->isHidenKeyBtn()->isHidden());
    view->isHidenKeyBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(view->isHidenKeyBtn()->isHidden());
    EXPECT_FALSE(view->isDay()->isFirstResponder());
    // Still the three entries from point, date and time: ending the entry added none, since no
    // callback for the cover has been set yet.
    EXPECT_EQ(calls.size(), 3u);

    // The same tap again, now with a callback, so it ends the entry and also adds the fourth call.
    view->setSelHidenKey(record("days"));
    ASSERT_TRUE(view->isDay()->becomeFirstResponder());
    view->isHidenKeyBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(calls.back(), "days");

    // The target gone: nothing more arrives.
    view->setTarget(nullptr);
    view->isDateBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // The date callback is still stored from before, so only the missing target can stop this tap.
    // The count stays at 4: point, date, time and days.
    EXPECT_EQ(calls.size(), 4u);
}

TEST(TripHeaderViewsTest, TheUnusedHeaderForwardsDateAndTimeAndIgnoresTheHourButtons)
{
    std::unique_ptr<DaiJiaOrder_Input_HaView> view(DaiJiaOrder_Input_HaView::instanceFromNib());
    ASSERT_TRUE(view);
    QObject target;
    view->setTarget(&target);
    int dates = 0;
    view->setSelDate([&](DaiJiaOrder_Input_HaView*) { ++dates; });
    // The handler is called directly with a null sender and still runs the callback, which
    // receives the view as its argument type demands.
    view->selectDate(nullptr);
    // No time callback: the tap does nothing.
    view->selectTime(nullptr);
    view->isfHourButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    view->iseHourButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // One call comes from selectDate() above. Had either hour button been wired to the date
    // callback, the count would be 2 or 3.
    EXPECT_EQ(dates, 1);
}

TEST(TripHeaderViewsTest, AnInterfaceFileYieldingNothingGivesNoHeader)
{
    // Stands in for an interface file that loads but holds no top-level objects, which is
    // different from a name that is not registered.
    const auto empty = [](QObject*) { return QList<QObject*>(); };
    const struct {
        const char* nib;
        // Returning QWidget* lets one table hold the loaders of five unrelated view classes.
        std::function<QWidget*()> make;
    } cases[] = {
        {"Air_Ha_View", [] { return Air_Ha_View::instanceFromNib(); }},
        {"Song_Air_Ha_View", [] { return Song_Air_Ha_View::instanceFromNib(); }},
        {"DaijiaDailyOrder_Input_HaView", [] { return DaijiaDailyOrder_Input_HaView::instanceFromNib(); }},
        {"DaijiaDailyTCOrder_Input_HaView", [] { return DaijiaDailyTCOrder_Input_HaView::instanceFromNib(); }},
        {"DaiJiaOrder_Input_HaView", [] { return DaiJiaOrder_Input_HaView::instanceFromNib(); }},
    };
    for (const auto& c : cases) {
        // The name is released first so that the empty factory is the one registered under it when
        // the view is made.
        NibRegistry::unregisterNib(c.nib);
        NibRegistry::registerNib(c.nib, empty);
        EXPECT_EQ(c.make(), nullptr) << c.nib;
        // The view's own file comes back on the next use.
        NibRegistry::unregisterNib(c.nib);
        // Loading once more proves that the override is gone, so later tests in the same process
        // get real headers. The unique_ptr frees the view made for this check.
        std::unique_ptr<QWidget> view(c.make());
        EXPECT_NE(view, nullptr) << c.nib;
    }
}

} // namespace
