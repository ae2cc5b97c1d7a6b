#pragma once

#include "platform/base/Trackable.h"

#include <QString>

class UITextField;

// What a text field asks of and tells its delegate; every operation is optional.
class UITextFieldDelegate : public virtual Trackable
{
public:
    virtual bool textFieldShouldBeginEditing(UITextField*) { return true; }
    virtual void textFieldDidBeginEditing(UITextField*) { }
    virtual bool textFieldShouldEndEditing(UITextField*) { return true; }
    virtual void textFieldDidEndEditing(UITextField*) { }
    // The user's edit replaces `length` characters from `location` with `replacement`; false refuses it.
    virtual bool textFieldShouldChangeCharactersInRange(
        UITextField*, int /*location*/, int /*length*/, const QString& /*replacement*/)
    {
        return true;
    }
    virtual bool textFieldShouldReturn(UITextField*) { return true; }
};
