/*
 * Builds lines that hold their own list of points, so a caller's buffer may go after the call.
 */
#include "platform/map/models/MapPolyline.h"

MapPolyline::MapPolyline(const QList<MapCoordinate>& points, QObject* parent)
    : QObject(parent)
    , m_points(points)
{
}

MapPolyline* MapPolyline::polylineWithCoordinates(const MapCoordinate* coordinates, int count, QObject* parent)
{
    QList<MapCoordinate> points;
    // A null buffer or a count below 1 gives an empty line.
    if (coordinates && count > 0)
        points = QList<MapCoordinate>(coordinates, coordinates + count);
    return new MapPolyline(points, parent);
}
