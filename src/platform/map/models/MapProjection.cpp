/*
 * Converts between degrees, world pixels and tile indices with pure functions that share no state.
 * Pixels have meaning only together with the zoom they were computed for, so both directions need
 * the same one. Rows stop at the world's edge, while columns may run past it until wrapTileX()
 * folds them.
 */
#include "platform/map/models/MapProjection.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>

using std::numbers::pi;

double MapProjection::worldSize(double zoom)
{
    // The zoom may be fractional: 1 gives 512 pixels, 1.5 about 724.
    return kTileSize * std::exp2(zoom);
}

double MapProjection::clampLatitude(double latitude)
{
    return std::clamp(latitude, -kMaxLatitude, kMaxLatitude);
}

double MapProjection::wrapLongitude(double longitude)
{
    // Returned early so that 180 stays 180; the fold below would make it -180. 190 becomes -170
    // and -190 becomes 170.
    if (longitude >= -180 && longitude <= 180)
        return longitude;
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0)
        wrapped += 360.0;
    return wrapped - 180.0;
}

QPointF MapProjection::pointForCoordinate(const MapCoordinate& coordinate, double zoom)
{
    const double size = worldSize(zoom);
    const double latitude = clampLatitude(coordinate.latitude) * pi / 180.0;
    // The longitude is not wrapped: 190 lies past the east edge.
    const double x = (coordinate.longitude + 180.0) / 360.0 * size;
    const double y = (1.0 - std::log(std::tan(latitude) + 1.0 / std::cos(latitude)) / pi) / 2.0 * size;
    return QPointF(x, y);
}

MapCoordinate MapProjection::coordinateForPoint(const QPointF& point, double zoom)
{
    const double size = worldSize(zoom);
    const double y = std::clamp(point.y(), 0.0, size);
    MapCoordinate coordinate;
    coordinate.longitude = point.x() / size * 360.0 - 180.0;
    coordinate.latitude = std::atan(std::sinh(pi * (1.0 - 2.0 * y / size))) * 180.0 / pi;
    return coordinate;
}

QRect MapProjection::tilesCovering(const QRectF& worldRect, int tileZoom)
{
    const int tiles = 1 << tileZoom;
    const int left = static_cast<int>(std::floor(worldRect.left() / kTileSize));
    // The small subtraction keeps an edge that lies on a tile border from taking in the next tile:
    // 0 to 512 covers columns 0 and 1.
    const int right = static_cast<int>(std::floor((worldRect.right() - 1e-9) / kTileSize));
    const int top = std::max(0, static_cast<int>(std::floor(worldRect.top() / kTileSize)));
    const int bottom = std::min(tiles - 1, static_cast<int>(std::floor((worldRect.bottom() - 1e-9) / kTileSize)));
    if (right < left || bottom < top)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

int MapProjection::wrapTileX(int x, int tileZoom)
{
    const int tiles = 1 << tileZoom;
    // The remainder keeps the sign of x: at zoom 2, -1 gives -1 and then 3.
    const int folded = x % tiles;
    return folded < 0 ? folded + tiles : folded;
}
