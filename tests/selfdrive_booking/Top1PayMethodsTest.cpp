/*
 * Checks that a pay method chooser turns taps on its tagged buttons into the method and channel
 * codes for the submitter, and reports a new height around each change of method. The steps build
 * on one another: the channel buttons are tapped only after the online method has been selected.
 */
#include "selfdrive_booking/Top1PayMethods.h"

#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{
using Top1PayMethodsTest = ScreenStackTest;

UIButton* tagged(Top1PayMethods& chooser, int tag)
{
    // Goes by tag, so the buttons' order in the list does not matter; an unknown tag gives null.
    for (UIButton* button : chooser.buttons()) {
        if (ViewExt::tag(button) == tag)
            return button;
    }
    return nullptr;
}
} // namespace

TEST_F(Top1PayMethodsTest, EachMethodShowsItsChannelsAndGivesItsCodes)
{
    Top1PayMethods chooser;
    QStringList heard;
    chooser.setWillSizeChanged([&](const QRectF& f) { heard << QStringLiteral("will %1").arg(f.height()); });
    chooser.setDidSizeChanged([&](const QRectF& f) { heard << QStringLiteral("did %1").arg(f.height()); });
    QWidget* view = chooser.view();
    UIButton* online = tagged(chooser, 2);
    ASSERT_NE(online, nullptr);
    // With the channels still folded away, the view ends at the bottom of button 2.
    EXPECT_EQ(view->height(), ViewExt::maxY(online));
    EXPECT_EQ(chooser.methodForTop1Submitter(), QStringLiteral("2"));
    EXPECT_EQ(chooser.channelForTop1Submitter(), QStringLiteral("0"));
    view->setParent(&window);
    view->move(10, 80);
    view->show();
    TestSupport::savePicture(&window, QStringLiteral("Top1PayMethods_method1"));

    heard.clear();
    online->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(view->height(), ViewExt::maxY(tagged(chooser, 5)));
    // One "will" and one "did" for a single change of height.
    EXPECT_EQ(heard.size(), 2);
    EXPECT_EQ(chooser.methodForTop1Submitter(), QStringLiteral("1"));
    TestSupport::savePicture(&window, QStringLiteral("Top1PayMethods_method2"));
    const struct {
        int tag;
        const char* channel;
    } channels[] = {{4, "2"}, {5, "4"}, {3, "1"}};
    for (const auto& c : channels) {
        tagged(chooser, c.tag)->sendActionsForControlEvents(UIControl::TouchUpInside);
        EXPECT_EQ(chooser.channelForTop1Submitter(), QString::fromUtf8(c.channel));
    }
    // The selected button again: nothing.
    heard.clear();
    online->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(heard.isEmpty());

    // Codes outside the known ones give empty strings instead of falling back to a default.
    Top1PayMethods odd(3, 9);
    EXPECT_EQ(odd.methodForTop1Submitter(), QString(""));
    EXPECT_EQ(odd.channelForTop1Submitter(), QString(""));
}
