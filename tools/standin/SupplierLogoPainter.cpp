#include "SupplierLogoPainter.h"

#include "StandinReply.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

QByteArray SupplierLogoPainter::paintPng(const QString& name, const QColor& color)
{
    QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(1, 1, 118, 38), 8, 8);
    painter.setPen(Qt::white);
    // Clear of the plate's rounded corners; a long name ("Ironwood Rent") gets smaller type,
    // then a second line, rather than losing both its ends.
    const QRectF room(8, 2, 104, 36);
    QFont font;
    font.setPixelSize(16);
    font.setBold(true);
    while (font.pixelSize() > 10 && QFontMetricsF(font).horizontalAdvance(name) > room.width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, name);
    painter.end();
    return StandinReply::pngBytes(image);
}
