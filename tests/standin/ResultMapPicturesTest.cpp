/*
 * Saves pictures of the result map and the store picker in their different states, with checks
 * that each state was really reached. The fixture loads one page of quotes straight through the
 * model, without the search screens, and both tests build their controller by hand from that page.
 * States are then set by calling the controllers' own methods, and every picture waits for the
 * map's tiles. The order of the steps matters, since each picture shows what the calls before it
 * left behind.
 */
#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "MapSampleData.h"
#include "RecordingModelDelegate.h"
#include "SettingsTest.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "core/booking/PiontMapCell.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapCalloutView.h"
#include "platform/map/MapTileLoader.h"
#include "platform/map/MapView.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/PointMapViewController.h"
#include "selfdrive_search/SearchListCell.h"
#include "selfdrive_search/SearchListMapModelController.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"
#include "selfdrive_search/models/OrderDetails.h"
#include "selfdrive_search/models/SelfDriveInfo.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <gtest/gtest.h>

namespace
{
// The upper limit of a wait in milliseconds, for answers, tiles and car pictures alike.
const int kResultMapPicturesWaitMs = 15000;

// The result map and the store picker over the stand-in's tiles and Shanghai's first page,
// in the app's shell, for the pictures of every state of both.
class ResultMapPicturesTest : public SettingsTest<>
{
protected:
    // Ends only when the first page has been answered with result code 0, so the tests can read
    // the list at once. The dates of the request are fixed here, and no clock is pinned.
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        pointHosts({"host.interface", "host.picture", "host.mapTiles"}, standin.baseUrl());
        EndToEndSteps::pointPositionHostsAt(standin);
        // The user stands a little south-west of People's Square.
        EndToEndSteps::standAt(MapSampleData::offset(MapSampleData::cities().at(1).center, -1.5, -1.2));
        MapNetwork::clearCache();
        UIAnimationSettings::setAnimationsEnabled(false);
        param->setRentCity(Region(QStringLiteral("345"), QStringLiteral("上海")));
        param->setReturnCity(Region(QStringLiteral("345"), QStringLiteral("上海")));
        param->setRentDate(QStringLiteral("2013-05-06"));
        param->setRentTime(QStringLiteral("10:00"));
        param->setReturnDate(QStringLiteral("2013-05-08"));
        param->setReturnTime(QStringLiteral("18:30"));
        // Set before loading, because the answer is recorded by the delegate and the wait below
        // watches for it.
        list.setDelegate(&delegate);
        list.loadSelfDriveList(*param, false);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, kResultMapPicturesWaitMs));
        ASSERT_EQ(delegate.answers.back().resultCode, 0);
    }
    void TearDown() override
    {
        // Alerts and the animation switch are shared by the whole process and would carry over
        // into the next test.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        UIAnimationSettings::setAnimationsEnabled(true);
        SettingsTest::TearDown();
    }

    // Lays the map out first, so that the tiles waited for are those of its final size, then saves
    // the whole window and not just the map. A failed wait leaves only this helper: the picture is
    // missing, but the calling test goes on.
    void picture(MapView* map, const char* name)
    {
        map->layoutIfNeeded();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return EndToEndSteps::tilesSettled(map); }, kResultMapPicturesWaitMs))
            << name;
        TestSupport::savePicture(&shell.window, QString::fromLatin1(name));
    }

    StandinServer standin;
    std::shared_ptr<SelfDriveRequestParam> param = std::make_shared<SelfDriveRequestParam>();
    RecordingModelDelegate delegate;
    MVTSelfDriveModel list;
    QObject owner;
    // Declared last and so destroyed first, while the list, the request and the owner that the
    // screens were given still exist.
    HomeWindow shell;
};

} // namespace

