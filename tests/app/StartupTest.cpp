/*
 * Launches the real application delegate against a loopback server and checks which screens
 * appear, which reports go out and in what order. The fixture routes a default answer for each
 * start-up service, and a test replaces just the route it is about, before launch() sets the
 * requests going. launch() builds a new delegate, waitForHome() turns the event loop until the
 * root controller says the start-up is finished, and reportPaths() gives the reports as they
 * arrived. Preferences, settings, the push service and the testing hooks are shared by the whole
 * process, so they are reset around each test.
 */
#include "ServiceModelTest.h"
#include "StartupPaths.h"
#include "TestSupport.h"

#include "account/InteractViewController.h"
#include "app/AppDelegate.h"
#include "app/HomeViewController.h"
#include "app/MoreViewController.h"
#include "app/RootViewController.h"
#include "app/WelcomeViewController.h"
#include "core/foundation/MVTSetting.h"
#include "core/location/MVTLocation.h"
#include "core/prompts/MVTBadgeManager.h"
#include "core/push/MTStatusBarOverlayHelper.h"
#include "core/reports/MVTCrashLogger.h"
#include "core/storage/SharedPreference.h"
#include "orders/MVTURLHandler.h"
#include "orders/models/KeptPayReturns.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/base/BundleInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ProcessExit.h"
#include "platform/map/models/ChinaDatum.h"
#include "platform/system/MapManager.h"
#include "platform/system/PushService.h"
#include "platform/system/Reachability.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/StatusBarNotice.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Gives the bytes of a compact document, which LoopbackResponse::json() then wraps as a reply. The
// two share a name, so a call without the class in front means this one.
QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A version reply of app type "301"; a build number of 0 offers nothing.
LoopbackResponse versionReply(int versionCode, bool forced)
{
    // The text under d holds two lines joined by the mark [LEK]. The update dialog has to show the
    // mark as a line break: "更快的搜索[LEK]新的首页" becomes two lines below "V4.3.0更新:". The name 4.3.0
    // stays the same for every versionCode, so the dialog test can compare the message word for
    // word.
    return LoopbackResponse::json(json({{"success", true},
        {"data",
            QJsonObject{
                {"fu", forced ? 1 : 0}, {"vc", versionCode}, {"vn", "4.3.0"}, {"d", "更快的搜索[LEK]新的首页"}}}}));
}

