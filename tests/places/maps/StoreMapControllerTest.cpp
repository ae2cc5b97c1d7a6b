/*
 * Drives the store map screen as a user would: a test pushes it onto the navigation stack, calls
 * its button handlers and reads back the map, panels, alerts and recorded requests. Results reach
 * the screen either from the loopback server, which exercises look-up, request and parsing, or by
 * direct calls to its onGet methods with plans built by the helpers here. The screen works in
 * GCJ-02 while the servers and the position source use WGS-84, so expected requests are converted
 * first. Server answers arrive asynchronously, so a test must wait for a visible effect before it
 * checks the outcome.
 */
#include "places/maps/StoreMapController.h"

#include "MapScreenFixture.h"
#include "SampleReplies.h"
#include "ScriptedPositionSource.h"

#include "core/ui/IndicatorView.h"
#include "core/ui/RefreshTableHeaderView.h"
#include "core/ui/ViewControllerExt.h"
#include "places/maps/MapTableView.h"
#include "places/maps/StoreMapTableView.h"
#include "places/models/RouteAnnotation.h"
#include "places/models/StoreMapModel.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapCalloutView.h"
#include "platform/map/MapView.h"
#include "platform/map/models/ChinaDatum.h"
#include "platform/map/models/MapPolyline.h"
#include "platform/map/models/MapReply.h"
#include "platform/map/models/MapSearch.h"
#include "platform/map/models/MapUserLocation.h"
#include "platform/system/LocationManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewAlpha.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace
{
const QString kStoreMapControllerAddress = QStringLiteral("上海市黄浦区南京东路300号");
const QString kName = QStringLiteral("上海人民广场店");
// In GCJ-02, and equal to the default strings of push(), so checks against it hold only for a
// screen pushed with those defaults.
const MapCoordinate kStore{31.235, 121.48};
// In WGS-84, as a position source reports it; the screen keeps the converted point, so compare
// with ul() or convert first.
const MapCoordinate kUserWgs{31.2304, 121.4737};

// The last value is the step's direction in units of 30 degrees: step 3 gives a marker turned by
// 90.
MapRouteStep step(int i)
{
    return MapRouteStep{{31.236 + i * 0.001, 121.481}, QStringLiteral("第%1步").arg(i), i};
}

// One plan with one route, whose three points are split over two series so that joining them can
// be checked. With 0 steps the route still has its points.
MapRouteResult drivingResult(int steps)
{
    MapRouteResult result{MapPlanNode::at({31.2300, 121.4700}, QStringLiteral("起")), MapPlanNode::at(kStore), {}};
    MapRoutePlan plan;
    plan.distance = 1234;
    MapRoute route;
    route.pointSeries = {{{31.2300, 121.4700}, {31.2320, 121.4750}}, {{31.2350, 121.4800}}};
    for (int i = 0; i < steps; ++i)
        route.steps.append(step(i));
    plan.routes = {route};
    result.plans = {plan};
    return result;
}

// With 0 points the route gets no point series at all, which differs from a walk of 0 metres that
// has one point: the bus test depends on that difference. The type is free, so this also builds a
// Drive route.
MapRoute walk(int type, int metres, int points, const QString& tip = QString())
{
    MapRoute route;
    route.type = type;
    route.distance = metres;
    route.tip = tip;
    if (points > 0) {
        QList<MapCoordinate> series;
        for (int i = 0; i < points; ++i)
            series.append({31.23 + i * 0.001, 121.47});
        route.pointSeries = {series};
    }
    return route;
}

// The stops lie on the first and last of the line's three points. The tip, such as
// 在人民广场站上车,乘坐地铁2号线, is what the boarding marker is expected to show as its title.
MapLine line(const QString& title, int type, int via, const QString& on, const QString& off)
{
    MapLine result;
    result.title = title;
    result.type = type;
    result.viaStopsNum = via;
    result.points = {{31.231, 121.471}, {31.232, 121.472}, {31.233, 121.473}};
    result.getOnStop = MapPlanNode::at({31.231, 121.471}, on);
    result.getOffStop = MapPlanNode::at({31.233, 121.473}, off);
    result.tip = QStringLiteral("在%1站上车,乘坐%2").arg(on, title);
    return result;
}

// Takes a GCJ-02 centre and answers in WGS-84, as the server does. Each hotel lies 0.0002 degrees,
// about 22 m, north of the one before, so number order is also distance order, and the last of 25
// is some 556 m away, inside the default radius of 1000 m.
QByteArray hotels(int count, const MapCoordinate& around)
{
    QJsonArray elements;
    const MapCoordinate center = ChinaDatum::gcj02ToWgs84(around);
    for (int i = 0; i < count; ++i) {
        elements.append(QJsonObject{{"type", "node"}, {"id", i}, {"lat", center.latitude + 0.0002 * (i + 1)},
            {"lon", center.longitude},
            {"tags",
                QJsonObject{{"tourism", "hotel"}, {"name", QStringLiteral("酒店%1").arg(i)},
                    {"addr:full", QStringLiteral("上海市黄浦区南京东路%1号").arg(i + 1)},
                    {"phone", QStringLiteral("021-6000%1").arg(i)}}}});
    }
    return QJsonDocument(QJsonObject{{"elements", elements}}).toJson();
}

// Stands between the screen's map search and the screen, counting the address answers the
// screen was handed: a check that an answer changed nothing waits for the answer first.
class AddressAnswers : public MapSearchDelegate
{
public:
    explicit AddressAnswers(MapSearchDelegate* screen)
        : screen(screen)
    {
    }
    void onGetTransitRouteResult(MapSearch* search, const MapRouteResult& result, int error) override
    {
        screen->onGetTransitRouteResult(search, result, error);
    }
    void onGetDrivingRouteResult(MapSearch* search, const MapRouteResult& result, int error) override
    {
        screen->onGetDrivingRouteResult(search, result, error);
    }
    void onGetWalkingRouteResult(MapSearch* search, const MapRouteResult& result, int error) override
    {
        screen->onGetWalkingRouteResult(search, result, error);
    }
    void onGetAddrResult(MapSearch* search, const MapAddrInfo& result, int error) override
    {
        // The count rises and the screen handles the answer within one call, so a test that waits
        // for the count sees the state after the screen's reaction. Failed answers are counted
        // too.
        ++(result.kind == MapAddrInfo::Geocode ? geocodes : reverseGeocodes);
        screen->onGetAddrResult(search, result, error);
    }
    void onGetPoiResult(MapSearch* search, const QList<MapPoiResult>& pages, int type, int error) override
    {
        screen->onGetPoiResult(search, pages, type, error);
    }

    // Not owned; the screen has to stay alive as long as answers can arrive here.
    MapSearchDelegate* screen;
    int geocodes = 0;
    int reverseGeocodes = 0;
};

class StoreMapControllerTest : public MapScreenFixture
{
protected:
    // Pushes a new screen and makes it the current one; x is the longitude and y the latitude.
    // They are strings because the screen parses them itself, which lets a test pass unreadable
    // ones.
    StoreMapController* push(const QString& x = QStringLiteral("121.48"), const QString& y = QStringLiteral("31.235"))
    {
        screen = new StoreMapController;
        screen->setQueryString(kStoreMapControllerAddress, kName, x, y, QStringLiteral("上海"));
        navigation->pushViewController(screen, false);
        source = new ScriptedPositionSource;
        // The scripted source is installed after the push, so a test has no position until it
        // calls giveFix().
        screen->mapView()->locationManager()->setSource(source);
        return screen;
    }
    // Needs push() first, since the source is null until then.
    void giveFix() { source->emitFix(ScriptedPositionSource::fixAt(kUserWgs.latitude, kUserWgs.longitude)); }
    // Keeps the order of the map's annotations, on which callers rely when they take first(),
    // last() or an index. The cast drops annotations that are not route markers, such as the
    // store.
    QList<RouteAnnotation*> markersOfType(int type) const
    {
        QList<RouteAnnotation*> found;
        for (MapAnnotation* annotation : screen->mapView()->annotations()) {
            auto* marker = dynamic_cast<RouteAnnotation*>(annotation);
            if (marker && marker->type() == type)
                found.append(marker);
        }
        return found;
    }
    bool rightButtonEnabled() const { return ViewControllerExt::obtainNavRightButton(screen)->isEnabled(); }
    MapAnnotation* selected() const
    {
        const QList<MapAnnotation*> chosen = screen->mapView()->selectedAnnotations();
        return chosen.isEmpty() ? nullptr : chosen.first();
    }
    // Compares the whole query, so a look-up of 外滩 and one of 上海 外滩 are counted apart.
    QList<RecordedRequest> lookUps(const QString& query) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server.requestsTo(QStringLiteral("/search"))) {
            if (request.queryValue(QStringLiteral("q")) == query)
                found.append(request);
        }
        return found;
    }

    StoreMapController* screen = nullptr;
    ScriptedPositionSource* source = nullptr;
};

