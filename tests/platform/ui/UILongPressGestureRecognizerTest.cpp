/*
 * Sends presses, moves and releases to a view with a long press recognizer and checks when the
 * gesture begins, how it goes on and which touches still reach the view. The recognizer's callback
 * notes state and position at each report, while the view counts the mouse events it receives.
 * Until the gesture begins the view gets its touches as usual; from then on the recognizer keeps
 * them.
 */
#include "platform/ui/UILongPressGestureRecognizer.h"

#include "TestSupport.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// A view that counts the touches the recognizer lets through.
class TouchView : public QWidget
{
public:
    int presses = 0;
    int moves = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

class UILongPressGestureRecognizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(200, 200);
        view.show();
        recognizer = new UILongPressGestureRecognizer(&view, [this](UILongPressGestureRecognizer* gesture) {
            // State and point are appended together, so both lists have one entry per report.
            states.append(gesture->state());
            points.append(gesture->locationInView(&view));
        });
        // Held for 0.2 seconds without moving more than 10 points, a press becomes a long press.
        recognizer->setMinimumPressDuration(0.2);
        recognizer->setAllowableMovement(10);
    }
    void press(const QPoint& at) { QTest::mousePress(&view, Qt::LeftButton, {}, at); }
    void move(const QPoint& to)
    {
        // Built by hand so that the event carries the left button as held down; sendEvent delivers
        // it before returning.
        QMouseEvent event(QEvent::MouseMove, to, view.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }
    void release(const QPoint& at) { QTest::mouseRelease(&view, Qt::LeftButton, {}, at); }

    TouchView view;
    UILongPressGestureRecognizer* recognizer = nullptr;
    QList<int> states;
    QList<QPointF> points;
};

} // namespace

TEST_F(UILongPressGestureRecognizerTest, AHeldPressBeginsChangesAndEndsAndThenOwnsTheTouch)
{
    press(QPoint(50, 50));
    // The move is 6 across and 2 down, about 6.3 points, so it stays within the allowance of 10.
    move(QPoint(56, 52));
    EXPECT_TRUE(states.isEmpty());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !states.isEmpty(); }, 2000));
    EXPECT_EQ(states, QList<int>{UILongPressGestureRecognizer::StateBegan});
    // The gesture begins where the finger is now, not where it was pressed.
    EXPECT_EQ(points.last(), QPointF(56, 52));
    // Far beyond 10 points, yet the gesture goes on: the allowance counts only until it has begun.
    move(QPoint(120, 90));
    release(QPoint(121, 91));
    EXPECT_EQ(states,
        QList<int>({UILongPressGestureRecognizer::StateBegan, UILongPressGestureRecognizer::StateChanged,
            UILongPressGestureRecognizer::StateEnded}));
    EXPECT_EQ(points.last(), QPointF(121, 91));
    // The view had the press and the move within the allowance, nothing after the start.
    EXPECT_EQ(view.presses, 1);
    // Only the first, small move is counted; the one made after the start was kept by the
    // recognizer.
    EXPECT_EQ(view.moves, 1);
    EXPECT_EQ(view.releases, 0);
}

TEST_F(UILongPressGestureRecognizerTest, AShortPressOrOneThatWandersNeverBegins)
{
    press(QPoint(50, 50));
    release(QPoint(50, 50));
    press(QPoint(50, 50));
    // Eleven points down is just past the allowance of 10, so this press fails.
    move(QPoint(50, 61));
    // Waits longer than the 0.2 seconds, so a gesture that was still pending would have begun by
    // now.
    TestSupport::spin(350);
    release(QPoint(50, 61));
    EXPECT_TRUE(states.isEmpty());
    // The failed state stays after the finger is lifted, until another press starts.
    EXPECT_EQ(recognizer->state(), UILongPressGestureRecognizer::StateFailed);
    // Neither press became a gesture, so the view received both releases.
    EXPECT_EQ(view.releases, 2);

    // The next press starts afresh.
    press(QPoint(10, 10));
    // The earlier failure must not block this press, which is held in place until the gesture
    // begins.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !states.isEmpty(); }, 2000));
    EXPECT_EQ(recognizer->state(), UILongPressGestureRecognizer::StateBegan);
}
