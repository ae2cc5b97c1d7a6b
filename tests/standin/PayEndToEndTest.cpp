#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "OrderBook.h"
#include "PayService.h"
#include "StandinClient.h"
#include "StandinServer.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include "app/APSHelper.h"
#include "core/app/MVTAppDelegate.h"
#include "core/flow/StoreMapEntry.h"
#include "core/foundation/MoneyText.h"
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
const int kWaitMs = 30000;

// The application as the app makes it: its navigation stack is the home window's.
class HomeDelegate : public MVTAppDelegate
{
public:
    explicit HomeDelegate(UINavigationController* navigation)
        : m_navigation(navigation)
    {
    }
    UINavigationController* navigationController() override { return m_navigation; }

private:
    UINavigationController* m_navigation;
};

// The app in-process against the stand-in, with the real payment app program, which answers
// by itself and returns through the real app program, as on the phone.
class PayEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        ASSERT_NE(standin.startTls(), 0);
        for (const char* host : {"host.interface", "host.statistics", "host.picture"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.baseUrl());
        for (const char* host : {"host.account", "host.orders", "host.pay"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
        AppConfig::setOverride(QStringLiteral("payapp.program"), QStringLiteral(MOVANTA_PAYAPP_BINARY));
        // What the two programs read: the payment app's gateway and answer, and the app it returns to.
        qputenv("MOVANTA_HOST_PAY", standin.tlsBaseUrl().toUtf8());
        qputenv("MOVANTA_NET_TRUSTEDCERTIFICATES", StandinServer::certificatePath().toUtf8());
        qputenv("MOVANTA_APP_PROGRAM", MOVANTA_APP_BINARY);
        qputenv("MOVANTA_PAYAPP_ANSWER", "confirm");
        UIAnimationSettings::setAnimationsEnabled(false);
        EndToEndSteps::freshApp();
        ASSERT_TRUE(instance.listen());
        // What the app's delegate does with a URL another start hands over.
        QObject::connect(&instance, &AppInstance::messageReceived, [](const QVariantMap& message) {
            MVTURLHandler::applicationOpenURLSourceApplicationAnnotation(UIApplication::sharedApplication(),
                QUrl(message.value(QString::fromLatin1(AppInstance::kURLKey)).toString()), QString(), QVariant());
        });
    }
    void TearDown() override
    {
        MVTPayAlipay::sharedInstance()->setDidPayFinished(nullptr, {});
        for (const char* name :
            {"MOVANTA_HOST_PAY", "MOVANTA_NET_TRUSTEDCERTIFICATES", "MOVANTA_APP_PROGRAM", "MOVANTA_PAYAPP_ANSWER"})
            qunsetenv(name);
        UIAnimationSettings::setAnimationsEnabled(true);
        AppConfig::clearOverrides();
    }
    // The order's details, as the order screens load them before they offer the popup.
    std::unique_ptr<VadedoOrderDetails> loadOrder(const QString& sn)
    {
        struct Waiter : MVTModelDelegate {
            int result = 99;
            void respondFromRequestCode(int, int resultCode, MVTModel*) override { result = resultCode; }
        } waiter;
        auto order = std::make_unique<VadedoOrderDetails>();
        order->setDelegate(&waiter);
        order->loading(sn);
        EXPECT_TRUE(TestSupport::waitUntil([&] { return waiter.result != 99; }, kWaitMs));
        EXPECT_EQ(waiter.result, 0);
        order->setDelegate(nullptr);
        return order;
    }
    QJsonObject standinDetails(const QString& sn)
    {
        StandinClient client(standin.baseUrl());
        return client.get(QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + sn)
            .json()
            .value(QStringLiteral("data"))
            .toObject();
    }

    StandinServer standin;
    AppInstance instance;
};
} // namespace

TEST_F(PayEndToEndTest, AnOrderIsPaidThroughThePaymentAppAndCountsOnlyOnceVerified)
{
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    const auto order = loadOrder(OrderBook::kPayableChauffeurOrder);
    ASSERT_TRUE(order->ziCpBool());

    MVTPayPopupView popup;
    ASSERT_NE(popup.view(), nullptr);
    popup.setOrderNO(order->snStr());
    popup.setOrderChannel(order->siInt() == 4 ? QStringLiteral("union") : QStringLiteral("www"));
    popup.setPriceText(MoneyText::text(order->ziOpFloat()));
    popup.setTipText(QStringLiteral("在线支付%1,到店支付%2")
                         .arg(MoneyText::text(order->ziOpFloat()), MoneyText::text(order->ziSpFloat())));
    std::vector<int> codes;
    popup.setDidPayFinished([&](int code) { codes.push_back(code); });
    popup.show();
    EXPECT_EQ(popup.priceLabel()->text(), "1288.8");
    TestSupport::savePicture(&app.window, QStringLiteral("PayEndToEnd-popup"));

    EndToEndSteps::tap(popup.payButton());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !codes.empty(); }, kWaitMs));
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_EQ(standinDetails(OrderBook::kPayableChauffeurOrder).value(QStringLiteral("st")).toString(), "已支付");
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kGatewayPath).size(), 1);

    // A forged return through the app's program is verified and pays nothing.
    codes.clear();
    // The app's program hands the URL over while this app answers: it is not waited for blocking.
    QProcess forged;
    forged.start(QStringLiteral(MOVANTA_APP_BINARY), {QStringLiteral("movantaalipay://SafePay?resultStatus=9000")});
    ASSERT_TRUE(TestSupport::waitUntil([&] { return forged.state() == QProcess::NotRunning; }, kWaitMs));
    EXPECT_EQ(forged.exitCode(), 0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !codes.empty(); }, kWaitMs));
    EXPECT_EQ(codes, std::vector<int>{4});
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
    UIApplication::sharedApplication()->setApplicationState(state);
    RemindUserCar* card = app.home->view()->findChild<RemindUserCar*>();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return card->map()->isEnabled(); }, kWaitMs));
    EXPECT_EQ(card->orderNumber()->text(), OrderBook::kSelfDriveOrder);
    TestSupport::savePicture(&app.window, QStringLiteral("PayEndToEnd-reminder"));
    EndToEndSteps::tap(card->map());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return app.navigation->viewControllers().size() == 2; }, kWaitMs));
    EXPECT_STREQ(app.navigation->topViewController()->metaObject()->className(), "StoreMapController");
}
