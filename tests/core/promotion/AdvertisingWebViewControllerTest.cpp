/*
 * Checks the web page that shows an advertisement and the bridge through which its script opens a
 * flow of the app. A page from one of the service's own origins is given a script once it has
 * loaded; a bridge link from it is stopped in the web view and, for a listed number, pushes the
 * matching flow screen. Two tests run this on the real web engine with a page from the loopback
 * server. The others drive a fake web view by hand, where finishLoad(), failLoad() and navigate()
 * stand for the engine's events. Flows are replaced by fake screens whose entry text tells which
 * number was opened.
 */
#include "core/promotion/AdvertisingWebViewController.h"

#include "FakeFlows.h"
#include "FakeWebView.h"
#include "RealWebEngine.h"
#include "ScreenStackTest.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/promotion/PromotionBridge.h"
#include "core/ui/IndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"

#include <gtest/gtest.h>

namespace
{
// A page of the service that, like the real advertising pages, waits for the app's object and
// then asks for the flow of its number; afterwards it names itself "asked".
LoopbackResponse redirectingPage(int flag)
{
    // The timer looks every 20 ms and stops itself before it calls, so the flow is asked for once.
    // The call's return value becomes part of the title: a refused number ends as "asked false",
    // which a test can wait for from outside the page.
    LoopbackResponse response;
    response.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    response.body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>活动</title></head>"
                                   "<body><h2>接机服务8折起</h2><script>"
                                   "var timer = setInterval(function() {"
                                   "  if (!window.movanta) return;"
                                   "  clearInterval(timer);"
                                   "  var answer = movanta.onRedirect(%1, '');"
                                   "  document.title = 'asked ' + answer;"
                                   "}, 20);</script></body></html>")
                        .arg(flag)
                        .toUtf8();
    return response;
}

class AdvertisingWebViewControllerTest : public ServiceModelTest<ScreenStackTest>
{
protected:
    // The pages are served over https because this host gets no bridge over plain http.
    AdvertisingWebViewControllerTest()
        : ServiceModelTest({"host.interface"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // 35 is faked as well although the bridge does not list it: if it were let through, a fake
        // screen would appear and fail the tests that expect none.
        flows.fakeFlows({20, 30, 31, 32, 33, 40, 35});
    }
    void TearDown() override
    {
        // Alerts and the indicator belong to the whole application, so one left behind would show
        // up in the next test. The loop depends on each dismissal taking its alert off the top at
        // once, hence no animation.
        while (UIAlertView* alert = UIAlertView::topAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        IndicatorView::stopShared();
        ServiceModelTest::TearDown();
    }

    // Address and title are set before the push, so the page has both when its view comes up.
    // Tests do not delete the page; the navigation stack has it from then on.
    AdvertisingWebViewController* open(const QString& url)
    {
        auto* page = new AdvertisingWebViewController;
        page->setStrUrl(url);
        page->setWebTitle(QStringLiteral("接机服务8折起"));
        navigation->pushViewController(page, false);
        return page;
    }
    // Null when the page runs on the real engine, so tests that use it check the result first.
    FakeWebView* fakeOf(AdvertisingWebViewController* page) { return qobject_cast<FakeWebView*>(page->webView()); }
    // The same address over plain http, which anyone on the way could have written.
    static QString plain(QString address) { return address.replace(QStringLiteral("https:"), QStringLiteral("http:")); }

    FakeFlows flows;
};

TEST_F(AdvertisingWebViewControllerTest, ThePageOnTheEngineOpensTheAirportPickUpThroughTheBridge)
{
    SKIP_WITHOUT_REAL_WEB_ENGINE();
    // Has to exist before open(), so that the page is built on the engine and not on the fake
    // view.
    RealWebEngine engine;
    server.route("/ad/31.html", redirectingPage(31));
    AdvertisingWebViewController* page = open(server.url("/ad/31.html"));
    EXPECT_EQ(page->title(), QString::fromUtf8("接机服务8折起"));

    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return qobject_cast<FakeFlowScreen*>(navigation->topViewController()) != nullptr; }, 20000));
    EXPECT_EQ(qobject_cast<FakeFlowScreen*>(navigation->topViewController())->entry(), "flow 31");
    // The page gives up its title while another screen covers it and takes it back on return, as
    // the check after the pop shows.
    EXPECT_TRUE(page->title().isEmpty());
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());

    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(page->title(), QString::fromUtf8("接机服务8折起"));
}

