#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "account/ActiveViewController.h"
#include "account/LoginForgetController.h"
#include "account/LoginViewController.h"
#include "account/MyMovantaV2Controller.h"
#include "account/ResetPasswordController.h"
#include "account/UserMessageController.h"
#include "account/models/SignInRecord.h"
#include "app/HomeInterfaceFile.h"
#include "core/ui/RowArrowCell.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{
const QString kMobile = QStringLiteral("13912345678");
const int kWaitMs = 15000;

class SignInEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        ASSERT_NE(standin.startTls(), 0);
        // The road asks for the reset code seconds after the activation code.
        standin.config().setCodeIntervalMs(0);
        for (const char* host :
            {"host.interface", "host.statistics", "host.chauffeur", "host.overseas", "host.picture", "host.website"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.baseUrl());
        for (const char* host : {"host.account", "host.orders"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
        UIAnimationSettings::setAnimationsEnabled(false);
        EndToEndSteps::freshApp();
    }
    void TearDown() override
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        IndicatorView::stopShared();
        UIAnimationSettings::setAnimationsEnabled(true);
        AppConfig::clearOverrides();
        SignInRecord::clear();
    }

    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(navigation); }
    // "我的Movanta" on the home screen, and the account home it opens.
    MyMovantaV2Controller* openAccountHome(HomeWindow& app)
    {
        navigation->popToRootViewControllerAnimated(false);
        QWidget* bar = ViewExt::viewWithTag(app.home->view(), HomeInterfaceFile::kAccountBarTag);
        EXPECT_NE(bar, nullptr);
        if (!bar)
            return nullptr;
        EndToEndSteps::tap(bar->findChildren<UIButton*>().first());
        return waitForTop<MyMovantaV2Controller>();
    }
    static QString rowDetail(MyMovantaV2Controller* account) { return account->myMovantaCell()->label()->text(); }
    static void tapRow(MyMovantaV2Controller* account) { EndToEndSteps::tap(account->myMovantaCell()->button()); }

    StandinServer standin;
    UINavigationController* navigation = nullptr;
};
} // namespace

TEST_F(SignInEndToEndTest, ANewUserRegistersActivatesSignsInAndResetsThePassword)
{
    HomeWindow app;
    navigation = app.navigation;

    // Registration with a new number, activated with the code the stand-in sent.
    MyMovantaV2Controller* account = openAccountHome(app);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(rowDetail(account), QStringLiteral("未登录"));
    tapRow(account);
    auto* login = waitForTop<LoginViewController>();
    ASSERT_NE(login, nullptr);
    EndToEndSteps::tap(login->changeTypeBtn());
    ASSERT_EQ(login->title(), QStringLiteral("注册"));
    EndToEndSteps::typeInto(login->userNameTextField(), kMobile);
    EndToEndSteps::typeInto(login->passwordTextField(), QStringLiteral("first123"));
    EndToEndSteps::tap(login->submitButton());
    auto* activation = waitForTop<ActiveViewController>();
    ASSERT_NE(activation, nullptr);
    EXPECT_EQ(activation->phone(), kMobile);
    const QString code = EndToEndSteps::smsCode(standin, kMobile);
    ASSERT_EQ(code.size(), 6);
    EndToEndSteps::typeInto(activation->activeNum(), code);
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(activation->view(), QStringLiteral("激 活")));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return ViewExt::alpha(activation->showView()) == 1.0; }, kWaitMs));
    EXPECT_TRUE(SignInRecord::isNonEmpty());
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(activation));
    ASSERT_EQ(waitForTop<MyMovantaV2Controller>(), account);
    EXPECT_EQ(rowDetail(account), kMobile);

    // Signed out on the phone, then in again with number and password.
    SignInRecord::clear();
    account = openAccountHome(app);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(rowDetail(account), QStringLiteral("未登录"));
    tapRow(account);
    login = waitForTop<LoginViewController>();
    ASSERT_NE(login, nullptr);
    EndToEndSteps::typeInto(login->userNameTextField(), kMobile);
    EndToEndSteps::typeInto(login->passwordTextField(), QStringLiteral("first123"));
    EndToEndSteps::tap(login->submitButton());
    ASSERT_EQ(waitForTop<MyMovantaV2Controller>(), account);
    EXPECT_EQ(rowDetail(account), kMobile);
    tapRow(account);
    auto* menu = waitForTop<UserMessageController>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), kMobile);

    // A forgotten password, reset by the code sent for it.
    SignInRecord::clear();
    account = openAccountHome(app);
    ASSERT_NE(account, nullptr);
    tapRow(account);
    login = waitForTop<LoginViewController>();
    ASSERT_NE(login, nullptr);
    EndToEndSteps::tap(login->forgetButton());
    auto* forget = waitForTop<LoginForgetController>();
    ASSERT_NE(forget, nullptr);
    EndToEndSteps::typeInto(forget->isPhone(), kMobile);
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(forget->view(), QStringLiteral("获取验证码")));
    auto* reset = waitForTop<ResetPasswordController>();
    ASSERT_NE(reset, nullptr);
    const QString resetCode = EndToEndSteps::smsCode(standin, kMobile);
    ASSERT_EQ(resetCode.size(), 6);
    EXPECT_EQ(
        standin.accounts().waitingCode(kMobile).value(QStringLiteral("purpose")).toString(), QStringLiteral("reset"));
    EndToEndSteps::typeInto(reset->code(), resetCode);
    EndToEndSteps::typeInto(reset->password(), QStringLiteral("second456"));
    EndToEndSteps::typeInto(reset->password1(), QStringLiteral("second456"));
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(reset->view(), QStringLiteral("重置密码")));
    ASSERT_TRUE(TestSupport::waitUntil(
        [] { return UIAlertView::topAlert() && UIAlertView::topAlert()->title() == QStringLiteral("提示信息"); },
        kWaitMs));
    UIAlertView::topAlert()->tapButtonAtIndex(0);
    menu = waitForTop<UserMessageController>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), kMobile);
    EXPECT_TRUE(SignInRecord::isNonEmpty());

    // Every account request went with its password masked in the stand-in's log.
    for (const QUrlQuery& query : EndToEndSteps::logged(standin, QStringLiteral("/api/login.php")))
        EXPECT_EQ(query.queryItemValue(QStringLiteral("pw")), QStringLiteral("***"));
    EXPECT_EQ(EndToEndSteps::logged(standin, QStringLiteral("/api/login.php")).size(), 2);
}
