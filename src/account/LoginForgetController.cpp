/*
 * Asks for a mobile number, requests a reset code for it and moves on to the reset screen. The
 * constructor registers buildFile under the nib name, and buildFile creates the page and hands the
 * number field to the screen. A tap on the button runs onPassWord, which starts the model; its
 * answer arrives in respondFromRequestCode.
 */
#include "account/LoginForgetController.h"

#include "account/AccountLook.h"
#include "account/ResetPasswordController.h"
#include "core/model/MVTResult.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UINavigationController.h"

LoginForgetController::LoginForgetController(QObject* parent)
    : UIViewController(parent)
{
    const QString name = QString::fromLatin1(kNibName);
    // The registry is shared by every instance, so only the first one constructed registers the
    // builder.
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &LoginForgetController::buildFile);
}

QList<QObject*> LoginForgetController::buildFile(QObject* owner)
{
    // An owner of another class gives null here; the page is still built, but no field is handed
    // over.
    auto* screen = qobject_cast<LoginForgetController*>(owner);
    QWidget* page = AccountLook::page();
    UITextField* phone = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("请输入注册时的手机号"));
    phone->setKeyboardType(UIKeyboardTypeNumberPad);
    AccountLook::fieldBox(page, 20, {phone});
    AccountLook::submitButton(
        page, QRectF(10, 84, 300, 44), QStringLiteral("获取验证码"), screen, [screen] { screen->onPassWord(); });
    if (screen)
        screen->setIsPhone(phone);
    return {page};
}

void LoginForgetController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("忘记密码"));
    ViewControllerExt::navBackButton(this);
}

void LoginForgetController::onPassWord()
{
    // A field that is gone reads as an empty text and so ends in the same alert as one left blank.
    const QString phone = m_isPhone ? m_isPhone->text() : QString();
    if (phone.isEmpty()) {
        ViewControllerExt::alertTitle(this, QStringLiteral("提示"), QStringLiteral("请填写你的手机号"));
        return;
    }
    IndicatorView::startSharedInView(view(), QStringLiteral("正在加载，请稍候..."));
    m_forgetModel.renew(this)->loading(phone);
}

void LoginForgetController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    // This screen starts a single kind of request, so the code has nothing to tell apart.
    Q_UNUSED(requestCode);
    IndicatorView::stopShared();
    if (resultCode != MVTResult::Success) {
        ViewControllerExt::alertTitle(this, QStringLiteral("修改失败"), AccountModel::failureTextOf(data));
        return;
    }
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto* reset = new ResetPasswordController;
    reset->setPhone(m_isPhone ? m_isPhone->text() : QString());
    // Target and automatic sign-in are not used here, just passed along, so they must be set
    // before the answer arrives.
    reset->setTarget(m_target);
    reset->setAutoLogin(m_autoLogin);
    navigation->pushViewController(reset, true);
}