TEST_F(StoreMapControllerTest, TheStoreShowsWithItsCalloutAndThePanelsWait)
{
    push();
    // Shown: the store is picked on the map once its pin is placed.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return selected() == screen->model(); }));
    // The faded panels take no focus, so no keyboard comes up over the map.
    EXPECT_FALSE(screen->startAddrText()->isFirstResponder());
    EXPECT_EQ(screen->title(), kName);
    EXPECT_EQ(ViewControllerExt::obtainNavRightButton(screen)->findChild<UILabel*>() != nullptr, true);
    // Without a route there is nothing to list; the route tests below see the button enabled once
    // a result is drawn.
    EXPECT_FALSE(rightButtonEnabled());
    EXPECT_EQ(screen->metersLab()->text(), QStringLiteral("1000"));
    // The panels are hidden by their alpha, so it is the alpha that tells whether one is showing.
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(screen->daoHanView()), 0);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(screen->fujinView()), 0);
    EXPECT_TRUE(screen->mapView()->showsUserLocation());
    EXPECT_EQ(screen->mapView()->userLocation()->title(), QStringLiteral("当前位置"));
    EXPECT_EQ(screen->model()->city(), QStringLiteral("上海"));
    EXPECT_EQ(screen->model()->subtitle(), kStoreMapControllerAddress);
    const MapRegion region = screen->mapView()->region();
    EXPECT_NEAR(region.center.latitude, kStore.latitude, 1e-6);
    // The map widens one span to fit its own shape, so the smaller of the two is the one the
    // screen asked for.
    EXPECT_NEAR(std::min(region.latitudeDelta, region.longitudeDelta), 0.03, 0.001);
    EXPECT_TRUE(screen->mapView()->calloutView()->isVisible());
    EXPECT_EQ(screen->mapView()->calloutView()->title(), kName);
}

TEST_F(StoreMapControllerTest, ThePanelsShareTheirFrameOneAtATime)
{
    // Waits for the selected pin first, so that the panels are switched after the screen has
    // finished its opening steps.
    push();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return selected() == screen->model(); }));
    screen->onClickDaoHan(screen->daoHangBtn());
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(screen->daoHanView()), 1);
    TestSupport::savePicture(&window, QStringLiteral("StoreMapController_route_panel"));
    screen->onZhongdian();
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(screen->fujinView()), 1);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(screen->daoHanView()), 0);
    TestSupport::savePicture(&window, QStringLiteral("StoreMapController_nearby_panel"));
    // Closing the nearby panel uncovers the map, not the route panel.
    screen->clossView();
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(screen->daoHanView()), 0);
    screen->onClickDaoHan(screen->daoHangBtn());
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(screen->fujinView()), 0);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(screen->daoHanView()), 1);
}

