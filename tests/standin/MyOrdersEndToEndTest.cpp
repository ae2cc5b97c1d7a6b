#include "EndToEndSteps.h"
#include "FakeWebView.h"
#include "HomeWindow.h"
#include "MyOrdersSteps.h"
#include "OrderBook.h"
#include "PayRoad.h"
#include "RecordingModelDelegate.h"

#include "account/LoginViewController.h"
#include "account/MyMovantaV2Controller.h"
#include "account/models/LogoutModel.h"
#include "account/models/SignInRecord.h"
#include "app/HomeInterfaceFile.h"
#include "core/booking/MyOrdersCell.h"
#include "core/forms/OrderCancelController.h"
#include "core/ui/RowArrowCell.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/MVTPayPopupView.h"
#include "orders/MyOrdersController.h"
#include "orders/OrderDetailsScreen.h"
#include "orders/OrderQueryController.h"
#include "orders/OrderQueryView.h"
#include "orders/OrderRow.h"
#include "orders/OrderStepView.h"
#include "orders/OrderStepView_header.h"
#include "orders/OrderWDetallsController.h"
#include "orders/Top1OrderDetallsController.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "orders/WebOrderWStepView4.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{
class MyOrdersEndToEndTest : public PayRoadTest
{
protected:
    // The list and the order's page with the service's amounts spoiled as the switch says.
    void expectNoPriceShownOrPaid(const QString& spoiled, const QString& shown, const QString& picture);
    void SetUp() override
    {
        // The base set-up comes first because the override on the next line reads the address of
        // the service it provides. The overseas order page is later expected at this same TLS
        // address.
        PayRoadTest::SetUp();
        AppConfig::setOverride(QStringLiteral("host.overseasSecure"), standin.tlsBaseUrl());
    }
    void TearDown() override
    {
        // Alerts are reached through a static list and not through a window, so one left open by a
        // test would still be found by the next. Button 0 is the one that closes; where an alert
        // offers an action, such as "登录" or "重试", that is button 1.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
        PayRoadTest::TearDown();
    }
    static MyMovantaV2Controller* openAccountHome(HomeWindow& app) { return MyOrdersSteps::openAccountHome(app); }
    // "我的订单" from the home screen through the account home, its lists answered.
    static MyOrdersController* openMyOrders(HomeWindow& app) { return MyOrdersSteps::openMyOrders(app, kWaitMs); }
    static bool settled(MyOrdersController* orders) { return MyOrdersSteps::settled(orders, kWaitMs); }
    // The order number is mapped to a table section, and the order is then tapped as row 0 of that
    // section. Tests require the result to be at least 0 before they build an IndexPath from it.
    static int sectionOf(MyOrdersController* orders, const QString& sn) { return MyOrdersSteps::sectionOf(orders, sn); }
    static QString statusShown(MyOrdersController* orders, const QString& sn)
    {
        MyOrdersCell* cell = MyOrdersSteps::cellOf(orders, sn);
        // With no cell for the order the result is an empty string, so the caller's comparison
        // fails with a readable message and no null pointer is followed.
        return cell ? cell->lblOrderStatue()->text() : QString();
    }
    static UIAlertView* waitForAlert()
    {
        // The outcome of the wait is not checked here: on a timeout topAlert() gives null, which
        // is why callers assert on the returned pointer before using it.
        TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kWaitMs);
        return UIAlertView::topAlert();
    }
};
} // namespace

