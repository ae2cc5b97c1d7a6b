#pragma once

#include "account/models/Login.h"
#include "account/models/Register.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>

// Signs in with user name and password, or registers a mobile number, on one form whose mode
// a button switches. A sign-in returns to the target, or opens the account menu; a
// registration opens the SMS activation for the number.
class LoginViewController : public UIViewController, public MVTModelDelegate, public UITextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "LoginViewController";

    explicit LoginViewController(QObject* parent = nullptr);

    bool justRegister() const { return m_justRegister; }
    // Set before the push: true opens the screen in register mode without the mode switch.
    void setJustRegister(bool justRegister);
    // After set-up: true is sign-in mode, false register mode, whatever the name says.
    bool isRegister() const { return m_isRegister; }
    UIViewController* target() const { return m_target; }
    void setTarget(UIViewController* target) { m_target = target; }
    Login* loginModel() const { return m_loginModel.get(); }
    Register* registerModel() const { return m_registerModel.get(); }

    UITextField* userNameTextField() const { return m_userNameTextField; }
    void setUserNameTextField(UITextField* field) { m_userNameTextField = field; }
    UITextField* passwordTextField() const { return m_passwordTextField; }
    void setPasswordTextField(UITextField* field) { m_passwordTextField = field; }
    UIButton* submitButton() const { return m_submitButton; }
    void setSubmitButton(UIButton* button) { m_submitButton = button; }
    UIButton* forgetButton() const { return m_forgetButton; }
    void setForgetButton(UIButton* button) { m_forgetButton = button; }
    UIButton* changeTypeBtn() const { return m_changeTypeBtn; }
    void setChangeTypeBtn(UIButton* button) { m_changeTypeBtn = button; }
    QWidget* formControl() const { return m_formControl; }
    void setFormControl(QWidget* view) { m_formControl = view; }

    // Sets the screen up in the mode isRegister points to, or switches to the other.
    void useRegisterStyle();
    void doSubmit();
    void forgetPassword();
    // Switches the mode when a button sent it.
    void registerAccount(QObject* sender);
    void hideKeyBoard();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    bool textFieldShouldReturn(UITextField* textField) override;

    // The interface file: the two fields in their frame, submit, forgotten password, mode switch.
    static QList<QObject*> buildFile(QObject* owner);

protected:
    void viewDidLoad() override;

private:
    bool m_justRegister = false;
    bool m_isRegister = false;
    QPointer<UIViewController> m_target;
    ModelSlot<Login> m_loginModel;
    ModelSlot<Register> m_registerModel;
    QPointer<UITextField> m_userNameTextField;
    QPointer<UITextField> m_passwordTextField;
    QPointer<UIButton> m_submitButton;
    QPointer<UIButton> m_forgetButton;
    QPointer<UIButton> m_changeTypeBtn;
    QPointer<QWidget> m_formControl;
};
