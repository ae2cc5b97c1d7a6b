/*
 * Scales a view's rectangle to device pixels, from its global origin or its place in the window.
 */
#include "ScreenPixels.h"

#include <QPointF>
#include <QWidget>

QRect ScreenPixels::onScreen(const QWidget* view, const QRectF& rect)
{
    const qreal scale = view->window()->devicePixelRatioF();
    const QPointF topLeft = QPointF(view->mapToGlobal(QPoint(0, 0))) + rect.topLeft();
    // Rounds outwards: a left edge of 10.25 and width 5 at scale 2 cover pixels 20 to 30.
    return QRectF(topLeft * scale, rect.size() * scale).toAlignedRect();
}

QRect ScreenPixels::inWindowPicture(const QWidget* view, const QRectF& rect)
{
    const qreal scale = view->window()->devicePixelRatioF();
    const QPointF topLeft = QPointF(view->mapTo(view->window(), QPoint(0, 0))) + rect.topLeft();
    return QRectF(topLeft * scale, rect.size() * scale).toAlignedRect();
}
