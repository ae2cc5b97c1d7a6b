#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "PinnedClock.h"
#include "SettingsTest.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "core/model/ReplyEnvelope.h"
#include "core/storage/MVTBuffer.h"
#include "core/ui/CustomAlertView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "places/maps/StoreMapController.h"
#include "places/models/StoreMapModel.h"
#include "platform/base/AppConfig.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapView.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"
#include "selfdrive_search/FilterViewController.h"
#include "selfdrive_search/InquireIViewController.h"
#include "selfdrive_search/OrderDetailController.h"
#include "selfdrive_search/PriceCell.h"
#include "selfdrive_search/PriceViewController.h"
#include "selfdrive_search/SearchListCell.h"
#include "selfdrive_search/SearchListMapModelController.h"
#include "selfdrive_search/SearchListViewController.h"
#include "selfdrive_search/detail/OrderDetail_StoreItem.h"
#include "selfdrive_search/models/FiltersModel.h"
#include "selfdrive_search/models/PinCell.h"
#include "selfdrive_search/models/SelfDriveInfo.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

const int kSearchRoadLiesWaitMs = 15000;
const QString kUnreadable = QStringLiteral("抱歉，返回数据异常！");

// The search road from the home screen while the service answers with lies: successes that
// carry nothing usable, texts that would turn the app's sentences around.
class SearchRoadLiesEndToEndTest : public SettingsTest<>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        standin.config().setSearchDelayMs(300);
        pointHosts(
            {"host.interface", "host.statistics", "host.chauffeur", "host.overseas", "host.picture", "host.website",
                "host.nominatim", "host.osrmDriving", "host.osrmFoot", "host.otp", "host.overpass", "host.mapTiles"},
            standin.baseUrl());
        EndToEndSteps::pointPositionHostsAt(standin);
        EndToEndSteps::standAt(MapCoordinate{31.228, 121.47});
        MapNetwork::clearCache();
        EndToEndSteps::freshAppOn(standin, QDate(2025, 9, 20));
    }
    void TearDown() override
    {
        IndicatorView::stopShared();
        EndToEndSteps::closeApp();
        SettingsTest::TearDown();
    }

    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(app.navigation); }
    void configure(const QString& query)
    {
        ASSERT_TRUE(standin.config().apply(QUrlQuery(query)).isEmpty()) << query.toStdString();
    }
    // The search of the home screen's city, up to the list screen; its answers not awaited.
    SearchListViewController* search()
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        IndicatorView::stopShared();
        app.navigation->popToRootViewControllerAnimated(false);
        EXPECT_TRUE(TestSupport::waitUntil([&] { return app.navigation->topViewController() == app.home; }));
        app.home->launchSelfDrive();
        auto* inquiry = waitForTop<InquireIViewController>();
        EXPECT_NE(inquiry, nullptr);
        if (!inquiry)
            return nullptr;
        // A later search is offered the last one first: the user goes on with the new one.
        if (UIAlertView* recent = UIAlertView::topAlert())
            recent->dismissWithClickedButtonIndex(recent->cancelButtonIndex(), false);
        EndToEndSteps::tap(EndToEndSteps::buttonTitled(inquiry->view(), QStringLiteral("搜  索")));
        return waitForTop<SearchListViewController>();
    }
    static int quotesOf(const QList<std::shared_ptr<SelfDriveInfo>>& cars)
    {
        int count = 0;
        for (const auto& car : cars)
            count += car->quotationInfoCount();
        return count;
    }
    static UIAlertView* waitForAlertSaying(const QString& message)
    {
        TestSupport::waitUntil([&] { return UIAlertView::topAlert() && UIAlertView::topAlert()->message() == message; },
            kSearchRoadLiesWaitMs);
        return UIAlertView::topAlert();
    }
    // The map's notice lies whole on the screen and clear of the bar.
    // Once the map screen has laid itself out, which the check waits for.
    void expectNoticeClear(MapView* map, QWidget* bar)
    {
        ASSERT_NE(bar, nullptr);
        QWidget* screen = map->window();
        const auto onScreen = [&] {
            return QRectF(map->mapTo(screen, map->attributionRect().topLeft()), map->attributionRect().size());
        };
        const auto barOnScreen = [&] { return QRectF(bar->mapTo(screen, QPoint(0, 0)), bar->size()); };
        TestSupport::waitUntil(
            [&] {
                return !onScreen().isEmpty() && QRectF(screen->rect()).contains(onScreen())
                    && !barOnScreen().intersects(onScreen());
            },
            kSearchRoadLiesWaitMs);
        ASSERT_FALSE(map->attributionRect().isEmpty());
        EXPECT_TRUE(QRectF(screen->rect()).contains(onScreen())) << onScreen().y() << " " << screen->height();
        EXPECT_FALSE(barOnScreen().intersects(onScreen())) << onScreen().y() << " " << barOnScreen().y();
    }
    static bool updatePromptShown()
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts()) {
            if (qobject_cast<CustomAlertView*>(alert))
                return true;
        }
        return false;
    }

    PinnedClock pin{QDate(2025, 9, 20)};
    StandinServer standin;
    HomeWindow app;
};

} // namespace

