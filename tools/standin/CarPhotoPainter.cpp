/*
 * Draws a stylised photo of a car in a given body colour, from one of three outside or two inside
 * views, and returns it as PNG bytes. paintPng lays down the background first, then lets one view
 * function paint over it. The shapes use absolute coordinates laid out for 640 x 480 and do not
 * follow kWidth and kHeight. The painter's pen and brush carry over from one shape to the next, so
 * the order of the calls matters within each view.
 */
#include "CarPhotoPainter.h"

#include "StandinReply.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace
{
const QColor kGlass(60, 80, 105);
const QColor kTyre(34, 34, 36);
const QColor kRim(190, 194, 200);
const QColor kTrim(40, 40, 44);

// A white studio wall over a grey floor, with the car's soft shadow.
void studio(QPainter& p, bool inside)
{
    QLinearGradient wall(0, 0, 0, CarPhotoPainter::kHeight);
    wall.setColorAt(0, inside ? QColor(70, 66, 62) : QColor(250, 250, 252));
    wall.setColorAt(0.62, inside ? QColor(48, 45, 42) : QColor(226, 228, 232));
    wall.setColorAt(1, inside ? QColor(30, 28, 26) : QColor(190, 192, 198));
    p.fillRect(QRect(0, 0, CarPhotoPainter::kWidth, CarPhotoPainter::kHeight), wall);
    // The inside views need no floor shadow, only the darker backdrop.
    if (inside)
        return;
    // The gradient's radius of 260 is half the ellipse's width of 520, so the shadow fades out
    // exactly at its left and right ends.
    QRadialGradient shadow(QPointF(320, 372), 260);
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QRectF(60, 340, 520, 64));
}

// The squeeze narrows only the horizontal radius, which makes the wheel look turned away: a radius
// of 36 at 0.7 is drawn about 25 wide and 36 high. The discs go from large to small, since each
// covers the middle of the one before.
void wheel(QPainter& p, QPointF centre, qreal radius, qreal squeeze = 1)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kTyre);
    p.drawEllipse(centre, radius * squeeze, radius);
    p.setBrush(kRim);
    p.drawEllipse(centre, radius * 0.62 * squeeze, radius * 0.62);
    p.setBrush(kTrim);
    p.drawEllipse(centre, radius * 0.16 * squeeze, radius * 0.16);
}

// Top and bottom are canvas heights, not shares of a shape, so callers pass the extent of the body
// they fill. Beyond them the end colours simply continue.
QLinearGradient paint(const QColor& body, qreal top, qreal bottom)
{
    QLinearGradient shine(0, top, 0, bottom);
    shine.setColorAt(0, body.lighter(135));
    shine.setColorAt(0.45, body);
    shine.setColorAt(1, body.darker(150));
    return shine;
}

// The shell's lower edge lies at y 330, where the wheels are centred; with a radius of 44 they
// reach 374, close to the middle of the shadow at 372.
void side(QPainter& p, const QColor& body)
{
    QPainterPath shell;
    shell.moveTo(70, 330);
    shell.cubicTo(60, 290, 80, 262, 140, 254);
    shell.lineTo(215, 248);
    shell.cubicTo(250, 200, 300, 176, 370, 176);
    shell.cubicTo(430, 176, 470, 200, 505, 246);
    shell.cubicTo(560, 252, 585, 270, 578, 330);
    shell.closeSubpath();
    p.setPen(QPen(body.darker(170), 2));
    p.setBrush(paint(body, 176, 330));
    p.drawPath(shell);
    QPainterPath glass;
    glass.moveTo(236, 248);
    glass.cubicTo(266, 208, 306, 190, 368, 190);
    glass.cubicTo(420, 190, 452, 208, 480, 246);
    glass.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kGlass);
    p.drawPath(glass);
    // The pillar goes over the glass to split it into two windows, and the door line below
    // continues from its middle at x 360.
    p.setBrush(body.darker(130));
    p.drawRect(QRectF(356, 190, 8, 58));
    p.setPen(QPen(body.darker(160), 1.5));
    p.drawLine(QPointF(360, 252), QPointF(360, 318));
    // Drawn last so that the wheels cover the lower edge of the shell.
    wheel(p, QPointF(176, 330), 44);
    wheel(p, QPointF(478, 330), 44);
}

