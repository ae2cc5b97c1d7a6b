/*
 * Takes the SMS code of a new registration and shows a success panel once the service accepts it.
 * The interface builder hands the code field and the panel to the screen; active() sends the
 * phone, the code and the word "register", and the answer comes back to respondFromRequestCode().
 * The phone has to be set before active() runs, since it is sent as it stands.
 */
#include "account/ActiveViewController.h"

#include "account/AccountLook.h"
#include "core/model/MVTResult.h"
#include "core/ui/AppPalette.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

ActiveViewController::ActiveViewController(QObject* parent)
    : CodeEntryController(kNibName, &ActiveViewController::buildFile, parent)
{
}

QList<QObject*> ActiveViewController::buildFile(QObject* owner)
{
    auto* screen = qobject_cast<ActiveViewController*>(owner);
    QWidget* page = AccountLook::page();
    InterfaceParts::label(page, QRectF(12, 14, 296, 36), UIFont::systemFontOfSize(14), AppPalette::darkText(),
        UITextAlignmentLeft, QStringLiteral("激活码已发到你的手机，请在下面输入"));
    UITextField* code = codeRow(page, 56, QStringLiteral("短信激活码"), screen);
    AccountLook::submitButton(
        page, QRectF(10, 116, 300, 44), QStringLiteral("激 活"), screen, [screen] { screen->active(); });

    // Shown once the account is active.
    auto* done = new QWidget(page);
    ViewExt::setFrame(done, QRectF(10, 176, 300, 60));
    ViewExt::setBackgroundColor(done, Qt::white);
    ViewExt::stroke(done);
    InterfaceParts::label(done, QRectF(10, 0, 280, 60), UIFont::boldSystemFontOfSize(16), QColor(0, 140, 60),
        UITextAlignmentCenter, QStringLiteral("激活成功，你已登录"));
    // Transparent from the start; respondFromRequestCode() makes it opaque after an accepted
    // activation.
    ViewExt::setAlpha(done, 0);
    if (screen) {
        screen->setActiveNum(code);
        screen->setShowView(done);
    }
    return {page};
}

void ActiveViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("免费注册"));
    ViewControllerExt::navBackButton(this);
    // Back leaves through ok(), which may skip several screens instead of just one.
    ViewControllerExt::changeNavBackButtonTarget(
        this, this, [this](UIControl*) { ok(); }, UIControl::TouchUpInside);
    if (activeNum())
        ViewExt::stroke(activeNum());
}

void ActiveViewController::active()
{
    if (m_activeNum)
        m_activeNum->resignFirstResponder();
    // A missing field reads as an empty code, so it ends at the same alert and nothing is sent.
    const QString code = m_activeNum ? m_activeNum->text() : QString();
    if (code.isEmpty()) {
        ViewControllerExt::alertTitle(this, QString(), QStringLiteral("请填写激活码"));
        return;
    }
    IndicatorView::startSharedInView(view(), loadingText());
    m_actiVeLogModel.renew(this)->loading(phone(), code, QStringLiteral("register"));
}

void ActiveViewController::againActive()
{
    resendCode();
}

void ActiveViewController::ok()
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    if (target()) {
        navigation->popToViewController(target(), true);
        return;
    }
    // Without a target the way back is the second screen of the stack: from [A, B, C, D] it
    // returns to B. With a single screen there is nothing to go back to.
    const QList<UIViewController*> stack = navigation->viewControllers();
    if (stack.size() > 1)
        navigation->popToViewController(stack.at(1), true);
}

void ActiveViewController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    IndicatorView::stopShared();
    if (resultCode != MVTResult::Success) {
        ViewControllerExt::alertTitle(this, QString(), AccountModel::failureTextOf(data));
        return;
    }
    // Only an accepted activation reveals the panel; a success under another request code just
    // stops the indicator.
    if (requestCode == ActiveLogModel::kRequestCode && m_showView)
        ViewExt::setAlpha(m_showView, 1.0);
}
