#include "orders/OrdersFlows.h"

#include "core/flow/FlowRouter.h"
#include "core/flow/MyOrdersEntry.h"
#include "core/flow/OrderByNumberEntry.h"
#include "orders/GotoOrderVC.h"
#include "orders/MyOrdersController.h"

void OrdersFlows::registerFlows(FlowRouter& router)
{
    // The opener pushes the order's screen itself once the order has loaded.
    router.registerEntry<OrderByNumberEntry>([](const OrderByNumberEntry& order) {
        GotoOrderVC::gotoVC(order.sn);
        return static_cast<UIViewController*>(nullptr);
    });
    router.registerEntry<MyOrdersEntry>([](const MyOrdersEntry&) { return new MyOrdersController; });
}
