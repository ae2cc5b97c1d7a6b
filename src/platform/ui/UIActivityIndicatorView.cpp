#include "platform/ui/UIActivityIndicatorView.h"

#include <QPainter>
#include <QTimer>

namespace
{
const int kSpokes = 12;
}

UIActivityIndicatorView::UIActivityIndicatorView(Style style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer = new QTimer(this);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
    setActivityIndicatorViewStyle(style);
    hide();
}

void UIActivityIndicatorView::setActivityIndicatorViewStyle(Style style)
{
    m_style = style;
    const int side = style == WhiteLarge ? 37 : 20;
    resize(side, side);
    update();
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
    hide();
}

void UIActivityIndicatorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = m_style == Gray ? QColor(110, 110, 110) : QColor(255, 255, 255);
    const qreal side = qMin(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    QPen pen;
    pen.setWidthF(side / 10.0);
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the current step is brightest; the ones behind it fade out.
        const int age = (m_step - i + kSpokes) % kSpokes;
        QColor color = base;
        color.setAlphaF(1.0 - age * 0.07);
        pen.setColor(color);
        painter.setPen(pen);
        painter.save();
        painter.rotate(i * 360.0 / kSpokes);
        painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.45));
        painter.restore();
    }
}
