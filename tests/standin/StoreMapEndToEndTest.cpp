#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "MapSampleData.h"
#include "SettingsTest.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "app/AppFlows.h"
#include "app/HomeViewController.h"
#include "core/flow/FlowRouter.h"
#include "core/flow/StoreMapEntry.h"
#include "core/flow/StoreSystemMapEntry.h"
#include "core/ui/IndicatorView.h"
#include "places/maps/MapRoutesView.h"
#include "places/maps/MapTableView.h"
#include "places/maps/MapviewRoutesView.h"
#include "places/maps/StoreGoogleMapController.h"
#include "places/maps/StoreMapController.h"
#include "places/maps/StoreMapTableView.h"
#include "places/maps/googleMapTableView.h"
#include "places/models/GoogleMapModel.h"
#include "places/models/RouteAnnotation.h"
#include "places/models/StoreMapModel.h"
#include "platform/base/AppConfig.h"
#include "platform/map/MapCalloutView.h"
#include "platform/map/MapTileLoader.h"
#include "platform/map/MapView.h"
#include "platform/map/models/ChinaDatum.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/map/models/MapUserLocation.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WebImageCache.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace
{
// Upper limit in milliseconds for a wait on the network or on tiles; a wait ends as soon as its
// condition holds, so a large value costs time only when a step fails.
const int kStoreMapEndToEndWaitMs = 15000;

// Gives null both when nothing is selected and when the first selected annotation is not a
// RouteAnnotation, so callers assert on it before reading the type.
RouteAnnotation* selectedMarker(MapView* map)
{
    const QList<MapAnnotation*> chosen = map->selectedAnnotations();
    return chosen.isEmpty() ? nullptr : dynamic_cast<RouteAnnotation*>(chosen.first());
}

// The user's road through both store maps, from the home screen, against the stand-in: a
// store of Shanghai opened as the booking views open it, a driving route from my position
// and its list, bus plans, hotels nearby to the second page and a route to one of them,
// then the store on the system map and its directions.
using StoreMapEndToEndTest = SettingsTest<>;

TEST_F(StoreMapEndToEndTest, BothStoreMapsFromTheHomeScreenAgainstTheStandin)
{
    // Declared before the window, so it is destroyed after it: the screens never outlive the
    // server they talk to.
    StandinServer standin;
    ASSERT_NE(standin.start(), 0);
    pointHosts({"host.interface", "host.statistics", "host.picture", "host.nominatim", "host.osrmDriving",
                   "host.osrmFoot", "host.otp", "host.overpass", "host.mapTiles"},
        standin.baseUrl());
    EndToEndSteps::pointPositionHostsAt(standin);
    const MapSampleData::City& shanghai = MapSampleData::cities().at(1);
    const MapCoordinate position = MapSampleData::offset(shanghai.center, -1.2, -1.1);
    // The fixed position is written latitude first with six decimals, the reverse of the store
    // entry below, where x is the longitude and y the latitude.
    AppConfig::setOverride(QStringLiteral("location.fixed"),
        QStringLiteral("%1,%2").arg(position.latitude, 0, 'f', 6).arg(position.longitude, 0, 'f', 6));
    // An answer kept from an earlier test would be served without a request, and the check of the
    // log at the end would then miss that service.
    MapNetwork::clearCache();
    UIAnimationSettings::setAnimationsEnabled(false);
    // The flows have to be registered before openEntry can find a controller for an entry.
    AppFlows::registerAll();

    HomeWindow shell;
    UINavigationController* navigation = shell.navigation;
    UIWindow& window = shell.window;

    // As the store views of the bookings open it.
    const MapSampleData::Entry store = shanghai.stores.first();
    // The sample points are WGS-84, while the entry is given GCJ-02 coordinates, so the point is
    // converted before it is turned into text.
    const MapCoordinate storePoint = ChinaDatum::wgs84ToGcj02(store.pt);
    UIViewController* opened = FlowRouter::shared().openEntry(StoreMapEntry{.address = store.address,
                                                                  .name = store.name,
                                                                  .x = QString::number(storePoint.longitude, 'f', 6),
                                                                  .y = QString::number(storePoint.latitude, 'f', 6),
                                                                  .city = shanghai.name},
        navigation, false);
    auto* storeMap = qobject_cast<StoreMapController*>(opened);
    ASSERT_NE(storeMap, nullptr);
    MapView* map = storeMap->mapView();
    // Selection and tiles are awaited together, so that the picture shows the store's marker
    // chosen on a fully drawn map.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return map->selectedAnnotations().contains(storeMap->model()) && EndToEndSteps::tilesSettled(map); },
        kStoreMapEndToEndWaitMs));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return storeMap->ul() != nullptr; }, kStoreMapEndToEndWaitMs));
    TestSupport::savePicture(&window, QStringLiteral("store_map"));

    // A driving route from my position, drawn and listed; the end row selects the end.
    storeMap->onClickDaoHan(storeMap->daoHangBtn());
    // Fills the start field with the text for my position, which then also heads the path once the
    // route is found.
    storeMap->onStartBtn();
    EXPECT_EQ(storeMap->startAddrText()->text(), QStringLiteral("当前位置"));
    storeMap->onClickDriveSearch();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !storeMap->pathArray().isEmpty(); }, kStoreMapEndToEndWaitMs));
    EXPECT_EQ(storeMap->pathArray().first(), QStringLiteral("当前位置"));
    EXPECT_EQ(storeMap->pathArray().last(), store.address);
    EXPECT_GE(storeMap->isDrivAndWalkitemAry().size(), 4);
    EXPECT_EQ(map->overlays().size(), 1);
    // Lays the map out at once, so that the tiles waited for next are those of the view the route
    // has left.
    map->layoutIfNeeded();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return EndToEndSteps::tilesSettled(map); }, kStoreMapEndToEndWaitMs));
    TestSupport::savePicture(&window, QStringLiteral("store_map_driving_route"));
    storeMap->routeList();
    ASSERT_NE(storeMap->mapTable(), nullptr);
    EXPECT_EQ(storeMap->mapTable()->alldataArray(), storeMap->pathArray());
    TestSupport::savePicture(&window, QStringLiteral("store_map_driving_list"));
    // The entry's index goes in the second argument here, unlike the hotel list below, where it is
    // the first: a path of five entries gives IndexPath(0, 4), the end.
    storeMap->onClickTable(IndexPath(0, static_cast<int>(storeMap->pathArray().size()) - 1));
    ASSERT_NE(selectedMarker(map), nullptr);
    EXPECT_EQ(selectedMarker(map)->type(), RouteAnnotation::End);

    // Bus plans on the stand-in's lines.
    storeMap->onClickDaoHan(nullptr);
    storeMap->onClickBusSearch();
    // The driving route has already filled pathArray once, so the wait goes by indexAry, which the
    // bus plans fill.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !storeMap->indexAry().isEmpty(); }, kStoreMapEndToEndWaitMs));
    EXPECT_TRUE(storeMap->pathArray().first().contains(QStringLiteral("乘坐")));
    EXPECT_FALSE(storeMap->aryPolyline().isEmpty());
    map->layoutIfNeeded();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return EndToEndSteps::tilesSettled(map); }, kStoreMapEndToEndWaitMs));
    TestSupport::savePicture(&window, QStringLiteral("store_map_bus_plan"));
    storeMap->routeList();
    TestSupport::savePicture(&window, QStringLiteral("store_map_bus_list"));
    // A second call takes the list away again, and mapTable is null once more.
    storeMap->routeList();
    EXPECT_EQ(storeMap->mapTable(), nullptr);

    // Hotels around the store, to the second page; one of them chosen and routed to.
    storeMap->onZhongdian();
    storeMap->onClickHotel();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return storeMap->storeMapTable() != nullptr; }, kStoreMapEndToEndWaitMs));
    StoreMapTableView* list = storeMap->storeMapTable();
    ASSERT_EQ(navigation->topViewController(), list);
    EXPECT_EQ(list->allPlanResult().size(), 10);
    TestSupport::savePicture(&window, QStringLiteral("store_map_nearby_list"));
    ASSERT_NE(list->refreshHeaderView(), nullptr);
    // Stands for the user's pull for more; true means the load was started.
    ASSERT_TRUE(list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView()));
    // The page index counts from zero, so 1 is the second page; its ten hotels are added to the
    // first ten, which makes 20.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->index() == 1; }, kStoreMapEndToEndWaitMs));
    EXPECT_EQ(list->allPlanResult().size(), 20);
    // Row 12 lies past the first ten, so the choice also proves that rows of the second page work.
    // The hotel is copied because the list leaves the navigation stack once a row is chosen.
    const MapPoi hotel = list->allPlanResult().at(12);
    list->tableViewDidSelectRowAtIndexPath(list->tableView(), IndexPath(12, 0));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == storeMap; }));
    // itemPoint is tested for null first, as it is set only after the choice has come back to the
    // map.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return storeMap->itemPoint() && map->selectedAnnotations().contains(storeMap->itemPoint()); },
        kStoreMapEndToEndWaitMs));
    EXPECT_EQ(map->calloutView()->title(), hotel.name);
    auto* detail = qobject_cast<UIControl*>(map->calloutView()->accessory());
    ASSERT_NE(detail, nullptr);
    // Tapping the callout's accessory puts the store's address in the start field, so the walk
    // that follows runs from the store to the hotel.
    detail->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(storeMap->startAddrText()->text(), store.address);
    storeMap->onClickWalkSearch();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !storeMap->pathArray().isEmpty(); }, kStoreMapEndToEndWaitMs));
    EXPECT_EQ(storeMap->pathArray().last(), hotel.address);

    // The store on the system map: "好" with an empty field routes from my position.
    opened = FlowRouter::shared().openEntry(
        StoreSystemMapEntry{.address = store.address, .name = store.name}, navigation, false);
    auto* systemMap = qobject_cast<StoreGoogleMapController*>(opened);
    ASSERT_NE(systemMap, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            // The geocoded store and the user's location must both be there before directions are
            // asked for, because the route starts at my position.
            return systemMap->model()->success() && systemMap->map()->userLocation()->hasLocation()
                && systemMap->map()->selectedAnnotations().contains(systemMap->model())
                && EndToEndSteps::tilesSettled(systemMap->map());
        },
        kStoreMapEndToEndWaitMs));
    systemMap->Btn();
    TestSupport::savePicture(&window, QStringLiteral("system_map_route_alert"));
    // Button 1 is the confirming one. The route screen is read from the navigation stack straight
    // after the tap, so it has to be pushed within this call.
    systemMap->routeAlert()->tapButtonAtIndex(1);
    auto* routeScreen = qobject_cast<MapviewRoutesView*>(navigation->topViewController());
    ASSERT_NE(routeScreen, nullptr);
    // mapRoutes stays null until the route screen has built its map, so the pointer is taken only
    // after this wait.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return routeScreen->mapRoutes() != nullptr; }, kStoreMapEndToEndWaitMs));
    MapRoutesView* routeMap = routeScreen->mapRoutes();
    EXPECT_GE(routeScreen->googleModel()->alldataArray().size(), 2);
    EXPECT_GE(routeMap->routes().size(), 2);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return EndToEndSteps::tilesSettled(routeMap->mapView()); }, kStoreMapEndToEndWaitMs));
    TestSupport::savePicture(&window, QStringLiteral("route_screen_map"));
    auto* segment = qobject_cast<UISegmentedControl*>(routeScreen->navigationItem()->titleView());
    ASSERT_NE(segment, nullptr);
    // Segment 1 switches from the map to the list, which has one row for each entry of the model's
    // alldataArray.
    segment->tapSegment(1);
    EXPECT_EQ(routeScreen->mapTable()->curTable1()->numberOfRowsInSection(0),
        routeScreen->googleModel()->alldataArray().size());
    TestSupport::savePicture(&window, QStringLiteral("route_screen_list"));

    // Every protocol went to the stand-in.
    QSet<QString> seen;
    for (const QJsonObject& entry : standin.log().entries()) {
        const QString path = entry.value(QStringLiteral("path")).toString();
        for (const QString& protocol :
            {QStringLiteral("/reverse"), QStringLiteral("/route/v1/driving/"), QStringLiteral("/route/v1/foot/"),
                QStringLiteral("/otp/routers/default/plan"), QStringLiteral("/api/interpreter"),
                QStringLiteral("/maps/api/geocode/json"), QStringLiteral("/maps/api/directions/json")}) {
            // Matched by prefix because some paths go on with coordinates; the set counts a
            // service once however often it was asked.
            if (path.startsWith(protocol))
                seen.insert(protocol);
        }
        // Tiles have no fixed prefix and are known by their shape: /12/3430/1674.png has three
        // slashes and ends in .png.
        if (path.endsWith(QLatin1String(".png")) && path.count(QLatin1Char('/')) == 3)
            seen.insert(QStringLiteral("tiles"));
    }
    // Seven path prefixes and the tiles make eight; on failure the message lists those that were
    // seen.
    EXPECT_EQ(seen.size(), 8) << QStringList(seen.values()).join(QLatin1Char(' ')).toStdString();

    // Alerts, the image cache, the animation setting and the router are shared by the whole
    // process, so they are cleared or put back for the tests that run after this one.
    for (UIAlertView* alert : UIAlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    WebImageCache::sharedCache()->clearMemory();
    UIAnimationSettings::setAnimationsEnabled(true);
    FlowRouter::shared().clear();
}
} // namespace
