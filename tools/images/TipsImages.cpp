// The icons of the overseas booking's tips: a warning triangle, an important-note disc and a
// clock, each in the colour its tips are written in.
#include "ImageDrawing.h"

#include <QPainterPath>

namespace
{
const QColor kWarning(0xFB, 0x93, 0x11);
const QColor kImportant(0x7E, 0xB5, 0x40);
const QColor kTipsImagesTime(0xF1, 0x7B, 0x65);

// The triangle is stroked in its own colour: the pen adds 0.75 points all round and its round
// joins soften the corners. The shape then reaches from 0.25 to 19.75 across, just inside the
// image.
void warningIcon(QPainter& p)
{
    QPainterPath triangle;
    triangle.moveTo(10, 1.5);
    triangle.lineTo(19, 18);
    triangle.lineTo(1, 18);
    triangle.closeSubpath();
    p.setPen(QPen(kWarning, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kWarning);
    p.drawPath(triangle);
    // The pen has to go before the white mark, or an orange outline would eat into it.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(9, 6.5, 2, 6.5), 1, 1);
    p.drawEllipse(QRectF(9, 14.3, 2, 2));
}

// The dot and the bar below it form a white "i" on the disc.
void importantIcon(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kImportant);
    p.drawEllipse(QRectF(1, 1, 18, 18));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(9, 4.5, 2.2, 2.2));
    p.drawRoundedRect(QRectF(9, 8, 2.2, 8), 1, 1);
}

void timeIcon(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kTipsImagesTime);
    p.drawEllipse(QRectF(1, 1, 18, 18));
    p.setBrush(Qt::white);
    // Leaves a coloured ring 2.5 points thick as the clock's rim.
    p.drawEllipse(QRectF(3.5, 3.5, 13, 13));
    p.setPen(QPen(kTipsImagesTime, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(10, 5.5));
    p.drawLine(QPointF(10, 10), QPointF(13.5, 11.5));
}
} // namespace

// The routines already take just a painter, so they are passed on without a lambda.
void drawTipsImages()
{
    draw(QStringLiteral("ic_warning_tips"), 20, 20, warningIcon);
    draw(QStringLiteral("ic_important_tips"), 20, 20, importantIcon);
    draw(QStringLiteral("ic_time_tips"), 20, 20, timeIcon);
}
