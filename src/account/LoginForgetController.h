#pragma once

#include "account/models/ForgetPasswordModel.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>

// The first step of a forgotten password: the account's mobile number, to which the account
// service sends a reset code; the reset screen follows with the target and the automatic
// sign-in handed on.
class LoginForgetController : public UIViewController, public MVTModelDelegate
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "LoginForgetController";

    explicit LoginForgetController(QObject* parent = nullptr);

    UITextField* isPhone() const { return m_isPhone; }
    void setIsPhone(UITextField* field) { m_isPhone = field; }
    ForgetPasswordModel* forgetModel() const { return m_forgetModel.get(); }
    UIViewController* target() const { return m_target; }
    void setTarget(UIViewController* target) { m_target = target; }
    bool autoLogin() const { return m_autoLogin; }
    void setAutoLogin(bool autoLogin) { m_autoLogin = autoLogin; }

    void onPassWord();
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

    // The interface file: the number field and its submit button.
    static QList<QObject*> buildFile(QObject* owner);

protected:
    void viewDidLoad() override;

private:
    QPointer<UITextField> m_isPhone;
    ModelSlot<ForgetPasswordModel> m_forgetModel;
    QPointer<UIViewController> m_target;
    bool m_autoLogin = false;
};