// One signed-in session is carried through all the steps, so each part starts from the list as the
// part before left it. After paying and after cancelling, the test goes back and reads the new
// status in the list as well.
TEST_F(MyOrdersEndToEndTest, FromTheAccountHomeThroughTheListsDetailsPaymentAndCancellation)
{
    signInAsDemo();
    HomeWindow app;
    // Declared after the window, the delegate is destroyed before it, so the navigation it was
    // given is still there when it goes. The other tests keep the same order.
    HomeDelegate delegate(app.navigation);
    MyMovantaV2Controller* account = openAccountHome(app);
    ASSERT_NE(account, nullptr);
    EndToEndSteps::tap(account->myOrderCell()->button());
    auto* orders = EndToEndSteps::waitForTop<MyOrdersController>(app.navigation);
    ASSERT_NE(orders, nullptr);
    ASSERT_TRUE(settled(orders));
    EXPECT_EQ(orders->currentOrderList(), MyOrdersController::kDomestic);
    ASSERT_GE(sectionOf(orders, OrderBook::kSelfDriveOrder), 0);
    TestSupport::savePicture(&app.window, QStringLiteral("MyOrdersEndToEnd-domestic"));

    // A payable self-drive order, paid through the payment app.
    EndToEndSteps::tapRow(orders->tableView(), IndexPath{sectionOf(orders, OrderBook::kSelfDriveOrder), 0});
    auto* selfDrive = EndToEndSteps::waitForTop<Top1OrderDetallsController>(app.navigation);
    ASSERT_NE(selfDrive, nullptr);
    // The page is on top before its order has arrived. The step view stays null until then, and
    // the pay button is reached through its header, so tapping earlier would follow a null
    // pointer.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return selfDrive->stepView() != nullptr; }, kWaitMs));
    EndToEndSteps::tap(selfDrive->stepView()->header()->payBtn());
    // The payment popup is expected as soon as the tap returns, without a wait; the answer to the
    // payment does need one and shows up as an alert.
    ASSERT_NE(selfDrive->mvPay(), nullptr);
    EndToEndSteps::tap(selfDrive->mvPay()->payButton());
    UIAlertView* paid = waitForAlert();
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->message(), QStringLiteral("支付成功"));
    paid->tapButtonAtIndex(0);
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(selfDrive));
    // Comparing with the pointer kept from the start proves that Back returned to the same list
    // controller and did not open a second one.
    ASSERT_EQ(EndToEndSteps::waitForTop<MyOrdersController>(app.navigation), orders);
    // The list must settle again before the status is read, or the row could still show the state
    // from before the payment.
    ASSERT_TRUE(settled(orders));
    EXPECT_EQ(statusShown(orders, OrderBook::kSelfDriveOrder), QStringLiteral("已支付"));

    // A chauffeur order, cancelled with a reason.
    ASSERT_GE(sectionOf(orders, OrderBook::kChauffeurOrder), 0);
    EndToEndSteps::tapRow(orders->tableView(), IndexPath{sectionOf(orders, OrderBook::kChauffeurOrder), 0});
    auto* chauffeur = EndToEndSteps::waitForTop<VadedoOrderDetailsViewController>(app.navigation);
    ASSERT_NE(chauffeur, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return chauffeur->scrollView() != nullptr; }, kWaitMs));
    EndToEndSteps::tap(chauffeur->cancelButton());
    auto* reasons = EndToEndSteps::waitForTop<OrderCancelController>(app.navigation);
    ASSERT_NE(reasons, nullptr);
    // The last reason is picked, whatever their number: with five reasons the row is 5 - 1 = 4.
    // The free text is then filled in and done() is called directly to submit both.
    EndToEndSteps::tapRow(reasons->tableView(), IndexPath{0, static_cast<int>(reasons->reasons().size()) - 1});
    reasons->textField()->setText(QStringLiteral("行程取消"));
    reasons->done();
    // The header is tested for null on each poll because it may be absent while the page
    // refreshes; only then is its status label read.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return chauffeur->aHeaderView() && chauffeur->aHeaderView()->lblOrderStatue()->text() == "已取消"; },
        kWaitMs));
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(chauffeur));
    ASSERT_EQ(EndToEndSteps::waitForTop<MyOrdersController>(app.navigation), orders);
    ASSERT_TRUE(settled(orders));
    EXPECT_EQ(statusShown(orders, OrderBook::kChauffeurOrder), QStringLiteral("已取消"));

    // The international tab and an overseas order's page.
    EndToEndSteps::tap(orders->internationalBtn());
    // No wait follows the tap on the tab: the overseas list is expected to be loaded already,
    // alongside the domestic one, when the lists settled.
    ASSERT_EQ(orders->currentOrderList(), MyOrdersController::kInternational);
    ASSERT_FALSE(orders->tableArray().isEmpty());
    TestSupport::savePicture(&app.window, QStringLiteral("MyOrdersEndToEnd-international"));
    // The number is copied before the row is tapped, so the page's sn() and the address it loads
    // can both be checked against the row that was chosen.
    const QString overseasNo = orders->tableArray().first().orderNo();
    EndToEndSteps::tapRow(orders->tableView(), IndexPath{0, 0});
    auto* page = EndToEndSteps::waitForTop<OrderWDetallsController>(app.navigation);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sn(), overseasNo);
    ASSERT_NE(page->stepView(), nullptr);
    // Pages are shown by the test's web view, which loads what it is asked to by itself.
    auto* web = qobject_cast<FakeWebView*>(page->stepView()->isWebView());
    ASSERT_NE(web, nullptr);
    const QUrl address = web->url();
    // Address and query are compared apart, so further query items beside order_id do not break
    // the test.
    EXPECT_EQ(address.toString(QUrl::RemoveQuery), standin.tlsBaseUrl() + QStringLiteral("/m/order.php"));
    EXPECT_EQ(QUrlQuery(address).queryItemValue(QStringLiteral("order_id"), QUrl::FullyDecoded), overseasNo);
    web->finishLoad();
    // The relative address replaces the last part of the path: /m/order.php becomes
    // /m/ShowGooglePoint.php, with the order number as its order_id. The page changes its title
    // according to the address loaded, which the next check reads after finishLoad().
    ASSERT_TRUE(web->navigate(address.resolved(QUrl(QStringLiteral("ShowGooglePoint.php?order_id=") + overseasNo))));
    web->finishLoad();
    EXPECT_EQ(page->title(), QStringLiteral("地图"));
    // The first Back moves within the web pages, from the map to the order, and the same
    // controller stays on top. Only the second Back, after the title has returned to "订单详情",
    // leaves for the list.
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(page));
    web->finishLoad();
    EXPECT_EQ(page->title(), QStringLiteral("订单详情"));
    TestSupport::savePicture(&app.window, QStringLiteral("MyOrdersEndToEnd-overseas-page"));
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(page));
    ASSERT_EQ(EndToEndSteps::waitForTop<MyOrdersController>(app.navigation), orders);
    ASSERT_TRUE(settled(orders));
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(orders));
    EXPECT_EQ(EndToEndSteps::waitForTop<MyMovantaV2Controller>(app.navigation), account);
}

