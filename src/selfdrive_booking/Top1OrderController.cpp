#include "selfdrive_booking/Top1OrderController.h"

Top1OrderController::Top1OrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent)
    : OrderFormController(details, parent)
{
}

void Top1OrderController::viewDidLoad()
{
    OrderFormController::viewDidLoad();
    fillInStoreRows();
}
