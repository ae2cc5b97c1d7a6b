#pragma once

#include "platform/base/Trackable.h"

#include <QtGlobal>

class UIAlertView;

// Told which button of an alert was tapped; the cancel button is index 0 when there is one.
class UIAlertViewDelegate : public virtual Trackable
{
public:
    virtual ~UIAlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
    {
        Q_UNUSED(alertView);
        Q_UNUSED(buttonIndex);
    }
};
