#pragma once

#include "platform/map/models/MapCoordinate.h"
#include "platform/map/models/MapRouteStep.h"

#include <QList>
#include <QString>

// A stretch of a plan: a drive or a walk, with its points in one or more series and its
// steps. Type 0 and 2 are on foot, 1 by car.
struct MapRoute {
    enum Type { Walk = 0, Drive = 1, WalkBetweenStops = 2 };

    QList<QList<MapCoordinate>> pointSeries;
    QList<MapRouteStep> steps;
    int type = Walk;
    int distance = 0;
    QString tip;

    int numberOfSeries() const { return static_cast<int>(pointSeries.size()); }
    int pointCountOfSeries(int index) const { return static_cast<int>(pointSeries.value(index).size()); }
};
