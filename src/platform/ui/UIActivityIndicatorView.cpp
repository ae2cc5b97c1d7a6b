/*
 * Paints a ring of twelve fading spokes and turns it with a repeating timer. startAnimating() runs
 * the timer, each tick moves the shared step on by one spoke and asks for a repaint, and
 * paintEvent() works out every spoke's opacity from that step. Stopping halts the timer but keeps
 * the step, so a restart goes on from there.
 */
#include "platform/ui/UIActivityIndicatorView.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace
{
constexpr int kSpokes = 12;
}

UIActivityIndicatorView::UIActivityIndicatorView(Style style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
    resize(style == StyleWhiteLarge ? QSize(37, 37) : QSize(20, 20));
    setVisible(false);
}

void UIActivityIndicatorView::setActivityIndicatorViewStyle(Style style)
{
    m_style = style;
    update();
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // While animating, visibility is left alone; stopAnimating() applies the new setting later.
    if (!m_animating)
        setVisible(!hides);
}

void UIActivityIndicatorView::startAnimating()
{
    m_animating = true;
    m_timer->start();
    show();
}

void UIActivityIndicatorView::stopAnimating()
{
    m_animating = false;
    m_timer->stop();
    if (m_hidesWhenStopped)
        hide();
    update();
}

void UIActivityIndicatorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double size = qMin(width(), height());
    const QPointF centre = QRectF(rect()).center();
    const QColor base = m_style == StyleGray ? QColor(110, 110, 110) : QColor(Qt::white);
    const double outer = size / 2 - 1;
    const double inner = outer * 0.5;
    for (int i = 0; i < kSpokes; ++i) {
        QColor color = base;
        // Spokes behind the step are older and fainter: at step 2, spoke 1 has age 1 and alpha
        // 0.93, spoke 3 has age 11 and alpha 0.23. Adding kSpokes keeps the remainder from going
        // negative.
        const int age = (m_step - i + kSpokes) % kSpokes;
        color.setAlphaF(m_animating ? 1.0 - age * 0.07 : 0.5);
        painter.setPen(QPen(color, qMax(2.0, size / 10), Qt::SolidLine, Qt::RoundCap));
        const double angle = 2 * M_PI * i / kSpokes - M_PI / 2;
        painter.drawLine(centre + QPointF(std::cos(angle), std::sin(angle)) * inner,
            centre + QPointF(std::cos(angle), std::sin(angle)) * outer);
    }
}
