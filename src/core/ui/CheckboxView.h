#pragma once

#include "core/ui/CheckboxDelegate.h"
#include "platform/base/WeakRef.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

// A tick box with a title beside it. The ticked state is the box button's selected state.
class CheckboxView : public QWidget
{
    Q_OBJECT
public:
    // initWithFrame:
    explicit CheckboxView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);
    // initWithFrame:withTitle:withMargin:withDirection:withDelegate:
    CheckboxView(const QRectF& frame, const QString& title, qreal margin, int direction, CheckboxDelegate* delegate,
        QWidget* parent = nullptr);

    UILabel* label() const { return m_label; }
    UIButton* button() const { return m_button; }
    UIControl* control() const { return m_control; }
    QString titleNormal() const { return m_titleNormal; }
    QString titleSelected() const { return m_titleSelected; }
    CheckboxDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(CheckboxDelegate* delegate) { m_delegate = delegate; }
    int direction() const { return m_direction; }
    qreal margin() const { return m_margin; }

    // Quiet: the delegate hears only of taps.
    void setSelected(bool selected);
    bool isSelected() const;
    void setTitle(const QString& title);
    // NO sets the unticked title, YES the ticked one.
    void setTitleForState(const QString& title, bool selected);

    void makeSelfClickable();
    void addTargetForButton(UIControl* control);
    QSizeF sizeThatFits(const QSizeF& size) const;
    void sizeToFit();
    // The tap handler of the box and of the covering control.
    void onClick();

private:
    void renewTitle();
    void resolvePositions();
    void centreVertically();

    UILabel* m_label = nullptr;
    UIButton* m_button = nullptr;
    UIControl* m_control = nullptr;
    QString m_titleNormal;
    QString m_titleSelected;
    WeakRef<CheckboxDelegate> m_delegate;
    int m_direction = 1;
    qreal m_margin = 0;
};
