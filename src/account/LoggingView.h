#pragma once

#include "account/FormLift.h"
#include "platform/ui/SinaWeiboDelegate.h"
#include "platform/ui/TencentSessionDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class KeyboardToolbarHelper;
class SinaWeibo;
class TencentOAuth;

// The sign-in form of the older sign-in screen: user name, password, the "自动登陆" box
// (ticked at first), forgotten password, and the QQ and Weibo kits, whose answers nothing
// uses. A tap on the sign-in button checks the two fields and hands over to the target.
class LoggingView : public QWidget, public UITextFieldDelegate, public TencentSessionDelegate, public SinaWeiboDelegate
{
    Q_OBJECT
public:
    using Action = std::function<void()>;
    // The field whose editing lifts the form.
    static constexpr int kLiftedFieldTag = 101;

    explicit LoggingView(QWidget* parent = nullptr);

    // Builds the fields, buttons and kits.
    void generateSubViews();

    UITextField* phoneTextField() const { return m_phoneTextField; }
    UITextField* passworkTextField() const { return m_passworkTextField; }
    UIButton* selBtn() const { return m_selBtn; }
    // "YES" or "NO": the box's state after the last tap.
    QString isSelect() const { return m_isSelect; }
    UIButton* forgetBtn() const { return m_forgetBtn; }
    UIButton* logBtn() const { return m_logBtn; }
    UIButton* qqButton() const { return m_qqButton; }
    UIButton* weiboButton() const { return m_weiboButton; }
    KeyboardToolbarHelper* keyboardHelper() const { return m_keyboardHelper; }
    TencentOAuth* tencentOAuth() const { return m_tencentOAuth; }
    QStringList permissions() const { return m_permissions; }
    SinaWeibo* sinaweibo() const { return m_sinaweibo; }

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setSelectLog(Action action) { m_selectLog = std::move(action); }
    void setSelectForget(Action action) { m_selectForget = std::move(action); }

    void selBtnPressed();
    void logBtnPressed();
    void forgetBtnPressed();
    void qqBtnPressed();
    void weiboBtnPressed();

    // Hands the kit the token kept in the user defaults under "SinaWeiboAuthData", when
    // "AccessTokenKey", "ExpirationDateKey" and "UserIDKey" are all there; answers whether it did.
    static bool applyStoredWeiboAuth(SinaWeibo* sinaweibo);

    void textFieldDidBeginEditing(UITextField* textField) override;
    void textFieldDidEndEditing(UITextField* textField) override;
    bool textFieldShouldReturn(UITextField* textField) override;

private:
    QPointer<UITextField> m_phoneTextField;
    QPointer<UITextField> m_passworkTextField;
    QPointer<UIButton> m_selBtn;
    QString m_isSelect = QStringLiteral("YES");
    QPointer<UIButton> m_forgetBtn;
    QPointer<UIButton> m_logBtn;
    QPointer<UIButton> m_qqButton;
    QPointer<UIButton> m_weiboButton;
    KeyboardToolbarHelper* m_keyboardHelper = nullptr;
    TencentOAuth* m_tencentOAuth = nullptr;
    QStringList m_permissions;
    SinaWeibo* m_sinaweibo = nullptr;
    QPointer<QObject> m_target;
    Action m_selectLog;
    Action m_selectForget;
    FormLift m_lift{this};
};
