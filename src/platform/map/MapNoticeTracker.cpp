#include "platform/map/MapNoticeTracker.h"

#include "platform/base/AppConfig.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

#include <QList>
#include <QPainter>
#include <QWidget>

MapNoticeTracker::MapNoticeTracker(QWidget* map)
    : m_map(map)
{
}

QString MapNoticeTracker::text()
{
    return AppConfig::value(QStringLiteral("map.attribution"), QStringLiteral("© OpenStreetMap contributors"));
}

QRectF MapNoticeTracker::rect() const
{
    const QString words = text();
    if (words.isEmpty())
        return QRectF();
    const QFontMetricsF metrics(UIFont::systemFontOfSize(9));
    // The part of the map its ancestors (the window at last) leave on screen.
    QRectF shown = m_map->rect();
    for (const QWidget* outer = m_map->parentWidget(); outer; outer = outer->parentWidget())
        shown &= QRectF(outer->rect()).translated(QPointF(m_map->mapFrom(outer, QPoint(0, 0))));
    if (shown.isEmpty())
        return QRectF();
    const qreal boxWidth = metrics.horizontalAdvance(words) + 8;
    const qreal boxHeight = metrics.height() + 2;
    QRectF box(shown.right() - boxWidth, shown.bottom() - boxHeight, boxWidth, boxHeight);
    // Whatever is drawn after the map at its level or at any level above (a bar, a button, a
    // panel at the foot) covers it there; the notice moves up above each.
    QList<QRectF> covers;
    const QWidget* top = m_map->window();
    for (const QWidget* level = m_map; level->parentWidget() && !level->isWindow(); level = level->parentWidget()) {
        const QObjectList siblings = level->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(level)) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings.at(i));
            // A faded-out menu is there but shows nothing.
            if (!above || above->isHidden() || above->isWindow() || ViewExt::alpha(above) < 0.01)
                continue;
            const QRectF cover
                = QRectF(above->rect()).translated(QPointF(m_map->mapFrom(top, above->mapTo(top, QPoint(0, 0)))));
            // One that covers the map's top too hides all of it; nowhere is better.
            if (cover.top() > shown.top())
                covers.append(cover);
        }
    }
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRectF& cover : covers) {
            if (cover.intersects(box) && cover.top() - boxHeight >= shown.top()) {
                box.moveBottom(cover.top());
                moved = true;
            }
        }
    }
    return box;
}

void MapNoticeTracker::draw(QPainter& painter)
{
    const QRectF box = rect();
    m_drawn = box;
    if (box.isEmpty())
        return;
    painter.setFont(UIFont::systemFontOfSize(9));
    painter.fillRect(box, QColor(255, 255, 255, 170));
    painter.setPen(QColor(60, 60, 60));
    painter.drawText(box, Qt::AlignCenter, text());
}

void MapNoticeTracker::follow()
{
    if (rect() != m_drawn)
        m_map->update();
}
