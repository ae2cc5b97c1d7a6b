/*
 * Drives the self-drive and the chauffeur order screens through loading, cancelling and paying,
 * and checks the texts, buttons, alerts and requests that come of it. A loopback server plays the
 * service: a test sets the reply for a path, pushes a screen, which asks for its order on its own,
 * and waits for a page or an alert. The reply has to be in place before the step that asks for it,
 * since a route stays in force for later reloads until another replaces it. The fixture holds the
 * window and the navigation stack the screens live in, while alerts are global, so a test closes
 * one before it waits for the next.
 */
#include "OrderSamples.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/forms/OrderCancelController.h"
#include "core/forms/OrderFormItem1.h"
#include "core/model/RequestAssist.h"
#include "core/ui/CaptionView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/MVTPayPopupView.h"
#include "orders/Top1OrderDetallsController.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "orders/models/MVTPayAlipay.h"
#include "platform/base/AppConfig.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace
{
const QString kOrderScreensPath = QStringLiteral("/orders/v121128/OrderDetails.php");
const QString kCancelPath = QStringLiteral("/orders/v121128/OrderCancel.php");
// The payment tests leave this path hanging, so that the outcome they report by hand is the one
// the screen acts on.
const QString kOrderScreensSignPath = QStringLiteral("/go.php");
// The number is also part of the sample's file name, here sn=131105100001.json, so another number
// needs a stored sample of that name.
const QString kOrderScreensSelfDrive = QStringLiteral("131105100001");
const QString kOrderScreensChauffeur = QStringLiteral("131106600002");
// The "sn" in this reply belongs to neither sample order; the tests route the order's own reply
// separately for the load that follows a cancellation.
const QByteArray kCancelled = R"({"success":true,"data":{"sn":"X","st":"已取消"}})";

// A path has one or two parts: {"st", v} replaces data.st, while {"ui.prn", v} replaces that one
// field and keeps the rest of "ui". A third part would be ignored.
QByteArray sample(const QString& sn, const OrderEdits& edits = {})
{
    return orderSample(sn, edits);
}

// Joins title and value with nothing between them, because the title brings its own colon: "租期："
// and "1" give "租期：1". The rows come in the order of the child objects, which the tests on the
// plan and the quote rely on. A null page gives an empty list.
QStringList rowsOf(const QWidget* page)
{
    QStringList rows;
    if (!page)
        return rows;
    for (const OrderFormItem1* row : page->findChildren<OrderFormItem1*>())
        rows.append(row->lblTitle()->text() + row->lblField()->text());
    return rows;
}

// Section captions in child order, so a comparison with a list checks both which sections exist
// and how they follow each other. A null page gives an empty list.
QStringList captionsOf(const QWidget* page)
{
    QStringList captions;
    if (!page)
        return captions;
    for (const CaptionView* caption : page->findChildren<CaptionView*>())
        captions.append(caption->label()->text());
    return captions;
}

class OrderScreensTest : public ServiceModelTest<>
{
protected:
    // Https is needed here: the screens do not send an order's request to a plain http host, so
    // with another scheme no page would load.
    OrderScreensTest()
        : ServiceModelTest({"host.orders", "host.pay"}, Scheme::Https)
    {
    }
    // The base class goes first, as the tests need its server and host settings. The home page
    // then forms the bottom of the stack, so a stack of size 1 means that every order screen has
    // been left.
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        UIAnimationSettings::setAnimationsEnabled(false);
        // Links are recorded instead of being opened on the machine that runs the tests; TearDown
        // switches this back and empties the record.
        UrlOpener::setRecording(true);
        home = new UIViewController;
        navigation = new UINavigationController(home);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        // Alerts outlive the screen that raised them, and one left open would be taken by the next
        // test's waitForAlert() for its own.
        closeAlerts();
        UrlOpener::setRecording(false);
        UrlOpener::clearRecordedURLs();
        ServiceModelTest::TearDown();
    }
    static void closeAlerts()
    {
        // Button 0 is the one that declines where there is a choice, as "取消" is beside "重试", so
        // clearing the alerts does not send a request again.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
    }
    // Returns at once when an alert is already up, so the one before must be closed first. After
    // ten seconds without an alert it returns null, which the caller has to check.
    static UIAlertView* waitForAlert()
    {
        TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 10000);
        return UIAlertView::topAlert();
    }
    // The orders host unreachable (a port nobody listens on): a request that provably never
    // reached the service, whose failure is told as such. Back to the server with false.
    void ordersHostRefuses(bool refuses)
    {
        if (!refuses) {
            AppConfig::setOverride(QStringLiteral("host.orders"), server.baseUrl());
            return;
        }
        // Just the orders host moves; the pay host keeps its address. The override lasts until it
        // is set again, so each use is paired with a call with false.
        AppConfig::setOverride(QStringLiteral("host.orders"), LoopbackServer::closedPortUrl(true));
    }
    // The three values are set before the push, because the push makes the screen build its
    // request from them: the number goes out as "sn" and the telephone as "mp".
    template <class Screen> Screen* open(const QString& sn, const QString& phone = QString(), int isWpush = 0)
    {
        auto* screen = new Screen;
        screen->setSn(sn);
        screen->setPhone(phone);
        screen->setIsWpush(isWpush);
        navigation->pushViewController(screen, false);
        return screen;
    }
    // Returns with the page built, or after ten seconds with a failed expectation. It is EXPECT
    // and not ASSERT because ASSERT returns without a value, which a function returning a pointer
    // does not allow.
    Top1OrderDetallsController* openSelfDrive(const QByteArray& reply)
    {
        server.route(kOrderScreensPath, LoopbackResponse::json(reply));
        auto* screen = open<Top1OrderDetallsController>(kOrderScreensSelfDrive);
        EXPECT_TRUE(TestSupport::waitUntil([&] { return screen->stepView() != nullptr; }, 10000));
        return screen;
    }
    VadedoOrderDetailsViewController* openChauffeur(const QByteArray& reply)
    {
        server.route(kOrderScreensPath, LoopbackResponse::json(reply));
        auto* screen = open<VadedoOrderDetailsViewController>(kOrderScreensChauffeur);
        // The chauffeur page is a scroll view, where the self-drive one is a step view; that the
        // pointer is set marks the end of the load.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return screen->scrollView() != nullptr; }, 10000));
        return screen;
    }
    // Picks the reason on the pushed picker ("其它" with the text when one is given).
    void cancelWith(OrderDetailsScreen* screen, const QString& reason, const QString& typed = QString())
    {
        // Goes the user's way: the cancel button pushes the picker, a row is selected, text is
        // typed if given, and done() hands the reason over. The ASSERT below leaves just this
        // helper, so the calling test goes on after a failure.
        screen->cancelButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
        auto* picker = qobject_cast<OrderCancelController*>(navigation->topViewController());
        ASSERT_NE(picker, nullptr);
        const QList<std::pair<QString, QString>> reasons = picker->reasons();
        // The reason must be one the picker lists. The search compares the second half of each
        // pair, the text shown, and its position becomes the row to select.
        int row = 0;
        while (row < reasons.size() && reasons.at(row).second != reason)
            ++row;
        picker->tableViewDidSelectRowAtIndexPath(picker->tableView(), IndexPath{0, row});
        // The text goes in after the row is selected and is sent in place of the row's own: "其它"
        // with "改乘高铁" arrives as the reason "改乘高铁".
        if (!typed.isEmpty())
            picker->textField()->setText(typed);
        picker->done();
    }
    // Counts the visible subviews of a class or of one derived from it. The tests expect 1 after a
    // reload, which shows that the new page did not come to lie on top of the old one. A view
    // counts as visible only while its window is shown, hence the window in SetUp.
    static int pagesOf(const QWidget* view, const char* className)
    {
        int pages = 0;
        for (const QWidget* child : ViewExt::subviews(view))
            pages += child->inherits(className) && child->isVisible() ? 1 : 0;
        return pages;
    }

    // Popups are attached to this window and not to the screen, so the payment test compares a
    // popup's parent with its address.
    UIWindow window;
    UIViewController* home = nullptr;
    UINavigationController* navigation = nullptr;
};
} // namespace

