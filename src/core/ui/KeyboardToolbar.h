#pragma once

#include "core/ui/KeyboardToolbarDelegate.h"
#include "platform/base/WeakRef.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UIToolbar.h"

#include <QPointer>

// The bar over the keyboard of a form: "前一项" / "后一项" segments and a done button.
class KeyboardToolbar : public UIToolbar
{
    Q_OBJECT
public:
    explicit KeyboardToolbar(QWidget* parent = nullptr);
    explicit KeyboardToolbar(KeyboardToolbarDelegate* delegate, QWidget* parent = nullptr);

    KeyboardToolbarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(KeyboardToolbarDelegate* delegate) { m_delegate = delegate; }
    // Made on first use: momentary, bar style, tag 1.
    UISegmentedControl* segment();
    UIButton* doneButton() const { return m_doneButton; }

    // For bars built from an interface file: the subview with tag 1 becomes the segment.
    void awakeFromNib();

    void valueChanged();
    void next();
    void previous();
    void done();
    void enablePrevious();
    void disablePrevious();
    void enableNext();
    void disableNext();

private:
    void bindSegment();

    QPointer<UISegmentedControl> m_segment;
    QPointer<UIButton> m_doneButton;
    WeakRef<KeyboardToolbarDelegate> m_delegate;
};
