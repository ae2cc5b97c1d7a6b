/*
 * Drives the activation screen against the local account server: the countdown that holds back the
 * resend button, the resend and activation requests, and where leaving the screen leads. The
 * countdown tests call getResults() by hand in place of timer ticks, so they need not wait a
 * minute. Where a request is expected, the reply is routed first, and answered() is awaited before
 * the request, the alert or the sign-in record is checked.
 */
#include "account/ActiveViewController.h"

#include "AccountScreenTest.h"

#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{
const QString kActive = QStringLiteral("/api/active.php");
const QString kRetry = QStringLiteral("/api/retry.php");

class ActiveViewControllerTest : public AccountScreenTest
{
protected:
    // The target decides where the screen goes when it is left; without one it returns to the
    // second screen of the stack.
    ActiveViewController* open(UIViewController* target = nullptr)
    {
        auto* screen = new ActiveViewController;
        screen->setPhone(QStringLiteral("13900000001"));
        screen->setTarget(target);
        return push(screen);
    }
    static QString label(ActiveViewController* screen) { return screen->againActiveBtn()->titleLabel()->text(); }
};
} // namespace

TEST_F(ActiveViewControllerTest, TheResendButtonCountsSixtySecondsDown)
{
    ActiveViewController* screen = open();
    ASSERT_NE(screen->timer(), nullptr);
    EXPECT_EQ(screen->timer()->interval(), 1000);
    EXPECT_FALSE(screen->againActiveBtn()->isEnabled());
    // The tick is driven by hand from here.
    screen->timer()->stop();
    // Tick 1 shows 60 and tick 61 shows 0, as 61 - tick gives. The button is still disabled at 0,
    // because only the following tick frees it.
    for (int tick = 1; tick <= 61; ++tick) {
        screen->getResults();
        EXPECT_EQ(label(screen), QStringLiteral("重发验证码(%1)").arg(61 - tick)) << tick;
        EXPECT_FALSE(screen->againActiveBtn()->isEnabled()) << tick;
        if (tick == 8)
            TestSupport::savePicture(navigation->view(), QStringLiteral("account-activation-counting"));
    }
    // Starting over gives 61 disabled ticks again. The timer still exists after them, and the 62nd
    // tick both enables the button and drops the timer.
    screen->runActiveTime();
    for (int tick = 1; tick <= 61; ++tick)
        screen->getResults();
    ASSERT_NE(screen->timer(), nullptr);
    screen->getResults();
    EXPECT_TRUE(screen->againActiveBtn()->isEnabled()) << "usable at the 62nd tick";
    EXPECT_EQ(screen->timer(), nullptr);
}

TEST_F(ActiveViewControllerTest, EachAppearanceAndEachResendRestartsOneCountdown)
{
    account.server.route(kRetry, AccountTestServer::refused(QStringLiteral("验证码已发送，请60秒后再试")));
    ActiveViewController* screen = open();
    // The ticks move the time off its start, so finding 60 after the second appearance proves a
    // restart and not an untouched value.
    for (int tick = 0; tick < 5; ++tick)
        screen->getResults();
    push(new UIViewController);
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(screen->time(), 60);
    auto running = [screen] {
        int count = 0;
        // Counts the active timers below the screen. A restart that left the old timer running
        // would give 2, and the seconds would run at double speed.
        for (QTimer* timer : screen->findChildren<QTimer*>())
            count += timer->isActive();
        return count;
    };
    EXPECT_EQ(running(), 1);

    for (int tick = 0; tick < 5; ++tick)
        screen->getResults();
    tap(screen->againActiveBtn());
    // At once, whatever the reply.
    EXPECT_EQ(screen->time(), 60);
    EXPECT_FALSE(screen->againActiveBtn()->isEnabled());
    EXPECT_EQ(running(), 1);
    ASSERT_TRUE(answered());
    const RecordedRequest request = account.server.lastRequest();
    EXPECT_EQ(request.path, kRetry);
    EXPECT_EQ(request.queryValue(QStringLiteral("un")), QStringLiteral("13900000001"));
    EXPECT_EQ(request.queryValue(QStringLiteral("t")), QStringLiteral("register"));
    EXPECT_TRUE(alertShows(QString(), QStringLiteral("验证码已发送，请60秒后再试")));
    EXPECT_NE(screen->timer(), nullptr);
}

