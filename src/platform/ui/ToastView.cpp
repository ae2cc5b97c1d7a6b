/*
 * Lays out a text under an optional image and paints the dark box behind them. The sizes are fixed
 * once in the constructor; painting uses the same padding, so the image falls in the room left
 * above the label.
 */
#include "platform/ui/ToastView.h"

#include <QLabel>
#include <QPainter>

namespace
{
const int kMaxTextWidth = 220;
const int kToastViewPadding = 12;
const int kImageGap = 8;
} // namespace

ToastView::ToastView(const QString& text, const QPixmap& image, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_image(image)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label = new QLabel(text, this);
    QFont font = m_label->font();
    font.setPixelSize(15);
    m_label->setFont(font);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(palette);

    const QFontMetrics metrics(font);
    // A text 100 wide gets 102; from 218 up the width stays at 220 and the text wraps.
    const int textWidth = qMin(kMaxTextWidth, metrics.horizontalAdvance(text) + 2);
    // One line's height stands in when the label gives no height for the width.
    const int textHeight
        = m_label->heightForWidth(textWidth) > 0 ? m_label->heightForWidth(textWidth) : metrics.height();
    const QSize imageSize = image.isNull() ? QSize() : (image.deviceIndependentSize().toSize());
    // Without an image the size is invalid, its width -1, so the text decides.
    const int width = qMax(textWidth, imageSize.width()) + 2 * kToastViewPadding;
    int y = kToastViewPadding;
    if (!image.isNull())
        y += imageSize.height() + kImageGap;
    m_label->setGeometry((width - textWidth) / 2, y, textWidth, textHeight);
    // With an image 40 high and text 18 high, y is 60 and the box is 90 high.
    resize(width, y + textHeight + kToastViewPadding);
}

void ToastView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 205));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    if (!m_image.isNull()) {
        const QSizeF size = m_image.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, kToastViewPadding), m_image);
    }
}
