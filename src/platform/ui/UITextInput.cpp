/*
 * Runs the editing session of a text input: whether it may start, who has to stop first, and when
 * the keyboard hears of it. A session starts in becomeFirstResponder, called directly or from
 * eventFilter when the editor gains focus, and ends in finishEditing, reached by resigning or by
 * another input taking over. m_editing marks the session and changes before the focus does.
 * Subclasses supply the editor and the delegate's answers through virtual hooks.
 */
#include "platform/ui/UITextInput.h"

#include "platform/ui/KeyboardService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

UITextInput::UITextInput(QWidget* parent)
    : UIControl(parent)
{
}

UITextInput::~UITextInput()
{
    // An input that goes away while editing takes the keyboard down with it.
    if (m_editing)
        KeyboardService::sharedService().inputWillGoAway(this);
}

bool UITextInput::isFirstResponder() const
{
    return m_editing;
}

bool UITextInput::becomeFirstResponder()
{
    if (m_editing)
        return true;
    if (!isEnabled() || !shouldBeginEditing())
        return false;
    KeyboardService& keyboard = KeyboardService::sharedService();
    if (UITextInput* previous = keyboard.firstResponder()) {
        if (previous != this && !previous->endEditingForHandOver())
            return false;
    }
    // Handlers called from here on may destroy this input, so self is checked before its members
    // are used again.
    QPointer<UITextInput> self(this);
    // Set before the focus moves: the FocusIn that follows passes through eventFilter, which would
    // otherwise begin editing a second time.
    m_editing = true;
    if (QWidget* edit = editor())
        edit->setFocus(Qt::OtherFocusReason);
    sendActionsForControlEvents(EditingDidBegin);
    if (!self)
        return false;
    didBeginEditing();
    if (!self)
        return false;
    // The form has made this input current before the keyboard reports itself.
    if (m_editing)
        keyboard.inputDidBecomeFirstResponder(this);
    return true;
}

bool UITextInput::resignFirstResponder()
{
    if (!m_editing)
        return true;
    QPointer<UITextInput> self(this);
    if (!finishEditing())
        return false;
    if (self)
        KeyboardService::sharedService().inputDidResignFirstResponder(this);
    return true;
}

// Unlike resignFirstResponder, this does not report to KeyboardService, as the input taking over
// reports itself.
bool UITextInput::endEditingForHandOver()
{
    return finishEditing();
}

void UITextInput::typeKey(int key, const QString& text)
{
    QWidget* edit = editor();
    if (edit && edit->focusProxy())
        edit = edit->focusProxy();
    if (!edit)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &release);
}

bool UITextInput::finishEditing()
{
    if (!shouldEndEditing())
        return false;
    QPointer<UITextInput> self(this);
    m_editing = false;
    if (QWidget* edit = editor())
        edit->clearFocus();
    sendActionsForControlEvents(EditingDidEnd);
    if (self)
        didEndEditing();
    return true;
}

void UITextInput::setKeyboardType(UIKeyboardType type)
{
    m_keyboardType = type;
    // Types not listed below get no hints, which also clears those of an earlier type.
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (type) {
    case UIKeyboardTypeNumberPad:
        hints = Qt::ImhDigitsOnly;
        break;
    case UIKeyboardTypeDecimalPad:
        hints = Qt::ImhFormattedNumbersOnly;
        break;
    case UIKeyboardTypePhonePad:
    case UIKeyboardTypeNamePhonePad:
        hints = Qt::ImhDialableCharactersOnly;
        break;
    case UIKeyboardTypeEmailAddress:
        hints = Qt::ImhEmailCharactersOnly;
        break;
    case UIKeyboardTypeURL:
        hints = Qt::ImhUrlCharactersOnly;
        break;
    case UIKeyboardTypeASCIICapable:
        hints = Qt::ImhLatinOnly;
        break;
    default:
        break;
    }
    if (QWidget* edit = editor())
        edit->setInputMethodHints(hints);
}

// Cuts off the common start and end; what is left is the change. "abcd" to "abXd" has prefix 2 and
// suffix 1, so the delegate is told location 2, length 1 and "X".
bool UITextInput::acceptEdit(const QString& before, const QString& after)
{
    int prefix = 0;
    const int shorter = static_cast<int>(qMin(before.size(), after.size()));
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    // The suffix may not run into the prefix: for "aa" to "aaa" prefix is 2, so suffix stays 0 and
    // the change is "a" inserted at 2.
    int suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const int length = static_cast<int>(before.size()) - prefix - suffix;
    return shouldChangeTextInRange(prefix, length, after.mid(prefix, after.size() - prefix - suffix));
}

bool UITextInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor() && event->type() == QEvent::FocusIn && !m_editing) {
        if (!becomeFirstResponder())
            editor()->clearFocus();
    }
    return UIControl::eventFilter(watched, event);
}
