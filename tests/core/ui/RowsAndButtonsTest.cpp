/*
 * Tests shared controls: a container that stacks rows, arrow rows, image buttons, a message ticker
 * and a table screen on a navigation stack. Taps are simulated by sending TouchUpInside to a
 * button, and a captured counter shows whether the action ran. Lifetime is a recurring point: an
 * action tied to a delegate or target must stop with it, so the tests delete or clear that object
 * and tap again.
 */
#include "TestSupport.h"

#include "core/ui/BaseTableViewController.h"
#include "core/ui/CancelButton.h"
#include "core/ui/EntertainingDiversions.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/LogoutButton.h"
#include "core/ui/MapButton.h"
#include "core/ui/ReflashButton.h"
#include "core/ui/RowArrowCell.h"
#include "core/ui/RowContainerView.h"
#include "core/ui/TriangleButton.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace
{
// The width of 10 differs from the container's 300, so the later geometry check shows that the
// build stretches the row.
QWidget* row(int height)
{
    auto* view = new QWidget;
    view->resize(10, height);
    return view;
}

// A rule is a direct child that is an image view and not one of the given rows. The result keeps
// the order of the children, and the container test relies on it to pair rule i - 1 with the top
// of row i.
QList<UIImageView*> rulesIn(const RowContainerView& container, const QList<QWidget*>& rows)
{
    QList<UIImageView*> rules;
    for (QWidget* child : ViewExt::subviews(&container)) {
        if (auto* image = qobject_cast<UIImageView*>(child); image && !rows.contains(child))
            rules.append(image);
    }
    return rules;
}

class RowsAndButtonsTest : public ::testing::Test
{
protected:
    // With animations off, the ticker reaches its end position within load(), which its test
    // checks at once. The destructor turns the shared switch on again for later tests.
    RowsAndButtonsTest() { UIAnimationSettings::setAnimationsEnabled(false); }
    ~RowsAndButtonsTest() override { UIAnimationSettings::setAnimationsEnabled(true); }
};
} // namespace

TEST_F(RowsAndButtonsTest, ContainerStacksRowsWithRulesOnTheBoundaries)
{
    // Rules lie between rows, so three rows need two, while one row or none needs no rule.
    struct Case {
        QList<int> heights;
        int rules;
    } cases[] = {{{}, 0}, {{45}, 0}, {{45, 30, 45}, 2}};
    for (const Case& c : cases) {
        // The height starts at 0 and comes from the build, as the sum of the row heights.
        RowContainerView container(QRectF(10, 10, 300, 0));
        QList<QWidget*> rows;
        for (int height : c.heights) {
            rows.append(row(height));
            container.addRowCell(rows.last());
        }
        container.buildContainer();
        int total = 0;
        for (int height : c.heights)
            total += height;
        EXPECT_EQ(container.height(), total);
        EXPECT_EQ(ViewLayer::existingLayerOf(&container)->borderWidth(), 1);
        const QList<UIImageView*> rules = rulesIn(container, rows);
        ASSERT_EQ(rules.size(), c.rules);
        int y = 0;
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->geometry(), QRect(0, y, 300, c.heights[i]));
            if (i > 0) {
                // Rows of 45, 30 and 45 put the rules at y 45 and 75. The tolerance allows for a
                // rule whose centre falls half a point off the boundary.
                EXPECT_NEAR(ViewExt::centerY(rules[i - 1]), y, 0.5);
            }
            y += c.heights[i];
        }

        // Building again lays the same rows out without doubling the rules.
        container.buildContainer();
        EXPECT_EQ(rulesIn(container, rows).size(), c.rules);
        EXPECT_EQ(container.height(), total);
    }
}

TEST_F(RowsAndButtonsTest, ContainerHoldsItsDelegateWithoutOwningIt)
{
    RowContainerView container(QRectF(0, 0, 300, 0));
    RowArrowCell* arrowRow = RowArrowCell::init();
    int taps = 0;
    container.addButtonCell(QStringLiteral("修改密码"), [&] { ++taps; });
    container.addRowCell(arrowRow);
    // On the heap, so that the test can delete it while the container and its rows live on.
    auto* screen = new QObject;
    container.setDelegate(screen);
    container.buildContainer();
    EXPECT_EQ(arrowRow->delegate(), screen);
    // The button row was added before the arrow row, so it comes first in viewArr().
    auto* button = qobject_cast<UIButton*>(container.viewArr().first());
    ASSERT_NE(button, nullptr);
    // The two leading spaces are added by the container, which was given the bare title.
    EXPECT_EQ(button->currentTitle(), QStringLiteral("  修改密码"));
    EXPECT_EQ(button->height(), 45);
    // Bound although the delegate came after the row.
    button->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(taps, 1);

    delete screen;
    EXPECT_EQ(container.delegate(), nullptr);
    EXPECT_EQ(arrowRow->delegate(), nullptr);
    // The button still sends its event, but the action ended with the delegate, so the count stays
    // at 1.
    button->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(taps, 1);
}

