/*
 * Drives the two account home screens through a fake navigation of taps, a local test server and a
 * fake web view. The tests check that the rows and the logout button follow the saved sign-in
 * record, that a logout reply changes that record only when it should, and which addresses the
 * notice page may load. A test saves the record first, then opens the screen, sets the server's
 * reply before triggering the request, and waits for answered() before reading the outcome.
 */
#include "AccountScreenTest.h"
#include "FakeFlows.h"
#include "FakeWebView.h"

#include "account/LoginViewController.h"
#include "account/MyMovantaController.h"
#include "account/MyMovantaV2Controller.h"
#include "account/UserMessageController.h"
#include "core/flow/MyOrdersEntry.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{
const QString kLogout = QStringLiteral("/api/logout.php");

class AccountHomeTest : public AccountScreenTest
{
protected:
    // The base set-up runs first; then the orders entry is replaced by a fake, so a tap on the
    // orders row shows up as "myOrders" in flows.made.
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        flows.fakeEntries<MyOrdersEntry>();
    }
    // Saves the cookie and the name that later checks look for: the logout request must carry this
    // cookie and the row must show this name.
    static void signIn() { SignInRecord::saveLoginCookie(QStringLiteral("MVTSID=1;"), QStringLiteral("13800138000")); }
    MyMovantaV2Controller* open(const QString& webUrl = QString())
    {
        auto* home = new MyMovantaV2Controller;
        // The address is set before the push, so it is in place by the time the screen is shown.
        home->setWebUrl(webUrl);
        return push(home);
    }
    // The cast gives null unless the screen's web view is the fake one, and callers use the result
    // unchecked.
    static FakeWebView* page(MyMovantaV2Controller* home) { return qobject_cast<FakeWebView*>(home->webView()); }
    static QString detail(MyMovantaV2Controller* home) { return home->myMovantaCell()->label()->text(); }

    FakeFlows flows;
};
} // namespace

TEST_F(AccountHomeTest, SignedOutTheRowOpensSignInAndLogoutIsOff)
{
    MyMovantaV2Controller* home = open();
    EXPECT_EQ(detail(home), QStringLiteral("未登录"));
    EXPECT_FALSE(home->logoutButton()->isEnabled());
    EXPECT_EQ(ViewExt::frame(home->rowsView()).topLeft(), QPointF(19, 20));
    EXPECT_EQ(ViewExt::width(home->rowsView()), 282);
    EXPECT_EQ(home->myOrderCell()->button()->currentTitle(), QStringLiteral("我的订单"));
    // With no notice address the web view stays hidden and must not ask for anything.
    EXPECT_TRUE(home->webView()->isHidden());
    EXPECT_TRUE(page(home)->requestedUrls().isEmpty());
    tap(home->myMovantaCell()->button());
    auto* login = qobject_cast<LoginViewController*>(navigation->topViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->target(), home);
    // Back to the home screen, so that the next tap is made from there.
    navigation->popViewControllerAnimated(false);

    tap(home->myOrderCell()->button());
    EXPECT_EQ(flows.made, QStringList{"myOrders"});
}

TEST_F(AccountHomeTest, SignedInTheRowShowsTheNameAndLogoutEndsTheSession)
{
    signIn();
    MyMovantaV2Controller* home = open();
    EXPECT_EQ(detail(home), QStringLiteral("13800138000"));
    EXPECT_TRUE(home->logoutButton()->isEnabled());
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-home-signed-in"));
    tap(home->myMovantaCell()->button());
    auto* menu = qobject_cast<UserMessageController*>(navigation->topViewController());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->userName(), QStringLiteral("13800138000"));
    navigation->popViewControllerAnimated(false);

    // The 300 ms delay keeps the request open long enough to check the disabled button and the
    // progress text before the reply arrives.
    LoopbackResponse slow = AccountTestServer::accepted();
    slow.delayMs = 300;
    account.server.route(kLogout, slow);
    tap(home->logoutButton());
    EXPECT_FALSE(home->logoutButton()->isEnabled());
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), QStringLiteral("正在注销，请稍候..."));
    ASSERT_TRUE(answered());
    // The record is gone by the time the reply is handled, so the cookie is checked on the request
    // the server recorded.
    EXPECT_EQ(account.server.lastRequest().header("cookie"), "MVTSID=1;");
    EXPECT_EQ(detail(home), QStringLiteral("未登录"));
    EXPECT_FALSE(home->logoutButton()->isEnabled());
    EXPECT_FALSE(SignInRecord::isPresent());
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
}

