/*
 * Draws the symbols of a map as small images: a position dot, pins, plates for text and a locating
 * cross-hair. The one public function hands draw a name, a size in points and a painting routine
 * for each image, and draw makes the canvas and writes the file. Shapes that come in variants are
 * helpers taking their size and colours, so the size given to a helper has to agree with the one
 * given to draw. The output folder must be set before the function is called.
 */
#include "ImageDrawing.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace
{
const QColor kSlate(46, 64, 86);
const QColor kSlateDark(30, 44, 62);
const QColor kResultMapImagesOrange(238, 132, 5);
const QColor kRed(226, 62, 48);

// One half of a shop's bubble: rounded on its outer side only, so the two halves meet flat.
void bubbleHalf(QPainter& p, qreal w, qreal h, bool left, const QColor& top, const QColor& bottom, const QColor& edge)
{
    const qreal r = 6;
    QPainterPath shape;
    if (left) {
        // The flat side lies exactly on the image's border while the other sides are inset by half
        // a point. Half of the outline there falls outside and is cut off, so two halves side by
        // side show a seam of one point in all.
        shape.moveTo(w, 0.5);
        shape.lineTo(r, 0.5);
        shape.quadTo(0.5, 0.5, 0.5, r);
        shape.lineTo(0.5, h - r);
        shape.quadTo(0.5, h - 0.5, r, h - 0.5);
        shape.lineTo(w, h - 0.5);
    } else {
        shape.moveTo(0, 0.5);
        shape.lineTo(w - r, 0.5);
        shape.quadTo(w - 0.5, 0.5, w - 0.5, r);
        shape.lineTo(w - 0.5, h - r);
        shape.quadTo(w - 0.5, h - 0.5, w - r, h - 0.5);
        shape.lineTo(0, h - 0.5);
    }
    shape.closeSubpath();
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(edge, 1));
    p.setBrush(g);
    p.drawPath(shape);
}

// A map marker: a round head on a point, its tip at the bottom middle.
void marker(QPainter& p, qreal w, qreal h, const QColor& color)
{
    // Leaves a point free on either side for the outline. For a width of 22 the radius is 10 and
    // the head spans 1 to 21 about the centre (11, 11).
    const qreal r = w / 2 - 1;
    QPainterPath shape;
    shape.moveTo(w / 2, h - 1);
    // At 22 x 32 this runs from the tip (11, 31) to (1, 11), the left end of the head, bending
    // through (7, 20) and (1, 16).
    shape.cubicTo(w / 2 - r * 0.4, h - r * 1.2, 1, r * 1.6, 1, r + 1);
    // Starts at 180 degrees, where the curve has just ended, so no joining line appears. The
    // negative sweep goes clockwise over the top to the right end, and the next curve mirrors the
    // first back to the tip.
    shape.arcTo(QRectF(1, 1, 2 * r, 2 * r), 180, -180);
    shape.cubicTo(w - 1, r * 1.6, w / 2 + r * 0.4, h - r * 1.2, w / 2, h - 1);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, color.lighter(120));
    g.setColorAt(1, color.darker(115));
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(g);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(w / 2, r + 1), r * 0.42, r * 0.42);
}
} // namespace

void drawResultMapImages()
{
    draw(QStringLiteral("ball"), 22, 22, [](QPainter& p) {
        // The halo has faded to nothing at radius 11, the border of the image, so no rim shows.
        QRadialGradient halo(QPointF(11, 11), 11);
        halo.setColorAt(0, QColor(30, 130, 250, 90));
        halo.setColorAt(1, QColor(30, 130, 250, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(QRectF(0, 0, 22, 22));
        p.setPen(QPen(Qt::white, 2.5));
        p.setBrush(QColor(30, 130, 250));
        p.drawEllipse(QPointF(11, 11), 6, 6);
    });
    draw(QStringLiteral("icon_map_mark"), 22, 32, [](QPainter& p) { marker(p, 22, 32, kRed); });
    draw(QStringLiteral("icon_map_mark2"), 40, 29, [](QPainter& p) {
        QLinearGradient g(0, 0, 0, 29);
        g.setColorAt(0, QColor(58, 136, 230));
        g.setColorAt(1, QColor(28, 98, 196));
        p.setPen(QPen(QColor(20, 76, 160), 1));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0.5, 0.5, 39, 27), 6, 6);
    });
    // The bubble is drawn 27 high in an image of 29, which leaves two clear points below it. Both
    // halves must keep the same height to meet.
    draw(QStringLiteral("Mapmarked3"), 24, 29,
        [](QPainter& p) { bubbleHalf(p, 24, 27, true, kSlate.lighter(125), kSlate, kSlateDark); });
    draw(QStringLiteral("Mapmarked4"), 24, 29,
        [](QPainter& p) { bubbleHalf(p, 24, 27, false, Qt::white, QColor(246, 242, 236), QColor(196, 180, 160)); });
    draw(QStringLiteral("SearchMap-Locate"), 22, 22, [](QPainter& p) {
        p.setPen(QPen(kResultMapImagesOrange, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(11, 11), 6.5, 6.5);
        // The ticks end half a point inside the ring, whose radius of 6.5 puts it 4.5 from the
        // border, so no gap shows between them.
        for (const QLineF& tick :
            {QLineF(11, 1, 11, 5), QLineF(11, 17, 11, 21), QLineF(1, 11, 5, 11), QLineF(17, 11, 21, 11)})
            p.drawLine(tick);
        p.setPen(Qt::NoPen);
        p.setBrush(kResultMapImagesOrange);
        p.drawEllipse(QPointF(11, 11), 2.5, 2.5);
    });
}