// A first page that says success but carries nothing usable is told as a 502 is: the failure's
// look and words, no rows, no "updated" prompt, a count of nothing.
TEST_F(SearchRoadLiesEndToEndTest, FirstPagesWithNothingUsableAreToldAsUnreadable)
{
    const char* const lies[] = {
        "nullDataAfter=/Interface/SelfDriveList.php",
        "spoilData=/Interface/SelfDriveList.php&spoilDataWith=%22abc%22",
        "spoilData=/Interface/SelfDriveList.php&spoilDataWith=%5B%5D",
        "spoilData=/Interface/SelfDriveList.php&spoilDataWith=half",
        "spoilPrice=/Interface/SelfDriveList.php&spoilWith=NaN",
        "spoilPrice=/Interface/SelfDriveList.php&spoilWith=-156",
        "spoilPrice=/Interface/SelfDriveList.php&spoilWith=1e308",
    };
    for (const char* lie : lies) {
        SCOPED_TRACE(lie);
        configure(QStringLiteral("reset=1&searchDelayMs=300&today=2025-09-20&") + QLatin1String(lie));
        SearchListViewController* list = search();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] {
                return list->listStatue() == SearchListViewController::ListLoadInvalid
                    && list->searchStatue() >= SearchListViewController::SearchSuccess;
            },
            kSearchRoadLiesWaitMs));
        EXPECT_TRUE(list->lblMessage()->isVisible());
        EXPECT_EQ(list->lblMessage()->text(), kUnreadable);
        EXPECT_TRUE(list->allSelfDriveCar().isEmpty());
        EXPECT_EQ(list->selfDriveCountLabel()->text(), QStringLiteral("0"));
        TestSupport::spin(200);
        EXPECT_FALSE(updatePromptShown());
        if (QLatin1String(lie).startsWith(QLatin1String("spoilPrice"))
            && QLatin1String(lie).endsWith(QLatin1String("NaN")))
            TestSupport::savePicture(&app.window, QStringLiteral("e2e_search_list_unusable_first_page"));
    }
}

// The header counts the search's quotes, those of the pages not loaded yet too; a reload
// answered with nothing usable keeps the rows and the count there and says why.
TEST_F(SearchRoadLiesEndToEndTest, TheHeaderCountsTheSearchAndAnUnusableReloadKeepsIt)
{
    SearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return updatePromptShown(); }, kSearchRoadLiesWaitMs));
    ASSERT_EQ(list->listStatue(), SearchListViewController::ListLoadSuccess);
    const QList<std::shared_ptr<SelfDriveInfo>> rows = list->allSelfDriveCar();
    ASSERT_FALSE(rows.isEmpty());
    ASSERT_GT(list->selfDriveModel()->totalPageCount(), 1);
    const int total = list->selfDriveCountLabel()->text().toInt();
    EXPECT_GT(total, quotesOf(rows));

    // "好，马上更新" while the service answers the same page with null data.
    configure(QStringLiteral("nullDataAfter=/Interface/SelfDriveList.php"));
    UIAlertView::topAlert()->tapButtonAtIndex(1);
    UIAlertView* told = waitForAlertSaying(kUnreadable);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->message(), kUnreadable);
    EXPECT_EQ(list->allSelfDriveCar(), rows);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), rows.size());
    EXPECT_EQ(list->selfDriveCountLabel()->text(), QString::number(total));
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_search_list_unusable_reload_keeps_rows"));
    told->tapButtonAtIndex(0);
}

