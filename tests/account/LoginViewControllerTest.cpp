/*
 * Covers the sign-in screen that can switch to registration or be opened for registration alone.
 * Each test opens it through the fixture, optionally with a target, submits by button or return
 * key, waits in answered(), and checks where the navigation stack ends up. The target decides the
 * way out: a sign-in returns to it or, without one, opens the user menu, while a registration
 * hands it on to the activation screen. The sign-in record is checked as well, since a failed
 * attempt must remove it and a registration must not create it.
 */
#include "account/LoginViewController.h"

#include "AccountScreenTest.h"

#include "account/ActiveViewController.h"
#include "account/LoginForgetController.h"
#include "account/UserMessageController.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UILabel.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace
{
const QString kLoginViewControllerLogin = QStringLiteral("/api/login.php");
const QString kLoginViewControllerRegister = QStringLiteral("/api/register.php");

class LoginViewControllerTest : public AccountScreenTest
{
protected:
    LoginViewController* open(bool justRegister, UIViewController* target = nullptr)
    {
        auto* screen = new LoginViewController;
        // Called only when wanted, so the other tests run with the screen's own default. Both
        // setters come before the push, as the screen is laid out for its mode when it appears.
        if (justRegister)
            screen->setJustRegister(true);
        screen->setTarget(target);
        return push(screen);
    }
    static void fill(LoginViewController* screen, const QString& user, const QString& password)
    {
        type(screen->userNameTextField(), user);
        type(screen->passwordTextField(), password);
    }
};

// Everything that differs between the two modes, so that one comparison catches a switch that
// changes only part of the screen.
struct Look {
    QString title;
    QString submit;
    QString change;
    bool forgetShown;
    QString placeholder;
    bool isRegister;
};

void expectLook(LoginViewController* screen, const Look& look)
{
    EXPECT_EQ(screen->title(), look.title);
    EXPECT_EQ(screen->submitButton()->currentTitle(), look.submit);
    EXPECT_EQ(screen->changeTypeBtn()->currentTitle(), look.change);
    EXPECT_EQ(!screen->forgetButton()->isHidden(), look.forgetShown);
    EXPECT_EQ(screen->userNameTextField()->placeholder(), look.placeholder);
    EXPECT_EQ(screen->isRegister(), look.isRegister);
}
} // namespace

TEST_F(LoginViewControllerTest, TheSwitchFlipsBetweenSignInAndRegisterModes)
{
    // isRegister is true in the sign-in look and false in the registration look; the expected
    // values follow the screen and not the word.
    const Look signIn{QStringLiteral("登录"), QStringLiteral("登 录"), QStringLiteral("注册"), true,
        QStringLiteral("请输入账号"), true};
    const Look registration{QStringLiteral("注册"), QStringLiteral("注 册"), QStringLiteral("登录"), false,
        QStringLiteral("请使用手机号"), false};
    LoginViewController* screen = open(false);
    expectLook(screen, signIn);
    EXPECT_FALSE(screen->changeTypeBtn()->isHidden());
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-sign-in"));
    tap(screen->changeTypeBtn());
    expectLook(screen, registration);
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-sign-in-register-mode"));
    // Asking for registration while it is already shown changes nothing, unlike the switch button,
    // which goes back and forth.
    screen->registerAccount(screen->view());
    expectLook(screen, registration);
    tap(screen->changeTypeBtn());
    expectLook(screen, signIn);

    LoginViewController* registerOnly = open(true);
    expectLook(registerOnly, registration);
    // Opened for registration alone, the screen hides the switch, so there is no way from here to
    // the sign-in mode.
    EXPECT_TRUE(registerOnly->changeTypeBtn()->isHidden());
}

TEST_F(LoginViewControllerTest, MissingInputIsRefusedBeforeAnyRequest)
{
    LoginViewController* screen = open(false);
    // One field is missing in each case, first the password and then the name; both get the same
    // message.
    for (const auto& [user, password] : {std::pair{"13900000001", ""}, std::pair{"", "secret1"}}) {
        fill(screen, QString::fromUtf8(user), QString::fromUtf8(password));
        tap(screen->submitButton());
        EXPECT_TRUE(alertShows(QStringLiteral("提示"), QStringLiteral("请填写正确信息")));
        closeAlerts();
    }
    // The return key in the password field submits too.
    screen->textFieldShouldReturn(screen->passwordTextField());
    EXPECT_TRUE(alertShows(QStringLiteral("提示"), QStringLiteral("请填写正确信息")));
    // Waits for the server to catch up before counting, so that a request sent by mistake would be
    // seen.
    ASSERT_TRUE(account.server.awaitBarrier());
    EXPECT_EQ(account.server.requestCount(), 0);
}

