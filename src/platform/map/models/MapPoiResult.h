#pragma once

#include "platform/map/models/MapPoi.h"

#include <QList>

// One page of places near a point, nearest first.
struct MapPoiResult {
    QList<MapPoi> poiInfoList;
    // From 0.
    int pageIndex = 0;
    int pageNum = 0;
    int totalPoiNum = 0;
};
