#include "SupplierLogoPainter.h"

#include "StandinReply.h"

#include <QFont>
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
    QFont font;
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(4, 0, 112, 40), Qt::AlignCenter, name);
    painter.end();
    return StandinReply::pngBytes(image);
}
