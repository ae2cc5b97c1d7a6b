/*
 * Keeps the application's state in one object, made on first use, and passes orientation questions
 * on to the delegate.
 */
#include "platform/ui/UIApplication.h"

#include "platform/ui/UIApplicationDelegate.h"

#include <algorithm>

const char* const UIApplication::kLaunchOptionsURLKey = "UIApplicationLaunchOptionsURLKey";
const char* const UIApplication::kLaunchOptionsRemoteNotificationKey
    = "UIApplicationLaunchOptionsRemoteNotificationKey";

UIApplication* UIApplication::sharedApplication()
{
    // Never destroyed: callers may reach it while the process shuts down.
    static UIApplication* const application = new UIApplication;
    return application;
}

void UIApplication::setApplicationIconBadgeNumber(int number)
{
    m_badgeNumber = std::max(number, 0);
}

unsigned UIApplication::supportedInterfaceOrientationsForWindow(UIWindow* window)
{
    // The delegate is held as a plain QObject, so the cast finds out whether it also answers this
    // interface. One that does not, or that is unset or destroyed, leads to portrait.
    if (auto* delegate = dynamic_cast<UIApplicationDelegate*>(m_delegate.data()))
        return delegate->applicationSupportedInterfaceOrientationsForWindow(this, window);
    return kInterfaceOrientationMaskPortrait;
}
