#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "MapSampleData.h"
#include "PinnedClock.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "app/AppFlows.h"
#include "core/foundation/MVTSetting.h"
#include "core/prompts/PromptDialogManager.h"
#include "core/storage/MVTBuffer.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapTileLoader.h"
#include "platform/map/MapView.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/InquireIViewController.h"
#include "selfdrive_search/SearchListMapModelController.h"
#include "selfdrive_search/SearchListViewController.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
const int kWaitMs = 15000;

class ResultMapEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        standin.config().setToday(QDate(2025, 9, 20));
        standin.config().setSearchDelayMs(200);
        for (const char* host : {"host.interface", "host.statistics", "host.chauffeur", "host.overseas", "host.picture",
                 "host.googleGeocode", "host.mapTiles"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.baseUrl());
        EndToEndSteps::standAt(MapSampleData::offset(MapSampleData::cities().at(1).center, -1.5, -1.2));
        MapNetwork::clearCache();
        UIAnimationSettings::setAnimationsEnabled(false);
        EndToEndSteps::freshApp();
    }
    void TearDown() override
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        UIAnimationSettings::setAnimationsEnabled(true);
        AppConfig::clearOverrides();
        MVTBuffer::temporaryBuffer()->removeAllObjects();
    }

    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(shell.navigation); }
    static QList<PinCell*> shopPinsOn(MapView* map)
    {
        QList<PinCell*> pins;
        for (MapAnnotation* annotation : map->annotations()) {
            auto* pin = dynamic_cast<PinCell*>(annotation);
            if (pin && pin->isListPin())
                pins.append(pin);
        }
        return pins;
    }

    PinnedClock pin{QDate(2025, 9, 20)};
    StandinServer standin;
    HomeWindow shell;
};

} // namespace

TEST_F(ResultMapEndToEndTest, FromTheHomeScreenToTheMapOfTheResultAndItsShops)
{
    // The search of the home screen's city, and its fresh prices taken.
    shell.home->launchSelfDrive();
    auto* inquiry = waitForTop<InquireIViewController>();
    ASSERT_NE(inquiry, nullptr);
    EXPECT_EQ(inquiry->rentCityLabel()->text(), QStringLiteral("上海"));
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(inquiry->view(), QStringLiteral("搜  索")));
    auto* list = waitForTop<SearchListViewController>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return UIAlertView::topAlert() != nullptr; }, kWaitMs));
    UIAlertView::topAlert()->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return list->listStatue() == 2 && list->searchStatue() == SearchListViewController::SearchFinish; },
        kWaitMs));
    MVTSelfDriveModel* result = list->selfDriveModel();
    ASSERT_EQ(result->totalPageCount(), 3);

    // The map button: every shop of the first page with coordinates, and the page counter.
    EndToEndSteps::tap(ViewControllerExt::obtainNavRightButton(list));
    auto* map = waitForTop<SearchListMapModelController>();
    ASSERT_NE(map, nullptr);
    MapView* mapView = map->mapView();
    const int shops = static_cast<int>(result->obtainAllShopInof().size());
    EXPECT_GE(shops, 30);
    EXPECT_EQ(map->pinArray().size(), shops);
    EXPECT_EQ(shopPinsOn(mapView).size(), shops);
    EXPECT_EQ(map->mdCountLab()->text(), QStringLiteral("有%1家租车门店").arg(shops));
    EXPECT_EQ(map->moreLab()->text(), QStringLiteral("(1/3)"));
    // The fresh prices are in: the progress panel is below the screen.
    EXPECT_EQ(ViewExt::y(map->progressContainerView()), 566);
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return map->dingWeiPin() && EndToEndSteps::tilesSettled(mapView); }, kWaitMs));
    TestSupport::savePicture(&shell.window, QStringLiteral("e2e_result_map"));

    // A shop's name typed into the search bar finds its place; 1000 m around it.
    const std::shared_ptr<ShopInfo> wanted = map->shopAry().first();
    EndToEndSteps::tap(ViewControllerExt::obtainNavRightButton(map));
    ASSERT_TRUE(map->searchBar()->isVisible());
    map->searchBar()->setText(wanted->name());
    map->searchBarSearchButtonClicked(map->searchBar());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !map->selectWeizhi().isZero(); }, kWaitMs));
    EXPECT_LT(map->selectWeizhi().distanceTo({wanted->latitude(), wanted->longitude()}), 5);
    EndToEndSteps::tap(map->fanweiBtn());
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(map->fanweiView(), QStringLiteral("1000米")));
    EXPECT_EQ(map->fanweiLab()->text(), QStringLiteral("1000米"));
    const QList<PinCell*> near = shopPinsOn(mapView);
    ASSERT_FALSE(near.isEmpty());
    for (PinCell* shop : near)
        EXPECT_LE(shop->coordinate().distanceTo(map->selectWeizhi()), 1000);
    EXPECT_EQ(map->mdCountLab()->text(), QStringLiteral("有%1家租车门店").arg(near.size()));

    // "More" brings the next page's shops and its counter.
    mapView->setRegion(MapRegion{map->selectWeizhi(), 0.3, 0.3}, false);
    EndToEndSteps::tap(map->moreBtn());
    EXPECT_FALSE(map->moreBtn()->isEnabled());
    EXPECT_EQ(map->fanweiLab()->text(), QStringLiteral("全部"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return map->moreLab()->text() == QStringLiteral("(2/3)"); }, kWaitMs));
    EXPECT_GT(map->pinArray().size(), shops);
    EXPECT_EQ(map->pinArray().size(), result->obtainAllShopInof().size());
    EXPECT_TRUE(map->moreBtn()->isEnabled());

    // Back on the list the map goes; the button makes a new one.
    QPointer<SearchListMapModelController> first = map;
    shell.navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return first.isNull(); }, kWaitMs));
    EXPECT_EQ(list->mapModelController(), nullptr);
    EndToEndSteps::tap(ViewControllerExt::obtainNavRightButton(list));
    auto* again = waitForTop<SearchListMapModelController>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->moreLab()->text(), QStringLiteral("(2/3)"));
}
