#pragma once

#include "platform/base/Trackable.h"

class SinaWeibo;

// Told how a Weibo authorisation ended; every operation is optional.
class SinaWeiboDelegate : public virtual Trackable
{
public:
    virtual void sinaweiboDidLogIn(SinaWeibo* sinaweibo) { (void)sinaweibo; }
    virtual void sinaweiboLogInDidCancel(SinaWeibo* sinaweibo) { (void)sinaweibo; }
};
