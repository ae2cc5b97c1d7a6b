#include "EndToEndSteps.h"
#include "RealWebEngine.h"
#include "SettingsTest.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "app/AppFlows.h"
#include "app/HomeViewController.h"
#include "app/MoreViewController.h"
#include "chauffeur/AirportViewController.h"
#include "core/flow/FlowRouter.h"
#include "core/promotion/AdvertisingWebViewController.h"
#include "core/settings/WebViewController.h"
#include "core/ui/IndicatorView.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/InquireIViewController.h"
#include "selfdrive_search/SearchListViewController.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// The home screen in its side-panel container, with every host the pages use at the
// stand-in and screens on the real engine.
class StandinBridgeTest : public SettingsTest<>
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_REAL_WEB_ENGINE();
        ASSERT_NE(standin.start(), 0);
        ASSERT_NE(standin.startTls(), 0);
        // The bridge is only given to https pages of the service's hosts.
        pointHosts({"host.interface", "host.statistics"}, standin.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
        UIAnimationSettings::setAnimationsEnabled(false);
        engine = std::make_unique<RealWebEngine>();
        AppFlows::registerAll();

        home = new HomeViewController;
        navigation = new UINavigationController(home);
        container = new SidePanelController;
        container->setCenterPanel(navigation);
        window.setRootViewController(container);
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        WebImageCache::sharedCache()->clearMemory();
        WebImageCache::sharedCache()->clearDisk();
        UIAnimationSettings::setAnimationsEnabled(true);
        FlowRouter::shared().clear();
        SettingsTest::TearDown();
    }
    // Asks the page until the script gives a value that passes.
    static QVariant waitForScript(
        WebView* view, const QString& script, const std::function<bool(const QVariant&)>& done)
    {
        QVariant value;
        const bool answered = TestSupport::waitUntil(
            [&] {
                view->evaluateJavaScript(script, [&](const QVariant& result) { value = result; });
                TestSupport::spin(50);
                return done(value);
            },
            20000);
        EXPECT_TRUE(answered) << script.toStdString();
        return value;
    }

    StandinServer standin;
    std::unique_ptr<RealWebEngine> engine;
    UIWindow window;
    HomeViewController* home = nullptr;
    UINavigationController* navigation = nullptr;
    SidePanelController* container = nullptr;
};

// The whole way a user takes by hand: the home screen's second banner, its page from the
// stand-in on the real engine, and the page's button through the bridge to the flow.
TEST_F(StandinBridgeTest, TheAirportBannerPageOpensThePickUpFormFromTheHomeScreen)
{
    ASSERT_TRUE(TestSupport::waitUntil([&] { return home->isLoadPic(); }));
    home->carouselTimerFired();
    QTest::mouseClick(home->scrollPicView(), Qt::LeftButton, {}, QPoint(160, 50));
    auto* page = qobject_cast<AdvertisingWebViewController*>(navigation->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QString::fromUtf8("接机服务8折起"));

    // The button looks the bridge object up when tapped; it is there once the page has loaded.
    waitForScript(page->webView(), "typeof movanta", [](const QVariant& type) { return type.toString() == "object"; });
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    TestSupport::savePicture(&window, "standin_advertising_page");

    page->webView()->evaluateJavaScript("document.getElementById('go').click()");
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return qobject_cast<AirportViewController*>(navigation->topViewController()) != nullptr; }, 10000));
    EXPECT_EQ(navigation->topViewController()->title(), QString::fromUtf8("接机"));
}

// The result list's promotion page speaks through the same bridge: its "立即预订" opens the
// flow it names (the self-drive search form) over the list.
TEST_F(StandinBridgeTest, TheResultListsPromotionPageOpensItsFlowThroughTheBridge)
{
    pointHosts({"host.chauffeur", "host.overseas", "host.picture", "host.website", "host.nominatim", "host.osrmDriving",
                   "host.osrmFoot", "host.otp", "host.overpass", "host.mapTiles"},
        standin.baseUrl());
    EndToEndSteps::pointPositionHostsAt(standin);
    EndToEndSteps::standAt(MapCoordinate{31.228, 121.47});
    SearchListViewController* list = EndToEndSteps::searchFromHome(home, navigation, 20000);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->urlWebView() != nullptr; }, 20000));
    waitForScript(
        list->urlWebView(), "typeof movanta", [](const QVariant& type) { return type.toString() == "object"; });
    // The real-time search's news may have come meanwhile: "稍后再说".
    for (UIAlertView* alert : UIAlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    TestSupport::spin(500);
    TestSupport::savePicture(&window, "standin_result_list_promotion_page");

    list->urlWebView()->evaluateJavaScript("document.getElementById('go').click()");
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return qobject_cast<InquireIViewController*>(navigation->topViewController()) != nullptr; }, 10000));
    EXPECT_EQ(navigation->viewControllers().size(), 4);
    TestSupport::spin(300);
    TestSupport::savePicture(&window, "standin_result_list_promotion_opened_search");
}

// The side menu's recommended applications, as the stand-in serves them.
TEST_F(StandinBridgeTest, TheSideMenuShowsTheRecommendedApplications)
{
    home->launchMore();
    auto* menu = qobject_cast<MoreViewController*>(container->rightPanel());
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->tableView(), Qt::LeftButton, {}, QPoint(100, 2 * 50 + 25));
    auto* page = qobject_cast<WebViewController*>(navigation->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QString::fromUtf8("精品软件推荐"));

    const QVariant applications = waitForScript(page->webView(), "document.querySelectorAll('li').length",
        [](const QVariant& count) { return count.toInt() > 0; });
    EXPECT_EQ(applications.toInt(), 4);
    TestSupport::spin(300);
    TestSupport::savePicture(&window, "standin_partner_apps_page");
}
} // namespace