TEST_F(ActiveViewControllerTest, AScreenThatIsGoneHearsNoMoreTicks)
{
    ActiveViewController* screen = open();
    // QPointer turns null when its object is destroyed, which shows that the timer goes together
    // with the screen.
    const QPointer<QTimer> timer = screen->timer();
    ASSERT_FALSE(timer.isNull());
    navigation->popViewControllerAnimated(false);
    delete screen;
    EXPECT_TRUE(timer.isNull());
    // This is longer than one interval of 1000 ms, so a tick still aimed at the deleted screen
    // would strike here.
    TestSupport::spin(1200);
}

TEST_F(ActiveViewControllerTest, AnEmptyCodeIsRefusedBeforeAnyRequest)
{
    ActiveViewController* screen = open();
    screen->active();
    EXPECT_TRUE(alertShows(QString(), QStringLiteral("请填写激活码")));
    // The barrier lets the server catch up first, so a count of zero means nothing was sent and
    // not merely nothing seen yet.
    ASSERT_TRUE(account.server.awaitBarrier());
    EXPECT_EQ(account.server.requestCount(), 0);
}

TEST_F(ActiveViewControllerTest, AnActivationSignsTheNumberInAndBackLeavesForTheTarget)
{
    account.server.route(
        kActive, AccountTestServer::accepted({}, {"sid=new; Path=/; Secure", "u=13900000001; Path=/"}));
    // The stack becomes root, form, plain screen, activation. Going back must pass over the plain
    // screen and land on the target.
    auto* form = push(new UIViewController);
    push(new UIViewController);
    ActiveViewController* screen = open(form);
    type(screen->activeNum(), QStringLiteral("123456"));
    screen->active();
    ASSERT_TRUE(answered());
    const RecordedRequest request = account.server.lastRequest();
    EXPECT_EQ(request.queryValue(QStringLiteral("m")), QStringLiteral("13900000001"));
    EXPECT_EQ(request.queryValue(QStringLiteral("c")), QStringLiteral("123456"));
    EXPECT_EQ(request.queryValue(QStringLiteral("at")), QStringLiteral("register"));
    EXPECT_EQ(ViewExt::alpha(screen->showView()), 1.0);
    // Only the name and value of each cookie are kept, each closed by a semicolon; Path and Secure
    // are dropped.
    EXPECT_EQ(SignInRecord::loadCookie(), QStringLiteral("sid=new;u=13900000001;"));
    EXPECT_EQ(SignInRecord::name(), QStringLiteral("13900000001"));
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-activation-success"));

    tap(qobject_cast<UIButton*>(ViewControllerExt::obtainBackButton(screen)));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == form; }));
}

TEST_F(ActiveViewControllerTest, WithoutTargetBackReturnsToTheSecondScreen)
{
    account.server.route(kActive, AccountTestServer::refused(QStringLiteral("验证码错误")));
    auto* second = push(new UIViewController);
    push(new UIViewController);
    ActiveViewController* screen = open();
    type(screen->activeNum(), QStringLiteral("000000"));
    screen->active();
    ASSERT_TRUE(answered());
    EXPECT_TRUE(alertShows(QString(), QStringLiteral("验证码错误")));
    EXPECT_FALSE(SignInRecord::isPresent());
    // The success view is told by its alpha: 1 after an accepted activation, 0 after a refusal.
    EXPECT_EQ(ViewExt::alpha(screen->showView()), 0.0);
    screen->ok();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == second; }));
}
