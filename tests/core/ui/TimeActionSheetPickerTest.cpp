/*
 * Tests the sheet whose wheels choose a time of day or an expiry month, and the ActionSheetPicker
 * behaviour beneath it. Presets given as text move the wheels, and the choice is read back as
 * numbers and strings. The sheet's done and cancel buttons close it and call the matching action
 * with the sheet itself. make() supplies actions that append to the fixture's two lists, so a test
 * sees which one ran and how often. The clock and the animation switch are static, so the fixture
 * resets both.
 */
#include "core/ui/TimeActionSheetPicker.h"

#include "TestSupport.h"

#include "core/ui/BeijingClock.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{

class TimeActionSheetPickerTest : public ::testing::Test
{
protected:
    TimeActionSheetPickerTest()
    {
        UIAnimationSettings::setAnimationsEnabled(false);
        window.makeKeyAndVisible();
    }
    ~TimeActionSheetPickerTest() override
    {
        // A null QDateTime replaces the fixed time, so that it does not carry over into other
        // tests.
        BeijingClock::setNowForTesting(QDateTime());
        UIAnimationSettings::setAnimationsEnabled(true);
    }

    // The caller owns the sheet. The lists hold borrowed pointers, valid while the sheet lives.
    std::unique_ptr<TimeActionSheetPicker> make(int type)
    {
        return std::make_unique<TimeActionSheetPicker>(
            type, &owner, [this](ActionSheetPicker* sheet) { done << sheet; },
            [this](ActionSheetPicker* sheet) { cancelled << sheet; });
    }
    static UIButton* button(ActionSheetPicker& sheet, int tag)
    {
        return qobject_cast<UIButton*>(ViewExt::viewWithTag(sheet.toolbar(), tag));
    }
    // Takes the row count from the wheel view but the texts from the sheet, so the two have to
    // agree.
    static QStringList column(TimeActionSheetPicker& picker, int component)
    {
        QStringList titles;
        for (int row = 0; row < picker.picker()->numberOfRowsInComponent(component); ++row)
            titles << picker.titleForRowForComponent(row, component);
        return titles;
    }

    UIWindow window;
    QObject owner;
    QList<ActionSheetPicker*> done;
    QList<ActionSheetPicker*> cancelled;
};

} // namespace

