#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "PinnedClock.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "chauffeur/AirportViewController.h"
#include "chauffeur/CityAirportController.h"
#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/DailyChauffeurListViewController.h"
#include "chauffeur/WeddingViewController.h"
#include "chauffeur/models/WeddingModel.h"
#include "core/flow/FlowRouter.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{

// Day offsets count from here, so addDays(10) is 2026-03-20 on any run.
const QDate kChauffeurFormsEndToEndToday(2026, 3, 10);

class ChauffeurFormsEndToEndTest : public ::testing::Test
{
protected:
    // The server has to be up before the app is pointed at it. A fatal failure here makes the test
    // body be skipped.
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        EndToEndSteps::freshAppOn(standin, kChauffeurFormsEndToEndToday);
    }
    void TearDown() override
    {
        EndToEndSteps::closeApp();
        FlowRouter::shared().clear();
    }

    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(navigation); }
    // The second list is filled after a city is tapped, so this has to hold before its rows are
    // read or tapped.
    static bool subListShown(CityInLandViewController* picker)
    {
        return TestSupport::waitUntil([picker] { return !picker->isSubTableLoading(); }, 10000);
    }
    static void pressDone(ActionSheetPicker* sheet)
    {
        // Hands the sheet its own Done button, found by tag, as if the toolbar had reported the
        // tap.
        sheet->itemClicked(
            qobject_cast<UIButton*>(ViewExt::viewWithTag(sheet->toolbar(), ActionSheetPicker::kDoneTag)));
    }
    void search(DaiJiaSearchFormController* form)
    {
        // The title must match the button exactly, including the two spaces between the
        // characters.
        EndToEndSteps::tap(EndToEndSteps::buttonTitled(form->view(), QStringLiteral("搜  索")));
    }
    // The requests of the path whose query holds the pair.
    int seen(const QString& path, const QString& key, const QString& value)
    {
        // Counts over the server's log since the test began, so a repeated request shows up as 2
        // and a cached answer leaves the count alone.
        int count = 0;
        for (const QUrlQuery& query : EndToEndSteps::logged(standin, QStringLiteral("/Interface/v120906/") + path))
            count += query.queryItemValue(key) == value ? 1 : 0;
        return count;
    }

    // Members are built in this order and destroyed in reverse, so the date is pinned before the
    // server exists and stays so until it is gone.
    PinnedClock pin{kChauffeurFormsEndToEndToday};
    StandinServer standin;
    // Belongs to the HomeWindow inside the test body. It has to be set before waitForTop() is
    // used, and it is no longer usable in TearDown, when that window is gone.
    UINavigationController* navigation = nullptr;
};

