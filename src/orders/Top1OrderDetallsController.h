#pragma once

#include "orders/OrderDetailsSummaryController.h"

// The detail screen of self-drive orders (service type 3).
class Top1OrderDetallsController : public OrderDetailsSummaryController
{
    Q_OBJECT
public:
    explicit Top1OrderDetallsController(QObject* parent = nullptr);
};