void frontQuarter(QPainter& p, const QColor& body)
{
    QPainterPath shell;
    shell.moveTo(120, 340);
    shell.lineTo(110, 270);
    shell.cubicTo(150, 240, 190, 236, 240, 232);
    shell.cubicTo(270, 190, 320, 168, 400, 170);
    shell.cubicTo(460, 172, 500, 196, 530, 236);
    shell.cubicTo(560, 244, 572, 270, 566, 336);
    shell.closeSubpath();
    p.setPen(QPen(body.darker(170), 2));
    p.setBrush(paint(body, 168, 340));
    p.drawPath(shell);
    QPainterPath windscreen;
    windscreen.moveTo(252, 232);
    windscreen.cubicTo(282, 196, 326, 184, 388, 184);
    windscreen.lineTo(400, 236);
    windscreen.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kGlass);
    p.drawPath(windscreen);
    // The side window still uses the glass brush set for the windscreen.
    p.drawPolygon(QPolygonF({QPointF(410, 184), QPointF(470, 188), QPointF(510, 236), QPointF(418, 238)}));
    p.setBrush(QColor(250, 244, 210));
    p.drawEllipse(QRectF(118, 270, 44, 20));
    p.drawEllipse(QRectF(236, 272, 52, 20));
    p.setBrush(kTrim);
    p.drawRoundedRect(QRectF(166, 292, 66, 26), 6, 6);
    // The front wheel is smaller and squeezed because it is seen at an angle, while the rear one
    // is shown full on.
    wheel(p, QPointF(200, 344), 36, 0.7);
    wheel(p, QPointF(486, 338), 40);
}

void rear(QPainter& p, const QColor& body)
{
    p.setPen(QPen(body.darker(170), 2));
    p.setBrush(paint(body, 170, 340));
    p.drawRoundedRect(QRectF(150, 230, 340, 110), 28, 28);
    QPainterPath roof;
    roof.moveTo(190, 236);
    roof.cubicTo(210, 186, 250, 170, 320, 170);
    roof.cubicTo(390, 170, 430, 186, 450, 236);
    roof.closeSubpath();
    // The roof keeps the brush of the body box, so one gradient runs across both. It reaches down
    // to y 236, past the box's top at 230, which leaves no gap between them.
    p.drawPath(roof);
    p.setPen(Qt::NoPen);
    p.setBrush(kGlass);
    p.drawRoundedRect(QRectF(216, 188, 208, 44), 12, 12);
    p.setBrush(QColor(210, 30, 36));
    p.drawRoundedRect(QRectF(160, 250, 70, 26), 8, 8);
    p.drawRoundedRect(QRectF(410, 250, 70, 26), 8, 8);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(282, 294, 76, 22));
    // The tyres start at y 330 and the body ends at 340, so their tops lie over its lower edge.
    p.setBrush(kTyre);
    p.drawRoundedRect(QRectF(170, 330, 50, 34), 8, 8);
    p.drawRoundedRect(QRectF(420, 330, 50, 34), 8, 8);
}

void dashboard(QPainter& p, const QColor& body)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 180, 210));
    p.drawRect(QRectF(0, 40, 640, 150));
    // The dash is painted over the view through the windscreen and hides its lower part, as its
    // edge rises from y 190 at the sides to about 168 in the middle.
    p.setBrush(kTrim);
    QPainterPath dash;
    dash.moveTo(0, 190);
    dash.cubicTo(160, 160, 480, 160, 640, 190);
    dash.lineTo(640, 480);
    dash.lineTo(0, 480);
    dash.closeSubpath();
    p.drawPath(dash);
    p.setBrush(body);
    p.drawRect(QRectF(0, 228, 640, 10));
    p.setBrush(QColor(20, 60, 90));
    p.drawRoundedRect(QRectF(300, 250, 120, 70), 8, 8);
    p.setPen(QPen(QColor(90, 90, 96), 22));
    // Without clearing the brush the steering wheel would be filled with the screen's colour and
    // hide the dash behind it. The thick pen stays set for the spokes.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(190, 330), 100, 100);
    p.drawLine(QPointF(100, 330), QPointF(280, 330));
    p.drawLine(QPointF(190, 330), QPointF(190, 430));
}

void seats(QPainter& p, const QColor& body)
{
    const QColor leather = body.darker(210);
    // Each seat is 160 wide, so they span 120 to 280 and 360 to 520, evenly about the middle at
    // 320.
    for (qreal x : {120.0, 360.0}) {
        // Set anew for each seat, because the dashed seam at the end of the loop leaves its own
        // pen behind.
        p.setPen(QPen(leather.darker(140), 2));
        p.setBrush(paint(leather.lighter(160), 120, 440));
        p.drawRoundedRect(QRectF(x + 20, 120, 120, 200), 30, 30);
        p.drawRoundedRect(QRectF(x, 300, 160, 90), 24, 24);
        p.drawRoundedRect(QRectF(x + 45, 70, 70, 50), 16, 16);
        p.setPen(QPen(leather.darker(160), 2, Qt::DashLine));
        p.drawLine(QPointF(x + 80, 140), QPointF(x + 80, 300));
    }
}
} // namespace

QByteArray CarPhotoPainter::paintPng(View view, const QColor& body)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A new image holds undefined pixels, so the background has to fill the whole canvas before a
    // view is drawn.
    studio(painter, view == Dashboard || view == Seats);
    switch (view) {
    case FrontQuarter:
        frontQuarter(painter, body);
        break;
    case Side:
        side(painter, body);
        break;
    case Rear:
        rear(painter, body);
        break;
    case Dashboard:
        dashboard(painter, body);
        break;
    case Seats:
        seats(painter, body);
        break;
    }
    // Painting must be finished before the image is read for encoding.
    painter.end();
    return StandinReply::pngBytes(image);
}
