#include "ChauffeurQuoteOrders.h"
#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "PayRoad.h"
#include "StandinClient.h"

#include "core/foundation/Amount.h"
#include "orders/MVTPayPopupView.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"

#include <gtest/gtest.h>

namespace
{
class ChauffeurPayEndToEndTest : public PayRoadTest
{
};
} // namespace

// A new chauffeur order of every kind, confirmed by the service, can be paid in whole through
// the payment app from its details (opened by its push, as a confirmation comes), and then reads
// paid there and at the service.
TEST_F(ChauffeurPayEndToEndTest, EveryKindConfirmedIsPaidThroughThePaymentAppAndReadsPaid)
{
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    StandinClient client(standin.baseUrl());
    // The channel each kind is booked on: a daily hire confirmed by telephone, a pick-up of a
    // direct supplier, a drop-off and a wedding car on the platform.
    const QHash<QString, int> channels = {{"4", 3}, {"6", 2}, {"7", 4}, {"8", 4}};
    for (const ChauffeurQuoteOrders::Service& service : ChauffeurQuoteOrders::services()) {
        SCOPED_TRACE(service.name);
        const QJsonObject quote
            = ChauffeurQuoteOrders::firstQuotes(client, service).value(channels.value(QLatin1String(service.type)));
        ASSERT_FALSE(quote.isEmpty());
        const Amount total = Amount::read(quote.value(QStringLiteral("tp")).toVariant());
        const QString sn = ChauffeurQuoteOrders::orderNumber(ChauffeurQuoteOrders::book(client, service, quote));
        ASSERT_FALSE(sn.isEmpty());
        const StandinClient::Answer advanced = client.get(QStringLiteral("/__standin/advance?sn=") + sn);
        ASSERT_EQ(advanced.json().value(QStringLiteral("status")).toString(), QStringLiteral("已确认"));

        auto* screen = EndToEndSteps::openOrderByPush<VadedoOrderDetailsViewController>(app.navigation, sn);
        ASSERT_NE(screen, nullptr);
        const auto headerSays = [screen](const QString& status) {
            return screen->aHeaderView() && screen->aHeaderView()->lblOrderStatue()->text() == status;
        };
        ASSERT_TRUE(TestSupport::waitUntil([&] { return headerSays(QStringLiteral("已确认")); }, kWaitMs));
        UIButton* pay = screen->aHeaderView()->payBtn();
        ASSERT_FALSE(pay->isHidden()) << "no pay button";
        EndToEndSteps::tap(pay);
        MVTPayPopupView* popup = screen->mvPay();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->priceLabel()->text(), total.figure());
        if (QLatin1String(service.type) == QLatin1String("8"))
            TestSupport::savePicture(&app.window, QStringLiteral("chauffeur_wedding_pay_popup"));
        EndToEndSteps::tap(popup->payButton());
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kWaitMs));
        EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("支付成功"));
        UIAlertView::topAlert()->tapButtonAtIndex(0);
        EXPECT_TRUE(TestSupport::waitUntil([&] { return headerSays(QStringLiteral("已支付")); }, kWaitMs));
        EXPECT_TRUE(screen->aHeaderView()->payBtn()->isHidden());
        const QJsonObject paid = standinDetails(sn);
        EXPECT_EQ(paid.value(QStringLiteral("st")).toString(), QStringLiteral("已支付"));
        EXPECT_FALSE(paid.value(QStringLiteral("cp")).toBool());
        EXPECT_EQ(Amount::read(paid.value(QStringLiteral("op")).toVariant()), total);
        app.navigation->popToRootViewControllerAnimated(false);
    }
}
