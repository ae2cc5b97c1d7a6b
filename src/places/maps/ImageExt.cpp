/*
 * Turns a pixmap on a transparent canvas, with the pixel density taken from a shared flag at each
 * call.
 */
#include "places/maps/ImageExt.h"

#include <QPainter>

namespace
{
bool& doubleSizeFlag()
{
    static bool flag = false;
    return flag;
}
} // namespace

bool ImageExt::isDoubleSize()
{
    return doubleSizeFlag();
}

void ImageExt::setDoubleSize(bool doubleSize)
{
    doubleSizeFlag() = doubleSize;
}

QPixmap ImageExt::imageRotatedByDegrees(const QPixmap& image, double degrees)
{
    if (image.isNull())
        return QPixmap();
    const QSizeF points = image.deviceIndependentSize();
    const double scale = isDoubleSize() ? 2.0 : 1.0;
    // An image of 20 x 30 points gets 40 x 60 pixels at scale 2, still 20 x 30 points.
    QPixmap turned(qRound(points.width() * scale), qRound(points.height() * scale));
    turned.setDevicePixelRatio(scale);
    turned.fill(Qt::transparent);
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the centre first makes the image turn in place; corners that pass the
    // canvas edge are cut off.
    painter.translate(points.width() / 2, points.height() / 2);
    painter.rotate(degrees);
    painter.drawPixmap(QRectF(-points.width() / 2, -points.height() / 2, points.width(), points.height()), image,
        QRectF(QPointF(0, 0), image.size()));
    painter.end();
    return turned;
}
