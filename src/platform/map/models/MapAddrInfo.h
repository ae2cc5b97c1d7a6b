#pragma once

#include "platform/map/models/MapCoordinate.h"

#include <QString>

// The answer to a geocoding or reverse geocoding: the point and its address, and which of
// the two asked for it.
struct MapAddrInfo {
    enum Kind { Geocode = 0, ReverseGeocode = 1 };

    MapCoordinate geoPt;
    QString strAddr;
    Kind kind = Geocode;
};
