#pragma once

#include "core/ui/CheckboxView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QWidget>

// The section caption of the order forms, from the interface file "CaptionView": a title,
// optionally an icon, a terms box on the left and an expand/collapse switch on the right.
class CaptionView : public QWidget
{
    Q_OBJECT
public:
    explicit CaptionView(QWidget* parent = nullptr);

    // The first object of the interface file "CaptionView", or null.
    static CaptionView* loadFromNib();

    void setTitle(const QString& title);
    void addLeftControlWithDelegate(CheckboxDelegate* delegate);
    void addRightControlWithDelegate(CheckboxDelegate* delegate);
    void addLeftWithIcon();

    UILabel* label() const { return m_label; }
    void setLabel(UILabel* label) { m_label = label; }
    CheckboxView* leftControl() const { return m_leftControl; }
    void setLeftControl(CheckboxView* control) { m_leftControl = control; }
    CheckboxView* rightControl() const { return m_rightControl; }
    void setRightControl(CheckboxView* control) { m_rightControl = control; }
    UIImageView* iconImgView() const { return m_iconImgView; }
    void setIconImgView(UIImageView* view) { m_iconImgView = view; }

private:
    QPointer<UILabel> m_label;
    QPointer<CheckboxView> m_leftControl;
    QPointer<CheckboxView> m_rightControl;
    QPointer<UIImageView> m_iconImgView;
};
