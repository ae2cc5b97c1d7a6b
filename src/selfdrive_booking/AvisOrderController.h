#pragma once

#include "selfdrive_booking/OrderFormController.h"

// The order form of Avis (company 16): for now the shared shell with the store rows; booking sends nothing yet.
class AvisOrderController : public OrderFormController
{
    Q_OBJECT
public:
    explicit AvisOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
