/*
 * Drives a store map screen and a route screen through real navigation, with canned geocoding and
 * directions replies and a scripted position source in place of live services. A store address
 * becomes a point, the point and a start become a directions request, and the reply becomes pins,
 * a line and a list of steps. Replies have to be set before the action that triggers the request,
 * and most results arrive asynchronously, so checks wait on a condition first. One fixture enters
 * through the store screen and covers the handover of start and destination; the other opens the
 * route screen directly with fixed coordinates.
 */
#include "MapScreenFixture.h"
#include "ScriptedPositionSource.h"

#include "core/location/MVTLocation.h"
#include "core/ui/IndicatorView.h"
#include "places/maps/MapRoutesView.h"
#include "places/maps/MapviewRoutesView.h"
#include "places/maps/StoreGoogleMapController.h"
#include "places/maps/googleMapTableView.h"
#include "places/models/GoogleMapModel.h"
#include "places/models/PlaceMark.h"
#include "places/models/StoreMapModel.h"
#include "platform/map/MapCalloutView.h"
#include "platform/map/MapPinAnnotationView.h"
#include "platform/map/models/MapUserLocation.h"
#include "platform/system/LocationManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"

#include <QTest>

#include <gtest/gtest.h>

#include <clocale>

namespace
{
const QString kGeocode = QStringLiteral("/maps/api/geocode/json");
const QString kDirections = QStringLiteral("/maps/api/directions/json");
// The geocoder's formatted address in geocodeReply() has 中国 in front of this text. The difference
// lets a test tell whether a screen shows what was asked for or what the geocoder returned.
const QString kSystemMapAddress = QStringLiteral("上海市黄浦区南京东路300号");

// Seven fixed decimals write a value such as 31.2400123 in full, so the float rounding checked
// later comes from the code under test and not from this reply.
QByteArray geocodeReply(
    double latitude, double longitude, const QString& address = QStringLiteral("中国上海市黄浦区南京东路300号"))
{
    return QStringLiteral(
        R"({"status":"OK","results":[{"formatted_address":"%1","geometry":{"location":{"lat":%2,"lng":%3}}}]})")
        .arg(address)
        .arg(latitude, 0, 'f', 7)
        .arg(longitude, 0, 'f', 7)
        .toUtf8();
}

// The leg totals match the two steps: 500 m and 600 m give 1.1 km, 1 and 2 minutes give 3. Without
// steps the totals and the overview line stay the same, so a test can tell which parts of the
// screen depend on the steps.
QByteArray directionsReply(bool withSteps)
{
    // The instructions carry markup on purpose: bold tags, and a div that follows the street name
    // with no space. The route tests check the plain text made from them.
    const QByteArray steps = withSteps ? R"([
        {"distance":{"text":"500 米"},"duration":{"text":"1 分钟"},"end_location":{"lat":31.2350,"lng":121.4740},
         "html_instructions":"向<b>北</b>出发，沿<b>西藏中路</b>行驶","start_location":{"lat":31.2300,"lng":121.4740}},
        {"distance":{"text":"600 米"},"duration":{"text":"2 分钟"},"end_location":{"lat":31.2350,"lng":121.4800},
         "html_instructions":"<b>右转</b>，进入<b>南京东路</b><div style=\"font-size:0.9em\">目的地在道路旁</div>",
         "start_location":{"lat":31.2350,"lng":121.4740}}])"
                                       : "[]";
    return R"({"status":"OK","routes":[{"overview_polyline":{"points":"orr}DorkdVg^_X?od@"},"legs":[{"distance":{"text":"1.1 公里"},
        "duration":{"text":"3 分钟"},"end_address":"中国上海市黄浦区南京东路300号","start_address":"中国上海市黄浦区人民大道200号",
        "steps":)"
        + steps + "}]}]}";
}

