#include "platform/ui/UIImageView.h"

#include <QPainter>

UIImageView::UIImageView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

UIImageView::UIImageView(const QPixmap& image, QWidget* parent)
    : UIImageView(parent)
{
    m_image = image;
    resize(image.deviceIndependentSize().toSize());
}

void UIImageView::setImage(const QPixmap& image)
{
    m_image = image;
    update();
}

void UIImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void UIImageView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF natural = m_image.deviceIndependentSize();
    QRectF target(rect());
    if (m_mode == Center) {
        target = QRectF(QPointF((width() - natural.width()) / 2, (height() - natural.height()) / 2), natural);
    } else if (m_mode != ScaleToFill && natural.width() > 0 && natural.height() > 0) {
        const QSizeF scaled
            = natural.scaled(size(), m_mode == ScaleAspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    }
    painter.drawPixmap(target, m_image, QRectF(m_image.rect()));
}
