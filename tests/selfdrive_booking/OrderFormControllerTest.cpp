#include "selfdrive_booking/OrderFormController.h"
#include "../selfdrive_search/QuoteFixtures.h"
#include "ScreenStackTest.h"
#include "TestSupport.h"
#include "core/flow/FlowRouter.h"
#include "core/forms/OrderFormItem1.h"
#include "selfdrive_booking/AvisOrderController.h"
#include "selfdrive_booking/SelfDriveBookingFlows.h"
#include "selfdrive_booking/Top1OrderController.h"
#include "selfdrive_booking/VelmoraOrderController.h"
#include "selfdrive_search/models/OrderDetails.h"

#include <gtest/gtest.h>

namespace
{

std::shared_ptr<OrderDetails> record()
{
    auto quote = QuoteFixtures::quote(15, QStringLiteral("威摩拉租车平台"), 1);
    quote->setSupplier(QStringLiteral("小李租车"));
    quote->costInfo()->setTotal(556.5f);
    return std::make_shared<OrderDetails>(QuoteFixtures::searchParam(), quote);
}

class OrderFormControllerTest : public ScreenStackTest
{
};

} // namespace

TEST_F(OrderFormControllerTest, EachFormHoldsTheVeryRecordItWasMadeWith)
{
    const auto details = record();
    const QList<OrderFormController*> forms = {new OrderFormController(details), new VelmoraOrderController(details),
        new Top1OrderController(details), new AvisOrderController(details)};
    for (OrderFormController* form : forms) {
        SCOPED_TRACE(form->metaObject()->className());
        EXPECT_EQ(form->title(), QStringLiteral("填写订单"));
        EXPECT_EQ(form->orderDetails(), details);
    }
    qDeleteAll(forms);
}

TEST_F(OrderFormControllerTest, TheFormShowsWhatIsBooked)
{
    auto* form = new VelmoraOrderController(record());
    navigation->pushViewController(form, false);
    QStringList lines;
    for (OrderFormItem1* item : form->items())
        lines << item->lblTitle()->text() + item->lblField()->text();
    EXPECT_EQ(lines,
        QStringList({"车型：朗逸 1.6L 自动", "租车公司：小李租车", "取车时间：2013-05-01 10:00",
            "还车时间：2013-05-03 18:30", "总价：￥556.5"}));
    TestSupport::savePicture(&window, QStringLiteral("OrderFormController"));
}

TEST_F(OrderFormControllerTest, TheRouterMakesEachChannelsFormOnlyForARecord)
{
    FlowRouter::shared().clear();
    SelfDriveBookingFlows::registerFlows(FlowRouter::shared());
    const auto details = record();
    const struct {
        const char* entry;
        const char* form;
    } cases[] = {{FlowRouter::kVelmoraOrder, "VelmoraOrderController"}, {FlowRouter::kTop1Order, "Top1OrderController"},
        {FlowRouter::kAvisOrder, "AvisOrderController"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        std::unique_ptr<UIViewController> made(FlowRouter::shared().makeEntry(
            QLatin1String(c.entry), {{QStringLiteral("orderDetails"), QVariant::fromValue(details)}}));
        auto* form = qobject_cast<OrderFormController*>(made.get());
        ASSERT_NE(form, nullptr);
        EXPECT_STREQ(form->metaObject()->className(), c.form);
        EXPECT_EQ(form->orderDetails(), details);
        EXPECT_EQ(FlowRouter::shared().makeEntry(QLatin1String(c.entry)), nullptr);
    }
    FlowRouter::shared().clear();
}
