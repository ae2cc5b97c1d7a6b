#pragma once

#include "orders/OrderStepView_header.h"

// The chauffeur page's header: the self-drive header under its own interface file,
// "DaijiaOrderStepView_header".
class DaijiaOrderStepView_header : public OrderStepView_header
{
    Q_OBJECT
public:
    explicit DaijiaOrderStepView_header(QWidget* parent = nullptr);

    // The first object of the interface file "DaijiaOrderStepView_header", or null.
    static DaijiaOrderStepView_header* loadFromNib();
};
