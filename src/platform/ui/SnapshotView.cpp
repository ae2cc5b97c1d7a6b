/*
 * Paints a fixed picture at a variable opacity; a changed value schedules a repaint.
 */
#include "platform/ui/SnapshotView.h"

#include <QPainter>

SnapshotView::SnapshotView(const QPixmap& picture, QWidget* parent)
    : QWidget(parent)
    , m_picture(picture)
{
    // Touches go on to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Sized in device-independent points: 200 pixels at ratio 2 make 100.
    resize(picture.deviceIndependentSize().toSize());
}

void SnapshotView::setOpacity(qreal opacity)
{
    if (qFuzzyCompare(opacity, m_opacity))
        return;
    m_opacity = opacity;
    update();
}

void SnapshotView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (m_opacity <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawPixmap(QPointF(0, 0), m_picture);
}
