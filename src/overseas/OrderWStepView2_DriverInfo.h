#pragma once

#include "core/ui/CheckboxDelegate.h"
#include "core/ui/CheckboxView.h"
#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "overseas/MVTViewResizeDelegate.h"
#include "overseas/models/DriverInfo.h"
#include "platform/base/WeakRef.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QPointer>
#include <QWidget>

// One driver's form: the label, "先生" or "女士", surname and given name (six characters each)
// and, for the main driver, the kind of licence.
class OrderWStepView2_DriverInfo : public QWidget, public UITextFieldDelegate, public CheckboxDelegate
{
    Q_OBJECT
public:
    static constexpr qreal kFullHeight = 240;
    // Cuts off the licence row.
    static constexpr qreal kShortHeight = 184;
    static constexpr int kLongestName = 6;

    explicit OrderWStepView2_DriverInfo(QWidget* parent = nullptr);

    // The first object of the interface file "OrderWStepView2_DriverInfo", or null.
    static OrderWStepView2_DriverInfo* driverInfoView();

    // The record to fill (not owned); its licence starts as "中国驾照".
    void setDriverInfoAndNotifyUI(DriverInfo* driverInfo);
    void setDriverlicenceHidden(bool hidden);
    void setViewVisibility(bool visible);
    void setDriverInfoLicence(const QString& licence);
    void selectedMale();
    void selectedFemale();
    // The licence row: the licence kinds, pushed on the app's stack.
    void onClick();
    void actionDidNext();

    void checkedChange(CheckboxView* checkbox, bool value) override;
    void textFieldDidBeginEditing(UITextField* textField) override;
    void textFieldDidEndEditing(UITextField* textField) override;
    bool textFieldShouldChangeCharactersInRange(
        UITextField* textField, int location, int length, const QString& replacement) override;
    bool textFieldShouldReturn(UITextField* textField) override;

    DriverInfo* driverInfo() const { return m_driverInfo; }
    bool driverlicenceHidden() const { return m_driverlicenceHidden; }
    CheckboxView* maleCheckBox() const { return m_maleCheckBox; }
    CheckboxView* femaleCheckBox() const { return m_femaleCheckBox; }
    void setViewResizeDelegate(MVTViewResizeDelegate* delegate) { m_viewResizeDelegate = delegate; }
    void setKeyboardToolbarHelper(KeyboardToolbarHelper* helper);

    QPointer<QWidget> maleView;
    QPointer<QWidget> femaleView;
    QPointer<UILabel> titleLabel;
    QPointer<UITextField> firstNameTF;
    QPointer<UITextField> lastNameTF;
    QPointer<QWidget> formView;
    QPointer<UILabel> driverlicence;

private:
    CheckboxView* addTitleBox(int tag, QWidget* container);
    static void takeTouches(CheckboxView* box, bool takes);
    qreal shownHeight() const { return m_driverlicenceHidden ? kShortHeight : kFullHeight; }

    DriverInfo* m_driverInfo = nullptr;
    QPointer<CheckboxView> m_maleCheckBox;
    QPointer<CheckboxView> m_femaleCheckBox;
    bool m_driverlicenceHidden = false;
    WeakRef<MVTViewResizeDelegate> m_viewResizeDelegate;
    QPointer<KeyboardToolbarHelper> m_keyboardToolbarHelper;
};
