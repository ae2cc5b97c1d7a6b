#include "EndToEndSteps.h"
#include "ErrorOutputCapture.h"
#include "HomeWindow.h"
#include "OrderBook.h"
#include "PayRoad.h"
#include "PayService.h"
#include "StandinClient.h"
#include "StandinServer.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include "app/APSHelper.h"
#include "core/app/MVTAppDelegate.h"
#include "core/flow/StoreMapEntry.h"
#include "orders/MVTPayPopupView.h"
#include "orders/MVTURLHandler.h"
#include "orders/RemindUserCar.h"
#include "orders/models/MVTPayAlipay.h"
#include "orders/models/VadedoOrderDetails.h"
#include "platform/system/AppInstance.h"
#include "platform/ui/UIApplication.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class PayEndToEndTest : public PayRoadTest
{
};
} // namespace

TEST_F(PayEndToEndTest, AnOrderIsPaidThroughThePaymentAppAndCountsOnlyOnceVerified)
{
    HomeWindow app;
    // The delegate keeps a bare pointer to the window's navigation, so the window is declared
    // first and outlives it.
    HomeDelegate delegate(app.navigation);
    const auto order = loadOrder(OrderBook::kPayableChauffeurOrder);
    ASSERT_TRUE(order->ziCpBool());

    MVTPayPopupView popup;
    ASSERT_NE(popup.view(), nullptr);
    popup.setOrderNO(order->snStr());
    // Channel number 4 is sent as "union"; any other number goes as "www".
    popup.setOrderChannel(order->siInt() == 4 ? QStringLiteral("union") : QStringLiteral("www"));
    popup.setAmounts(order->ziOpFloat(), order->ziSpFloat());
    std::vector<int> codes;
    popup.setDidPayFinished([&](int code) { codes.push_back(code); });
    popup.show();
    EXPECT_EQ(popup.priceLabel()->text(), "1288.8");
    TestSupport::savePicture(&app.window, QStringLiteral("PayEndToEnd-popup"));

    // What the payment app and the app's program it returns through write on the way is what
    // the app's log shows the user: it holds no complaint of Qt's.
    auto errorOutput = std::make_unique<ErrorOutputCapture>();
    // Without a working capture the text would stay empty and the search for "QObject::" below
    // would pass on nothing.
    ASSERT_TRUE(errorOutput->isCapturing());
    EndToEndSteps::tap(popup.payButton());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !codes.empty(); }, kWaitMs));
    EXPECT_EQ(codes, std::vector<int>{0});
    // The popup's code can arrive while the started programs still run; their output is read only
    // after they have ended.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return started.running().isEmpty(); }, kWaitMs));
    const QByteArray written = errorOutput->text();
    errorOutput.reset();
    EXPECT_FALSE(written.contains("QObject::")) << written.toStdString();
    EXPECT_EQ(standinDetails(OrderBook::kPayableChauffeurOrder).value(QStringLiteral("st")).toString(), "已支付");
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kGatewayPath).size(), 1);

    // A forged return through the app's program is verified and pays nothing; the order told
    // paid hears no refusal after it.
    codes.clear();
    // The app's program hands the URL over while this app answers: it is not waited for blocking.
    QProcess forged;
    // This return claims status 9000 but carries no result, so nothing in it proves a payment.
    forged.start(QStringLiteral(MOVANTA_APP_BINARY), {QStringLiteral("movantaalipay://SafePay?resultStatus=9000")});
    ASSERT_TRUE(TestSupport::waitUntil([&] { return forged.state() == QProcess::NotRunning; }, kWaitMs));
    EXPECT_EQ(forged.exitCode(), 0);
    // The genuine return accounts for the first logged verification, the forged one for the
    // second.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return EndToEndSteps::logged(standin, PayService::kRespondPath).size() == 2; }, kWaitMs));
    // A logged request does not mean the app has handled the answer. Checking the codes before the
    // verification ends could miss a late refusal.
    ASSERT_TRUE(TestSupport::waitUntil([] { return !MVTPayAlipay::sharedInstance()->isVerifying(); }, kWaitMs));
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kGatewayPath).size(), 1);
}

TEST_F(PayEndToEndTest, AReminderPushLaysTheCardOverTheHomeScreenAndItsMapOpens)
{
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    // Opened from outside, as a reminder is: the card comes at once.
    const UIApplication::State state = UIApplication::sharedApplication()->applicationState();
    UIApplication::sharedApplication()->setApplicationState(UIApplication::State::Background);
    APSHelper::applicationDidReceiveRemoteNotification({{"aps", QVariantMap{{"alert", "订单提醒"}}},
        {"mvt", QVariantMap{{"code", 200}, {"data", QVariantMap{{"sn", OrderBook::kSelfDriveOrder}}}}}});
    // The application object is shared by the whole process, so the earlier state is put back for
    // what follows.
    UIApplication::sharedApplication()->setApplicationState(state);
    RemindUserCar* card = app.home->view()->findChild<RemindUserCar*>();
    ASSERT_NE(card, nullptr);
    // The card is there as soon as the push returns, but its map button is enabled later; a tap
    // before that would open nothing.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return card->map()->isEnabled(); }, kWaitMs));
    EXPECT_EQ(card->orderNumber()->text(), OrderBook::kSelfDriveOrder);
    TestSupport::savePicture(&app.window, QStringLiteral("PayEndToEnd-reminder"));
    EndToEndSteps::tap(card->map());
    // Two controllers are the home screen and the map pushed onto it.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return app.navigation->viewControllers().size() == 2; }, kWaitMs));
    EXPECT_STREQ(app.navigation->topViewController()->metaObject()->className(), "StoreMapController");
}