// The whole application as main() starts it, against a loopback server standing in for
// every service, with the installation report held back unless a test wants it.
class StartupTest : public ServiceModelTest<>
{
protected:
    StartupTest()
        : ServiceModelTest({"host.interface", "host.orders", "host.account", "host.chauffeur", "host.overseas",
                               "host.overseasSecure", "host.pay", "host.statistics", "host.picture", "host.website",
                               "host.googleGeocode", "host.googleDirections"},
            Scheme::Https)
    {
    }
    // The base is set up first here and torn down last, so its work encloses everything this
    // fixture adds.
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // A static switch that outlives the test, so TearDown has to turn it on again.
        UIAnimationSettings::setAnimationsEnabled(false);
        // An hour is far longer than a test runs, so tests can expect a count of zero installation
        // reports. Those that want the report, or want to prove that something else holds it back,
        // set the delay to 0 before launch().
        AppConfig::setOverride("startup.installationDelaySeconds", "3600");
        // LaunchStepsOfTheApplicationDelegate expects the map manager to carry this same string,
        // so change both together.
        AppConfig::setOverride("map.key", "0123456789ABCDEF0123456789ABCDEF01234567");
        // These answers are defaults. Routing the same path again replaces the earlier answer,
        // which is how the update tests put versionReply(9999, false) in place of this one.
        server.route(StartupPaths::kVersion, versionReply(0, false));
        server.route(StartupPaths::kUsage, LoopbackResponse::json(R"({"success":true})"));
        server.route(StartupPaths::kInstallation, LoopbackResponse::json(R"({"success":true})"));
        server.route(StartupPaths::kCrash, LoopbackResponse::json(R"({"success":true})"));
        server.route(StartupPaths::kUpdate, LoopbackResponse::json(R"({"success":true})"));
        server.route(StartupPaths::kAdvertising, LoopbackResponse::json(R"({"success":true,"data":[]})"));
        // A fixed position, whose geocoding finds nothing unless a test says otherwise.
        AppConfig::setOverride("location.fixed", "39.9042,116.4074");
        server.route(StartupPaths::kGeocode, LoopbackResponse::json(R"({"status":"ZERO_RESULTS","results":[]})"));
        // Store links are noted in a list rather than opened, and tests count the entries. The
        // list is static, so it is cleared before use.
        UrlOpener::setRecording(true);
        UrlOpener::clearRecordedURLs();
        // A forced update asks for the process to end. The handler notes the code instead, so the
        // test run goes on. It captures this, so it must be replaced in TearDown, before the
        // fixture is destroyed.
        ProcessExit::setHandlerForTesting([this](int code) { exitCodes.push_back(code); });
        // The member is read at each call, not copied, so a test changes the network by assigning
        // networkStatus and then calling refresh() on the delegate's reachability. This hook
        // captures the fixture too and is taken back in TearDown.
        Reachability::setStatusSourceForTesting([this] { return networkStatus; });
        // Runs here as well as in TearDown, because files left by a run that broke off half-way
        // would otherwise shape this launch.
        forgetStoredState();
    }
    void TearDown() override
    {
        // The delegate is destroyed while the recording, exit and network hooks are still in
        // place, so whatever its destruction sets off still meets them.
        delegate.reset();
        // deleteLater() leaves each alert alive until the event loop handles the deletion, so the
        // loop does not walk over destroyed alerts. The spin that follows gives the event loop its
        // turn.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->deleteLater();
        TestSupport::spin(0);
        // The push service and the application object outlive the delegate. A registration or an
        // inactive state left here would be seen by the next test.
        PushService::sharedService()->unregisterForRemoteNotifications();
        UIApplication::sharedApplication()->setApplicationState(UIApplication::State::Active);
        Reachability::setStatusSourceForTesting({});
        ProcessExit::setHandlerForTesting({});
        UrlOpener::clearRecordedURLs();
        UrlOpener::setRecording(false);
        forgetStoredState();
        UIAnimationSettings::setAnimationsEnabled(true);
        ServiceModelTest::TearDown();
    }

    // Wipes what the app keeps between runs: files, preference stores and the settings singleton.
    // A test that plants stored state does so in its own body, after SetUp has called this and
    // before launch(). QFile::remove() just returns false for a file that is not there, so a first
    // run passes too.
    static void forgetStoredState()
    {
        QFile::remove(MVTCrashLogger::logFilePath());
        QFile::remove(KeptPayReturns::storePath());
        SharedPreference* mainStore = SharedPreference::mainSharedPreference();
        // A leftover app_ver could mark this build as reported already, and a leftover MessagePush
        // would make the launch register for push messages.
        for (const char* key : {"app_ver", "MessagePush", "DeviceToken", "MVTBadgeManager"})
            mainStore->remove(QString::fromLatin1(key));
        mainStore->commit();
        SharedPreference::kNewTrackCodeSharedPreference()->remove("TrackCode");
        SharedPreference::kNewTrackCodeSharedPreference()->commit();
        MVTBadgeManager::resetSharedForTesting();
        QFile::remove(AppPaths::documentsFile(MVTLocation::kFileName));
        MVTSetting& setting = MVTSetting::instance();
        // A list of member function pointers, each called with an empty string on the one settings
        // object. They must all have the same signature for the list to compile. When launch fills
        // a further setting, add its setter here, or its value leaks into the next test.
        for (auto setter : {&MVTSetting::setCurrHashCode, &MVTSetting::setCurrOnlineType, &MVTSetting::setCurrCityId,
                 &MVTSetting::setCurrCityName, &MVTSetting::setCurrUserPosition, &MVTSetting::setCurrDeviceToken})
            (setting.*setter)(QStringLiteral(""));
    }

    // Tells the delegate of the launch while the application is inactive, makes the application
    // active as soon as the call returns, and passes the delegate's answer on. make_unique runs
    // before the assignment, so a delegate from an earlier launch would still be alive while the
    // new one is built. Tests that launch in a loop therefore call delegate.reset() at the end of
    // each round.
    bool launch(const QVariantMap& options = {})
    {
        delegate = std::make_unique<AppDelegate>();
        UIApplication::sharedApplication()->setApplicationState(UIApplication::State::Inactive);
        const bool answer = delegate->applicationDidFinishLaunchingWithOptions(options);
        UIApplication::sharedApplication()->setApplicationState(UIApplication::State::Active);
        return answer;
    }
    // Needs a delegate, so call it after launch(). The cast gives null when the navigation
    // controller is of another class, which waitForHome() allows for.
    RootViewController* root() const { return qobject_cast<RootViewController*>(delegate->navigationController()); }
    // Returns false when the start-up does not finish in the time waitUntil() allows, so callers
    // wrap it in ASSERT_TRUE before they look at the home screen.
    bool waitForHome()
    {
        return TestSupport::waitUntil([&] { return root() && root()->didInitFinished(); });
    }
    // The paths of the report requests in the order they arrived.
    QStringList reportPaths() const
    {
        // Advertising and map requests run beside the chain of reports. Left in, they would make
        // comparisons of the exact order depend on when they happen to arrive.
        QStringList paths;
        for (const RecordedRequest& request : server.requests()) {
            if (request.path != StartupPaths::kAdvertising && !request.path.startsWith("/maps/"))
                paths.append(request.path);
        }
        return paths;
    }

    // Null until launch() has run. Screens and alerts reached through it should not be used after
    // a reset.
    std::unique_ptr<AppDelegate> delegate;
    // Filled by the exit handler from SetUp. An empty list shows that the app did not ask to end.
    std::vector<int> exitCodes;
    Reachability::NetworkStatus networkStatus = Reachability::ReachableViaWiFi;
};

