/*
 * Builds a sign-in form in code and turns its taps into calls on its owner. The constructor runs
 * generateSubViews, which makes the fields, buttons and the two outside sign-in kits that the tap
 * handlers rely on. A password sign-in sends nothing from here: logBtnPressed checks the fields
 * and calls the owner's action, and the owner then reads the texts through the accessors. Focus
 * changes in the two fields go to one shared FormLift.
 */
#include "account/LoggingView.h"

#include "account/AccountLook.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/base/AppConfig.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/SinaWeibo.h"
#include "platform/ui/TencentOAuth.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
void alert(const QString& message)
{
    (new UIAlertView(QString(), message, nullptr, QStringLiteral("好")))->show();
}
} // namespace

LoggingView::LoggingView(QWidget* parent)
    : QWidget(parent)
{
    generateSubViews();
}

void LoggingView::generateSubViews()
{
    resize(320, 400);
    m_phoneTextField = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("请输入手机号/用户名"));
    m_passworkTextField = InterfaceParts::field(nullptr, QRectF(), QStringLiteral("请输入密码"), true);
    // textFieldDidBeginEditing tells the fields apart by tag alone, so the password field must
    // keep kLiftedFieldTag and the name field must carry some other number.
    ViewExt::setTag(m_phoneTextField, 100);
    ViewExt::setTag(m_passworkTextField, kLiftedFieldTag);
    ViewExt::stroke(AccountLook::fieldBox(this, 10, {m_phoneTextField, m_passworkTextField}));
    for (UITextField* field : {m_phoneTextField.data(), m_passworkTextField.data()})
        field->setDelegate(this);

    m_selBtn = InterfaceParts::button(this, QRectF(10, 110, 120, 30), this, [this] { selBtnPressed(); });
    m_selBtn->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_term_unactived.png")), UIControlStateNormal);
    m_selBtn->setImage(
        ImageLibrary::imageNamed(QStringLiteral("checkbox_term_clicked.png")), UIControlStateHighlighted);
    m_selBtn->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_term_actived.png")), UIControlStateSelected);
    m_selBtn->setTitle(QStringLiteral(" 自动登陆"), UIControlStateNormal);
    m_selBtn->setTitleColor(AppPalette::darkText(), UIControlStateNormal);
    m_selBtn->setFont(UIFont::systemFontOfSize(14));
    m_selBtn->setContentHorizontalAlignment(UIButton::ContentHorizontalAlignmentLeft);
    // Ticked directly, not through selBtnPressed, so it has to agree by hand with the "YES" that
    // m_isSelect starts with.
    m_selBtn->setSelected(true);
    m_forgetBtn = AccountLook::textButton(
        this, QRectF(220, 110, 90, 30), QStringLiteral("忘记密码"), this, [this] { forgetBtnPressed(); });
    m_logBtn = AccountLook::submitButton(
        this, QRectF(10, 152, 300, 44), QStringLiteral("登        陆"), this, [this] { logBtnPressed(); });

    InterfaceParts::label(this, QRectF(10, 214, 300, 20), UIFont::systemFontOfSize(13), QColor(136, 136, 136),
        UITextAlignmentCenter, QStringLiteral("使用其他账号登录"));
    m_qqButton = InterfaceParts::button(this, QRectF(90, 244, 50, 50), this, [this] { qqBtnPressed(); });
    m_qqButton->setImage(ImageLibrary::imageNamed(QStringLiteral("qq(1).png")), UIControlStateNormal);
    m_weiboButton = InterfaceParts::button(this, QRectF(180, 244, 50, 50), this, [this] { weiboBtnPressed(); });
    m_weiboButton->setImage(ImageLibrary::imageNamed(QStringLiteral("weibo.png")), UIControlStateNormal);

    m_keyboardHelper = new KeyboardToolbarHelper(this);
    m_keyboardHelper->addBeListenFieldAry({m_phoneTextField.data(), m_passworkTextField.data()});

    m_tencentOAuth = new TencentOAuth(AppConfig::value(QStringLiteral("kit.qq.appId")), this, this);
    m_tencentOAuth->setRedirectURI(AppConfig::value(QStringLiteral("kit.qq.redirectUri")));
    m_permissions = {QStringLiteral("get_user_info")};
    m_sinaweibo = new SinaWeibo(AppConfig::value(QStringLiteral("kit.weibo.appKey")),
        AppConfig::value(QStringLiteral("kit.weibo.appSecret")),
        AppConfig::value(QStringLiteral("kit.weibo.redirectUri")), this, this);
    // Has to follow the creation of m_sinaweibo, because a null kit is turned away. The answer is
    // ignored: with no stored record the form works the same, only no token is handed over.
    applyStoredWeiboAuth(m_sinaweibo);
}

bool LoggingView::applyStoredWeiboAuth(SinaWeibo* sinaweibo)
{
    const QVariantMap stored
        = UserDefaults::standardUserDefaults().dictionaryForKey(QStringLiteral("SinaWeiboAuthData"));
    const QVariant token = stored.value(QStringLiteral("AccessTokenKey"));
    const QVariant expiry = stored.value(QStringLiteral("ExpirationDateKey"));
    const QVariant user = stored.value(QStringLiteral("UserIDKey"));
    // isValid tests that a key is present, not that its value is useful: an empty string passes. A
    // missing dictionary gives an empty map and ends here too. Checking everything before the
    // first setter means the kit never gets part of a record.
    if (!sinaweibo || !token.isValid() || !expiry.isValid() || !user.isValid())
        return false;
    sinaweibo->setAccessToken(token.toString());
    sinaweibo->setExpirationDate(expiry.toDateTime());
    sinaweibo->setUserID(user.toString());
    return true;
}

void LoggingView::selBtnPressed()
{
    m_selBtn->setSelected(!m_selBtn->isSelected());
    // Read after the flip, so the text gives the new state: the first tap on the ticked box leaves
    // "NO".
    m_isSelect = m_selBtn->isSelected() ? QStringLiteral("YES") : QStringLiteral("NO");
}

// Stops at the first empty field, name before password, so one tap shows at most one alert. Only
// emptiness is tested; a single space counts as filled in.
void LoggingView::logBtnPressed()
{
    if (m_phoneTextField->text().isEmpty()) {
        alert(QStringLiteral("请输入手机号或用户名。"));
        return;
    }
    if (m_passworkTextField->text().isEmpty()) {
        alert(QStringLiteral("请输入密码。"));
        return;
    }
    // m_target is a QPointer and turns null when the target is destroyed. Testing it keeps the
    // action, which may have captured that target, from running afterwards.
    if (m_target && m_selectLog)
        m_selectLog();
}

void LoggingView::forgetBtnPressed()
{
    if (m_target && m_selectForget)
        m_selectForget();
}

void LoggingView::qqBtnPressed()
{
    m_tencentOAuth->authorize(m_permissions, false);
}

void LoggingView::weiboBtnPressed()
{
    m_sinaweibo->logIn();
}

// Lifts by 20 for the password field (tag 101) and by 0 for the name field (tag 100). The call is
// made for both, so that each begin has its matching end in textFieldDidEndEditing.
void LoggingView::textFieldDidBeginEditing(UITextField* textField)
{
    m_lift.begin(ViewExt::tag(textField) == kLiftedFieldTag ? 20 : 0);
}

void LoggingView::textFieldDidEndEditing(UITextField* textField)
{
    Q_UNUSED(textField);
    m_lift.end();
}

// Return closes the keyboard in either field and does not submit; signing in takes a tap on the
// button.
bool LoggingView::textFieldShouldReturn(UITextField* textField)
{
    textField->resignFirstResponder();
    return true;
}
