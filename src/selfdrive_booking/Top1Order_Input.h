#pragma once

#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UITextViewDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>
class UIAlertView;

// The renter's details on the Top1 and Avis forms: sex, the ID kind (chosen by the form),
// name, ID and licence numbers, mobile, e-mail and a note, checked by verify.
class Top1Order_Input : public QWidget, public UITextFieldDelegate, public UITextViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kMaleTag = 1;
    static constexpr int kFemaleTag = 2;
    static constexpr int kIdKindTag = 3;

    explicit Top1Order_Input(QWidget* parent = nullptr);
    // The interface file's first object; nothing when it holds none.
    static Top1Order_Input* loadFromNib();

    QPointer<UIButton> btnMale;
    QPointer<UIButton> btnFemale;
    QPointer<UIButton> btnIdKind;
    QPointer<UITextField> txfName;
    QPointer<UITextField> txfId;
    QPointer<UITextField> txfDriversLicenceNo;
    QPointer<UITextField> txfPhone;
    QPointer<UITextField> txfEmail;
    QPointer<UITextView> txvNote;

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    // Performed on the target when the kind button is tapped, while the target lives.
    void setIdKindChoiceSelector(std::function<void()> action) { m_idKindChoiceSelector = std::move(action); }
    bool shouldUsePapersNumberAsLicence() const { return m_shouldUsePapersNumberAsLicence; }
    void setShouldUsePapersNumberAsLicence(bool use) { m_shouldUsePapersNumberAsLicence = use; }

    // The form's bar, not owned; the fields in their order.
    void registerKeyboardHelper(KeyboardToolbarHelper* helper);
    KeyboardToolbarHelper* keyboardHelper() const { return m_keyboardHelper; }
    void setidKindTitle(const QString& title);
    void setSex(bool male);
    bool obtainSex() const;
    QString obtainName() const;
    QString obtainPapersNumber() const;
    QString obtainDriversLicenceNo() const;
    QString obtainPhone() const;
    QString obtainEmail() const;
    QString obtainNote() const;
    static QString obtainDriversLicenceOutdate() { return QStringLiteral("1"); }

    // The first failing check shows its alert and answers false.
    bool verify();
    UIAlertView* alertMessage(const QString& text);
    void onClick(UIButton* sender);

    void textFieldDidBeginEditing(UITextField* textField) override;
    void textViewDidBeginEditing(UITextView* textView) override;

private:
    static QList<QObject*> buildFile(QObject* owner);

    QPointer<QObject> m_target;
    std::function<void()> m_idKindChoiceSelector;
    QPointer<KeyboardToolbarHelper> m_keyboardHelper;
    bool m_shouldUsePapersNumberAsLicence = false;
};
