/*
 * Checks the order screen that shows a web page: which address it loads, which links it follows,
 * and how its title and back button change between the order and a map. Most tests use a fake web
 * view, where the test itself says when a load finishes or fails, so the state before and after
 * that moment can be checked. The step view judges each navigation and reports through two
 * actions, one for a map and one for the return to the first page, and the screen switches its
 * state accordingly. The last test repeats the round trip on a real engine against the loopback
 * server.
 */
#include "orders/OrderWDetallsController.h"

#include "FakeWebView.h"
#include "RealWebEngine.h"
#include "ScreenStackTest.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/WebOrderWStepView4.h"
#include "platform/base/AppConfig.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/web/WebView.h"

#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace
{
const QString kOrderPath = QStringLiteral("/m/order.php");
// The page knows a map by this file name and not by its host: the table of links below also has a
// map on another server.
const QString kMapPath = QStringLiteral("/m/ShowGooglePoint.php");

// The body has no margin, so the real-engine test finds the heading's colour as close to the
// corner as (5, 5). The charset is given because the pages hold Chinese text.
LoopbackResponse html(const QString& body)
{
    LoopbackResponse response;
    response.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    response.body = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0;"
                     "background:#fff8ee;font-size:15px\">"
        + body + "</body></html>")
                        .toUtf8();
    return response;
}

