#include "orders/Top1OrderDetallsController.h"

Top1OrderDetallsController::Top1OrderDetallsController(QObject* parent)
    : OrderDetailsSummaryController(parent)
{
}
