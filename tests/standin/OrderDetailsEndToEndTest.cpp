#include "EndToEndSteps.h"
#include "OrderBook.h"
#include "PayRoad.h"

#include "app/APSHelper.h"
#include "core/forms/OrderCancelController.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/MVTPayPopupView.h"
#include "orders/Top1OrderDetallsController.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "platform/ui/UIAlertView.h"

#include <gtest/gtest.h>

namespace
{
class OrderDetailsEndToEndTest : public PayRoadTest
{
protected:
    void SetUp() override
    {
        PayRoadTest::SetUp();
        signInAsDemo();
    }
    void TearDown() override
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
        PayRoadTest::TearDown();
    }
    // An order push as it comes while the app is in the background, and the screen it opens.
    template <class Screen> static Screen* openByPush(UINavigationController* navigation, const QString& sn)
    {
        const UIApplication::State state = UIApplication::sharedApplication()->applicationState();
        UIApplication::sharedApplication()->setApplicationState(UIApplication::State::Background);
        APSHelper::applicationDidReceiveRemoteNotification({{"aps", QVariantMap{{"alert", "订单状态更新"}}},
            {"mvt", QVariantMap{{"code", 101}, {"data", QVariantMap{{"sn", sn}}}}}});
        UIApplication::sharedApplication()->setApplicationState(state);
        return EndToEndSteps::waitForTop<Screen>(navigation);
    }
    static UIAlertView* waitForAlert()
    {
        TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kWaitMs);
        return UIAlertView::topAlert();
    }
};
} // namespace

TEST_F(OrderDetailsEndToEndTest, ASelfDriveOrderOpenedByItsPushIsPaidAndComesBackPaid)
{
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    auto* screen = openByPush<Top1OrderDetallsController>(app.navigation, OrderBook::kSelfDriveOrder);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->stepView() != nullptr; }, kWaitMs));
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
    ASSERT_TRUE(TestSupport::waitUntil([&] { return unpaid.isNull() && screen->stepView() != nullptr; }, kWaitMs));
    EXPECT_EQ(screen->stepView()->header()->lblOrderStatue()->text(), QStringLiteral("已支付"));
    EXPECT_TRUE(screen->stepView()->header()->payBtn()->isHidden());
    EXPECT_EQ(standinDetails(OrderBook::kSelfDriveOrder).value(QStringLiteral("st")).toString(), "已支付");

    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(screen));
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
    EndToEndSteps::tapRow(picker->tableView(), IndexPath{0, static_cast<int>(picker->reasons().size()) - 1});
    picker->textField()->setText(QStringLiteral("改乘高铁"));
    picker->done();
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return screen->aHeaderView() && screen->aHeaderView()->lblOrderStatue()->text() == "已取消"; }, kWaitMs));
    EXPECT_FALSE(screen->cancelButton()->isEnabled());
    EXPECT_EQ(EndToEndSteps::logged(standin, QStringLiteral("/orders/v121128/OrderCancel.php"))
                  .value(0)
                  .queryItemValue(QStringLiteral("reason"), QUrl::FullyDecoded),
        QStringLiteral("改乘高铁"));
    TestSupport::savePicture(&app.window, QStringLiteral("OrderDetailsEndToEnd-chauffeur-cancelled"));
}
