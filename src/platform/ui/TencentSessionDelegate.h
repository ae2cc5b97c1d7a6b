#pragma once

#include "platform/base/Trackable.h"

// Told how a QQ authorisation ended; every operation is optional.
class TencentSessionDelegate : public virtual Trackable
{
public:
    virtual void tencentDidLogin() { }
    virtual void tencentDidNotLogin(bool cancelled) { (void)cancelled; }
};
