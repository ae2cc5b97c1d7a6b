// The images of the store maps: the route lists' icons, and the map kit's markers, pins and
// callout button ("MapKit.bundle/images/").
#include "ImageDrawing.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace
{
const QColor kBlue(38, 120, 220);
const QColor kBlueDark(20, 80, 170);
const QColor kGreen(46, 170, 80);
const QColor kRed(220, 60, 50);

// The half-point inset keeps the 1-point edge, which is centred on its path, inside r. The corner
// radius is a fifth of the width, 8 for the 40-point badges, whatever the height.
void roundBadge(QPainter& p, const QRectF& r, const QColor& color)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, color.lighter(125));
    g.setColorAt(1, color);
    p.setPen(QPen(color.darker(130), 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), r.width() / 5, r.width() / 5);
}

void busGlyph(QPainter& p, const QRectF& r, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // In the 32-point square of icon_bus, which starts at 6,6, the body measures 19.2 points each
    // way from 12.4,10.8. It scales with r, but the corners, window insets and wheels are in fixed
    // points, so a much smaller r would squeeze the window out.
    const QRectF body(r.left() + r.width() * 0.2, r.top() + r.height() * 0.15, r.width() * 0.6, r.height() * 0.6);
    p.drawRoundedRect(body, 3, 3);
    // A white bus gets a blue window that looks cut out, since its callers put it on kBlue.
    p.setBrush(color == Qt::white ? kBlue : Qt::white);
    p.drawRect(QRectF(body.left() + 2, body.top() + 3, body.width() - 4, body.height() * 0.35));
    p.setBrush(color);
    p.drawEllipse(QPointF(body.left() + body.width() * 0.25, body.bottom() + 1.5), 2.2, 2.2);
    p.drawEllipse(QPointF(body.right() - body.width() * 0.25, body.bottom() + 1.5), 2.2, 2.2);
}

// Strokes an M in one line from the lower left foot to the lower right. The 25-point square of
// ic_plan_mode_1 at 5,5 gives legs at x 10.5 and 24.5 from y 11.25 to 23.75, with the middle
// dipping to 18.75; the pen stays 2.2 wide at any size.
void railGlyph(QPainter& p, const QRectF& r, const QColor& color)
{
    p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const qreal l = r.left() + r.width() * 0.22;
    const qreal w = r.width() * 0.56;
    const qreal t = r.top() + r.height() * 0.25;
    const qreal h = r.height() * 0.5;
    p.drawPolyline(QPolygonF(
        {QPointF(l, t + h), QPointF(l, t), QPointF(l + w / 2, t + h * 0.6), QPointF(l + w, t), QPointF(l + w, t + h)}));
}

// The coordinates are on a 44-unit grid scaled by the width of r alone, so r has to be square for
// the car to sit in it as drawn; at 44 points one unit is one point.
void carGlyph(QPainter& p, const QRectF& r, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const qreal x = r.left();
    const qreal y = r.top();
    const qreal s = r.width() / 44.0;
    QPainterPath body;
    body.moveTo(x + 7 * s, y + 28 * s);
    body.lineTo(x + 10 * s, y + 19 * s);
    body.quadTo(x + 12 * s, y + 14 * s, x + 17 * s, y + 14 * s);
    body.lineTo(x + 28 * s, y + 14 * s);
    body.quadTo(x + 32 * s, y + 14 * s, x + 34 * s, y + 19 * s);
    body.lineTo(x + 37 * s, y + 28 * s);
    body.lineTo(x + 37 * s, y + 31 * s);
    body.lineTo(x + 7 * s, y + 31 * s);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + 14 * s, y + 17 * s, 16 * s, 5 * s));
    // Darkening keeps the wheels apart from the body even when color is white, which turns grey
    // here.
    p.setBrush(color.darker(140));
    p.drawEllipse(QPointF(x + 13 * s, y + 32 * s), 3 * s, 3 * s);
    p.drawEllipse(QPointF(x + 31 * s, y + 32 * s), 3 * s, 3 * s);
}

