/*
 * Paints one of two pixmaps, picked by the highlight flag. Scale-to-fill hands the whole widget to
 * the nine-patch drawing, while the other modes compute a target rectangle and clip it to the
 * widget. The setters store a value and ask for a repaint but leave the widget's size alone.
 */
#include "platform/ui/UIImageView.h"

#include "platform/ui/NinePatch.h"

#include <QPainter>

#include <cmath>

UIImageView::UIImageView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

UIImageView::UIImageView(const QPixmap& image, QWidget* parent)
    : UIImageView(parent)
{
    setImage(image);
    sizeToFit();
}

void UIImageView::setImage(const QPixmap& image, const UIEdgeInsets& capInsets)
{
    m_image = image;
    m_caps = capInsets;
    update();
}

void UIImageView::setHighlightedImage(const QPixmap& image)
{
    m_highlightedImage = image;
    update();
}

void UIImageView::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void UIImageView::setContentMode(UIViewContentMode mode)
{
    m_contentMode = mode;
    update();
}

void UIImageView::sizeToFit()
{
    // The size is in points: a 101 x 60 pixel image with a device pixel ratio of 2 gives 50.5 x
    // 30, rounded up to 51 x 30.
    const QSizeF size = m_image.deviceIndependentSize();
    resize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

void UIImageView::paintEvent(QPaintEvent*)
{
    const bool useHighlighted = m_highlighted && !m_highlightedImage.isNull();
    const QPixmap& image = useHighlighted ? m_highlightedImage : m_image;
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds(rect());
    if (m_contentMode == UIViewContentModeScaleToFill) {
        // The stored caps belong to the normal image, so the highlighted one is drawn with none.
        NinePatch::draw(painter, bounds, image, useHighlighted ? UIEdgeInsets() : m_caps);
        return;
    }
    QSizeF size = image.deviceIndependentSize();
    const bool ownSize = m_contentMode == UIViewContentModeCenter || m_contentMode == UIViewContentModeLeft;
    if (!ownSize && !size.isEmpty()) {
        // A 100 x 50 image in a 200 x 200 view becomes 200 x 100 when fitted and 400 x 200 when
        // expanded, where the clip below cuts the excess.
        size.scale(bounds.size(),
            m_contentMode == UIViewContentModeScaleAspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    }
    QRectF target(QPointF(0, 0), size);
    target.moveCenter(bounds.center());
    if (m_contentMode == UIViewContentModeLeft)
        target.moveLeft(bounds.left());
    painter.setClipRect(bounds);
    // The target is in points, but the source rectangle is in the pixmap's own pixels.
    painter.drawPixmap(target, image, QRectF(QPointF(0, 0), image.size()));
}
