#include "HomeWindow.h"
#include "RealWebEngine.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "app/AppFlows.h"
#include "app/HomeViewController.h"
#include "chauffeur/AirportViewController.h"
#include "core/flow/FlowRouter.h"
#include "core/promotion/AdvertisingWebViewController.h"
#include "core/ui/IndicatorView.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WebImageCache.h"

#include <gtest/gtest.h>

#include <QTest>

namespace
{
// The whole way a user takes by hand: the home screen's second banner, its page from the
// stand-in on the real engine, and the page's button through the bridge to the flow.
TEST(StandinBridgeTest, TheAirportBannerPageOpensThePickUpFormFromTheHomeScreen)
{
    SKIP_WITHOUT_REAL_WEB_ENGINE();
    StandinServer standin;
    ASSERT_NE(standin.start(), 0);
    AppConfig::setOverride("host.interface", standin.baseUrl());
    AppConfig::setOverride("host.statistics", standin.baseUrl());
    UIAnimationSettings::setAnimationsEnabled(false);
    RealWebEngine engine;
    AppFlows::registerAll();

    HomeWindow shell;
    HomeViewController* home = shell.home;
    UINavigationController* navigation = shell.navigation;
    UIWindow& window = shell.window;
    ASSERT_TRUE(TestSupport::waitUntil([&] { return home->isLoadPic(); }));

    home->carouselTimerFired();
    QTest::mouseClick(home->scrollPicView(), Qt::LeftButton, {}, QPoint(160, 50));
    auto* page = qobject_cast<AdvertisingWebViewController*>(navigation->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QString::fromUtf8("接机服务8折起"));

    // The button looks the bridge object up when tapped; it is there once the page has loaded.
    bool bridged = false;
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            page->webView()->evaluateJavaScript(
                "typeof movanta", [&](const QVariant& type) { bridged = type.toString() == "object"; });
            TestSupport::spin(50);
            return bridged;
        },
        20000));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    TestSupport::savePicture(&window, "standin_advertising_page");

    page->webView()->evaluateJavaScript("document.getElementById('go').click()");
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return qobject_cast<AirportViewController*>(navigation->topViewController()) != nullptr; }, 10000));
    EXPECT_EQ(navigation->topViewController()->title(), QString::fromUtf8("接机"));

    WebImageCache::sharedCache()->clearMemory();
    WebImageCache::sharedCache()->clearDisk();
    UIAnimationSettings::setAnimationsEnabled(true);
    FlowRouter::shared().clear();
    AppConfig::clearOverrides();
}
} // namespace