TEST_F(AdvertisingWebViewControllerTest, AnUnlistedNumberOnTheEngineOpensNothingAndThePageStays)
{
    SKIP_WITHOUT_REAL_WEB_ENGINE();
    RealWebEngine engine;
    server.route("/ad/35.html", redirectingPage(35));
    const QUrl address(server.url("/ad/35.html"));
    AdvertisingWebViewController* page = open(address.toString());

    // The script went on after its call, so the refused link left the page in place.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return page->webView()->pageTitle() == "asked false"; }, 20000));
    // Leaves time for a late navigation or reload, which the unchanged address and the single
    // request then rule out.
    TestSupport::spin(300);
    EXPECT_EQ(navigation->topViewController(), page);
    EXPECT_EQ(page->webView()->url(), address);
    EXPECT_EQ(server.requestCount("/ad/35.html"), 1);
    EXPECT_EQ(page->title(), QString::fromUtf8("接机服务8折起"));
    // The wait's result is ignored on purpose: it only gives the engine time to paint something
    // other than white at that point, so that the saved picture is not blank. A timeout does not
    // fail the test.
    TestSupport::waitUntil(
        [&] { return page->view()->grab().toImage().pixelColor(160, 100) != QColor(Qt::white); }, 2000);
    TestSupport::savePicture(&window, "advertising_page");
}

