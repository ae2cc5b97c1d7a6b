#include "platform/map/models/MapCoordinate.h"

#include <QGeoCoordinate>

double MapCoordinate::distanceTo(const MapCoordinate& other) const
{
    return QGeoCoordinate(latitude, longitude).distanceTo(QGeoCoordinate(other.latitude, other.longitude));
}