// Opens order screens on a navigation stack, with the secure overseas host as the one the base
// class is given. The shared indicator, the alerts and the recorded addresses outlive a screen, so
// TearDown() clears them for the next test.
class OrderWDetallsControllerTest : public ServiceModelTest<ScreenStackTest>
{
protected:
    OrderWDetallsControllerTest()
        : ServiceModelTest({"host.overseasSecure"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // The plain host is another server: the page must not go there.
        AppConfig::setOverride("host.overseas", "http://w.overseas.test");
        UrlOpener::setRecording(true);
        UrlOpener::clearRecordedURLs();
    }
    void TearDown() override
    {
        // The top alert is looked up anew on each turn, because dismissing one uncovers the next.
        // No animation is used, so the alert is gone before the next look.
        while (UIAlertView* alert = UIAlertView::topAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        // The indicator is shared, and a test that ends in the middle of a load would leave it
        // running.
        IndicatorView::stopShared();
        UrlOpener::clearRecordedURLs();
        UrlOpener::setRecording(false);
        ServiceModelTest::TearDown();
    }

    // The screen goes to the navigation stack and the test keeps a plain pointer. Once it has been
    // popped, tests only compare that pointer and do not use it.
    OrderWDetallsController* open(const QString& sn = QStringLiteral("W131105001"))
    {
        auto* screen = new OrderWDetallsController(sn);
        navigation->pushViewController(screen, false);
        return screen;
    }
    // Gives null both when there is no step view and when its web view is not the fake, so tests
    // assert the result before using it.
    static FakeWebView* fakeOf(OrderWDetallsController* screen)
    {
        return screen->stepView() ? qobject_cast<FakeWebView*>(screen->stepView()->isWebView()) : nullptr;
    }
    // Sends the button's own touch event, so the action wired to it runs. A failed assertion in
    // here ends only this helper and not the calling test.
    static void tapBack(OrderWDetallsController* screen)
    {
        auto* button = qobject_cast<UIControl*>(ViewControllerExt::obtainBackButton(screen));
        ASSERT_NE(button, nullptr);
        button->sendActionsForControlEvents(UIControl::TouchUpInside);
    }
    QUrl mapLink() const { return QUrl(server.url(kMapPath + "?lat=34.05&lng=-118.24")); }
};

TEST_F(OrderWDetallsControllerTest, LoadsTheOrderPageOverTheSecureHostWithTheNumberIntact)
{
    // The second number holds characters with a meaning of their own in an address: unencoded, &
    // would start another key named x and # would cut the query off. The third has a space and
    // Chinese characters.
    for (const QString& sn : {QStringLiteral("W131105001"), QStringLiteral("W1&x=2 #3"), QStringLiteral("订单 7")}) {
        SCOPED_TRACE(sn.toStdString());
        FakeWebView* web = fakeOf(open(sn));
        ASSERT_NE(web, nullptr);
        ASSERT_EQ(web->requestedUrls().size(), 1);
        const QUrl page = web->requestedUrls().first();
        // Comparing without the query shows that the request goes to the secure host's server and
        // not to the plain host set in SetUp().
        EXPECT_EQ(page.adjusted(QUrl::RemoveQuery).toString(), server.url(kOrderPath));
        const QUrlQuery query(page);
        // The keys are compared as a full list in order, so a piece split off the order number
        // would show up as an extra key.
        QStringList keys;
        for (const auto& [key, value] : query.queryItems())
            keys.append(key);
        EXPECT_EQ(keys, QStringList({"terminal_type", "imei", "hashcode", "app_type", "order_id"}));
        EXPECT_EQ(query.queryItemValue("order_id", QUrl::FullyDecoded), sn);
        // Each number starts again from the root screen.
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(OrderWDetallsControllerTest, TheFirstPageShowsTheOverlayThenTheOrderStateWhoseBackLeaves)
{
    OrderWDetallsController* screen = open();
    FakeWebView* web = fakeOf(screen);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(screen->title(), QString::fromUtf8("订单详情"));
    IndicatorView* overlay = IndicatorView::sharedIndicatorView();
    EXPECT_TRUE(overlay->isStarting());
    // The overlay sits on the step view and covers the page, not the whole window.
    EXPECT_EQ(overlay->parentWidget(), screen->stepView());
    EXPECT_EQ(overlay->text(), QString::fromUtf8("正在加载，请稍候..."));

    web->finishLoad();
    EXPECT_FALSE(overlay->isStarting());
    EXPECT_EQ(screen->title(), QString::fromUtf8("订单详情"));
    // The first page has no history behind it, so back leaves the screen instead of moving the web
    // page.
    tapBack(screen);
    EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().first());
}

TEST_F(OrderWDetallsControllerTest, AMapLinkTurnsBackIntoThePageBeforeItUntilTheFirstPageIsBack)
{
    OrderWDetallsController* screen = open();
    FakeWebView* web = fakeOf(screen);
    ASSERT_NE(web, nullptr);
    const QUrl order = web->url();
    web->finishLoad();

    ASSERT_TRUE(web->navigate(mapLink()));
    EXPECT_EQ(screen->title(), QString::fromUtf8("地图"));
    // The title widget is kept so that the second map can be checked against it: the same pointer
    // means the map state was not set up again.
    QWidget* mapTitle = screen->navigationItem()->titleView();
    web->finishLoad();
    // A second map while on a map changes nothing further.
    ASSERT_TRUE(web->navigate(QUrl(server.url(kMapPath + "?lat=1&lng=2"))));
    web->finishLoad();
    EXPECT_EQ(screen->navigationItem()->titleView(), mapTitle);

    // Back walks the page's history, and the state stays while there is history left.
    tapBack(screen);
    // Two maps were visited, so the first back leads to the earlier map, from which the page can
    // still go back.
    EXPECT_EQ(web->url(), mapLink());
    web->finishLoad();
    EXPECT_EQ(screen->title(), QString::fromUtf8("地图"));
    tapBack(screen);
    EXPECT_EQ(web->url(), order);
    // The address is already that of the order here, but the title changes only once that page has
    // finished loading.
    EXPECT_EQ(screen->title(), QString::fromUtf8("地图"));
    web->finishLoad();
    EXPECT_EQ(screen->title(), QString::fromUtf8("订单详情"));
    EXPECT_EQ(navigation->topViewController(), screen);
    // The history is used up and the order state is back, so this tap closes the screen.
    tapBack(screen);
    EXPECT_NE(navigation->topViewController(), screen);
}

TEST_F(OrderWDetallsControllerTest, AFailedLoadShowsItsTextAndTheScreenStaysButAStoppedOneShowsNothing)
{
    OrderWDetallsController* screen = open();
    FakeWebView* web = fakeOf(screen);
    ASSERT_NE(web, nullptr);
    // Stopping a load ends it without an alert, but the overlay has to go in this case too.
    web->stopLoading();
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());

    // The load has to be started again before it can fail.
    web->reload();
    web->failLoad(web->url(), -1004, QStringLiteral("Could not connect to the server."));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    UIAlertView* alert = UIAlertView::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QString::fromUtf8("加载失败"));
    EXPECT_EQ(alert->message(), "Could not connect to the server.");
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QString::fromUtf8("好"));
    alert->tapButtonAtIndex(0);
    // Answering the alert closes nothing but the alert: the user stays on the order screen with
    // its title unchanged.
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->title(), QString::fromUtf8("订单详情"));
}

