#pragma once

#include "platform/base/WeakRef.h"
#include "platform/map/models/MapOverlay.h"

#include <QPolygonF>

class QPainter;

// How a map draws one overlay; the map asks its delegate for it once and keeps it.
class MapOverlayView
{
public:
    explicit MapOverlayView(MapOverlay* overlay);
    virtual ~MapOverlayView() = default;

    MapOverlay* overlay() const { return m_overlay.get(); }
    // The overlay's points, already placed in the map's view.
    virtual void drawOverlay(QPainter& painter, const QPolygonF& points) const = 0;

private:
    WeakRef<MapOverlay> m_overlay;
};
