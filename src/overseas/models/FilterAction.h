#pragma once

#include "overseas/models/CarInfoWModel.h"

#include <QList>
#include <QVariant>

#include <memory>

// Narrows a list of cars abroad by the filter screen's selection.
class FilterAction
{
public:
    using CarList = QList<std::shared_ptr<CarInfoWModel>>;

    virtual ~FilterAction() = default;
    // filterFrom:withSet: keeps in the list, in their order, only the cars the selection
    // (a list of one-entry dictionaries) lets through, and answers the same list.
    virtual CarList& filterFrom(CarList& cars, const QVariant& set) = 0;
};
