#include "EndToEndSteps.h"
#include "OrderBook.h"
#include "PayRoad.h"

#include "orders/MVTPayPopupView.h"
#include "orders/OrderStepView.h"
#include "orders/OrderStepView_header.h"
#include "orders/Top1OrderDetallsController.h"
#include "platform/ui/ViewExt.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{
class PayPopupEndToEndTest : public PayRoadTest
{
protected:
    void SetUp() override
    {
        PayRoadTest::SetUp();
        signInAsDemo();
    }
    // A finger on the window at that point, on whatever lies there.
    static void tapWindowAt(QWidget* window, const QPoint& point)
    {
        QWidget* under = window->childAt(point);
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window, point));
    }
};
} // namespace

// The pay popup of an order opened from the home screen by its push: its ￥ stands before the
// amount, and a tap outside it or on "在线支付" again puts it away and gives the button back.
TEST_F(PayPopupEndToEndTest, ATapOutsideThePopupOrOnThePayButtonAgainPutsItAway)
{
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    auto* screen
        = EndToEndSteps::openOrderByPush<Top1OrderDetallsController>(app.navigation, OrderBook::kSelfDriveOrder);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->stepView() != nullptr; }, kWaitMs));
    UIButton* pay = screen->stepView()->header()->payBtn();
    ASSERT_TRUE(pay->isVisible());
    EXPECT_EQ(pay->currentTitle(), QStringLiteral("在线支付"));

    EndToEndSteps::tap(pay);
    MVTPayPopupView* popup = screen->mvPay();
    ASSERT_NE(popup, nullptr);
    QWidget* panel = popup->view();
    ASSERT_EQ(panel->parentWidget(), &app.window);
    EXPECT_LE(ViewExt::maxX(popup->shortLabel()), ViewExt::x(popup->priceLabel()));
    TestSupport::savePicture(&app.window, QStringLiteral("PayPopupEndToEnd-caption-before-amount"));
    // A tap on the panel itself leaves it up.
    tapWindowAt(&app.window, panel->mapTo(&app.window, QPoint(panel->width() / 2, 64)));
    EXPECT_EQ(panel->parentWidget(), &app.window);

    tapWindowAt(&app.window, QPoint(20, app.window.height() - 20));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return panel->parentWidget() == nullptr && pay->isEnabled(); }, kWaitMs));

    EndToEndSteps::tap(pay);
    popup = screen->mvPay();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->view()->parentWidget(), &app.window);
    EndToEndSteps::tap(pay);
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return popup->view()->parentWidget() == nullptr && pay->isEnabled(); }, kWaitMs));
    TestSupport::savePicture(&app.window, QStringLiteral("PayPopupEndToEnd-put-away"));
}
