/*
 * Checks the entered code and passwords, sends the reset and then offers or starts a sign-in with
 * the new password. Answers to both requests arrive in respondFromRequestCode, which tells them
 * apart by request code. After a successful reset doAutoLogin runs directly or once the alert's
 * answer reaches alertViewClickedButtonAtIndex. The password field must keep its text until then,
 * because the sign-in reads the password from it.
 */
#include "account/ResetPasswordController.h"

#include "account/AccountLook.h"
#include "account/UserMessageController.h"
#include "account/models/SignInRecord.h"
#include "core/model/MVTResult.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

ResetPasswordController::ResetPasswordController(QObject* parent)
    : CodeEntryController(kNibName, &ResetPasswordController::buildFile, parent)
{
}

QList<QObject*> ResetPasswordController::buildFile(QObject* owner)
{
    auto* screen = qobject_cast<ResetPasswordController*>(owner);
    QWidget* page = AccountLook::page();
    UITextField* code = codeRow(page, 20, QStringLiteral("短信验证码"), screen);
    UITextField* password = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("新密码"), true);
    UITextField* password1 = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("再次输入新密码"), true);
    ViewExt::stroke(AccountLook::fieldBox(page, 80, {password, password1}));
    AccountLook::submitButton(
        page, QRectF(10, 190, 300, 44), QStringLiteral("重置密码"), screen, [screen] { screen->resetPassword(); });
    if (screen) {
        screen->setCode(code);
        screen->setPassword(password);
        screen->setPassword1(password1);
    }
    return {page};
}

void ResetPasswordController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("重置密码"));
    ViewControllerExt::navBackButton(this);
    ViewControllerExt::changeNavBackButtonTarget(
        this, this, [this](UIControl*) { back(); }, UIControl::TouchUpInside);
}

void ResetPasswordController::resetPassword()
{
    const QString code = m_code ? m_code->text() : QString();
    const QString password = m_password ? m_password->text() : QString();
    const QString password1 = m_password1 ? m_password1->text() : QString();
    // A missing field reads as empty text and ends here, so the code below may use the three field
    // pointers unchecked.
    if (code.isEmpty() || password.isEmpty() || password1.isEmpty()) {
        ViewControllerExt::alertTitle(this, QString(), QStringLiteral("请填写好正确信息"));
        return;
    }
    // Both password fields are emptied, as either may hold the slip; the code stays, so it need
    // not be typed again.
    if (password != password1) {
        ViewControllerExt::alertTitle(this, QString(), QStringLiteral("密码不一致"));
        m_password1->setText(QString());
        m_password->setText(QString());
        return;
    }
    // Runs until respondFromRequestCode stops it, which it does first for every answer, success or
    // failure.
    IndicatorView::startSharedInView(view(), loadingText());
    for (UITextField* field : {m_code.data(), m_password.data(), m_password1.data()})
        field->resignFirstResponder();
    m_resetPw.renew(this)->loading(code, password, password1, phone());
}

void ResetPasswordController::activeCode()
{
    resendCode();
}

void ResetPasswordController::doAutoLogin()
{
    IndicatorView::startSharedInView(view(), loadingText());
    // Reads the password field afresh instead of a copy kept from the reset, so clearing that
    // field after a reset would break the sign-in.
    m_logginModel.renew(this)->loading(phone(), m_password ? m_password->text() : QString(), 1);
}

void ResetPasswordController::back()
{
    ViewControllerExt::pop(this);
}

void ResetPasswordController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    IndicatorView::stopShared();
    const QString text = AccountModel::failureTextOf(data);
    // The sign-in is dealt with entirely in this branch; what follows it concerns the other
    // requests.
    if (requestCode == Login::kRequestCode) {
        if (resultCode != MVTResult::Success) {
            // Alerts stack with the newest on top: the untitled one is seen first, then this.
            ViewControllerExt::alertTitle(this, QStringLiteral("登陆失败"), text);
            ViewControllerExt::alertTitle(this, QString(), text);
            // Runs on any failed sign-in, whatever the reason, so no stored sign-in record is left
            // behind by it.
            SignInRecord::clear();
            return;
        }
        UINavigationController* navigation = navigationController();
        if (!navigation)
            return;
        // A set target is a screen to go back to; without one a new account menu is pushed on top
        // of this screen.
        if (target())
            navigation->popToViewController(target(), true);
        else
            navigation->pushViewController(new UserMessageController, true);
        return;
    }
    // A failure of any request but the sign-in ends in this alert. Of the successes only the reset
    // goes further, past the next check.
    if (resultCode != MVTResult::Success) {
        ViewControllerExt::alertTitle(this, QString(), text);
        return;
    }
    if (requestCode != ResetPassword::kRequestCode)
        return;
    if (m_autoLogin) {
        doAutoLogin();
        return;
    }
    // The order of the titles matters: alertViewClickedButtonAtIndex takes index 0 as the yes.
    ViewControllerExt::alertTitleMessageTagButtons(this, QStringLiteral("提示信息"),
        QStringLiteral("已经为您重置了密码,请妥善保管号您的新密码.是否现在登录?"), kSignInQuestionTag,
        {QStringLiteral("马上登录"), QStringLiteral("暂不登录")});
}

void ResetPasswordController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    // Other alerts may report here too; without the tag check, closing one could start a sign-in
    // or leave the screen.
    if (alertView->tag() != kSignInQuestionTag)
        return;
    // Any index but 0 counts as a no and returns to the first screen of the navigation, not to the
    // target.
    if (buttonIndex == 0) {
        doAutoLogin();
    } else if (UINavigationController* navigation = navigationController()) {
        navigation->popToRootViewControllerAnimated(true);
    }
}