TEST_F(AccountHomeTest, LogoutRefusalsAndFailures)
{
    // A refusal saying that the system parameters are wrong counts as signed out and shows no
    // alert. Another refusal shows the server's own text, and a dropped connection shows the
    // network text; both keep the user signed in.
    const struct {
        const char* name;
        LoopbackResponse reply;
        bool signedOut;
        QString alert;
    } cases[] = {
        {"unknown session", AccountTestServer::refused(QStringLiteral("系统参数错误！")), true, QString()},
        {"other refusal", AccountTestServer::refused(QStringLiteral("请稍后再试")), false,
            QStringLiteral("请稍后再试")},
        {"transfer failure", LoopbackResponse::dropped(), false, QStringLiteral("注销失败，请检查网络连接是否可用")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Signing in again on each pass is needed because the first case clears the record.
        signIn();
        MyMovantaV2Controller* home = open();
        account.server.route(kLogout, c.reply);
        tap(home->logoutButton());
        ASSERT_TRUE(answered());
        EXPECT_EQ(SignInRecord::isNonEmpty(), !c.signedOut);
        EXPECT_EQ(home->logoutButton()->isEnabled(), !c.signedOut);
        EXPECT_EQ(detail(home), c.signedOut ? QStringLiteral("未登录") : QStringLiteral("13800138000"));
        if (c.alert.isEmpty()) {
            EXPECT_EQ(UIAlertView::topAlert(), nullptr);
        } else {
            EXPECT_TRUE(alertShows(QStringLiteral("注销失败"), c.alert));
        }
        // An alert or screen left over would carry into the next case, where the first check may
        // be that no alert is up.
        closeAlerts();
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(AccountHomeTest, TheNoticePageLoadsOnlyWebAddressesAndOpensNothingElse)
{
    // The scheme is matched without regard to case, so "HTTPS" loads. Script, file and app
    // schemes, a bare file name and an empty address must not cause a single request.
    const struct {
        QString address;
        bool loads;
    } cases[] = {
        {"http://notice.example.cn/m/notice.htm", true},
        {"HTTPS://notice.example.cn/n", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"movanta://pay", false},
        {"notice.htm", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        MyMovantaV2Controller* home = open(c.address);
        EXPECT_EQ(home->webView()->isVisible(), c.loads);
        EXPECT_EQ(page(home)->requestedUrls().size(), c.loads ? 1 : 0);
        navigation->popViewControllerAnimated(false);
    }
    MyMovantaV2Controller* home = open(QStringLiteral("http://notice.example.cn/m/notice.htm"));
    // The page has to begin at or below the bottom edge of the rows, so it never covers them.
    EXPECT_GE(ViewExt::minY(home->webView()), ViewExt::maxY(home->rowsView()));
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-home-notice"));
    // The same limit holds for links followed inside a loaded page: phone and app links are turned
    // down, while a web link goes through.
    EXPECT_FALSE(page(home)->navigate(QUrl(QStringLiteral("tel:4006006666"))));
    EXPECT_FALSE(page(home)->navigate(QUrl(QStringLiteral("movanta://order?sn=1"))));
    EXPECT_TRUE(page(home)->navigate(QUrl(QStringLiteral("https://notice.example.cn/more"))));
}

TEST_F(AccountHomeTest, TheOlderHomeFollowsTheRecordAndItsLogout)
{
    signIn();
    auto* older = new MyMovantaController;
    push(older);
    EXPECT_EQ(older->title(), QStringLiteral("我的Movanta"));
    EXPECT_TRUE(older->isLog());
    // An assertion rather than an expectation, since the next line dereferences the button.
    ASSERT_NE(older->logoutButton(), nullptr);
    EXPECT_TRUE(older->logoutButton()->isEnabled());
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-home-older"));

    account.server.route(kLogout, AccountTestServer::refused(QStringLiteral("请稍后再试")));
    older->logOut();
    // The button is off while the request runs, which blocks a second logout; the refusal below
    // must turn it on again.
    EXPECT_FALSE(older->logoutButton()->isEnabled());
    ASSERT_TRUE(answered());
    EXPECT_TRUE(older->logoutButton()->isEnabled());
    EXPECT_TRUE(alertShows(QStringLiteral("注销失败"), QStringLiteral("请稍后再试")));
    closeAlerts();

    // The same path now gets an accepting reply, so the second logout ends the session.
    account.server.route(kLogout, AccountTestServer::accepted());
    older->logOut();
    ASSERT_TRUE(answered());
    EXPECT_FALSE(older->isLog());
    EXPECT_FALSE(older->logoutButton()->isEnabled());
    // Signed out, the first row leads to the sign-in screen.
    older->tableViewDidSelectRowAtIndexPath(older->tableView(), IndexPath::indexPathForRow(0, 0));
    EXPECT_NE(qobject_cast<LoginViewController*>(navigation->topViewController()), nullptr);
    navigation->popViewControllerAnimated(false);
    // Coming back without having signed in must leave the button off.
    EXPECT_FALSE(older->logoutButton()->isEnabled());
    older->tableViewDidSelectRowAtIndexPath(older->tableView(), IndexPath::indexPathForRow(1, 0));
    EXPECT_EQ(flows.made, QStringList{"myOrders"});
}