// The session ended at the service (signed out on another phone) while the app still holds its
// record: the orders are not "empty", they say the service's "请先登录" and lead to signing in,
// after which the user's orders show.
TEST_F(MyOrdersEndToEndTest, AnEndedSessionIsToldAndSigningInAgainBringsTheOrdersBack)
{
    signInAsDemo();
    RecordingModelDelegate ended;
    // Signing out through the bare model ends the session at the service without the app's own
    // sign-out steps. The checks below confirm both halves: the service accepted it with code 0,
    // and the local record is still present.
    LogoutModel logout;
    logout.setDelegate(&ended);
    logout.load();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !ended.answers.empty(); }, kWaitMs));
    ASSERT_EQ(ended.answers.front().resultCode, 0);
    ASSERT_TRUE(SignInRecord::isPresent());

    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    MyOrdersController* orders = openMyOrders(app);
    ASSERT_NE(orders, nullptr);
    UIAlertView* refused = waitForAlert();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->message(), QStringLiteral("请先登录"));
    ASSERT_EQ(refused->numberOfButtons(), 2);
    EXPECT_EQ(refused->buttonTitleAtIndex(1), QStringLiteral("登录"));
    EXPECT_EQ(orders->currentOrderList(), MyOrdersController::kDomestic);
    EXPECT_TRUE(orders->tableArray().isEmpty());
    ASSERT_NE(orders->emptyLabel(), nullptr);
    EXPECT_EQ(orders->emptyLabel()->text(), QStringLiteral("请先登录"));
    // The alert alone does not move the user: the list stays on top until "登录" is tapped.
    EXPECT_EQ(app.navigation->topViewController(), orders);
    TestSupport::savePicture(&app.window, QStringLiteral("MyOrdersEndToEnd-session-ended"));

    EndToEndSteps::tap(refused->buttonAtIndex(1));
    auto* login = EndToEndSteps::waitForTop<LoginViewController>(app.navigation);
    ASSERT_NE(login, nullptr);
    EndToEndSteps::typeInto(login->userNameTextField(), AccountService::kDemoMobile);
    EndToEndSteps::typeInto(login->passwordTextField(), AccountService::kDemoPassword);
    EndToEndSteps::tap(login->submitButton());
    ASSERT_EQ(EndToEndSteps::waitForTop<MyOrdersController>(app.navigation), orders);
    // Returning from the sign-in puts the old list controller on top while its orders are still
    // being fetched, so the test waits for rows to appear.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !orders->tableArray().isEmpty(); }, kWaitMs));
    EXPECT_EQ(orders->currentOrderList(), MyOrdersController::kDomestic);
    EXPECT_GE(sectionOf(orders, OrderBook::kSelfDriveOrder), 0);
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
}

