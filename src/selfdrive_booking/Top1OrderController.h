#pragma once

#include "selfdrive_booking/OrderFormController.h"

// The order form of Top1 (company 12): for now the shared shell with the store rows; booking sends nothing yet.
class Top1OrderController : public OrderFormController
{
    Q_OBJECT
public:
    explicit Top1OrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