TEST_F(ChauffeurFormsEndToEndTest, FromTheHomeScreenThroughEachFormToTheQuoteList)
{
    HomeWindow app;
    navigation = app.navigation;

    // Pick-up: another airport, which empties the destination.
    app.home->launchJieji();
    auto* pickUp = waitForTop<AirportViewController>();
    ASSERT_NE(pickUp, nullptr);
    EXPECT_EQ(pickUp->isRentCityLabel()->text(), QStringLiteral("上海浦东国际机场"));
    EXPECT_EQ(pickUp->isReturnCityLabel()->text(), QStringLiteral("上海宝山区"));
    EndToEndSteps::tap(pickUp->isRentCityLabel());
    auto* airports = waitForTop<CityAirportController>();
    ASSERT_TRUE(airports && EndToEndSteps::listShown() && subListShown(airports));
    EXPECT_EQ(airports->title(), QStringLiteral("抵达机场"));
    // The picker opens with the form's present airport already selected in its second list.
    ASSERT_TRUE(airports->subSelectedPath().has_value());
    EXPECT_EQ(airports->obtainAirportsNameForRow(airports->subSelectedPath()->row), QStringLiteral("上海浦东国际机场"));
    EndToEndSteps::tapRow(airports->tableView(), EndToEndSteps::firstRowOf(airports, QStringLiteral("北京")));
    ASSERT_TRUE(subListShown(airports));
    ASSERT_EQ(airports->obtainAirportsNameForRow(0), QStringLiteral("北京首都国际机场"));
    EndToEndSteps::tapRow(airports->subTable(), {0, 0});
    // The same form object must come back to the top, changed by the picker, and not a new one.
    ASSERT_EQ(waitForTop<AirportViewController>(), pickUp);
    EXPECT_EQ(pickUp->isRentCityLabel()->text(), QStringLiteral("北京首都国际机场"));
    EXPECT_EQ(pickUp->isReturnCityLabel()->text(), QStringLiteral("选择下车点"));
    // With the placeholder still in the destination row, the search stops at an alert. It is
    // dismissed before the next taps.
    search(pickUp);
    ASSERT_NE(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("请选择下车点"));
    UIAlertView::topAlert()->tapButtonAtIndex(0);

    // The destination, the day and the time; then the search.
    EndToEndSteps::tap(pickUp->isReturnCityLabel());
    auto* area = waitForTop<CityInLandViewController>();
    ASSERT_TRUE(area && EndToEndSteps::listShown());
    EXPECT_EQ(area->title(), QStringLiteral("下车地区"));
    EndToEndSteps::tapRow(area->tableView(), EndToEndSteps::firstRowOf(area, QStringLiteral("北京")));
    ASSERT_TRUE(subListShown(area));
    EndToEndSteps::expectHeadersOnlyOverRows(area->subTable());
    TestSupport::savePicture(&app.window, QStringLiteral("ChauffeurForms-districts-without-empty-groups"));
    MVTRegionModel* districts = area->subRegionModel();
    // The district is looked up by name because its group and row depend on how the model groups
    // the districts. The outer loop ends once a match is found.
    std::optional<IndexPath> chaoyang;
    for (int section = 0; section < districts->obtainGroupCount() && !chaoyang; ++section) {
        const QList<Region> regions = districts->obtainRegionAryAtIndex(section);
        for (int row = 0; row < regions.size(); ++row) {
            if (regions.at(row).name() == QStringLiteral("朝阳区"))
                chaoyang = IndexPath{section, row};
        }
    }
    ASSERT_TRUE(chaoyang.has_value());
    EndToEndSteps::tapRow(area->subTable(), *chaoyang);
    ASSERT_EQ(waitForTop<AirportViewController>(), pickUp);
    EXPECT_EQ(pickUp->isReturnCityLabel()->text(), QStringLiteral("北京朝阳区"));
    EndToEndSteps::tap(pickUp->rentDayLabel());
    EndToEndSteps::pickDay(navigation, kChauffeurFormsEndToEndToday.addDays(10));
    ASSERT_EQ(waitForTop<AirportViewController>(), pickUp);
    EndToEndSteps::tap(pickUp->isTimeLabel());
    TimeActionSheetPicker* times = pickUp->timeActionSheetPicker();
    ASSERT_TRUE(times->isShowing());
    times->setSelectedTime(QStringLiteral("09:30"));
    pressDone(times);
    search(pickUp);
    auto* quotes = waitForTop<DaiJiaSearchListViewController>();
    ASSERT_NE(quotes, nullptr);
    EXPECT_EQ(quotes->daijiaTyId, QStringLiteral("6"));
    EXPECT_EQ(quotes->isRentCityId, 110100);
    EXPECT_EQ(quotes->isRentCityAirId, 1);
    EXPECT_EQ(quotes->isRetunCityId, 110100);
    EXPECT_EQ(quotes->isRetunCityPointId, 110105);
    // Day and time arrive joined as one text, here 2026-03-20 09:30.
    EXPECT_EQ(quotes->daijiaDate,
        kChauffeurFormsEndToEndToday.addDays(10).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:30"));
    EXPECT_EQ(quotes->cityLabel()->text(), QStringLiteral("北京首都国际机场"));

    // The form shows the same search next time, from its file.
    navigation->popToRootViewControllerAnimated(false);
    // Drops the preferences held in memory, so the values shown next must have been written to
    // disk. This has to come before the form is launched again.
    SharedPreference::resetRegistryForTesting();
    app.home->launchJieji();
    auto* again = waitForTop<AirportViewController>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, pickUp);
    EXPECT_EQ(again->isRentCityLabel()->text(), QStringLiteral("北京首都国际机场"));
    EXPECT_EQ(again->isReturnCityLabel()->text(), QStringLiteral("北京朝阳区"));
    EXPECT_EQ(again->isTimeLabel()->text(), QStringLiteral("09:30"));
    EXPECT_EQ(again->selectedDate()->dateString(),
        kChauffeurFormsEndToEndToday.addDays(10).toString(QStringLiteral("yyyy-MM-dd")));

    // Daily hire for three days.
    navigation->popToRootViewControllerAnimated(false);
    app.home->launchDaijia();
    auto* daily = waitForTop<DailyChauffeurListViewController>();
    ASSERT_NE(daily, nullptr);
    // Two taps lead to 3, so the form starts at one day.
    EndToEndSteps::tap(daily->increaseDayBtn());
    EndToEndSteps::tap(daily->increaseDayBtn());
    EXPECT_EQ(daily->isDayTextField()->text(), QStringLiteral("3"));
    search(daily);
    quotes = waitForTop<DaiJiaSearchListViewController>();
    ASSERT_NE(quotes, nullptr);
    EXPECT_EQ(quotes->daijiaTyId, QStringLiteral("4"));
    EXPECT_EQ(quotes->daijiaCityId, QStringLiteral("310100"));
    EXPECT_EQ(quotes->daijiaCityPointId, 310113);
    EXPECT_EQ(quotes->daijiaDay, QStringLiteral("3"));
    // No time was picked on this form, and the 09:30 chosen for the pick-up must not carry over to
    // it.
    EXPECT_EQ(quotes->hour, QStringLiteral("10"));
    EXPECT_EQ(quotes->minute, QStringLiteral("00"));

    // A wedding car in red; the colours come once.
    navigation->popToRootViewControllerAnimated(false);
    app.home->launchWedding();
    auto* wedding = waitForTop<WeddingViewController>();
    ASSERT_NE(wedding, nullptr);
    // The second opening has to work from the colours already loaded. The request count on the
    // last line would be 2 if it asked again.
    for (int opening = 0; opening < 2; ++opening) {
        EndToEndSteps::tap(wedding->isColorLabel());
        ActionSheetPicker* sheet = wedding->sheetPicker();
        // On the first opening the sheet appears after the colours have arrived, so showing it is
        // waited for.
        ASSERT_TRUE(TestSupport::waitUntil([sheet] { return sheet->isShowing(); }, 10000));
        // The array is flat with two entries to a colour, so the row is the index halved: index 2
        // or 3 gives row 1.
        const int red = static_cast<int>(wedding->weddingModel()->weddArray().indexOf(QStringLiteral("红色"))) / 2;
        // A missing colour gives index -1, and -1 / 2 is 0 in C++, so requiring more than 0
        // catches that as well as a match in the first row.
        ASSERT_GT(red, 0);
        EXPECT_EQ(sheet->picker()->numberOfRowsInComponent(0), wedding->weddingModel()->weddArray().size() / 2);
        sheet->picker()->selectRow(red, 0, false);
        pressDone(sheet);
    }
    EXPECT_EQ(wedding->isColorLabel()->text(), QStringLiteral("红色"));
    search(wedding);
    quotes = waitForTop<DaiJiaSearchListViewController>();
    ASSERT_NE(quotes, nullptr);
    EXPECT_EQ(quotes->daijiaTyId, QStringLiteral("8"));
    EXPECT_EQ(quotes->daijiaColorId, 1);
    EXPECT_EQ(quotes->daiJiaColorName, QStringLiteral("红色"));

    // The city list was needed by both pickers but may be fetched just once, and likewise the
    // airports and districts of a city.
    EXPECT_EQ(seen("Cities.php", "lt", "6"), 1);
    EXPECT_EQ(seen("Airport.php", "cid", "310100"), 1);
    EXPECT_EQ(seen("Airport.php", "cid", "110100"), 1);
    EXPECT_EQ(seen("Districts.php", "cid", "110100"), 1);
    EXPECT_EQ(EndToEndSteps::logged(standin, QStringLiteral("/Interface/v120906/WeddingMainCarColor.php")).size(), 1);
}

} // namespace