class SystemMapTest : public MapScreenFixture
{
protected:
    // The query is set before the push because showing the screen starts the lookup. No position
    // arrives until giveFix() is called, so a test decides whether the user's place is known. Each
    // call replaces screen and source, so the other helpers act on the newest screen.
    StoreGoogleMapController* push()
    {
        screen = new StoreGoogleMapController;
        screen->setQueryString(kSystemMapAddress, QStringLiteral("上海人民广场店"));
        navigation->pushViewController(screen, false);
        source = new ScriptedPositionSource;
        screen->map()->locationManager()->setSource(source);
        return screen;
    }
    void giveFix() { source->emitFix(ScriptedPositionSource::fixAt(31.2304, 121.4737)); }
    // Null while another kind of screen is on top, so it serves both as a wait condition and as a
    // check that the route screen opened.
    MapviewRoutesView* routeScreen() const { return qobject_cast<MapviewRoutesView*>(navigation->topViewController()); }

    StoreGoogleMapController* screen = nullptr;
    ScriptedPositionSource* source = nullptr;
};

TEST_F(SystemMapTest, TheStoreIsLookedUpShownWithItsCalloutAndTheRouteButtonBelow)
{
    answer(kGeocode, LoopbackResponse::json(geocodeReply(31.2350, 121.4800)));
    push();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->model()->success(); }));
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("address")), kSystemMapAddress);
    EXPECT_EQ(screen->title(), QStringLiteral("上海人民广场店"));
    EXPECT_EQ(screen->routeButton()->currentTitle(), QStringLiteral("怎么去?"));
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, so one is added to
    // compare it with the height of the view.
    EXPECT_EQ(screen->routeButton()->geometry().bottom() + 1, screen->view()->height());
    EXPECT_EQ(screen->routeButton()->height(), 35);
    EXPECT_TRUE(screen->map()->showsUserLocation());
    EXPECT_EQ(screen->map()->userLocation()->title(), QStringLiteral("当前位置"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->map()->selectedAnnotations().contains(screen->model()); }));
    // The point passes through float on its way to the map. Near 31 neighbouring floats lie about
    // 0.0000019 apart, so the expected value is rounded the same way.
    EXPECT_NEAR(screen->map()->region().center.latitude, static_cast<float>(31.2350), 1e-6);
    EXPECT_EQ(screen->map()->calloutView()->subtitle(), QStringLiteral("中国上海市黄浦区南京东路300号"));
}

TEST_F(SystemMapTest, AStoreNotFoundKeepsItsFieldsSaysSoAndIsLookedUpAgainAtTheNextShowing)
{
    answer(kGeocode, LoopbackResponse::json(R"({"status":"ZERO_RESULTS","results":[]})"));
    push();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !topAlertMessage().isEmpty(); }));
    EXPECT_EQ(topAlertMessage(), QStringLiteral("抱歉，门店坐标有误。"));
    EXPECT_FALSE(screen->model()->success());
    EXPECT_EQ(screen->model()->query(), kSystemMapAddress);
    // With no formatted address to show, the subtitle remains the address that was asked for.
    EXPECT_EQ(screen->model()->subtitle(), kSystemMapAddress);
    EXPECT_TRUE(screen->map()->annotations().isEmpty() || !screen->map()->annotations().contains(screen->model()));
    closeAlerts();
    EXPECT_EQ(server.requestCount(kGeocode), 1);
    // Covering the screen and uncovering it again makes it appear a second time, which must send a
    // second lookup because the first found nothing.
    navigation->pushViewController(new UIViewController, false);
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kGeocode) == 2; }));
}

// A record already marked as successful is selected on the map straight from its own coordinate.
// It has to be handed over before the push, since the showing is what would start a lookup.
TEST_F(SystemMapTest, ARecordThatKnowsItsPlaceIsNeverLookedUp)
{
    auto* record = new StoreMapModel;
    record->setSuccess(true);
    record->setTitle(QStringLiteral("一嗨 上海人民广场店"));
    record->setSubtitle(kSystemMapAddress);
    record->setCoordinate({31.235, 121.48});
    screen = new StoreGoogleMapController;
    screen->setModel(record);
    navigation->pushViewController(screen, false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->map()->selectedAnnotations().contains(record); }));
    // A count of zero means little while a request could still be on its way, so the barrier comes
    // before the count.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kGeocode), 0);
}

