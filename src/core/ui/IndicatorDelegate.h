#pragma once

#include "platform/base/Trackable.h"

class IndicatorView;

// Told when a loading overlay starts and stops; both optional.
class IndicatorDelegate : public virtual Trackable
{
public:
    virtual ~IndicatorDelegate() = default;
    virtual void didIndicatorStarted(IndicatorView* indicator) { (void)indicator; }
    virtual void didIndicatorStopped(IndicatorView* indicator) { (void)indicator; }
};