// A guest: the service refuses the domestic list asked for without a sign-in ("请先登录"), which
// tells of no orders; the overseas orders booked from this phone show, and no alert asks the
// guest to sign in first.
TEST_F(MyOrdersEndToEndTest, AGuestSeesThisPhonesOverseasOrdersWithoutASignInAlert)
{
    ASSERT_FALSE(SignInRecord::isPresent());
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    MyOrdersController* orders = openMyOrders(app);
    ASSERT_NE(orders, nullptr);
    const QList<QUrlQuery> lists = EndToEndSteps::logged(standin, QStringLiteral("/orders/v121128/OrderList.php"));
    // Exactly one request shows that the domestic list was asked for and not repeated after the
    // refusal, and makes first() below the request in question.
    ASSERT_EQ(lists.size(), 1);
    EXPECT_FALSE(lists.first().hasQueryItem(QStringLiteral("mp")));
    EXPECT_EQ(orders->currentOrderList(), MyOrdersController::kInternational);
    EXPECT_FALSE(orders->tableArray().isEmpty());
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(app.navigation->topViewController(), orders);
    TestSupport::savePicture(&app.window, QStringLiteral("MyOrdersEndToEnd-guest"));

    // Each return evaluates again, still without an alert.
    EndToEndSteps::tap(orders->queryControl());
    ASSERT_NE(EndToEndSteps::waitForTop<OrderQueryController>(app.navigation), nullptr);
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(app.navigation->topViewController()));
    ASSERT_EQ(EndToEndSteps::waitForTop<MyOrdersController>(app.navigation), orders);
    // Coming back from the look-up has to settle before the tab and alerts are checked; an alert
    // raised by a late answer would otherwise be missed.
    ASSERT_TRUE(settled(orders));
    EXPECT_EQ(orders->currentOrderList(), MyOrdersController::kInternational);
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
}

// The list controller is pushed directly, without going through the account home. With a single
// match the look-up is expected to go straight to the order's page, which the wait for
// Top1OrderDetallsController and the check of its number confirm.
TEST_F(MyOrdersEndToEndTest, SignedOutALookUpByTelephoneOpensItsOneMatchAtOnce)
{
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    ASSERT_FALSE(SignInRecord::isPresent());
    auto* orders = new MyOrdersController;
    app.navigation->pushViewController(orders, false);
    ASSERT_TRUE(settled(orders));
    // Anything the signed-out list may have raised is closed first, so that no alert stands over
    // the look-up.
    for (UIAlertView* alert : UIAlertView::visibleAlerts())
        alert->tapButtonAtIndex(0);
    EndToEndSteps::tap(orders->queryControl());
    auto* query = EndToEndSteps::waitForTop<OrderQueryController>(app.navigation);
    ASSERT_NE(query, nullptr);
    EndToEndSteps::typeInto(query->orderView()->orderTextField(), OrderBook::kGuestTelephone);
    EndToEndSteps::tap(query->orderView()->queryBtn());
    auto* details = EndToEndSteps::waitForTop<Top1OrderDetallsController>(app.navigation);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->sn(), OrderBook::kGuestOrder);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return details->stepView() != nullptr; }, kWaitMs));
    TestSupport::savePicture(&app.window, QStringLiteral("MyOrdersEndToEnd-look-up-match"));
}

