#pragma once

#include "platform/map/models/MapRouteResult.h"

#include <QByteArray>

// Replies of an OSRM server's "/route/v1/{profile}/" service (steps on, geometry as GeoJSON
// or as an encoded polyline), in its own datum (WGS-84). Coordinates there run longitude
// first. "NoRoute" and "NoSegment" are 100; any other code but "Ok" is 3.
class OsrmReader
{
public:
    // Fills the result's one plan and its two ends from the first route.
    static int parseRoute(const QByteArray& body, bool onFoot, MapRouteResult& result);
    // A [longitude, latitude] pair.
    static std::optional<MapCoordinate> lonLat(const QJsonValue& value);
};