// From the first page on, the header counts the quotes that every page of the search holds.
TEST_F(SearchRoadLiesEndToEndTest, TheHeaderCountsEveryPageOfTheSearchFromTheFirst)
{
    SearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    EndToEndSteps::settleSearch(list, kSearchRoadLiesWaitMs);
    ASSERT_GT(list->selfDriveModel()->totalPageCount(), 1);
    const QString header = list->selfDriveCountLabel()->text();
    EXPECT_GT(header.toInt(), quotesOf(list->allSelfDriveCar()));
    while (list->refreshHeaderView()) {
        const qsizetype before = list->allSelfDriveCar().size();
        EndToEndSteps::pullPastTheEnd(list->tableView());
        ASSERT_TRUE(
            TestSupport::waitUntil([&] { return list->allSelfDriveCar().size() > before; }, kSearchRoadLiesWaitMs));
        EXPECT_EQ(list->selfDriveCountLabel()->text(), header);
    }
    EXPECT_EQ(QString::number(quotesOf(list->allSelfDriveCar())), header);
}

// A further page that came unreadable is told so; one whose connection dropped is blamed on
// the network; the same page then loads, and the header counts it in.
TEST_F(SearchRoadLiesEndToEndTest, FurtherPagesTellUnreadableRepliesFromDroppedConnections)
{
    SearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    EndToEndSteps::settleSearch(list, kSearchRoadLiesWaitMs);
    const qsizetype firstPage = list->allSelfDriveCar().size();
    ASSERT_NE(list->refreshHeaderView(), nullptr);

    const struct {
        const char* lie;
        QString told;
    } pages[] = {
        {"nullDataAfter=/Interface/SelfDriveListPage.php", kUnreadable},
        {"spoilData=/Interface/SelfDriveListPage.php&spoilDataWith=half", kUnreadable},
        {"fail=/Interface/SelfDriveListPage.php", QStringLiteral("加载失败，请检查您的网络是否可用")},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.lie);
        configure(QStringLiteral("nullDataAfter=&spoilData=&fail=&") + QLatin1String(page.lie));
        EndToEndSteps::pullPastTheEnd(list->tableView());
        UIAlertView* told = waitForAlertSaying(page.told);
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(told->message(), page.told);
        EXPECT_EQ(list->allSelfDriveCar().size(), firstPage);
        if (QLatin1String(page.lie).startsWith(QLatin1String("nullData")))
            TestSupport::savePicture(&app.window, QStringLiteral("e2e_search_list_unreadable_further_page"));
        told->tapButtonAtIndex(0);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !list->reloading(); }, kSearchRoadLiesWaitMs));
    }

    configure(QStringLiteral("fail="));
    EndToEndSteps::pullPastTheEnd(list->tableView());
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return list->allSelfDriveCar().size() > firstPage; }, kSearchRoadLiesWaitMs));
    EXPECT_EQ(list->selfDriveModel()->currentPageNo(), 2);
    EXPECT_GT(list->selfDriveCountLabel()->text().toInt(), quotesOf(list->allSelfDriveCar()));

    // The result map: its notice inside the map, above the bottom bar.
    EndToEndSteps::tap(ViewControllerExt::obtainNavRightButton(list));
    auto* map = waitForTop<SearchListMapModelController>();
    ASSERT_NE(map, nullptr);
    expectNoticeClear(map->mapView(), map->mdCountLab()->parentWidget());
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_result_map_notice_above_its_bar"));
}

