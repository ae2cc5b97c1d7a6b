/*
 * Draws an on/off track with a round knob and flips the state when the mouse is released inside
 * the switch, sending ValueChanged after the flip.
 */
#include "platform/ui/UISwitch.h"

#include <QMouseEvent>
#include <QPainter>

UISwitch::UISwitch(QWidget* parent)
    : UIControl(parent)
{
    resize(79, 27);
}

// Changes the state at once and sends no event; only a tap does that.
void UISwitch::setOn(bool on, bool)
{
    m_on = on;
    update();
}

void UISwitch::mouseReleaseEvent(QMouseEvent* event)
{
    if (isEnabled() && rect().contains(event->position().toPoint())) {
        // An action may delete the switch, in which case the base handler must not run.
        QPointer<UISwitch> self(this);
        setOn(!m_on);
        sendActionsForControlEvents(ValueChanged);
        if (!self)
            return;
    }
    UIControl::mouseReleaseEvent(event);
}

void UISwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = track.height() / 2;
    painter.setPen(QColor(180, 180, 180));
    painter.setBrush(m_on ? QColor(76, 217, 100) : QColor(Qt::white));
    if (!isEnabled())
        painter.setOpacity(0.5);
    painter.drawRoundedRect(track, radius, radius);
    const double knob = track.height() - 2;
    // At 79 by 27 the knob is 24 wide and moves from x = 1.5 to 53.5.
    const double x = m_on ? track.right() - knob - 1 : track.left() + 1;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 1, knob, knob));
}
