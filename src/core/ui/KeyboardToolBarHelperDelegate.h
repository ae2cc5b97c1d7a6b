#pragma once

#include "platform/base/Trackable.h"

class KeyboardToolbar;
class KeyboardToolbarHelper;
class UITextInput;

// The form under a keyboard bar. The height is what keyboard and bar cover together.
class KeyboardToolBarHelperDelegate : public virtual Trackable
{
public:
    virtual void keyboardToolBarDidShow(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender)
        = 0;
    virtual void keyboardToolbarDidHide(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender)
        = 0;
    // Never called by the helper; kept for forms that declare them.
    virtual void keyboardToolbarWillChangeResponder(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput*) { }
    virtual void keyboardToolbarDidChangeResponder(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput*) { }
};