TEST_F(OrderWDetallsControllerTest, TheTallScreenMakesThePage82PointsTaller)
{
    // The screen grows by 88, from 480 to 568, but the page only by 82, from 416 to 498.
    for (const auto& [screenHeight, pageHeight] : {std::pair{"480", 416}, std::pair{"568", 498}}) {
        SCOPED_TRACE(screenHeight);
        // Set before open(), which builds the page.
        AppConfig::setOverride("screen.height", screenHeight);
        OrderWDetallsController* screen = open();
        ASSERT_NE(screen->stepView(), nullptr);
        EXPECT_EQ(screen->stepView()->height(), pageHeight);
        EXPECT_EQ(screen->stepView()->width(), 320);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(OrderWDetallsControllerTest, ThePageFollowsOverseasAndMapLinksOnlyAndATapElsewhereGoesToTheBrowser)
{
    // The page is used without its screen here, so the test receives the map action itself and can
    // count it.
    std::unique_ptr<WebOrderWStepView4> page(WebOrderWStepView4::instanceFromNib());
    ASSERT_NE(page, nullptr);
    QObject owner;
    int maps = 0;
    // The actions belong to this target and run only while it exists.
    page->setTarget(&owner);
    page->setIsMap([&] { ++maps; });
    page->generateSubViews(QStringLiteral("W1"));
    auto* web = qobject_cast<FakeWebView*>(page->isWebView());
    ASSERT_NE(web, nullptr);
    web->finishLoad();

    using Type = WebViewNavigationType;
    // Links to either overseas host are followed, whatever the case of the host's letters, and so
    // are maps on any web host. Everything else is refused, and a refused link reaches the browser
    // only if it was tapped and is a usable web address. The same link from a script opens
    // nothing, and neither do other schemes, a missing host or port 99999, which is above the
    // limit of 65535.
    const struct {
        const char* name;
        QString link;
        Type type;
        bool proceeds;
        int maps;
        bool opened;
    } cases[] = {
        {"order page", server.url(kOrderPath + "?order_id=W2"), Type::LinkClicked, true, 0, false},
        {"plain overseas host", "http://W.Overseas.test/m/help.php", Type::Other, true, 0, false},
        {"map on the host", mapLink().toString(), Type::LinkClicked, true, 1, false},
        {"map elsewhere", "https://maps.example.com/ShowGooglePoint.php?lat=1", Type::Other, true, 1, false},
        {"other host by a tap", "http://www.example.com/deal.html", Type::LinkClicked, false, 0, true},
        {"other host by script", "http://www.example.com/deal.html", Type::Other, false, 0, false},
        {"telephone", "tel:4008206688", Type::LinkClicked, false, 0, false},
        {"mail", "mailto:service@movanta.cn", Type::LinkClicked, false, 0, false},
        {"map name in another scheme", "movantabridge://ShowGooglePoint.php", Type::LinkClicked, false, 0, false},
        {"web address without a host", "http:deal.html", Type::LinkClicked, false, 0, false},
        {"address no browser can read", "http://www.example.com:99999/deal.html", Type::LinkClicked, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        maps = 0;
        UrlOpener::clearRecordedURLs();
        const QUrl before = web->url();
        // The fake returns the page's verdict on the link.
        EXPECT_EQ(web->navigate(QUrl(c.link), c.type), c.proceeds);
        // After a refusal the web view must still be at the address it had before.
        EXPECT_EQ(web->url(), c.proceeds ? QUrl(c.link) : before);
        EXPECT_EQ(maps, c.maps);
        EXPECT_EQ(UrlOpener::recordedURLs(), c.opened ? QList<QUrl>{QUrl(c.link)} : QList<QUrl>{});
        // Completes the load of a followed link, so the next case starts from a settled page.
        web->finishLoad();
    }
}

TEST_F(OrderWDetallsControllerTest, WithoutTheActionsOrTheirTargetThePageStillNavigates)
{
    std::unique_ptr<WebOrderWStepView4> page(WebOrderWStepView4::instanceFromNib());
    ASSERT_NE(page, nullptr);
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    page->setTarget(owner.get());
    // The target is set but neither action is, so the map and the way back below must cope with
    // empty actions.
    page->generateSubViews(QStringLiteral("W1"));
    auto* web = qobject_cast<FakeWebView*>(page->isWebView());
    ASSERT_NE(web, nullptr);
    web->finishLoad();
    EXPECT_TRUE(web->navigate(mapLink()));
    web->finishLoad();
    web->goBack();
    web->finishLoad();
    // Back on the first page with no history left, which is the moment the second action would be
    // called.
    EXPECT_FALSE(web->canGoBack());

    // Actions whose target is gone run no more.
    page->setIsMap([&] { ++calls; });
    page->setIsNoCanGb([&] { ++calls; });
    owner.reset();
    // This link would run the map action, and the finished load after goBack() the other one;
    // either would raise calls above 0.
    EXPECT_TRUE(web->navigate(mapLink()));
    web->goBack();
    web->finishLoad();
    EXPECT_EQ(calls, 0);
}

TEST_F(OrderWDetallsControllerTest, OnTheEngineTheMapLinkAndBackMoveBetweenTheTwoStates)
{
    SKIP_WITHOUT_REAL_WEB_ENGINE();
    // Made before open(), so that the screen's web view is created with the real engine.
    RealWebEngine engine;
    // The link is relative, so it resolves against /m/order.php to the map's path on the same
    // server.
    server.route(kOrderPath,
        html(QStringLiteral("<h3 style=\"margin:0;padding:12px;background:#ff8a00;color:#fff\">订单 W1&amp;2 #3</h3><p "
                            "style=\"margin:12px\">洛杉矶机场 取车"
                            "</p><p style=\"margin:12px\"><a id=\"map\" href=\"ShowGooglePoint.php?lat=33.94&lng=-"
                            "118.40\">查看地图</a></p>")));
    server.route(kMapPath,
        html(QStringLiteral("<div style=\"margin:12px;height:300px;background:#cde3f5\">Los Angeles Intl</div>")));
    const QString sn = QStringLiteral("W1&2 #3");
    OrderWDetallsController* screen = open(sn);
    ASSERT_NE(screen->stepView(), nullptr);
    WebView* web = screen->stepView()->isWebView();
    // Both conditions are needed: right after a click the old page is still there and not loading,
    // and only the path tells it from the new one.
    const auto loaded = [&](const QString& path) {
        return TestSupport::waitUntil([&] { return !web->isLoading() && web->url().path() == path; }, 20000);
    };
    // The engine draws a page a little after its load: until a colour of the page shows.
    const auto drawn = [&](const QPoint& at, const QColor& colour) {
        // The result is not checked. A colour that never appears costs three seconds and affects
        // the saved picture, but does not fail the test.
        TestSupport::waitUntil([&] { return screen->view()->grab().toImage().pixelColor(at) == colour; }, 3000);
    };
    ASSERT_TRUE(loaded(kOrderPath));
    ASSERT_EQ(server.requestCount(kOrderPath), 1);
    // The server sees the number decoded again, with its & and # in place.
    EXPECT_EQ(server.requestsTo(kOrderPath).first().queryValue("order_id"), sn);
    EXPECT_EQ(screen->title(), QString::fromUtf8("订单详情"));
    drawn(QPoint(5, 5), QColor(0xff, 0x8a, 0x00));
    TestSupport::savePicture(&window, "overseas_order_page");

    // A finger on the link: a link the script follows by itself leaves a page that back skips.
    QPoint link;
    bool located = false;
    // The script gives the centre of the link within the page, which is then used as a position in
    // the web view.
    web->evaluateJavaScript("var r = document.getElementById('map').getBoundingClientRect();"
                            "[r.left + r.width / 2, r.top + r.height / 2]",
        [&](const QVariant& centre) {
            const QVariantList xy = centre.toList();
            link = QPoint(qRound(xy.value(0).toDouble()), qRound(xy.value(1).toDouble()));
            // The answer comes through a callback, so the test waits for this flag. It is set only
            // if the script returned two values.
            located = xy.size() == 2;
        });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return located; }, 10000));
    // The mouse events have to go to the child widget lying at that point, so the position is
    // converted to its coordinates for the click.
    QWidget* surface = web->childAt(link);
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(web, link));
    ASSERT_TRUE(loaded(kMapPath));
    EXPECT_EQ(screen->title(), QString::fromUtf8("地图"));
    drawn(QPoint(160, 100), QColor(0xcd, 0xe3, 0xf5));
    TestSupport::savePicture(&window, "overseas_order_map");

    tapBack(screen);
    // Waits for the title and not the path, because the title turns back only after the load has
    // finished, when the overlay must be gone too.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->title() == QString::fromUtf8("订单详情"); }, 20000));
    EXPECT_EQ(web->url().path(), kOrderPath);
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    tapBack(screen);
    EXPECT_NE(navigation->topViewController(), screen);
}
} // namespace
