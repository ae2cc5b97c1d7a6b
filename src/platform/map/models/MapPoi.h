#pragma once

#include "platform/map/models/MapCoordinate.h"

#include <QString>

// A place found near a point.
struct MapPoi {
    QString name;
    QString address;
    QString phone;
    MapCoordinate pt;
    // From the centre of the search, in metres.
    double distance = 0;
};
