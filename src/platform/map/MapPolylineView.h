#pragma once

#include "platform/map/MapOverlayView.h"

#include <QColor>

class MapPolyline;

// A polyline drawn with a stroke colour and width; the fill colour shows only where the line
// closes on itself.
class MapPolylineView : public MapOverlayView
{
public:
    explicit MapPolylineView(MapPolyline* polyline);

    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color) { m_fillColor = color; }
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor& color) { m_strokeColor = color; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { m_lineWidth = width; }

    void drawOverlay(QPainter& painter, const QPolygonF& points) const override;

private:
    QColor m_fillColor;
    QColor m_strokeColor = QColor(0, 0, 255, 180);
    double m_lineWidth = 1;
};
