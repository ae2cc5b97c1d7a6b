#pragma once

#include "platform/base/Trackable.h"

class KeyboardToolbar;

// The receiver of the keyboard bar's previous, next and done.
class KeyboardToolbarDelegate : public virtual Trackable
{
public:
    virtual void didPrevious(KeyboardToolbar* toolbar) = 0;
    virtual void didNext(KeyboardToolbar* toolbar) = 0;
    virtual void didDone(KeyboardToolbar* toolbar) = 0;
};
