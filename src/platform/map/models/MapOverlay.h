#pragma once

#include "platform/base/Trackable.h"
#include "platform/map/models/MapCoordinate.h"

#include <QList>

// Anything a map draws over its tiles along coordinates; the owner keeps it alive.
class MapOverlay : public virtual Trackable
{
public:
    virtual const QList<MapCoordinate>& points() const = 0;
};
