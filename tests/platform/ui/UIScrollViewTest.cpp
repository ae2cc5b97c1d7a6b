/*
 * Drives a 320 by 400 scroll view over content 1000 points high with a simulated mouse, a wheel
 * and offsets set from code, and checks both where it ends up and what its delegate hears. The
 * recorder turns delegate calls into short strings, so one comparison covers their order and the
 * dragging state at the time. The fixture switches animations off, which makes spring-backs, page
 * settling and animated offsets finish at once; the animated test switches them on again to see
 * the travel itself.
 */
#include "platform/ui/UIScrollView.h"

#include "TestSupport.h"

#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UITapGestureRecognizer.h"

#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace
{

// Flags are written as 0 or 1: "begin:1" is a start with isDragging() already true, and "end:0:1"
// an end with isDragging() already false and deceleration to follow.
class Recorder : public UIScrollViewDelegate
{
public:
    QStringList events;
    QList<double> scrolledTo;
    void scrollViewDidScroll(UIScrollView* view) override
    {
        scrolledTo << view->contentOffset().y();
        // Runs of scroll calls collapse into one entry; otherwise the expected lists would depend
        // on how many steps a drag or an animation takes.
        if (events.isEmpty() || events.last() != QStringLiteral("scroll"))
            events << QStringLiteral("scroll");
    }
    void scrollViewWillBeginDragging(UIScrollView* view) override
    {
        events << QStringLiteral("begin:%1").arg(view->isDragging());
    }
    void scrollViewDidEndDragging(UIScrollView* view, bool decelerate) override
    {
        events << QStringLiteral("end:%1:%2").arg(view->isDragging()).arg(decelerate);
    }
    void scrollViewDidEndDecelerating(UIScrollView*) override { events << QStringLiteral("stop"); }
    void scrollViewDidEndScrollingAnimation(UIScrollView*) override { events << QStringLiteral("animated"); }
};

class UIScrollViewTest : public ::testing::Test
{
protected:
    UIScrollViewTest()
    {
        UIAnimationSettings::setAnimationsEnabled(false);
        view.resize(320, 400);
        view.setContentSize(QSizeF(320, 1000));
        view.setDelegate(&recorder);
        view.show();
    }
    ~UIScrollViewTest() override { UIAnimationSettings::setAnimationsEnabled(true); }

    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, from + (to - from) / 4);
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    }

    UIScrollView view;
    Recorder recorder;
};

} // namespace

TEST_F(UIScrollViewTest, OffsetMovesTheContentAndInsetsWidenTheRange)
{
    auto* child = new QWidget(view.contentView());
    child->setGeometry(0, 500, 320, 40);
    view.setContentOffset(QPointF(0, 450));
    EXPECT_EQ(view.contentOffset(), QPointF(0, 450));
    EXPECT_EQ(child->mapTo(&view, QPoint(0, 0)), QPoint(0, 50));
    EXPECT_EQ(recorder.events, QStringList{QStringLiteral("scroll")});

    // 1000 of content less 400 of view leaves 600. The insets add to both ends: the top 20 moves
    // the minimum to -20, the bottom 65 moves the maximum to 665.
    EXPECT_EQ(view.maximumContentOffset(), QPointF(0, 600));
    view.setContentInset(UIEdgeInsets{20, 0, 65, 0});
    EXPECT_EQ(view.minimumContentOffset(), QPointF(0, -20));
    EXPECT_EQ(view.maximumContentOffset(), QPointF(0, 665));
    // A view below the content's end still shows when scrolled to.
    auto* below = new QWidget(view.contentView());
    below->setGeometry(0, 1000, 320, 65);
    view.setContentOffset(QPointF(0, 665));
    EXPECT_EQ(below->mapTo(&view, QPoint(0, 0)), QPoint(0, 335));
    // The content view has to reach past the content size here, to at least 1065, because Qt clips
    // a child to its parent's rectangle.
    EXPECT_TRUE(view.contentView()->rect().contains(below->geometry()));
}