TEST_F(StartupTest, TheFirstFrameShowsThePicturesColoursAndThePictureFollows)
{
    // The version check gets no answer, so the welcome screen stays up for as long as the test
    // looks at it.
    server.route(StartupPaths::kVersion, LoopbackResponse::hanging());
    EXPECT_TRUE(launch());
    auto* welcome = qobject_cast<WelcomeViewController*>(root()->topViewController());
    ASSERT_NE(welcome, nullptr);
    auto* background = qobject_cast<UIImageView*>(ViewExt::viewWithTag(welcome->view(), 1));
    ASSERT_NE(background, nullptr);
    // Nothing has been drawn yet, so the picture has not been read.
    EXPECT_TRUE(background->image().isNull());
    // It shows the picture's own orange, not a white screen.
    const QColor top = delegate->window()->grab().toImage().pixelColor(10, 10);
    // White would give 255 for green and blue, far outside 150 ± 4 and 40 ± 4, so an unpainted
    // screen fails here. The small tolerances leave room for rounding in the drawing.
    EXPECT_NEAR(top.red(), 255, 3);
    EXPECT_NEAR(top.green(), 150, 4);
    EXPECT_NEAR(top.blue(), 40, 4);
    TestSupport::savePicture(delegate->window(), "startup_first_frame");

    // The first reading needs the event loop, so it is waited for. After show() further down the
    // same comparison is made without a wait.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !background->image().isNull(); }));
    EXPECT_EQ(background->image().toImage(), ImageLibrary::imageNamed("BGWelcome.png").toImage());

    // Hidden (the fade to home draws from a picture of the whole screen), the screen lets its
    // picture go; shown again, it reads it at once.
    welcome->view()->hide();
    EXPECT_TRUE(background->image().isNull());
    welcome->view()->show();
    EXPECT_EQ(background->image().toImage(), ImageLibrary::imageNamed("BGWelcome.png").toImage());
}

