#pragma once

#include "platform/map/models/MapCoordinate.h"

#include <QString>

// One manoeuvre of a driving or walking route: where it happens, what to do there, and the
// heading after it in units of 30° clockwise from north (0 to 11).
struct MapRouteStep {
    MapCoordinate pt;
    QString content;
    int direction = 0;
};