TEST_F(OrderScreensTest, SelfDriveLoadsUnderTheTelephoneOnlyWhenKnownAndLeavesByHowItCame)
{
    server.route(kOrderScreensPath, LoopbackResponse::json(sample(kOrderScreensSelfDrive)));
    // The telephone comes null, empty and filled, and isWpush decides how far the back button
    // goes: 1 leads to the root, 2 and 0 to the page before.
    const struct {
        QString phone;
        int isWpush;
        bool toRoot;
    } cases[] = {{QString(), 1, true}, {QStringLiteral(""), 2, false}, {QStringLiteral("13912345678"), 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isWpush);
        server.clearRequests();
        // A spare page lies between home and the order, since without it the root and the page
        // before would be the same one.
        navigation->pushViewController(new UIViewController, false);
        auto* screen = open<Top1OrderDetallsController>(kOrderScreensSelfDrive, c.phone, c.isWpush);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->stepView() != nullptr; }, 10000));
        EXPECT_EQ(screen->title(), QStringLiteral("订单详情"));
        EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("sn")), kOrderScreensSelfDrive);
        // A null and an empty QString compare equal, so the first two cases expect the same empty
        // value.
        EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("mp")), c.phone);
        // The reload after a payment asks the same way.
        screen->upData();
        // The old page goes as soon as the reload starts, so the wait below can be met only by a
        // new one.
        EXPECT_EQ(screen->stepView(), nullptr);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->stepView() != nullptr; }, 10000));
        // One request from opening the screen and one from upData(); the requests were cleared at
        // the start of the round.
        EXPECT_EQ(server.requestCount(kOrderScreensPath), 2);
        EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("mp")), c.phone);
        // The screen's own back button is pressed, as a plain pop of the stack would not go
        // through the choice that isWpush makes.
        qobject_cast<UIControl*>(ViewControllerExt::obtainBackButton(screen))
            ->sendActionsForControlEvents(UIControl::TouchUpInside);
        navigation->finishTransition();
        // From home, spare page and order, going to the root leaves 1 page and going one step back
        // leaves 2.
        EXPECT_EQ(navigation->viewControllers().size(), c.toRoot ? 1 : 2);
        // Takes away the spare page that the one-step cases leave behind, so the next round starts
        // from home alone.
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(OrderScreensTest, SelfDriveCancelFollowsTheLoadAndTheStatus)
{
    // A request that arrives and gets no answer keeps the screen in its loading state for as long
    // as the checks need.
    server.route(kOrderScreensPath, LoopbackResponse::hanging());
    auto* screen = open<Top1OrderDetallsController>(kOrderScreensSelfDrive);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kOrderScreensPath) == 1; }, 10000));
    EXPECT_FALSE(screen->cancelButton()->isEnabled());
    EXPECT_TRUE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), QStringLiteral("正在加载，请稍候..."));
    navigation->popViewControllerAnimated(false);

    // An empty alert text stands for a load that succeeds. {"success":true} without "data" counts
    // as a failure and, having no text of its own, gets the same message as a dropped connection.
    const struct {
        const char* name;
        LoopbackResponse reply;
        QString alert;
        bool cancelEnabled;
    } cases[] = {
        // A failed load leaves no order to cancel: the failure and "重试" stand in its place.
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"无此订单"})"), "无此订单", false},
        {"refused without text", LoopbackResponse::json(R"({"success":true})"), "加载失败，请检查网络连接是否可用",
            false},
        {"no reply", LoopbackResponse::dropped(), "加载失败，请检查网络连接是否可用", false},
        {"cancelled", LoopbackResponse::json(sample(kOrderScreensSelfDrive, {{"st", "已取消"}, {"cp", false}})),
            QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route(kOrderScreensPath, c.reply);
        auto* next = open<Top1OrderDetallsController>(kOrderScreensSelfDrive);
        // A load ends in a page or in an alert, and waiting for either lets one loop serve both
        // kinds of case.
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return next->stepView() != nullptr || UIAlertView::topAlert() != nullptr; }, 10000));
        EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
        EXPECT_EQ(next->cancelButton()->isEnabled(), c.cancelEnabled);
        EXPECT_EQ(UIAlertView::topAlert() ? UIAlertView::topAlert()->message() : QString(), c.alert);
        // The failure view and the alert go together: a case that expects an alert expects the
        // view too, and the cancelled order, which loads, has neither.
        EXPECT_EQ(next->loadFailureView() != nullptr, !c.alert.isEmpty());
        if (c.alert.isEmpty())
            TestSupport::savePicture(&window, QStringLiteral("orders_self_drive_cancelled"));
        closeAlerts();
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(OrderScreensTest, SelfDriveCancellationReplacesThePageOrKeepsItWithTheReason)
{
    Top1OrderDetallsController* screen = openSelfDrive(sample(kOrderScreensSelfDrive));
    TestSupport::savePicture(&window, QStringLiteral("orders_self_drive_top"));
    screen->stepView()->scrollView()->setContentOffset(QPointF(0, 500));
    TestSupport::savePicture(&window, QStringLiteral("orders_self_drive_scrolled"));
    EXPECT_TRUE(screen->cancelButton()->isEnabled());

    // Leaving the picker sends nothing.
    screen->cancelButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    auto* picker = qobject_cast<OrderCancelController*>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    picker->cancel();
    navigation->finishTransition();
    EXPECT_EQ(navigation->topViewController(), screen);
    // Opening the picker and leaving it again must not reach the service; the cancellation goes
    // out from done().
    EXPECT_EQ(server.requestCount(kCancelPath), 0);

    server.route(kCancelPath, LoopbackResponse::json(R"({"success":false,"text":"订单已开始，不能取消"})"));
    // A QPointer turns null when the page is deleted. Comparing plain addresses could miss the
    // change, as a new page may be given the old one's address.
    QPointer<OrderStepView> page = screen->stepView();
    cancelWith(screen, QStringLiteral("行程计划改变"));
    navigation->finishTransition();
    // Checked before the reply is waited for, while the cancellation is still under way; the
    // button is off so that it cannot be started twice.
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), QStringLiteral("正在取消订单，请稍候..."));
    EXPECT_FALSE(screen->cancelButton()->isEnabled());
    UIAlertView* alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("订单已开始，不能取消"));
    // Behind the alert the order is loaded again, so the page shows it as it now stands.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return page.isNull() && screen->stepView() != nullptr; }, 10000));
    // Follows the page that the reload has just built, since the next cancellation has to replace
    // this one.
    page = screen->stepView();
    EXPECT_TRUE(screen->cancelButton()->isEnabled());
    // value(0) gives an empty request when none was recorded, so the checks below fail instead of
    // reading past the end of the list.
    const RecordedRequest request = server.requestsTo(kCancelPath).value(0);
    EXPECT_EQ(request.queryValue(QStringLiteral("sn")), kOrderScreensSelfDrive);
    EXPECT_EQ(request.queryValue(QStringLiteral("reason")), QStringLiteral("行程计划改变"));
    EXPECT_FALSE(request.queryValue(QStringLiteral("i")).isEmpty());
    // The screen was opened without a telephone, and the key is expected all the same; its value
    // is left open.
    EXPECT_TRUE(request.hasQueryKey(QStringLiteral("mp")));
    closeAlerts();

    server.route(kCancelPath, LoopbackResponse::json(kCancelled));
    // The order's reply changes before the cancellation is sent, because success makes the screen
    // load the order again straight away.
    server.route(
        kOrderScreensPath, LoopbackResponse::json(sample(kOrderScreensSelfDrive, {{"st", "已取消"}, {"cp", false}})));
    cancelWith(screen, QStringLiteral("其它"), QStringLiteral("改乘高铁"));
    navigation->finishTransition();
    // Two waits, as there is a time between the pages when the screen has none: first the old one
    // goes, then the new one appears.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return page.isNull(); }, 10000));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->stepView() != nullptr; }, 10000));
    // The refused cancellation is still the first in the list, so the second one is read from its
    // end.
    EXPECT_EQ(server.requestsTo(kCancelPath).last().queryValue(QStringLiteral("reason")), QStringLiteral("改乘高铁"));
    EXPECT_EQ(screen->stepView()->header()->lblOrderStatue()->text(), QStringLiteral("已取消"));
    EXPECT_FALSE(screen->cancelButton()->isEnabled());
    EXPECT_EQ(pagesOf(screen->view(), "OrderStepView"), 1);
}

