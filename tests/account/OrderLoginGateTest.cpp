/*
 * Drives the sign-in panel that an order form puts up when it opens signed out, and the gate that
 * decides between showing that panel and loading the form. A small form forwards its appearance to
 * the gate and counts the loads the gate asks for, so a test can tell whether the form was let
 * through. Taps are made by calling the panel's handlers directly, and replies come from a local
 * account server. Sign-in is asynchronous, so tests wait on a state before they check the outcome.
 */
#include "account/OrderLoginGate.h"

#include "AccountScreenTest.h"

#include "account/ActiveViewController.h"
#include "account/LoginForgetController.h"
#include "account/LoginViewController.h"
#include "account/OrderLoginView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
const QString kOrderLoginGateLogin = QStringLiteral("/api/login.php");

// The least form that offers the panel: it loads its data when the gate says so.
class TestForm : public UIViewController
{
public:
    TestForm()
        : gate(new OrderLoginGate(this))
    {
        setTitle(QStringLiteral("填写订单"));
        // The callback counts instead of loading, so a value of 1 means the gate let the form
        // through once.
        gate->setLoadViewData([this] { ++loads; });
    }

    OrderLoginGate* gate;
    int loads = 0;

protected:
    // The form has to pass its appearance on to the gate. A later return to the form passes here
    // again, which is why loads can rise above 1.
    void viewDidAppear(bool animated) override
    {
        UIViewController::viewDidAppear(animated);
        gate->formDidAppear();
    }
};

class OrderLoginGateTest : public AccountScreenTest
{
protected:
    TestForm* openForm() { return push(new TestForm); }
    // The panel may be null, and one that exists may be hidden or sit elsewhere, so existence,
    // parent and visibility must hold together.
    static bool panelShown(TestForm* form)
    {
        OrderLoginView* panel = form->gate->orderLoginView();
        return panel && panel->parentWidget() == form->view() && panel->isVisible();
    }
    // Needs an existing panel, since the pointer is not checked. It returns before the server has
    // answered, so callers wait for the result themselves.
    static void signInFromPanel(TestForm* form, const QString& user, const QString& password)
    {
        OrderLoginView* panel = form->gate->orderLoginView();
        type(panel->userName(), user);
        type(panel->passWord(), password);
        panel->onLoggin();
    }
};
} // namespace