// A failure text and the promotion never lie through each other, and a closed promotion is
// gone from the screen.
TEST_F(SearchRoadLiesEndToEndTest, APromotionAndAFailureNeverShowThroughEachOther)
{
    configure(QStringLiteral("garbleAfter=/Interface/SelfDriveList.php"));
    SearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            return list->activotyBtn()->isVisible() && list->listStatue() == SearchListViewController::ListLoadInvalid
                && list->searchStatue() >= SearchListViewController::SearchSuccess;
        },
        kSearchRoadLiesWaitMs));
    // The promotion open, the retry on the bar fails again.
    if (!list->activotyView()->isVisible())
        EndToEndSteps::tap(list->activotyBtn());
    ASSERT_TRUE(list->activotyView()->isVisible());
    const int asked
        = static_cast<int>(EndToEndSteps::logged(standin, QStringLiteral("/Interface/SelfDriveList.php")).size());
    EndToEndSteps::tap(list->progressRefreshBtn());
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            return EndToEndSteps::logged(standin, QStringLiteral("/Interface/SelfDriveList.php")).size() > asked
                && list->listStatue() == SearchListViewController::ListLoadInvalid;
        },
        kSearchRoadLiesWaitMs));
    TestSupport::spin(100);
    EXPECT_TRUE(list->lblMessage()->isVisible());
    EXPECT_EQ(list->lblMessage()->text(), kUnreadable);
    EXPECT_FALSE(list->activotyView()->isVisible());
    EXPECT_TRUE(list->activotyBtn()->isEnabled());
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_search_list_failure_beside_closed_promotion"));

    // Opened again, the promotion lies over the text, not under it; closed, it is gone.
    EndToEndSteps::tap(list->activotyBtn());
    ASSERT_TRUE(list->activotyView()->isVisible());
    const QObjectList layers = list->view()->children();
    EXPECT_GT(layers.indexOf(list->activotyView()), layers.indexOf(list->lblMessage()));
    EndToEndSteps::tap(list->closeViewBtn());
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !list->activotyView()->isVisible(); }, kSearchRoadLiesWaitMs));
}

// The filters say when their catalogue could not be had, in the refusal's own words where it
// gives some, and load once the service answers.
TEST_F(SearchRoadLiesEndToEndTest, FiltersTellAnUnusableCatalogueAndARefusalsOwnWords)
{
    SearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    EndToEndSteps::settleSearch(list, kSearchRoadLiesWaitMs);

    configure(QStringLiteral("nullDataAfter=/Interface/Filters.php"));
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(list->view(), QStringLiteral("筛选")));
    auto* filters = waitForTop<FilterViewController>();
    ASSERT_NE(filters, nullptr);
    UIAlertView* told = waitForAlertSaying(QStringLiteral("加载数据失败了，是否重试？"));
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->message(), QStringLiteral("加载数据失败了，是否重试？"));
    EXPECT_FALSE(filters->model()->success());

    const struct {
        const char* lie;
        QString told;
    } answers[] = {
        {"nullDataAfter=&spoilData=/Interface/Filters.php&spoilDataWith=half",
            QStringLiteral("加载数据失败了，是否重试？")},
        {"spoilData=&refuse=/Interface/Filters.php", QStringLiteral("服务器繁忙，请稍后再试")},
        {"refuse=&refuseBlank=/Interface/Filters.php", QStringLiteral("加载数据失败了，是否重试？")},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.lie);
        configure(QLatin1String(answer.lie));
        const int asked
            = static_cast<int>(EndToEndSteps::logged(standin, QStringLiteral("/Interface/Filters.php")).size());
        UIAlertView::topAlert()->tapButtonAtIndex(1);
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] {
                return EndToEndSteps::logged(standin, QStringLiteral("/Interface/Filters.php")).size() > asked
                    && UIAlertView::topAlert() && UIAlertView::topAlert()->message() == answer.told;
            },
            kSearchRoadLiesWaitMs));
        if (answer.told == QStringLiteral("服务器繁忙，请稍后再试"))
            TestSupport::savePicture(&app.window, QStringLiteral("e2e_filters_refusal_in_its_own_words"));
    }

    configure(QStringLiteral("refuseBlank="));
    UIAlertView::topAlert()->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return filters->model()->success(); }, kSearchRoadLiesWaitMs));
    EXPECT_FALSE(filters->currentArray().isEmpty());
}

