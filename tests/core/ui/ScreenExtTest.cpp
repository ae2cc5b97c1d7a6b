/*
 * Checks the ViewControllerExt helpers that give a screen its bar buttons, title, alerts, loading
 * overlay and toast. The fixture puts a navigation controller with one root screen into a visible
 * window, and tests push further screens on top. A test calls a helper on a screen, reads back the
 * widget it made and often sends that widget a touch event. CountingScreen doubles as delegate, so
 * callbacks can be read from the screen itself. Animations are off, which lets checks follow a
 * push, pop or tap directly.
 */
#include "TestSupport.h"

#include "core/ui/BaseViewController.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/SquareButton.h"
#include "core/ui/TriangleButton.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ToastView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace
{
// A screen that counts what reaches it as alert and indicator delegate.
class CountingScreen : public UIViewController, public UIAlertViewDelegate, public IndicatorDelegate
{
public:
    // The default title is a null string, which the previous-title test needs for a screen without
    // a name.
    explicit CountingScreen(const QString& title = QString()) { setTitle(title); }
    void alertViewClickedButtonAtIndex(UIAlertView*, int index) override { clicked.append(index); }
    void didIndicatorStarted(IndicatorView*) override { ++started; }
    void didIndicatorStopped(IndicatorView*) override { ++stopped; }
    QList<int> clicked;
    int started = 0;
    int stopped = 0;
};

// The window is a value member and so outlives the destructor body, where leftover alerts are
// deleted. root is the bottom of the stack that push() builds on.
class ScreenExtTest : public ::testing::Test
{
protected:
    ScreenExtTest()
    {
        UIAnimationSettings::setAnimationsEnabled(false);
        root = new CountingScreen;
        navigation = new UINavigationController(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
    ~ScreenExtTest() override
    {
        // Alerts are found through a static list, so one left open here could turn up as
        // topAlert() in a later test.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            delete alert;
        UIAnimationSettings::setAnimationsEnabled(true);
    }
    CountingScreen* push(const QString& title = QString())
    {
        auto* screen = new CountingScreen(title);
        navigation->pushViewController(screen, false);
        return screen;
    }

    UIWindow window;
    CountingScreen* root = nullptr;
    UINavigationController* navigation = nullptr;
};
} // namespace

TEST_F(ScreenExtTest, BackButtonOnlyFromTheSecondScreenAndMadeOnce)
{
    // root is the bottom screen with nothing to go back to, so the call must leave it without a
    // button.
    ViewControllerExt::navBackButton(root);
    EXPECT_EQ(ViewControllerExt::obtainBackButton(root), nullptr);

    CountingScreen* second = push();
    ViewControllerExt::navBackButton(second);
    QWidget* button = ViewControllerExt::obtainBackButton(second);
    ASSERT_NE(qobject_cast<TriangleButton*>(button), nullptr);
    EXPECT_EQ(ViewExt::tag(button), ViewControllerExt::kBackButtonTag);
    // Sized to its triangle, no title shown.
    EXPECT_EQ(button->size(), QSize(50, 30));
    EXPECT_TRUE(static_cast<UIButton*>(button)->currentTitle().isEmpty());
    // The button is already in place, so this call neither replaces it nor gives it the passed
    // title.
    ViewControllerExt::navBackButtonWithTitle(second, QStringLiteral("上一步"));
    EXPECT_EQ(ViewControllerExt::obtainBackButton(second), button);
    EXPECT_TRUE(static_cast<UIButton*>(button)->currentTitle().isEmpty());

    // Sends the event straight to the control instead of moving a mouse. The action pops second,
    // so that pointer is not used afterwards.
    static_cast<UIControl*>(button)->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(ScreenExtTest, PreviousTitleIsTheSecondFromTheTopOrBack)
{
    // isNull() is stricter than isEmpty(): with no previous screen the result is a null string,
    // not a blank title.
    EXPECT_TRUE(ViewControllerExt::obtainPreviousControllerTitle(root).isNull());
    CountingScreen* second = push(QStringLiteral("租车"));
    // The previous screen is root, which was made without a title, so the generic back text is
    // returned. One push later it is second, whose own title comes back.
    EXPECT_EQ(ViewControllerExt::obtainPreviousControllerTitle(second), QStringLiteral("返回"));
    CountingScreen* third = push();
    EXPECT_EQ(ViewControllerExt::obtainPreviousControllerTitle(third), QStringLiteral("租车"));
}

TEST_F(ScreenExtTest, BaseScreenInstallsTheBackButtonOnLoad)
{
    auto* screen = new BaseViewController;
    navigation->pushViewController(screen, false);
    EXPECT_NE(qobject_cast<TriangleButton*>(ViewControllerExt::obtainBackButton(screen)), nullptr);
    // Its overlay is made only when asked for.
    EXPECT_EQ(ViewControllerExt::existingIndicatorView(screen), nullptr);
    // Hiding must not create an overlay just to hide it, hence the second null check.
    ViewControllerExt::hideIndicator(screen);
    EXPECT_EQ(ViewControllerExt::existingIndicatorView(screen), nullptr);
}

TEST_F(ScreenExtTest, RightButtonIsMadeOnceAndItsActionRuns)
{
    CountingScreen* screen = push();
    int taps = 0;
    ViewControllerExt::navRightButtonTitleAction(screen, QStringLiteral("完成"), [&] { ++taps; });
    QWidget* button = ViewControllerExt::obtainNavRightButton(screen);
    ASSERT_NE(qobject_cast<SquareButton*>(button), nullptr);
    EXPECT_EQ(ViewExt::tag(button), ViewControllerExt::kRightButtonTag);
    const int shortWidth = button->width();
    // A title-only call on an existing button changes the text and widens the button but keeps the
    // action, as the tap below proves.
    ViewControllerExt::navRightButtonTitle(screen, QStringLiteral("重新搜索全部"));
    EXPECT_EQ(ViewControllerExt::obtainNavRightButton(screen), button);
    EXPECT_GT(button->width(), shortWidth);
    static_cast<UIControl*>(button)->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(taps, 1);

    // Changing the target drops the old action for those events.
    int confirmed = 0;
    ViewControllerExt::changeNavRightButtonTarget(
        screen, screen, [&](UIControl*) { ++confirmed; }, UIControl::TouchUpInside);
    static_cast<UIControl*>(button)->sendActionsForControlEvents(UIControl::TouchUpInside);
    // Had the old action been kept beside the new one, this tap would have made it 2.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(confirmed, 1);
}

TEST_F(ScreenExtTest, TitleIsABoldLabelInTheBar)
{
    ViewControllerExt::setTitle(root, QStringLiteral("国内租车"));
    auto* label = qobject_cast<UILabel*>(root->navigationItem()->titleView());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("国内租车"));
    EXPECT_EQ(label->textColor(), QColor(Qt::black));
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pixelSize(), 20);
    EXPECT_EQ(root->title(), QStringLiteral("国内租车"));
    EXPECT_TRUE(label->isVisible());
}

TEST_F(ScreenExtTest, PlainAlertHasOneOkButtonAndNoDelegate)
{
    CountingScreen* screen = push();
    UIAlertView* alert = ViewControllerExt::alertTitle(screen, QStringLiteral("提示"), QStringLiteral("请选择城市"));
    EXPECT_EQ(UIAlertView::topAlert(), alert);
    EXPECT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("好"));
    EXPECT_EQ(alert->tag(), 0);
    EXPECT_EQ(alert->delegate(), nullptr);
    TestSupport::savePicture(&window, QStringLiteral("alert_ok"));
    alert->buttonAtIndex(0)->sendActionsForControlEvents(UIControl::TouchUpInside);
    // The screen could act as alert delegate, but alertTitle leaves the delegate null, so the tap
    // is not reported to it.
    EXPECT_TRUE(screen->clicked.isEmpty());
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
}

