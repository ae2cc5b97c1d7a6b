#pragma once

#include "account/FormLift.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class KeyboardToolbarHelper;

// The registration form of the older sign-in screen: mobile number, password and its
// repetition. A tap on the register button checks them in a fixed order and hands over to
// the target.
class NewRegister : public QWidget, public UITextFieldDelegate
{
    Q_OBJECT
public:
    using Action = std::function<void()>;

    explicit NewRegister(QWidget* parent = nullptr);

    UITextField* phoneTextField() const { return m_phoneTextField; }
    UITextField* passworkTextField() const { return m_passworkTextField; }
    UITextField* passwork1TextField() const { return m_passwork1TextField; }
    UIButton* registerButton() const { return m_registerButton; }
    KeyboardToolbarHelper* keyboardHelper() const { return m_keyboardHelper; }

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setSelectRegister(Action action) { m_selectRegister = std::move(action); }

    void RegBtnBtnPressed();

    void textFieldDidBeginEditing(UITextField* textField) override;
    void textFieldDidEndEditing(UITextField* textField) override;
    bool textFieldShouldReturn(UITextField* textField) override;

private:
    QPointer<UITextField> m_phoneTextField;
    QPointer<UITextField> m_passworkTextField;
    QPointer<UITextField> m_passwork1TextField;
    QPointer<UIButton> m_registerButton;
    KeyboardToolbarHelper* m_keyboardHelper = nullptr;
    QPointer<QObject> m_target;
    Action m_selectRegister;
    FormLift m_lift{this};
};