TEST_F(ResultMapPicturesTest, TheResultMapInEachOfItsStates)
{
    auto* map = new SearchListMapModelController;
    // Everything the map needs is handed over before it is pushed, as there is no list screen here
    // to supply it. The target is a bare QObject.
    map->setSelfDriveModel(&list);
    map->setRequestParam(param);
    map->setListStatue(2);
    // The fresh prices are in: no progress panel.
    map->setSearchStatue(5);
    map->setTarget(&owner);
    shell.navigation->pushViewController(map, false);
    MapView* mapView = map->mapView();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return map->dingWeiPin() != nullptr; }, kResultMapPicturesWaitMs));
    EXPECT_GE(map->pinArray().size(), 30);
    picture(mapView, "result_map");

    // The point chosen where most shops stand within a kilometre, as a typed place gives it.
    PinCell* busiest = nullptr;
    int mostNear = -1;
    for (PinCell* pin : map->pinArray()) {
        // Each pin counts itself too, at distance 0, so the count is at least 1. Counting within
        // 900 m leaves some room for the chosen point, which is moved a little off the pin before
        // the 1000 m radius is applied.
        int near = 0;
        for (PinCell* other : map->pinArray())
            near += pin->coordinate().distanceTo(other->coordinate()) <= 900 ? 1 : 0;
        // Starting from -1, the first pin is taken in any case, and a tie keeps the earlier one:
        // counts of 4, 7 and 7 choose the second pin.
        if (near > mostNear) {
            mostNear = near;
            busiest = pin;
        }
    }
    ASSERT_NE(busiest, nullptr);
    const MapCoordinate chosen = MapSampleData::offset(busiest->coordinate(), -0.2, 0.1);
    // Hands the map a found place directly, so no address is looked up.
    map->didGeocodeAddressSuccess(
        {{QStringLiteral("lat"), chosen.latitude}, {QStringLiteral("log"), chosen.longitude}});
    map->fanwei(map->fanweiBtn());
    picture(mapView, "result_map_radius_menu");
    map->one(nullptr);
    EXPECT_EQ(map->fanweiLab()->text(), QStringLiteral("1000米"));
    picture(mapView, "result_map_1000m");

    // A shop with quotes near the chosen point, and its quotes.
    PinCell* shop = nullptr;
    for (MapAnnotation* annotation : mapView->annotations()) {
        auto* pin = dynamic_cast<PinCell*>(annotation);
        // Searches the pins left on the map by the radius and skips those whose title says there
        // is nothing yet. The loop runs to its end, so the last match is the one used.
        if (pin && pin->isListPin() && !pin->title2().contains(QStringLiteral("暂无")))
            shop = pin;
    }
    ASSERT_NE(shop, nullptr);
    mapView->selectAnnotation(shop, false);
    ASSERT_TRUE(map->quoInfosView()->isVisible());
    // The rows' car pictures from the stand-in's picture host.
    for (const auto& quote : map->quotationAry()) {
        // The wait in picture() covers the tiles only, so each car picture is awaited in the
        // shared cache first. A missing one is reported without stopping the rest.
        const QString address = SearchListCell::pictureURL(*quote);
        EXPECT_TRUE(
            TestSupport::waitUntil([&] { return !WebImageCache::sharedCache()->cachedImageForURL(address).isNull(); },
                kResultMapPicturesWaitMs));
    }
    picture(mapView, "result_map_quotations");
    mapView->deselectAnnotation(shop, false);

    // The status changes while the map is already on screen, so the panel that 5 kept away has to
    // appear now.
    map->setSearchStatue(1);
    picture(mapView, "result_map_progress_searching");
    map->setSearchStatue(3);
    picture(mapView, "result_map_progress_failed");

    map->showSearchBar();
    // The text is only set, not submitted, so the map stays as it was behind the bar.
    map->searchBar()->setText(QStringLiteral("南京东路"));
    picture(mapView, "result_map_search_bar");
}

TEST_F(ResultMapPicturesTest, TheStorePickerWithItsListUpAndDownAndACallout)
{
    // The quote of the page with the most pick-up stores, and its detail's stores.
    std::shared_ptr<SelfDriveQuotationInfo> widest;
    for (const auto& car : list.selfDriveList()) {
        for (const auto& quote : car->quotationInfos()) {
            // The first quote is taken in any case and later ones only if they have more stores:
            // 2, 5 and 5 choose the second. With no quotes at all the pointer stays null and the
            // assertion below stops the test.
            if (!widest || quote->rentShops().size() > widest->rentShops().size())
                widest = quote;
        }
    }
    ASSERT_TRUE(widest);
    OrderDetails details(param, widest);
    details.setDelegate(&delegate);
    // The delegate already holds the list's answer, so the detail's arrival shows only as growth
    // past this count.
    const size_t before = delegate.answers.size();
    details.load();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() > before; }, kResultMapPicturesWaitMs));
    const auto stores = details.quotationInfo()->rentShops();
    // Three stores give the picker several pins, and the row chosen below needs a second store to
    // exist.
    ASSERT_GE(stores.size(), 3);

    auto* picker = new PointMapViewController;
    picker->setTarget(&owner);
    picker->setStoreLatitude(stores.first()->latitude());
    picker->setStoreLongitude(stores.first()->longitude());
    picker->setAllCoordinateArr(stores);
    picker->setIsRet(true);
    shell.navigation->pushViewController(picker, false);
    picture(picker->mapView(), "store_picker");
    picker->actionClose();
    picture(picker->mapView(), "store_picker_folded");
    // Row 1 is the second store, not the one whose coordinates the picker was given, and its
    // callout must carry that store's name. The list is still folded at this point.
    picker->tableViewDidSelectRowAtIndexPath(picker->tableView(), IndexPath{0, 1});
    ASSERT_TRUE(picker->mapView()->calloutView()->isVisible());
    EXPECT_EQ(picker->mapView()->calloutView()->title(), stores.at(1)->name());
    picture(picker->mapView(), "store_picker_callout");
}
