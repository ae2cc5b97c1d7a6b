#pragma once

#include "overseas/models/FilterAction.h"

#include <QString>
#include <QVariant>

// The car list's matcher: "car_model" and "transmission" by a part of their text, "seat" and
// "price" (the daily price in yuan) by a range "low,high" where "+" leaves a side open; a
// value "" and any other key let every car through. A selection that is no list lets none.
class SearchFilterAction : public FilterAction
{
public:
    CarList& filterFrom(CarList& cars, const QVariant& set) override;

    // matchForm:withSet: the car meets every entry of the selection.
    static bool matchForm(const CarInfoWModel& car, const QVariantList& set);
    // isInRange:withRange: the leading whole number of the value lies in the range; a range
    // without two parts holds nothing.
    static bool isInRange(const QString& value, const QString& range);
    // intervalLeft:: -1 for "+,high", 1 for "low,+", 0 for "low,high".
    static int intervalLeft(const QString& first, const QString& second);
};
