#include "selfdrive_booking/AvisOrderController.h"

AvisOrderController::AvisOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent)
    : OrderFormController(details, parent)
{
}

void AvisOrderController::viewDidLoad()
{
    OrderFormController::viewDidLoad();
    fillInStoreRows();
}
