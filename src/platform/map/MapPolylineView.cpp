#include "platform/map/MapPolylineView.h"

#include "platform/map/models/MapPolyline.h"

#include <QPainter>

MapPolylineView::MapPolylineView(MapPolyline* polyline)
    : MapOverlayView(polyline)
{
}

void MapPolylineView::drawOverlay(QPainter& painter, const QPolygonF& points) const
{
    if (points.size() < 2)
        return;
    painter.setPen(QPen(m_strokeColor, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points);
}
