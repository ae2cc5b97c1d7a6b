/*
 * Launches the application against a loopback orders server for each test and undoes the
 * process-wide state afterwards. SetUp installs the server's replies before the launch, then
 * pushes a plain controller for the launched application to build on. Tests feed it notifications
 * made by payload and read the result from the navigation stack and the count of order look-ups.
 * Application state, badge, routes and device token live in shared objects, so TearDown resets
 * them by hand.
 */
#include "PushFixture.h"

#include "TestSupport.h"

#include "app/AppFlows.h"
#include "core/flow/FlowRouter.h"
#include "core/foundation/MVTSetting.h"
#include "core/storage/SharedPreference.h"
#include "platform/ui/StatusBarNotice.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"

namespace
{
const QString kPushFixturePath = QStringLiteral("/orders/v121128/OrderDetails.php");
}

PushFixture::PushFixture()
    : ServiceModelTest({"host.orders", "host.interface"}, Scheme::Https)
{
}

void PushFixture::SetUp()
{
    ServiceModelTest::SetUp();
    UIAnimationSettings::setAnimationsEnabled(false);
    AppFlows::registerAll();
    // The reply depends on sn alone, whatever the path, so requests made by the launch itself are
    // answered too.
    server.setHandler([](const RecordedRequest& request) -> std::optional<LoopbackResponse> {
        const QString sn = request.queryValue(QStringLiteral("sn"));
        if (sn == QLatin1String("refused"))
            return LoopbackResponse::json(R"({"success":false,"text":"订单不存在"})");
        if (sn == QLatin1String("dropped"))
            return LoopbackResponse::dropped();
        // "S3" gives otp 3; "A1", or a request without sn, gives 4.
        const int otp = sn == QLatin1String("S3") ? 3 : 4;
        return LoopbackResponse::json(
            QStringLiteral(R"({"success":true,"data":{"otp":%1,"sn":"%2","st":"已确认"}})").arg(otp).arg(sn).toUtf8());
    });
    application = std::make_unique<MVTAppDelegate>();
    application->applicationDidFinishLaunchingWithOptions({});
    // Stands for the home screen.
    navigation()->pushViewController(new UIViewController, false);
    UIApplication::sharedApplication()->setApplicationState(UIApplication::State::Active);
    UIApplication::sharedApplication()->setApplicationIconBadgeNumber(0);
}

void PushFixture::TearDown()
{
    StatusBarNotice::sharedOverlay()->hide();
    // An alert left open would still be visible to the next test.
    for (UIAlertView* alert : UIAlertView::visibleAlerts())
        alert->tapButtonAtIndex(0);
    // Openers still waiting must not outlive the server they ask.
    TestSupport::spin(20);
    application.reset();
    FlowRouter::shared().clear();
    UIApplication::sharedApplication()->setApplicationState(UIApplication::State::Active);
    UIApplication::sharedApplication()->setApplicationIconBadgeNumber(0);
    // The token is held both in the stored preferences and in the settings singleton, so both are
    // cleared.
    SharedPreference::mainSharedPreference()->remove(QStringLiteral("DeviceToken"));
    MVTSetting::instance().setCurrDeviceToken(QStringLiteral(""));
    ServiceModelTest::TearDown();
}

UINavigationController* PushFixture::navigation() const
{
    return application->navigationController();
}

int PushFixture::stackSize() const
{
    // Counts the home screen pushed in SetUp, so compare against the size before the push
    // notification rather than zero.
    return static_cast<int>(navigation()->viewControllers().size());
}

QVariantMap PushFixture::payload(int code, const QVariantMap& data, const QString& alert)
{
    return {
        {QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), alert}}},
        {QStringLiteral("mvt"), QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("data"), data}}},
    };
}

int PushFixture::orderRequests() const
{
    return server.requestCount(kPushFixturePath);
}
