#pragma once

#include "selfdrive_booking/OrderFormController.h"

// The order form of Avis (company 16), for now the shared summary of what is booked.
class AvisOrderController : public OrderFormController
{
    Q_OBJECT
public:
    explicit AvisOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent = nullptr);
};
