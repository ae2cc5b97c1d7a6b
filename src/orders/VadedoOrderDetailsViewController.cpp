#include "orders/VadedoOrderDetailsViewController.h"

VadedoOrderDetailsViewController::VadedoOrderDetailsViewController(QObject* parent)
    : OrderDetailsSummaryController(parent)
{
}