// Uses the same 44-unit grid as carGlyph, with the pen width scaled too. The head is a filled
// circle; the torso, legs and arms are strokes with round caps, so that the limbs join without
// gaps.
void walkerGlyph(QPainter& p, const QRectF& r, const QColor& color)
{
    const qreal s = r.width() / 44.0;
    const QPointF o = r.topLeft();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(o + QPointF(23 * s, 9 * s), 3.5 * s, 3.5 * s);
    p.setPen(QPen(color, 3.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(o + QPointF(22 * s, 15 * s), o + QPointF(20 * s, 25 * s));
    p.drawPolyline(QPolygonF({o + QPointF(20 * s, 25 * s), o + QPointF(15 * s, 35 * s)}));
    p.drawPolyline(QPolygonF({o + QPointF(20 * s, 25 * s), o + QPointF(25 * s, 29 * s), o + QPointF(26 * s, 36 * s)}));
    p.drawPolyline(QPolygonF({o + QPointF(14 * s, 21 * s), o + QPointF(17 * s, 17 * s), o + QPointF(22 * s, 16 * s),
        o + QPointF(27 * s, 21 * s), o + QPointF(31 * s, 22 * s)}));
}

// A map pin: a round head on a needle whose tip is the bottom centre.
void pin(QPainter& p, const QColor& color, int w, int h)
{
    // At 24 by 38 the centre is x 12 and the radius 10, so the head covers y 1 to 21. Pass the
    // size of the picture as w and h, or the tip misses its lower edge.
    const qreal cx = w / 2.0;
    const qreal r = w / 2.0 - 2;
    p.setPen(QPen(QColor(60, 60, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
    // Drawn before the head, which hides its upper end. The 0.8 is half the pen width, so the
    // round cap ends at h.
    p.drawLine(QPointF(cx, r * 2), QPointF(cx, h - 0.8));
    QRadialGradient shine(QPointF(cx - r / 3, r - r / 3), r * 1.2);
    shine.setColorAt(0, color.lighter(170));
    shine.setColorAt(1, color.darker(115));
    p.setPen(QPen(color.darker(150), 1));
    p.setBrush(shine);
    p.drawEllipse(QPointF(cx, r + 1), r, r);
}

// A marker that stands on its point: a coloured drop with a white character.
void dropMarker(QPainter& p, const QColor& color, const QString& character)
{
    // The points are fixed for a picture about 26 wide and 34 high, with the tip at 13,33. Qt
    // counts angles anticlockwise, so the sweep of -180 runs from the left side over the top to
    // 25,12, where the right-hand curve begins.
    QPainterPath drop;
    drop.moveTo(13, 33);
    drop.cubicTo(5, 22, 1, 18, 1, 12);
    drop.arcTo(QRectF(1, 0, 24, 24), 180, -180);
    drop.cubicTo(25, 18, 21, 22, 13, 33);
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(color);
    p.drawPath(drop);
    p.setPen(Qt::white);
    p.setFont(font(13, true));
    // This box is centred on 13,12, the middle of the round head, so the character keeps clear of
    // the point.
    p.drawText(QRectF(1, 1, 24, 22), Qt::AlignCenter, character);
}

void stopMarker(QPainter& p, const QColor& color, bool rail)
{
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(color);
    // A circle of 20 with a 2-point edge fills the 22-point picture exactly.
    p.drawEllipse(QRectF(1, 1, 20, 20));
    if (rail)
        railGlyph(p, QRectF(3, 3, 16, 16), Qt::white);
    else
        busGlyph(p, QRectF(3, 3, 16, 16), Qt::white);
}

void drawAppImages()
{
    draw(QStringLiteral("List_RefreshBg"), 320, 60, [](QPainter& p) {
        QLinearGradient g(0, 0, 0, 60);
        g.setColorAt(0, QColor(250, 250, 250));
        g.setColorAt(1, QColor(228, 232, 236));
        p.fillRect(QRectF(0, 0, 320, 60), g);
        p.fillRect(QRectF(0, 59, 320, 1), QColor(200, 204, 210));
    });
    draw(QStringLiteral("icon_bus"), 44, 44, [](QPainter& p) {
        roundBadge(p, QRectF(2, 2, 40, 40), kBlue);
        busGlyph(p, QRectF(6, 6, 32, 32), Qt::white);
    });
    draw(QStringLiteral("icon_car"), 44, 44, [](QPainter& p) {
        roundBadge(p, QRectF(2, 2, 40, 40), QColor(240, 130, 30));
        // The car gets the whole picture because its grid already holds the margins around it.
        carGlyph(p, QRectF(0, 0, 44, 44), Qt::white);
    });
    draw(QStringLiteral("icon_walk"), 44, 44, [](QPainter& p) {
        roundBadge(p, QRectF(2, 2, 40, 40), kGreen);
        walkerGlyph(p, QRectF(0, 0, 44, 44), Qt::white);
    });
    // Red for rail and blue for bus are also the colours of marker_rail and marker_bus, so keep
    // the two sets in step.
    draw(QStringLiteral("ic_plan_mode_1"), 35, 35, [](QPainter& p) {
        roundBadge(p, QRectF(2, 2, 31, 31), kRed);
        railGlyph(p, QRectF(5, 5, 25, 25), Qt::white);
    });
    draw(QStringLiteral("ic_plan_mode_2"), 35, 35, [](QPainter& p) {
        roundBadge(p, QRectF(2, 2, 31, 31), kBlue);
        busGlyph(p, QRectF(5, 5, 25, 25), Qt::white);
    });
    draw(QStringLiteral("icon_nav_start"), 25, 35, [](QPainter& p) { dropMarker(p, kGreen, QStringLiteral("起")); });
    draw(QStringLiteral("icon_nav_end"), 25, 35, [](QPainter& p) { dropMarker(p, kRed, QStringLiteral("终")); });
    draw(QStringLiteral("bg_point"), 15, 15, [](QPainter& p) {
        p.setPen(QPen(QColor(180, 190, 200), 1));
        p.setBrush(QColor(90, 150, 220));
        p.drawEllipse(QRectF(3.5, 3.5, 8, 8));
    });
    draw(QStringLiteral("icon_center_point"), 22, 22, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        // Alpha 60 makes a faint halo, over which the opaque dot is then painted.
        p.setBrush(QColor(38, 120, 220, 60));
        p.drawEllipse(QRectF(0, 0, 22, 22));
        p.setPen(QPen(Qt::white, 2.5));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(5, 5, 12, 12));
    });
    // A plain stretchable button face; its caps are 5 points on every side.
    draw(QStringLiteral("btn_filter_normal"), 40, 35, [](QPainter& p) {
        QLinearGradient g(0, 0, 0, 35);
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(232, 234, 238));
        p.setPen(QPen(QColor(190, 194, 200), 1));
        p.setBrush(g);
        // The half-point inset and the radius of 4 stay within the 5-point caps, so stretching
        // leaves the corners whole.
        p.drawRoundedRect(QRectF(0.5, 0.5, 39, 34), 4, 4);
    });
}

void drawKitImages()
{
    const auto kit
        = [](const char* name) { return QStringLiteral("MapKit.bundle/images/") + QString::fromLatin1(name); };
    draw(kit("pin_red"), 24, 38, [](QPainter& p) { pin(p, kRed, 24, 38); });
    draw(kit("pin_green"), 24, 38, [](QPainter& p) { pin(p, kGreen, 24, 38); });
    draw(kit("pin_purple"), 24, 38, [](QPainter& p) { pin(p, QColor(150, 70, 200), 24, 38); });
    draw(kit("callout_detail"), 29, 31, [](QPainter& p) {
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(3.5, 4.5, 22, 22));
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(12.5, 10.5), QPointF(17.5, 15.5), QPointF(12.5, 20.5)}));
    });
    draw(kit("user_location"), 20, 20, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        // The shadow reaches down to y 19, while the disc with its white edge ends at 17.5, so a
        // thin strip shows below.
        p.drawEllipse(QRectF(2, 3, 16, 16));
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(QColor(30, 130, 250));
        p.drawEllipse(QRectF(3, 2, 14, 14));
    });
    draw(kit("marker_start"), 26, 34, [](QPainter& p) { dropMarker(p, kGreen, QStringLiteral("起")); });
    draw(kit("marker_end"), 26, 34, [](QPainter& p) { dropMarker(p, kRed, QStringLiteral("终")); });
    draw(kit("marker_bus"), 22, 22, [](QPainter& p) { stopMarker(p, kBlue, false); });
    draw(kit("marker_rail"), 22, 22, [](QPainter& p) { stopMarker(p, kRed, true); });
    // The step arrow points north; the map turns it to the step's heading.
    draw(kit("marker_direction"), 20, 20, [](QPainter& p) {
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(kBlueDark);
        p.drawEllipse(QRectF(1, 1, 18, 18));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The arrow is symmetrical about x 10 and the disc is centred in the picture, so a turn
        // about the middle leaves the disc in place.
        p.drawPolygon(QPolygonF({QPointF(10, 3.5), QPointF(15, 12), QPointF(11.2, 10.5), QPointF(11.2, 16),
            QPointF(8.8, 16), QPointF(8.8, 10.5), QPointF(5, 12)}));
    });
}
} // namespace

void drawMapImages()
{
    drawAppImages();
    // Saving an image does not create folders, so this one has to exist before drawKitImages
    // writes into it.
    QDir().mkpath(g_out + QStringLiteral("/MapKit.bundle/images"));
    drawKitImages();
}
