/*
 * Recognizes a long press of the left button by filtering the events of one widget. A press starts
 * a single-shot timer; if it fires while the state is still possible, the action runs with
 * StateBegan, then with StateChanged for moves and StateEnded for the release. Releasing early or
 * moving too far stops the timer and sets StateFailed without running the action.
 */
#include "platform/ui/UILongPressGestureRecognizer.h"

#include <QLineF>
#include <QMouseEvent>

#include <cmath>

UILongPressGestureRecognizer::UILongPressGestureRecognizer(QWidget* view, Action action)
    : QObject(view)
    , m_view(view)
    , m_action(std::move(action))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &UILongPressGestureRecognizer::begin);
    if (view) {
        // Labels and image views let mouse events pass through; without this the filter would get
        // no presses from them.
        view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        view->installEventFilter(this);
    }
}

QPointF UILongPressGestureRecognizer::locationInView(const QWidget* view) const
{
    if (!view || !m_view || view == m_view)
        return m_location;
    // Qt's mapFrom expects m_view to be an ancestor of the given view.
    return QPointF(view->mapFrom(m_view.data(), m_location));
}

void UILongPressGestureRecognizer::report(State state)
{
    m_state = state;
    // A copy: the action may let go of this recognizer.
    const Action action = m_action;
    if (action)
        action(this);
}

void UILongPressGestureRecognizer::begin()
{
    if (m_state == StatePossible)
        report(StateBegan);
}

bool UILongPressGestureRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view)
        return QObject::eventFilter(watched, event);
    const bool recognized = m_state == StateBegan || m_state == StateChanged;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton)
            break;
        m_state = StatePossible;
        m_pressPos = press->position();
        m_location = m_pressPos;
        // The duration is in seconds and the timer takes milliseconds: 0.5 becomes 500.
        m_timer.start(static_cast<int>(std::lround(m_minimumPressDuration * 1000)));
        break;
    }
    case QEvent::MouseMove: {
        m_location = static_cast<QMouseEvent*>(event)->position();
        if (recognized) {
            // Once the press is recognized, moves and the release are consumed, so the view does
            // not handle them too.
            report(StateChanged);
            return true;
        }
        // The distance is measured straight from the press point, not along the path: 6 across and
        // 8 down count as 10.
        if (m_timer.isActive() && QLineF(m_pressPos, m_location).length() > m_allowableMovement) {
            m_timer.stop();
            m_state = StateFailed;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_location = static_cast<QMouseEvent*>(event)->position();
        if (recognized) {
            report(StateEnded);
            return true;
        }
        if (m_timer.isActive()) {
            m_timer.stop();
            m_state = StateFailed;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