TEST_F(SystemMapTest, AnEmptyStartRoutesFromTheFixWithoutALookUpOrAsksWithoutOne)
{
    answer(kGeocode, LoopbackResponse::json(geocodeReply(31.2350, 121.4800)));
    // A directions request that never completes keeps the route screen waiting, so no result or
    // failure alert disturbs the checks on the handed-over values.
    answer(kDirections, LoopbackResponse::hanging());
    push();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->model()->success(); }));
    screen->Btn();
    UIAlertView* alert = screen->routeAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("查看路线"));
    EXPECT_EQ(alert->message(), QStringLiteral("终点：中国上海市黄浦区南京东路300号"));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("好"));
    ASSERT_NE(screen->startTextField(), nullptr);
    EXPECT_EQ(screen->startTextField()->placeholder(), QStringLiteral("请输入起始位置,默认当前位置"));
    EXPECT_TRUE(screen->startTextField()->clearButtonWhileEditing());
    // The text field shares the alert with the buttons, so it must end above the OK button and not
    // overlap it.
    EXPECT_LT(screen->startTextField()->geometry().bottom(), alert->buttonAtIndex(1)->y());
    TestSupport::savePicture(&window, QStringLiteral("StoreGoogleMapController_route_alert"));
    // Without a fix there is nowhere to start.
    alert->tapButtonAtIndex(1);
    EXPECT_EQ(topAlertMessage(), QStringLiteral("请输入您的位置"));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    closeAlerts();

    giveFix();
    screen->Btn();
    screen->routeAlert()->tapButtonAtIndex(1);
    // There is no wait here: with a fix in hand the route screen opens within the tap itself, as
    // no start has to be looked up.
    ASSERT_NE(routeScreen(), nullptr);
    const MapCoordinate user = screen->map()->userLocation()->coordinate();
    EXPECT_DOUBLE_EQ(routeScreen()->userLatitude(), user.latitude);
    // EXPECT_DOUBLE_EQ allows only a few units in the last place of a double, so the cast matters:
    // 31.235 as a float is about 0.0000006 larger than as a double.
    EXPECT_DOUBLE_EQ(routeScreen()->retLatitude(), static_cast<float>(31.2350));
    EXPECT_EQ(routeScreen()->retQuery(), kSystemMapAddress);
    // The single request is the store's own lookup; the start came from the fix and added none.
    EXPECT_EQ(server.requestCount(kGeocode), 1);
    // Once the route screen covers the map, the map stops showing the user's location.
    EXPECT_FALSE(screen->map()->showsUserLocation());
}

// The route can be asked for while the lookup is pending or after it failed. In both cases the
// address stands in for the missing point, in the alert and in the directions request.
TEST_F(SystemMapTest, AStoreWithoutAPointIsNamedAndRoutedToByItsAddress)
{
    const struct {
        const char* name;
        LoopbackResponse geocode;
    } cases[] = {
        {"before the geocoder answers", LoopbackResponse::hanging()},
        {"after the geocoder failed", LoopbackResponse::json(R"({"status":"ZERO_RESULTS","results":[]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second round waits for a count of exactly one, so requests from the first round must
        // be forgotten.
        server.clearRequests();
        answer(kGeocode, c.geocode);
        answer(kDirections, LoopbackResponse::json(directionsReply(true)));
        push();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kGeocode) == 1; }));
        // The server counts a request before the screen has handled the reply. The short spin lets
        // a failure alert come up so that closeAlerts() can remove it before the route alert
        // opens.
        TestSupport::spin(50);
        closeAlerts();
        giveFix();
        screen->Btn();
        EXPECT_EQ(screen->routeAlert()->message(), QStringLiteral("终点：") + kSystemMapAddress);
        screen->routeAlert()->tapButtonAtIndex(1);
        ASSERT_NE(routeScreen(), nullptr);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return routeScreen()->mapRoutes() != nullptr; }));
        EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("destination")), kSystemMapAddress);
        // The destination's pin stands where the route ends, not at 0,0.
        EXPECT_DOUBLE_EQ(routeScreen()->retLatitude(), 31.2350);
        // The store never had a point, so these values come from the route reply, whose last step
        // ends at 31.2350, 121.4800. They are compared as plain doubles, unlike the points that
        // come from the geocoder.
        EXPECT_DOUBLE_EQ(routeScreen()->retLongitude(), 121.4800);
        // Going back to the root removes both screens, so the next round's routeScreen() cannot
        // find the old one.
        navigation->popToRootViewControllerAnimated(false);
    }
}