TEST_F(StartupTest, WelcomeWhileTheVersionCheckRunsThenUsageThenHome)
{
    // Holds the start-up at the version check, so its half-way state can be examined. The route is
    // replaced later to let the start-up go on.
    server.route(StartupPaths::kVersion, LoopbackResponse::hanging());
    // A badge left from before the launch; it must be 0 once home shows.
    UIApplication::sharedApplication()->setApplicationIconBadgeNumber(3);
    EXPECT_TRUE(launch());

    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(StartupPaths::kVersion) == 1; }));
    // Gives a usage report that was sent too early the time to arrive. Without this spin the exact
    // comparison of the path list could pass before such a report was seen.
    TestSupport::spin(150);
    // No crash log, so the version check is the only report on its way; usage waits for it.
    EXPECT_EQ(reportPaths(), QStringList{StartupPaths::kVersion});
    EXPECT_FALSE(root()->didInitFinished());
    ASSERT_EQ(root()->viewControllers().size(), 1);
    auto* welcome = qobject_cast<WelcomeViewController*>(root()->topViewController());
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(root()->isNavigationBarHidden());
    // While the start-up runs there are two views of the stack: topViewController() is the welcome
    // screen, the one real entry, and visibleViewController() is the home screen, which waits
    // among the prepushed controllers.
    EXPECT_TRUE(qobject_cast<HomeViewController*>(root()->visibleViewController()));
    EXPECT_EQ(root()->prepushedControllers().size(), 1);

    auto* background = qobject_cast<UIImageView*>(ViewExt::viewWithTag(welcome->view(), 1));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->image().toImage(), ImageLibrary::imageNamed("BGWelcome.png").toImage());
    ASSERT_NE(welcome->animatedImage(), nullptr);
    QVariantAnimation* turning = welcome->animatedImage()->animationForKey("Rotating");
    ASSERT_NE(turning, nullptr);
    EXPECT_DOUBLE_EQ(turning->startValue().toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(turning->endValue().toDouble(), 6283.0);
    TestSupport::savePicture(delegate->window(), "startup_welcome");

    // The version check answers (nothing newer): usage goes out, its answer shows home.
    server.clearRequests();
    // The first check hangs, so a second one is asked for. The new route must be in place before
    // loadLastVersion() sends it. The requests were cleared just before, so reportPaths() lists
    // this check and the usage report that follows, and not the hanging one.
    server.route(StartupPaths::kVersion, versionReply(0, false));
    root()->clearGetVersionModel();
    root()->loadLastVersion();
    ASSERT_TRUE(waitForHome());
    EXPECT_EQ(reportPaths(), (QStringList{StartupPaths::kVersion, StartupPaths::kUsage}));
    EXPECT_EQ(UIAlertView::visibleAlerts().size(), 0);
    ASSERT_EQ(root()->viewControllers().size(), 1);
    EXPECT_TRUE(qobject_cast<HomeViewController*>(root()->topViewController()));
    EXPECT_EQ(UIApplication::sharedApplication()->applicationIconBadgeNumber(), 0);
    // The delay of 3600 seconds from SetUp has not run out, although the start-up is complete.
    EXPECT_EQ(server.requestCount(StartupPaths::kInstallation), 0);
    // Both models are let go once their reports are over, so a null here means that neither is
    // still under way.
    EXPECT_EQ(root()->usageModel(), nullptr);
    EXPECT_EQ(root()->getVersionModel(), nullptr);
    TestSupport::spin(100);
    TestSupport::savePicture(delegate->window(), "startup_home");

    // The side menu opens from home over the same container.
    auto* home = qobject_cast<HomeViewController*>(root()->topViewController());
    home->launchMore();
    auto* container = qobject_cast<SidePanelController*>(delegate->rootViewController());
    // Leaving CenterVisible is enough to know that the menu was asked for; the spin after it lets
    // the panel settle for the picture.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return container->state() != SidePanelController::CenterVisible; }));
    TestSupport::spin(100);
    TestSupport::savePicture(delegate->window(), "startup_side_menu");
}

TEST_F(StartupTest, CrashLogIsSentFirstAndTheStoredTrackCodeRidesOnEveryRequest)
{
    // The log must lie on disk before launch(), as the launch itself looks for it. Closing it
    // makes sure the bytes are written.
    QFile log(MVTCrashLogger::logFilePath());
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("Signal Name:\tSIGSEGV\n");
    log.close();
    // This build was reported before: its track code is restored at launch, before any request.
    SharedPreference::mainSharedPreference()->putString(BundleInfo::stringForKey("MVTBundleVersionNo"), "app_ver");
    // putString() takes the value first and the key second, here a track code under "TrackCode".
    SharedPreference::kNewTrackCodeSharedPreference()->putString("0f0e0d0c0b0a09080706050403020100", "TrackCode");
    // With no delay an installation report would leave at once. The count of zero below is
    // therefore due to the stored build number, not to the hour set in SetUp.
    AppConfig::setOverride("startup.installationDelaySeconds", "0");

    EXPECT_TRUE(launch());
    ASSERT_TRUE(waitForHome());
    const QStringList paths = reportPaths();
    // At least three, namely crash, version and usage. The network layer may send a GET again, so
    // an exact count would be too strict.
    ASSERT_GE(paths.size(), 3);
    // Both leave first, at once; the POST of the log may arrive after the version check.
    EXPECT_TRUE(paths.first() == StartupPaths::kCrash || paths.first() == StartupPaths::kVersion);
    EXPECT_TRUE(paths.contains(StartupPaths::kCrash));
    // indexOf() gives -1 for an absent path, so a usage report that never came fails here just
    // like one that came before the version check.
    EXPECT_GT(paths.indexOf(StartupPaths::kUsage), paths.indexOf(StartupPaths::kVersion));
    // Nothing to report for this build: no installation request, no hash code change.
    EXPECT_EQ(server.requestCount(StartupPaths::kInstallation), 0);
    // The same filter as in reportPaths(): advertising and map requests are not held to the hash
    // code.
    for (const RecordedRequest& request : server.requests()) {
        if (request.path != StartupPaths::kAdvertising && !request.path.startsWith("/maps/")) {
            EXPECT_EQ(request.queryValue("hashcode"), "0f0e0d0c0b0a09080706050403020100") << request.path.toStdString();
        }
    }
    // The log may still be there when home shows, as its report goes its own way, so its removal
    // is waited for.
    EXPECT_TRUE(TestSupport::waitUntil([] { return !QFile::exists(MVTCrashLogger::logFilePath()); }));
}

