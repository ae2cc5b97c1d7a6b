/*
 * Walks through password recovery: a number screen requests a code, a reset screen sends the code
 * with the new password, and a sign-in may follow. The phone number, the target form and the
 * automatic sign-in flag pass from one screen to the next and decide where the user ends up. With
 * the flag set, the reset leads straight to a sign-in and back to the target; without it, an alert
 * asks first. Replies are set on the local server before the step that needs them, and field
 * mistakes must be caught before a request leaves.
 */
#include "AccountScreenTest.h"

#include "account/LoginForgetController.h"
#include "account/ResetPasswordController.h"
#include "account/UserMessageController.h"

#include <gtest/gtest.h>

namespace
{
const QString kForget = QStringLiteral("/api/forget_password.php");
const QString kReset = QStringLiteral("/api/reset_password.php");
const QString kPasswordRecoveryLogin = QStringLiteral("/api/login.php");
const QString kPasswordRecoveryRetry = QStringLiteral("/api/retry.php");

class PasswordRecoveryTest : public AccountScreenTest
{
protected:
    // Opens the reset screen directly, with the values that the number screen would otherwise hand
    // over. They are set before the push, so the screen has them when it comes up.
    ResetPasswordController* openReset(bool autoLogin, UIViewController* target = nullptr)
    {
        auto* screen = new ResetPasswordController;
        screen->setPhone(QStringLiteral("13900000001"));
        screen->setAutoLogin(autoLogin);
        screen->setTarget(target);
        return push(screen);
    }
    static void fill(
        ResetPasswordController* screen, const QString& code, const QString& password, const QString& again)
    {
        type(screen->code(), code);
        type(screen->password(), password);
        // password1 is the repeat of the new password, which the screen compares with the first.
        type(screen->password1(), again);
    }
};
} // namespace

TEST_F(PasswordRecoveryTest, TheNumberScreenAsksForACodeAndHandsOn)
{
    // The form lies below the recovery screens and serves as their target, so the test can follow
    // the pointer through to the reset screen.
    auto* form = push(new UIViewController);
    auto* screen = new LoginForgetController;
    screen->setTarget(form);
    screen->setAutoLogin(true);
    push(screen);
    EXPECT_EQ(screen->title(), QStringLiteral("忘记密码"));
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-forgotten-password"));
    screen->onPassWord();
    EXPECT_TRUE(alertShows(QStringLiteral("提示"), QStringLiteral("请填写你的手机号")));
    // The barrier comes before the count, so a request already on its way would not be overlooked.
    ASSERT_TRUE(account.server.awaitBarrier());
    EXPECT_EQ(account.server.requestCount(), 0);
    closeAlerts();

    // Typed once for the two failures and the success that follow, so a failed attempt must leave
    // the number in its field.
    type(screen->isPhone(), QStringLiteral("13900000001"));
    const struct {
        LoopbackResponse reply;
        QString text;
    } failures[]
        = {{AccountTestServer::refused(QStringLiteral("该手机号尚未注册")), QStringLiteral("该手机号尚未注册")},
            {LoopbackResponse::dropped(), QStringLiteral("加载失败，请检查网络连接是否可用")}};
    // Both failures share a title but not a source for the text: a refusal shows the server's
    // words, a dropped connection the client's own network message. The user stays on the number
    // screen after either.
    for (const auto& failure : failures) {
        account.server.route(kForget, failure.reply);
        screen->onPassWord();
        ASSERT_TRUE(answered());
        EXPECT_TRUE(alertShows(QStringLiteral("修改失败"), failure.text));
        EXPECT_EQ(navigation->topViewController(), screen);
        closeAlerts();
    }

    account.server.route(kForget, AccountTestServer::accepted({{"code", "0"}}));
    screen->onPassWord();
    ASSERT_TRUE(answered());
    EXPECT_EQ(account.server.lastRequest().queryValue(QStringLiteral("un")), QStringLiteral("13900000001"));
    auto* reset = dynamic_cast<ResetPasswordController*>(navigation->topViewController());
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->phone(), QStringLiteral("13900000001"));
    EXPECT_EQ(reset->target(), form);
    EXPECT_TRUE(reset->autoLogin());
}

