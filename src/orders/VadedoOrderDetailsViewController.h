#pragma once

#include "orders/OrderDetailsSummaryController.h"

// The detail screen of every other service type.
class VadedoOrderDetailsViewController : public OrderDetailsSummaryController
{
    Q_OBJECT
public:
    explicit VadedoOrderDetailsViewController(QObject* parent = nullptr);
};
