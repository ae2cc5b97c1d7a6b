#include "EndToEndSteps.h"
#include "OrderBook.h"
#include "PayRoad.h"
#include "TextOnScreen.h"

#include "core/forms/OrderCancelController.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/DaijiaOrderStepView_header.h"
#include "orders/MVTPayPopupView.h"
#include "orders/OrderStepView.h"
#include "orders/OrderStepView_header.h"
#include "orders/Top1OrderDetallsController.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{
class OrderDetailsEndToEndTest : public PayRoadTest
{
protected:
    void SetUp() override
    {
        // The sign-in comes after the base set-up, so it runs on a fixture already prepared.
        // TearDown goes the other way round and ends with the base.
        PayRoadTest::SetUp();
        signInAsDemo();
    }
    void TearDown() override
    {
        // A test may end with its alert still up, after a failed ASSERT or because it did not need
        // to close it. Button 0 starts nothing new: in the alert of a failed cancellation it is
        // "取消", while "重试" is button 1.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
        PayRoadTest::TearDown();
    }
    // Screen is the page class the order is expected to open: Top1OrderDetallsController for
    // self-drive orders, VadedoOrderDetailsViewController for chauffeur ones. Callers check the
    // result for null before they use it.
    template <class Screen> static Screen* openByPush(UINavigationController* navigation, const QString& sn)
    {
        return EndToEndSteps::openOrderByPush<Screen>(navigation, sn);
    }
    static UIAlertView* waitForAlert()
    {
        // The wait's own result is dropped because topAlert gives the same answer: after kWaitMs
        // without an alert it is null, and the callers assert on that.
        TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kWaitMs);
        return UIAlertView::topAlert();
    }
};
} // namespace

TEST_F(OrderDetailsEndToEndTest, ASelfDriveOrderOpenedByItsPushIsPaidAndComesBackPaid)
{
    HomeWindow app;
    // Not named again, but it has to live as long as the test. Declared after app, it is destroyed
    // before the window whose navigation it was given.
    HomeDelegate delegate(app.navigation);
    auto* screen = openByPush<Top1OrderDetallsController>(app.navigation, OrderBook::kSelfDriveOrder);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->stepView() != nullptr; }, kWaitMs));
    // A QPointer turns null when its view is destroyed. That tells the view rebuilt after the
    // payment from the unpaid one; waiting for a non-null stepView alone would succeed at once on
    // the old view.
    QPointer<OrderStepView> unpaid = screen->stepView();
    UIButton* pay = unpaid->header()->payBtn();
    ASSERT_TRUE(pay->isVisible());
    TestSupport::savePicture(&app.window, QStringLiteral("OrderDetailsEndToEnd-self-drive"));

    EndToEndSteps::tap(pay);
    MVTPayPopupView* popup = screen->mvPay();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->priceLabel()->text(), QStringLiteral("546"));
    EndToEndSteps::tap(popup->payButton());
    UIAlertView* alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("支付成功"));
    alert->tapButtonAtIndex(0);
    // From here on unpaid is null and pay belongs to a view that is gone, so the checks below go
    // through screen->stepView() again.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return unpaid.isNull() && screen->stepView() != nullptr; }, kWaitMs));
    EXPECT_EQ(screen->stepView()->header()->lblOrderStatue()->text(), QStringLiteral("已支付"));
    // isHidden asks whether the button itself was hidden. isVisible would also be false when some
    // parent is out of sight, which would prove less.
    EXPECT_TRUE(screen->stepView()->header()->payBtn()->isHidden());
    // The service's own record is read as well, so a page that merely painted "已支付" would not
    // pass.
    EXPECT_EQ(standinDetails(OrderBook::kSelfDriveOrder).value(QStringLiteral("st")).toString(), "已支付");
    // The page's end: the status and the whole total paid.
    ScrollViewExt::scrollToBottom(screen->stepView()->scrollView(), false);
    TestSupport::savePicture(&app.window, QStringLiteral("order_details_self_drive_end"));

    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(screen));
    // One controller left on the stack is the root, so the back button has popped the order page.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return app.navigation->viewControllers().size() == 1; }, kWaitMs));
}

