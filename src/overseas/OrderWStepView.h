#pragma once

#include "core/ui/KeyboardToolBarHelperDelegate.h"
#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/UIScrollView.h"

#include <QPointer>

// Base of the booking steps that take typed entries: a 320 x 334 scroll view in the booking's
// grey that fills the view it is added to, takes the booking's one keyboard bar and can end
// editing in all of its fields at once.
class OrderWStepView : public UIScrollView, public KeyboardToolBarHelperDelegate
{
    Q_OBJECT
public:
    explicit OrderWStepView(QWidget* parent = nullptr);

    // Closes any open keyboard, makes this step the bar's delegate and hands the emptied bar to
    // the step's blocks; again at every set.
    void setKeyboardToolbarHelper(KeyboardToolbarHelper* helper);
    KeyboardToolbarHelper* keyboardToolbarHelper() const { return m_keyboardToolbarHelper; }

    // The field being typed in stores its text.
    void endEditing();

protected:
    // The blocks append their fields, in the bar's order.
    virtual void handKeyboardToolbarHelper(KeyboardToolbarHelper* helper) = 0;
    // The field's y within the content, summed over the views between it and the step.
    qreal offsetInContent(const QWidget* sender) const;
    bool event(QEvent* event) override;

private:
    QPointer<KeyboardToolbarHelper> m_keyboardToolbarHelper;
};