// The store is found first, then the geocoder's answer is swapped for each typed start. A place
// that is not found and a missing reply give different alerts, and both leave the user on the
// store screen with the indicator stopped, ready to try again.
TEST_F(SystemMapTest, ATypedStartIsLookedUpAndItsFailuresToldApart)
{
    answer(kGeocode, LoopbackResponse::json(geocodeReply(31.2350, 121.4800)));
    push();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->model()->success(); }));
    const struct {
        const char* name;
        LoopbackResponse reply;
        QString title;
        QString message;
    } failures[] = {
        {"not found", LoopbackResponse::json(R"({"status":"ZERO_RESULTS","results":[]})"), QString(),
            QStringLiteral("未能找到起点位置")},
        {"no reply", LoopbackResponse::dropped(), QStringLiteral("查询失败"), QStringLiteral("请检查网络是否可用")},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        answer(kGeocode, c.reply);
        screen->Btn();
        screen->startTextField()->setText(QStringLiteral("外滩"));
        screen->routeAlert()->tapButtonAtIndex(1);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return UIAlertView::topAlert() != nullptr; }));
        EXPECT_EQ(UIAlertView::topAlert()->title(), c.title);
        EXPECT_EQ(topAlertMessage(), c.message);
        EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
        EXPECT_EQ(navigation->topViewController(), screen);
        closeAlerts();
    }
    answer(kGeocode, LoopbackResponse::json(geocodeReply(31.2400123, 121.4900123)));
    answer(kDirections, LoopbackResponse::hanging());
    screen->Btn();
    screen->startTextField()->setText(QStringLiteral("外滩"));
    screen->routeAlert()->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return routeScreen() != nullptr; }));
    // The route screen sends a directions request of its own, so the start's lookup is picked from
    // the geocode requests and not taken as the last request overall.
    EXPECT_EQ(server.requestsTo(kGeocode).last().queryValue(QStringLiteral("address")), QStringLiteral("外滩"));
    // The extra decimals make the float rounding visible: 31.2400123 becomes about 31.2400131, far
    // beyond what EXPECT_DOUBLE_EQ would let pass.
    EXPECT_DOUBLE_EQ(routeScreen()->userLatitude(), static_cast<float>(31.2400123));
    EXPECT_DOUBLE_EQ(routeScreen()->userLongitude(), static_cast<float>(121.4900123));
}

// Opens the route screen without the store screen, from plain double coordinates, so the values in
// the request can be predicted exactly.
class RouteScreenTest : public MapScreenFixture
{
protected:
    MapviewRoutesView* push()
    {
        routes = new MapviewRoutesView;
        routes->setUserLatitude(31.23);
        routes->setUserLongitude(121.47);
        routes->setRetLatitude(31.235);
        routes->setRetLongitude(121.48);
        routes->setRetTitle(QStringLiteral("上海人民广场店"));
        routes->setRetQuery(kSystemMapAddress);
        navigation->pushViewController(routes, false);
        return routes;
    }
    // Usable only after mapRoutes() has become non-null, which happens when a route has arrived.
    // Marks keep the order of placeMarks(), so the steps come out in travel order.
    QList<PlaceMark*> marksWithTag(int tag) const
    {
        QList<PlaceMark*> found;
        for (PlaceMark* mark : routes->mapRoutes()->placeMarks()) {
            if (mark->tag() == tag)
                found.append(mark);
        }
        return found;
    }

    MapviewRoutesView* routes = nullptr;
};