TEST_F(PasswordRecoveryTest, TheResetScreenChecksItsFieldsBeforeAnyRequest)
{
    ResetPasswordController* screen = openReset(false);
    EXPECT_EQ(screen->title(), QStringLiteral("重置密码"));
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-password-reset"));
    // Three rows leave one field empty each, and the last fills them all but repeats abc123 as
    // abc124, which brings a different message.
    const struct {
        QString code, password, again, message;
    } cases[] = {
        {QString(), QStringLiteral("abc123"), QStringLiteral("abc123"), QStringLiteral("请填写好正确信息")},
        {QStringLiteral("123456"), QString(), QStringLiteral("abc123"), QStringLiteral("请填写好正确信息")},
        {QStringLiteral("123456"), QStringLiteral("abc123"), QString(), QStringLiteral("请填写好正确信息")},
        {QStringLiteral("123456"), QStringLiteral("abc123"), QStringLiteral("abc124"), QStringLiteral("密码不一致")},
    };
    for (const auto& c : cases) {
        fill(screen, c.code, c.password, c.again);
        screen->resetPassword();
        EXPECT_TRUE(alertShows(QString(), c.message));
        closeAlerts();
    }
    // The mismatch row ran last, so these checks show that it empties both password fields and
    // makes the user type them again.
    EXPECT_TRUE(screen->password()->text().isEmpty());
    EXPECT_TRUE(screen->password1()->text().isEmpty());
    ASSERT_TRUE(account.server.awaitBarrier());
    EXPECT_EQ(account.server.requestCount(), 0);
}

TEST_F(PasswordRecoveryTest, TheResendGoesToTheRetryWithTheRegisterTypeAndRestartsTheCount)
{
    account.server.route(kPasswordRecoveryRetry, AccountTestServer::accepted());
    ResetPasswordController* screen = openReset(false);
    // Three ticks first move the count away from its start, so the 60 below proves a restart and
    // not an untouched value.
    for (int tick = 0; tick < 3; ++tick)
        screen->getResults();
    screen->activeCode();
    // Read before the answer is awaited: the count restarts on the tap, not on the server's reply.
    EXPECT_EQ(screen->time(), 60);
    ASSERT_TRUE(answered());
    const RecordedRequest request = account.server.lastRequest();
    EXPECT_EQ(request.path, kPasswordRecoveryRetry);
    EXPECT_EQ(request.queryValue(QStringLiteral("un")), QStringLiteral("13900000001"));
    // The resend uses the type "register" even though it is started from a password reset.
    EXPECT_EQ(request.queryValue(QStringLiteral("t")), QStringLiteral("register"));
    // A successful resend stays silent, so no alert may be open.
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
}

