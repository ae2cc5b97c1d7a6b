#pragma once

#include "platform/map/models/MapCoordinate.h"
#include "platform/map/models/MapPlanNode.h"

#include <QList>
#include <QString>

// A ride on one bus or rail line within a transit plan.
struct MapLine {
    enum Type { Bus = 0, Rail = 1 };

    QString title;
    QString tip;
    int type = Bus;
    // Stops passed from getting on to getting off.
    int viaStopsNum = 0;
    QList<MapCoordinate> points;
    MapPlanNode getOnStop;
    MapPlanNode getOffStop;
};