TEST_F(StartupTest, InstallationReportFollowsItsDelayWithoutHoldingAnythingUp)
{
    AppConfig::setOverride("startup.installationDelaySeconds", "0");
    // The installation report gets no answer at all, so reaching home proves that the start-up
    // does not wait for it.
    server.route(StartupPaths::kInstallation, LoopbackResponse::hanging());
    EXPECT_TRUE(launch());
    ASSERT_TRUE(waitForHome());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(StartupPaths::kInstallation) == 1; }));
    const RecordedRequest report = server.requestsTo(StartupPaths::kInstallation).first();
    EXPECT_EQ(report.method, "POST");
    EXPECT_TRUE(report.body.startsWith("param="));
    // No reply has come, so the hash code must have been set on the app's side rather than taken
    // from the server.
    EXPECT_FALSE(MVTSetting::instance().currHashCode().isEmpty());
    // The model is still held because its report is still open.
    EXPECT_NE(root()->installation(), nullptr);

    // Drops the overrides set through AppConfig, those from SetUp included, to show the built-in
    // delay. It comes last because nothing after it could count on them.
    AppConfig::clearOverrides();
    EXPECT_EQ(RootViewController::installationDelaySeconds(), 15);
}

TEST_F(StartupTest, OptionalUpdateDialogReportsTheChoice)
{
    // One round for each button: button 1 updates, is reported as choice 1 and opens the store,
    // while button 0 declines, is reported as choice 2 and opens nothing.
    struct Case {
        int button;
        QString choice;
        bool storeOpened;
    };
    for (const Case& c : {Case{1, "1", true}, Case{0, "2", false}}) {
        SCOPED_TRACE(c.button);
        server.clearRequests();
        UrlOpener::clearRecordedURLs();
        // 9999 is above the build's own number, so an update is offered, and false keeps it
        // optional.
        server.route(StartupPaths::kVersion, versionReply(9999, false));
        launch();
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }));
        UIAlertView* alert = UIAlertView::topAlert();
        EXPECT_EQ(alert->title(), "更新提示");
        EXPECT_EQ(alert->message(), "V4.3.0更新:\n更快的搜索\n新的首页");
        // The tag tells the two dialogs apart: 1 is the optional update with two buttons, 2 the
        // forced one with a single button.
        EXPECT_EQ(alert->tag(), 1);
        ASSERT_EQ(alert->numberOfButtons(), 2);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "不用了，谢谢");
        EXPECT_EQ(alert->buttonTitleAtIndex(1), "更新");
        if (c.button == 1)
            TestSupport::savePicture(delegate->window(), "startup_update_dialog");
        // The dialog does not hold the usage report up.
        ASSERT_TRUE(waitForHome());

        // Tapped after home has shown, which proves that the dialog stays usable across the change
        // of screens.
        alert->tapButtonAtIndex(c.button);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(StartupPaths::kUpdate) == 1; }));
        EXPECT_EQ(server.requestsTo(StartupPaths::kUpdate).first().queryValue("choice"), c.choice);
        EXPECT_EQ(UrlOpener::recordedURLs().size(), c.storeOpened ? 1 : 0);
        if (c.storeOpened) {
            EXPECT_EQ(UrlOpener::recordedURLs().first(), QUrl(BundleInfo::stringForKey("MVTBundleAppStoreURL")));
        }
        // updatect() becomes null when the report of the choice is over. Waiting for that lets it
        // finish before the delegate is destroyed at the end of the round.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return root()->updatect() == nullptr; }));
        EXPECT_TRUE(exitCodes.empty());
        delegate.reset();
    }
}

TEST_F(StartupTest, ForcedUpdateOpensTheStoreAndEndsTheProcess)
{
    server.route(StartupPaths::kVersion, versionReply(9999, true));
    launch();
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }));
    UIAlertView* alert = UIAlertView::topAlert();
    EXPECT_EQ(alert->tag(), 2);
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "更新");
    // Usage is still reported, and the start-up may finish under the dialog.
    ASSERT_TRUE(waitForHome());
    EXPECT_EQ(server.requestCount(StartupPaths::kUsage), 1);
    TestSupport::savePicture(delegate->window(), "startup_forced_update");

    alert->tapButtonAtIndex(0);
    // Nothing is waited for between the tap and these two checks: the store is opened and the exit
    // asked for within the tap itself.
    EXPECT_EQ(UrlOpener::recordedURLs(), QList<QUrl>{QUrl(BundleInfo::stringForKey("MVTBundleAppStoreURL"))});
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // A count of zero means little while a request may still be on its way, so the barrier comes
    // first. A forced update has no choice to report.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(StartupPaths::kUpdate), 0);
}

