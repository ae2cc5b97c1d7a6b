/*
 * Gives typed booking steps their frame, their link to the shared keyboard bar and the position of
 * a field within the scrolled content.
 */
#include "overseas/OrderWStepView.h"

#include "core/ui/KeyboardToolbar.h"
#include "platform/ui/UITextInput.h"
#include "platform/ui/ViewExt.h"

#include <QEvent>

OrderWStepView::OrderWStepView(QWidget* parent)
    : UIScrollView(parent)
{
    ViewExt::setFrame(this, QRectF(0, 0, 320, 334));
    ViewExt::setBackgroundColor(this, QColor(245, 246, 245));
}

void OrderWStepView::setKeyboardToolbarHelper(KeyboardToolbarHelper* helper)
{
    m_keyboardToolbarHelper = helper;
    if (!helper)
        return;
    helper->didDone(helper->toolbar());
    helper->setDelegete(this);
    // Emptied before the blocks append, or fields from an earlier set would stay in the bar beside
    // the new ones.
    helper->clearAllBeListenFields();
    handKeyboardToolbarHelper(helper);
}

void OrderWStepView::endEditing()
{
    for (UITextInput* input : findChildren<UITextInput*>()) {
        if (input->isFirstResponder())
            input->resignFirstResponder();
    }
}

qreal OrderWStepView::offsetInContent(const QWidget* sender) const
{
    qreal y = 0;
    // Stops at the content view, so the scroll position does not count: a field at 7 in a block at
    // 100 gives 107, and a null sender gives 0.
    for (const QWidget* view = sender; view && view != this && view != contentView(); view = view->parentWidget())
        y += ViewExt::y(view);
    return y;
}

bool OrderWStepView::event(QEvent* event)
{
    const bool handled = UIScrollView::event(event);
    if (event->type() == QEvent::ParentChange && parentWidget())
        ViewExt::setFrame(this, ViewExt::bounds(parentWidget()));
    return handled;
}