// A catalogue whose firm codes run to 2,000 characters still filters: 完成 sends the list with
// every code whole and the quotes come, with no failure told.
TEST_F(SearchRoadLiesEndToEndTest, ACatalogueOfLongFirmCodesStillFiltersTheList)
{
    configure(QStringLiteral("firmCodeLength=2000"));
    // As the run command points it: the list's host over TLS.
    AppConfig::setOverride(QStringLiteral("host.interface"), standin.tlsBaseUrl());
    SearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    EndToEndSteps::settleSearch(list, kSearchRoadLiesWaitMs);

    EndToEndSteps::tap(EndToEndSteps::buttonTitled(list->view(), QStringLiteral("筛选")));
    auto* filters = waitForTop<FilterViewController>();
    ASSERT_TRUE(filters && TestSupport::waitUntil([&] { return filters->model() && filters->model()->success(); }));
    const FiltersModel::FilterList firms = filters->model()->obtainCompanyData();
    ASSERT_FALSE(firms.isEmpty());
    for (const auto& firm : firms)
        ASSERT_EQ(firm->key().size(), 2000);
    EndToEndSteps::tapFilterRow(filters, FilterViewController::GroupSeats, QStringLiteral("7座"));
    const QString firstPages = QStringLiteral("/Interface/SelfDriveList.php");
    const qsizetype asked = EndToEndSteps::logged(standin, firstPages).size();
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(filters->view(), QStringLiteral("完成")));
    ASSERT_EQ(waitForTop<SearchListViewController>(), list);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            return list->listStatue() != SearchListViewController::ListLoading
                && list->listStatue() != SearchListViewController::ListLoadStart;
        },
        kSearchRoadLiesWaitMs));
    EXPECT_EQ(list->listStatue(), SearchListViewController::ListLoadSuccess);
    ASSERT_EQ(EndToEndSteps::logged(standin, firstPages).size(), asked + 1);
    const QStringList sent = EndToEndSteps::logged(standin, firstPages)
                                 .last()
                                 .queryItemValue(QStringLiteral("cp"), QUrl::FullyDecoded)
                                 .split(QLatin1Char('|'));
    ASSERT_EQ(sent.size(), 2 * firms.size());
    for (qsizetype i = 0; i < firms.size(); ++i)
        EXPECT_EQ(sent.at(2 * i), firms.at(i)->key());
    EXPECT_FALSE(list->lblMessage()->isVisible()) << list->lblMessage()->text().toStdString();
    for (UIAlertView* alert : UIAlertView::visibleAlerts())
        EXPECT_NE(alert->message(), kUnreadable);
    ASSERT_FALSE(list->allSelfDriveCar().isEmpty());
    EXPECT_EQ(list->selfDriveCountLabel()->text(), QString::number(list->selfDriveModel()->selfDriveCount()));
    for (const auto& car : list->allSelfDriveCar()) {
        for (const auto& quote : car->quotationInfos())
            EXPECT_EQ(quote->seatCount(), 7) << quote->carName().toStdString();
    }
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_search_list_filtered_by_long_firm_codes"));

    // The next search takes the kept catalogue: its codes go whole again and the list comes.
    SearchListViewController* again = search();
    ASSERT_NE(again, nullptr);
    EndToEndSteps::settleSearch(again, kSearchRoadLiesWaitMs);
    EXPECT_EQ(EndToEndSteps::logged(standin, firstPages)
                  .last()
                  .queryItemValue(QStringLiteral("cp"), QUrl::FullyDecoded)
                  .split(QLatin1Char('|')),
        sent);
    EXPECT_EQ(again->requestParam()->seatsParam(), QStringLiteral("7"));
    EXPECT_FALSE(again->allSelfDriveCar().isEmpty());
    EXPECT_FALSE(again->lblMessage()->isVisible()) << again->lblMessage()->text().toStdString();
}

