#pragma once

#include "platform/ui/UIInterfaceOrientation.h"

class UIApplication;
class UIWindow;

// What the platform asks of the application's delegate; every operation has the platform's
// own answer when the delegate gives none.
class UIApplicationDelegate
{
public:
    virtual ~UIApplicationDelegate() = default;

    // The orientations the window may turn to: portrait only unless the delegate says more.
    virtual unsigned applicationSupportedInterfaceOrientationsForWindow(UIApplication* application, UIWindow* window)
    {
        (void)application;
        (void)window;
        return UIInterfaceOrientationMaskPortrait;
    }
};