TEST_F(StoreMapControllerTest, UnreadableOrZeroCoordinatesMeanNoStore)
{
    // The cases are missing text, a longitude that is no number, the zero point, and a latitude of
    // 95, which lies beyond the pole.
    const struct {
        const char* x;
        const char* y;
    } cases[] = {{"", ""}, {"abc", "31.2"}, {"0", "0"}, {"121.48", "95"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + "," + c.y);
        push(QString::fromLatin1(c.x), QString::fromLatin1(c.y));
        EXPECT_EQ(topAlertMessage(), QStringLiteral("抱歉，门店坐标有误。"));
        EXPECT_FALSE(screen->mapView()->annotations().contains(screen->model()));
        // The alert and the screen have to go before the next case, or its check could read the
        // message left by this one.
        closeAlerts();
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(StoreMapControllerTest, TheStartNodeCarriesAPointOnlyForTheStoreOrThePosition)
{
    answer(QStringLiteral("/search"), LoopbackResponse::json(SampleReplies::read("search/found.json")));
    answer(QStringLiteral("/reverse"), LoopbackResponse::json(SampleReplies::read("reverse/found.json")));
    answer(QStringLiteral("/route/v1/"), LoopbackResponse::json(SampleReplies::read("route/v1/found.json")));
    answer(QStringLiteral("/otp/"), LoopbackResponse::json(SampleReplies::read("otp/routers/default/plan/found.json")));
    push();
    giveFix();
    const MapCoordinate store = ChinaDatum::gcj02ToWgs84(kStore);
    const MapCoordinate user = ChinaDatum::gcj02ToWgs84(screen->ul()->coordinate());
    // Longitude first with six decimals, the form in the driving and walking paths. The transit
    // request puts the latitude first, so its check below builds its own text.
    const auto lonLat = [](const MapCoordinate& point) {
        return QStringLiteral("%1,%2").arg(point.longitude, 0, 'f', 6).arg(point.latitude, 0, 'f', 6);
    };
    // In these cases a car or bus search looks up the text as typed, while a search on foot does
    // not. The look-up with the city in front, 上海 外滩, is added when the start has no point: the
    // typed place by car therefore makes one of each.
    const struct {
        const char* name;
        QString text;
        char kind; // 'b'us, 'c'ar or 'w'alk
        // The route request's start, or nothing for a start that is looked up first.
        QString routeStart;
        int typedLookUps;
        int cityLookUps;
    } cases[] = {
        {"the store's address by car", kStoreMapControllerAddress, 'c', lonLat(store), 1, 0},
        {"my position by bus", QStringLiteral("当前位置"), 'b', QString(), 1, 0},
        {"a typed place on foot", QStringLiteral("外滩"), 'w', QString(), 0, 1},
        {"a typed place by car", QStringLiteral("外滩"), 'c', QString(), 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The request log is emptied so that the look-up counts belong to this case alone.
        server.clearRequests();
        screen->onClickDaoHan(screen->daoHangBtn());
        // onZhongdian() and onStartBtn() set the start point, which is how these two starts come
        // to carry coordinates. A typed start has just its text.
        if (c.text == kStoreMapControllerAddress)
            screen->onZhongdian();
        if (c.text == QStringLiteral("当前位置"))
            screen->onStartBtn();
        screen->startAddrText()->setText(c.text);
        if (c.kind == 'b')
            screen->onClickBusSearch();
        else if (c.kind == 'c')
            screen->onClickDriveSearch();
        else
            screen->onClickWalkSearch();
        ASSERT_TRUE(TestSupport::waitUntil([&] {
            const QList<RecordedRequest> requests = server.requests();
            return std::any_of(requests.begin(), requests.end(), [](const RecordedRequest& r) {
                return r.path.startsWith(QStringLiteral("/route/v1/")) || r.path.startsWith(QStringLiteral("/otp/"));
            });
        }));
        // Every look-up went out by the time the route's answer is in, and no more follow it.
        ASSERT_TRUE(TestSupport::waitUntil([&] {
            return lookUps(c.text).size() >= c.typedLookUps
                && lookUps(QStringLiteral("上海 ") + c.text).size() >= c.cityLookUps;
        }));
        // The indicator stops when the route's answer has been handled. Counting earlier could
        // miss a look-up that was still to come.
        ASSERT_TRUE(TestSupport::waitUntil([] { return !IndicatorView::sharedIndicatorView()->isStarting(); }));
        EXPECT_EQ(lookUps(c.text).size(), c.typedLookUps);
        EXPECT_EQ(lookUps(QStringLiteral("上海 ") + c.text).size(), c.cityLookUps);
        // The loop does not stop at a match, so this ends up holding the latest route request.
        RecordedRequest route;
        for (const RecordedRequest& request : server.requests()) {
            if (request.path.startsWith(QStringLiteral("/route/v1/"))
                || request.path.startsWith(QStringLiteral("/otp/")))
                route = request;
        }
        if (route.path.startsWith(QStringLiteral("/otp/"))) {
            EXPECT_EQ(route.queryValue(QStringLiteral("fromPlace")),
                QStringLiteral("%1,%2").arg(user.latitude, 0, 'f', 6).arg(user.longitude, 0, 'f', 6));
        } else if (!c.routeStart.isEmpty()) {
            // The semicolon separates the points of the path, so a match means that the
            // coordinates stand before another point and are not the end.
            EXPECT_TRUE(route.path.contains(c.routeStart + QLatin1Char(';'))) << route.path.toStdString();
        }
        // The end is the store.
        if (route.path.startsWith(QStringLiteral("/route/"))) {
            EXPECT_TRUE(route.path.endsWith(lonLat(store))) << route.path.toStdString();
        }
        closeAlerts();
    }
}

TEST_F(StoreMapControllerTest, EachListedRowOfADrivingRouteSelectsItsOwnMarker)
{
    // No request is ever answered, so the results come solely from the direct calls below and no
    // real answer can overwrite them.
    answer(QStringLiteral("/"), LoopbackResponse::hanging());
    push();
    screen->onClickDaoHan(screen->daoHangBtn());
    screen->startAddrText()->setText(QStringLiteral("起点大厦"));
    screen->onClickDriveSearch();
    EXPECT_TRUE(IndicatorView::sharedIndicatorView()->isStarting());
    // The list shows fewer steps than the map. Four steps give six markers but four rows, with
    // steps 2 and 3 left out, so a row number is not a marker index: row 3 has to select the end.
    const struct {
        int steps;
        QStringList rows;
        // The marker kind and step each row selects.
        QList<int> kinds;
    } cases[] = {
        {1, {"起点大厦", kStoreMapControllerAddress}, {RouteAnnotation::Start, RouteAnnotation::End}},
        {4, {"起点大厦", "第0步", "第1步", kStoreMapControllerAddress},
            {RouteAnnotation::Start, RouteAnnotation::Step, RouteAnnotation::Step, RouteAnnotation::End}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        // Searches anew before each result, so the indicator is running again and its stop can be
        // put down to the result.
        screen->onClickDriveSearch();
        screen->onGetDrivingRouteResult(screen->search(), drivingResult(c.steps), MapReply::Ok);
        EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
        EXPECT_EQ(screen->pathArray(), c.rows);
        // Every step has its marker here, listed or not, plus one each for start and end.
        EXPECT_EQ(screen->isDrivAndWalkitemAry().size(), c.steps + 2);
        EXPECT_EQ(screen->distance(), 1234);
        EXPECT_TRUE(rightButtonEnabled());
        ASSERT_EQ(screen->mapView()->overlays().size(), 1);
        // The two series of 2 and 1 points are joined into a single line.
        EXPECT_EQ(screen->mapView()->overlays().first()->points().size(), 3);
        ASSERT_EQ(markersOfType(RouteAnnotation::Step).size(), c.steps);
        // Step numbers start at 0, so four steps end with direction 3, or 90 degrees, and a single
        // step has 0.
        EXPECT_EQ(markersOfType(RouteAnnotation::Step).last()->degree(), (c.steps - 1) * 30);
        EXPECT_EQ(markersOfType(RouteAnnotation::Start).first()->coordinate(), (MapCoordinate{31.23, 121.47}));

        for (int row = 0; row < c.rows.size(); ++row) {
            // Choosing a row closes the table and brings goWerView back, so the table is opened
            // again for each row.
            screen->routeList();
            ASSERT_NE(screen->mapTable(), nullptr);
            EXPECT_TRUE(screen->goWerView()->isHidden());
            EXPECT_EQ(screen->mapTable()->alldataArray(), c.rows);
            screen->onClickTable(IndexPath(0, row));
            EXPECT_EQ(screen->mapTable(), nullptr);
            EXPECT_FALSE(screen->goWerView()->isHidden());
            // The cast also gives null when nothing is selected, so the assertion covers both a
            // missing and a wrong kind of annotation.
            auto* chosen = dynamic_cast<RouteAnnotation*>(selected());
            ASSERT_NE(chosen, nullptr) << row;
            EXPECT_EQ(chosen->type(), c.kinds.at(row)) << row;
            EXPECT_EQ(chosen->title(), c.rows.at(row)) << row;
        }
    }
}

TEST_F(StoreMapControllerTest, BusPlansAreDescribedAndListedOnlyWithAFinalWalk)
{
    // The server stays silent, so the plans below are the only transit result that the screen
    // gets.
    answer(QStringLiteral("/"), LoopbackResponse::hanging());
    push();
    screen->onClickDaoHan(screen->daoHangBtn());
    screen->startAddrText()->setText(QStringLiteral("起点大厦"));
    screen->onClickBusSearch();
    EXPECT_EQ(screen->textN(), QStringLiteral("公交路线"));
    EXPECT_EQ(screen->imageName(), QStringLiteral("icon_bus.png"));

    MapRouteResult result;
    // Walks and rides alternate, so a plan holds one walk more than it has lines: walk, rail,
    // change, bus, walk. The change has 0 metres, and its part of the description therefore starts
    // with 到南京东路站 and names no distance.
    MapRoutePlan twoRides;
    twoRides.distance = 3600;
    twoRides.startPt = {31.230, 121.470};
    twoRides.endPt = {31.240, 121.480};
    twoRides.lines
        = {line(QStringLiteral("地铁2号线"), MapLine::Rail, 3, QStringLiteral("人民广场"), QStringLiteral("南京东路")),
            line(QStringLiteral("71路"), MapLine::Bus, 2, QStringLiteral("南京东路"), QStringLiteral("外滩"))};
    twoRides.routes
        = {walk(MapRoute::WalkBetweenStops, 300, 2), walk(MapRoute::WalkBetweenStops, 0, 1, QStringLiteral("换乘")),
            walk(MapRoute::WalkBetweenStops, 400, 2, QStringLiteral("在外滩站下车,步行400米"))};
    // The last walk has no points, so this plan is not listed even though it has a line.
    MapRoutePlan noFinalWalk;
    noFinalWalk.lines = {line(QStringLiteral("46路"), MapLine::Bus, 5, QStringLiteral("甲"), QStringLiteral("乙"))};
    noFinalWalk.routes = {walk(MapRoute::Drive, 500, 2), walk(MapRoute::Walk, 0, 0)};
    // A walk without any ride is no bus plan and is left out as well.
    MapRoutePlan noLine;
    noLine.routes = {walk(MapRoute::Walk, 800, 3)};
    MapRoutePlan oneRide;
    oneRide.distance = 900;
    oneRide.lines
        = {line(QStringLiteral("46路"), MapLine::Bus, 4, QStringLiteral("福建中路"), QStringLiteral("延安东路"))};
    // Both walks are 0 metres long but have a point, and that is enough for the plan to be listed.
    oneRide.routes = {walk(MapRoute::Walk, 0, 1), walk(MapRoute::Walk, 0, 1)};
    result.plans = {twoRides, noFinalWalk, noLine, oneRide};

    screen->onGetTransitRouteResult(screen->search(), result, MapReply::Ok);
    // Two of the four plans remain. The rides of one plan are joined into one text, and the tips
    // of the walks do not appear in it.
    EXPECT_EQ(screen->pathArray(),
        QStringList({QStringLiteral("步行300米到人民广场站乘坐地铁2号线,经3个站在南京东路站下车。到南京东路站乘坐71路,"
                                    "经2个站在外滩站下车。"),
            QStringLiteral("到福建中路站乘坐46路,经4个站在延安东路站下车。")}));
    // Keeps the position of each listed plan in the full result, as text. Row 1 thus leads to plan
    // 3; using the row number directly would show noFinalWalk.
    EXPECT_EQ(screen->indexAry(), QStringList({"0", "3"}));
    ASSERT_EQ(screen->aryPolyline().size(), 2);
    // The line runs through the first walk, the rail ride, the change, the bus ride and the last
    // walk: 11 points in all.
    EXPECT_EQ(screen->aryPolyline().first()->pointCount(), 2 + 3 + 1 + 3 + 2);
    // The first plan is shown: its ends, the stops of both rides and its line.
    EXPECT_EQ(screen->distance(), 3600);
    EXPECT_EQ(markersOfType(RouteAnnotation::Start).first()->title(), QStringLiteral("起点"));
    EXPECT_EQ(markersOfType(RouteAnnotation::End).first()->title(), QStringLiteral("终点"));
    const QList<RouteAnnotation*> rail = markersOfType(RouteAnnotation::RailStop);
    // A ride has two markers. The boarding one takes the line's tip, the alighting one the tip of
    // the walk that follows, so rail[1] is titled 换乘 from the second walk and bus[1] has the text
    // of the third.
    ASSERT_EQ(rail.size(), 2);
    EXPECT_EQ(rail[0]->title(), QStringLiteral("在人民广场站上车,乘坐地铁2号线"));
    EXPECT_EQ(rail[1]->title(), QStringLiteral("换乘"));
    const QList<RouteAnnotation*> bus = markersOfType(RouteAnnotation::BusStop);
    ASSERT_EQ(bus.size(), 2);
    EXPECT_EQ(bus[1]->title(), QStringLiteral("在外滩站下车,步行400米"));
    EXPECT_EQ(screen->mapView()->overlays(), QList<MapOverlay*>{screen->aryPolyline().first()});
    EXPECT_TRUE(rightButtonEnabled());

    // A row of the list shows its own plan.
    screen->routeList();
    // The number of listed plans, not the four that were delivered.
    EXPECT_EQ(screen->mapTable()->polyline(), 2);
    screen->onClickTable(IndexPath(0, 1));
    // Row 1 goes through indexAry to plan 3, which is oneRide with its 900 metres.
    EXPECT_EQ(screen->distance(), 900);
    EXPECT_EQ(markersOfType(RouteAnnotation::BusStop).size(), 2);
    EXPECT_EQ(screen->mapView()->overlays(), QList<MapOverlay*>{screen->aryPolyline().last()});

    // Nothing listed, or no plan at all, leaves the store alone on the map.
    for (const QList<MapRoutePlan>& plans : {QList<MapRoutePlan>{noFinalWalk, noLine}, QList<MapRoutePlan>{}}) {
        // A new search first, so that the earlier plan is gone. The code passed with the result is
        // Ok, so it is the lack of a listed plan, not an error, that brings the store back.
        screen->onClickBusSearch();
        screen->onGetTransitRouteResult(screen->search(), MapRouteResult{{}, {}, plans}, MapReply::Ok);
        EXPECT_TRUE(screen->pathArray().isEmpty());
        EXPECT_EQ(screen->mapView()->annotations(), QList<MapAnnotation*>{screen->model()});
        EXPECT_TRUE(screen->mapView()->overlays().isEmpty());
    }
}

TEST_F(StoreMapControllerTest, FailedRoutesExplainThemselvesAndShowTheStore)
{
    answer(QStringLiteral("/"), LoopbackResponse::hanging());
    push();
    screen->onClickDaoHan(screen->daoHangBtn());
    // For 7 the expected message is empty, which is also what topAlertMessage() returns when no
    // alert is open, and the store does not return to the map. The named codes have a text and put
    // the store back.
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {MapReply::NetworkError, "网络连接错误"},
        {MapReply::Unreadable, "数据错误"},
        {MapReply::StartNotFound, "未能找到起点位置"},
        {MapReply::NotFound, "搜索结果未找到"},
        {7, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        screen->startAddrText()->setText(QStringLiteral("起点大厦"));
        screen->onClickWalkSearch();
        // The search itself clears the map, so a store found there afterwards was added by the
        // failure handling.
        EXPECT_TRUE(screen->mapView()->annotations().isEmpty());
        screen->onGetWalkingRouteResult(screen->search(), MapRouteResult(), c.code);
        EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
        EXPECT_EQ(topAlertMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(screen->mapView()->annotations().contains(screen->model()), c.code != 7);
        closeAlerts();
    }
    // The same table answers bus plans.
    screen->onGetTransitRouteResult(screen->search(), MapRouteResult(), MapReply::NotFound);
    EXPECT_EQ(topAlertMessage(), QStringLiteral("搜索结果未找到"));
    closeAlerts();

    // A result of 0 without a plan, a route or a step draws nothing.
    MapRouteResult noRoute = drivingResult(0);
    // The plan and its distance stay, which makes this a plan without a route rather than a result
    // without a plan.
    noRoute.plans[0].routes.clear();
    // The last of the three still has its points, yet without a step not even its line is drawn.
    for (const MapRouteResult& empty : {MapRouteResult(), noRoute, drivingResult(0)}) {
        screen->onClickDriveSearch();
        screen->onGetDrivingRouteResult(screen->search(), empty, MapReply::Ok);
        EXPECT_TRUE(screen->pathArray().isEmpty());
        EXPECT_TRUE(screen->mapView()->overlays().isEmpty());
        EXPECT_TRUE(markersOfType(RouteAnnotation::Start).isEmpty());
        EXPECT_FALSE(rightButtonEnabled());
        closeAlerts();
    }
}

TEST_F(StoreMapControllerTest, ASearchWithoutAStartAsksAndOneThatCannotStartLeavesTheStoreAlone)
{
    push();
    screen->onClickDaoHan(screen->daoHangBtn());
    screen->onClickBusSearch();
    EXPECT_EQ(topAlertMessage(), QStringLiteral("请输入您的位置"));
    // Counts from the start of the test: without a position fix, opening the screen sends nothing
    // either.
    EXPECT_EQ(server.requestCount(), 0);
    closeAlerts();

    // Spaces are not an empty field, so they pass the first check, and the search fails only when
    // it tries to start. By then the map was cleared and the panel closed, so the screen has to
    // restore the store and stop the indicator.
    screen->startAddrText()->setText(QStringLiteral("   "));
    screen->onClickWalkSearch();
    EXPECT_EQ(topAlertMessage(), QStringLiteral("未能查找到路线,请重新输入详细地址"));
    EXPECT_EQ(screen->mapView()->annotations(), QList<MapAnnotation*>{screen->model()});
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(screen->daoHanView()), 0);
}

TEST_F(StoreMapControllerTest, TwoPointsAreFramedByTheirDistances)
{
    push();
    const MapCoordinate start{31.2300, 121.4700};
    // The offsets are metres to the north and east. 300 and 200 are about 361 m apart and get a
    // span of 0.01; 800 and 100 are about 806 m apart and get 0.02. Beyond 1000 m the span follows
    // the distance: 1.5 * 5000 / 111195 is about 0.067 degrees. A span of 0 skips that check.
    const struct {
        const char* name;
        double north;
        double east;
        double span;
        bool latitudeBinds;
    } cases[] = {
        {"below 500 m", 300, 200, 0.01, false},
        {"below 1000 m", 800, 100, 0.02, false},
        {"farther", 5000, 100, 1.5 * 5000 / 111195.0, true},
        {"farther east", 100, 5000, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One degree of latitude is taken as 111195 m. A degree of longitude shrinks with the
        // cosine of the latitude, hence the extra factor for the eastward part.
        const MapCoordinate end{start.latitude + c.north / 111195.0,
            start.longitude + c.east / (111195.0 * std::cos(start.latitude * M_PI / 180))};
        screen->distanceRegion(start, end);
        const MapRegion shown = screen->mapView()->region();
        EXPECT_NEAR(shown.center.latitude, (start.latitude + end.latitude) / 2, 1e-6);
        EXPECT_NEAR(shown.center.longitude, (start.longitude + end.longitude) / 2, 1e-6);
        // The tighter of the two spans asked for is the one the map shows in full.
        if (c.span > 0) {
            EXPECT_NEAR(c.latitudeBinds ? shown.latitudeDelta : std::min(shown.latitudeDelta, shown.longitudeDelta),
                c.span, c.span * 0.02);
        }
        // Both ends keep room for the markers standing on them (about 40 points high, 30 wide).
        MapView* map = screen->mapView();
        for (const MapCoordinate& end_ : {start, end}) {
            // The point is in the map's own coordinates with y growing downwards, so the larger
            // margin of 45 is at the top, where a marker rises above its point.
            const QPointF at = map->convertCoordinateToPointToView(end_, map);
            EXPECT_GE(at.x(), 30);
            EXPECT_LE(at.x(), map->width() - 30);
            EXPECT_GE(at.y(), 45);
            EXPECT_LE(at.y(), map->height() - 20);
        }
    }
}

TEST_F(StoreMapControllerTest, PositionNeedsAFixAndOnlyTheCurrentLookUpMovesTheStart)
{
    LoopbackResponse slowSearch = LoopbackResponse::json(SampleReplies::read("search/found.json"));
    // The delay keeps the typed look-up open while the test sets the centre again.
    slowSearch.delayMs = 300;
    answer(QStringLiteral("/search"), slowSearch);
    answer(QStringLiteral("/reverse"), LoopbackResponse::json(SampleReplies::read("reverse/found.json")));
    answer(QStringLiteral("/route/v1/"), LoopbackResponse::hanging());
    push();
    AddressAnswers answers(screen);
    // Takes the screen's place as delegate and hands every answer on, so the screen behaves as
    // before while the test can count. It can be installed only after push() has made the screen.
    screen->search()->setDelegate(&answers);
    // Before the first fix there is no position to start from or look around.
    screen->onClickDaoHan(screen->daoHangBtn());
    screen->onStartBtn();
    EXPECT_EQ(topAlertMessage(), QStringLiteral("尚未获取到您的位置，请稍后再试"));
    EXPECT_TRUE(screen->startAddrText()->text().isEmpty());
    closeAlerts();
    screen->onDingweiBtn();
    EXPECT_EQ(topAlertMessage(), QStringLiteral("尚未获取到您的位置，请稍后再试"));
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(screen->fujinView()), 0);
    closeAlerts();

    giveFix();
    ASSERT_NE(screen->ul(), nullptr);
    // With the first fix the screen's own annotation takes over from the map's position display,
    // so the position is not shown twice.
    EXPECT_FALSE(screen->mapView()->showsUserLocation());
    EXPECT_TRUE(screen->mapView()->annotations().contains(screen->ul()));
    EXPECT_EQ(screen->ul()->coordinate(), ChinaDatum::wgs84ToGcj02(kUserWgs));
    // The fix's reverse geocoding goes out and leaves the start alone.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return answers.reverseGeocodes == 1; }));
    EXPECT_EQ(server.requestCount(QStringLiteral("/reverse")), 1);
    // A zero point means that no start is set. The answer to the reverse look-up has already been
    // handled here, so the start stays unset because that answer is not used for it.
    EXPECT_TRUE(screen->startPt().isZero());
    screen->onStartBtn();
    EXPECT_EQ(screen->startAddrText()->text(), QStringLiteral("当前位置"));
    EXPECT_EQ(screen->startPt(), screen->ul()->coordinate());

    // A typed start's look-up that comes back after the centre was set again changes nothing.
    screen->startAddrText()->setText(QStringLiteral("外滩"));
    screen->onClickDriveSearch();
    // Setting the centre makes the store the start while the look-up for 外滩 is still under way,
    // which turns its answer into an outdated one.
    screen->onZhongdian();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return answers.geocodes == 1; }));
    EXPECT_EQ(lookUps(QStringLiteral("外滩")).size(), 1);
    // Checked after the count has risen. Without that wait the check would also pass simply
    // because the answer had not come yet.
    EXPECT_EQ(screen->startPt(), kStore);
    // Left alone, it moves the start.
    screen->onClickDaoHan(nullptr);
    screen->startAddrText()->setText(QStringLiteral("外滩"));
    screen->onClickDriveSearch();
    // The server's point is in WGS-84, while the start is kept in GCJ-02 like the store.
    const MapCoordinate found = ChinaDatum::wgs84ToGcj02({31.2317596, 121.4757433});
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->startPt() == found; }, 3000));
}

