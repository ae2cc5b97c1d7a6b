#pragma once

#include "account/ResendCountdown.h"
#include "account/models/RetryActiveModel.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>

// Base of the two screens that take a code sent by SMS (activation and password reset): the
// number, the screen to return to, and the resend button whose 60-second countdown restarts on
// every appearance and at every resend.
class CodeEntryController : public UIViewController, public MVTModelDelegate
{
    Q_OBJECT
public:
    QString phone() const { return m_phone; }
    void setPhone(const QString& phone) { m_phone = phone; }
    UIViewController* target() const { return m_target; }
    void setTarget(UIViewController* target) { m_target = target; }
    UIButton* againActiveBtn() const { return m_againActiveBtn; }
    void setAgainActiveBtn(UIButton* button);
    RetryActiveModel* retryActiveModel() const { return m_retryActiveModel.get(); }

    int time() const { return m_countdown->time(); }
    // The running countdown timer, or null.
    QTimer* timer() const { return m_countdown->timer(); }
    void runActiveTime() { m_countdown->runActiveTime(); }
    void getResults() { m_countdown->getResults(); }

protected:
    // Registers the interface file's builder under the name on first use.
    CodeEntryController(const char* nibName, QList<QObject*> (*build)(QObject*), QObject* parent);

    void viewWillAppear(bool animated) override;
    // Asks for the code again with the type "register" and restarts the countdown at once,
    // whatever the reply.
    void resendCode();
    static QString loadingText();
    // The interface files' row of the code field and the resend button, whose tap resends.
    static UITextField* codeRow(QWidget* page, qreal y, const QString& placeholder, CodeEntryController* screen);

private:
    QString m_phone;
    QPointer<UIViewController> m_target;
    QPointer<UIButton> m_againActiveBtn;
    ResendCountdown* m_countdown;
    ModelSlot<RetryActiveModel> m_retryActiveModel;
};