TEST_F(OrderScreensTest, SelfDriveCancellationNotTransferredClosesTheScreen)
{
    server.route(kOrderScreensPath, LoopbackResponse::json(sample(kOrderScreensSelfDrive)));
    navigation->pushViewController(new UIViewController, false);
    // isWpush is 1, with which the back button would go to the root; the size checked at the end
    // shows that this way out takes another path.
    auto* screen = open<Top1OrderDetallsController>(kOrderScreensSelfDrive, QString(), 1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->stepView() != nullptr; }, 10000));
    // Set after the order has loaded, so that it is the cancellation that meets the closed port.
    ordersHostRefuses(true);
    cancelWith(screen, QStringLiteral("重复下单"));
    navigation->finishTransition();
    UIAlertView* alert = waitForAlert();
    // Put back before the ASSERT, which would leave the test early and skip it.
    ordersHostRefuses(false);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("网络连接错误"));
    EXPECT_EQ(alert->message(), QStringLiteral("请检查您的网络是否可用"));
    EXPECT_EQ(alert->tag(), Top1OrderDetallsController::kNetworkAlertTag);
    TestSupport::savePicture(&window, QStringLiteral("orders_network_alert"));
    alert->tapButtonAtIndex(0);
    navigation->finishTransition();
    // Of home, spare page and order only the order is gone, leaving 2; going to the root would
    // leave 1.
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

