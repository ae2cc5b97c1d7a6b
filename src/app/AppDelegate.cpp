/*
 * Starts the application's services and passes system events on to their handlers. The constructor
 * registers the screens and listens to the push service; the launch step then starts the
 * reachability and location watchers and the map kit, and last deals with a launch push or URL.
 * Later pushes go to APSHelper and URLs to MVTURLHandler, including those another start hands over
 * as a message. Network kind, address and city end up in the shared MVTSetting, and a newly found
 * city is also announced by a notification. The root container is built when first asked for and
 * stored, so the navigation stack is the same one afterwards.
 */
#include "app/AppDelegate.h"

#include "app/APSHelper.h"
#include "app/AppFlows.h"
#include "app/RootViewController.h"
#include "core/foundation/MVTSetting.h"
#include "core/location/MVTLocation.h"
#include "core/reports/MVTInstallation.h"
#include "core/storage/SharedPreference.h"
#include "orders/MVTURLHandler.h"
#include "places/models/MVTRegionModel.h"
#include "platform/base/AppConfig.h"
#include "platform/base/NotificationCenter.h"
#include "platform/system/AppInstance.h"
#include "platform/system/MapManager.h"
#include "platform/system/PushService.h"
#include "platform/system/Reachability.h"
#include "platform/ui/NextFrame.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/UIWindow.h"

const char* const AppDelegate::kUserCityDidLocated = "MVTUserCityDidLocated";

AppDelegate::AppDelegate(QObject* parent)
    : MVTAppDelegate(parent)
{
    // The flows are registered before the push service can report here, since a push may open its
    // screen through the router.
    AppFlows::registerAll();
    PushService::sharedService()->setDelegate(this);
}

void AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& deviceToken)
{
    APSHelper::applicationDidRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
}

void AppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(const QString& error)
{
    APSHelper::applicationDidFailToRegisterForRemoteNotificationsWithError(error);
}

void AppDelegate::applicationDidReceiveRemoteNotification(const QVariantMap& payload)
{
    APSHelper::applicationDidReceiveRemoteNotification(payload);
}

AppDelegate::~AppDelegate()
{
    // QObject deletes children after this body has run, so the watchers can still be alive here.
    // The location's callback captures this delegate, hence the target is taken away and the
    // manager cleared first.
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_location) {
        m_location->setTarget(nullptr);
        m_location->clearManager();
    }
    if (m_reachability)
        m_reachability->stopNotifier();
}

UIViewController* AppDelegate::rootViewController()
{
    // A stored root wins; the container is built just for the first call.
    if (UIViewController* stored = storedRootViewController())
        return stored;
    // The container itself never opens its panel on a pan and closes it on a tap or a
    // pan over the centre, as the root stack wants it.
    auto* container = new SidePanelController(this);
    container->setCenterPanel(new RootViewController);
    // Stored at once, so that navigationController(), which asks for the root again, finds this
    // container and does not build a second.
    setStoredRootViewController(container);
    return container;
}