TEST_F(StartupTest, FailedReportsStillMoveTheStartUpOn)
{
    struct Case {
        const char* name;
        QString failingPath;
    };
    // In the first round nothing is known of an update, so no dialog shows, yet usage is still
    // sent. In the second the update is offered and the lost usage answer still leads to home.
    for (const Case& c : {Case{"version", StartupPaths::kVersion}, Case{"usage", StartupPaths::kUsage}}) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // Both good answers are routed anew in each round and the failing one then replaces its
        // own. Without this the second round would inherit the dropped version check of the first,
        // and its dialog would not appear.
        server.route(StartupPaths::kVersion, versionReply(9999, false));
        server.route(StartupPaths::kUsage, LoopbackResponse::json(R"({"success":true})"));
        server.route(c.failingPath, LoopbackResponse::dropped());
        launch();
        ASSERT_TRUE(waitForHome());
        // The network layer itself may send a GET again whose connection was dropped.
        EXPECT_GE(server.requestCount(StartupPaths::kUsage), 1);
        // Only a version check that answered may raise the dialog.
        EXPECT_EQ(UIAlertView::visibleAlerts().size(), c.failingPath == StartupPaths::kVersion ? 0 : 1);
        EXPECT_TRUE(qobject_cast<HomeViewController*>(root()->topViewController()));
        // Visible alerts are counted for the whole process, so one left open would add to a later
        // count.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        delegate.reset();
        TestSupport::spin(0);
    }
}

TEST_F(StartupTest, ScreensPushedDuringStartUpShowAboveHomeInOneFade)
{
    // Home waits for the usage answer, so the checks between the version request and home need
    // that answer to come late.
    server.route(StartupPaths::kUsage, LoopbackResponse{200, R"({"success":true})", {}, 300});
    // The user opened a news push (feedback conversation) that launched the app.
    launch({{UIApplication::kLaunchOptionsRemoteNotificationKey,
        QVariantMap{{"aps", QVariantMap{{"alert", "您有新的回复"}}}, {"mvt", QVariantMap{{"code", 901}}}}}});
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(StartupPaths::kVersion) == 1; }));
    EXPECT_FALSE(root()->didInitFinished());
    // A screen pushed before the start-up ends is held back. The real stack still shows the
    // welcome screen, while visibleViewController() names the last screen in waiting.
    EXPECT_TRUE(qobject_cast<WelcomeViewController*>(root()->topViewController()));
    EXPECT_TRUE(qobject_cast<InteractViewController*>(root()->visibleViewController()));

    ASSERT_TRUE(waitForHome());
    const QList<UIViewController*> stack = root()->viewControllers();
    // The welcome screen has left the stack. The waiting screens took its place in the order they
    // were pushed, home at the bottom.
    ASSERT_EQ(stack.size(), 2);
    EXPECT_TRUE(qobject_cast<HomeViewController*>(stack[0]));
    EXPECT_TRUE(qobject_cast<InteractViewController*>(stack[1]));
    EXPECT_EQ(root()->visibleViewController(), stack[1]);
    EXPECT_FALSE(root()->isNavigationBarHidden());

    root()->popViewControllerAnimated(false);
    EXPECT_TRUE(qobject_cast<HomeViewController*>(root()->topViewController()));

    // Running: pushes are the plain stack's again, and the start-up cannot finish twice.
    auto* next = new UIViewController;
    root()->pushViewController(next, false);
    EXPECT_EQ(root()->topViewController(), next);
    // A plain try block, because the name and the reason of the exception are checked as well.
    // ADD_FAILURE() is reached if nothing was thrown.
    try {
        root()->setDidInitFinished(true);
        ADD_FAILURE() << "no exception";
    } catch (const RootViewControllerException& error) {
        EXPECT_EQ(error.name(), "RootViewController");
        EXPECT_EQ(error.reason(), "只允许初始化一次");
    }
}