TEST_F(OrderDetailsEndToEndTest, AChauffeurOrderOpenedByItsPushIsCancelledWithTheCustomersReason)
{
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    auto* screen = openByPush<VadedoOrderDetailsViewController>(app.navigation, OrderBook::kChauffeurOrder);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->scrollView() != nullptr; }, kWaitMs));
    ASSERT_TRUE(screen->cancelButton()->isEnabled());

    EndToEndSteps::tap(screen->cancelButton());
    auto* picker = EndToEndSteps::waitForTop<OrderCancelController>(app.navigation);
    ASSERT_NE(picker, nullptr);
    // The last reason is the one that goes with words of the customer's own: with five reasons
    // this is row 4. The text typed next, not the row's title, is what the service must receive.
    EndToEndSteps::tapRow(picker->tableView(), IndexPath{0, static_cast<int>(picker->reasons().size()) - 1});
    picker->textField()->setText(QStringLiteral("改乘高铁"));
    picker->done();
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return screen->aHeaderView() && screen->aHeaderView()->lblOrderStatue()->text() == "已取消"; }, kWaitMs));
    EXPECT_FALSE(screen->cancelButton()->isEnabled());
    // value(0) gives an empty query when nothing was logged, so a cancellation that was not sent
    // fails the comparison instead of reading past the list's end. The reason travels
    // percent-encoded, hence FullyDecoded.
    EXPECT_EQ(EndToEndSteps::logged(standin, QStringLiteral("/orders/v121128/OrderCancel.php"))
                  .value(0)
                  .queryItemValue(QStringLiteral("reason"), QUrl::FullyDecoded),
        QStringLiteral("改乘高铁"));
    TestSupport::savePicture(&app.window, QStringLiteral("OrderDetailsEndToEnd-chauffeur-cancelled"));
    ScrollViewExt::scrollToBottom(screen->scrollView(), false);
    TestSupport::savePicture(&app.window, QStringLiteral("order_details_chauffeur_end"));
}

// The service cancels the order but its answer is lost: the page reloads and shows the order
// cancelled, with nothing left to pay or cancel, never a network error over a payable page.
TEST_F(OrderDetailsEndToEndTest, ACancellationWhoseAnswerIsLostShowsTheOrderAsTheServiceHasIt)
{
    const QString cancelPath = QStringLiteral("/orders/v121128/OrderCancel.php");
    EndToEndSteps::giveUpOnStalls(standin);
    // Each case loses the answer in another way and has an order of its own: a cancelled order is
    // no longer payable, and every round starts by checking that its order is.
    const struct {
        const char* fault;
        QString order;
        bool chauffeur;
    } cases[] = {
        {"dropAfter", OrderBook::kSelfDriveOrder, false},
        {"garbleAfter", OrderBook::kDailyChauffeurOrder, true},
        {"stallAfter", OrderBook::kAirportDropOffOrder, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // The first case becomes "reset=1&stallMs=…&dropAfter=/orders/v121128/OrderCancel.php".
        // The fault names the cancel path alone, so the page can still load the order's details.
        // reset=1 stands in front so that a round does not inherit the fault of the one before.
        standin.config().apply(QUrlQuery(
            QStringLiteral("reset=1&stallMs=%1&%2=%3").arg(EndToEndSteps::kStallMs).arg(c.fault, cancelPath)));
        HomeWindow app;
        HomeDelegate delegate(app.navigation);
        OrderDetailsScreen* screen = nullptr;
        // Looks the header up afresh at each call, since a reload may replace it. While the page
        // has no header, or screen is still null, both pointers are null, so the waits below can
        // poll it. The return type is spelled out because the braced pairs could not be deduced.
        const auto header = [&]() -> std::pair<UILabel*, UIButton*> {
            if (auto* chauffeur = dynamic_cast<VadedoOrderDetailsViewController*>(screen)) {
                if (DaijiaOrderStepView_header* h = chauffeur->aHeaderView())
                    return {h->lblOrderStatue(), h->payBtn()};
            } else if (auto* selfDrive = dynamic_cast<Top1OrderDetallsController*>(screen)) {
                if (selfDrive->stepView())
                    return {
                        selfDrive->stepView()->header()->lblOrderStatue(), selfDrive->stepView()->header()->payBtn()};
            }
            return {nullptr, nullptr};
        };
        if (c.chauffeur)
            screen = openByPush<VadedoOrderDetailsViewController>(app.navigation, c.order);
        else
            screen = openByPush<Top1OrderDetallsController>(app.navigation, c.order);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return header().second != nullptr; }, kWaitMs));
        ASSERT_TRUE(header().second->isVisible()) << "payable before the cancellation";

        EndToEndSteps::tap(screen->cancelButton());
        auto* reasons = EndToEndSteps::waitForTop<OrderCancelController>(app.navigation);
        ASSERT_NE(reasons, nullptr);
        EndToEndSteps::tapRow(reasons->tableView(), IndexPath{0, 0});
        reasons->done();
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return header().first && header().first->text() == QStringLiteral("已取消"); }, kWaitMs));
        EXPECT_FALSE(header().second->isVisible()) << "nothing to pay on a cancelled order";
        EXPECT_FALSE(screen->cancelButton()->isEnabled()) << "no second cancellation";
        // An alert could still arrive after the status has changed. The event loop runs on for 200
        // ms, so that a late one is caught by the loop below.
        TestSupport::spin(200);
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            ADD_FAILURE() << "alert over the cancelled order: " << alert->title().toStdString() << " "
                          << alert->message().toStdString();
        EXPECT_TRUE(standin.orderBook().find(c.order)->cancelled);
        // One request in the log means the page found out by loading the order again, not by
        // sending the cancellation a second time.
        EXPECT_EQ(EndToEndSteps::logged(standin, cancelPath).size(), 1) << "one cancellation sent";
        TestSupport::savePicture(&app.window, QStringLiteral("order_cancel_lost_answer_%1").arg(c.fault));
        EndToEndSteps::tap(ViewControllerExt::obtainBackButton(screen));
        TestSupport::waitUntil([&] { return app.navigation->viewControllers().size() == 1; }, kWaitMs);
        standin.log().clear();
    }
}

