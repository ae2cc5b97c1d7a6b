#pragma once

#include "platform/base/Trackable.h"
#include "platform/map/models/MapCoordinate.h"

#include <QString>

// Anything a map shows at one point: a store record, a route marker, a chosen place, the
// user's position. The map refers to it without owning it; its owner keeps it alive.
class MapAnnotation : public virtual Trackable
{
public:
    virtual MapCoordinate coordinate() const = 0;
    virtual QString title() const { return QString(); }
    virtual QString subtitle() const { return QString(); }
};
