#pragma once

#include "platform/ui/UIControl.h"
#include "platform/ui/UIKeyboardType.h"
#include "platform/ui/UIReturnKeyType.h"

#include <QPointer>
#include <QString>

// Base of the text field and the text view: becoming and resigning the first responder (which brings
// the keyboard up and down), the keyboard traits, the accessory view over the keyboard, and the check
// of every user edit against the delegate before it stands.
class UITextInput : public UIControl
{
    Q_OBJECT
public:
    explicit UITextInput(QWidget* parent = nullptr);
    ~UITextInput() override;

    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;

    // Asks the delegate, ends editing in the previous first responder, then begins editing here.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;

    UIKeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(UIKeyboardType type);
    UIReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(UIReturnKeyType type) { m_returnKeyType = type; }
    // Shown on top of the keyboard while this input is the first responder; not owned.
    QWidget* inputAccessoryView() const { return m_inputAccessoryView; }
    void setInputAccessoryView(QWidget* view) { m_inputAccessoryView = view; }

    // For the keyboard service: ends editing because another input takes over.
    bool endEditingForHandOver();
    // For the drawn keyboard: a key typed into the editor as a physical key would be, so the
    // delegate checks it the same way.
    void typeKey(int key, const QString& text);

protected:
    virtual bool shouldBeginEditing() { return true; }
    virtual void didBeginEditing() { }
    virtual bool shouldEndEditing() { return true; }
    virtual void didEndEditing() { }
    virtual bool shouldChangeTextInRange(int location, int length, const QString& replacement) = 0;
    // The Qt editor inside, which takes the focus while editing.
    virtual QWidget* editor() const = 0;

    // Compares the text before and after a user edit, asks the delegate about the changed range and
    // answers whether the edit may stand.
    bool acceptEdit(const QString& before, const QString& after);
    // Subclasses watch their editor through this, so a click into it begins editing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool finishEditing();

    UIKeyboardType m_keyboardType = UIKeyboardTypeDefault;
    UIReturnKeyType m_returnKeyType = UIReturnKeyDefault;
    QPointer<QWidget> m_inputAccessoryView;
    bool m_editing = false;
};