// The orders host over plain http: an order's record or cancellation carries the user's data
// and is never sent, and asking again cannot send it.
TEST_F(OrderScreensTest, WhatTheAppWouldNotSendForWantOfTlsIsToldSoWithoutARetry)
{
    // Works on a copy, as replace() changes the string it is called on. Host and port stay the
    // same and just the scheme differs.
    const QString plain = QString(server.baseUrl()).replace("https://", "http://");
    const QString insecure = RequestAssist::insecureHostText();
    // The ASSERTs return from this lambda and not from the test, which carries on to its next step
    // after a failure.
    const auto expectAlone = [&](const QString& title) {
        UIAlertView* alert = waitForAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), title);
        EXPECT_EQ(alert->message(), insecure);
        // One button means that no retry is offered, which would fail the same way while the host
        // stays plain.
        ASSERT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("好"));
        EXPECT_EQ(UIAlertView::visibleAlerts().size(), 1);
    };
    // open() is a template and cannot be stored as it is, so each entry wraps its own screen type
    // behind the common base class. The title tells the two apart when a cancellation fails: the
    // self-drive alert has none.
    const struct {
        const char* name;
        std::function<OrderDetailsScreen*()> open;
        QString cancelTitle;
    } screens[] = {
        {"self-drive", [&] { return open<Top1OrderDetallsController>(kOrderScreensSelfDrive); }, QString()},
        {"chauffeur", [&] { return open<VadedoOrderDetailsViewController>(kOrderScreensChauffeur); },
            QStringLiteral("取消订单失败")},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        server.clearRequests();
        AppConfig::setOverride(QStringLiteral("host.orders"), plain);
        OrderDetailsScreen* screen = s.open();
        // The alert of a failed load has no title on either screen; the entry's title belongs to
        // the cancellation further down.
        expectAlone(QString());
        ASSERT_NE(screen->loadFailureView(), nullptr);
        EXPECT_EQ(screen->retryButton(), nullptr);
        EXPECT_TRUE(screen->loadFailureView()->findChild<UILabel*>()->text() == insecure);
        closeAlerts();
        EXPECT_EQ(server.requestCount(kOrderScreensPath), 0);
        navigation->popViewControllerAnimated(false);

        // Loaded over TLS, then cancelled after the host went plain.
        AppConfig::setOverride(QStringLiteral("host.orders"), server.baseUrl());
        // The loop variable is a reference, so its address can tell which entry is running and
        // which sample goes with it.
        server.route(kOrderScreensPath,
            LoopbackResponse::json(sample(&s == &screens[0] ? kOrderScreensSelfDrive : kOrderScreensChauffeur)));
        screen = s.open();
        // The two screens keep their pages in different members, while the cancel button is common
        // to both and becomes live once the order has loaded.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->cancelButton()->isEnabled(); }, 10000));
        AppConfig::setOverride(QStringLiteral("host.orders"), plain);
        cancelWith(screen, QStringLiteral("行程计划改变"));
        navigation->finishTransition();
        expectAlone(s.cancelTitle);
        EXPECT_EQ(server.requestCount(kCancelPath), 0);
        closeAlerts();
        navigation->popToRootViewControllerAnimated(false);
        navigation->finishTransition();
    }
}