TEST_F(OrderLoginGateTest, AFormOpenedSignedOutShowsThePanelOnce)
{
    TestForm* form = openForm();
    ASSERT_TRUE(panelShown(form));
    OrderLoginView* panel = form->gate->orderLoginView();
    EXPECT_EQ(ViewExt::origin(panel), QPointF(10, 0));
    // The indicator runs although nothing is loading: it covers the form while the panel waits,
    // and loads stays 0.
    EXPECT_TRUE(ViewControllerExt::existingIndicatorView(form)->isStarting());
    EXPECT_EQ(form->loads, 0);
    EXPECT_TRUE(panel->isAutoLog()->isSelected());
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-order-sign-in-panel"));

    // Going on without an account: the panel hides before the form's action runs.
    bool hiddenFirst = false;
    // This replaces the panel's scheduled action, so the lambda has to call the gate itself, or
    // the form would not be let through. Reading isHidden first records the state at the moment
    // the action starts.
    panel->setSelectorScheduled([&] {
        hiddenFirst = panel->isHidden();
        form->gate->onClickScheduled();
    });
    panel->onScheduled();
    EXPECT_TRUE(hiddenFirst);
    // True without a sign-in having taken place, so the flag tells that the gate has been passed,
    // not that a record exists.
    EXPECT_TRUE(form->gate->isLoggine());
    EXPECT_EQ(form->loads, 1);
    EXPECT_FALSE(ViewControllerExt::existingIndicatorView(form)->isStarting());

    // Covering the form and uncovering it makes it appear a second time, which takes loads from 1
    // to 2 without the panel coming back.
    push(new UIViewController);
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(form->loads, 2) << "later appearances load the data";
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(OrderLoginGateTest, AFormOpenedWithARecordLoadsAtOnce)
{
    // The record must be there before the form is pushed, because the gate makes its decision when
    // the form appears.
    SignInRecord::saveLoginCookie(QStringLiteral(""), QStringLiteral("13900000001"));
    TestForm* form = openForm();
    EXPECT_TRUE(form->gate->isLoggine());
    EXPECT_FALSE(form->gate->shouldShowLoginView());
    EXPECT_EQ(form->loads, 1);
    // Two calls must give the same pointer, so asking for the panel does not build another one.
    EXPECT_EQ(form->gate->orderLoginView(), form->gate->orderLoginView());
    EXPECT_FALSE(panelShown(form));
}

TEST_F(OrderLoginGateTest, ThePanelHandsEachTapOnlyToALivingTargetWithThatAction)
{
    OrderLoginView* panel = OrderLoginView::instanceFromNib();
    ASSERT_NE(panel, nullptr);
    QStringList heard;
    // The panel stands alone here, with no gate behind it. Two of the four actions are left unset,
    // and tapping those must do nothing.
    auto* target = new QObject;
    panel->setTarget(target);
    panel->setSelectorLoggin([&] { heard << "log"; });
    panel->setSelectorForgetPassWord([&] { heard << "forget"; });
    panel->onRegiste();
    panel->onScheduled();
    panel->onLoggin();
    panel->onForgetPassWord();
    EXPECT_EQ(heard, QStringList({"log", "forget"}));
    // The sign-in action is still set after this, yet the tap must not reach it once its target is
    // gone, so the count stays at 2.
    delete target;
    panel->onLoggin();
    EXPECT_EQ(heard.size(), 2);
    // No form took the panel into its view, so the test deletes it.
    delete panel;
}

TEST_F(OrderLoginGateTest, EmptyFieldsAreRefusedAndTheToggleSetsTheAutoFlag)
{
    // Refusing the sign-in keeps the panel up, so the same form can be used for both passes of the
    // loop below.
    account.server.route(kOrderLoginGateLogin, AccountTestServer::refused(QStringLiteral("用户名或密码错误")));
    TestForm* form = openForm();
    signInFromPanel(form, QStringLiteral("13900000001"), QString());
    EXPECT_TRUE(alertShows(QStringLiteral("提示"), QStringLiteral("请填写好账号与密码")));
    closeAlerts();
    ASSERT_TRUE(account.server.awaitBarrier());
    EXPECT_EQ(account.server.requestCount(), 0);

    // The toggle keeps its state between passes: it starts selected and sends 1, then a single tap
    // turns it off and sends 0. The request total is not reset, so the passes wait for 1 and then
    // 2.
    for (const auto& [tapToggle, flag] : {std::pair{false, "1"}, std::pair{true, "0"}}) {
        if (tapToggle)
            form->gate->orderLoginView()->onAutoLog();
        signInFromPanel(form, QStringLiteral("13900000001"), QStringLiteral("p&w 1"));
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return account.server.requestCount(kOrderLoginGateLogin) == (tapToggle ? 2 : 1); }, 10000));
        EXPECT_EQ(account.server.lastRequest().queryValue(QStringLiteral("a")), QString::fromLatin1(flag));
        EXPECT_EQ(account.server.lastRequest().queryValue(QStringLiteral("pw")), QStringLiteral("p&w 1"));
    }
}

TEST_F(OrderLoginGateTest, ARefusalKeepsThePanelAndARetryWorks)
{
    // The queued reply answers the first attempt and the routed one the second, so one path gives
    // a refusal and then a success.
    account.server.enqueue(kOrderLoginGateLogin, AccountTestServer::refused(QStringLiteral("用户名或密码错误")));
    account.server.route(kOrderLoginGateLogin, AccountTestServer::accepted({}, {"sid=f; Path=/; Secure"}));
    SignInRecord::clear();
    TestForm* form = openForm();
    signInFromPanel(form, QStringLiteral("13900000001"), QStringLiteral("wrong1"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->gate->logginModel()->resultCode() == 1; }, 10000));
    EXPECT_TRUE(panelShown(form));
    EXPECT_TRUE(ViewControllerExt::existingIndicatorView(form)->isStarting());
    // The last subview lies on top, so the panel can still be used while the indicator runs
    // beneath it.
    EXPECT_EQ(ViewExt::subviews(form->view()).last(), form->gate->orderLoginView()) << "the panel stays in front";
    EXPECT_FALSE(SignInRecord::isPresent());
    EXPECT_EQ(form->loads, 0);

    signInFromPanel(form, QStringLiteral("13900000001"), QStringLiteral("right1"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->loads == 1; }, 10000));
    EXPECT_TRUE(form->gate->isLoggine());
    EXPECT_FALSE(panelShown(form));
    // The reply's cookie is "sid=f; Path=/; Secure", and the record keeps the name and value
    // without the attributes.
    EXPECT_EQ(SignInRecord::loadCookie(), QStringLiteral("sid=f;"));
}

