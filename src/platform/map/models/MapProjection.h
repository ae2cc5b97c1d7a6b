#pragma once

#include "platform/map/models/MapCoordinate.h"

#include <QPointF>
#include <QRect>

// Web Mercator as the XYZ raster tiles draw it: at zoom z the world is a square of
// 256 * 2^z pixels, x growing east from 180° W, y growing south from the top latitude.
// Coordinates here are the tiles' own (WGS-84).
class MapProjection
{
public:
    static constexpr int kTileSize = 256;
    // Beyond this the projection runs off to infinity; latitudes are held inside it.
    static constexpr double kMaxLatitude = 85.05112877980659;

    static double worldSize(double zoom);
    static double clampLatitude(double latitude);
    // Longitudes outside -180..180 come back into it.
    static double wrapLongitude(double longitude);

    // World pixels at the zoom; the latitude is clamped first.
    static QPointF pointForCoordinate(const MapCoordinate& coordinate, double zoom);
    static MapCoordinate coordinateForPoint(const QPointF& point, double zoom);

    // The tiles of one zoom level that cover a rectangle of world pixels at that level,
    // as columns and rows (columns may run past the world's edge; rows are cut to it).
    static QRect tilesCovering(const QRectF& worldRect, int tileZoom);
    // The column folded into 0 .. 2^zoom - 1.
    static int wrapTileX(int x, int tileZoom);
};
