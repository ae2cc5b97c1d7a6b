#include "platform/map/models/MapCoordinate.h"

#include <QGeoCoordinate>

double MapCoordinate::distanceTo(const MapCoordinate& other) const
{
    return QGeoCoordinate(latitude, longitude).distanceTo(QGeoCoordinate(other.latitude, other.longitude));
}

double MapCoordinate::toSinglePrecision(double value)
{
    // Through memory: GCC 12's block vectoriser folds a pair of double-float-double
    // conversions into nothing, so the rounding must not be visible to it.
    volatile float single = static_cast<float>(value);
    return single;
}

MapCoordinate MapCoordinate::toSinglePrecision() const
{
    return MapCoordinate{toSinglePrecision(latitude), toSinglePrecision(longitude)};
}
