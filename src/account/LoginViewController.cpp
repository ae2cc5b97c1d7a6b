/*
 * Serves sign-in and registration with one form, switching titles and placeholder instead of
 * views. buildFile makes the controls and hands them to the screen, then viewDidLoad calls
 * useRegisterStyle to apply the first mode. From then on m_isRegister holds the mode the next
 * switch would show, the opposite of what is on the page, and doSubmit and respondFromRequestCode
 * both read it that way. A successful answer leads to activation, back to the target, or to the
 * user's menu.
 */
#include "account/LoginViewController.h"

#include "account/AccountLook.h"
#include "account/ActiveViewController.h"
#include "account/LoginForgetController.h"
#include "account/UserMessageController.h"
#include "account/models/SignInRecord.h"
#include "core/model/MVTResult.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

LoginViewController::LoginViewController(QObject* parent)
    : UIViewController(parent)
{
    const QString name = QString::fromLatin1(kNibName);
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &LoginViewController::buildFile);
}

QList<QObject*> LoginViewController::buildFile(QObject* owner)
{
    auto* screen = qobject_cast<LoginViewController*>(owner);
    QWidget* page = AccountLook::page();
    if (screen)
        AccountLook::backgroundTap(page, screen, [screen] { screen->hideKeyBoard(); });
    // The placeholder here and the titles of the submit and change buttons depend on the mode, so
    // useRegisterStyle fills them in.
    UITextField* userName = InterfaceParts::field(nullptr, QRectF(), QString());
    UITextField* password = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("请输入密码"), true);
    userName->setReturnKeyType(UIReturnKeyNext);
    password->setReturnKeyType(UIReturnKeyGo);
    QWidget* form = AccountLook::fieldBox(page, 20, {userName, password});
    UIButton* submit = AccountLook::submitButton(
        page, QRectF(10, 130, 300, 44), QString(), screen, [screen] { screen->doSubmit(); });
    UIButton* forget = AccountLook::textButton(
        page, QRectF(10, 186, 90, 30), QStringLiteral("忘记密码?"), screen, [screen] { screen->forgetPassword(); });
    UIButton* change = AccountLook::textButton(page, QRectF(220, 186, 90, 30), QString(), screen,
        [screen] { screen->registerAccount(screen->changeTypeBtn()); });
    if (screen) {
        screen->setUserNameTextField(userName);
        screen->setPasswordTextField(password);
        screen->setFormControl(form);
        screen->setSubmitButton(submit);
        screen->setForgetButton(forget);
        screen->setChangeTypeBtn(change);
    }
    return {page};
}

// Call it before the view loads. It sets m_isRegister to the mode to show first; after loading,
// the same assignment would change what doSubmit sends without changing the form.
void LoginViewController::setJustRegister(bool justRegister)
{
    m_justRegister = justRegister;
    m_isRegister = justRegister;
}

void LoginViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    useRegisterStyle();
    // The delegate is what brings the Return key to textFieldShouldReturn.
    if (m_userNameTextField)
        m_userNameTextField->setDelegate(this);
    if (m_passwordTextField)
        m_passwordTextField->setDelegate(this);
    ViewControllerExt::navBackButton(this);
    if (m_formControl)
        ViewExt::stroke(m_formControl);
}

// Shows the mode m_isRegister asks for, then flips it. Starting from false, the page shows "登录"
// and the member becomes true; the next call shows "注册" and makes it false. Every call switches
// the form, so it can't be used as a plain refresh.
void LoginViewController::useRegisterStyle()
{
    const bool toRegister = m_isRegister;
    ViewControllerExt::setTitle(this, toRegister ? QStringLiteral("注册") : QStringLiteral("登录"));
    if (m_submitButton)
        m_submitButton->setTitle(toRegister ? QStringLiteral("注 册") : QStringLiteral("登 录"), UIControlStateNormal);
    if (m_changeTypeBtn)
        m_changeTypeBtn->setTitle(toRegister ? QStringLiteral("登录") : QStringLiteral("注册"), UIControlStateNormal);
    if (m_forgetButton)
        m_forgetButton->setHidden(toRegister);
    if (m_userNameTextField)
        m_userNameTextField->setPlaceholder(toRegister ? QStringLiteral("请使用手机号") : QStringLiteral("请输入账号"));
    // Must stay below the uses of toRegister's mode above and be the only flip per call: doSubmit
    // takes true to mean that the sign-in form is showing.
    m_isRegister = !toRegister;
    if (m_changeTypeBtn)
        m_changeTypeBtn->setHidden(m_justRegister);
}

void LoginViewController::doSubmit()
{
    const QString userName = m_userNameTextField ? m_userNameTextField->text() : QString();
    const QString password = m_passwordTextField ? m_passwordTextField->text() : QString();
    if (userName.isEmpty() || password.isEmpty()) {
        ViewControllerExt::alertTitle(this, QStringLiteral("提示"), QStringLiteral("请填写正确信息"));
        return;
    }
    IndicatorView::startSharedInView(view(), QStringLiteral("正在登录，请稍候..."));
    // True means the sign-in form is on the page. This form has no box for automatic sign-in, so
    // the model always gets the 1 that a ticked box gives in LoggingViewController. Registration
    // passes the one password twice, as there is no second field to confirm it.
    if (m_isRegister)
        m_loginModel.renew(this)->loading(userName, password, 1);
    else
        m_registerModel.renew(this)->loading(userName, password, password);
}

void LoginViewController::forgetPassword()
{
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(new LoginForgetController, true);
}

void LoginViewController::registerAccount(QObject* sender)
{
    // A null sender or one that isn't a button leaves the mode alone.
    if (qobject_cast<UIButton*>(sender))
        useRegisterStyle();
}

void LoginViewController::hideKeyBoard()
{
    if (m_userNameTextField)
        m_userNameTextField->resignFirstResponder();
    if (m_passwordTextField)
        m_passwordTextField->resignFirstResponder();
}

// Return in the name field moves to the password field; in the password field it closes the
// keyboard and submits, just as the button does. With either field empty, doSubmit answers with
// its alert.
bool LoginViewController::textFieldShouldReturn(UITextField* textField)
{
    if (textField == m_userNameTextField && m_passwordTextField) {
        m_passwordTextField->becomeFirstResponder();
    } else if (textField == m_passwordTextField) {
        textField->resignFirstResponder();
        doSubmit();
    }
    return true;
}

void LoginViewController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    IndicatorView::stopShared();
    if (resultCode != MVTResult::Success) {
        ViewControllerExt::alertTitle(this, QStringLiteral("提示"), AccountModel::failureTextOf(data));
        SignInRecord::clear();
        return;
    }
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    const QString userName = m_userNameTextField ? m_userNameTextField->text() : QString();
    // False means the registration form is showing, so the new account goes to activation. The
    // target goes along, so that it isn't lost on the way.
    if (!m_isRegister) {
        auto* activation = new ActiveViewController;
        activation->setPhone(userName);
        activation->setTarget(m_target);
        navigation->pushViewController(activation, true);
    } else if (m_target) {
        // A screen that asked for the sign-in gets the user back; the menu opens only when no
        // target was set or it no longer exists.
        navigation->popToViewController(m_target, true);
    } else {
        auto* menu = new UserMessageController;
        menu->setUserName(userName);
        navigation->pushViewController(menu, true);
    }
}
