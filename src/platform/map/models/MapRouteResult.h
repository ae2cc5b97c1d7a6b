#pragma once

#include "platform/map/models/MapPlanNode.h"
#include "platform/map/models/MapRoutePlan.h"

#include <QList>

// The answer to a route search: the plans found, and the two ends as the search placed them.
struct MapRouteResult {
    MapPlanNode startNode;
    MapPlanNode endNode;
    QList<MapRoutePlan> plans;
};
