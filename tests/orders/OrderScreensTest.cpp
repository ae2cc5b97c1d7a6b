#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/ui/ViewControllerExt.h"
#include "orders/Top1OrderDetallsController.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

namespace
{
const QString kPath = QStringLiteral("/orders/v121128/OrderDetails.php");

class OrderScreensTest : public ServiceModelTest<>
{
protected:
    OrderScreensTest()
        : ServiceModelTest({"host.orders"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        UIAnimationSettings::setAnimationsEnabled(false);
        navigation = new UINavigationController(new UIViewController);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
        ServiceModelTest::TearDown();
    }

    UIWindow window;
    UINavigationController* navigation = nullptr;
};
} // namespace

TEST_F(OrderScreensTest, DetailScreensFetchTheirOrderAndShowItsLines)
{
    server.route(kPath, LoopbackResponse::json(R"({"success":true,"data":{"otp":3,"sn":"T42","st":"已确认"}})"));
    const QList<OrderDetailsSummaryController*> screens
        = {new Top1OrderDetallsController, new VadedoOrderDetailsViewController};
    for (OrderDetailsSummaryController* screen : screens) {
        screen->setSn(QStringLiteral("T42"));
        navigation->pushViewController(screen, true);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !screen->snLabel()->text().isEmpty(); }));
        EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("sn")), QStringLiteral("T42"));
        EXPECT_EQ(screen->snLabel()->text(), QStringLiteral("订单号：T42"));
        EXPECT_EQ(screen->stateLabel()->text(), QStringLiteral("订单状态：已确认"));
        EXPECT_EQ(screen->title(), QStringLiteral("订单详情"));
        ASSERT_NE(ViewControllerExt::obtainBackButton(screen), nullptr);
        ViewControllerExt::pop(screen);
        EXPECT_TRUE(TestSupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }));
    }
}

TEST_F(OrderScreensTest, DetailScreenTellsWhyTheOrderDidNotLoad)
{
    const struct {
        const char* name;
        LoopbackResponse reply;
        QString text;
    } cases[] = {
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"无此订单"})"), QStringLiteral("无此订单")},
        {"no reply", LoopbackResponse::dropped(), QStringLiteral("加载失败，请检查网络连接是否可用")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route(kPath, c.reply);
        auto* screen = new VadedoOrderDetailsViewController;
        screen->setSn(QStringLiteral("X1"));
        navigation->pushViewController(screen, false);
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 10000));
        UIAlertView* alert = UIAlertView::topAlert();
        EXPECT_EQ(alert->message(), c.text);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("好"));
        EXPECT_TRUE(screen->snLabel()->text().isEmpty());
        alert->tapButtonAtIndex(0);
        navigation->popViewControllerAnimated(false);
        TestSupport::waitUntil([] { return UIAlertView::topAlert() == nullptr; });
    }
}