// Adds nothing to the fixture; it gives the nearby search tests a suite name of their own.
class NearbyPlacesTest : public StoreMapControllerTest
{
};

TEST_F(NearbyPlacesTest, TheRadiusStepsBy500AndNeverBelow500)
{
    push();
    EXPECT_EQ(screen->metersLab()->text(), QStringLiteral("1000"));
    screen->minusMeters();
    EXPECT_EQ(screen->metersLab()->text(), QStringLiteral("500"));
    // The lower limit shows in the disabled button: from 1000 one step down reaches 500, and a
    // step up enables it again.
    EXPECT_FALSE(screen->minusMetersBtn()->isEnabled());
    screen->addMeters();
    EXPECT_EQ(screen->metersLab()->text(), QStringLiteral("1000"));
    EXPECT_TRUE(screen->minusMetersBtn()->isEnabled());
    screen->addMeters();
    EXPECT_EQ(screen->metersLab()->text(), QStringLiteral("1500"));
}

TEST_F(NearbyPlacesTest, PagesArriveByPullingUntilThereAreNoMore)
{
    // With 10 places to a page, 25 hotels make two full pages and one of 5.
    answer(QStringLiteral("/api/interpreter"), LoopbackResponse::json(hotels(25, kStore)));
    push();
    screen->onZhongdian();
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(screen->fujinView()), 1);
    EXPECT_EQ(screen->startPt(), kStore);
    screen->onClickHotel();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->storeMapTable() != nullptr; }));
    StoreMapTableView* list = screen->storeMapTable();
    EXPECT_EQ(navigation->topViewController(), list);
    EXPECT_TRUE(screen->isStoteCome());
    EXPECT_EQ(list->title(), QStringLiteral("酒店"));
    EXPECT_EQ(screen->topTitle(), QStringLiteral("酒店"));
    // The search is centred on the store, converted for the server, with the radius of 1000 that
    // the panel starts with.
    const MapCoordinate center = ChinaDatum::gcj02ToWgs84(kStore);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/interpreter"))
                    .last()
                    .queryValue(QStringLiteral("data"))
                    .contains(QStringLiteral("[\"tourism\"=\"hotel\"](around:1000,%1,%2)")
                                  .arg(center.latitude, 0, 'f', 6)
                                  .arg(center.longitude, 0, 'f', 6)));
    EXPECT_EQ(list->allPlanResult().size(), 10);
    // A place has a section of its own with one row, so the section number, not the row, is its
    // index in the result.
    EXPECT_EQ(list->tableView()->numberOfSections(), 10);
    EXPECT_DOUBLE_EQ(list->tableView()->rectForRowAtIndexPath(IndexPath(0, 0)).height(), 66);
    ASSERT_NE(list->refreshHeaderView(), nullptr);
    TestSupport::savePicture(&window, QStringLiteral("StoreMapTableView"));

    // Each pull asks for the page after the last one that came.
    for (int page = 1; page <= 2; ++page) {
        // True means that the pull was accepted. A second pull while the page is still loading is
        // refused, so one page cannot be asked for twice.
        EXPECT_TRUE(list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView()));
        EXPECT_TRUE(list->isReloading());
        EXPECT_FALSE(list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView()));
        // index() is the number of the last page that came, counted from 0, so the page shown
        // first needs no pull.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->index() == page; }));
        EXPECT_FALSE(list->isReloading());
    }
    EXPECT_EQ(list->allPlanResult().size(), 25);
    EXPECT_EQ(list->allPlanResult().last().name, QStringLiteral("酒店24"));
    // The footer is still there although the last page held just 5 places; it goes when a further
    // pull brings nothing.
    EXPECT_NE(list->refreshHeaderView(), nullptr);
    // The page after the last fails: the places stay, the footer goes.
    EXPECT_TRUE(list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView()));
    // The index moves on to 3 even though that page brought no places, so it can serve as the sign
    // that the answer came.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->index() == 3; }));
    EXPECT_EQ(topAlertMessage(), QStringLiteral("附近没有更多,您可以放大范围再试试"));
    EXPECT_EQ(list->allPlanResult().size(), 25);
    EXPECT_EQ(list->refreshHeaderView(), nullptr);
    // One request served all the pages, since the places are fetched together and handed out 10 at
    // a time.
    EXPECT_EQ(server.requestCount(QStringLiteral("/api/interpreter")), 1);
    closeAlerts();

    // A page that fails on the way keeps what the list has.
    screen->onGetPoiResult(screen->search(), {}, 0, MapReply::NetworkError);
    // The same text as for an exhausted list, not the network message that a failed route shows.
    EXPECT_EQ(topAlertMessage(), QStringLiteral("附近没有更多,您可以放大范围再试试"));
    EXPECT_EQ(list->allPlanResult().size(), 25);
}

