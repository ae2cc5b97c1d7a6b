#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "MapSampleData.h"
#include "PinnedClock.h"
#include "SettingsTest.h"
#include "StandinServer.h"
#include "TestSupport.h"
#include "TextOnScreen.h"

#include "app/AppFlows.h"
#include "core/booking/StoreSelector.h"
#include "core/foundation/MVTSetting.h"
#include "core/prompts/PromptDialogManager.h"
#include "core/storage/MVTBuffer.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/base/AppPaths.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapCalloutView.h"
#include "platform/map/MapTileLoader.h"
#include "platform/map/MapView.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/OrderFormController.h"
#include "selfdrive_booking/VelmoraOrderController.h"
#include "selfdrive_search/InquireIViewController.h"
#include "selfdrive_search/PointMapViewController.h"
#include "selfdrive_search/SearchListMapModelController.h"
#include "selfdrive_search/SearchListViewController.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"

#include <QFile>

#include <gtest/gtest.h>

namespace
{
// The upper limit of a wait, in milliseconds. A wait ends as soon as its condition holds, so a
// large value only costs time when something fails.
const int kResultMapEndToEndWaitMs = 15000;

// The server and the window are members, so each test gets new ones. What outlives a test, such as
// the animation switch, the alerts and the temporary buffer, is put back in TearDown.
class ResultMapEndToEndTest : public SettingsTest<>
{
protected:
    // The server must be listening before its base URL is handed out, and the hosts must point at
    // it before the app starts afresh. A fatal failure here makes gtest skip the test's body, but
    // TearDown still runs.
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        // The same day as the pinned clock below. Change both together, or the app and the server
        // disagree about which day it is.
        standin.config().setToday(QDate(2025, 9, 20));
        standin.config().setSearchDelayMs(200);
        pointHosts(
            {"host.interface", "host.statistics", "host.chauffeur", "host.overseas", "host.picture", "host.mapTiles"},
            standin.baseUrl());
        EndToEndSteps::pointPositionHostsAt(standin);
        EndToEndSteps::standAt(MapSampleData::offset(MapSampleData::cities().at(1).center, -1.5, -1.2));
        MapNetwork::clearCache();
        // The switch is static and so reaches past this test; TearDown turns it on again.
        UIAnimationSettings::setAnimationsEnabled(false);
        EndToEndSteps::freshApp();
    }
    void TearDown() override
    {
        // An alert left by a test that stopped halfway would be the next test's topAlert() and
        // take its taps.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        UIAnimationSettings::setAnimationsEnabled(true);
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        SettingsTest::TearDown();
    }

    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(shell.navigation); }
    // Collects the shop pins that the map shows at this moment, which under a radius are fewer
    // than the controller's pinArray(). The cast gives null for annotations of other types, and
    // isListPin() leaves out pins that stand for no listed shop.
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

    // Picks quotes by company number: 15 passes, 30 does not. The long test needs such a quote
    // because its booking button has to lead to the order form.
    static bool isOnline(const SelfDriveQuotationInfo& quote)
    {
        return quote.companyID() == 12 || quote.companyID() == 15 || quote.companyID() == 16;
    }

    // Declared first, so the date is pinned before the server and the window are built, and is
    // released only after both are gone.
    PinnedClock pin{QDate(2025, 9, 20)};
    StandinServer standin;
    HomeWindow shell;
};

} // namespace