TEST_F(RowsAndButtonsTest, ArrowRowActionsReachTheDelegateOrTheHoldingScreen)
{
    RowArrowCell* plain = RowArrowCell::initWithType(0);
    ASSERT_NE(plain, nullptr);
    // isHidden() reports the view's own flag, so it can be checked although the row is not on
    // screen.
    EXPECT_TRUE(plain->imageView()->isHidden());
    RowArrowCell* withArrow = RowArrowCell::initWithType(1);
    EXPECT_FALSE(withArrow->imageView()->isHidden());

    // No delegate yet: the tap goes to the screen whose view holds the row.
    int taps = 0;
    withArrow->setButtonActionWithTitle(QStringLiteral("常用驾驶人"), [&] { ++taps; });
    withArrow->setDetailText(QStringLiteral("2位"));
    // With neither a delegate nor a holding screen the tap is dropped, not kept: after the next
    // tap the count is 1, not 2.
    withArrow->button()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(taps, 0);
    UIViewController screen;
    ViewExt::addSubview(screen.view(), withArrow);
    withArrow->button()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(taps, 1);

    // With a delegate at the time of the call, the action lives as long as that delegate.
    auto* owner = new QObject;
    plain->setDelegate(owner);
    plain->setButtonAction([&] { ++taps; });
    plain->button()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(taps, 2);
    delete owner;
    // The row is in no screen either, so nothing takes the place of the deleted owner.
    plain->button()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(taps, 2);
    // Unlike withArrow, this row was never added to a view, so the test deletes it itself.
    delete plain;
}

TEST_F(RowsAndButtonsTest, ImageButtonsTakeTheirImagesAndSizes)
{
    MapButton map;
    EXPECT_EQ(map.size(), QSize(50, 30));
    // Copies of a QPixmap share its cache key, so equal keys mean that the button holds the
    // library's own image and not one that merely looks the same.
    EXPECT_EQ(map.backgroundImageForState(UIControlStateNormal).cacheKey(),
        ImageLibrary::imageNamed(QStringLiteral("Btn_MapNormal.png")).cacheKey());
    struct Case {
        UIButton* button;
        const char* normal;
        const char* highlighted;
    } cases[] = {
        {new CancelButton, "btn_del_default.png", "btn_del_selected.png"},
        {new LogoutButton, "logout_normal.png", "logout_selected.png"},
        {new ReflashButton, "reflash_normal.png", "reflash_selected.png"},
    };
    for (const Case& c : cases) {
        const QPixmap normal = ImageLibrary::imageNamed(QString::fromLatin1(c.normal));
        EXPECT_EQ(c.button->backgroundImageForState(UIControlStateNormal).cacheKey(), normal.cacheKey()) << c.normal;
        EXPECT_EQ(c.button->backgroundImageForState(UIControlStateHighlighted).cacheKey(),
            ImageLibrary::imageNamed(QString::fromLatin1(c.highlighted)).cacheKey());
        // Sizes are compared in points: an image 100 pixels wide with a device pixel ratio of 2
        // counts as 50.
        EXPECT_EQ(QSizeF(c.button->size()), normal.deviceIndependentSize());
        // The buttons in the table have no parent, so each is deleted once it has been checked.
        delete c.button;
    }
}

TEST_F(RowsAndButtonsTest, TickerRunsTheMessageThroughTheStrip)
{
    EntertainingDiversions* strip = EntertainingDiversions::instanceFromNib();
    ASSERT_NE(strip, nullptr);
    QObject owner;
    int taps = 0;
    strip->setTager(&owner);
    strip->setSelector([&] { ++taps; });
    strip->load(QStringLiteral("五一假期租车需提前预订"));
    EXPECT_EQ(strip->pos(), QPoint(200, 30));
    EXPECT_EQ(strip->messageLab()->text(), QStringLiteral("五一假期租车需提前预订"));
    // With animations finished at once the label has run out to the left.
    EXPECT_EQ(strip->messageLab()->x(), -strip->messageLab()->width());
    strip->btn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(taps, 1);
    // Without a target the action must not run, even when clickBtn() is called directly.
    strip->setTager(nullptr);
    strip->clickBtn();
    EXPECT_EQ(taps, 1);

    // Running: the message crosses the strip over 16 s, again and again.
    UIAnimationSettings::setAnimationsEnabled(true);
    strip->load(QStringLiteral("五一假期租车需提前预订"));
    ASSERT_NE(strip->animation(), nullptr);
    // duration() covers a single crossing, and a loop count of -1 makes Qt repeat it until it is
    // stopped.
    EXPECT_EQ(strip->animation()->duration(), 16000);
    EXPECT_EQ(strip->animation()->loopCount(), -1);
    // The time counts across loops: 54000 ms lies 6000 ms into the fourth crossing, so an
    // animation still Running here does repeat.
    strip->animation()->setCurrentTime(16000 * 3 + 6000);
    EXPECT_EQ(strip->animation()->state(), QAbstractAnimation::Running);
    EXPECT_LT(strip->messageLab()->x(), 140);
    TestSupport::savePicture(strip, QStringLiteral("ticker_strip"));
    UIAnimationSettings::setAnimationsEnabled(false);
    delete strip;
}

TEST_F(RowsAndButtonsTest, BaseTableScreenIsATableWithTheBackButton)
{
    UIWindow window;
    auto* navigation = new UINavigationController(new UIViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    // A QPointer turns null when its object is destroyed, which is how the end of the test sees
    // that the pop freed the screen.
    QPointer<BaseTableViewController> screen = new BaseTableViewController(UITableView::StyleGrouped);
    navigation->pushViewController(screen, false);
    ASSERT_NE(screen->tableView(), nullptr);
    EXPECT_EQ(screen->tableView()->dataSource(), screen.data());
    // The cast gives null for a missing button as well as for one of another type.
    EXPECT_NE(qobject_cast<TriangleButton*>(ViewControllerExt::obtainBackButton(screen)), nullptr);
    ViewControllerExt::showIndicator(screen);
    // Fetched before the pop, while the screen still exists to be asked for it.
    QPointer<IndicatorView> overlay = screen->indicatorView();
    EXPECT_TRUE(overlay->isStarting());
    navigation->popViewControllerAnimated(false);
    // Waiting leaves room for a deletion that happens after the pop has returned. The overlay has
    // to go along with its screen.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return screen.isNull() && overlay.isNull(); }));
}
