#include "platform/ui/UIActionSheet.h"

#include "platform/ui/UIAnimationSettings.h"

#include <QPainter>
#include <QVariantAnimation>

UIActionSheet::UIActionSheet(QWidget* parent)
    : QWidget(parent)
    , m_homeParent(parent)
{
    hide();
}

UIActionSheet::~UIActionSheet()
{
    if (m_animation)
        m_animation->stop();
    if (m_dimming)
        m_dimming->deleteLater();
}

void UIActionSheet::setActionSheetStyle(Style style)
{
    m_style = style;
    update();
}

void UIActionSheet::showInView(QWidget* view)
{
    QWidget* window = view ? view->window() : nullptr;
    if (!window)
        return;
    if (!m_showing)
        m_homeParent = parentWidget();
    m_showing = true;
    if (!m_dimming) {
        m_dimming = new QWidget(window);
        m_dimming->setObjectName(QStringLiteral("actionSheetDimming"));
        m_dimming->setAutoFillBackground(true);
        QPalette palette = m_dimming->palette();
        palette.setColor(QPalette::Window, QColor(0, 0, 0, 100));
        m_dimming->setPalette(palette);
    }
    m_dimming->setGeometry(window->rect());
    m_dimming->show();
    m_dimming->raise();
    const QRect frame = geometry();
    if (parentWidget() != window)
        setParent(window);
    if (frame.isEmpty())
        setGeometry(0, window->height() - 260, window->width(), 260);
    else
        setGeometry(frame);
    m_restY = y();
    show();
    raise();
    slide(window->height(), m_restY, false);
}

void UIActionSheet::dismissWithClickedButtonIndex(int, bool animated)
{
    if (!m_showing)
        return;
    m_showing = false;
    if (!animated || !parentWidget()) {
        removeFromWindow();
        return;
    }
    slide(y(), parentWidget()->height(), true);
}

void UIActionSheet::slide(int fromY, int toY, bool removeAfter)
{
    if (m_animation)
        m_animation->stop();
    const int duration = UIAnimationSettings::durationMs(kAnimationDuration);
    if (duration == 0) {
        move(x(), toY);
        if (removeAfter)
            removeFromWindow();
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(fromY);
    animation->setEndValue(toY);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(
        animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { move(x(), value.toInt()); });
    if (removeAfter) {
        connect(animation, &QVariantAnimation::finished, this, [this] {
            if (!m_showing)
                removeFromWindow();
        });
    }
    m_animation = animation;
    move(x(), fromY);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void UIActionSheet::removeFromWindow()
{
    delete m_dimming.data();
    hide();
    // Its frame stays as it was at rest, so that the owner reads the frame it set.
    move(x(), m_restY);
    if (parentWidget() != m_homeParent)
        setParent(m_homeParent);
}

void UIActionSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool black = m_style == StyleBlackOpaque || m_style == StyleBlackTranslucent;
    painter.fillRect(
        rect(), black ? QColor(20, 20, 20, m_style == StyleBlackTranslucent ? 220 : 255) : QColor(190, 195, 205));
}
