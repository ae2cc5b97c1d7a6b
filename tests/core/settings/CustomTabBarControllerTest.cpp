/*
 * Checks a tab screen that hides the platform's tab bar and draws its own row of picture buttons,
 * one for each child screen. The tests push it on the fixture's navigation stack, tap buttons or
 * call the index methods, and compare the selected index, the title, the button states and the
 * badges. A badge is a subview of its button, found by its tag. The navigation bar shows the tab
 * screen's own item, with a logo once there is more than one screen.
 */
#include "core/settings/CustomTabBarController.h"

#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/ViewExt.h"

#include <QPainter>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// A tab background: a plain colour with a darker edge, so buttons tell apart in pictures.
QPixmap tabImage(const QColor& color)
{
    QPixmap image(40, 49);
    image.fill(color);
    QPainter painter(&image);
    painter.setPen(color.darker(150));
    // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's width and
    // height, so the rectangle is shrunk to keep the right and bottom edges inside the picture.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

CustomTabItemBGImage imagesFor(const QColor& color)
{
    // Three shades of one colour, so a picture set for the wrong button state shows up in the
    // comparison.
    return CustomTabItemBGImage(tabImage(color), tabImage(color.lighter(130)), tabImage(color.darker(130)));
}

bool sameImage(const QPixmap& a, const QPixmap& b)
{
    // QPixmap has no comparison by content, so both are turned into QImage, which compares pixel
    // by pixel. Two null pictures also count as equal.
    return a.toImage() == b.toImage();
}

class CustomTabBarControllerTest : public ScreenStackTest
{
protected:
    // A tab screen over screens with the given titles, pushed on the stack.
    CustomTabBarController* pushTabs(const QStringList& titles, const QList<CustomTabItemBGImage>& images)
    {
        QList<UIViewController*> children;
        for (const QString& title : titles) {
            auto* child = new UIViewController;
            child->setTitle(title);
            children.append(child);
        }
        auto* tabs = new CustomTabBarController(children, images);
        // Pushed without animation, so the tests can look at the screen as soon as this returns.
        navigation->pushViewController(tabs, false);
        return tabs;
    }

    CustomTabBarController* pushThreeTabs() { return pushTabs(titles, images); }

    static QWidget* badge(UIButton* button)
    {
        // Looks through the button's direct subviews for the tag 100 and gives null when there is
        // none. The buttons have tags of their own, their indexes, but those are on the buttons
        // and not on their subviews.
        for (QWidget* subview : ViewExt::subviews(button)) {
            if (ViewExt::tag(subview) == 100)
                return subview;
        }
        return nullptr;
    }

    static QList<bool> badgesShown(CustomTabBarController* tabs)
    {
        // One entry for each button, in order. It reads isHidden(), the badge's own flag, since
        // isVisible() would also depend on whether the widgets around it are on screen.
        QList<bool> shown;
        for (UIButton* button : tabs->tabItems())
            shown.append(!badge(button)->isHidden());
        return shown;
    }

    const QStringList titles{QStringLiteral("首页"), QStringLiteral("订单"), QStringLiteral("我的")};
    const QList<CustomTabItemBGImage> images{
        imagesFor(QColor(0x2a, 0x7a, 0xc0)), imagesFor(QColor(0x3c, 0xa0, 0x55)), imagesFor(QColor(0xd0, 0x7a, 0x20))};
};

TEST_F(CustomTabBarControllerTest, DrawsItsOwnButtonsWhereThePlatformBarWas)
{
    CustomTabBarController* tabs = pushThreeTabs();
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    const QList<UIButton*> buttons = tabs->tabItems();
    ASSERT_EQ(buttons.size(), 3);

    // A third of 320 points each, placed on real points and rounded as every frame is.
    const int top = tabs->view()->height() - 49;
    // 320 / 3 is 106.67, so the left edges 0, 106.67 and 213.33 round to 0, 107 and 213, and each
    // width rounds to 107. The second frame ends at 214, one point into the third.
    const QList<QRect> frames{QRect(0, top, 107, 49), QRect(107, top, 107, 49), QRect(213, top, 107, 49)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->geometry(), frames[i]);
        EXPECT_TRUE(buttons[i]->isVisible());
        // The tag is the button's index, in the same order as the screens.
        EXPECT_EQ(ViewExt::tag(buttons[i]), i);
        EXPECT_TRUE(sameImage(buttons[i]->backgroundImageForState(UIControlStateNormal), images[i].normalImage()));
        EXPECT_TRUE(sameImage(buttons[i]->backgroundImageForState(UIControlStateSelected), images[i].selectedImage()));
        EXPECT_TRUE(
            sameImage(buttons[i]->backgroundImageForState(UIControlStateHighlighted), images[i].hightLightedImage()));
        // The first screen is selected from the start, without a tap.
        EXPECT_EQ(buttons[i]->isSelected(), i == 0);

        QWidget* mark = badge(buttons[i]);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isHidden());
        // The badge sits 5 points in from the top and right edges of the button, so its left edge
        // depends on its own width.
        EXPECT_EQ(mark->geometry().topLeft(), QPoint(107 - mark->width() - 5, 5));
        EXPECT_GT(mark->width(), 0);
    }

    // The stack's bar shows the tab screen's own item: the first screen's title under the logo.
    EXPECT_EQ(tabs->title(), QStringLiteral("首页"));
    // The bar has to use the tab screen's item and not the child's, or the logo would go away with
    // a change of tab.
    EXPECT_EQ(navigation->navigationBar()->topItem(), tabs->navigationItem());
    auto* logo = qobject_cast<UIImageView*>(tabs->navigationItem()->titleView());
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(sameImage(logo->image(), ImageLibrary::imageNamed(QStringLiteral("Home-Logo.png"))));
    // Needed beside the comparison above: if the picture failed to load, two null images would
    // still compare as equal.
    EXPECT_FALSE(logo->image().isNull());
}

