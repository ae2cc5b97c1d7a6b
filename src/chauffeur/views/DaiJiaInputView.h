#pragma once

#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UITextViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class UIAlertView;
class UILabel;

// What the chauffeur order form's contact views share: the passenger's name, mobile, sex
// buttons, e-mail and note, the identity-kind request to the form, the keyboard bar through
// the fields in each view's order, and the checks that alert the first problem.
class DaiJiaInputView : public QWidget, public UITextFieldDelegate, public UITextViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kMaleTag = 1;
    static constexpr int kFemaleTag = 2;
    static constexpr int kIdKindTag = 3;
    static constexpr int kRowHeight = 40;

    QPointer<UITextField> txfName;
    QPointer<UITextField> txfPhone;
    QPointer<UIButton> btnMale;
    QPointer<UIButton> btnFemale;
    QPointer<UITextField> txfEmail;
    QPointer<UITextView> txvNote;

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    // Performed when the identity-kind button (tag 3) is tapped, while the target lives.
    void setIdKindChoiceSelector(std::function<void()> action) { m_idKindChoiceSelector = std::move(action); }

    // The form's bar, not owned; the view's fields join it in the view's order.
    void registerKeyboardHelper(KeyboardToolbarHelper* helper);
    KeyboardToolbarHelper* keyboardHelper() const { return m_keyboardHelper; }
    void setKeyboardHelperDelegate(KeyboardToolBarHelperDelegate* delegate);

    // The passenger's sex (tags 1 and 2) or the identity-kind request (tag 3).
    void onClick(UIButton* sender);

    bool obtainSex() const { return btnMale && btnMale->isSelected(); }
    QString obtainName() const { return textOf(txfName); }
    QString obtainPhone() const { return textOf(txfPhone); }
    QString obtainEmail() const { return textOf(txfEmail); }
    QString obtainNote() const { return textOf(txvNote); }

    // The first failing check alerts and answers false.
    virtual bool verify() = 0;
    static UIAlertView* alertMessage(const QString& text);

    void textFieldDidBeginEditing(UITextField* textField) override;
    void textViewDidBeginEditing(UITextView* textView) override;
    bool textFieldShouldReturn(UITextField* textField) override;

protected:
    using Check = std::pair<bool, QString>;

    explicit DaiJiaInputView(QWidget* parent = nullptr);

    virtual QList<UITextInput*> keyboardOrder() const = 0;
    // The passenger's sex value, kept by each view under its own name.
    virtual void setPassengerSex(int sex) = 0;

    static QString textOf(const UITextInput* input) { return input ? input->text() : QString(); }
    // Empty as the checks read it; blanks alone are as empty as nothing.
    static bool isEmptyEntry(const QString& text);
    // A name or a place holds a letter or a Chinese character: blanks, digits and emoji alone
    // are refused with the words "请填写正确的" and the field's name.
    static Check nameCheck(const QString& text, const QString& fieldName);
    // The flight number: an airline's code and digits.
    static Check flightCheck(const QString& flight);
    // A mobile number: 11 digits, blanks, dashes and "+86" aside ("1-2-3-4-5-6" books nobody).
    static Check mobileCheck(const QString& mobile);
    static bool passes(const QList<Check>& checks);
    // Male selected and the value 1 (tag 1), or female and 0 (tag 2); other tags do nothing.
    static bool chooseSex(int tag, UIButton* male, UIButton* female, const std::function<void(int)>& keep);

    // The builders' rows, top to bottom from y.
    UITextField* addField(int& y, const QString& caption, const QString& placeholder);
    std::pair<UIButton*, UIButton*> addSexRow(
        int& y, const QString& caption, const std::function<void(UIButton*)>& tap);
    UITextView* addTextView(int& y, const QString& caption, int height);
    UILabel* addCaption(int y, const QString& caption);
    // The trip's far-end address: its caption (set by the form) on a row of its own, then a
    // framed box across the row, so nobody takes it for more of the note above.
    std::pair<UILabel*, UITextView*> addAddressRows(int& y);
    // "请填写" and the field's name: the caption up to its hint ("下车地址-填写详细地址…" names
    // "下车地址"), without the caption's leading blanks.
    static QString missingAddressText(const QString& caption);
    // The field's name in the address caption: "下车地址" of "  下车地址-填写详细地址…".
    static QString addressName(const QString& caption);

private:
    QPointer<QObject> m_target;
    std::function<void()> m_idKindChoiceSelector;
    QPointer<KeyboardToolbarHelper> m_keyboardHelper;
};
