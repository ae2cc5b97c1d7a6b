/*
 * Checks the row for one day of an itinerary and the box for a day's plan. A single button
 * switches the row between an open state with input controls and a closed one that sums them up,
 * and the tests go back and forth to see that each state undoes the other. Further checks cover
 * the height of the note label, the order of the keyboard bar and the callbacks to the form, which
 * are made only while a target is set and alive.
 */
#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "chauffeur/views/StrokeView.h"
#include "chauffeur/views/TravelPlan.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test a new row in the window, already filled with a day and its two times. The window
// is the row's parent and owns it, so the plain pointer is never deleted here.
class ItineraryViewsTest : public ScreenStackTest
{
protected:
    void SetUp() override
    {
        // The base has to be set up first, because the row is placed in its window. If the
        // assertion below fails, GoogleTest skips the test body, so the tests may use row without
        // checking it.
        ScreenStackTest::SetUp();
        row = StrokeView::instanceFromNib();
        ASSERT_NE(row, nullptr);
        row->setParent(&window);
        row->move(10, 70);
        row->show();
        row->setDay(QStringLiteral("第1天"));
        row->setShangcheTime(QStringLiteral("09:00"));
        row->setXiacheTime(QStringLiteral("20:00"));
    }
    // Goes through the button's own event, as a tap would, so the connection to the row is tested
    // too.
    void toggle() { row->isXiuGaiButton->sendActionsForControlEvents(UIControl::TouchUpInside); }
    static qreal top(QWidget* view) { return ViewExt::frame(view).top(); }
    static bool shown(QWidget* view) { return !ViewExt::isHidden(view); }

    StrokeView* row = nullptr;
};
} // namespace

