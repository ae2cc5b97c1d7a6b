#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "PinnedClock.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "chauffeur/CityAirportController.h"
#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/DaijiaFilterViewController.h"
#include "chauffeur/DaijiaPriceViewController.h"
#include "chauffeur/UnderAirportViewController.h"
#include "chauffeur/WeddingViewController.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/models/DaijiaSelfDriveInfo.h"
#include "chauffeur/models/MVTVadEdoModel.h"
#include "core/flow/FlowRouter.h"
#include "core/ui/CustomAlertView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/web/WebView.h"
#include "selfdrive_search/FilterCell.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{

const QDate kChauffeurListEndToEndToday(2026, 3, 10);
const QString kDropOffList = QStringLiteral("/Interface/v120906/AirdropChauffeurList.php");
// Requests to this path are the real-time searches, while the list path above serves the pages.
// They are counted apart because a search with kept filters must load a page without starting a
// real-time search.
const QString kDropOffGo = QStringLiteral("/Interface/v120906/AirdropChauffeurGo.php");

class ChauffeurListEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        EndToEndSteps::freshAppOn(standin, kChauffeurListEndToEndToday);
        // Page 1 comes well before the fresher prices.
        standin.config().setSearchDelayMs(2500);
    }
    void TearDown() override
    {
        EndToEndSteps::closeApp();
        FlowRouter::shared().clear();
    }

    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(navigation); }
    // City, then the place of that city in the picker's second list.
    void pick(UILabel* row, const QString& city, const QString& place)
    {
        EndToEndSteps::tap(row);
        auto* picker = waitForTop<CityInLandViewController>();
        // A failed assertion here leaves this helper but not the test, so the callers check
        // afterwards that the form is back on top.
        ASSERT_TRUE(picker && EndToEndSteps::listShown());
        EndToEndSteps::tapRow(picker->tableView(), EndToEndSteps::firstRowOf(picker, city));
        ASSERT_TRUE(EndToEndSteps::subListShown(picker));
        std::optional<IndexPath> found;
        // The airports of a city are a list of their own.
        if (auto* airports = qobject_cast<CityAirportController*>(picker)) {
            // Airports sit in one section and are matched by name. The loop stops at the first
            // match, and found stays empty if there is none, which the assertion below reports
            // with the place's name.
            for (int i = 0; i < airports->subTable()->numberOfRowsInSection(0) && !found; ++i) {
                if (airports->obtainAirportsNameForRow(i) == place)
                    found = IndexPath{0, i};
            }
        } else {
            found = EndToEndSteps::subRowOf(picker, place);
        }
        ASSERT_TRUE(found.has_value()) << place.toStdString();
        EndToEndSteps::tapRow(picker->subTable(), *found);
    }
    // Waits for the rows and for the spinner to stop, as old rows may still be there while a
    // request runs. A caller expecting another page passes a higher atLeast.
    static bool rowsShown(DaiJiaSearchListViewController* list, int atLeast = 1)
    {
        return TestSupport::waitUntil(
            [&] { return list->allDaijiaDriveCar().size() >= atLeast && !list->indicatorView()->isStarting(); }, 10000);
    }
    QList<QUrlQuery> listed() { return EndToEndSteps::logged(standin, kDropOffList); }
    // Switches on the row of the shown group with the title.
    static void check(DaijiaFilterViewController* filters, const QString& title)
    {
        // Looks through the rows of the group now shown, so the caller has to switch to the right
        // group first. A row without a cell or with another cell type is skipped, and a title that
        // is not found fails the test.
        UITableView* rows = filters->tbContents();
        for (int i = 0; i < rows->numberOfRowsInSection(0); ++i) {
            auto* row = qobject_cast<FilterCell*>(rows->cellForRowAtIndexPath({0, i}));
            if (row && row->lblName()->text() == title) {
                row->btCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);
                return;
            }
        }
        ADD_FAILURE() << title.toStdString();
    }

    PinnedClock pin{kChauffeurListEndToEndToday};
    StandinServer standin;
    UINavigationController* navigation = nullptr;
};

