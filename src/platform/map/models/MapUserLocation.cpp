/*
 * Keeps the latest fix even when invalid, but moves the point only for a valid one.
 */
#include "platform/map/models/MapUserLocation.h"

MapUserLocation::MapUserLocation(QObject* parent)
    : QObject(parent)
{
}

void MapUserLocation::setLocation(const QGeoPositionInfo& location)
{
    m_location = location;
    if (location.isValid())
        m_coordinate = MapCoordinate{location.coordinate().latitude(), location.coordinate().longitude()};
}
