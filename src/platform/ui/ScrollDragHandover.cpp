#include "platform/ui/ScrollDragHandover.h"

#include "platform/ui/UIControl.h"
#include "platform/ui/UIScrollView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace
{
const char* const kScrollDragHandoverKeepsDrags = "movantaKeepsDrags";
// As far as a press on the scroll view itself moves before it counts as a drag.
constexpr double kScrollDragHandoverSlop = 6;
} // namespace

ScrollDragHandover::ScrollDragHandover(QObject* parent)
    : QObject(parent)
{
}

void ScrollDragHandover::install()
{
    static QPointer<ScrollDragHandover> installed;
    QCoreApplication* application = QCoreApplication::instance();
    if (installed || !application)
        return;
    installed = new ScrollDragHandover(application);
    application->installEventFilter(installed);
}

void ScrollDragHandover::keepDrags(QWidget* view)
{
    if (view)
        view->setProperty(kScrollDragHandoverKeepsDrags, true);
}

// The nearest scroll view around a pressed view; none for a scroll view itself (it tracks its
// own presses) or for a view that keeps its drags.
UIScrollView* ScrollDragHandover::scrollViewTaking(QWidget* pressed)
{
    if (qobject_cast<UIScrollView*>(pressed))
        return nullptr;
    for (QWidget* view = pressed; view; view = view->parentWidget()) {
        if (view->property(kScrollDragHandoverKeepsDrags).toBool())
            return nullptr;
        if (auto* scrollView = qobject_cast<UIScrollView*>(view->parentWidget()))
            return scrollView;
    }
    return nullptr;
}

void ScrollDragHandover::forget()
{
    m_pressed = nullptr;
    m_scrollView = nullptr;
    m_taken = false;
}

// The scroll view hears the drag as if it had been pressed itself.
void ScrollDragHandover::sendToScrollView(QEvent::Type type, const QPointF& global, Qt::MouseButtons buttons)
{
    QPointer<UIScrollView> scrollView = m_scrollView;
    if (!scrollView)
        return;
    QMouseEvent mouse(type, scrollView->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
    m_forwarding = true;
    QCoreApplication::sendEvent(scrollView, &mouse);
    m_forwarding = false;
}

bool ScrollDragHandover::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_forwarding)
        return false;
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) {
        // A press travels up from the view under the finger until one takes it; the last one
        // that hears it is the one the drag's events go to.
        if (mouse->button() != Qt::LeftButton)
            return false;
        forget();
        if (UIScrollView* scrollView = scrollViewTaking(widget)) {
            m_pressed = widget;
            m_scrollView = scrollView;
            m_pressGlobal = mouse->globalPosition();
        }
        return false;
    }
    if (!m_pressed || widget != m_pressed)
        return false;
    if (type == QEvent::MouseButtonRelease) {
        const QPointer<UIScrollView> scrollView = m_scrollView;
        const bool taken = m_taken;
        forget();
        if (!taken)
            return false;
        m_scrollView = scrollView;
        sendToScrollView(QEvent::MouseButtonRelease, mouse->globalPosition(), Qt::NoButton);
        m_scrollView = nullptr;
        return true;
    }
    if (!m_taken) {
        const bool far = (mouse->globalPosition() - m_pressGlobal).manhattanLength() >= kScrollDragHandoverSlop;
        if (!(mouse->buttons() & Qt::LeftButton) || !m_scrollView || !m_scrollView->isScrollEnabled() || !far)
            return false;
        m_taken = true;
        // The control under the finger lets go without an action, as a cancelled touch does.
        for (QWidget* view = m_pressed; view && view != m_scrollView; view = view->parentWidget()) {
            if (auto* control = qobject_cast<UIControl*>(view))
                control->setHighlighted(false);
        }
        sendToScrollView(QEvent::MouseButtonPress, m_pressGlobal, Qt::LeftButton);
    }
    sendToScrollView(QEvent::MouseMove, mouse->globalPosition(), Qt::LeftButton);
    return true;
}
