#pragma once

#include "selfdrive_booking/OrderFormController.h"

// The order form of booking platform (company 15): for now the shared shell with the store rows; booking sends nothing
// yet.
class VelmoraOrderController : public OrderFormController
{
    Q_OBJECT
public:
    explicit VelmoraOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
