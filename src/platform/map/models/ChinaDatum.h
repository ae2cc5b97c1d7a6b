#pragma once

#include "platform/map/models/MapCoordinate.h"

// The mainland's map datum, GCJ-02, against WGS-84. The app's mainland coordinates (stores,
// the Google services, the position fix as the location manager hands it out) are GCJ-02;
// tiles and the open map services are WGS-84. Outside the mainland both are the same.
class ChinaDatum
{
public:
    // Inside the mainland's outline: Hong Kong, Macau, Taiwan and the neighbours are outside.
    static bool isInMainland(const MapCoordinate& coordinate);

    static MapCoordinate wgs84ToGcj02(const MapCoordinate& wgs);
    // Inverts the forward offset by iteration, well below a metre.
    static MapCoordinate gcj02ToWgs84(const MapCoordinate& gcj);

private:
    // The published offset at a WGS-84 point, in degrees.
    static MapCoordinate offsetAt(const MapCoordinate& wgs);
};