TEST_F(LoginViewControllerTest, ASignInReturnsToTheTargetOrOpensTheMenu)
{
    account.server.route(kLoginViewControllerLogin, AccountTestServer::accepted({}, {"sid=1; Path=/; Secure"}));
    // Pushed below the sign-in screen, so that it is on the stack and can be returned to.
    auto* home = push(new UIViewController);
    LoginViewController* screen = open(false, home);
    fill(screen, QStringLiteral("13900000001"), QStringLiteral("secret1"));
    screen->textFieldShouldReturn(screen->passwordTextField());
    ASSERT_TRUE(answered());
    EXPECT_EQ(account.server.lastRequest().queryValue(QStringLiteral("a")), QStringLiteral("1"));
    // The return may need further turns of the event loop after the answer, so it is waited for
    // and not checked at once.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == home; }));
    EXPECT_EQ(SignInRecord::name(), QStringLiteral("13900000001"));

    // The same sign-in without a target has nowhere to return to, so the menu opens under the
    // typed name.
    LoginViewController* untargeted = open(false);
    fill(untargeted, QStringLiteral("alice"), QStringLiteral("secret1"));
    tap(untargeted->submitButton());
    ASSERT_TRUE(answered());
    auto* menu = dynamic_cast<UserMessageController*>(navigation->topViewController());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("alice"));
}

TEST_F(LoginViewControllerTest, AFailureOfEitherModeIsShownAndClearsTheRecord)
{
    const QString markup = QStringLiteral("<b>该手机号已注册</b>");
    account.server.route(kLoginViewControllerRegister, AccountTestServer::refused(markup));
    account.server.route(kLoginViewControllerLogin, LoopbackResponse::dropped());
    // The two cases fail differently: registration is refused by the server, whose text is shown
    // as it came, while the sign-in loses its connection and shows the app's own message.
    const struct {
        bool justRegister;
        QString text;
    } cases[] = {{true, markup}, {false, QStringLiteral("登陆失败，请检查网络连接是否可用")}};
    for (const auto& c : cases) {
        // Planted before each attempt, so that its absence below proves the failure cleared it.
        SignInRecord::saveLoginCookie(QStringLiteral("sid=old;"), QStringLiteral("someone"));
        LoginViewController* screen = open(c.justRegister);
        fill(screen, QStringLiteral("13900000001"), QStringLiteral("secret1"));
        tap(screen->submitButton());
        ASSERT_TRUE(answered());
        EXPECT_TRUE(alertShows(QStringLiteral("提示"), c.text));
        EXPECT_FALSE(SignInRecord::isPresent());
        EXPECT_EQ(navigation->topViewController(), screen);
        // The password stays in its box, so the user can try again without typing it a second
        // time.
        EXPECT_EQ(screen->passwordTextField()->text(), QStringLiteral("secret1"));
        // Markup in the server's text is shown as typed.
        const QList<QLabel*> labels = UIAlertView::topAlert()->findChildren<QLabel*>();
        // Every label of the alert is checked, because automatic text detection in a single one
        // would draw the tags as bold type.
        for (QLabel* label : labels)
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        closeAlerts();
    }
}

TEST_F(LoginViewControllerTest, ARegistrationOpensTheActivationForTheNumber)
{
    account.server.route(kLoginViewControllerRegister, AccountTestServer::accepted({{"code", "0"}}));
    auto* form = push(new UIViewController);
    LoginViewController* screen = open(true, form);
    // The space and the ampersand test the encoding of the query: an unescaped "&" would end the
    // value early, and pw would arrive as "p w".
    fill(screen, QStringLiteral("13900000001"), QStringLiteral("p w&1"));
    tap(screen->submitButton());
    ASSERT_TRUE(answered());
    const RecordedRequest request = account.server.lastRequest();
    EXPECT_EQ(request.queryValue(QStringLiteral("pw")), QStringLiteral("p w&1"));
    // The form has one password field here, so its value is sent again as the confirmation.
    EXPECT_EQ(request.queryValue(QStringLiteral("pw2")), QStringLiteral("p w&1"));
    auto* activation = dynamic_cast<ActiveViewController*>(navigation->topViewController());
    ASSERT_NE(activation, nullptr);
    EXPECT_EQ(activation->phone(), QStringLiteral("13900000001"));
    // The target goes along to the activation screen, because the user is not signed in until that
    // step is done.
    EXPECT_EQ(activation->target(), form);
    EXPECT_FALSE(SignInRecord::isPresent()) << "only the activation signs in";
}

TEST_F(LoginViewControllerTest, TheForgottenPasswordOpensRecoveryWithoutTarget)
{
    // Opened with a target on purpose: the null target below then shows that it is not handed on,
    // which an untargeted screen could not prove.
    LoginViewController* screen = open(false, navigation->topViewController());
    tap(screen->forgetButton());
    auto* recovery = dynamic_cast<LoginForgetController*>(navigation->topViewController());
    ASSERT_NE(recovery, nullptr);
    EXPECT_EQ(recovery->target(), nullptr);
    EXPECT_FALSE(recovery->autoLogin());
}