TEST_F(ItineraryViewsTest, ClosingADaySumsUpTimesNoteAndNightAway)
{
    // Read from the label itself, so the expected summaries follow the wording in the nib.
    const QString overnight = row->isZaiwaiGuoyeLabel->text();
    struct Case {
        const char* name;
        QString note;
        bool away;
        QString shown;
        bool green;
    };
    // A note and a night away are joined with a dash, either one alone stands without it, and with
    // neither the summary reads "无". The rows run on one view, so each starts from what the row
    // before left.
    const Case cases[] = {
        {"nothing", "", false, "无", false},
        {"a note, home", "接机,送公司", false, "接机,送公司", false},
        {"a note, away", "接机", true, "接机 — " + overnight, true},
        {"away alone", "", true, overnight, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toggle();
        ASSERT_TRUE(row->isXiuGaiButton->isSelected());
        // The open layout. From the second case on the labels come back from the closed one, where
        // the note's caption sits at 43 instead of 71.
        EXPECT_EQ(top(row->isZaiwaiGuoyeLabel), 103);
        EXPECT_EQ(top(row->isBeiZhuLabel), 71);
        // The last case opens after one that closed in green, so opening has to set the colour
        // back to black.
        EXPECT_EQ(row->isZaiwaiGuoyeLabel->textColor(), QColor(Qt::black));
        for (QWidget* part : {static_cast<QWidget*>(row->isBeiZhuField), static_cast<QWidget*>(row->isYesButton),
                 static_cast<QWidget*>(row->isShangcheButton), static_cast<QWidget*>(row->isZaiwaiGuoyeLabel)})
            EXPECT_TRUE(shown(part));
        EXPECT_FALSE(shown(row->isBeiZhuNeiRouLabel));
        EXPECT_FALSE(shown(row->isDateTimeLabel));
        row->isBeiZhuField->setText(c.note);
        (c.away ? row->isYesButton : row->isNoButton)->sendActionsForControlEvents(UIControl::TouchUpInside);
        EXPECT_EQ(row->isYes(), c.away ? 1 : 0);
        EXPECT_EQ(row->isYesButton->isSelected(), c.away);
        EXPECT_EQ(row->isNoButton->isSelected(), !c.away);

        toggle();
        EXPECT_FALSE(row->isXiuGaiButton->isSelected());
        EXPECT_EQ(row->isDateTimeLabel->text(), QStringLiteral("用车时间:09:00-20:00"));
        EXPECT_EQ(row->isBeiZhuNeiRouLabel->text(), c.shown);
        // The label is hidden once the day is closed, but its colour is still set and can be read.
        EXPECT_EQ(row->isZaiwaiGuoyeLabel->textColor() == StrokeView::yesColour(), c.green);
        EXPECT_EQ(top(row->isBeiZhuLabel), 43);
        EXPECT_EQ(top(row->isBeiZhuNeiRouLabel), 44);
        EXPECT_TRUE(shown(row->isBeiZhuNeiRouLabel));
        EXPECT_TRUE(shown(row->isDateTimeLabel));
        EXPECT_FALSE(shown(row->isZaiwaiGuoyeLabel));
        EXPECT_FALSE(shown(row->isBeiZhuField));
    }
    TestSupport::savePicture(&window, QStringLiteral("StrokeView_closed"));
    toggle();
    TestSupport::savePicture(&window, QStringLiteral("StrokeView_open"));
}

TEST_F(ItineraryViewsTest, NoteLabelGrowsToItsWrappedLines)
{
    const QRectF before = ViewExt::frame(row->isBeiZhuNeiRouLabel);
    row->setBeiZhuNeiRong(QStringLiteral("短"));
    const qreal oneLine = ViewExt::frame(row->isBeiZhuNeiRouLabel).height();
    EXPECT_GT(oneLine, 0);
    // Sixty characters without a break cannot fit on one line, so the label must become at least
    // three lines high.
    row->setBeiZhuNeiRong(QString(60, QChar(0x6587)));
    const QRectF tall = ViewExt::frame(row->isBeiZhuNeiRouLabel);
    EXPECT_GE(tall.height(), 3 * oneLine);
    // The label grows downwards only: its corner and width stay put.
    EXPECT_EQ(tall.topLeft(), before.topLeft());
    EXPECT_EQ(tall.width(), before.width());
    // 0 means no limit on the lines, without which a long note would be cut.
    EXPECT_EQ(row->isBeiZhuNeiRouLabel->numberOfLines(), 0);
    // Clearing the note must take the height back to 0 from the tall state, leaving no gap.
    row->setBeiZhuNeiRong(QString());
    EXPECT_EQ(ViewExt::frame(row->isBeiZhuNeiRouLabel).height(), 0);
}

TEST_F(ItineraryViewsTest, RowsAndPlansTellTheFormOnlyWhileItIsThere)
{
    std::vector<std::string> told;
    row->setSelXiugai([&](StrokeView* view) { told.push_back(view == row ? "toggle" : "?"); });
    row->setSelShanche([&](StrokeView*) { told.push_back("start"); });
    row->setSelXiache([&](StrokeView*) { told.push_back("end"); });
    // The callbacks are set but there is no target yet, so nothing may be told.
    toggle();
    row->isShangcheButton->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(told.empty());
    {
        // The form lives only in this block, and the row is never told that it is gone. The toggle
        // after the block must therefore go unheard, which leaves exactly three entries.
        QObject form;
        row->setTarget(&form);
        row->isShangcheButton->sendActionsForControlEvents(UIControl::TouchUpInside);
        row->isXiacheButton->sendActionsForControlEvents(UIControl::TouchUpInside);
        toggle();
    }
    toggle();
    EXPECT_EQ(told, (std::vector<std::string>{"start", "end", "toggle"}));

    KeyboardToolbarHelper helper;
    row->registerKeyboardHelper(&helper);
    EXPECT_EQ(helper.fields(), QList<UITextInput*>({row->isBeiZhuField}));
    row->textFieldDidBeginEditing(row->isBeiZhuField);
    EXPECT_EQ(helper.currentField(), row->isBeiZhuField.data());

    TravelPlan* plan = TravelPlan::loadFromNib();
    ASSERT_NE(plan, nullptr);
    plan->setParent(&window);
    plan->move(10, 230);
    plan->show();
    plan->dayLabel->setText(QStringLiteral("第1天"));
    plan->plan->setText(QStringLiteral("上午去公司"));
    ViewExt::setTag(plan->plan, 0);
    EXPECT_EQ(plan->obtainPlan(), QStringLiteral("上午去公司"));
    QStringList filed;
    // Editing ends twice below, once before and once after the target is set; only the second may
    // file the text, hence the single entry.
    plan->setIsPlanDic([&](UITextView* text) { filed << text->text(); });
    plan->textViewDidEndEditing(plan->plan);
    QObject form;
    plan->setTarget(&form);
    plan->textViewDidEndEditing(plan->plan);
    EXPECT_EQ(filed, QStringList({"上午去公司"}));
    // Drops the row's note field, so that the list holds nothing but the plan's text view.
    helper.clearAllBeListenFields();
    plan->registerKeyboardHelper(&helper);
    EXPECT_EQ(helper.fields(), QList<UITextInput*>({plan->plan}));
    plan->textViewDidBeginEditing(plan->plan);
    EXPECT_EQ(helper.currentField(), plan->plan.data());
    TestSupport::savePicture(&window, QStringLiteral("TravelPlan"));
}
