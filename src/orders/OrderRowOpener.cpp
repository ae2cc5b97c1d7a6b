/*
 * Picks the details screen for a tapped order and pushes it, animated, on the given navigation
 * controller. The kind of the row decides first, then the service type of a domestic order.
 * Without a navigation controller no screen is made.
 */
#include "orders/OrderRowOpener.h"

#include "orders/OrderRow.h"
#include "orders/OrderWDetallsController.h"
#include "orders/Top1OrderDetallsController.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "platform/ui/UINavigationController.h"

namespace
{
const QString kOrderRowOpenerSelfDriveServiceType = QStringLiteral("3");
// Back from a self-drive order returns one screen, to the list.
constexpr int kBackToList = 2;
} // namespace

void OrderRowOpener::open(UINavigationController* navigation, const OrderRow& row)
{
    if (!navigation)
        return;
    const DaijiaOrderListItem* order = row.domestic();
    if (!order) {
        navigation->pushViewController(new OrderWDetallsController(row.orderNo()), true);
        return;
    }
    OrderDetailsScreen* screen = nullptr;
    if (order->serviceTypeID() == kOrderRowOpenerSelfDriveServiceType) {
        screen = new Top1OrderDetallsController;
        screen->setIsWpush(kBackToList);
    } else {
        screen = new VadedoOrderDetailsViewController;
    }
    // Both domestic screens share this base, so the number and phone are set once, before the push
    // puts the screen on show.
    screen->setSn(order->orderNo());
    screen->setPhone(order->phone());
    navigation->pushViewController(screen, true);
}
