#pragma once

#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIToolbar.h"

#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class UIButton;
class UILabel;

// A wheel picker in a sheet that slides up from the bottom of the window, under a black bar with
// "取消", a title and "完成". The owner supplies the wheel's rows and hears the outcome through its
// target's done and cancel actions, which receive the sheet.
class ActionSheetPicker : public UIActionSheet
{
    Q_OBJECT
public:
    using Action = std::function<void(ActionSheetPicker* sheet)>;
    static constexpr int kCancelTag = 1;
    static constexpr int kDoneTag = 2;
    static constexpr int kTitleTag = 3;

    explicit ActionSheetPicker(QWidget* parent = nullptr);
    ActionSheetPicker(
        const QString& title, QObject* target, Action selDone, Action selCancel, QWidget* parent = nullptr);

    // Shows the sheet at the bottom edge of the key window.
    void show();
    void setTitle(const QString& title);
    QString obtainTitle() const;
    UILabel* obtainTitleLabel() const;

    UIPickerView* picker() const { return m_picker; }
    void setPicker(UIPickerView* picker);
    UIToolbar* toolbar() const { return m_toolbar; }
    void setToolbar(UIToolbar* toolbar);
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    Action selDone() const { return m_selDone; }
    void setSelDone(Action action) { m_selDone = std::move(action); }
    Action selCancel() const { return m_selCancel; }
    void setSelCancel(Action action) { m_selCancel = std::move(action); }
    QRectF rect() const { return m_rect; }

    // A bar button was tapped: "完成" (tag 2) or "取消" (tag 1) closes the sheet, then performs the action.
    void itemClicked(UIButton* item);

private:
    void buildToolbar();

    QPointer<UIToolbar> m_toolbar;
    QPointer<UIPickerView> m_picker;
    QPointer<QObject> m_target;
    Action m_selDone;
    Action m_selCancel;
    QRectF m_rect = QRectF(0, 220, 320, 260);
};
