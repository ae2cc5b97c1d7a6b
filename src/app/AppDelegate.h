#pragma once

#include "core/app/MVTAppDelegate.h"
#include "core/location/MVTLocation.h"
#include "platform/system/MapManager.h"
#include "platform/system/PushServiceDelegate.h"
#include "platform/system/Reachability.h"

#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

class UIWindow;

// The application's delegate: on top of the base it watches the network kind, finds the
// user's city, starts the map kit, registers for pushes and hands a launch push or a launch
// URL on. Its root is the side-panel container around the one navigation stack. It hears the
// push service and passes its reports to the push handling.
class AppDelegate : public MVTAppDelegate, public PushServiceDelegate
{
    Q_OBJECT
public:
    static const char* const kUserCityDidLocated; // "MVTUserCityDidLocated"
    static constexpr double kDistanceToQuery = 10000.0;

    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The side-panel container holding the root navigation stack.
    UIViewController* rootViewController() override;
    // The root navigation stack inside the container.
    UINavigationController* navigationController() override;

    // YES, or for a launch by URL whether the URL handler takes it.
    bool applicationDidFinishLaunchingWithOptions(const QVariantMap& launchOptions) override;
    // The last step of a launch: the launch push is handled and the launch URL offered to the
    // URL handler; false when the handler does not take the URL.
    bool handleLaunchOptions(const QVariantMap& launchOptions);
    bool applicationOpenURLSourceApplicationAnnotation(
        UIApplication* application, const QUrl& url, const QString& sourceApplication, const QVariant& annotation);

    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& deviceToken) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const QString& error) override;
    void applicationDidReceiveRemoteNotification(const QVariantMap& payload) override;
    // A message a later start handed over (AppInstance): its URL is opened into the app and its
    // push received, as one the user opened or, marked active, as one that came while the app
    // was in use; then the window comes to the front.
    void applicationDidReceiveInstanceMessage(const QVariantMap& message);

    void observeReachabilityChanged();
    void reachabilityChanged(Reachability* reachability);
    void updateOnlineType(Reachability* reachability);
    void observeUserLocationUpdate();
    void didObtainUserLocationInfo(const QVariantMap& locationInfo);

    Reachability* reachability() const { return m_reachability; }
    MVTLocation* location() const { return m_location; }
    // Made on first access.
    MapManager* mapManager();

private:
    QPointer<Reachability> m_reachability;
    QPointer<MVTLocation> m_location;
    QPointer<MapManager> m_mapManager;
};