// One long walk in which the map is opened twice. The first map covers the place search, the
// radius, a shop's quotes and the next page; the second leads through a quote's detail to the
// order form and its store picker.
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
    // The alert offers the fresh prices, and its button 1 accepts them. Accepting loads the list
    // again, so both states are awaited before anything is counted.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return UIAlertView::topAlert() != nullptr; }, kResultMapEndToEndWaitMs));
    UIAlertView::topAlert()->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return list->listStatue() == 2 && list->searchStatue() == SearchListViewController::SearchFinish; },
        kResultMapEndToEndWaitMs));
    MVTSelfDriveModel* result = list->selfDriveModel();
    ASSERT_EQ(result->totalPageCount(), 3);

    // The map button: every shop of the first page with coordinates, and the page counter.
    EndToEndSteps::tap(ViewControllerExt::obtainNavRightButton(list));
    auto* map = waitForTop<SearchListMapModelController>();
    ASSERT_NE(map, nullptr);
    MapView* mapView = map->mapView();
    // Kept as the first page's count: the pins, the label and, after the next page has come, the
    // growth are all measured against it.
    const int shops = static_cast<int>(result->obtainAllShopInof().size());
    EXPECT_GE(shops, 30);
    EXPECT_EQ(map->pinArray().size(), shops);
    EXPECT_EQ(shopPinsOn(mapView).size(), shops);
    EXPECT_EQ(map->mdCountLab()->text(), QStringLiteral("有%1家租车门店").arg(shops));
    // The counter reads as pages loaded over pages in all, so with the 3 pages asserted above the
    // first page gives (1/3).
    EXPECT_EQ(map->moreLab()->text(), QStringLiteral("(1/3)"));
    // The fresh prices are in: the progress panel is below the screen.
    EXPECT_GE(ViewExt::y(map->progressContainerView()), ViewExt::height(map->view()));
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return map->dingWeiPin() && EndToEndSteps::tilesSettled(mapView); }, kResultMapEndToEndWaitMs));
    TestSupport::savePicture(&shell.window, QStringLiteral("e2e_result_map"));

    // A shop's name typed into the search bar finds its place; 1000 m around it.
    const std::shared_ptr<ShopInfo> wanted = map->shopAry().first();
    EndToEndSteps::tap(ViewControllerExt::obtainNavRightButton(map));
    ASSERT_TRUE(map->searchBar()->isVisible());
    map->searchBar()->setText(wanted->name());
    // Calls the search bar's handler directly in place of a key press. The answer comes later, and
    // until then selectWeizhi() is zero, which is what the next wait looks at.
    map->searchBarSearchButtonClicked(map->searchBar());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !map->selectWeizhi().isZero(); }, kResultMapEndToEndWaitMs));
    EXPECT_LT(map->selectWeizhi().distanceTo({wanted->latitude(), wanted->longitude()}), 5);
    EndToEndSteps::tap(map->fanweiBtn());
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(map->fanweiView(), QStringLiteral("1000米")));
    EXPECT_EQ(map->fanweiLab()->text(), QStringLiteral("1000米"));
    // Read again after the radius was chosen, since only the pins still on the map count. The
    // label must now give this smaller number, not the page's total.
    const QList<PinCell*> near = shopPinsOn(mapView);
    ASSERT_FALSE(near.isEmpty());
    for (PinCell* shop : near)
        EXPECT_LE(shop->coordinate().distanceTo(map->selectWeizhi()), 1000);
    EXPECT_EQ(map->mdCountLab()->text(), QStringLiteral("有%1家租车门店").arg(near.size()));

    // A shop near it lists its quotes; the cheapest opens the car's quotes by company.
    int quoted = -1;
    // Takes the first shop in range that has a quote. The pin's tag is its shop's index in both
    // shopAry() and pinArray(), so it serves for the tap and for the checks that follow; -1 means
    // that no shop qualified.
    for (PinCell* shop : near) {
        if (shop->subtitle() != QStringLiteral("共 0 个报价")) {
            quoted = shop->tag();
            break;
        }
    }
    ASSERT_GE(quoted, 0);
    EndToEndSteps::tapShop(map, quoted);
    ASSERT_TRUE(map->quoInfosView()->isVisible());
    EXPECT_EQ(map->tvHeaderShopNameLbl()->text(), map->shopAry().at(quoted)->name());
    EXPECT_EQ(map->tvHeaderCountLbl()->text(), map->pinArray().at(quoted)->subtitle());
    ASSERT_GT(map->tableView()->numberOfRowsInSection(0), 0);
    TestSupport::savePicture(&shell.window, QStringLiteral("e2e_result_map_shop_quotes"));
    EndToEndSteps::tapRow(map->tableView(), {0, 0});
    auto* quotes = waitForTop<PriceViewController>();
    ASSERT_NE(quotes, nullptr);
    EXPECT_EQ(quotes->title(), QStringLiteral("车型报价"));
    EXPECT_FALSE(shell.navigation->isNavigationBarHidden());
    ASSERT_EQ(quotes->selfDriveInfo()->quotationInfoCount(), 1);
    // Compares the pointers: the price screen must hold the very quote of the tapped row, not one
    // that merely looks alike.
    EXPECT_EQ(quotes->selfDriveInfo()->quotationInfoAtIndex(0), map->quotationAry().first());
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(quotes));
    // The same pointer as before shows that going back returned to the existing map and did not
    // build another.
    ASSERT_EQ(waitForTop<SearchListMapModelController>(), map);
    // The panel's close button puts it away.
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(map->quoInfosView(), QStringLiteral("×")));
    EXPECT_TRUE(map->isQuotationsViewHidden());

    // "More" brings the next page's shops and its counter.
    mapView->setRegion(MapRegion{map->selectWeizhi(), 0.3, 0.3}, false);
    EndToEndSteps::tap(map->moreBtn());
    // Checked with no wait in between, so the tap itself has to disable the button. It is enabled
    // again once the page has arrived, as checked below.
    EXPECT_FALSE(map->moreBtn()->isEnabled());
    // Loading more also drops the 1000 m radius, so the label is back at its word for all shops.
    EXPECT_EQ(map->fanweiLab()->text(), QStringLiteral("全部"));
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return map->moreLab()->text() == QStringLiteral("(2/3)"); }, kResultMapEndToEndWaitMs));
    EXPECT_GT(map->pinArray().size(), shops);
    EXPECT_EQ(map->pinArray().size(), result->obtainAllShopInof().size());
    EXPECT_TRUE(map->moreBtn()->isEnabled());

    // Back on the list the map goes; the button makes a new one.
    QPointer<SearchListMapModelController> first = map;
    // Popping the map leads to its deletion, which the QPointer reports by turning null. The plain
    // pointer map and the pins in near must not be used from here on.
    shell.navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return first.isNull(); }, kResultMapEndToEndWaitMs));
    EXPECT_EQ(list->mapModelController(), nullptr);
    EndToEndSteps::tap(ViewControllerExt::obtainNavRightButton(list));
    auto* again = waitForTop<SearchListMapModelController>();
    ASSERT_NE(again, nullptr);
    // The new map starts at page 2 although it loaded nothing itself: the pages belong to the
    // list's model, which outlived the first map.
    EXPECT_EQ(again->moreLab()->text(), QStringLiteral("(2/3)"));

    // A shop an online channel quotes: its quote's detail, the order form, and the pick-up
    // store chosen by the callout of its pin on the store picker.
    int shop = -1;
    int row = -1;
    // Both loops stop once row is set. The shop's index is the tag to tap, and the quote's index
    // is its table row, which relies on the table keeping the model's order. More than one pick-up
    // store is required so that the picker has a real choice to offer.
    for (int i = 0; i < again->shopAry().size() && row < 0; ++i) {
        const auto offered = result->obtainSDQuotationsOfShop(*again->shopAry().at(i));
        for (int j = 0; j < offered.size() && row < 0; ++j) {
            if (isOnline(*offered.at(j)) && offered.at(j)->obtainRentShopsCount() > 1) {
                shop = i;
                row = j;
            }
        }
    }
    ASSERT_GE(row, 0);
    EndToEndSteps::tapShop(again, shop);
    ASSERT_TRUE(again->quoInfosView()->isVisible());
    EndToEndSteps::tapRow(again->tableView(), {0, row});
    quotes = waitForTop<PriceViewController>();
    ASSERT_NE(quotes, nullptr);
    // Section 0 is enough, because a price screen opened from the map holds just the tapped quote.
    OrderDetailController* detail = EndToEndSteps::openDetail(shell.navigation, quotes, 0, kResultMapEndToEndWaitMs);
    ASSERT_NE(detail, nullptr);
    EndToEndSteps::tap(detail->btnBook());
    auto* form = waitForTop<OrderFormController>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), QStringLiteral("填写订单"));
    // The platform's form builds its store rows once its settings came, without an account.
    if (auto* platformForm = qobject_cast<VelmoraOrderController*>(form)) {
        ASSERT_TRUE(EndToEndSteps::goOnWithoutSigningIn(platformForm, kResultMapEndToEndWaitMs));
    }
    ASSERT_NE(form->rentStoreView(), nullptr);
    const QList<std::shared_ptr<ShopInfo>> stores = form->rentStoreArray();
    // With a single store the first would also be the last, and the checks after the picker would
    // pass without any change.
    ASSERT_GT(stores.size(), 1);
    EXPECT_EQ(form->rentStoreView()->titleLabel()->text(), stores.first()->name());
    // The form's own check has to be over before its store row is tapped.
    ASSERT_TRUE(EndToEndSteps::waitForOpeningCheck(form, kResultMapEndToEndWaitMs));
    EndToEndSteps::tap(form->rentStoreView());
    auto* picker = waitForTop<PointMapViewController>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), QStringLiteral("取车门店"));
    EXPECT_EQ(picker->pinArray().size(), stores.size());
    // Rows count from 0, so 3 stores make the last one row 2. The form starts on the first store,
    // which makes choosing the last a visible change.
    const int last = static_cast<int>(stores.size()) - 1;
    EndToEndSteps::tapRow(picker->tableView(), {0, last});
    MapCalloutView* callout = picker->mapView()->calloutView();
    ASSERT_TRUE(callout->isVisible());
    EXPECT_EQ(callout->title(), stores.last()->name());
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return EndToEndSteps::tilesSettled(picker->mapView()); }, kResultMapEndToEndWaitMs));
    TestSupport::savePicture(&shell.window, QStringLiteral("e2e_store_picker_callout"));
    ASSERT_NE(callout->accessory(), nullptr);
    EndToEndSteps::tap(callout->accessory());
    ASSERT_EQ(waitForTop<OrderFormController>(), form);
    // The form must hold the same store object that it offered, and its row must show that store's
    // name and address.
    EXPECT_EQ(form->rentStore(), stores.last());
    EXPECT_EQ(form->rentStoreView()->titleLabel()->text(), stores.last()->name());
    EXPECT_EQ(form->rentStoreView()->detailLabel()->text(), stores.last()->address());
    TestSupport::savePicture(&shell.window, QStringLiteral("e2e_order_form_store"));
}