TEST_F(OrderScreensTest, SelfDrivePaidFromThePopupRebuildsItsPageAndHidesThePopupOnLeaving)
{
    server.route(kOrderScreensSignPath, LoopbackResponse::hanging());
    Top1OrderDetallsController* screen = openSelfDrive(sample(kOrderScreensSelfDrive));
    QPointer<OrderStepView> page = screen->stepView();
    // From here the steps must keep their order: the tap creates the popup, pay() starts the
    // payment, the paid order is routed, and then the report comes, which sets off the reload.
    page->header()->payBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    QPointer<MVTPayPopupView> popup = screen->mvPay();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(page->header()->payBtn()->isEnabled());
    popup->pay();
    server.route(
        kOrderScreensPath, LoopbackResponse::json(sample(kOrderScreensSelfDrive, {{"st", "已支付"}, {"cp", false}})));
    // The driver's report reaches the page through the popup; the page goes from inside it.
    MVTPayAlipay::sharedInstance()->report(MVTPayAlipay::Paid);
    UIAlertView* alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("支付成功"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return page.isNull() && screen->stepView() != nullptr; }, 10000));
    // The popup goes with the page it was opened from, so the rebuilt page does not start with a
    // stale one.
    EXPECT_TRUE(popup.isNull());
    EXPECT_TRUE(screen->stepView()->header()->payBtn()->isHidden());
    EXPECT_EQ(pagesOf(screen->view(), "OrderStepView"), 1);
    closeAlerts();

    // Nothing to pay on a paid order; the popup of a payable one goes with the screen's leaving.
    screen->stepView()->onPay();
    EXPECT_EQ(screen->mvPay(), nullptr);
    server.route(kOrderScreensPath, LoopbackResponse::json(sample(kOrderScreensSelfDrive)));
    page = screen->stepView();
    screen->upData();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return page.isNull() && screen->stepView() != nullptr; }, 10000));
    screen->stepView()->onPay();
    popup = screen->mvPay();
    ASSERT_NE(popup, nullptr);
    // The popup hangs on the window, so removing the screen's view would not take it away; the
    // screen must do that when it leaves.
    ASSERT_EQ(popup->view()->parentWidget(), &window);
    navigation->popViewControllerAnimated(false);
    // The popup may be deleted already or just taken off the window; both are accepted.
    EXPECT_TRUE(popup.isNull() || popup->view()->parentWidget() != &window);

    // A reply after the screen has gone reaches nobody.
    LoopbackResponse late = LoopbackResponse::json(sample(kOrderScreensSelfDrive, {{"st", "其它"}}));
    // The reply comes 300 ms after the request, the screen is popped as soon as the request is
    // seen, and the 600 ms of waiting reach well past the reply.
    late.delayMs = 300;
    server.route(kOrderScreensPath, late);
    open<Top1OrderDetallsController>(kOrderScreensSelfDrive);
    // The fourth request of the test: the first opening, the reload after the payment, upData()
    // and this opening.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kOrderScreensPath) == 4; }, 10000));
    navigation->popViewControllerAnimated(false);
    TestSupport::spin(600);
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