TEST_F(TimeActionSheetPickerTest, EachTypeHasItsTitleAndRows)
{
    BeijingClock::setNowForTesting(BeijingClock::beijingDateTime(QDate(2025, 6, 15), QTime(12, 0)));
    QStringList hours;
    for (int h = 0; h < 24; ++h)
        hours << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    const QStringList quarters{QStringLiteral("00"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45")};
    // Type 7 has no title of its own and gets the general one, still with hour and quarter wheels.
    const struct {
        int type;
        const char* title;
    } cases[] = {{0, "取车时间"}, {1, "还车时间"}, {2, "到达时间"}, {7, "时间选择"}};
    for (const auto& c : cases) {
        auto picker = make(c.type);
        EXPECT_EQ(picker->obtainTitle(), QString::fromUtf8(c.title)) << c.type;
        EXPECT_EQ(picker->obtainTitleLabel()->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(column(*picker, 0), hours) << c.type;
        EXPECT_EQ(column(*picker, 1), quarters) << c.type;
    }

    auto expiry = make(TimeActionSheetPicker::ExpiryDate);
    EXPECT_EQ(expiry->obtainTitle(), QStringLiteral("有效日期"));
    EXPECT_EQ(expiry->currentYear(), 2025);
    EXPECT_EQ(expiry->currentMonth(), 6);
    const QStringList years = column(*expiry, 0);
    // The list starts with the current year and holds 15, so it ends at 2025 + 14 = 2039.
    EXPECT_EQ(years.size(), 15);
    EXPECT_EQ(years.first(), QStringLiteral("2025"));
    EXPECT_EQ(years.last(), QStringLiteral("2039"));
    EXPECT_EQ(column(*expiry, 1).first(), QStringLiteral("01"));
    EXPECT_EQ(column(*expiry, 1).last(), QStringLiteral("12"));

    // The wheel rows show the same texts as labels.
    auto* label = qobject_cast<UILabel*>(expiry->picker()->viewForRowForComponent(0, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("2025"));

    // Switching type renames at once, also while hidden, and the wheels follow.
    auto time = make(0);
    time->changePickerTypeTo(1);
    EXPECT_EQ(time->obtainTitle(), QStringLiteral("还车时间"));
    time->changePickerTypeTo(3);
    // The sheet has not been shown, yet its first wheel must already have gone from 24 hour rows
    // to 15 year rows.
    EXPECT_EQ(time->picker()->numberOfRowsInComponent(0), 15);
    EXPECT_EQ(time->titleForRowForComponent(0, 0), QStringLiteral("2025"));
}

TEST_F(TimeActionSheetPickerTest, PresetTimesSnapToQuarterHours)
{
    auto picker = make(0);
    // Minutes fall on the rows 00, 15, 30 and 45: 10:50 gives 10:45, and 23:59 gives 23:45 without
    // running over into the next hour.
    const struct {
        const char* preset;
        int hour;
        int minute;
        const char* text;
    } cases[] = {
        {"10:00", 10, 0, "10:00"}, {"23:59", 23, 45, "23:45"}, {"10:50", 10, 45, "10:45"}, {"09:45", 9, 45, "09:45"}};
    for (const auto& c : cases) {
        picker->setSelectedTime(QString::fromLatin1(c.preset));
        EXPECT_EQ(picker->obtainHour(), c.hour) << c.preset;
        EXPECT_EQ(picker->obtainMinute(), c.minute) << c.preset;
        EXPECT_EQ(picker->obtainTimeString(), QString::fromLatin1(c.text)) << c.preset;
    }
    // The wheel itself stands on the rows.
    EXPECT_EQ(picker->picker()->wheelForComponent(0)->contentOffset().y(), 9 * 44 - (216 - 44) / 2.0);

    // Malformed or impossible times leave the choice alone.
    for (const char* bad : {"", "9:45", "ab:cd", "24:00", "12:60", "12-30", "1"}) {
        // A half-usable text must not be half applied: 12:60 has a possible hour, yet the hour
        // stays 9.
        picker->setSelectedTime(QString::fromLatin1(bad));
        EXPECT_EQ(picker->obtainTimeString(), QStringLiteral("09:45")) << bad;
    }
    picker->setSelectedTime(QString());
    EXPECT_EQ(picker->obtainTimeString(), QStringLiteral("09:45"));
}

TEST_F(TimeActionSheetPickerTest, ExpiryYearsCountInTheGmtCalendar)
{
    // 05:00 on 1 January in Beijing is still 31 December in GMT.
    BeijingClock::setNowForTesting(BeijingClock::beijingDateTime(QDate(2026, 1, 1), QTime(5, 0)));
    auto picker = make(TimeActionSheetPicker::ExpiryDate);
    // Beijing is 8 hours ahead, so the fixed moment is 21:00 in GMT, and both year and month come
    // from the old year.
    EXPECT_EQ(picker->currentYear(), 2025);
    EXPECT_EQ(picker->currentMonth(), 12);

    picker->setSelectedExpiryDate(QStringLiteral("2027-03"));
    EXPECT_EQ(picker->obtainYear(), 2027);
    EXPECT_EQ(picker->obtainMonth(), 3);
    // The string begins with a space, which the preset text does not have.
    EXPECT_EQ(picker->obtainExpiryDateString(), QStringLiteral(" 2027-03"));
    // Years not offered, bad months and malformed text change nothing.
    for (const char* bad : {"2024-05", "2040-01", "2027-13", "2027-00", "27-03", "abcd-ef"}) {
        // The 15 years run from 2025 to 2039, so 2024 and 2040 lie just outside. 2024-05 must not
        // move the month to 5 either.
        picker->setSelectedExpiryDate(QString::fromLatin1(bad));
        EXPECT_EQ(picker->obtainExpiryDateString(), QStringLiteral(" 2027-03")) << bad;
    }
}

TEST_F(TimeActionSheetPickerTest, DoneAndCancelCloseTheSheetBeforeTheAction)
{
    auto picker = make(0);
    picker->setSelectedTime(QStringLiteral("08:30"));
    picker->show();
    EXPECT_TRUE(picker->isVisible());
    // The sheet is 260 high and stands on the window's bottom edge: in a window 480 high it would
    // start at 220. rect() gives the same place in window coordinates, not a rectangle from 0,0 as
    // in QWidget.
    EXPECT_EQ(picker->geometry(), QRect(0, window.height() - 260, 320, 260));
    EXPECT_EQ(picker->rect(), QRectF(0, window.height() - 260, 320, 260));
    TestSupport::savePicture(&window, QStringLiteral("time_picker_sheet"));

    // Starts as true so that the check below also fails when the action does not run.
    bool visibleDuringAction = true;
    picker->setSelDone([&](ActionSheetPicker* sheet) {
        visibleDuringAction = sheet->isShowing();
        done << sheet;
    });
    QTest::mouseClick(button(*picker, ActionSheetPicker::kDoneTag), Qt::LeftButton);
    EXPECT_EQ(done, (QList<ActionSheetPicker*>{picker.get()}));
    EXPECT_FALSE(visibleDuringAction);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(static_cast<TimeActionSheetPicker*>(done.first())->obtainTimeString(), QStringLiteral("08:30"));

    // The selection stays for the next showing.
    picker->show();
    QTest::mouseClick(button(*picker, ActionSheetPicker::kCancelTag), Qt::LeftButton);
    // setSelDone() replaced the done action alone, so cancel still runs the one from make().
    EXPECT_EQ(cancelled.size(), 1);
    EXPECT_EQ(picker->obtainTimeString(), QStringLiteral("08:30"));
}

TEST_F(TimeActionSheetPickerTest, CancelWithoutActionOrTargetOnlyCloses)
{
    // The cancel action is an empty function, which has to be skipped because calling one would
    // throw.
    auto picker = std::make_unique<TimeActionSheetPicker>(
        0, &owner, [this](ActionSheetPicker* s) { done << s; }, ActionSheetPicker::Action());
    picker->show();
    QTest::mouseClick(button(*picker, ActionSheetPicker::kCancelTag), Qt::LeftButton);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(done.isEmpty());
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("actionSheetDimming")), nullptr);

    // A target that has gone away is not called, and the sheet still closes.
    auto* gone = new QObject;
    // The action touches the fixture and not the target, so a wrong call would show as an entry in
    // done.
    ActionSheetPicker sheet(QStringLiteral("选择"), gone, [this](ActionSheetPicker* s) { done << s; }, {});
    delete gone;
    sheet.show();
    sheet.itemClicked(button(sheet, ActionSheetPicker::kDoneTag));
    EXPECT_FALSE(sheet.isShowing());
    EXPECT_TRUE(done.isEmpty());
}

TEST_F(TimeActionSheetPickerTest, DismissalTakesTheStatedTime)
{
    // The fixture switched animations off, but this test needs the real slide.
    UIAnimationSettings::setAnimationsEnabled(true);
    auto picker = make(1);
    picker->show();
    // Waits for the sheet to reach its final place, so that the click comes after the slide in.
    TestSupport::waitUntil([&] { return picker->y() == window.height() - 260; }, 2000);
    QTest::mouseClick(button(*picker, ActionSheetPicker::kDoneTag), Qt::LeftButton);
    // The action runs with the tap and does not wait for the slide out.
    EXPECT_EQ(done.size(), 1);
    // Still sliding down right after the tap; gone after 0.3 s.
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !picker->isVisible(); }, 2000));
}

TEST_F(TimeActionSheetPickerTest, TurningAWheelByHandSelectsTheRowItRestsOn)
{
    auto picker = make(0);
    picker->show();
    UIScrollView* hours = picker->picker()->wheelForComponent(0);
    // Starting at 150 leaves room inside the wheel: the pointer ends 3 * 44 + 10 = 142 higher, at
    // 8.
    const QPoint start(hours->width() / 2, 150);
    QTest::mousePress(hours, Qt::LeftButton, {}, start);
    QTest::mouseMove(hours, start - QPoint(0, 20));
    QTest::mouseMove(hours, start - QPoint(0, 44 * 3 + 10));
    QTest::mouseRelease(hours, Qt::LeftButton, {}, start - QPoint(0, 44 * 3 + 10));
    EXPECT_EQ(picker->obtainHour(), 3);
    // The extra 10 points of the drag leave no remainder: the wheel settles on row 3 at 132 - 86 =
    // 46.
    EXPECT_EQ(hours->contentOffset().y(), 3 * 44 - (216 - 44) / 2.0);
}
