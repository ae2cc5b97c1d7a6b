#pragma once

#include <QObject>
#include <QPointer>

class UIWindow;

// The running application as the phone platform presents it: its icon badge and
// whether it is in front of the user.
class UIApplication
{
public:
    enum class State { Active, Inactive, Background };

    // Keys of the launch options handed to the delegate.
    static const char* const kLaunchOptionsURLKey; // "UIApplicationLaunchOptionsURLKey"
    static const char* const kLaunchOptionsRemoteNotificationKey; // "UIApplicationLaunchOptionsRemoteNotificationKey"
    // Orientation masks.
    static constexpr unsigned kInterfaceOrientationMaskPortrait = 2;

    static UIApplication* sharedApplication();

    int applicationIconBadgeNumber() const { return m_badgeNumber; }
    // A negative number shows no badge, the same as 0.
    void setApplicationIconBadgeNumber(int number);

    // The application delegate; not owned.
    QObject* delegate() const { return m_delegate; }
    void setDelegate(QObject* delegate) { m_delegate = delegate; }
    // The orientations the delegate allows the window (a UIApplicationDelegate answers it),
    // else portrait only.
    unsigned supportedInterfaceOrientationsForWindow(UIWindow* window);

    // The status bar's spinner for network use; the app has no status bar of its own, so it
    // is only state that screens set and tests read.
    bool isNetworkActivityIndicatorVisible() const { return m_networkActivityIndicatorVisible; }
    void setNetworkActivityIndicatorVisible(bool visible) { m_networkActivityIndicatorVisible = visible; }

    State applicationState() const { return m_state; }
    void setApplicationState(State state) { m_state = state; }

private:
    UIApplication() = default;

    int m_badgeNumber = 0;
    State m_state = State::Active;
    bool m_networkActivityIndicatorVisible = false;
    QPointer<QObject> m_delegate;
};
