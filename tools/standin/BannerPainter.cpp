/*
 * Paints a banner in layers, from the gradient over the car to the two lines of text, and returns
 * it as PNG bytes. Positions are mostly shares of the canvas size, but the font sizes and text
 * offsets are fixed pixels, so a new canvas size needs those adjusted by hand.
 */
#include "BannerPainter.h"

#include "StandinReply.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{

void paintCar(QPainter& painter, const QRectF& box)
{
    const QColor body(255, 255, 255, 230);
    QPainterPath path;
    const qreal w = box.width();
    const qreal h = box.height();
    path.moveTo(box.left(), box.top() + h * 0.75);
    path.lineTo(box.left(), box.top() + h * 0.45);
    path.lineTo(box.left() + w * 0.22, box.top() + h * 0.40);
    path.lineTo(box.left() + w * 0.38, box.top() + h * 0.12);
    path.lineTo(box.left() + w * 0.72, box.top() + h * 0.12);
    path.lineTo(box.left() + w * 0.88, box.top() + h * 0.40);
    path.lineTo(box.right(), box.top() + h * 0.48);
    path.lineTo(box.right(), box.top() + h * 0.75);
    path.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawPath(path);
    painter.setBrush(QColor(40, 60, 90, 160));
    painter.drawRect(QRectF(box.left() + w * 0.41, box.top() + h * 0.18, w * 0.13, h * 0.2));
    painter.drawRect(QRectF(box.left() + w * 0.57, box.top() + h * 0.18, w * 0.13, h * 0.2));
    const qreal wheel = h * 0.3;
    painter.setBrush(QColor(40, 40, 40));
    for (const qreal x : {0.22, 0.74})
        painter.drawEllipse(QPointF(box.left() + w * x, box.top() + h * 0.75), wheel / 2, wheel / 2);
}

} // namespace

QByteArray BannerPainter::paintPng(
    const QString& headline, const QString& subline, const QColor& from, const QColor& to)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wash(0, 0, kWidth, kHeight);
    wash.setColorAt(0, from);
    wash.setColorAt(1, to);
    painter.fillRect(image.rect(), wash);

    // On 640 x 240 the box starts at x 435 and y 91. The text boxes reach x 480 and 442, but the
    // roof starts near y 104 and the bonnet and tail lower still, so they clear the car.
    paintCar(painter, QRectF(kWidth * 0.68, kHeight * 0.38, kWidth * 0.29, kHeight * 0.44));

    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setBold(true);
    font.setPixelSize(52);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(32, 16, kWidth * 0.7, 76), Qt::AlignLeft | Qt::AlignVCenter, headline);
    font.setBold(false);
    font.setPixelSize(26);
    // The painter keeps its own copy of the font, so the changed size and weight count only once
    // it is set again.
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 220));
    // Above the strip where the home screen puts its page dots.
    painter.drawText(QRectF(32, 90, kWidth * 0.64, 44), Qt::AlignLeft | Qt::AlignVCenter, subline);
    painter.end();
    return StandinReply::pngBytes(image);
}
