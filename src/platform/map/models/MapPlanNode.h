#pragma once

#include "platform/map/models/MapCoordinate.h"

#include <QString>

// One end of a route search, or a stop of a line: a name, a point, or both. A node with a
// name only is looked up before the route is searched.
struct MapPlanNode {
    QString name;
    MapCoordinate pt;
    bool hasPoint = false;

    static MapPlanNode named(const QString& name) { return MapPlanNode{name, MapCoordinate(), false}; }
    static MapPlanNode at(const MapCoordinate& pt, const QString& name = QString())
    {
        return MapPlanNode{name, pt, true};
    }
    // Either a point that is not 0, 0, or a name that is not blank.
    bool isUsable() const { return (hasPoint && !pt.isZero() && pt.isValid()) || !name.trimmed().isEmpty(); }
};
