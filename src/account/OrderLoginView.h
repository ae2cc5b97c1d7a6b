#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The sign-in panel an order form lays over itself: user name, password, an automatic
// sign-in toggle and four buttons whose taps it hands to the form (sign in, register,
// forgotten password, go on without signing in). It runs nothing itself.
class OrderLoginView : public QWidget, public UITextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "OrderLoginView";
    using Action = std::function<void()>;

    explicit OrderLoginView(QWidget* parent = nullptr);

    // The first object of the interface file "OrderLoginView", or nothing when it yields none.
    static OrderLoginView* instanceFromNib();

    UITextField* userName() const { return m_userName; }
    void setUserName(UITextField* field);
    UITextField* passWord() const { return m_passWord; }
    void setPassWord(UITextField* field);
    // Selected: the sign-in asks for automatic sign-in.
    UIButton* isAutoLog() const { return m_isAutoLog; }
    void setIsAutoLog(UIButton* button) { m_isAutoLog = button; }

    // The receiver of the four actions, not owned: an action runs only while it lives.
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setSelectorLoggin(Action action) { m_selectorLoggin = std::move(action); }
    void setSelectorRegiste(Action action) { m_selectorRegiste = std::move(action); }
    void setSelectorForgetPassWord(Action action) { m_selectorForgetPassWord = std::move(action); }
    // Runs after the panel has hidden itself.
    void setSelectorScheduled(Action action) { m_selectorScheduled = std::move(action); }

    void onLoggin();
    void onRegiste();
    void onForgetPassWord();
    void onScheduled();
    void onAutoLog();

    bool textFieldShouldReturn(UITextField* textField) override;

    static QList<QObject*> buildFile(QObject* owner);

private:
    void perform(const Action& action) const;

    QPointer<UITextField> m_userName;
    QPointer<UITextField> m_passWord;
    QPointer<UIButton> m_isAutoLog;
    QPointer<QObject> m_target;
    Action m_selectorLoggin;
    Action m_selectorRegiste;
    Action m_selectorForgetPassWord;
    Action m_selectorScheduled;
};
