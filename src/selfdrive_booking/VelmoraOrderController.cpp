#include "selfdrive_booking/VelmoraOrderController.h"

VelmoraOrderController::VelmoraOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent)
    : OrderFormController(details, parent)
{
}

void VelmoraOrderController::viewDidLoad()
{
    OrderFormController::viewDidLoad();
    fillInStoreRows();
}
