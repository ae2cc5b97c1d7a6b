#pragma once

#include "platform/map/models/MapOverlay.h"

#include <QObject>

// A line through a run of coordinates, drawn by the overlay view the map's delegate gives it.
class MapPolyline : public QObject, public MapOverlay
{
    Q_OBJECT
public:
    explicit MapPolyline(const QList<MapCoordinate>& points = {}, QObject* parent = nullptr);
    // The line through the first count coordinates of the buffer.
    static MapPolyline* polylineWithCoordinates(const MapCoordinate* coordinates, int count, QObject* parent = nullptr);

    const QList<MapCoordinate>& points() const override { return m_points; }
    int pointCount() const { return static_cast<int>(m_points.size()); }

private:
    QList<MapCoordinate> m_points;
};