TEST_F(RouteScreenTest, TheRouteIsFetchedUnderTheVeilAndShownAsAMapAndAList)
{
    LoopbackResponse reply = LoopbackResponse::json(directionsReply(true));
    // The delay holds the reply back long enough for the indicator and its text to be checked
    // right after the push.
    reply.delayMs = 200;
    answer(kDirections, reply);
    push();
    EXPECT_TRUE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), QStringLiteral("正在查询路线，请稍候..."));
    auto* segment = qobject_cast<UISegmentedControl*>(routes->navigationItem()->titleView());
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->titleForSegmentAtIndex(0), QStringLiteral("地图线路"));
    EXPECT_EQ(segment->titleForSegmentAtIndex(1), QStringLiteral("行程说明"));
    EXPECT_EQ(segment->selectedSegmentIndex(), 0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return routes->mapRoutes() != nullptr; }));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    // Points are sent as latitude, comma, longitude with six decimals each, so 31.23 and 121.47
    // give 31.230000,121.470000.
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("origin")), QStringLiteral("31.230000,121.470000"));
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("destination")), QStringLiteral("31.235000,121.480000"));

    MapRoutesView* map = routes->mapRoutes();
    // The three points belong to the overview line, not to the steps: the test with an empty step
    // list expects three as well.
    EXPECT_EQ(map->routes().size(), 3);
    ASSERT_EQ(marksWithTag(PlaceMark::kStartTag).size(), 1);
    EXPECT_EQ(marksWithTag(PlaceMark::kStartTag).first()->title(), QStringLiteral("当前位置"));
    EXPECT_EQ(marksWithTag(PlaceMark::kDestinationTag).first()->subtitle(), kSystemMapAddress);
    const QList<PlaceMark*> steps = marksWithTag(PlaceMark::kStepTag);
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0]->title(), QStringLiteral("500 米,1 分钟"));
    // The bold tags are gone and the text around them is joined without gaps.
    EXPECT_EQ(steps[0]->subtitle(), QStringLiteral("向北出发，沿西藏中路行驶"));
    map->mapView()->layoutIfNeeded();
    // Annotation views may appear later than their marks. A view for either the first step or the
    // start is enough to go on, and the loop below skips marks that have none yet.
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        return map->mapView()->viewForAnnotation(steps[0]) != nullptr
            || map->mapView()->viewForAnnotation(marksWithTag(PlaceMark::kStartTag)[0]);
    }));
    for (PlaceMark* mark : map->placeMarks()) {
        auto* pin = qobject_cast<MapPinAnnotationView*>(map->mapView()->viewForAnnotation(mark));
        if (!pin)
            continue;
        EXPECT_EQ(pin->pinColor(),
            mark->tag() == PlaceMark::kStepTag ? MapPinAnnotationView::PinColorGreen
                                               : MapPinAnnotationView::PinColorRed);
        EXPECT_TRUE(pin->canShowCallout());
    }
    EXPECT_FALSE(map->routeView()->image().isNull());
    // The pins on the route's two ends stand whole inside the map.
    MapView* mapView = map->mapView();
    // The pin's corner is translated into map coordinates before the rectangles are compared. A
    // start or destination without a view counts as not ready and is tried again; step pins may be
    // cut off at the edge.
    EXPECT_TRUE(TestSupport::waitUntil([&] {
        for (PlaceMark* mark : map->placeMarks()) {
            const QWidget* pin = mapView->viewForAnnotation(mark);
            if (mark->tag() != PlaceMark::kStepTag
                && (!pin || !mapView->rect().contains(QRect(pin->mapTo(mapView, QPoint(0, 0)), pin->size()))))
                return false;
        }
        return true;
    }));
    TestSupport::savePicture(&window, QStringLiteral("route_ends_whole"));

    segment->tapSegment(1);
    EXPECT_FALSE(map->isVisible());
    googleMapTableView* list = routes->mapTable();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->findChild<UILabel*>()->text(), QStringLiteral("全程约 1.1 公里,所需时间 3 分钟"));
    EXPECT_EQ(list->curTable1()->numberOfRowsInSection(0), 2);
    // Row 1 is the second step. The text of the div follows the street name directly, then come
    // distance and duration, separated by commas.
    EXPECT_EQ(googleMapTableView::obtainRowText(routes->googleModel()->alldataArray().at(1)),
        QStringLiteral("右转，进入南京东路目的地在道路旁,600 米,2 分钟"));
    // The region is read while the list covers the map. Switching back must show the same map
    // object with the same centre, not a rebuilt one.
    const MapRegion region = map->mapView()->region();
    segment->tapSegment(0);
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(routes->mapRoutes(), map);
    EXPECT_EQ(map->mapView()->region().center, region.center);
}