UINavigationController* AppDelegate::navigationController()
{
    // Asking for the stack builds the root if there is none yet. The result is null when the
    // centre panel is not a navigation controller; a root of another kind falls back to the base's
    // answer.
    if (auto* container = qobject_cast<SidePanelController*>(rootViewController()))
        return qobject_cast<UINavigationController*>(container->centerPanel());
    return MVTAppDelegate::navigationController();
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(const QVariantMap& launchOptions)
{
    // Every request of this start carries the stored track code, the first ones included.
    MVTInstallation::restoreHashCode();
    MVTAppDelegate::applicationDidFinishLaunchingWithOptions(launchOptions);

    // Both watchers put their real start off to a later frame, so their first results arrive after
    // this method has returned.
    observeReachabilityChanged();
    observeUserLocationUpdate();
    mapManager()->start(AppConfig::value(QStringLiteral("map.key")));
    // A launch registers for pushes only when the stored "MessagePush" switch reads true.
    if (SharedPreference::mainSharedPreference()->obtainBOOL(QStringLiteral("MessagePush")))
        APSHelper::registerForRemoteNotifications();
    // Before a return that starts this run is kept with them.
    MVTURLHandler::verifyKeptReturns();
    return handleLaunchOptions(launchOptions);
}

bool AppDelegate::handleLaunchOptions(const QVariantMap& launchOptions)
{
    const QVariant payload
        = launchOptions.value(QString::fromLatin1(UIApplication::kLaunchOptionsRemoteNotificationKey));
    // A launch push takes the same path as a later one, so the application state at this moment
    // decides whether it is handled at once or shown as a notice.
    if (payload.typeId() == QMetaType::QVariantMap)
        APSHelper::applicationDidReceiveRemoteNotification(payload.toMap());
    const QVariant url = launchOptions.value(QString::fromLatin1(UIApplication::kLaunchOptionsURLKey));
    // A launch without a URL gives an invalid value here and counts as a success.
    if (url.isValid())
        return MVTURLHandler::couldHandleURL(url.toUrl());
    return true;
}

bool AppDelegate::applicationOpenURLSourceApplicationAnnotation(
    UIApplication* application, const QUrl& url, const QString& sourceApplication, const QVariant& annotation)
{
    return MVTURLHandler::applicationOpenURLSourceApplicationAnnotation(
        application, url, sourceApplication, annotation);
}

void AppDelegate::applicationDidReceiveInstanceMessage(const QVariantMap& message)
{
    UIApplication* application = UIApplication::sharedApplication();
    // A message may carry a URL, a push, both or neither; the URL goes first, and the window is
    // brought forward in any case.
    const QString url = message.value(QString::fromLatin1(AppInstance::kURLKey)).toString();
    if (!url.isEmpty())
        applicationOpenURLSourceApplicationAnnotation(application, QUrl(url), QString(), QVariant());
    const QVariant push = message.value(QString::fromLatin1(AppInstance::kPushKey));
    if (push.typeId() == QMetaType::QVariantMap) {
        // Handed over by a later start, a push is one the user opened: handled at once. Marked
        // active, it came while the app was in use: a notice whose tap handles it.
        const UIApplication::State state = application->applicationState();
        // APSHelper picks its path by the application state, so the state is changed just for this
        // call. A message without the active key reads as false and counts as opened by the user.
        if (!message.value(QString::fromLatin1(AppInstance::kActiveKey)).toBool())
            application->setApplicationState(UIApplication::State::Inactive);
        applicationDidReceiveRemoteNotification(push.toMap());
        // Put back straight away; left at Inactive, a later push arriving during use would skip
        // its notice.
        application->setApplicationState(state);
    }
    window()->raise();
    window()->activateWindow();
}

void AppDelegate::observeReachabilityChanged()
{
    // A second call keeps the watcher already running, so the signal is not connected twice.
    if (m_reachability)
        return;
    m_reachability
        = Reachability::reachabilityWithHostName(AppConfig::value(QStringLiteral("host.reachability")), this);
    connect(m_reachability, &Reachability::reachabilityChanged, this, &AppDelegate::reachabilityChanged);
    // The first report comes later in any case; loading the system's network backend need not
    // hold up the first frame.
    NextFrame::perform(m_reachability, [reachability = m_reachability] { reachability->startNotifier(); });
}

void AppDelegate::reachabilityChanged(Reachability* reachability)
{
    updateOnlineType(reachability);
}

void AppDelegate::updateOnlineType(Reachability* reachability)
{
    if (!reachability)
        return;
    // Stays empty when neither kind of network is reachable, and is still written below, so a lost
    // connection replaces the former "WiFi" or "WWAN".
    QString type = QStringLiteral("");
    switch (reachability->currentReachabilityStatus()) {
    case Reachability::ReachableViaWiFi:
        type = QStringLiteral("WiFi");
        break;
    case Reachability::ReachableViaWWAN:
        type = QStringLiteral("WWAN");
        break;
    default:
        break;
    }
    MVTSetting::instance().setCurrOnlineType(type);
}

void AppDelegate::observeUserLocationUpdate()
{
    // One location object at a time; another call while it lives changes nothing.
    if (m_location)
        return;
    m_location = new MVTLocation(this);
    // Target and callback are in place before the start on a later frame, so the first fix has
    // somewhere to go.
    m_location->setTarget(this);
    m_location->setDidReverseGeocodeSuccess([this](const QVariantMap& info) { didObtainUserLocationInfo(info); });
    m_location->setShouldStopUpdatingLocationOnSuccess(true);
    m_location->setDistanceToQuery(kDistanceToQuery);
    // The fix comes later in any case; loading the system's position source need not hold up the
    // first frame.
    NextFrame::perform(m_location, [location = m_location] { location->startLocationAndReverseGeocode(); });
}

void AppDelegate::didObtainUserLocationInfo(const QVariantMap& locationInfo)
{
    MVTSetting& setting = MVTSetting::instance();
    const QVariant address = locationInfo.value(MVTLocation::kUserAddress);
    // Address and city are taken separately: a fix with an address but no city still updates the
    // position.
    if (address.isValid() && !address.isNull())
        setting.setCurrUserPosition(address.toString());
    const QVariant city = locationInfo.value(MVTLocation::kUserCity);
    if (!city.isValid() || city.isNull())
        return;
    // The region lookup is given the name without the "市" suffix: "北京市" is looked up, and later
    // stored, as "北京".
    const QString cityName = city.toString().remove(QStringLiteral("市"));
    const QString cityId = MVTRegionModel::findCityIDFromCityName(cityName);
    // A city the region model cannot find leaves the current city as it was and posts nothing.
    if (cityId.isEmpty())
        return;
    setting.setCurrCityId(cityId);
    setting.setCurrCityName(cityName);
    // Posted after both the id and the name are set, so an observer reading the settings sees the
    // new city.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kUserCityDidLocated));
}

MapManager* AppDelegate::mapManager()
{
    // The guarded pointer turns null if the manager is deleted, and the next call then makes a new
    // one.
    if (!m_mapManager)
        m_mapManager = new MapManager(this);
    return m_mapManager;
}