// Amounts of every wrong kind, 0 among them (an order's total or an amount due of 0 is no
// price to pay), and a status that is a number: both order pages show "价格待确认" where the money
// cannot be read and an order's own 0 as "￥0", and offer no payment; the pay popup made from
// such a record cannot pay either.
TEST_F(OrderDetailsEndToEndTest, AnOrderWhoseAmountsCannotBeReadIsNeverPaid)
{
    // The quotes belong to the value: "NaN", "abc" and "" go in as strings, while -546, 1e308 and
    // 0 are bare numbers. Zero is tried on both pages because they print it differently from an
    // amount they cannot read.
    const struct {
        const char* switches;
        bool chauffeur;
    } cases[] = {
        {"spoiledAmount=\"NaN\"", false},
        {"spoiledAmount=-546", true},
        {"spoiledAmount={}", false},
        {"spoiledAmount=1e308", true},
        {"spoiledAmount=\"abc\"", false},
        {"spoiledAmount=null", true},
        {"spoiledAmount=\"\"", false},
        {"spoiledAmount=0", false},
        {"spoiledAmount=0", true},
        {"spoiledStatus=12345", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches);
        standin.config().apply(QUrlQuery(QStringLiteral("reset=1&") + QString::fromUtf8(c.switches)));
        HomeWindow app;
        HomeDelegate delegate(app.navigation);
        // Both pages' headers are held through this one type, so the checks after the branch are
        // shared.
        OrderStepView_header* header = nullptr;
        if (c.chauffeur) {
            auto* screen
                = openByPush<VadedoOrderDetailsViewController>(app.navigation, OrderBook::kDailyChauffeurOrder);
            ASSERT_NE(screen, nullptr);
            ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->aHeaderView() != nullptr; }, kWaitMs));
            header = screen->aHeaderView();
        } else {
            auto* screen = openByPush<Top1OrderDetallsController>(app.navigation, OrderBook::kSelfDriveOrder);
            ASSERT_NE(screen, nullptr);
            ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->stepView() != nullptr; }, kWaitMs));
            header = screen->stepView()->header();
        }
        EXPECT_FALSE(header->payBtn()->isVisible());
        EXPECT_NE(header->lblOrderStatue()->text(), QStringLiteral("12345"));
        const QString cost = header->lblOrderCostRmb()->text();
        // Zero has to be matched whole and first, since "spoiledAmount=0" also starts with
        // "spoiledAmount" and would fall into the branch below. The spoiledStatus case matches
        // neither, so its cost is not checked.
        if (QByteArray(c.switches) == "spoiledAmount=0") {
            EXPECT_EQ(cost, QStringLiteral("￥0"));
        } else if (QByteArray(c.switches).startsWith("spoiledAmount")) {
            EXPECT_EQ(cost, QStringLiteral("价格待确认"));
        }
    }

    // The popup, made from such a record as the pages would make it.
    for (const char* spoiled : {"\"NaN\"", "0"}) {
        SCOPED_TRACE(spoiled);
        // The raw value carries quotes, so the picture's name gets a plain word instead.
        const QString picture
            = QLatin1String(spoiled) == QLatin1String("0") ? QStringLiteral("zero") : QStringLiteral("nan");
        standin.config().apply(QUrlQuery(QStringLiteral("reset=1&spoiledAmount=") + QLatin1String(spoiled)));
        HomeWindow app;
        HomeDelegate delegate(app.navigation);
        // Loaded after the fault is applied, so the amounts handed to the popup are the spoiled
        // ones. The popup is built by hand because the pages offer no pay button for such an
        // order.
        const auto order = loadOrder(OrderBook::kSelfDriveOrder);
        MVTPayPopupView popup;
        ASSERT_NE(popup.view(), nullptr);
        popup.setOrderNO(order->snStr());
        popup.setOrderChannel(QStringLiteral("www"));
        popup.setAmounts(order->ziOpFloat(), order->ziSpFloat());
        popup.show();
        // The popup shows this text for 0 as well, where the order pages print "￥0".
        EXPECT_EQ(popup.priceLabel()->text(), QStringLiteral("价格待确认"));
        EXPECT_FALSE(popup.payButton()->isVisible());
        TestSupport::savePicture(&app.window, QStringLiteral("pay_popup_price_unreadable_") + picture);
        // Called directly although the button is hidden: the popup itself has to refuse, not just
        // its button.
        popup.pay();
        // An empty log proves something only when no request is still on its way, so the barrier
        // comes before the look at it.
        ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
        EXPECT_TRUE(EndToEndSteps::logged(standin, QStringLiteral("/go.php")).isEmpty()) << "nothing to sign";
    }
}

