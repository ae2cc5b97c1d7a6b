#pragma once

#include "platform/map/models/MapCoordinate.h"

// What a map shows: a centre and the spans of latitude and longitude around it, in degrees.
struct MapRegion {
    MapCoordinate center;
    double latitudeDelta = 0;
    double longitudeDelta = 0;

    // The region around the centre that spans the given distances north-south and east-west.
    static MapRegion makeWithDistance(const MapCoordinate& center, double latitudinalMeters, double longitudinalMeters);

    friend bool operator==(const MapRegion& a, const MapRegion& b)
    {
        return a.center == b.center && a.latitudeDelta == b.latitudeDelta && a.longitudeDelta == b.longitudeDelta;
    }
};