TEST_F(StartupTest, LaunchStepsOfTheApplicationDelegate)
{
    struct Case {
        bool messagePush;
        QVariantMap options;
        bool answer;
    };
    // Both addresses have the same scheme, so the different answers come from the host alone.
    const QVariantMap safePay{{UIApplication::kLaunchOptionsURLKey, QUrl("movantaalipay://SafePay?result=9000")}};
    const QVariantMap otherHost{{UIApplication::kLaunchOptionsURLKey, QUrl("movantaalipay://elsewhere/x")}};
    // Without an address the launch answers true, with the payment address true, with the unknown
    // host false. The checks on map, location and window run in each round, so a refused address
    // must not cut the launch short.
    for (const Case& c : {Case{false, {}, true}, Case{true, safePay, true}, Case{false, otherHost, false}}) {
        SCOPED_TRACE(c.messagePush);
        // The shared service keeps its registration between rounds, so each round starts from
        // unregistered.
        PushService::sharedService()->unregisterForRemoteNotifications();
        if (c.messagePush)
            SharedPreference::mainSharedPreference()->putBOOL(true, "MessagePush");
        else
            SharedPreference::mainSharedPreference()->remove("MessagePush");
        EXPECT_EQ(launch(c.options), c.answer);
        EXPECT_EQ(PushService::sharedService()->isRegistered(), c.messagePush);
        if (c.messagePush) {
            // Registration is known at once, but the device token arrives later through the event
            // loop.
            EXPECT_TRUE(TestSupport::waitUntil([] { return !MVTSetting::instance().currDeviceToken().isEmpty(); }));
        }

        ASSERT_NE(delegate->mapManager(), nullptr);
        EXPECT_TRUE(delegate->mapManager()->isStarted());
        EXPECT_EQ(delegate->mapManager()->key(), "0123456789ABCDEF0123456789ABCDEF01234567");
        ASSERT_NE(delegate->location(), nullptr);
        EXPECT_DOUBLE_EQ(delegate->location()->distanceToQuery(), 10000.0);
        EXPECT_TRUE(delegate->location()->shouldStopUpdatingLocationOnSuccess());
        EXPECT_TRUE(qobject_cast<SidePanelController*>(delegate->window()->rootViewController()));
        EXPECT_EQ(delegate->objectForKey("rootViewController").value<QObject*>(), delegate->rootViewController());
        delegate.reset();
    }
}

// A payment app's return whose verification an earlier run lost is sent again at launch, once,
// and the payment it proves is told on the status bar.
TEST_F(StartupTest, AReturnOfThePaymentAppLeftUnverifiedIsSentAgainAtLaunch)
{
    const QString verifyPath = QStringLiteral("/alipayMobile_respond.php");
    server.route(verifyPath,
        LoopbackResponse::json(R"({"success":true,"code":9000,"order_sn":"131105100001","order_channel":"www"})"));
    // Kept before the launch, on a store that SetUp emptied, so this is the one return waiting to
    // be verified.
    KeptPayReturns::keep(
        QStringLiteral("131105100001"), QUrl(QStringLiteral("movantaalipay://SafePay?resultStatus=9000&sign=kept")));
    EXPECT_TRUE(launch());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return KeptPayReturns::all().isEmpty(); }));
    // Gives a second sending the time to show itself, since the count below must be exactly 1.
    TestSupport::spin(200);
    // Once; an earlier launch of this test process may still send returns of its own.
    int sent = 0;
    // The first form field carries the query of the kept address unchanged. value(0) gives an
    // empty pair for a request without fields, which then counts as 0.
    for (const auto& request : server.requestsTo(verifyPath))
        sent += request.formPairs().value(0).second == "resultStatus=9000&sign=kept" ? 1 : 0;
    EXPECT_EQ(sent, 1);
    StatusBarNotice* notice = MTStatusBarOverlayHelper::sharedInstance()->overlay();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notice->isShowing(); }));
    EXPECT_EQ(notice->currentText(), QStringLiteral("131105100001 订单支付成功，点击查看详情"));
}

TEST_F(StartupTest, OpenURLAndOrientations)
{
    launch();
    QList<QVariantMap> opened;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, MVTURLHandler::kOpenURLNotification,
        [&](const QVariant&, const QVariantMap& info) { opened.append(info); });
    UIApplication* application = UIApplication::sharedApplication();
    // Another scheme is refused and sends no notification, which is why the list holds a single
    // entry after both calls.
    EXPECT_FALSE(delegate->applicationOpenURLSourceApplicationAnnotation(
        application, QUrl("movanta://other"), "com.pay", QVariant()));
    // The host is accepted in lower case here and as SafePay at launch, so the match does not
    // depend on case.
    EXPECT_TRUE(delegate->applicationOpenURLSourceApplicationAnnotation(
        application, QUrl("movantaalipay://safepay?r=1"), "com.pay", QVariant()));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].value("kURL").toUrl(), QUrl("movantaalipay://safepay?r=1"));

    // 2 is the answer while nothing is stored under "Orientations"; a stored value then takes its
    // place.
    EXPECT_EQ(delegate->applicationSupportedInterfaceOrientationsForWindow(application, delegate->window()), 2u);
    delegate->setObjectForKey(30u, "Orientations");
    EXPECT_EQ(delegate->applicationSupportedInterfaceOrientationsForWindow(application, delegate->window()), 30u);
}