TEST_F(ScreenExtTest, TaggedAlertTellsTheScreenTheButtonIndex)
{
    CountingScreen* screen = push();
    // The first title in the list becomes the cancel button at index 0, and the next one gets
    // index 1.
    UIAlertView* alert = ViewControllerExt::alertTitleMessageTagButtons(screen, QStringLiteral("更新提示"),
        QStringLiteral("发现新版本"), 1, {QStringLiteral("不用了，谢谢"), QStringLiteral("更新")});
    EXPECT_EQ(alert->tag(), 1);
    EXPECT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    TestSupport::savePicture(&window, QStringLiteral("alert_two_buttons"));
    alert->buttonAtIndex(1)->sendActionsForControlEvents(UIControl::TouchUpInside);
    // This 1 is the index of the tapped button, not the tag, which happens to be 1 as well.
    EXPECT_EQ(screen->clicked, QList<int>({1}));

    // Without a first title no further titles are read.
    UIAlertView* bare = ViewControllerExt::alertTitleMessageTagButtons(
        screen, QStringLiteral("提示"), QString(), 2, {QString(), QStringLiteral("更新")});
    EXPECT_EQ(bare->numberOfButtons(), 0);
}

TEST_F(ScreenExtTest, ShowIndicatorTwiceStartsOnceWithTheSecondText)
{
    CountingScreen* screen = push();
    // indicatorView creates the overlay on first use, so the delegate can be set before the start
    // that it should count.
    ViewControllerExt::indicatorView(screen)->setDelegate(screen);
    ViewControllerExt::showIndicator(screen, QStringLiteral("正在搜索..."));
    IndicatorView* overlay = ViewControllerExt::indicatorView(screen);
    EXPECT_TRUE(overlay->isStarting());
    EXPECT_EQ(overlay->text(), QStringLiteral("正在搜索..."));
    ViewControllerExt::showIndicator(screen, QStringLiteral("正在提交..."));
    // IndicatorView itself reports each startInView call, so a count of 1 means that the second
    // showIndicator changed the text without starting the overlay again.
    EXPECT_EQ(screen->started, 1);
    EXPECT_EQ(overlay->text(), QStringLiteral("正在提交..."));
    EXPECT_EQ(overlay->parentWidget(), screen->view());
    EXPECT_EQ(overlay->geometry(), screen->view()->rect());
    TestSupport::savePicture(&window, QStringLiteral("indicator_in_screen"));
    ViewControllerExt::hideIndicator(screen);
    EXPECT_FALSE(overlay->isStarting());
    EXPECT_EQ(screen->stopped, 1);
}