TEST_F(NearbyPlacesTest, OnePageHasNoFooterAndNothingFoundKeepsTheStoreAlone)
{
    answer(QStringLiteral("/api/interpreter"), LoopbackResponse::json(hotels(4, kStore)));
    push();
    screen->onZhongdian();
    screen->onClickHotel();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->storeMapTable() != nullptr; }));
    // Four places do not fill a page, so there is no next page to pull for and no footer.
    EXPECT_EQ(screen->storeMapTable()->allPlanResult().size(), 4);
    EXPECT_EQ(screen->storeMapTable()->refreshHeaderView(), nullptr);
    navigation->popViewControllerAnimated(false);

    // Replaces the earlier answer for this path, so the next search finds nothing.
    answer(QStringLiteral("/api/interpreter"), LoopbackResponse::json(R"({"elements":[]})"));
    screen->onClickKTV();
    // An empty result opens no list, so the alert is the sign that the answer has arrived.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !topAlertMessage().isEmpty(); }));
    EXPECT_EQ(topAlertMessage(), QStringLiteral("附近没有更多,您可以放大范围再试试"));
    EXPECT_EQ(screen->mapView()->annotations(), QList<MapAnnotation*>{screen->model()});
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(NearbyPlacesTest, AChosenPlaceIsFramedWithItsCalloutAndRoutedToFromTheStore)
{
    // The server answers by path alone, so the restaurant search below gets these hotels too; the
    // category does not matter here.
    answer(QStringLiteral("/api/interpreter"), LoopbackResponse::json(hotels(12, kStore)));
    answer(QStringLiteral("/route/v1/"), LoopbackResponse::hanging());
    push();
    screen->onZhongdian();
    screen->onClickRestaurant();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->storeMapTable() != nullptr; }));
    StoreMapTableView* list = screen->storeMapTable();
    // Copied before the choice, because the list leaves the stack once a row is selected and its
    // result should not be relied on after that.
    const MapPoi place = list->allPlanResult().at(3);
    // The section carries the index, so this chooses the fourth place.
    list->tableViewDidSelectRowAtIndexPath(list->tableView(), IndexPath(3, 0));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == screen; }));
    EXPECT_FALSE(screen->isStoteCome());
    ASSERT_NE(screen->itemPoint(), nullptr);
    EXPECT_EQ(screen->itemPoint()->title(), place.name);
    EXPECT_EQ(screen->itemPoint()->subtitle(), place.address);
    EXPECT_EQ(screen->mapView()->annotations(), (QList<MapAnnotation*>{screen->model(), screen->itemPoint()}));
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(screen->fujinView()), 0);
    // The map is centred halfway between the chosen place and the store, which was the centre of
    // the search.
    EXPECT_NEAR(screen->mapView()->region().center.latitude, (place.pt.latitude + kStore.latitude) / 2, 1e-6);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return selected() == screen->itemPoint(); }));
    MapCalloutView* callout = screen->mapView()->calloutView();
    EXPECT_EQ(callout->title(), place.name);
    ASSERT_NE(callout->accessory(), nullptr);

    auto* detail = qobject_cast<UIControl*>(callout->accessory());
    ASSERT_NE(detail, nullptr);
    // Stands in for a tap on the callout's button. It fills the route panel with the place as the
    // end and the store, the centre of the search, as the start.
    detail->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(screen->endAddr()->text(), place.address);
    EXPECT_EQ(screen->endPt(), place.pt);
    EXPECT_EQ(screen->startAddrText()->text(), kStoreMapControllerAddress);
    EXPECT_EQ(screen->startPt(), kStore);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(screen->daoHanView()), 1);
    screen->onClickDriveSearch();
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        const QList<RecordedRequest> requests = server.requests();
        return std::any_of(requests.begin(), requests.end(),
            [](const RecordedRequest& r) { return r.path.startsWith(QStringLiteral("/route/v1/driving/")); });
    }));
    const MapCoordinate from = ChinaDatum::gcj02ToWgs84(kStore);
    QString routePath;
    for (const RecordedRequest& request : server.requests()) {
        if (request.path.startsWith(QStringLiteral("/route/v1/driving/")))
            routePath = request.path;
    }
    // The start comes first and is followed by a semicolon, so this proves that the route begins
    // at the store and does not merely pass it.
    EXPECT_TRUE(
        routePath.contains(QStringLiteral("%1,%2;").arg(from.longitude, 0, 'f', 6).arg(from.latitude, 0, 'f', 6)));
}