// The amount paid of an order whose total cannot be read, "实付金额:价格待确认", is wider than its
// label at the label's own size: as the run command shows the page (this process on its display:
// standin_tests_xvnc and standin_tests_qt; elsewhere the window's picture), it reads whole.
TEST_F(OrderDetailsEndToEndTest, OnScreenAnAmountPaidThatCannotBeReadShowsWhole)
{
    TextOnScreen screenText;
    ASSERT_TRUE(screenText.isReady()) << "a viewer reaches the run command's display";
    standin.config().apply(QUrlQuery(QStringLiteral("reset=1&spoiledAmount=\"abc\"")));
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    auto* screen = openByPush<Top1OrderDetallsController>(app.navigation, OrderBook::kSelfDriveOrder);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->stepView() != nullptr; }, kWaitMs));
    UILabel* paid = nullptr;
    // The label is found by the start of its text, which stays the same whatever the amount reads.
    // Should several match, the last one is kept.
    for (UILabel* label : screen->stepView()->findChildren<UILabel*>()) {
        if (label->text().startsWith(QStringLiteral("实付金额:")))
            paid = label;
    }
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->text(), QStringLiteral("实付金额:价格待确认"));
    // The page's end: the status and the total paid.
    ScrollViewExt::scrollToBottom(screen->stepView()->scrollView(), false);
    // Read from the display itself, so the label must have been scrolled into sight first. The
    // text check above would pass even for a label that is cut off on screen.
    screenText.expectWhole(paid, QStringLiteral("order_amount_paid"));
}

// The order was cancelled elsewhere while its page still offers payment; the cancellation is
// refused as already done, and the page then shows the order as the service has it.
TEST_F(OrderDetailsEndToEndTest, EveryCancellationIsFollowedByTheOrderAsItNowStands)
{
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    auto* screen = openByPush<Top1OrderDetallsController>(app.navigation, OrderBook::kSelfDriveOrder);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->stepView() != nullptr; }, kWaitMs));
    ASSERT_TRUE(screen->stepView()->header()->payBtn()->isVisible());
    // Changed in the order book behind the page's back, and only after the pay button was seen, so
    // the page still shows the state from before.
    standin.orderBook().find(OrderBook::kSelfDriveOrder)->cancelled = true;

    EndToEndSteps::tap(screen->cancelButton());
    auto* reasons = EndToEndSteps::waitForTop<OrderCancelController>(app.navigation);
    ASSERT_NE(reasons, nullptr);
    EndToEndSteps::tapRow(reasons->tableView(), IndexPath{0, 0});
    reasons->done();
    UIAlertView* alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("订单已取消"));
    // The alert is left open here, so the page has to reload without waiting for its button.
    // stepView is checked for null in each poll because the reload may replace it.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            return screen->stepView()
                && screen->stepView()->header()->lblOrderStatue()->text() == QStringLiteral("已取消");
        },
        kWaitMs));
    EXPECT_FALSE(screen->stepView()->header()->payBtn()->isVisible());
    EXPECT_FALSE(screen->cancelButton()->isEnabled());
}

