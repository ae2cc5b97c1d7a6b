#pragma once

#include "core/ui/CheckboxDelegate.h"
#include "core/ui/CheckboxView.h"
#include "platform/base/WeakRef.h"
#include "platform/ui/UIAlertView.h"

#include <QPointer>

// An alert with a "不再提醒" box under its message; the box reports to checkBoxDelegate.
class CustomAlertView : public UIAlertView
{
    Q_OBJECT
public:
    using UIAlertView::UIAlertView;

    CheckboxView* checkbox() const { return m_checkbox; }
    CheckboxDelegate* checkBoxDelegate() const { return m_checkBoxDelegate.get(); }
    // Set before show().
    void setCheckBoxDelegate(CheckboxDelegate* delegate) { m_checkBoxDelegate = delegate; }

    void show() override;

private:
    QPointer<CheckboxView> m_checkbox;
    WeakRef<CheckboxDelegate> m_checkBoxDelegate;
};