// The payment's verification was lost: the page hides its pay button and loads the order again
// behind itself. When that load fails, the page that says 待支付 goes and the failure is told.
TEST_F(OrderScreensTest, SelfDriveReloadAfterALostVerificationThatFailsLeavesNoPage)
{
    server.route(kOrderScreensSignPath, LoopbackResponse::hanging());
    const struct {
        const char* name;
        LoopbackResponse reply;
        QString alert;
    } cases[] = {
        {"no reply", LoopbackResponse::dropped(), QStringLiteral("加载失败，请检查网络连接是否可用")},
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"系统维护中"})"), QStringLiteral("系统维护中")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also puts the good reply back on the path, which the round before left failing.
        Top1OrderDetallsController* screen = openSelfDrive(sample(kOrderScreensSelfDrive));
        ASSERT_NE(screen->stepView(), nullptr);
        QPointer<OrderStepView> page = screen->stepView();
        page->header()->payBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
        ASSERT_NE(screen->mvPay(), nullptr);
        screen->mvPay()->pay();
        // The failing reply is set once the page is up, so it meets the reload and not the first
        // load.
        server.route(kOrderScreensPath, c.reply);
        MVTPayAlipay::sharedInstance()->report(MVTPayAlipay::OutcomeUnknown);
        UIAlertView* alert = waitForAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), QStringLiteral("支付结果确认中，请稍后在订单中查看"));
        // The outcome's alert has to go first, or the next wait could return it again in place of
        // the load failure's.
        alert->tapButtonAtIndex(0);
        alert = waitForAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), QString());
        EXPECT_EQ(alert->message(), c.alert);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return page.isNull(); }, 10000));
        EXPECT_EQ(screen->stepView(), nullptr);
        EXPECT_EQ(pagesOf(screen->view(), "OrderStepView"), 0);
        EXPECT_NE(screen->loadFailureView(), nullptr);
        if (&c == &cases[0])
            TestSupport::savePicture(&window, QStringLiteral("orders_self_drive_reload_after_payment_failed"));
        closeAlerts();
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(OrderScreensTest, ChauffeurSectionsShowWhatTheOrderHolds)
{
    AppConfig::setOverride(VadedoOrderDetailsViewController::kServicePhoneKey, QStringLiteral("400-000-1234"));
    // "cp" true makes the order payable, and the visible pay button below depends on it.
    VadedoOrderDetailsViewController* screen
        = openChauffeur(sample(kOrderScreensChauffeur, {{"cp", true}, {"op", 260}}));
    TestSupport::savePicture(&window, QStringLiteral("orders_chauffeur_airport"));
    EXPECT_EQ(ViewExt::frame(screen->scrollView()), QRectF(0, 0, 320, 503));
    EXPECT_FALSE(screen->aHeaderView()->payBtn()->isHidden());
    EXPECT_EQ(ViewLayer::layerOf(screen->aHeaderView()->payBtn())->borderWidth(), 1);
    EXPECT_EQ(captionsOf(screen->scrollView()),
        (QStringList{"用车信息", "个人信息", "车型信息", "详细报价", "行程计划", "客服电话"}));
    const QStringList rows = rowsOf(screen->scrollView());
    // The whole row has to match, so "排量：" asks for a row that is shown although its value is
    // empty.
    for (const char* row :
        {"上车城市：上海", "上车机场：浦东国际机场", "下车地区：静安区", "用车日期：2013-11-10-15:30", "租期：1",
            "付款人姓名：李娜", "用车人数：3", "接机牌：李娜女士", "航班号：MU5102", "车型名称：别克GL8 商务车",
            "排量：", "可用小时：2小时/天", "可用公里：60公里/天", "超时费：50元/小时", "超公里费：3元/公里",
            "租车公司：Velmora专车", "11月10日：浦东机场接机，送至静安区"}) {
        EXPECT_TRUE(rows.contains(QString::fromUtf8(row))) << row;
    }
    // Whole rows again: "上车地区：" rules out a row with nothing behind its title, so these fields are
    // left out when empty while "排量：" is kept.
    for (const char* row : {"上车地区：", "发票抬头：", "其他备注：", "在外过夜：是的", "服务费包含："})
        EXPECT_FALSE(rows.contains(QString::fromUtf8(row))) << row;
    // The service telephone is a plain label and not a form row, so rowsOf() would not find it.
    QStringList labels;
    for (const UILabel* label : screen->scrollView()->findChildren<UILabel*>())
        labels.append(label->text());
    EXPECT_TRUE(labels.contains(QStringLiteral("[Movanta客服电话]:400-000-1234")));
    navigation->popViewControllerAnimated(false);

    // A daily chauffeur: plan days with "dbs" (whatever it holds), the payer apart, no name board.
    screen = openChauffeur(sample(kOrderScreensChauffeur,
        {{"otp", 4}, {"ui.pbc", "(null)"}, {"ui.prn", "王强"}, {"li.pan", ""}, {"c.im", true},
            {"c.di",
                QJsonArray{QJsonObject{{"d", "11月10日"}, {"rm", "市区包车"}, {"dbs", 0}},
                    QJsonObject{{"d", "11月11日"}, {"rm", "前往苏州"}, {"dbs", 1}},
                    QJsonObject{{"d", "11月12日"}, {"rm", "返回上海"}}}}}));
    TestSupport::savePicture(&window, QStringLiteral("orders_chauffeur_daily"));
    QStringList plan = rowsOf(screen->scrollView());
    // The plan closes the list of rows, so cutting from its first day to the end leaves the plan
    // alone. Three days, two of them with "dbs", make 3 + 2 = 5 rows.
    plan = plan.mid(plan.indexOf(QStringLiteral("11月10日：市区包车")));
    EXPECT_EQ(plan,
        (QStringList{
            "11月10日：市区包车", "在外过夜：是的", "11月11日：前往苏州", "在外过夜：是的", "11月12日：返回上海"}));
    EXPECT_TRUE(rowsOf(screen->scrollView()).contains(QStringLiteral("付款人姓名：王强")));
    EXPECT_TRUE(rowsOf(screen->scrollView()).contains(QStringLiteral("租期：1")));
    EXPECT_TRUE(rowsOf(screen->scrollView()).contains(QStringLiteral("服务费包含：油|司机|路桥|停车|保险|餐")));
    // The rows are joined to search for a part of one: the name board is to be absent whatever
    // value would follow its title.
    EXPECT_FALSE(rowsOf(screen->scrollView()).join(QLatin1Char(',')).contains(QStringLiteral("接机牌")));
    navigation->popViewControllerAnimated(false);

    // All counts 0 and no plan: the quote holds only its fee and company; the telephone follows it.
    screen = openChauffeur(sample(kOrderScreensChauffeur,
        {{"c.lh", 0}, {"c.tm", 0}, {"c.o", 0}, {"c.e", 0}, {"c.idf", false}, {"c.irb", false}, {"c.pk", false},
            {"c.in", false}, {"c.di", QJsonArray()}}));
    EXPECT_EQ(
        captionsOf(screen->scrollView()), (QStringList{"用车信息", "个人信息", "车型信息", "详细报价", "客服电话"}));
    const QStringList quote = rowsOf(screen->scrollView());
    // The last two rows of the page are the end of the quote, as no plan follows. With "idf",
    // "irb", "pk" and "in" false the fee still names 油, which therefore hangs on none of these
    // four.
    EXPECT_EQ(quote.mid(quote.size() - 2), (QStringList{"服务费包含：油", "租车公司：Velmora专车"}));
    EXPECT_TRUE(screen->aHeaderView()->payBtn()->isHidden());
    navigation->popViewControllerAnimated(false);

    // The day and the time stand joined as they come, an absent part empty; no days, no rental row.
    const struct {
        OrderEdits edits;
        QString when;
        bool days;
    } trips[] = {
        {{{"li.pt", ""}, {"li.pds", 0}}, "用车日期：2013-11-10-", false},
        {{{"li.pd", QJsonValue()}, {"li.pds", 3}}, "用车日期：-15:30", true},
    };
    for (const auto& t : trips) {
        SCOPED_TRACE(t.when.toStdString());
        screen = openChauffeur(sample(kOrderScreensChauffeur, t.edits));
        const QStringList trip = rowsOf(screen->scrollView());
        EXPECT_TRUE(trip.contains(t.when));
        // Checks both ways: 3 days must give the row and 0 days must not. The next line makes sure
        // that 0 is not written out either.
        EXPECT_EQ(trip.contains(QStringLiteral("租期：3")), t.days);
        EXPECT_FALSE(trip.join(QLatin1Char(',')).contains(QStringLiteral("租期：0")));
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(OrderScreensTest, ChauffeurPayOutcomesAndTheirReloads)
{
    // This payable order stays routed through the first loop, so each reload brings back a page
    // whose pay button is live for the next code.
    VadedoOrderDetailsViewController* screen
        = openChauffeur(sample(kOrderScreensChauffeur, {{"cp", true}, {"op", 260.5}}));
    // Codes 0, 4, 5 and 6 load the order again, the others keep the page. 3 and 4 share a text and
    // differ just in the reload, so the text alone does not tell what happened.
    const struct {
        int code;
        QString text;
        bool reloads;
    } cases[] = {
        {0, "支付成功", true},
        {1, "没有安装支付宝客户端", false},
        {2, "支付请求错误", false},
        {3, "与支付平台通信失败", false},
        {4, "与支付平台通信失败", true},
        {5, "网络不可用", true},
        {6, "支付结果确认中，请稍后在订单中查看", true},
        {7, "没有支付成功", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        server.clearRequests();
        screen->aHeaderView()->payBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
        EXPECT_FALSE(screen->aHeaderView()->payBtn()->isEnabled());
        EXPECT_EQ(screen->mvPay()->orderChannel(), QStringLiteral("union"));
        QPointer<UIScrollView> page = screen->scrollView();
        // Hands the code straight to the screen in place of a real payment; the alert is there
        // when the call returns, so nothing is waited for.
        screen->showCode(c.code);
        UIAlertView* alert = UIAlertView::topAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), c.text);
        // Unknown: no second payment before the order loaded again says it is still to pay.
        if (c.code == 6) {
            ASSERT_NE(screen->aHeaderView(), nullptr) << "the page stays while the order is looked up";
            EXPECT_TRUE(screen->aHeaderView()->payBtn()->isHidden());
        }
        TestSupport::savePicture(&window, QStringLiteral("orders_pay_outcome_%1").arg(c.code));
        closeAlerts();
        if (c.reloads) {
            ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kOrderScreensPath) == 1; }, 10000));
            // When the old page is deleted the QPointer is null, so a screen with no page yet
            // compares equal and the wait goes on until the new page is there.
            ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->scrollView() != page; }, 10000));
            EXPECT_EQ(pagesOf(screen->view(), "UIScrollView"), 1);
        } else {
            EXPECT_EQ(screen->scrollView(), page.data());
            // Without a reload the popup stays open and the pay button off; hiding it makes the
            // button live again, as checked below.
            screen->mvPay()->hide();
        }
        EXPECT_TRUE(screen->aHeaderView()->payBtn()->isEnabled());
    }

    // A payment that may have gone through reloads behind the page; a reload that fails takes
    // the page, whose status may no longer hold, and asks whether to load the order again.
    for (const int code : {5, 6}) {
        SCOPED_TRACE(code);
        server.route(kOrderScreensPath, LoopbackResponse::dropped());
        screen->aHeaderView()->payBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
        QPointer<UIScrollView> page = screen->scrollView();
        screen->showCode(code);
        // Closes the alert of the payment's outcome, so that the wait below finds the one about
        // the failed reload.
        closeAlerts();
        UIAlertView* alert = waitForAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), QStringLiteral("加载订单详情失败了，是否重试?"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return page.isNull(); }, 10000));
        EXPECT_EQ(screen->scrollView(), nullptr);
        EXPECT_NE(screen->loadFailureView(), nullptr);
        // Routed before "重试" is tapped, since the tap sends the request. The page it brings is
        // also the one the next code starts from.
        server.route(
            kOrderScreensPath, LoopbackResponse::json(sample(kOrderScreensChauffeur, {{"cp", true}, {"op", 260.5}})));
        alert->tapButtonAtIndex(1);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->scrollView() != nullptr; }, 10000));
        EXPECT_EQ(screen->loadFailureView(), nullptr);
    }
}