TEST_F(AdvertisingWebViewControllerTest, BridgeLinksOpenTheirFlowOnlyFromTheServicesOwnPages)
{
    // proceeds tells whether the web view may follow the link itself, opens which flow must
    // appear. A bridge link never proceeds, even when it is refused, as no web page lies behind
    // it; ordinary links proceed and open no flow.
    const struct {
        const char* name;
        QString page;
        QString link;
        bool proceeds;
        const char* opens;
    } cases[] = {
        {"listed number", server.url("/ad/1.html"), "movantabridge://launchBusinessWithFlag:31", false, "flow 31"},
        {"scheme in capitals", server.url("/ad/1.html"), "MovantaBridge://launchBusinessWithFlag:40", false, "flow 40"},
        {"unlisted number", server.url("/ad/1.html"), "movantabridge://launchBusinessWithFlag:35", false, nullptr},
        {"no number", server.url("/ad/1.html"), "movantabridge://launchBusinessWithFlag", false, nullptr},
        {"other command", server.url("/ad/1.html"), "movantabridge://openPage:31", false, nullptr},
        {"number no address can hold", server.url("/ad/1.html"), "movantabridge://launchBusinessWithFlag:abc", false,
            nullptr},
        {"no slashes", server.url("/ad/1.html"), "movantabridge:launchBusinessWithFlag:31", false, nullptr},
        {"page of another host", "http://ads.example.com/1.html", "movantabridge://launchBusinessWithFlag:31", false,
            nullptr},
        {"the service's host over plain http", plain(server.url("/ad/1.html")),
            "movantabridge://launchBusinessWithFlag:31", false, nullptr},
        {"plain web address", server.url("/ad/1.html"), "http://ads.example.com/next.html", true, nullptr},
        {"other scheme", server.url("/ad/1.html"), "tel:4006006666", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdvertisingWebViewController* page = open(c.page);
        FakeWebView* web = fakeOf(page);
        ASSERT_NE(web, nullptr);
        // The page has to be loaded before the link is followed, so that the link is judged by the
        // page it comes from.
        web->finishLoad();
        // In URL terms launchBusinessWithFlag is the host of the link and 31 its port. QUrl lowers
        // the case of scheme and host, and "abc" is no valid port, so that row hands over an
        // invalid URL.
        EXPECT_EQ(web->navigate(QUrl(c.link)), c.proceeds);
        UIViewController* top = navigation->topViewController();
        if (c.opens) {
            auto* fake = qobject_cast<FakeFlowScreen*>(top);
            ASSERT_NE(fake, nullptr);
            EXPECT_EQ(fake->entry(), c.opens);
        } else {
            EXPECT_EQ(top, page);
            EXPECT_EQ(page->title(), QString::fromUtf8("接机服务8折起"));
        }
        // Back to the root, so that the next row does not find this row's screens on the stack.
        navigation->popToRootViewControllerAnimated(false);
    }
}

// The service's hosts as its settings name them: some over TLS, the overseas, picture and
// website hosts over plain http. Each origin's page gets the bridge, and its bridge links open
// their flow, exactly when a service's setting names that scheme, host and port.
TEST_F(AdvertisingWebViewControllerTest, TheBridgeGoesToTheOriginsTheSettingsNameAndNoOther)
{
    // These settings replace the loopback address. Nothing needs to be served, as the fake view
    // reports a load when the test tells it to.
    pointHosts({"host.interface"}, "https://m.movanta.cn");
    pointHosts({"host.overseas"}, "http://w.movanta.cn");
    pointHosts({"host.overseasSecure"}, "https://w.movanta.cn");
    pointHosts({"host.picture"}, "http://m.movanta.cn");
    pointHosts({"host.website"}, "http://www.movanta.cn");
    pointHosts({"host.orders"}, "https://order.movanta.cn:8443");
    pointHosts({"host.statistics"}, "http://127.0.0.1:8765");
    // A host the settings name but which is not the service's own: the table expects no bridge for
    // it, so being named in a setting is not enough by itself.
    pointHosts({"host.googleDirections"}, "https://maps.googleapis.com");
    const struct {
        const char* page;
        bool given;
    } cases[] = {
        {"http://w.movanta.cn/ad/1.html", true},
        {"https://w.movanta.cn/ad/1.html", true},
        {"http://m.movanta.cn/ad/1.html", true},
        {"https://m.movanta.cn/ad/1.html", true},
        {"http://www.movanta.cn/ad/1.html", true},
        {"http://WWW.Movanta.CN:80/ad/1.html", true},
        {"https://order.movanta.cn:8443/ad/1.html", true},
        {"http://127.0.0.1:8765/ad/1.html", true},
        // The website's host over a scheme no setting names for it.
        {"https://www.movanta.cn/ad/1.html", false},
        {"http://order.movanta.cn/ad/1.html", false},
        // A service's host on another port.
        {"https://order.movanta.cn/ad/1.html", false},
        {"http://w.movanta.cn:8080/ad/1.html", false},
        {"http://127.0.0.1:8766/ad/1.html", false},
        {"https://127.0.0.1:8765/ad/1.html", false},
        // Hosts that only look like the service's, and hosts outside the service.
        {"http://w.movanta.cn.example.com/ad/1.html", false},
        {"http://w.movanta.cn@ads.example.com/ad/1.html", false},
        {"http://ads.example.com/ad/1.html", false},
        {"https://maps.googleapis.com/ad/1.html", false},
        {"ftp://w.movanta.cn/ad/1.html", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // Asks the rule directly first; the lines below check that the page obeys it both when it
        // hands out the script and when it answers a link.
        EXPECT_EQ(PromotionBridge::isServicePage(QUrl(QString::fromLatin1(c.page))), c.given);
        AdvertisingWebViewController* page = open(QString::fromLatin1(c.page));
        FakeWebView* web = fakeOf(page);
        ASSERT_NE(web, nullptr);
        web->finishLoad();
        EXPECT_EQ(web->scripts().size(), c.given ? 1 : 0);
        // False in both cases, because the view never follows a bridge link. Whether the link was
        // honoured shows only in the screen on top.
        EXPECT_FALSE(web->navigate(QUrl(QStringLiteral("movantabridge://launchBusinessWithFlag:31"))));
        auto* opened = qobject_cast<FakeFlowScreen*>(navigation->topViewController());
        EXPECT_EQ(opened != nullptr, c.given);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(AdvertisingWebViewControllerTest, LoadsShowTheSharedIndicatorAndServicePagesGetTheBridge)
{
    const QString address = server.url("/ad/1.html");
    AdvertisingWebViewController* page = open(address);
    FakeWebView* web = fakeOf(page);
    ASSERT_NE(web, nullptr);
    // Pushing the page is enough to start its load, and it asks for the address once.
    EXPECT_EQ(web->requestedUrls(), QList<QUrl>{QUrl(address)});

    IndicatorView* indicator = IndicatorView::sharedIndicatorView();
    EXPECT_TRUE(indicator->isStarting());
    EXPECT_EQ(indicator->parentWidget(), page->view());
    EXPECT_EQ(indicator->text(), QString::fromUtf8("正在加载，请稍候..."));
    // The overlay takes the place of the status bar's spinner.
    EXPECT_FALSE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
    TestSupport::savePicture(&window, "advertising_page_loading");

    web->finishLoad();
    EXPECT_FALSE(indicator->isStarting());
    // The script goes in when the load has finished, and exactly once.
    EXPECT_EQ(web->scripts(), QStringList{AdvertisingWebViewController::bridgeScript()});
    EXPECT_TRUE(AdvertisingWebViewController::bridgeScript().contains("movanta"));

    // A link to another site loads it, but that page gets no bridge; nor does a page of the
    // service's own host over plain http.
    for (const QString& next : {QStringLiteral("http://ads.example.com/next.html"), plain(address)}) {
        ASSERT_TRUE(web->navigate(QUrl(next)));
        EXPECT_TRUE(indicator->isStarting());
        web->finishLoad();
        // The list keeps the scripts of earlier pages, so 1 is still the one from the first page
        // and nothing was added for this one.
        EXPECT_EQ(web->scripts().size(), 1) << next.toStdString();
    }
}

TEST_F(AdvertisingWebViewControllerTest, AFailureStopsTheIndicatorAndOffersARetryForThePageItself)
{
    const QString address = server.url("/ad/1.html");
    AdvertisingWebViewController* page = open(address);
    FakeWebView* web = fakeOf(page);
    ASSERT_NE(web, nullptr);
    // Reports the failure for the page's own address, the case in which a retry is offered.
    web->failLoad(QUrl(address));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    UIAlertView* alert = UIAlertView::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QString::fromUtf8("加载页面失败了，是否重试"));
    // Button 1 is the retry: the requests go from one to two and the indicator starts again.
    alert->tapButtonAtIndex(1);
    EXPECT_EQ(web->requestedUrls().size(), 2);
    EXPECT_TRUE(IndicatorView::sharedIndicatorView()->isStarting());
}
} // namespace
