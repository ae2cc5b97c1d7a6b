#pragma once

#include "platform/base/Trackable.h"

#include <memory>

class KeyboardToolbar;
class KeyboardToolbarHelper;
class UITextInput;

// The form under a keyboard bar. The height is what keyboard and bar cover together.
class KeyboardToolBarHelperDelegate : public virtual Trackable
{
public:
    KeyboardToolBarHelperDelegate();
    // A copy is another form, which no bar knows yet.
    KeyboardToolBarHelperDelegate(const KeyboardToolBarHelperDelegate& other);
    KeyboardToolBarHelperDelegate& operator=(const KeyboardToolBarHelperDelegate&) { return *this; }
    ~KeyboardToolBarHelperDelegate() override;

    virtual void keyboardToolBarDidShow(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender)
        = 0;
    virtual void keyboardToolbarDidHide(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender)
        = 0;
    // Never called by the helper; kept for forms that declare them.
    virtual void keyboardToolbarWillChangeResponder(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput*) { }
    virtual void keyboardToolbarDidChangeResponder(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput*) { }

    // Dies as the form starts to go, before its widget part takes its inputs along (an input
    // that goes while editing puts the keyboard down): the object's own token lives until its
    // very end, and a "did hide" then reached a form that was half gone.
    std::weak_ptr<char> barToken() const { return m_barToken; }

private:
    std::shared_ptr<char> m_barToken;
};
