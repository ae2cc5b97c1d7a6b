/*
 * Lays out a registration form and checks its input before handing over to the owner's action; it
 * sends nothing itself. The constructor tags the fields, and these tags later decide how far the
 * form rises while a field is edited. A tap on the button reports the first problem found, or runs
 * the action when there is none.
 */
#include "account/NewRegister.h"

#include "account/AccountLook.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

namespace
{
// Editing the password lifts the form by 40 points, its repetition by 60.
qreal liftFor(const UITextField* field)
{
    switch (ViewExt::tag(field)) {
    case 102:
        return 40;
    case 103:
        return 60;
    // The phone field, tagged 101, ends up here and the form stays in place.
    default:
        return 0;
    }
}
} // namespace

NewRegister::NewRegister(QWidget* parent)
    : QWidget(parent)
{
    resize(320, 400);
    // The fields start without parent or frame and are handed to fieldBox below.
    m_phoneTextField = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("手机号"));
    m_passworkTextField = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("密码"), true);
    m_passwork1TextField = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("确认密码"), true);
    // liftFor relies on these numbers, so change them in both places.
    ViewExt::setTag(m_phoneTextField, 101);
    ViewExt::setTag(m_passworkTextField, 102);
    ViewExt::setTag(m_passwork1TextField, 103);
    ViewExt::stroke(AccountLook::fieldBox(this, 10, {m_phoneTextField, m_passworkTextField, m_passwork1TextField}));
    for (UITextField* field : {m_phoneTextField.data(), m_passworkTextField.data(), m_passwork1TextField.data()})
        field->setDelegate(this);
    m_registerButton = AccountLook::submitButton(
        this, QRectF(10, 160, 300, 44), QStringLiteral("注        册"), this, [this] { RegBtnBtnPressed(); });
    InterfaceParts::label(this, QRectF(10, 212, 300, 40), UIFont::systemFontOfSize(12), QColor(136, 136, 136),
        UITextAlignmentLeft, QStringLiteral("注意:需要填写6-20位字符,可由英文字母,数字和符号组成,不能含空格"))
        ->setNumberOfLines(2);
    m_keyboardHelper = new KeyboardToolbarHelper(this);
    m_keyboardHelper->addBeListenFieldAry(
        {m_phoneTextField.data(), m_passworkTextField.data(), m_passwork1TextField.data()});
}

void NewRegister::RegBtnBtnPressed()
{
    const QString phone = m_phoneTextField->text();
    const QString password = m_passworkTextField->text();
    const QString password1 = m_passwork1TextField->text();
    QString problem;
    if (phone.isEmpty()) {
        problem = QStringLiteral("请输入手机号。");
    } else if (password.isEmpty()) {
        problem = QStringLiteral("请输入密码。");
    } else if (password1.isEmpty()) {
        problem = QStringLiteral("请输入确认密码。");
    } else if (password != password1) {
        // Entries such as "abc123" and "abc124" are both wiped, as neither is known to be the
        // intended one.
        m_passworkTextField->setText(QString());
        m_passwork1TextField->setText(QString());
        problem = QStringLiteral("密码不一致，请重新输入。");
    } else if (phone.contains(QLatin1Char(' '))) {
        problem = QStringLiteral("用户名含有空格");
    } else if (password.contains(QLatin1Char(' '))) {
        // Testing one password is enough, since both are equal by now: "a b" typed twice passes
        // the comparison and is stopped here.
        problem = QStringLiteral("密码含有空格");
    }
    if (!problem.isEmpty()) {
        (new UIAlertView(QString(), problem, nullptr, QStringLiteral("好")))->show();
        return;
    }
    // The guarded target turns null once its object is destroyed, and the action is then not run.
    if (m_target && m_selectRegister)
        m_selectRegister();
}

void NewRegister::textFieldDidBeginEditing(UITextField* textField)
{
    m_lift.begin(liftFor(textField));
}

void NewRegister::textFieldDidEndEditing(UITextField* textField)
{
    Q_UNUSED(textField);
    // Ends the lift that textFieldDidBeginEditing began.
    m_lift.end();
}

bool NewRegister::textFieldShouldReturn(UITextField* textField)
{
    // The return key only closes the keyboard; registering takes the button.
    textField->resignFirstResponder();
    return true;
}