TEST_F(OrderScreensTest, ChauffeurFailuresOfferToLoadAgain)
{
    server.route(kOrderScreensPath, LoopbackResponse::json(R"({"success":false,"text":"订单不存在"})"));
    auto* screen = open<VadedoOrderDetailsViewController>(kOrderScreensChauffeur);
    UIAlertView* alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("订单不存在"));
    // The service's refusal is told in its own words and no page is built; a dropped connection,
    // tried next, brings a question instead.
    EXPECT_EQ(screen->scrollView(), nullptr);
    closeAlerts();
    navigation->popViewControllerAnimated(false);

    server.route(kOrderScreensPath, LoopbackResponse::dropped());
    screen = open<VadedoOrderDetailsViewController>(kOrderScreensChauffeur);
    alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("加载订单详情失败了，是否重试?"));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("重试"));
    TestSupport::savePicture(&window, QStringLiteral("orders_retry_question"));
    // Declining the question raises a second alert during the tap itself, which is why it is read
    // without a wait.
    alert->tapButtonAtIndex(0);
    alert = UIAlertView::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("加载失败，请检查网络是否可用"));
    closeAlerts();

    // Cancelled while loading: the old record is let go and one page comes from the new one.
    server.route(kOrderScreensPath, LoopbackResponse::json(sample(kOrderScreensChauffeur)));
    server.route(kCancelPath, LoopbackResponse::json(R"({"success":false,"text":"司机已出发，不能取消"})"));
    // Loads again on the screen whose first load failed, without pushing a new one; both replies
    // are routed by now.
    screen->detailsLoding();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->scrollView() != nullptr; }, 10000));
    QPointer<VadedoOrderDetails> first = screen->detaModel();
    // Turns null when the reload after the refusal deletes this page, which the wait further down
    // uses to know that the new page has taken its place.
    QPointer<UIScrollView> pageBeforeRefusal = screen->scrollView();
    cancelWith(screen, QStringLiteral("行程计划改变"));
    navigation->finishTransition();
    alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("司机已出发，不能取消"));
    // The order is loaded again behind the alert and its page rebuilt, the cancel button with it.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->cancelButton()->isEnabled(); }, 10000));
    EXPECT_NE(screen->scrollView(), nullptr);
    closeAlerts();
    // That look has answered before the next cancellation, whose loads are counted.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !pageBeforeRefusal && screen->scrollView() != nullptr; }, 10000));

    // A cancellation that never left: told as a failed cancellation, and "重试" sends it again
    // with its reason, no reload in between.
    const auto cancelNeverSent = [&] {
        ordersHostRefuses(true);
        cancelWith(screen, QStringLiteral("行程计划改变"));
        navigation->finishTransition();
        UIAlertView* failed = waitForAlert();
        // The request has failed by the time the alert is up, and the host must answer again
        // before "重试" is tapped on it.
        ordersHostRefuses(false);
        return failed;
    };
    alert = cancelNeverSent();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("取消订单失败"));
    EXPECT_TRUE(screen->cancelButton()->isEnabled());
    // Counting starts anew, so the one cancellation and the one load expected below come from the
    // retry.
    server.clearRequests();
    server.route(kCancelPath, LoopbackResponse::json(kCancelled));
    // The picker is not opened again: the screen has kept the reason and sends it a second time,
    // as the query below shows.
    alert->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kCancelPath) == 1; }, 10000));
    EXPECT_EQ(
        server.requestsTo(kCancelPath).value(0).queryValue(QStringLiteral("reason")), QStringLiteral("行程计划改变"));
    // A cancellation that succeeds is followed by one load of the order, which shows its new
    // state.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kOrderScreensPath) == 1; }, 10000));
    EXPECT_EQ(first.data(), screen->detaModel()) << "the order was never loaded again before";
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->scrollView() != nullptr; }, 10000));
    EXPECT_EQ(pagesOf(screen->view(), "UIScrollView"), 1);

    // "取消" leaves the order as it is, its cancel button live.
    alert = cancelNeverSent();
    ASSERT_NE(alert, nullptr);
    server.clearRequests();
    alert->tapButtonAtIndex(0);
    // A count of 0 says something only once a request already on its way would have arrived, so
    // the server is waited for before counting.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    // Neither count can be negative, so a sum of 0 means that no cancellation and no load went
    // out.
    EXPECT_EQ(server.requestCount(kCancelPath) + server.requestCount(kOrderScreensPath), 0);
    EXPECT_TRUE(screen->cancelButton()->isEnabled());
}