// The orders service answers amounts that are not money, or totals of 0: the list and the
// order's page show "价格待确认" for what cannot be read, never "免费", and an order's own 0 as
// the service recorded it, "￥0"; the page offers no payment on either.
TEST_F(MyOrdersEndToEndTest, AnAmountThatCannotBeReadIsShownAsSuchAndNothingIsPaidOnIt)
{
    signInAsDemo();
    // The escaped quotes belong to the value: the first case sends spoiledAmount="NaN" with its
    // quotes, the second a bare 0. That is how text and number are told apart, and why "0" expects
    // "￥0" while the quoted values expect "价格待确认".
    const struct {
        const char* spoiled;
        const char* shown;
        const char* picture;
    } cases[] = {{"\"NaN\"", "价格待确认", "nan"}, {"0", "￥0", "zero"}, {"\"abc\"", "价格待确认", "text"},
        {"\"\"", "价格待确认", "empty"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spoiled);
        // The shown text holds Chinese characters and must be decoded as UTF-8; the switch and
        // picture names are plain ASCII, for which Latin-1 is enough.
        expectNoPriceShownOrPaid(QStringLiteral("spoiledAmount=") + QLatin1String(c.spoiled),
            QString::fromUtf8(c.shown), QString::fromLatin1(c.picture));
        // A failed ASSERT inside the helper returns from the helper alone, so the loop has to look
        // for it and stop by itself.
        if (HasFatalFailure())
            return;
    }
}

// It returns void because the ASSERT macros need that. Each call opens its own window, so the
// lists are fetched anew with the amount now set.
void MyOrdersEndToEndTest::expectNoPriceShownOrPaid(
    const QString& spoiled, const QString& shown, const QString& picture)
{
    // The switch is set before the window opens, so that the first answer to the list already
    // carries the spoiled amount.
    standin.config().apply(QUrlQuery(spoiled));
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    MyOrdersController* orders = openMyOrders(app);
    ASSERT_NE(orders, nullptr);
    ASSERT_EQ(orders->currentOrderList(), MyOrdersController::kDomestic);
    // Every amount of the list is spoiled: the first row shows it as the others do.
    auto* cell = qobject_cast<MyOrdersCell*>(orders->tableView()->cellForRowAtIndexPath(IndexPath{0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lblOrderCost()->text(), shown);
    const int section = sectionOf(orders, OrderBook::kSelfDriveOrder);
    ASSERT_GE(section, 0);
    TestSupport::savePicture(&app.window, QStringLiteral("order_list_price_unreadable_") + picture);

    EndToEndSteps::tapRow(orders->tableView(), IndexPath{section, 0});
    auto* details = EndToEndSteps::waitForTop<Top1OrderDetallsController>(app.navigation);
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return details->stepView() != nullptr; }, kWaitMs));
    OrderStepView_header* header = details->stepView()->header();
    EXPECT_EQ(header->lblOrderCostRmb()->text(), shown);
    EXPECT_FALSE(header->payBtn()->isVisible()) << "the order is payable, but not on a price nobody can read";
    TestSupport::savePicture(&app.window, QStringLiteral("order_details_price_unreadable_") + picture);
    // The request log backs up the hidden button: no call to /go.php reached the service, so no
    // payment was started by any other way.
    EXPECT_TRUE(EndToEndSteps::logged(standin, QStringLiteral("/go.php")).isEmpty());
}

