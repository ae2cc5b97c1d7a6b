#include "orders/OrderRowOpener.h"

#include "orders/OrderRow.h"
#include "orders/Top1OrderDetallsController.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "platform/ui/UINavigationController.h"

namespace
{
const QString kSelfDriveServiceType = QStringLiteral("3");
// Back from a self-drive order returns one screen, to the list.
constexpr int kBackToList = 2;

OrderRowOpener::OverseasOpener& storedOverseasOpener()
{
    static OrderRowOpener::OverseasOpener opener;
    return opener;
}
} // namespace

void OrderRowOpener::setOverseasOpener(OverseasOpener opener)
{
    storedOverseasOpener() = std::move(opener);
}

const OrderRowOpener::OverseasOpener& OrderRowOpener::overseasOpener()
{
    return storedOverseasOpener();
}

void OrderRowOpener::open(UINavigationController* navigation, const OrderRow& row)
{
    const DaijiaOrderListItem* order = row.domestic();
    if (!order) {
        if (const OverseasOpener& opener = overseasOpener())
            opener(row.orderNo());
        return;
    }
    if (!navigation)
        return;
    OrderDetailsScreen* screen = nullptr;
    if (order->serviceTypeID() == kSelfDriveServiceType) {
        screen = new Top1OrderDetallsController;
        screen->setIsWpush(kBackToList);
    } else {
        screen = new VadedoOrderDetailsViewController;
    }
    screen->setSn(order->orderNo());
    screen->setPhone(order->phone());
    navigation->pushViewController(screen, true);
}
