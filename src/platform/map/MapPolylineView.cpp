#include "platform/map/MapPolylineView.h"

#include "platform/map/models/MapPolyline.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace
{
// Stroking a wide line costs with the number of edges it crosses at once; short runs keep
// that small on long routes.
constexpr qsizetype kRunLength = 64;
} // namespace

MapPolylineView::MapPolylineView(MapPolyline* polyline)
    : MapOverlayView(polyline)
{
}

void MapPolylineView::drawOverlay(QPainter& painter, const QPolygonF& points) const
{
    if (points.size() < 2 || !painter.device())
        return;
    const double margin = m_lineWidth + 2;
    const QRectF visible(0, 0, painter.device()->width(), painter.device()->height());
    const QRect area
        = points.boundingRect().adjusted(-margin, -margin, margin, margin).intersected(visible).toAlignedRect();
    if (area.isEmpty())
        return;
    // Drawn opaque in runs onto a layer of its own, which then shows at the stroke's alpha: the
    // runs meet without darker joints, however they overlap.
    const qreal ratio = painter.device()->devicePixelRatioF();
    QImage layer(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    QPainter stroke(&layer);
    stroke.setRenderHint(QPainter::Antialiasing);
    stroke.translate(-area.topLeft());
    QColor opaque = m_strokeColor;
    opaque.setAlpha(255);
    stroke.setPen(QPen(opaque, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    stroke.setBrush(Qt::NoBrush);
    for (qsizetype start = 0; start + 1 < points.size(); start += kRunLength)
        stroke.drawPolyline(
            points.constData() + start, static_cast<int>(std::min(kRunLength + 1, points.size() - start)));
    stroke.end();
    painter.save();
    painter.setOpacity(painter.opacity() * m_strokeColor.alphaF());
    painter.drawImage(area.topLeft(), layer);
    painter.restore();
}
