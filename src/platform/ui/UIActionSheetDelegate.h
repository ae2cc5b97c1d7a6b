#pragma once

#include "platform/base/Trackable.h"

class UIActionSheet;

// Told which button of an action sheet was tapped, by its index (the destructive button
// first, the cancel button last).
class UIActionSheetDelegate : public virtual Trackable
{
public:
    virtual ~UIActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(UIActionSheet* actionSheet, int buttonIndex) = 0;
};
