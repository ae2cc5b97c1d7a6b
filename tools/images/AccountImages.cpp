// The images of the account screens: the pressed tick box, the two sign-in kits' buttons and
// the round check box of a driver row.
#include "ImageDrawing.h"

#include <QPainterPath>

namespace
{
// A round badge of the kit's colour with its mark in white.
void kitBadge(QPainter& p, const QColor& color, const std::function<void(QPainter&)>& mark)
{
    p.setPen(QPen(color.darker(120), 1));
    p.setBrush(color);
    p.drawEllipse(QRectF(1.5, 1.5, 47, 47));
    mark(p);
}

// A chat bubble: a rounded body with its tail at the upper edge of the side it speaks from,
// all inside the top cap, so that stretching leaves the tail whole.
void chatBubble(QPainter& p, qreal w, qreal h, bool tailRight, const QColor& fill, const QColor& edge)
{
    const qreal tail = 7;
    const QRectF body
        = tailRight ? QRectF(0.5, 0.5, w - tail - 1, h - 1) : QRectF(tail + 0.5, 0.5, w - tail - 1, h - 1);
    QPainterPath path;
    path.addRoundedRect(body, 9, 9);
    QPainterPath point;
    if (tailRight)
        point.addPolygon(
            QPolygonF({QPointF(body.right() - 2, 8), QPointF(w - 0.5, 11), QPointF(body.right() - 2, 15)}));
    else
        point.addPolygon(QPolygonF({QPointF(body.left() + 2, 8), QPointF(0.5, 11), QPointF(body.left() + 2, 15)}));
    path = path.united(point);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawPath(path);
}
} // namespace

void drawAccountImages()
{
    // A driver row's check box: an empty ring, and the ring filled with a white tick.
    draw(QStringLiteral("checkbox_unselected"), 30, 30, [](QPainter& p) {
        p.setPen(QPen(QColor(170, 170, 170), 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(4, 4, 22, 22));
    });
    draw(QStringLiteral("checkbox_selected"), 30, 30, [](QPainter& p) {
        p.setPen(QPen(QColor(214, 96, 0), 1.5));
        p.setBrush(QColor(255, 128, 0));
        p.drawEllipse(QRectF(4, 4, 22, 22));
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(9.5, 15.5), QPointF(13.5, 19.5), QPointF(20.5, 11)}));
    });
    // The tick box while a finger is on it: the empty box, pressed in.
    draw(QStringLiteral("checkbox_term_clicked"), 27, 27, [](QPainter& p) {
        p.setPen(QPen(QColor(140, 140, 140), 1));
        p.setBrush(QColor(222, 222, 222));
        p.drawRoundedRect(QRectF(3.5, 3.5, 20, 20), 4, 4);
    });
    // A penguin's face for QQ.
    draw(QStringLiteral("qq(1)"), 50, 50, [](QPainter& p) {
        kitBadge(p, QColor(18, 150, 219), [](QPainter& q) {
            q.setPen(Qt::NoPen);
            q.setBrush(Qt::white);
            q.drawEllipse(QRectF(14, 9, 22, 28));
            q.setBrush(QColor(30, 30, 30));
            q.drawEllipse(QRectF(19, 16, 4, 6));
            q.drawEllipse(QRectF(27, 16, 4, 6));
            q.setBrush(QColor(255, 190, 0));
            q.drawEllipse(QRectF(20, 23, 10, 5));
            q.setBrush(QColor(230, 40, 40));
            q.drawRoundedRect(QRectF(14, 30, 22, 4), 2, 2);
        });
    });
    // An eye with its rays for Weibo.
    draw(QStringLiteral("weibo"), 50, 50, [](QPainter& p) {
        kitBadge(p, QColor(230, 22, 45), [](QPainter& q) {
            q.setPen(Qt::NoPen);
            q.setBrush(Qt::white);
            q.drawEllipse(QRectF(11, 20, 26, 18));
            q.setBrush(QColor(30, 30, 30));
            q.drawEllipse(QRectF(18, 25, 9, 9));
            q.setPen(QPen(QColor(255, 190, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
            q.setBrush(Qt::NoBrush);
            QPainterPath rays;
            rays.arcMoveTo(QRectF(25, 8, 16, 16), 90);
            rays.arcTo(QRectF(25, 8, 16, 16), 90, -90);
            q.drawPath(rays);
        });
    });
    // The feedback conversation's bubbles: the user's on the right (left cap 15, top cap 16),
    // the service's on the left (left cap 21, top cap 16).
    draw(
        QStringLiteral("bubble_1"), 30, 34,
        [](QPainter& p) { chatBubble(p, 30, 34, true, QColor(178, 232, 120), QColor(130, 190, 80)); }, true);
    draw(
        QStringLiteral("bubble_2"), 36, 34,
        [](QPainter& p) { chatBubble(p, 36, 34, false, Qt::white, QColor(200, 200, 200)); }, true);
}
