/*
 * Tests the two-page picture guide by moving its scroll view and reading which pages exist, which
 * one is current and whether the guide is still on top. Setting the offset stands for scrolling,
 * but the end of a drag has to be reported to the guide by hand. The fixture pushes a new guide
 * for each test and keeps its scroll view and page width for the offsets.
 */
#include "core/settings/UserGuideViewController.h"

#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"

#include <gtest/gtest.h>

namespace
{
class UserGuideTest : public ScreenStackTest
{
protected:
    void SetUp() override
    {
        ScreenStackTest::SetUp();
        guide = new UserGuideViewController;
        navigation->pushViewController(guide, false);
        scroll = guide->scrollView();
        width = scroll->width();
    }

    // A drag that ends at x, then the scroll view settling back on the last page.
    void releaseDragAt(qreal x)
    {
        scroll->setContentOffset(QPointF(x, 0));
        // Must be called while the offset is still x, since that is where the guide can see how
        // far the drag went.
        guide->scrollViewDidEndDragging(scroll, true);
        scroll->setContentOffset(QPointF(width, 0));
    }

    // A QPointer, because a guide that closes itself may be deleted during a test; it then reads
    // null instead of dangling.
    QPointer<UserGuideViewController> guide;
    UIScrollView* scroll = nullptr;
    qreal width = 0;
};

TEST_F(UserGuideTest, PlacesFirstPageAndHidesTheBar)
{
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(scroll->isPagingEnabled());
    EXPECT_EQ(guide->pictures(), QStringList({"pic_intro1.png", "pic_intro2.png"}));
    EXPECT_EQ(scroll->contentSize(), QSizeF(2 * width, scroll->height()));
    ASSERT_EQ(guide->pictureCache().size(), 2);
    ASSERT_TRUE(guide->pictureCache()[0]);
    EXPECT_FALSE(guide->pictureCache()[0]->image().isNull());
    // The second page is placed only as the user scrolls towards it.
    EXPECT_FALSE(guide->pictureCache()[1]);
    TestSupport::savePicture(&window, "user_guide");
}

TEST_F(UserGuideTest, ScrollingPlacesNeighbourPagesOnce)
{
    // One point past the middle already counts as the next page: with a width of 320 the offset is
    // 161, and the page number becomes 1.
    scroll->setContentOffset(QPointF(width / 2 + 1, 0));
    EXPECT_EQ(guide->pageNumber(), 1);
    ASSERT_TRUE(guide->pictureCache()[1]);
    UIImageView* second = guide->pictureCache()[1];
    EXPECT_EQ(second->geometry(), QRect(int(width), 0, int(width), scroll->height()));
    scroll->setContentOffset(QPointF(width, 0));
    scroll->setContentOffset(QPointF(0, 0));
    EXPECT_EQ(guide->pageNumber(), 0);
    // The same pointer after going there and back shows that the page was kept, not built again.
    EXPECT_EQ(guide->pictureCache()[1], second);
    EXPECT_EQ(guide->scrollView()->contentView()->findChildren<UIImageView*>().size(), 2);
}

TEST_F(UserGuideTest, PullingPastTheLastPictureClosesTheGuide)
{
    struct Case {
        qreal beyond; // how far past the last page the drag ends, in widths
        bool closes;
    };
    // With a width of 320 the drags end at 352, 384 and 400. Only the last closes the guide, so a
    // pull of exactly a fifth of the width is not enough.
    for (const Case& c : {Case{0.1, false}, Case{0.2, false}, Case{0.25, true}}) {
        SCOPED_TRACE(c.beyond);
        if (!guide) {
            guide = new UserGuideViewController;
            navigation->pushViewController(guide, false);
            // The old scroll view belonged to the old guide, so it has to be fetched again.
            scroll = guide->scrollView();
        }
        scroll->setContentOffset(QPointF(width, 0));
        releaseDragAt(width + c.beyond * width);
        EXPECT_EQ(navigation->topViewController() != guide.data(), c.closes);
        EXPECT_EQ(navigation->isNavigationBarHidden(), !c.closes);
    }
}

TEST_F(UserGuideTest, PullOnTheFirstPageDoesNothing)
{
    // The helper still settles on the last page afterwards, so this also shows that arriving there
    // without a pull past the end does not close the guide.
    releaseDragAt(-width / 2);
    EXPECT_FALSE(guide->dragEndOfScrollView());
    EXPECT_EQ(navigation->topViewController(), guide.data());
}
} // namespace
