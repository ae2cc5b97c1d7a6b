#pragma once

#include "account/CodeEntryController.h"
#include "account/models/Login.h"
#include "account/models/ResetPassword.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UITextField.h"

#include <QPointer>

// The second step of a forgotten password: the reset code and the new password twice. After
// the reset the new password signs the user in at once (automatic sign-in) or after the
// user's yes; the sign-in returns to the target, or opens the account menu.
class ResetPasswordController : public CodeEntryController, public UIAlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "ResetPasswordController";
    // The tag of the question whether to sign in now.
    static constexpr int kSignInQuestionTag = 1;

    explicit ResetPasswordController(QObject* parent = nullptr);

    bool autoLogin() const { return m_autoLogin; }
    void setAutoLogin(bool autoLogin) { m_autoLogin = autoLogin; }

    UITextField* code() const { return m_code; }
    void setCode(UITextField* field) { m_code = field; }
    UITextField* password() const { return m_password; }
    void setPassword(UITextField* field) { m_password = field; }
    UITextField* password1() const { return m_password1; }
    void setPassword1(UITextField* field) { m_password1 = field; }
    ResetPassword* resetPw() const { return m_resetPw.get(); }
    Login* logginModel() const { return m_logginModel.get(); }

    void resetPassword();
    void activeCode();
    void doAutoLogin();
    void back();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

    // The interface file: the code field with its resend button, the two password fields, submit.
    static QList<QObject*> buildFile(QObject* owner);

protected:
    void viewDidLoad() override;

private:
    bool m_autoLogin = false;
    QPointer<UITextField> m_code;
    QPointer<UITextField> m_password;
    QPointer<UITextField> m_password1;
    ModelSlot<ResetPassword> m_resetPw;
    ModelSlot<Login> m_logginModel;
};
