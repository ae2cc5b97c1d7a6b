#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "MapOnScreen.h"
#include "PinnedClock.h"
#include "SettingsTest.h"
#include "StandinServer.h"
#include "TestSupport.h"
#include "VncViewer.h"

#include "places/maps/StoreMapController.h"
#include "places/models/StoreMapModel.h"
#include "platform/map/MapView.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "selfdrive_search/OrderDetailController.h"
#include "selfdrive_search/SearchListViewController.h"
#include "selfdrive_search/detail/OrderDetail_StoreItem.h"

#include <gtest/gtest.h>

namespace
{
const int kStoreMapOnScreenWaitMs = 15000;

using StoreMapOnScreenEndToEndTest = SettingsTest<>;

// The store of a quote, from the home screen against the stand-in, as a user of tools/run.sh
// sees it through a VNC viewer (this process on the run command's display: standin_tests_xvnc
// and standin_tests_qt): the search, the first car, its first quote's detail and the store row,
// whose map slides in as the user's does. The store's pin and the notice reach the viewer after
// the first load, a pan, a zoom and a tap.
TEST_F(StoreMapOnScreenEndToEndTest, OnScreenTheStoreRowsMapMarksTheStoreAfterEachMove)
{
    if (!qEnvironmentVariableIsSet("MOVANTA_TEST_VNC_PORT"))
        GTEST_SKIP() << "runs on the run command's display (standin_tests_xvnc, standin_tests_qt)";
    PinnedClock pin{QDate(2025, 9, 20)};
    StandinServer standin;
    ASSERT_NE(standin.start(), 0);
    pointHosts({"host.interface", "host.statistics", "host.picture", "host.mapTiles"}, standin.baseUrl());
    EndToEndSteps::standAt(MapCoordinate{31.228, 121.47});
    MapNetwork::clearCache();
    EndToEndSteps::freshAppOn(standin, QDate(2025, 9, 20));
    HomeWindow app;
    VncViewer viewer;
    ASSERT_TRUE(viewer.connectTo(quint16(qEnvironmentVariableIntValue("MOVANTA_TEST_VNC_PORT")), 5000));

    SearchListViewController* list = EndToEndSteps::searchFromHome(app.home, app.navigation, kStoreMapOnScreenWaitMs);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->allSelfDriveCar().isEmpty());
    EndToEndSteps::tapRow(list->tableView(), {0, 0});
    auto* quotes = EndToEndSteps::waitForTop<PriceViewController>(app.navigation);
    ASSERT_NE(quotes, nullptr);
    OrderDetailController* detail = EndToEndSteps::openDetail(app.navigation, quotes, 0, kStoreMapOnScreenWaitMs);
    ASSERT_NE(detail, nullptr);
    auto* store = detail->sections().last()->findChild<OrderDetail_StoreItem*>();
    ASSERT_NE(store, nullptr);
    // As through the run command: the map's screen slides in.
    UIAnimationSettings::setAnimationsEnabled(true);
    UITapGestureRecognizer::recognizerAt(store)->recognize();
    auto* map = EndToEndSteps::waitForTop<StoreMapController>(app.navigation);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return !app.navigation->isTransitioning() && map->mapView()->viewForAnnotation(map->model()); },
        kStoreMapOnScreenWaitMs));
    MapOnScreen(viewer, map->mapView()).expectMarkedAfterEachMove(map->model());
    EndToEndSteps::closeApp();
}
} // namespace