// A refused cancellation leaves the order open and the cancel button live, even when the look
// behind the alert fails too; one that never reached the service (the service down) says so
// and "重试" sends the same cancellation again, which then cancels the order.
TEST_F(OrderDetailsEndToEndTest, AChauffeurCancellationThatFailedIsTriedAgainAsACancellation)
{
    const QString cancelPath = QStringLiteral("/orders/v121128/OrderCancel.php");
    const QString detailsPath = QStringLiteral("/orders/v121128/OrderDetails.php");
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    auto* screen = openByPush<VadedoOrderDetailsViewController>(app.navigation, OrderBook::kChauffeurOrder);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->scrollView() != nullptr; }, kWaitMs));
    // An ASSERT in here leaves the lambda, not the test. If the picker does not open, nothing is
    // sent and the alert check after the call fails in turn.
    const auto cancelWith = [&](const QString& reason) {
        EndToEndSteps::tap(screen->cancelButton());
        auto* picker = EndToEndSteps::waitForTop<OrderCancelController>(app.navigation);
        ASSERT_NE(picker, nullptr);
        EndToEndSteps::tapRow(picker->tableView(), IndexPath{0, static_cast<int>(picker->reasons().size()) - 1});
        picker->textField()->setText(reason);
        picker->done();
    };

    // Refused only now, because opening the page needed the details path. With both refused, the
    // cancellation fails and so does the reload that follows its alert.
    standin.config().addRefuse(cancelPath);
    standin.config().addRefuse(detailsPath);
    cancelWith(QStringLiteral("行程有变"));
    UIAlertView* alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("服务器繁忙，请稍后再试"));
    alert->tapButtonAtIndex(0);
    // The first details request opened the page and the second is the reload after the alert,
    // hence two. The short spin then lets the refused answer reach the page before the button is
    // looked at.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return EndToEndSteps::logged(standin, detailsPath).size() >= 2; }));
    TestSupport::spin(100);
    EXPECT_TRUE(screen->cancelButton()->isEnabled()) << "the order still stands and may be cancelled";
    EXPECT_FALSE(standin.orderBook().find(OrderBook::kChauffeurOrder)->cancelled);
    // Lifts both refusals, so the second half fails only through the service being down.
    standin.config().apply(QUrlQuery(QStringLiteral("reset=1")));

    // Drops the refused cancellation from the log; otherwise the checks below for none and then
    // exactly one would count it too.
    standin.log().clear();
    // Down for longer than the answer takes: the cancellation is refused at the door.
    standin.goDown(1500);
    cancelWith(QStringLiteral("改乘高铁"));
    alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("取消订单失败"));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("重试"));
    EXPECT_TRUE(screen->cancelButton()->isEnabled());
    EXPECT_TRUE(EndToEndSteps::logged(standin, cancelPath).isEmpty());
    TestSupport::savePicture(&app.window, QStringLiteral("order_cancel_failed_retry"));
    // "重试" is tapped once the service is back, since a retry during the downtime would fail like
    // the first attempt.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !standin.isDown(); }, kWaitMs));
    alert->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return screen->aHeaderView() && screen->aHeaderView()->lblOrderStatue()->text() == "已取消"; }, kWaitMs));
    EXPECT_FALSE(screen->cancelButton()->isEnabled());
    // The picker is not opened again, so the one request logged must carry the reason kept from
    // the failed attempt.
    const QList<QUrlQuery> sent = EndToEndSteps::logged(standin, cancelPath);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().queryItemValue(QStringLiteral("reason"), QUrl::FullyDecoded), QStringLiteral("改乘高铁"));
    EXPECT_TRUE(standin.orderBook().find(OrderBook::kChauffeurOrder)->cancelled);
    TestSupport::savePicture(&app.window, QStringLiteral("order_cancel_sent_again"));
}
