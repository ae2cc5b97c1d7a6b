/*
 * Cuts the image and the target into matching grids of three by three cells and paints them cell
 * by cell. Caps and target are in device-independent units; only the source rectangles are
 * multiplied by the pixel ratio, because drawPixmap() takes those in image pixels.
 */
#include "platform/ui/NinePatch.h"

#include <QPainter>

void NinePatch::draw(QPainter& painter, const QRectF& target, const QPixmap& image, const UIEdgeInsets& caps)
{
    if (image.isNull() || target.isEmpty())
        return;
    const double ratio = image.devicePixelRatio();
    const QSizeF size = image.deviceIndependentSize();
    if (caps.isZero()) {
        painter.drawPixmap(target, image, QRectF(QPointF(0, 0), image.size()));
        return;
    }
    // Caps larger than the target shrink proportionally, so a small button still shows both ends.
    const double scaleX = qMin(1.0, target.width() / qMax(1.0, caps.left + caps.right));
    // The inner qMax() keeps caps of zero from dividing by zero.
    const double scaleY = qMin(1.0, target.height() / qMax(1.0, caps.top + caps.bottom));
    const double sx[4] = {0, caps.left, size.width() - caps.right, size.width()};
    const double sy[4] = {0, caps.top, size.height() - caps.bottom, size.height()};
    // With caps of 10 and 10 on a target 10 wide, scaleX is 0.5: each end gets 5 and the middle
    // column gets no width.
    const double tx[4]
        = {target.left(), target.left() + caps.left * scaleX, target.right() - caps.right * scaleX, target.right()};
    const double ty[4]
        = {target.top(), target.top() + caps.top * scaleY, target.bottom() - caps.bottom * scaleY, target.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF source(
                sx[col] * ratio, sy[row] * ratio, (sx[col + 1] - sx[col]) * ratio, (sy[row + 1] - sy[row]) * ratio);
            const QRectF dest(tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]);
            // Cells without area, such as a side without a cap, have nothing to draw.
            if (source.width() <= 0 || source.height() <= 0 || dest.width() <= 0 || dest.height() <= 0)
                continue;
            painter.drawPixmap(dest, image, source);
        }
    }
}