TEST_F(PasswordRecoveryTest, FromAFormTheNewPasswordSignsInAndReturnsThere)
{
    account.server.route(kReset, AccountTestServer::accepted());
    account.server.route(kPasswordRecoveryLogin, AccountTestServer::accepted({}, {"sid=r; Path=/; Secure"}));
    auto* form = push(new UIViewController);
    // The stack is now form, number screen, reset screen once the next line has run. Returning to
    // the form therefore has to remove two screens.
    push(new LoginForgetController);
    ResetPasswordController* screen = openReset(true, form);
    fill(screen, QStringLiteral("654321"), QStringLiteral("new 456"), QStringLiteral("new 456"));
    screen->resetPassword();
    // The reset and the sign-in follow each other without a tap, so the test waits for the final
    // screen and inspects both requests afterwards.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == form; }, 10000));
    const QList<RecordedRequest> requests = account.server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].queryValue(QStringLiteral("co")), QStringLiteral("654321"));
    EXPECT_EQ(requests[0].queryValue(QStringLiteral("npw")), QStringLiteral("new 456"));
    EXPECT_EQ(requests[0].queryValue(QStringLiteral("spw")), QStringLiteral("new 456"));
    EXPECT_EQ(requests[0].queryValue(QStringLiteral("m")), QStringLiteral("13900000001"));
    // The sign-in is built from what the reset screen already holds: its phone number and the
    // password just typed, with the space kept, and the automatic flag set to 1.
    EXPECT_EQ(requests[1].queryValue(QStringLiteral("un")), QStringLiteral("13900000001"));
    EXPECT_EQ(requests[1].queryValue(QStringLiteral("pw")), QStringLiteral("new 456"));
    EXPECT_EQ(requests[1].queryValue(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(SignInRecord::loadCookie(), QStringLiteral("sid=r;"));
}

TEST_F(PasswordRecoveryTest, WithoutAFormTheUserIsAskedWhetherToSignInNow)
{
    account.server.route(kReset, AccountTestServer::accepted());
    account.server.route(kPasswordRecoveryLogin, AccountTestServer::accepted({}, {"sid=r; Path=/; Secure"}));
    // Declining comes first because it returns to the root signed out, which gives the second pass
    // a fresh start. Accepting leaves a record and the menu on top, so it has to come last.
    for (const int button : {1, 0}) {
        // An extra screen below the reset screen, so that going back to the root has to remove
        // more than one.
        auto* second = push(new UIViewController);
        ResetPasswordController* screen = openReset(false);
        fill(screen, QStringLiteral("654321"), QStringLiteral("new456"), QStringLiteral("new456"));
        screen->resetPassword();
        ASSERT_TRUE(answered());
        ASSERT_TRUE(alertShows(
            QStringLiteral("提示信息"), QStringLiteral("已经为您重置了密码,请妥善保管号您的新密码.是否现在登录?")));
        EXPECT_EQ(UIAlertView::topAlert()->buttonTitleAtIndex(0), QStringLiteral("马上登录"));
        EXPECT_EQ(UIAlertView::topAlert()->buttonTitleAtIndex(1), QStringLiteral("暂不登录"));
        if (button == 1)
            TestSupport::savePicture(navigation->view()->window(), QStringLiteral("account-password-reset-question"));
        UIAlertView::topAlert()->tapButtonAtIndex(button);
        if (button == 1) {
            // "暂不登录": back to the root, signed out.
            EXPECT_TRUE(TestSupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }));
            EXPECT_FALSE(SignInRecord::isPresent());
            continue;
        }
        // Button 0 starts the sign-in, so there is a second answer to wait for in this pass.
        ASSERT_TRUE(answered());
        auto* menu = dynamic_cast<UserMessageController*>(navigation->topViewController());
        ASSERT_NE(menu, nullptr);
        // The sign-in reply carries no name, so the title has to come from the number used to sign
        // in.
        EXPECT_EQ(menu->title(), QStringLiteral("13900000001")) << "the menu falls back to the stored name";
        EXPECT_NE(second, nullptr);
    }
}

TEST_F(PasswordRecoveryTest, AFailedAutomaticSignInShowsTwoAlertsAndClearsTheRecord)
{
    account.server.route(kReset, AccountTestServer::accepted());
    account.server.route(kPasswordRecoveryLogin, AccountTestServer::refused(QStringLiteral("用户名或密码错误")));
    // An older record is stored first, so that its absence at the end is the work of the failed
    // sign-in.
    SignInRecord::saveLoginCookie(QStringLiteral("sid=old;"), QStringLiteral("13900000001"));
    // The root screen is the target here, and a failed sign-in must not return to it.
    ResetPasswordController* screen = openReset(true, navigation->topViewController());
    fill(screen, QStringLiteral("654321"), QStringLiteral("new456"), QStringLiteral("new456"));
    screen->resetPassword();
    // Two requests run in turn. Waiting until the sign-in has arrived makes sure the next wait
    // concerns its answer and not that of the reset.
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return account.server.requestCount(kPasswordRecoveryLogin) == 1; }, 10000));
    ASSERT_TRUE(answered());
    const QList<UIAlertView*> alerts = UIAlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.last()->title(), QString()) << "the untitled one shows first";
    EXPECT_EQ(alerts.first()->title(), QStringLiteral("登陆失败"));
    for (UIAlertView* alert : alerts)
        EXPECT_EQ(alert->message(), QStringLiteral("用户名或密码错误"));
    EXPECT_FALSE(SignInRecord::isPresent());
    // The alert on top is closed first, then the one beneath it. Button 0 meant "sign in now" in
    // the question of the previous test, so the count below checks that here it starts nothing.
    alerts.last()->tapButtonAtIndex(0);
    alerts.first()->tapButtonAtIndex(0);
    ASSERT_TRUE(account.server.awaitBarrier());
    EXPECT_EQ(account.server.requestCount(kPasswordRecoveryLogin), 1) << "closing the alerts starts no sign-in";
    EXPECT_EQ(navigation->topViewController(), screen);
}