TEST_F(StartupTest, NetworkKindFollowsReachability)
{
    // Set before launch(), because the first report reads it.
    networkStatus = Reachability::ReachableViaWWAN;
    launch();
    // Nothing is known before the first report, which comes from the event loop.
    EXPECT_EQ(MVTSetting::instance().currOnlineType(), "");
    ASSERT_TRUE(TestSupport::waitUntil([] { return MVTSetting::instance().currOnlineType() == "WWAN"; }));
    struct Case {
        Reachability::NetworkStatus status;
        QString type;
    };
    // The unreachable case sits between two others, so the empty string has to replace "WiFi" and
    // be replaced in turn by "WWAN".
    for (const Case& c : {Case{Reachability::ReachableViaWiFi, "WiFi"}, Case{Reachability::NotReachable, ""},
             Case{Reachability::ReachableViaWWAN, "WWAN"}}) {
        networkStatus = c.status;
        // refresh() reports before it returns, so no wait is needed here, unlike after the launch.
        delegate->reachability()->refresh();
        EXPECT_EQ(MVTSetting::instance().currOnlineType(), c.type);
    }
}

TEST_F(StartupTest, LocatedCityBecomesTheCurrentCityWhenTheListHoldsIt)
{
    launch();
    int announced = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, AppDelegate::kUserCityDidLocated, [&](const QVariant&, const QVariantMap&) { ++announced; });

    // 纽约 is not in the app's city list. The position is taken over all the same, but no city is
    // set and nothing is announced.
    delegate->didObtainUserLocationInfo({{MVTLocation::kUserCity, "纽约"}, {MVTLocation::kUserAddress, "美国,纽约"}});
    EXPECT_EQ(MVTSetting::instance().currUserPosition(), "美国,纽约");
    EXPECT_EQ(MVTSetting::instance().currCityId(), "");
    EXPECT_EQ(announced, 0);

    // The located name ends in 市 and the list's does not, yet the two match. This information has
    // no address, so the position from the first call stays.
    delegate->didObtainUserLocationInfo({{MVTLocation::kUserCity, "北京市"}});
    // 北京's id in the app's city list.
    EXPECT_EQ(MVTSetting::instance().currCityId(), "344");
    EXPECT_EQ(MVTSetting::instance().currCityName(), "北京");
    EXPECT_EQ(MVTSetting::instance().currUserPosition(), "美国,纽约");
    EXPECT_EQ(announced, 1);
}

TEST_F(StartupTest, LocationFixAtLaunchFindsTheCity)
{
    // The component of type locality gives the city, and formatted_address gives the position.
    server.route(StartupPaths::kGeocode,
        LoopbackResponse::json(json({{"status", "OK"},
            {"results",
                QJsonArray{QJsonObject{{"formatted_address", "中国北京市东城区东长安街"},
                    {"address_components",
                        QJsonArray{QJsonObject{{"long_name", "北京市"}, {"types", QJsonArray{"locality"}}}}}}}}})));
    int announced = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, AppDelegate::kUserCityDidLocated, [&](const QVariant&, const QVariantMap&) { ++announced; });
    launch();
    ASSERT_TRUE(TestSupport::waitUntil([] { return MVTSetting::instance().currCityId() == "344"; }));
    EXPECT_EQ(MVTSetting::instance().currCityName(), "北京");
    EXPECT_EQ(MVTSetting::instance().currUserPosition(), "中国北京市东城区东长安街");
    EXPECT_EQ(announced, 1);
    // The fix is asked about in the mainland's datum, as the location manager hands it out.
    const MapCoordinate gcj = ChinaDatum::wgs84ToGcj02(MapCoordinate{39.9042, 116.4074});
    // Compared as text, so the request must put latitude first and write both numbers with six
    // decimals.
    EXPECT_EQ(server.requestsTo(StartupPaths::kGeocode).first().queryValue("latlng"),
        QString::asprintf("%.6f,%.6f", gcj.latitude, gcj.longitude));
}

} // namespace
