/*
 * Builds the sign-in panel in code and turns its taps into callbacks. instanceFromNib makes sure
 * buildFile is registered under the panel's name, and the registry then hands back the panel it
 * builds. Each button calls a handler of the panel; the four that concern the form go through
 * perform, which needs both a living target and a set action. Whoever shows the panel must
 * therefore set the target as well as the selectors. The automatic sign-in toggle stays inside the
 * panel and changes nothing but its button's selected state.
 */
#include "account/OrderLoginView.h"

#include "account/AccountLook.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

OrderLoginView::OrderLoginView(QWidget* parent)
    : QWidget(parent)
{
}

OrderLoginView* OrderLoginView::instanceFromNib()
{
    const QString name = QString::fromLatin1(kNibName);
    // Registers only when the name is free, so a builder registered earlier under this name stays
    // in force.
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &OrderLoginView::buildFile);
    return NibRegistry::firstObjectOfType<OrderLoginView>(name);
}

QList<QObject*> OrderLoginView::buildFile(QObject*)
{
    auto* panel = new OrderLoginView;
    panel->resize(300, 282);
    ViewExt::setBackgroundColor(panel, AppPalette::pageGrey());
    ViewExt::stroke(panel);
    InterfaceParts::label(panel, QRectF(10, 8, 280, 30), UIFont::boldSystemFontOfSize(16), AppPalette::darkText(),
        UITextAlignmentLeft, QStringLiteral("登录后预订，订单随时可查"));
    UITextField* userName = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("手机号/用户名"));
    UITextField* password = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("密码"), true);
    QWidget* box = AccountLook::fieldBox(panel, 44, {userName, password});
    // Only position and width are new here: the box keeps the height fieldBox gave it.
    ViewExt::setFrame(box, QRectF(10, 44, 280, ViewExt::height(box)));
    // Goes through the setters because they also make the panel the fields' delegate, which
    // textFieldShouldReturn depends on.
    panel->setUserName(userName);
    panel->setPassWord(password);

    auto* autoLog = InterfaceParts::button(panel, QRectF(10, 138, 130, 30), panel, [panel] { panel->onAutoLog(); });
    autoLog->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_term_unactived.png")), UIControlStateNormal);
    autoLog->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_term_actived.png")), UIControlStateSelected);
    autoLog->setTitle(QStringLiteral(" 自动登录"), UIControlStateNormal);
    autoLog->setTitleColor(AppPalette::darkText(), UIControlStateNormal);
    autoLog->setFont(UIFont::systemFontOfSize(14));
    autoLog->setContentHorizontalAlignment(UIButton::ContentHorizontalAlignmentLeft);
    // Starts ticked, so automatic sign-in is asked for unless the user taps it off.
    autoLog->setSelected(true);
    panel->setIsAutoLog(autoLog);
    AccountLook::textButton(
        panel, QRectF(200, 138, 90, 30), QStringLiteral("忘记密码?"), panel, [panel] { panel->onForgetPassWord(); });

    AccountLook::submitButton(
        panel, QRectF(10, 176, 135, 40), QStringLiteral("登 录"), panel, [panel] { panel->onLoggin(); });
    AccountLook::submitButton(
        panel, QRectF(155, 176, 135, 40), QStringLiteral("注 册"), panel, [panel] { panel->onRegiste(); });
    AccountLook::textButton(panel, QRectF(10, 228, 280, 40), QStringLiteral("暂不登录，直接预订"), panel,
        [panel] { panel->onScheduled(); });
    return {panel};
}

void OrderLoginView::setUserName(UITextField* field)
{
    m_userName = field;
    if (field)
        field->setDelegate(this);
}

void OrderLoginView::setPassWord(UITextField* field)
{
    m_passWord = field;
    if (field)
        field->setDelegate(this);
}

void OrderLoginView::perform(const Action& action) const
{
    // Calling an empty std::function would throw, and the target, a QPointer, reads null once the
    // receiver is destroyed, so an action that captured it is not run afterwards.
    if (m_target && action)
        action();
}

void OrderLoginView::onLoggin()
{
    perform(m_selectorLoggin);
}

void OrderLoginView::onRegiste()
{
    perform(m_selectorRegiste);
}

void OrderLoginView::onForgetPassWord()
{
    perform(m_selectorForgetPassWord);
}

void OrderLoginView::onScheduled()
{
    // Hidden first, so the panel is already gone when the action runs; it also goes when no target
    // or action is set.
    hide();
    perform(m_selectorScheduled);
}

void OrderLoginView::onAutoLog()
{
    if (m_isAutoLog)
        m_isAutoLog->setSelected(!m_isAutoLog->isSelected());
}

bool OrderLoginView::textFieldShouldReturn(UITextField* textField)
{
    Q_UNUSED(textField);
    // Either field may have the keyboard, so both give it up, whichever one sent the Return.
    // Return does not start the sign-in.
    for (UITextField* field : {m_userName.data(), m_passWord.data()}) {
        if (field)
            field->resignFirstResponder();
    }
    return true;
}