TEST_F(OrderLoginGateTest, RegisteringAndActivatingFromThePanelReturnsSignedIn)
{
    account.server.route(QStringLiteral("/api/register.php"), AccountTestServer::accepted({{"code", "0"}}));
    account.server.route(QStringLiteral("/api/active.php"), AccountTestServer::accepted({}, {"sid=a; Path=/; Secure"}));
    TestForm* form = openForm();
    form->gate->orderLoginView()->onRegiste();
    auto* registration = dynamic_cast<LoginViewController*>(navigation->topViewController());
    ASSERT_NE(registration, nullptr);
    EXPECT_TRUE(registration->justRegister());
    // The form travels along as the target, which is how the later screens know where to return.
    EXPECT_EQ(registration->target(), form);
    type(registration->userNameTextField(), QStringLiteral("13900000001"));
    type(registration->passwordTextField(), QStringLiteral("abc123"));
    registration->doSubmit();
    ASSERT_TRUE(answered());
    auto* activation = dynamic_cast<ActiveViewController*>(navigation->topViewController());
    ASSERT_NE(activation, nullptr);
    type(activation->activeNum(), QStringLiteral("123456"));
    activation->active();
    ASSERT_TRUE(answered());
    activation->ok();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == form; }));
    EXPECT_TRUE(form->gate->isLoggine());
    EXPECT_FALSE(panelShown(form));
    EXPECT_EQ(form->loads, 1);
    IndicatorView* dimming = ViewControllerExt::existingIndicatorView(form);
    // Either no indicator or a stopped one will do, since both leave the form uncovered.
    EXPECT_FALSE(dimming && dimming->isStarting()) << "the form is usable again";

    // The password recovery from the panel comes back to the form and signs in on its own.
    TestForm* second = openForm();
    SignInRecord::clear();
    // Calling the gate's handler directly means this step does not depend on the panel being
    // visible. What is checked is the target and the flag handed over, and the recovery itself is
    // not run.
    second->gate->onClickForgetPassword();
    auto* recovery = dynamic_cast<LoginForgetController*>(navigation->topViewController());
    ASSERT_NE(recovery, nullptr);
    EXPECT_EQ(recovery->target(), second);
    EXPECT_TRUE(recovery->autoLogin());
}

TEST_F(OrderLoginGateTest, AnInterfaceFileWithoutObjectsGivesNoPanel)
{
    const QString name = QString::fromLatin1(OrderLoginView::kNibName);
    // The registration replaces the panel's interface by name and yields an empty list, so there
    // is no object to build the panel from.
    NibRegistry::registerNib(name, [](QObject*) { return QList<QObject*>(); });
    EXPECT_EQ(OrderLoginView::instanceFromNib(), nullptr);
    TestForm* form = openForm();
    EXPECT_EQ(form->gate->orderLoginView(), nullptr);
    // Without a panel the indicator must not run either, or the form would be covered with nothing
    // on it to tap.
    EXPECT_FALSE(
        ViewControllerExt::existingIndicatorView(form) && ViewControllerExt::existingIndicatorView(form)->isStarting());
    // The registration is shared by name beyond this test, so it must be taken back. Building a
    // panel afterwards shows that the usual interface is found again.
    NibRegistry::unregisterNib(name);
    std::unique_ptr<OrderLoginView> panel(OrderLoginView::instanceFromNib());
    EXPECT_NE(panel, nullptr);
}
