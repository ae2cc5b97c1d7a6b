/*
 * Builds and runs the form that changes a password. buildFile lays out the rows and hands their
 * widgets to the screen, viewDidLoad makes the screen the fields' delegate, and show() switches
 * the new password between dots and clear text. ok() sends the three texts, and
 * respondFromRequestCode either shows the failure or clears the sign-in record and leaves the
 * screen. The hidden state of the repeated row links show() to ok(): it decides whether the third
 * text is the typed one or a copy.
 */
#include "account/EditPasswordController.h"

#include "account/AccountLook.h"
#include "account/LoginViewController.h"
#include "account/models/AccountModel.h"
#include "account/models/SignInRecord.h"
#include "core/model/MVTResult.h"
#include "core/ui/AppPalette.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

EditPasswordController::EditPasswordController(QObject* parent)
    : UIViewController(parent)
{
    const QString name = QString::fromLatin1(kNibName);
    // The builder goes in once per name; later instances find it there.
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &EditPasswordController::buildFile);
}

QList<QObject*> EditPasswordController::buildFile(QObject* owner)
{
    auto* screen = qobject_cast<EditPasswordController*>(owner);
    QWidget* page = AccountLook::page();
    // A tap on the bare page puts the keyboard away through textFieldShouldReturn, which ignores
    // its argument, so null will do.
    if (screen)
        AccountLook::backgroundTap(page, screen, [screen] { screen->textFieldShouldReturn(nullptr); });
    UITextField* password = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("当前密码"), true);
    AccountLook::fieldBox(page, 20, {password});
    UITextField* nPassword = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("新密码"), true);
    QWidget* newBox = AccountLook::fieldBox(page, 70, {nPassword});
    // Narrowed to leave room for the toggle, which takes 210 to 295 of the same box.
    ViewExt::setWidth(nPassword, 200);
    auto* toggle = new UIButton(newBox);
    ViewExt::setFrame(toggle, QRectF(210, 7, 85, 30));
    toggle->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_term_unactived.png")), UIControlStateNormal);
    toggle->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_term_actived.png")), UIControlStateSelected);
    toggle->setTitle(QStringLiteral("显示"), UIControlStateNormal);
    toggle->setTitleColor(AppPalette::darkText(), UIControlStateNormal);
    toggle->setFont(UIFont::systemFontOfSize(14));
    UITextField* nPassword1 = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("再次输入新密码"), true);
    QWidget* view1 = AccountLook::fieldBox(page, 120, {nPassword1});
    // The button and the hint share this parent so that show() can move them in one step.
    auto* view2 = new QWidget(page);
    ViewExt::setFrame(view2, QRectF(0, kView2Top, 320, 110));
    UIButton* ok = AccountLook::submitButton(
        view2, QRectF(10, 0, 300, 44), QStringLiteral("确 定"), screen, [screen] { screen->ok(); });
    InterfaceParts::label(view2, QRectF(10, 52, 300, 40), UIFont::systemFontOfSize(12), QColor(136, 136, 136),
        UITextAlignmentLeft, QStringLiteral("密码为6-20位字符，可由英文字母、数字和符号组成，不能含空格"))
        ->setNumberOfLines(2);
    if (screen) {
        toggle->addTarget(
            screen, [screen](UIControl*) { screen->show(); }, UIControl::TouchUpInside);
        screen->m_password = password;
        screen->m_nPassword = nPassword;
        screen->m_nPassword1 = nPassword1;
        screen->m_showPassWordBtn = toggle;
        screen->m_view1 = view1;
        screen->m_view2 = view2;
        screen->m_okButton = ok;
    }
    return {page};
}

void EditPasswordController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("修改密码"));
    ViewControllerExt::navBackButton(this);
    for (UITextField* field : {m_password.data(), m_nPassword.data(), m_nPassword1.data()}) {
        if (field)
            field->setDelegate(this);
    }
}

// Flips the toggle and derives the rest from its new state, so that button, field and layout stay
// in step. In clear, the repeated row hides and view2 moves up from 170 to 120, the place that row
// held; the next tap reverses all of it.
void EditPasswordController::show()
{
    if (!m_showPassWordBtn || !m_view1 || !m_view2 || !m_nPassword)
        return;
    const bool shown = !m_showPassWordBtn->isSelected();
    m_showPassWordBtn->setSelected(shown);
    m_nPassword->setSecureTextEntry(!shown);
    m_view1->setHidden(shown);
    ViewExt::setY(m_view2, shown ? kView2TopShown : kView2Top);
}

void EditPasswordController::ok()
{
    IndicatorView::startSharedInView(view(), QStringLiteral("正在保存，请稍候..."));
    // Nothing can be typed into a hidden row, so the new password is copied there and the request
    // still carries three texts. isHidden() reads the row's own flag, not whether the page is on
    // show.
    if (m_view1 && m_view1->isHidden())
        m_nPassword1->setText(m_nPassword->text());
    m_editPassword.renew(this)->load(m_password->text(), m_nPassword->text(), m_nPassword1->text());
}

bool EditPasswordController::textFieldShouldReturn(UITextField* textField)
{
    Q_UNUSED(textField);
    // All three resign, since the page tap does not say which one is being edited.
    for (UITextField* field : {m_password.data(), m_nPassword.data(), m_nPassword1.data()}) {
        if (field)
            field->resignFirstResponder();
    }
    return true;
}

void EditPasswordController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    IndicatorView::stopShared();
    if (resultCode != MVTResult::Success) {
        ViewControllerExt::alertTitle(this, QString(), AccountModel::failureTextOf(data));
        return;
    }
    // Cleared before the navigation is looked at, so the record goes even when there is no stack
    // to leave.
    SignInRecord::clear();
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // A target that has been destroyed reads as null here and takes the path below.
    if (m_target) {
        navigation->popToViewController(m_target, true);
        return;
    }
    // The stack becomes the first screen with a login screen on top, without animation, and the
    // animated pop then uncovers the first one. A stack of first, second and this screen turns
    // into first and login, then first alone.
    const QList<UIViewController*> stack = navigation->viewControllers();
    navigation->setViewControllers({stack.first(), new LoginViewController}, false);
    navigation->popViewControllerAnimated(true);
}