// The domestic list answered with an error page, cut JSON or a success without its list: the
// user is told and stays on the domestic tab, never sent silently to the overseas orders.
TEST_F(MyOrdersEndToEndTest, ADomesticListThatCannotBeReadIsToldAndItsTabKept)
{
    signInAsDemo();
    const QString listPath = QStringLiteral("/orders/v121128/OrderList.php");
    for (const char* fault : {"garbleAfter", "cutAfter", "nullDataAfter"}) {
        SCOPED_TRACE(fault);
        // For the first fault the query reads reset=1&garbleAfter=/orders/v121128/OrderList.php.
        // The reset clears what the pass before left, so one fault is in force at a time, and only
        // for the list's path.
        standin.config().apply(QUrlQuery(QStringLiteral("reset=1&%1=%2").arg(QLatin1String(fault), listPath)));
        HomeWindow app;
        HomeDelegate delegate(app.navigation);
        MyOrdersController* orders = openMyOrders(app);
        ASSERT_NE(orders, nullptr);
        UIAlertView* alert = waitForAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), QStringLiteral("国内订单加载失败，请稍后重试"));
        EXPECT_EQ(orders->currentOrderList(), MyOrdersController::kDomestic);
        EXPECT_TRUE(orders->tableArray().isEmpty());
        ASSERT_NE(orders->emptyLabel(), nullptr);
        EXPECT_EQ(orders->emptyLabel()->text(), QStringLiteral("国内订单加载失败"));
        EXPECT_EQ(app.navigation->topViewController(), orders) << "no look-up in place of the user's orders";
        if (QLatin1String(fault) == QLatin1String("garbleAfter"))
            TestSupport::savePicture(&app.window, QStringLiteral("my_orders_list_failed"));

        // The service is back: "重试" brings the orders.
        standin.config().apply(QUrlQuery(QStringLiteral("reset=1")));
        // The service must be restored before this tap, because the retry sends its request in
        // answer to it and would meet the fault again.
        alert->tapButtonAtIndex(1);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !orders->tableArray().isEmpty(); }, kWaitMs));
        EXPECT_EQ(orders->currentOrderList(), MyOrdersController::kDomestic);
        EXPECT_GE(sectionOf(orders, OrderBook::kSelfDriveOrder), 0);
    }
}

// An order's page whose load failed says so with "重试" in its place, and nothing on the screen
// acts on an order that is not there; "重试" loads it once the service answers again.
TEST_F(MyOrdersEndToEndTest, AnOrderPageWhoseLoadFailedOffersOnlyRetry)
{
    signInAsDemo();
    const QString detailsPath = QStringLiteral("/orders/v121128/OrderDetails.php");
    // Both a self-drive and a chauffeur order are covered, since they open different pages; the
    // checks go through OrderDetailsScreen, which has the failure view, retry and cancel buttons
    // they share.
    const struct {
        const char* fault;
        QString order;
    } cases[] = {
        {"garbleAfter", OrderBook::kSelfDriveOrder},
        {"cutAfter", OrderBook::kPayableChauffeurOrder},
        {"fail", OrderBook::kSelfDriveOrder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // The list has to load properly for there to be a row to tap, so the old fault is cleared
        // here and the new one, bound to the details path, is set only once the section is known.
        standin.config().apply(QUrlQuery(QStringLiteral("reset=1")));
        HomeWindow app;
        HomeDelegate delegate(app.navigation);
        MyOrdersController* orders = openMyOrders(app);
        ASSERT_NE(orders, nullptr);
        const int section = sectionOf(orders, c.order);
        ASSERT_GE(section, 0);
        standin.config().apply(QUrlQuery(QStringLiteral("%1=%2").arg(QLatin1String(c.fault), detailsPath)));
        EndToEndSteps::tapRow(orders->tableView(), IndexPath{section, 0});
        auto* details = EndToEndSteps::waitForTop<OrderDetailsScreen>(app.navigation);
        ASSERT_NE(details, nullptr);
        // The failure view takes the part the step view has on a good load: its appearance tells
        // that the request has ended, and the button checks below are only meaningful after that.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return details->loadFailureView() != nullptr; }, kWaitMs));
        EXPECT_TRUE(details->retryButton()->isVisible());
        EXPECT_FALSE(details->cancelButton()->isEnabled()) << "no cancelling an order that is not shown";
        EXPECT_EQ(details->mvPay(), nullptr);
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
        if (QLatin1String(c.fault) == QLatin1String("garbleAfter"))
            TestSupport::savePicture(&app.window, QStringLiteral("order_details_load_failed"));

        standin.config().apply(QUrlQuery(QStringLiteral("reset=1")));
        // Alerts are closed once more right before the retry, so none that came up in the meantime
        // covers the button.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
        EndToEndSteps::tap(details->retryButton());
        // The cancel button was disabled while no order was there, so its becoming enabled marks
        // the order as loaded; the failure view must be gone by then.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return details->cancelButton()->isEnabled(); }, kWaitMs));
        EXPECT_EQ(details->loadFailureView(), nullptr);
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
    }
}
