/*
 * Declares a page that pairs two forms with two models, one of each for signing in and for
 * registering. The page is the delegate of both models, so their answers meet in a single method
 * and are sorted by request code. The submitted texts live in members of their own, apart from the
 * fields.
 */
#pragma once

#include "account/LoggingView.h"
#include "account/NewRegister.h"
#include "account/models/Login.h"
#include "account/models/Register.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>

// The older combined sign-in and registration screen. No screen opens it; it runs the same
// clients and leads to the same screens as the current one.
class LoggingViewController : public UIViewController, public MVTModelDelegate
{
    Q_OBJECT
public:
    explicit LoggingViewController(QObject* parent = nullptr);

    // 50 or 100 shows the registration alone.
    int isFrom() const { return m_isFrom; }
    // Takes effect only when called before the view loads, since viewDidLoad picks the layout from
    // it.
    void setIsFrom(int isFrom) { m_isFrom = isFrom; }
    // Null until the view loads, and also afterwards when the registration is shown alone; the
    // same goes for segmentedControl().
    LoggingView* logView() const { return m_logView; }
    NewRegister* newregView() const { return m_newregView; }
    UISegmentedControl* segmentedControl() const { return m_segment; }
    Login* logginModel() const { return m_logginModel.get(); }
    Register* registerModel() const { return m_registerModel.get(); }
    QString logPhone() const { return m_logPhone; }
    QString logPassWord() const { return m_logPassWord; }
    QString isSele() const { return m_isSele; }
    QString registerPhone() const { return m_registerPhone; }
    QString registerPassWord() const { return m_registerPassWord; }
    QString registerPass1Word() const { return m_registerPass1Word; }

    void logginSucess();
    void onRegister();
    void logForget();
    // Shows the form of the chosen segment.
    void segmentChanged();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

protected:
    void viewDidLoad() override;

private:
    void endEditing();

    int m_isFrom = 0;
    QPointer<LoggingView> m_logView;
    QPointer<NewRegister> m_newregView;
    QPointer<UISegmentedControl> m_segment;
    // This and the five strings below are empty until the form they belong to is first submitted.
    QString m_logPhone;
    QString m_logPassWord;
    QString m_isSele;
    QString m_registerPhone;
    QString m_registerPassWord;
    QString m_registerPass1Word;
    ModelSlot<Login> m_logginModel;
    ModelSlot<Register> m_registerModel;
};
