#pragma once

#include "account/CodeEntryController.h"
#include "account/models/ActiveLogModel.h"
#include "platform/ui/UITextField.h"

#include <QPointer>

// Activates a newly registered number with the code sent to it by SMS, which signs the new
// account in. The resend button counts 60 seconds down before it can be used again; leaving
// returns to the target, or to the screen the home screen opened.
class ActiveViewController : public CodeEntryController
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "ActiveViewController";

    explicit ActiveViewController(QObject* parent = nullptr);

    UITextField* activeNum() const { return m_activeNum; }
    void setActiveNum(UITextField* field) { m_activeNum = field; }
    QWidget* showView() const { return m_showView; }
    void setShowView(QWidget* view) { m_showView = view; }
    ActiveLogModel* actiVeLogModel() const { return m_actiVeLogModel.get(); }

    void active();
    void againActive();
    void ok();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

    // The interface file: the code field, the activate and resend buttons, the success view.
    static QList<QObject*> buildFile(QObject* owner);

protected:
    void viewDidLoad() override;

private:
    QPointer<UITextField> m_activeNum;
    QPointer<QWidget> m_showView;
    ModelSlot<ActiveLogModel> m_actiVeLogModel;
};
