/*
 * Turns left-button presses and releases on a view into a call of its action. Outside a scroll
 * view the event filter follows the press itself; inside one it lets events pass, and
 * recognizerAt() with recognize() serve a caller that has already decided on a tap.
 */
#include "platform/ui/UITapGestureRecognizer.h"

#include "platform/ui/UIScrollView.h"

#include <QMouseEvent>

namespace
{
const int kTapSlop = 8;
}

UITapGestureRecognizer::UITapGestureRecognizer(QWidget* view, Action action)
    : QObject(view)
    , m_view(view)
    , m_action(std::move(action))
{
    if (view) {
        // A view that answers taps takes touches, as an image view otherwise does not.
        view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        view->installEventFilter(this);
    }
}

void UITapGestureRecognizer::recognize()
{
    if (m_action)
        m_action(this);
}

UITapGestureRecognizer* UITapGestureRecognizer::recognizerAt(QWidget* view, const QWidget* stopAt)
{
    // The walk stops before stopAt, whose own recognizer is not considered. Looking only at direct
    // children keeps a recognizer on a nested view from answering for its ancestor.
    for (QWidget* widget = view; widget && widget != stopAt; widget = widget->parentWidget()) {
        if (auto* recognizer = widget->findChild<UITapGestureRecognizer*>(QString(), Qt::FindDirectChildrenOnly))
            return recognizer;
    }
    return nullptr;
}

bool UITapGestureRecognizer::insideScrollView() const
{
    // A scroll view tells its own taps from drags itself.
    for (QWidget* widget = m_view; widget; widget = widget->parentWidget()) {
        if (qobject_cast<UIScrollView*>(widget))
            return true;
    }
    return false;
}

bool UITapGestureRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view || insideScrollView())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        m_pressPos = static_cast<QMouseEvent*>(event)->position();
        return m_pressed;
    case QEvent::MouseMove:
        // The distance is horizontal plus vertical, so 5 across and 4 down makes 9 and ends the
        // tap. Moving back does not revive it.
        if (m_pressed && (static_cast<QMouseEvent*>(event)->position() - m_pressPos).manhattanLength() > kTapSlop)
            m_pressed = false;
        return true;
    case QEvent::MouseButtonRelease: {
        const bool tapped
            = m_pressed && m_view->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Cleared before the action runs, so an action that opens a nested event loop does not
        // find an old press.
        m_pressed = false;
        if (tapped)
            recognize();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
