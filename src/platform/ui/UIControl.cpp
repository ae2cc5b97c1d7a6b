/*
 * Keeps a list of target and action pairs, each with a mask of events, and runs the pairs whose
 * mask overlaps the events being sent. Mouse input feeds that list: a press highlights the control
 * and sends TouchDown, and a release clears the highlight before it sends its event, so an action
 * already sees the control as released.
 */
#include "platform/ui/UIControl.h"

#include <QMouseEvent>

UIControl::UIControl(QWidget* parent)
    : QWidget(parent)
{
}

void UIControl::addTarget(QObject* target, Action action, Events events)
{
    if (!action)
        return;
    // hadTarget tells a pair added without a target, whose action runs unconditionally, from one
    // whose target has died since, which is skipped.
    m_bindings.push_back(Binding{target, target != nullptr, std::move(action), events});
}

void UIControl::removeTarget(QObject* target, Events events)
{
    for (Binding& binding : m_bindings) {
        if (target == nullptr || binding.target == target)
            binding.events &= ~events;
    }
    // A pair goes only when its last event bit is cleared: one added for TouchDown | TouchUpInside
    // stays for TouchUpInside after TouchDown is removed.
    std::erase_if(m_bindings, [](const Binding& binding) { return binding.events == Events(); });
}

int UIControl::targetCount(Events events) const
{
    int count = 0;
    for (const Binding& binding : m_bindings) {
        if (binding.events & events)
            ++count;
    }
    return count;
}

void UIControl::sendActionsForControlEvents(Events events)
{
    // Actions may change the bindings or delete this control; work on a snapshot.
    QPointer<UIControl> self(this);
    const std::vector<Binding> snapshot = m_bindings;
    for (const Binding& binding : snapshot) {
        if (!(binding.events & events))
            continue;
        if (binding.hadTarget && binding.target.isNull())
            continue;
        binding.action(self);
        if (!self)
            return;
    }
}

void UIControl::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void UIControl::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void UIControl::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    setHighlighted(true);
    sendActionsForControlEvents(TouchDown);
    event->accept();
}

void UIControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    QPointer<UIControl> self(this);
    setHighlighted(false);
    const bool inside = rect().contains(event->position().toPoint());
    sendActionsForControlEvents(inside ? TouchUpInside : TouchUpOutside);
    if (self)
        event->accept();
}