// A quote whose total is 0 has no price wherever it shows: its row, the pin of the store that
// lists it alone and its panel among the quotes read "价格待确认"; it comes after every priced
// quote, in the list and in a store it shares; nothing is booked on it.
TEST_F(SearchRoadLiesEndToEndTest, AZeroTotalIsNoPriceOnItsRowItsPinAndItsQuote)
{
    const QString unpriced = QStringLiteral("价格待确认");
    configure(QStringLiteral("zeroTotalQuote=1"));
    SearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    EndToEndSteps::settleSearch(list, kSearchRoadLiesWaitMs);
    while (list->refreshHeaderView()) {
        const qsizetype before = list->allSelfDriveCar().size();
        EndToEndSteps::pullPastTheEnd(list->tableView());
        ASSERT_TRUE(
            TestSupport::waitUntil([&] { return list->allSelfDriveCar().size() > before; }, kSearchRoadLiesWaitMs));
    }

    // The list: the car of the quote comes last and its row reads as no price.
    const QList<std::shared_ptr<SelfDriveInfo>> cars = list->allSelfDriveCar();
    ASSERT_GT(cars.size(), 1);
    ASSERT_EQ(cars.last()->quotationInfoCount(), 1);
    const auto zero = cars.last()->quotationInfoAtIndex(0);
    EXPECT_FALSE(zero->hasPrice());
    for (qsizetype row = 0; row + 1 < cars.size(); ++row) {
        EXPECT_TRUE(cars.at(row)->priorityQuotationInfo()->hasPrice()) << row;
    }
    const int last = static_cast<int>(cars.size()) - 1;
    list->tableView()->scrollToRowAtIndexPath({0, last}, UITableView::ScrollPositionBottom, false);
    auto* row = qobject_cast<SearchListCell*>(list->tableView()->cellForRowAtIndexPath({0, last}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->priceLabel()->text(), unpriced);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_search_list_zero_total_row"));

    // Its quote among the car's quotes: no price and no booking; the service is not asked.
    const QString details = QStringLiteral("/Interface/SelfDriveDetail.php");
    const qsizetype detailsAsked = EndToEndSteps::logged(standin, details).size();
    const auto expectUnbookable = [&](PriceViewController* quotes, const char* picture) {
        ASSERT_NE(quotes, nullptr);
        ASSERT_EQ(quotes->selfDriveInfo()->quotationInfoAtIndex(0), zero);
        PriceCell* cell = EndToEndSteps::cellOf(quotes, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->lblTotalCost()->text(), unpriced);
        EXPECT_FALSE(cell->btnBook()->isEnabled());
        TestSupport::savePicture(&app.window, QLatin1String(picture));
        EndToEndSteps::tap(cell->btnBook());
        TestSupport::spin(100);
        EXPECT_EQ(app.navigation->topViewController(), quotes) << "nothing is booked without a price";
        EXPECT_EQ(EndToEndSteps::logged(standin, details).size(), detailsAsked);
        app.navigation->popViewControllerAnimated(false);
    };
    EndToEndSteps::tapRow(list->tableView(), {0, last});
    expectUnbookable(waitForTop<PriceViewController>(), "e2e_zero_total_quote_from_its_row");
    ASSERT_EQ(waitForTop<SearchListViewController>(), list);

    // The result map: the store that lists it alone says so on its pin; a store it shares with
    // priced quotes names their price and lists it last.
    EndToEndSteps::tap(ViewControllerExt::obtainNavRightButton(list));
    auto* map = waitForTop<SearchListMapModelController>();
    ASSERT_NE(map, nullptr);
    PinCell* alone = nullptr;
    PinCell* shared = nullptr;
    for (PinCell* pin : map->pinArray()) {
        const auto quotes = list->selfDriveModel()->obtainSDQuotationsOfShop(*map->shopAry().at(pin->tag()));
        if (!quotes.contains(zero))
            continue;
        if (quotes.size() == 1)
            alone = pin;
        else if (!shared)
            shared = pin;
    }
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(alone->title2(), QLatin1Char(' ') + unpriced);
    EXPECT_EQ(alone->subtitle(), QStringLiteral("共 1 个报价"));
    EXPECT_TRUE(shared->title2().startsWith(QStringLiteral(" ￥"))) << shared->title2().toStdString();
    EndToEndSteps::tapShop(map, alone->tag());
    ASSERT_TRUE(map->quoInfosView()->isVisible());
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_result_map_zero_total_store"));
    EndToEndSteps::tapShop(map, shared->tag());
    ASSERT_TRUE(map->quoInfosView()->isVisible());
    const int rows = map->tableView()->numberOfRowsInSection(0);
    ASSERT_GT(rows, 1);
    EXPECT_EQ(map->quotationAry().last(), zero);
    map->tableView()->scrollToRowAtIndexPath({0, rows - 1}, UITableView::ScrollPositionBottom, false);
    auto* lastRow = qobject_cast<SearchListCell*>(map->tableView()->cellForRowAtIndexPath({0, rows - 1}));
    ASSERT_NE(lastRow, nullptr);
    EXPECT_EQ(lastRow->priceLabel()->text(), unpriced);
    auto* firstRow = qobject_cast<SearchListCell*>(map->tableView()->cellForRowAtIndexPath({0, 0}));
    if (firstRow) {
        EXPECT_NE(firstRow->priceLabel()->text(), unpriced);
    }
    EndToEndSteps::tapRow(map->tableView(), {0, rows - 1});
    expectUnbookable(waitForTop<PriceViewController>(), "e2e_zero_total_quote_from_the_map");
}

// A firm's telephone and discount texts that carry direction controls stay in their place in
// the call alert's sentence, and the number is still dialled.
TEST_F(SearchRoadLiesEndToEndTest, TheCallAlertIsolatesTheReplysTexts)
{
    configure(QStringLiteral("spoilData=/Interface/SelfDriveDetail.php&spoilDataWith=rlo"));
    SearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    EndToEndSteps::settleSearch(list, kSearchRoadLiesWaitMs);
    // The first quote of a firm that takes bookings by telephone.
    int row = -1;
    int section = -1;
    const QList<std::shared_ptr<SelfDriveInfo>> cars = list->allSelfDriveCar();
    for (int r = 0; r < cars.size() && row < 0; ++r) {
        for (int s = 0; s < cars.at(r)->quotationInfoCount(); ++s) {
            const int firm = cars.at(r)->quotationInfoAtIndex(s)->companyID();
            if (firm != 12 && firm != 15 && firm != 16 && firm != 30) {
                row = r;
                section = s;
                break;
            }
        }
    }
    ASSERT_GE(row, 0);
    EndToEndSteps::tapRow(list->tableView(), {0, row});
    auto* quotes = waitForTop<PriceViewController>();
    ASSERT_NE(quotes, nullptr);
    OrderDetailController* detail = EndToEndSteps::openDetail(app.navigation, quotes, section, kSearchRoadLiesWaitMs);
    ASSERT_NE(detail, nullptr);
    const QString phone = detail->orderDetails()->orderPhoneNo();
    ASSERT_TRUE(phone.startsWith(QChar(0x202E)));

    EndToEndSteps::tap(detail->btnBook());
    UIAlertView* offer = UIAlertView::topAlert();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->title(), QStringLiteral("立即拨打电话预订"));
    const QString message = offer->message();
    for (const char16_t control : {u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u202E'})
        EXPECT_FALSE(message.contains(QChar(control))) << message.toStdString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("预订电话：") + phone.mid(1) + QLatin1Char('\n')))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("。\n\n感谢您使用Movanta搜索！")));
    EXPECT_FALSE(OrderDetailController::dialNumber(phone).isEmpty());
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_detail_call_offer_isolated_text"));
    offer->tapButtonAtIndex(0);

    // The store row's map: its notice inside the map, above the bar, on the screen.
    auto* store = detail->sections().last()->findChild<OrderDetail_StoreItem*>();
    ASSERT_NE(store, nullptr);
    UITapGestureRecognizer::recognizerAt(store)->recognize();
    auto* map = waitForTop<StoreMapController>();
    ASSERT_NE(map, nullptr);
    expectNoticeClear(map->mapView(), map->goWerView());
    // The store is marked by its pin, the needle's tip on the store, under its callout.
    map->mapView()->layoutIfNeeded();
    MapAnnotationView* storePin = map->mapView()->viewForAnnotation(map->model());
    ASSERT_NE(storePin, nullptr);
    EXPECT_TRUE(storePin->isVisible());
    EXPECT_GT(storePin->width(), 1);
    const QPointF tip = map->mapView()->convertCoordinateToPointToView(map->model()->coordinate(), map->mapView());
    EXPECT_NEAR(storePin->geometry().center().x(), tip.x(), 2);
    EXPECT_NEAR(storePin->geometry().bottom(), tip.y(), 2);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_store_map_notice_above_its_bar"));
}