TEST_F(CustomTabBarControllerTest, TappingAButtonSelectsItsScreenAndTitle)
{
    CustomTabBarController* tabs = pushThreeTabs();
    const QList<UIButton*> buttons = tabs->tabItems();
    // A real mouse click goes through the widget's event handling, while the second half of the
    // test sends the control event directly. Both have to end in the same selection.
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_TRUE(tabs->viewControllers()[2]->view()->isVisible());
    EXPECT_FALSE(tabs->viewControllers()[0]->view()->isVisible());
    EXPECT_EQ(tabs->title(), QStringLiteral("我的"));
    // The button tapped is selected and the earlier one let go, so one button at a time is marked.
    EXPECT_EQ(QList<bool>({buttons[0]->isSelected(), buttons[1]->isSelected(), buttons[2]->isSelected()}),
        QList<bool>({false, false, true}));
    // The logo stays in the bar whichever screen is selected.
    EXPECT_NE(qobject_cast<UIImageView*>(tabs->navigationItem()->titleView()), nullptr);

    buttons[1]->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(tabs->title(), QStringLiteral("订单"));
    EXPECT_TRUE(buttons[1]->isSelected());
    EXPECT_FALSE(buttons[2]->isSelected());
}

TEST_F(CustomTabBarControllerTest, IndexesOutsideTheButtonsChangeNothing)
{
    CustomTabBarController* tabs = pushThreeTabs();
    // Starting from the middle button makes a wrong fallback visible: an index forced into range
    // would end at 0 or 2, not stay at 1.
    tabs->didTabbarIsSelected(1);
    // -1 is just below the range, 3 is the first index past the three buttons, and 100 is far
    // outside.
    for (int index : {-1, 3, 100}) {
        SCOPED_TRACE(index);
        tabs->didTabbarIsSelected(index);
        tabs->setBadgeHidden(false, index);
        EXPECT_EQ(tabs->selectedIndex(), 1);
        EXPECT_EQ(tabs->title(), QStringLiteral("订单"));
        EXPECT_TRUE(tabs->tabItems()[1]->isSelected());
        EXPECT_EQ(badgesShown(tabs), QList<bool>({false, false, false}));
    }
}

TEST_F(CustomTabBarControllerTest, MessageBadgeShowsOnTheLastButton)
{
    CustomTabBarController* tabs = pushThreeTabs();
    tabs->showMessageBadge();
    // With three buttons the message badge belongs to index 2, the last.
    EXPECT_EQ(badgesShown(tabs), QList<bool>({false, false, true}));
    tabs->setBadgeHidden(false, 0);
    // Showing another badge leaves the message badge as it was, and hiding the message badge later
    // leaves this one: each has its own state.
    EXPECT_EQ(badgesShown(tabs), QList<bool>({true, false, true}));
    // Saves a picture to look at; nothing in the test compares it.
    TestSupport::savePicture(&window, "custom_tab_bar");
    tabs->hideMessageBadge();
    EXPECT_EQ(badgesShown(tabs), QList<bool>({true, false, false}));
}

TEST_F(CustomTabBarControllerTest, ButtonsAreMadeOnceAcrossAppearances)
{
    CustomTabBarController* tabs = pushThreeTabs();
    // Covering the tab screen and coming back makes it appear a second time, which is when a
    // second row of buttons could be added.
    navigation->pushViewController(new UIViewController, false);
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(tabs->tabItems().size(), 3);
    // Three buttons beside two other subviews. A second row would raise the sum, even if
    // tabItems() still listed just three.
    EXPECT_EQ(ViewExt::subviews(tabs->view()).size(), 2 + 3);
}

TEST_F(CustomTabBarControllerTest, FewerImagesThanScreensLeaveTheExtraButtonsPlain)
{
    // One set of pictures for three screens: index 0 gets it, while 1 and 2 have none to take and
    // keep null backgrounds.
    CustomTabBarController* tabs = pushTabs(titles, {images[0]});
    ASSERT_EQ(tabs->tabItems().size(), 3);
    EXPECT_FALSE(tabs->tabItems()[0]->backgroundImageForState(UIControlStateNormal).isNull());
    for (int i : {1, 2}) {
        EXPECT_TRUE(tabs->tabItems()[i]->backgroundImageForState(UIControlStateNormal).isNull());
        EXPECT_TRUE(tabs->tabItems()[i]->backgroundImageForState(UIControlStateSelected).isNull());
    }
    // A button without a picture still has to work, so the last one is tapped.
    QTest::mouseClick(tabs->tabItems()[2], Qt::LeftButton);
    EXPECT_EQ(tabs->selectedIndex(), 2);
}

TEST_F(CustomTabBarControllerTest, OneOrNoScreens)
{
    // With one screen there is no other index to put the logo up for: the title stays text.
    CustomTabBarController* single = pushTabs({QStringLiteral("首页")}, {images[0]});
    ASSERT_EQ(single->tabItems().size(), 1);
    // A single button takes the whole width, 320 / 1.
    EXPECT_EQ(single->tabItems()[0]->geometry().width(), 320);
    EXPECT_EQ(single->title(), QStringLiteral("首页"));
    EXPECT_EQ(single->navigationItem()->titleView(), nullptr);

    // With no screens there is no last button for the message badge and no index 0 to select. Both
    // calls have to pass without effect, and the selected index stays at -1.
    CustomTabBarController* empty = pushTabs({}, {});
    EXPECT_TRUE(empty->tabItems().isEmpty());
    empty->showMessageBadge();
    empty->didTabbarIsSelected(0);
    EXPECT_EQ(empty->selectedIndex(), -1);
}
} // namespace
