#pragma once

#include "platform/map/models/MapCoordinate.h"
#include "platform/map/models/MapLine.h"
#include "platform/map/models/MapRoute.h"

#include <QList>

// One way from the start to the end. A transit plan has one more route than lines: the
// walks before, between and after the rides (route i comes before line i).
struct MapRoutePlan {
    int distance = 0;
    MapCoordinate startPt;
    MapCoordinate endPt;
    QList<MapRoute> routes;
    QList<MapLine> lines;
};
