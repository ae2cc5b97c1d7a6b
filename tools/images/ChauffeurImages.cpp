#include "ImageDrawing.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace
{
const QColor kChauffeurImagesOrange(255, 128, 0);
const QColor kBlue(40, 120, 210);
const QColor kGreen(60, 150, 90);

// A plane seen from above, nose up, on the painter's origin.
QPainterPath plane()
{
    QPainterPath path;
    path.moveTo(0, -6);
    path.quadTo(1, -5, 1, -2.5);
    path.lineTo(5.5, 0.5);
    path.lineTo(5.5, 1.8);
    path.lineTo(1, 0.5);
    path.lineTo(0.8, 3.8);
    path.lineTo(2.2, 5);
    path.lineTo(2.2, 6);
    path.lineTo(0, 5.3);
    path.lineTo(-2.2, 6);
    path.lineTo(-2.2, 5);
    path.lineTo(-0.8, 3.8);
    path.lineTo(-1, 0.5);
    path.lineTo(-5.5, 1.8);
    path.lineTo(-5.5, 0.5);
    path.lineTo(-1, -2.5);
    path.quadTo(-1, -5, 0, -6);
    return path;
}

// A round badge with a white plane climbing (pick-up: landing, drop-off: taking off).
void airIcon(QPainter& p, const QColor& face, qreal angle)
{
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawEllipse(QRectF(0.5, 0.5, 19, 19));
    p.translate(10, 10);
    p.rotate(angle);
    p.setBrush(Qt::white);
    p.drawPath(plane());
}

// The map pin of a place.
void dropOff(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kChauffeurImagesOrange);
    QPainterPath pin;
    pin.moveTo(10, 19.5);
    pin.cubicTo(4, 12, 3, 10, 3, 7.5);
    pin.arcTo(QRectF(3, 0.5, 14, 14), 180, -180);
    pin.cubicTo(17, 10, 16, 12, 10, 19.5);
    p.drawPath(pin);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 4.5, 6, 6));
}

// A calendar leaf with its count of days.
void number(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRoundedRect(QRectF(1.5, 2.5, 17, 16), 2.5, 2.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 7, 13, 9.5));
    p.setBrush(kGreen);
    p.drawRect(QRectF(5.5, 0.5, 2, 4));
    p.drawRect(QRectF(12.5, 0.5, 2, 4));
    p.setPen(kGreen);
    p.setFont(font(9, true));
    p.drawText(QRectF(3.5, 7, 13, 9.5), Qt::AlignCenter, QStringLiteral("天"));
}

// Three drops of paint: the colour of the wedding car.
void colour(QPainter& p)
{
    p.setPen(QPen(QColor(200, 200, 200), 0.8));
    const QColor drops[3] = {QColor(214, 40, 60), QColor(250, 250, 250), QColor(40, 40, 44)};
    const QPointF centres[3] = {QPointF(10, 6.5), QPointF(6, 13.5), QPointF(14, 13.5)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(drops[i]);
        p.drawEllipse(centres[i], 5, 5);
    }
}

// One point wide, stretched across a section's title bar: a soft grey fall with its lower edge.
void companyBar(QPainter& p)
{
    QLinearGradient fall(0, 0, 0, 36);
    fall.setColorAt(0, QColor(250, 250, 250));
    fall.setColorAt(1, QColor(232, 232, 234));
    p.fillRect(QRectF(0, 0, 1, 35), fall);
    p.fillRect(QRectF(0, 35, 1, 1), QColor(210, 210, 210));
}
} // namespace

void drawChauffeurImages()
{
    draw(QStringLiteral("ic_dropoff"), 20, 20, dropOff);
    draw(QStringLiteral("ic_number"), 20, 20, number);
    draw(QStringLiteral("ic_color"), 20, 20, colour);
    draw(QStringLiteral("ic_airpick"), 20, 20, [](QPainter& p) { airIcon(p, kBlue, 135); });
    draw(QStringLiteral("ic_airdrop"), 20, 20, [](QPainter& p) { airIcon(p, kChauffeurImagesOrange, 45); });
    draw(QStringLiteral("PriceCell-CompanyBG(1px)"), 1, 36, companyBar);
}