// A refused route, a reply that is not JSON and a dropped connection all end in the same alert,
// and no map is built. Dismissing the alert leaves the route screen.
TEST_F(RouteScreenTest, WithoutARouteTheAlertTakesTheScreenBack)
{
    const struct {
        const char* name;
        LoopbackResponse reply;
    } cases[] = {
        {"not OK", LoopbackResponse::json(R"({"status":"ZERO_RESULTS","routes":[]})")},
        {"not JSON", LoopbackResponse::text("<html/>")},
        {"no reply", LoopbackResponse::dropped()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer(kDirections, c.reply);
        push();
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }));
        EXPECT_EQ(UIAlertView::topAlert()->title(), QStringLiteral("获取不到路线"));
        EXPECT_EQ(topAlertMessage(), QStringLiteral("请检测您所查的坐标是否正确"));
        EXPECT_EQ(routes->mapRoutes(), nullptr);
        UIAlertView::topAlert()->tapButtonAtIndex(0);
        // The pop is waited for so that the next round pushes onto the root alone and does not see
        // the alert or the screen of this one.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }));
    }
}

TEST_F(RouteScreenTest, ALegWithoutStepsShowsTheEndsTheLineAndAnEmptyList)
{
    answer(kDirections, LoopbackResponse::json(directionsReply(false)));
    push();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return routes->mapRoutes() != nullptr; }));
    // Only the start and the destination remain. The line does not need steps, while the list
    // takes its rows from them and is empty.
    EXPECT_EQ(routes->mapRoutes()->placeMarks().size(), 2);
    EXPECT_EQ(marksWithTag(PlaceMark::kStepTag).size(), 0);
    EXPECT_EQ(routes->mapRoutes()->routes().size(), 3);
    EXPECT_EQ(routes->mapTable()->curTable1()->numberOfRowsInSection(0), 0);
}

TEST_F(RouteScreenTest, AMoveOfTheMapHidesTheLineAndDrawsItAgainWhereItStops)
{
    answer(kDirections, LoopbackResponse::json(directionsReply(true)));
    push();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return routes->mapRoutes() != nullptr; }));
    MapRoutesView* map = routes->mapRoutes();
    // The cache key identifies the image's content, so a different key after the drag shows that
    // the line was drawn anew and not merely made visible again.
    const qint64 before = map->routeView()->image().cacheKey();
    QTest::mousePress(map->mapView(), Qt::LeftButton, {}, QPoint(100, 100));
    // The drag shifts the map by 40 pixels across and 60 down. The line must be hidden while the
    // button is still held, because the old image no longer fits the map beneath it.
    QTest::mouseMove(map->mapView(), QPoint(140, 160));
    EXPECT_FALSE(map->routeView()->isVisible());
    QTest::mouseRelease(map->mapView(), Qt::LeftButton, {}, QPoint(140, 160));
    EXPECT_TRUE(map->routeView()->isVisible());
    EXPECT_NE(map->routeView()->image().cacheKey(), before);
}

// A German locale would write 31,230000, and its decimal comma could not be told from the comma
// between latitude and longitude.
TEST_F(RouteScreenTest, PointsAreWrittenWithADotWhateverTheLocaleAndALeavingScreenStopsItsRequest)
{
    // A default-constructed QLocale takes the current default, so it has to be created before the
    // default is changed.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The name is copied into a string because the buffer returned by setlocale may be overwritten
    // by the next call.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    // Qt's default locale and the C library's numeric locale are separate settings, and number
    // formatting may go through either. If the system lacks this locale, the call returns null and
    // changes nothing.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    answer(kDirections, LoopbackResponse::hanging());
    push();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kDirections) == 1; }));
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("origin")), QStringLiteral("31.230000,121.470000"));
    // Both settings apply to the whole process, so they are put back for the tests that follow.
    std::setlocale(LC_NUMERIC, numeric.c_str());
    QLocale::setDefault(previous);

    // A QPointer becomes null when its object is destroyed, so it can be watched after the screen
    // is gone. The directions request is still unanswered when the screen is popped, and the model
    // must go away without waiting for it.
    QPointer<GoogleMapModel> model = routes->googleModel();
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return model.isNull(); }));
    // No reply will come to stop the indicator, so leaving the screen has to do it.
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
}
} // namespace
