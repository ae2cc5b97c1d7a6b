/*
 * Routes a push from its payload to a screen. The "mvt" part of a payload goes through
 * handleMVTDictionary, at once when the application is not active and otherwise on the tap of a
 * notice; its numeric code then picks a handler and a sub-code within it. The handlers open their
 * screens through the flow router or on the application's navigation stack, and a payload they do
 * not recognise does nothing. The methods are static and keep their state elsewhere: the device
 * token goes to the settings and the main store.
 */
#include "app/APSHelper.h"

#include "core/app/MVTAppDelegate.h"
#include "core/flow/FeedbackEntry.h"
#include "core/flow/FlowRouter.h"
#include "core/flow/OrderByNumberEntry.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/MVTSetting.h"
#include "core/promotion/PromotionViewController.h"
#include "core/prompts/MVTBadgeManager.h"
#include "core/push/MTStatusBarOverlayHelper.h"
#include "core/storage/SharedPreference.h"
#include "core/web/WebBrowserViewController.h"
#include "orders/RemindUserCar.h"
#include "platform/system/PushService.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"

#include <QUrl>

namespace
{
// Null when there is no application delegate or it has no stack, so callers check before use.
UINavigationController* applicationNavigation()
{
    auto* application = MVTAppDelegate::delegateFromApplication();
    return application ? application->navigationController() : nullptr;
}

// Takes the screen over: it is pushed, or deleted when there is no stack to push it on, so callers
// must not touch it afterwards.
void pushScreen(UIViewController* screen)
{
    UINavigationController* navigation = applicationNavigation();
    if (!navigation) {
        delete screen;
        return;
    }
    navigation->pushViewController(screen, true);
}
} // namespace

void APSHelper::registerForRemoteNotifications()
{
    PushService::sharedService()->registerForRemoteNotifications();
}

void APSHelper::unregisterForRemoteNotifications()
{
    PushService::sharedService()->unregisterForRemoteNotifications();
}

void APSHelper::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& deviceToken)
{
    // An empty token leaves the one kept earlier in place.
    if (deviceToken.isEmpty())
        return;
    // Two lowercase hex digits for a byte: the bytes 0A FF become "0aff".
    const QString token = QString::fromLatin1(deviceToken.toHex());
    MVTSetting::instance().setCurrDeviceToken(token);
    // Written with the main store's next commit.
    SharedPreference::mainSharedPreference()->putString(token, QStringLiteral("DeviceToken"));
}

void APSHelper::applicationDidFailToRegisterForRemoteNotificationsWithError(const QString& error)
{
    (void)error;
}

void APSHelper::applicationDidReceiveRemoteNotification(const QVariantMap& payload)
{
    const QVariant mvt = payload.value(QStringLiteral("mvt"));
    // Outside the active state the push counts as opened by the user, so it is acted on without a
    // notice and the badge manager is told. AppDelegate sets the state to Inactive for a moment to
    // get this path.
    if (UIApplication::sharedApplication()->applicationState() != UIApplication::State::Active) {
        handleMVTDictionary(mvt);
        MVTBadgeManager::sharedManager()->sub();
        return;
    }
    const QString alert
        = DictionaryExt::stringForKey(payload.value(QStringLiteral("aps")).toMap(), QStringLiteral("alert"));
    // The closure holds its own copy of the "mvt" value, because the tap can come long after the
    // payload is gone.
    MTStatusBarOverlayHelper::sharedInstance()->postOverlayMessageOnTap(alert, [mvt] { handleMVTDictionary(mvt); });
}

void APSHelper::handleMVTDictionary(const QVariant& dictionary)
{
    // A payload without "mvt" gives an invalid value here and ends quietly.
    if (dictionary.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap mvt = dictionary.toMap();
    const int code = DictionaryExt::integerForKey(mvt, QStringLiteral("code"));
    if (code < 1)
        return;
    // The hundreds choose the handler and the rest is the sub-code: 199 splits into 100 and 99, an
    // order, and 902 into 900 and 2, an activity. Codes 1 to 99 give family 0, which no case
    // takes.
    const int family = code - code % 100;
    const int subCode = code - family;
    const QVariantMap data = mvt.value(QStringLiteral("data")).toMap();
    switch (family) {
    case 100:
        handleOrder(subCode, data);
        break;
    case 200:
        handleTrace(subCode, data);
        break;
    case 300:
        handleFeed(subCode, data);
        break;
    case 900:
        handleNews(subCode, data);
        break;
    default:
        break;
    }
}

// Codes 100 to 103 and 199 all lead to the same order opener; other order codes are ignored.
void APSHelper::handleOrder(int subCode, const QVariantMap& data)
{
    // The opener loads the order first and pushes its screen itself.
    if ((subCode >= 0 && subCode <= 3) || subCode == 99)
        FlowRouter::shared().makeEntry(
            OrderByNumberEntry{.sn = DictionaryExt::stringForKey(data, QStringLiteral("sn"))});
}

void APSHelper::handleTrace(int subCode, const QVariantMap& data)
{
    if (subCode != 0)
        return;
    UINavigationController* navigation = applicationNavigation();
    // The card is laid over whatever screen is showing, so without a visible one there is nowhere
    // to put it.
    UIViewController* visible = navigation ? navigation->visibleViewController() : nullptr;
    if (!visible)
        return;
    RemindUserCar* card = RemindUserCar::instanceFromNib();
    if (!card)
        return;
    card->orderDetails(DictionaryExt::stringForKey(data, QStringLiteral("sn")));
    QWidget* page = visible->view();
    // Centred in the page's own bounds, the coordinates the card lives in once it is added below.
    ViewExt::setCenter(card, ViewExt::bounds(page).center());
    ViewLayer* layer = ViewLayer::layerOf(card);
    layer->setShadowOffset(QPointF(0, 0));
    layer->setShadowOpacity(0.75);
    layer->setShadowRadius(10);
    layer->setShadowColor(Qt::black);
    // The shadow falls outside the card's bounds and would be cut off if the layer clipped to
    // them.
    layer->setMasksToBounds(false);
    ViewExt::addSubview(page, card);
}

void APSHelper::handleFeed(int subCode, const QVariantMap& data)
{
    (void)subCode;
    (void)data;
}

void APSHelper::handleNews(int subCode, const QVariantMap& data)
{
    switch (subCode) {
    case 0: {
        // A pushed address must not run script or reach local files inside the application.
        const QUrl url(DictionaryExt::stringForKey(data, QStringLiteral("url")), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        // StrictMode makes a malformed address invalid instead of repairing it, and a relative one
        // such as "/a" fails for having no host.
        if (!url.isValid() || url.host().isEmpty()
            || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            return;
        pushScreen(new WebBrowserViewController(url));
        break;
    }
    case 1:
        FlowRouter::shared().openEntry(FeedbackEntry(), applicationNavigation());
        break;
    case 2: {
        auto* screen = new PromotionViewController;
        // The identifier is set before the push, so the screen has it by the time it appears.
        screen->setIdentifier(DictionaryExt::unsignedIntegerForKey(data, QStringLiteral("dId")));
        pushScreen(screen);
        break;
    }
    default:
        break;
    }
}
