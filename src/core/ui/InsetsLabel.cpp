/*
 * Keeps a margin round a label's text by adding the insets when measuring and taking them off when
 * painting. With insets set, paintEvent fills the whole background, then has a hidden plain label
 * draw the text into an image placed inside the margins. The label's properties are copied over at
 * each paint, so setters need not keep the two in step.
 */
#include "core/ui/InsetsLabel.h"

#include <QImage>
#include <QPainter>

#include <cmath>

InsetsLabel::InsetsLabel(QWidget* parent)
    : UILabel(parent)
    , m_textLayer(std::make_unique<UILabel>())
{
}

InsetsLabel::~InsetsLabel() = default;

void InsetsLabel::setInsets(const UIEdgeInsets& insets)
{
    m_insets = insets;
    update();
}

QSizeF InsetsLabel::sizeThatFits(const QSizeF& bounds) const
{
    return m_insets.outset(UILabel::sizeThatFits(bounds));
}

void InsetsLabel::sizeToFit()
{
    // Several lines wrap in the width left between the insets: 200 wide with 10 on each side
    // measures at 180, and sizeThatFits adds the 20 back.
    const QSizeF bounds(numberOfLines() == 1 ? 1e5 : qMax(1.0, width() - m_insets.left - m_insets.right), 1e5);
    const QSizeF needed = sizeThatFits(bounds);
    resize(static_cast<int>(std::ceil(needed.width())), static_cast<int>(std::ceil(needed.height())));
}

void InsetsLabel::paintEvent(QPaintEvent* event)
{
    if (m_insets.isZero()) {
        UILabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (backgroundColor().isValid() && backgroundColor().alpha() > 0)
        painter.fillRect(rect(), backgroundColor());
    const QRectF inner = m_insets.insetRect(QRectF(rect()));
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    UILabel* text = m_textLayer.get();
    text->setText(this->text());
    text->setFont(font());
    text->setTextColor(textColor());
    text->setHighlightedTextColor(highlightedTextColor());
    text->setHighlighted(isHighlighted());
    text->setTextAlignment(textAlignment());
    text->setNumberOfLines(numberOfLines());
    text->setLineBreakMode(lineBreakMode());
    text->setShadowColor(shadowColor());
    text->setShadowOffset(shadowOffset());
    // The background is already painted; a second coat would darken a translucent colour.
    text->setBackgroundColor(QColor());
    text->resize(inner.size().toSize());
    // Drawn through an image: rendering a widget straight into another widget's painter loses
    // the parent's offset when the window itself is being rendered.
    const qreal ratio = painter.device()->devicePixelRatioF();
    // Sized in device pixels to stay sharp: 100x20 at ratio 2 needs 200x40.
    QImage picture(text->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    text->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.drawImage(inner.topLeft(), picture);
}