TEST_F(NearbyPlacesTest, BackFromTheListTheMapIsAsItWas)
{
    answer(QStringLiteral("/api/interpreter"), LoopbackResponse::json(hotels(3, kStore)));
    answer(QStringLiteral("/reverse"), LoopbackResponse::json(SampleReplies::read("reverse/found.json")));
    push();
    giveFix();
    screen->onDingweiBtn();
    EXPECT_EQ(screen->startPt(), screen->ul()->coordinate());
    // Taken after onDingweiBtn(), so any move of the map made by that button is already part of
    // the state to be kept.
    const MapRegion before = screen->mapView()->region();
    screen->onClickBank();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->storeMapTable() != nullptr; }));
    // This time the search is centred on the user's position, which the screen holds in GCJ-02 and
    // the server expects in WGS-84.
    const MapCoordinate center = ChinaDatum::gcj02ToWgs84(screen->ul()->coordinate());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/interpreter"))
                    .last()
                    .queryValue(QStringLiteral("data"))
                    .contains(QStringLiteral("(around:1000,%1,%2)")
                                  .arg(center.latitude, 0, 'f', 6)
                                  .arg(center.longitude, 0, 'f', 6)));
    // Recorded while the list still covers the map, so the comparison shows that returning neither
    // adds nor removes an annotation.
    const QList<MapAnnotation*> annotations = screen->mapView()->annotations();
    navigation->popViewControllerAnimated(false);
    EXPECT_FALSE(screen->isStoteCome());
    EXPECT_EQ(screen->mapView()->annotations(), annotations);
    const MapRegion after = screen->mapView()->region();
    EXPECT_EQ(after.center, before.center);
    EXPECT_DOUBLE_EQ(after.latitudeDelta, before.latitudeDelta);
}
} // namespace
