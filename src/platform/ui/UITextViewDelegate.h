#pragma once

#include "platform/base/Trackable.h"

#include <QString>

class UITextView;

// What a text view asks of and tells its delegate; every operation is optional.
class UITextViewDelegate : public virtual Trackable
{
public:
    virtual bool textViewShouldBeginEditing(UITextView*) { return true; }
    virtual void textViewDidBeginEditing(UITextView*) { }
    virtual bool textViewShouldEndEditing(UITextView*) { return true; }
    virtual void textViewDidEndEditing(UITextView*) { }
    // The user's edit replaces `length` characters from `location` with `replacement`; false refuses it.
    virtual bool textViewShouldChangeTextInRange(
        UITextView*, int /*location*/, int /*length*/, const QString& /*replacement*/)
    {
        return true;
    }
    virtual void textViewDidChange(UITextView*) { }
};
