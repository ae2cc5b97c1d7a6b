/*
 * Draws a simulated finger over controls in a scrolling form and checks who ends up with the drag:
 * the form, which then scrolls and cancels the control, or the control, which then fires as if
 * tapped. The fixture builds one form with four controls, dragUp sends the mouse events, and the
 * tests read the form's offset and the count of button taps afterwards. The cases are a long drag,
 * a move too short to count, a view registered with keepDrags and a form whose scrolling is off.
 */
#include "platform/ui/ScrollDragHandover.h"

#include "TestSupport.h"

#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITextField.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// A form taller than its screen: a button, a field and a switch near its top, and a view that
// pans by itself.
class ScrollDragHandoverTest : public ::testing::Test
{
public:
    ScrollDragHandoverTest()
    {
        // The setting is static and outlives the fixture, so the destructor switches animations on
        // again for the tests that follow.
        UIAnimationSettings::setAnimationsEnabled(false);
        form.resize(320, 400);
        form.setContentSize(QSizeF(320, 1200));
        button->setGeometry(20, 40, 280, 44);
        // Touches lifted outside the button count too, so a count of zero means the touch was
        // cancelled and not merely ended elsewhere.
        button->addTarget(
            &form, [this](UIControl*) { ++buttonTaps; }, UIControl::TouchUpInside | UIControl::TouchUpOutside);
        field->setGeometry(20, 100, 280, 31);
        toggle->setGeometry(20, 150, 60, 30);
        panning->setGeometry(20, 200, 280, 100);
        ScrollDragHandover::keepDrags(panning);
        form.show();
    }
    ~ScrollDragHandoverTest() override { UIAnimationSettings::setAnimationsEnabled(true); }

    // A finger pressed on the view's middle, drawn up by `up` points in four steps and lifted;
    // the finger keeps to the screen while the content moves under it.
    static void dragUp(QWidget* view, int up)
    {
        // The path is kept in global coordinates and mapped into the receiver at each step,
        // because the receiver itself moves once the content scrolls.
        const QPoint start = view->mapToGlobal(view->rect().center());
        // What lies under the finger takes the press: a field's editor, a button.
        QWidget* under = view->window()->childAt(view->window()->mapFromGlobal(start));
        // A failed ASSERT leaves only this helper; the calling test runs on to its own
        // expectations.
        ASSERT_TRUE(under && (under == view || view->isAncestorOf(under)));
        QTest::mousePress(under, Qt::LeftButton, {}, under->mapFromGlobal(start));
        // The division is in whole points: 120 gives 30, 60, 90 and 120, while 3 gives 0, 1, 2 and
        // 3.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(under, under->mapFromGlobal(start - QPoint(0, up * step / 4)));
        QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFromGlobal(start - QPoint(0, up)));
    }

    // Must stay declared before the controls, whose initialisers call form.contentView().
    UIScrollView form;
    UIButton* button = new UIButton(form.contentView());
    UITextField* field = new UITextField(form.contentView());
    UISwitch* toggle = new UISwitch(form.contentView());
    UIButton* panning = new UIButton(form.contentView());
    int buttonTaps = 0;
};

} // namespace

TEST_F(ScrollDragHandoverTest, ADragStartingOnAControlScrollsTheFormAndCancelsTheControl)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture and get the fixture as their
        // argument.
        QWidget* (*start)(ScrollDragHandoverTest*);
    };
    const Case cases[] = {
        {"button", [](ScrollDragHandoverTest* t) -> QWidget* { return t->button; }},
        {"field", [](ScrollDragHandoverTest* t) -> QWidget* { return t->field; }},
        {"switch", [](ScrollDragHandoverTest* t) -> QWidget* { return t->toggle; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One form serves all three cases, and each expects an offset of exactly 120, so the
        // scroll of the case before is undone first.
        form.setContentOffset(QPointF(0, 0));
        const bool wasOn = toggle->isOn();
        dragUp(c.start(this), 120);
        // The content can travel 1200 - 400 = 800 points, so 120 is not cut short at the end, and
        // the offset equals the finger's whole path.
        EXPECT_EQ(form.contentOffset().y(), 120);
        EXPECT_FALSE(form.isDragging());
        EXPECT_EQ(buttonTaps, 0);
        EXPECT_FALSE(button->isHighlighted());
        EXPECT_EQ(toggle->isOn(), wasOn);
    }
}

TEST_F(ScrollDragHandoverTest, AShortMoveStaysATapOfTheControl)
{
    dragUp(button, 3);
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(form.contentOffset().y(), 0);
}

TEST_F(ScrollDragHandoverTest, AViewThatPansByItselfKeepsItsDrags)
{
    dragUp(panning, 120);
    EXPECT_EQ(form.contentOffset().y(), 0);
}

TEST_F(ScrollDragHandoverTest, AFormThatMayNotScrollLeavesTheDragToTheControl)
{
    form.setScrollEnabled(false);
    dragUp(button, 120);
    EXPECT_EQ(form.contentOffset().y(), 0);
    // The finger is lifted 120 points above the middle of a button only 44 points high, so this
    // tap is counted through TouchUpOutside.
    EXPECT_EQ(buttonTaps, 1);
}