TEST_F(UIScrollViewTest, DragTellsTheDelegateInOrderAndSpringsBackFromTheEdges)
{
    drag(QPoint(100, 300), QPoint(100, 100));
    EXPECT_EQ(view.contentOffset().y(), 200);
    EXPECT_EQ(
        recorder.events, (QStringList{QStringLiteral("begin:1"), QStringLiteral("scroll"), QStringLiteral("end:0:0")}));
    EXPECT_FALSE(view.isDragging());

    // Past the top the content follows at half the distance, then returns on release.
    recorder.events.clear();
    recorder.scrolledTo.clear();
    // The offset is 200 and the pointer moves 340 down, which asks for -140; past the edge this
    // counts half, hence -70. It is the last entry but one because the return to 0 adds the last.
    drag(QPoint(100, 50), QPoint(100, 390));
    EXPECT_EQ(recorder.scrolledTo.value(recorder.scrolledTo.size() - 2), -70);
    EXPECT_EQ(view.contentOffset().y(), 0);
    EXPECT_EQ(recorder.events,
        (QStringList{QStringLiteral("begin:1"), QStringLiteral("scroll"), QStringLiteral("end:0:1"),
            QStringLiteral("scroll"), QStringLiteral("stop")}));

    // Without bouncing the content stops at the edge.
    view.setBounces(false);
    drag(QPoint(100, 50), QPoint(100, 390));
    EXPECT_EQ(view.contentOffset().y(), 0);
    // scrolledTo still holds the -70 of the drag before. A bounce from offset 0 would have gone to
    // -170, so an unchanged minimum shows there was none.
    EXPECT_EQ(*std::min_element(recorder.scrolledTo.cbegin(), recorder.scrolledTo.cend()), -70);

    // A disabled scroll view does not move; a press without a move is no drag.
    view.setScrollEnabled(false);
    recorder.events.clear();
    drag(QPoint(100, 300), QPoint(100, 100));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(view.contentOffset().y(), 0);
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(UIScrollViewTest, PagingSettlesOnTheNearestPage)
{
    view.setContentSize(QSizeF(320 * 4, 400));
    view.setPagingEnabled(true);
    // 200 points is 0.625 of a 320-point page, so it settles on page 1. The next drag reaches 420,
    // or 1.31 pages, and falls back to page 1.
    drag(QPoint(300, 200), QPoint(100, 200));
    EXPECT_EQ(view.contentOffset(), QPointF(320, 0));
    EXPECT_TRUE(recorder.events.contains(QStringLiteral("end:0:1")));
    EXPECT_EQ(recorder.events.last(), QStringLiteral("stop"));
    drag(QPoint(300, 200), QPoint(200, 200));
    EXPECT_EQ(view.contentOffset(), QPointF(320, 0));
    // The wheel turns whole pages.
    QWheelEvent wheel(QPointF(100, 100), view.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(-120, 0), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_EQ(view.contentOffset(), QPointF(640, 0));
}

TEST_F(UIScrollViewTest, WheelScrollsWithinTheContentLikeAShortDrag)
{
    // Three notches of 120 give 120 points, 40 a notch. The twenty repeats would ask for 2400 more
    // and stop at 1000 - 400.
    QWheelEvent down(QPointF(100, 100), view.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120 * 3),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &down);
    EXPECT_EQ(view.contentOffset().y(), 120);
    EXPECT_EQ(
        recorder.events, (QStringList{QStringLiteral("begin:1"), QStringLiteral("scroll"), QStringLiteral("end:0:0")}));
    for (int i = 0; i < 20; ++i)
        QApplication::sendEvent(&view, &down);
    EXPECT_EQ(view.contentOffset().y(), 600);
}

TEST_F(UIScrollViewTest, AnimatedOffsetArrivesAndSaysSo)
{
    view.setContentOffset(QPointF(0, 300), true);
    EXPECT_EQ(view.contentOffset().y(), 300);
    EXPECT_EQ(recorder.events.last(), QStringLiteral("animated"));

    UIAnimationSettings::setAnimationsEnabled(true);
    recorder.events.clear();
    view.setContentOffset(QPointF(0, 100), true);
    // With animations on, the call returns before anything has moved; the offset changes while
    // waitUntil() lets events run.
    EXPECT_EQ(view.contentOffset().y(), 300);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return recorder.events.contains(QStringLiteral("animated")); }, 2000));
    EXPECT_EQ(view.contentOffset().y(), 100);
    EXPECT_GT(recorder.scrolledTo.size(), 3);
}

TEST_F(UIScrollViewTest, ItsOwnRecognizerAnswersTapsThatNoContentViewTakesAndDragsStillScroll)
{
    int ownTaps = 0;
    int rowTaps = 0;
    new UITapGestureRecognizer(&view, [&](UITapGestureRecognizer*) { ++ownTaps; });
    auto* picture = new QWidget(view.contentView());
    picture->setGeometry(0, 0, 320, 200);
    auto* row = new QWidget(view.contentView());
    row->setGeometry(0, 200, 320, 100);
    new UITapGestureRecognizer(row, [&](UITapGestureRecognizer*) { ++rowTaps; });
    picture->show();
    row->show();

    // y 100 lands on the picture, which has no recognizer, and 350 below both widgets; both taps
    // fall through to the scroll view. 250 lands on the row, whose recognizer keeps the tap to
    // itself.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(100, 350));
    EXPECT_EQ(ownTaps, 2);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(100, 250));
    EXPECT_EQ(rowTaps, 1);
    EXPECT_EQ(ownTaps, 2);

    drag(QPoint(100, 300), QPoint(100, 100));
    EXPECT_EQ(view.contentOffset().y(), 200);
    EXPECT_EQ(ownTaps, 2);
}