// Fresh prices that came in while the map is shown: the progress panel says so in a text wider
// than its label at the label's own size. As the run command shows the
// map (this process on its display: standin_tests_xvnc and standin_tests_qt; elsewhere the
// window's picture), it reads whole.
TEST_F(ResultMapEndToEndTest, OnScreenTheProgressPanelsTipShowsWhole)
{
    TextOnScreen screenText;
    ASSERT_TRUE(screenText.isReady()) << "a viewer reaches the run command's display";
    // Raised from the fixture's 200 ms, and before the search starts, so that there is time to
    // open the map while the prices are still on their way.
    standin.config().setSearchDelayMs(1500);
    shell.home->launchSelfDrive();
    auto* inquiry = waitForTop<InquireIViewController>();
    ASSERT_NE(inquiry, nullptr);
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(inquiry->view(), QStringLiteral("搜  索")));
    auto* list = waitForTop<SearchListViewController>();
    ASSERT_NE(list, nullptr);
    // Waits for the list only. Waiting for the search as well would bring the fresh prices before
    // the map is up.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }, kResultMapEndToEndWaitMs));
    EndToEndSteps::tap(ViewControllerExt::obtainNavRightButton(list));
    auto* map = waitForTop<SearchListMapModelController>();
    ASSERT_NE(map, nullptr);
    // The fresh prices are in while the map shows: the panel offers them.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return list->searchStatue() == SearchListViewController::SearchSuccess; }, kResultMapEndToEndWaitMs));
    UILabel* tip = map->progressTipLabel();
    EXPECT_EQ(tip->text(), QStringLiteral("实时数据已更新，点击查看实时数据"));
    // The panel slides up from below the view. It is fully in when its top plus its height fits
    // the view: 40 high in a view of 500, it must start at 460 or less. Measuring the text earlier
    // could catch it half hidden.
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        return ViewExt::y(map->progressContainerView()) + ViewExt::height(map->progressContainerView())
            <= ViewExt::height(map->view());
    }));
    screenText.expectWhole(tip, QStringLiteral("result_map_progress_tip"));
}