TEST_F(ScreenExtTest, ScreenGoingAwayTakesItsFullScreenIndicatorWithIt)
{
    CountingScreen* screen = push();
    ViewControllerExt::showIndicatorFullScreen(screen);
    // The overlay is a child of the window, not of the screen's view, so deleting the view alone
    // would not delete it. QPointer becomes null when the widget is destroyed, which shows the
    // removal without touching a dead pointer.
    QPointer<IndicatorView> overlay = ViewControllerExt::indicatorView(screen);
    EXPECT_EQ(overlay->parentWidget(), &window);
    EXPECT_EQ(overlay->text(), QStringLiteral("正在载入..."));
    navigation->popViewControllerAnimated(false);
    // The wait leaves room for a deletion that happens in the event loop after the pop has
    // returned.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return overlay.isNull(); }));
}

TEST_F(ScreenExtTest, ToastShowsTheMessageAndHidesItself)
{
    // The display time is static, so the old value is kept and put back at the end. 100 ms is well
    // inside the 2000 ms wait below.
    const int saved = Toast::displayTimeMs();
    Toast::setDisplayTimeMs(100);
    ViewControllerExt::postAlertWithMessage(root, QStringLiteral("网络不给力，请稍后再试"));
    ToastView* toast = Toast::currentToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text(), QStringLiteral("网络不给力，请稍后再试"));
    EXPECT_EQ(toast->parentWidget(), &window);
    TestSupport::savePicture(&window, QStringLiteral("toast"));
    // Asks for the current toast anew instead of using the pointer, which may no longer be valid
    // once the toast has hidden.
    EXPECT_TRUE(TestSupport::waitUntil([] { return Toast::currentToast() == nullptr; }, 2000));
    Toast::setDisplayTimeMs(saved);
}