TEST_F(ChauffeurListEndToEndTest, ADropOffSearchPagesRefreshesFiltersAndOpensACar)
{
    HomeWindow app;
    navigation = app.navigation;
    app.home->launchSongji();
    auto* form = waitForTop<UnderAirportViewController>();
    ASSERT_NE(form, nullptr);
    pick(form->isRentCityLabel(), QStringLiteral("上海"), QStringLiteral("上海虹桥国际机场"));
    ASSERT_EQ(waitForTop<UnderAirportViewController>(), form);
    pick(form->isReturnCityLabel(), QStringLiteral("上海"), QStringLiteral("浦东新区"));
    ASSERT_EQ(waitForTop<UnderAirportViewController>(), form);
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(form->view(), QStringLiteral("搜  索")));

    auto* list = waitForTop<DaiJiaSearchListViewController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("车型列表"));
    // For a drop-off the city label shows the destination district and the point label the
    // airport, the reverse of the order in which the form was filled.
    EXPECT_EQ(list->cityLabel()->text(), QStringLiteral("上海浦东新区"));
    EXPECT_EQ(list->pointLabel()->text(), QStringLiteral("上海虹桥国际机场"));
    EXPECT_TRUE(list->indicatorView()->isStarting());
    ASSERT_TRUE(rowsShown(list));
    EXPECT_TRUE(list->isRTSearching());
    EXPECT_EQ(list->progressTipLabel()->text(), QStringLiteral("正在进行实时搜索"));
    // Paging below needs a second page to fetch.
    ASSERT_GE(list->daijiaDriveModel()->totalPageCount(), 2);
    // Kept as the yardstick for two later checks: page 2 must bring the list above this size, and
    // the fresher prices must bring it back to exactly this size.
    const int firstPage = static_cast<int>(list->allDaijiaDriveCar().size());
    // The drop-off promotion opens its page on the stand-in.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->activotyBtn()->isVisible(); }, 10000));
    ASSERT_NE(list->urlWebView(), nullptr);
    EXPECT_EQ(list->urlWebView()->url().path(), QStringLiteral("/activity/ad/ad2.html"));
    list->closeActivityView();

    // Page 2 is added to page 1.
    EndToEndSteps::pullPastTheEnd(list->tableView());
    // Asking for one row more than page 1 held makes the wait last until page 2 has been added, as
    // page 1 alone would satisfy the default.
    ASSERT_TRUE(rowsShown(list, firstPage + 1));
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(listed().value(1).queryItemValue(QStringLiteral("pg")), QStringLiteral("2"));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), list->allDaijiaDriveCar().size());

    // The prompt, then the fresher prices from page 1.
    ASSERT_TRUE(TestSupport::waitUntil([] { return qobject_cast<CustomAlertView*>(UIAlertView::topAlert()); }, 10000));
    // Counted before the prompt is accepted, so that exactly one new page request can be tied to
    // the tap.
    const int beforeFresh = static_cast<int>(listed().size());
    UIAlertView::topAlert()->tapButtonAtIndex(1);
    ASSERT_TRUE(rowsShown(list));
    EXPECT_EQ(list->progressTipLabel()->text(), QStringLiteral("已为您更新为最新价格"));
    ASSERT_EQ(listed().size(), beforeFresh + 1);
    EXPECT_EQ(listed().last().queryItemValue(QStringLiteral("pg")), QStringLiteral("1"));
    // The fresh page 1 replaces the rows of both pages and is not added to them.
    EXPECT_EQ(list->allDaijiaDriveCar().size(), firstPage);

    // Seven seats, automatic: every row is such a car, from page 1.
    QTest::mouseClick(ViewControllerExt::obtainNavRightButton(list), Qt::LeftButton);
    auto* filters = waitForTop<DaijiaFilterViewController>();
    ASSERT_NE(filters, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return filters->tbContents()->numberOfRowsInSection(0) > 0; }, 10000));
    // The gear group is on show when the filters open. The seats button must be pressed before the
    // next check, which would otherwise search the gear rows for the seat title.
    check(filters, QStringLiteral("自动档/AT"));
    filters->btSeats()->sendActionsForControlEvents(UIControl::TouchUpInside);
    check(filters, QStringLiteral("7座"));
    const int beforeFilter = static_cast<int>(listed().size());
    filters->actionFilterDone();
    ASSERT_EQ(waitForTop<DaiJiaSearchListViewController>(), list);
    // The unfiltered rows are still in the list at this point, so rowsShown() alone could pass at
    // once. Waiting for the new request first avoids reading them.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return listed().size() > beforeFilter; }));
    ASSERT_TRUE(rowsShown(list));
    const QUrlQuery filtered = listed().last();
    EXPECT_EQ(filtered.queryItemValue(QStringLiteral("s")), QStringLiteral("7"));
    EXPECT_EQ(filtered.queryItemValue(QStringLiteral("g")), QStringLiteral("AT"));
    EXPECT_EQ(filtered.queryItemValue(QStringLiteral("pg")), QStringLiteral("1"));
    // rowsShown() has made sure there is at least one row, so this loop cannot pass by being
    // empty.
    for (const auto& group : list->allDaijiaDriveCar()) {
        const auto quote = group->daijiapriorityQuotationInfo();
        EXPECT_EQ(quote->seats(), QStringLiteral("7")) << quote->carName().toStdString();
        EXPECT_EQ(quote->isAuto(), QStringLiteral("AT")) << quote->carName().toStdString();
    }

    // A car opens its quotes.
    const auto car = list->allDaijiaDriveCar().first();
    EndToEndSteps::tapRow(list->tableView(), {0, 0});
    auto* quotes = waitForTop<DaijiaPriceViewController>();
    ASSERT_NE(quotes, nullptr);
    EXPECT_EQ(quotes->title(), QStringLiteral("车型报价"));
    EXPECT_EQ(quotes->daijiaDriveInfo(), car);
    EXPECT_EQ(quotes->requestParam(), list->requestParam());
    EXPECT_TRUE(quotes->lblCarName()->text().contains(car->daijiapriorityQuotationInfo()->carName()));

    // The next drop-off search starts with the kept filters and no real-time search.
    const int searches = static_cast<int>(EndToEndSteps::logged(standin, kDropOffGo).size());
    navigation->popToRootViewControllerAnimated(false);
    app.home->launchSongji();
    auto* again = waitForTop<UnderAirportViewController>();
    ASSERT_NE(again, nullptr);
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(again->view(), QStringLiteral("搜  索")));
    auto* kept = waitForTop<DaiJiaSearchListViewController>();
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(rowsShown(kept));
    EXPECT_NE(kept->model(), nullptr);
    EXPECT_EQ(listed().last().queryItemValue(QStringLiteral("s")), QStringLiteral("7"));
    EXPECT_EQ(listed().last().queryItemValue(QStringLiteral("g")), QStringLiteral("AT"));
    // Nothing real-time ran, and the bar says only what did; tapped, it searches.
    EXPECT_EQ(kept->progressTipLabel()->text(), QStringLiteral("已应用保存的筛选，点击实时搜索"));
    // An absence is being checked, so the barrier comes before the log is read.
    ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, 10000));
    EXPECT_EQ(EndToEndSteps::logged(standin, kDropOffGo).size(), searches);
    TestSupport::savePicture(&app.window, QStringLiteral("chauffeur_list_kept_filters_bar"));
    kept->progressRefreshBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return EndToEndSteps::logged(standin, kDropOffGo).size() == searches + 1; }, 10000));
    EXPECT_EQ(kept->progressTipLabel()->text(), QStringLiteral("正在进行实时搜索"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !kept->isRTSearching(); }, 10000));
    EXPECT_EQ(kept->progressTipLabel()->text(), QStringLiteral("实时数据已更新，点击查看实时数据"));
    // The finished search may or may not have put up its prompt by now. Button 0 closes it without
    // taking the update, which was button 1 above.
    if (UIAlertView* prompt = UIAlertView::topAlert())
        prompt->tapButtonAtIndex(0);
}

// The button is already hidden before the promotion is answered, so the test waits for the request
// to be logged before it looks at the button.
TEST_F(ChauffeurListEndToEndTest, WeddingCarsHaveNoBarAndARefusedPromotionHidesItsButton)
{
    HomeWindow app;
    navigation = app.navigation;
    app.home->launchWedding();
    auto* form = waitForTop<WeddingViewController>();
    ASSERT_NE(form, nullptr);
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(form->view(), QStringLiteral("搜  索")));
    auto* list = waitForTop<DaiJiaSearchListViewController>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(rowsShown(list));
    EXPECT_FALSE(list->progressContainerView()->isVisible());
    EXPECT_TRUE(EndToEndSteps::logged(standin, QStringLiteral("/Interface/v120906/WeddingChauffeurGo.php")).isEmpty());
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return !EndToEndSteps::logged(standin, QStringLiteral("/activity/v130423/Activity.php")).isEmpty(); }));
    // The log shows that the request arrived, not that the app has handled the reply. These 200 ms
    // give it time to do so, as a button wrongly shown would appear after that.
    TestSupport::spin(200);
    EXPECT_FALSE(list->activotyBtn()->isVisible());
}

} // namespace
