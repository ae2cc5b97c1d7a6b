#pragma once

#include "selfdrive_booking/OrderFormController.h"

// The order form of the booking platform (company 15), for now the shared summary of what is booked.
class VelmoraOrderController : public OrderFormController
{
    Q_OBJECT
public:
    explicit VelmoraOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent = nullptr);
};
