#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "OverseasCarService.h"
#include "PinnedClock.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "core/ui/ActionSheetPicker.h"
#include "core/ui/CheckboxView.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "overseas/CityOutLandViewController.h"
#include "overseas/CountryViewController.h"
#include "overseas/FiltersWViewController.h"
#include "overseas/InquireOViewController.h"
#include "overseas/OrderWViewController.h"
#include "overseas/PointOutLandViewController.h"
#include "overseas/SearchListCellW.h"
#include "overseas/SearchListWViewController.h"
#include "overseas/models/MVTSearchListWModel.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{

class OverseasSearchEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        EndToEndSteps::freshAppOn(standin, QDate(2025, 9, 20));
    }
    void TearDown() override { EndToEndSteps::closeApp(); }

    // Reads the navigation member, which is null until the test has taken it from its HomeWindow.
    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(navigation); }
    // The picker of that class on top: the row of that name once the list is there.
    template <class Picker> void pick(const QString& name)
    {
        auto* picker = waitForTop<Picker>();
        // A failed ASSERT leaves only this helper, not the test. The caller's next check, that the
        // form is on top again, is what stops the test then.
        ASSERT_TRUE(picker && EndToEndSteps::listShown());
        EndToEndSteps::expectHeadersOnlyOverRows(picker->tableView());
        EndToEndSteps::tapRow(picker->tableView(), EndToEndSteps::firstRowOf(picker, name));
    }
    static QString places(const InquireOViewController* form)
    {
        QStringList texts;
        // Pick-up country, city and point, then the same three for the return, joined by "|" so
        // that one comparison covers all six.
        for (UILabel* label : {form->rentCountryLabel(), form->rentCityLabel(), form->rentPiontLabel(),
                 form->returnCountryLabel(), form->returnCityLabel(), form->returnPiontLabel()})
            texts << label->text();
        return texts.join(QLatin1Char('|'));
    }

    // Declared first, so the clock is pinned before the other members are built and released after
    // they are gone. The date is the one given to freshAppOn, and the default dates checked in the
    // test follow from it.
    PinnedClock pin{QDate(2025, 9, 20)};
    StandinServer standin;
    UINavigationController* navigation = nullptr;
};

TEST_F(OverseasSearchEndToEndTest, FromTheHomeScreenToTheBookingOfAFilteredCarAndTheSameFormAgain)
{
    HomeWindow app;
    navigation = app.navigation;
    app.home->launchWorldRental();
    auto* form = waitForTop<InquireOViewController>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->rentCountryLabel()->text(), QStringLiteral("美国"));
    EXPECT_EQ(form->rentCityLabel()->text(), QStringLiteral("选择取车城市"));
    // With the clock at 2025-09-20 the form offers a pick-up one month ahead, and a return five
    // days after that.
    EXPECT_EQ(form->selectedRentDate()->dateString(), QStringLiteral("2025-10-20"));
    EXPECT_EQ(form->selectedReturnDate()->dateString(), QStringLiteral("2025-10-25"));
    EXPECT_EQ(form->rentTimeLabel()->text(), QStringLiteral("10:00"));

    // Pick-up: Los Angeles, its airport.
    EndToEndSteps::tap(form->rentCityLabel());
    pick<CityOutLandViewController>(QStringLiteral("洛杉矶"));
    // The pointer is compared, not just the class: the picker has to go back to the form that
    // opened it, or the choices made so far would be on another object.
    ASSERT_EQ(waitForTop<InquireOViewController>(), form);
    EndToEndSteps::tap(form->rentPiontLabel());
    pick<PointOutLandViewController>(QStringLiteral("洛杉矶机场"));
    ASSERT_EQ(waitForTop<InquireOViewController>(), form);

    // One way: the United States again, San Francisco, its downtown store.
    EndToEndSteps::tap(form->isOffsiteCBox());
    // The return choices below only make sense with the one-way switch on, so the test ends here
    // if the tap did not take.
    ASSERT_TRUE(form->isOff());
    EndToEndSteps::tap(form->returnCountryLabel());
    pick<CountryViewController>(QStringLiteral("美国"));
    ASSERT_EQ(waitForTop<InquireOViewController>(), form);
    EndToEndSteps::tap(form->returnCityLabel());
    pick<CityOutLandViewController>(QStringLiteral("旧金山"));
    ASSERT_EQ(waitForTop<InquireOViewController>(), form);
    EndToEndSteps::tap(form->returnPiontLabel());
    pick<PointOutLandViewController>(QStringLiteral("旧金山市区门店"));
    ASSERT_EQ(waitForTop<InquireOViewController>(), form);
    // The labels do not simply repeat the tapped rows: 洛杉矶机场 is shown by its English name, and a
    // return country equal to the pick-up one is shown as 同取车国家.
    EXPECT_EQ(
        places(form), QStringLiteral("美国|洛杉矶|Los Angeles Airport (LAX)|同取车国家|旧金山|San Francisco Downtown"));

    // A pick-up day puts the return two days later; a pick-up time is the return time too.
    EndToEndSteps::tap(form->rentDayLabel());
    EndToEndSteps::pickDay(navigation, QDate(2025, 10, 22));
    ASSERT_EQ(waitForTop<InquireOViewController>(), form);
    // The return was 2025-10-25 and moves to the 24th, two days after the new pick-up on the 22nd.
    EXPECT_EQ(form->selectedReturnDate()->dateString(), QStringLiteral("2025-10-24"));
    EndToEndSteps::tap(form->rentTimeLabel());
    TimeActionSheetPicker* times = form->timeActionSheetPicker();
    ASSERT_TRUE(times->isShowing());
    // The time is set on the sheet directly, then its Done button is found by tag and passed to
    // itemClicked, which makes the sheet hand the choice to the form.
    times->setSelectedTime(QStringLiteral("09:00"));
    times->itemClicked(qobject_cast<UIButton*>(ViewExt::viewWithTag(times->toolbar(), ActionSheetPicker::kDoneTag)));
    EXPECT_EQ(form->returnTimeLabel()->text(), QStringLiteral("09:00"));

    // The search, with the button scrolled into sight.
    ScrollViewExt::scrollToBottom(form->scrollView(), false);
    EndToEndSteps::tap(form->search());
    auto* list = waitForTop<SearchListWViewController>();
    ASSERT_NE(list, nullptr);
    // The list screen is on top before its cars have arrived, so the wait is for the data, for up
    // to ten seconds.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !list->workData().isEmpty(); }, 10000));
    const QList<QUrlQuery> searches = EndToEndSteps::logged(standin, MVTSearchListWModel::listPath());
    ASSERT_EQ(searches.size(), 1);
    const QUrlQuery& query = searches.first();
    // The pick-up store travels as its id, 1011, but the drop-off store as its name. Each moment
    // is split in two, the date under _0 and the time under _1.
    const QList<std::pair<const char*, const char*>> sent{{"region", "10158"}, {"city", "101"}, {"pickup", "1011"},
        {"dropoff_region", "10158"}, {"dropoff_city", "102"}, {"dropoff", "San Francisco Downtown"},
        {"from_date_0", "2025-10-22"}, {"from_date_1", "09:00"}, {"to_date_0", "2025-10-24"}, {"to_date_1", "09:00"}};
    for (const auto& [key, value] : sent)
        EXPECT_EQ(query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded), QString::fromUtf8(value)) << key;
    const int clid = list->listModel()->clid();
    EXPECT_EQ(
        standin.overseasCars().searchOf(clid).queryItemValue(QStringLiteral("dropoff_city")), QStringLiteral("102"));
    EXPECT_EQ(list->lblCarCount()->text(), QStringLiteral("相关车辆%1辆").arg(list->listModel()->carCount()));
    // No car's name runs under its gift.
    int gifts = 0;
    for (UITableViewCell* cell : list->tableView()->visibleCells()) {
        auto* row = qobject_cast<SearchListCellW*>(cell);
        if (!row || row->giftImage()->isHidden())
            continue;
        ++gifts;
        // The name's right edge may touch the gift's left edge but not pass it.
        EXPECT_LE(ViewExt::maxX(row->name()), ViewExt::x(row->giftImage())) << row->name()->text().toStdString();
    }
    // Cells without a gift are skipped above, so at least one must have been measured for the loop
    // to prove anything.
    EXPECT_GT(gifts, 0);

    // Price twice: the dearest first.
    EndToEndSteps::tap(list->priceBtn());
    EndToEndSteps::tap(list->priceBtn());
    // The icon tells the direction: after the second tap it must be the one for falling prices.
    EXPECT_EQ(list->priceBtn()->imageForState(UIControlStateNormal).toImage(),
        ImageLibrary::imageNamed(SearchListWViewController::sortDownImage()).toImage());
    const auto workData = list->workData();
    // Compares the two ends of the list, and equal prices pass.
    EXPECT_GE(CarInfoWModel::text(workData.first()->price_rmb()).toDouble(),
        CarInfoWModel::text(workData.last()->price_rmb()).toDouble());

    // Automatic cars only, or cars that do not say.
    EndToEndSteps::tap(list->filterBtn());
    auto* filters = waitForTop<FiltersWViewController>();
    ASSERT_NE(filters, nullptr);
    EndToEndSteps::tapRow(filters->tableView(), {1, 1});
    // Section 1 of the table is entry 1 of the filters' data, so the tapped row has to show up as
    // that entry's chosen option.
    EXPECT_EQ(filters->workData().at(1)->obtainOptionName(), QStringLiteral("自动档"));
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(filters->view(), QStringLiteral("确定")));
    ASSERT_EQ(waitForTop<SearchListWViewController>(), list);
    ASSERT_FALSE(list->workData().isEmpty());
    // Strictly fewer: the filter must have removed at least one car from the shown list, while
    // sourceData keeps the full one.
    EXPECT_LT(list->workData().size(), list->sourceData().size());
    for (const auto& car : list->workData()) {
        // An invalid QVariant means the car does not state its gearbox; such cars stay in the
        // list.
        const QVariant gearbox = car->transmission();
        EXPECT_TRUE(!gearbox.isValid() || CarInfoWModel::text(gearbox) == QStringLiteral("自动档"))
            << CarInfoWModel::text(car->name()).toStdString();
    }
    // Lets the event loop run briefly so that pending layout and painting are done before the
    // picture is taken.
    TestSupport::spin(100);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_overseas_car_list_filtered"));

    // A car: its booking.
    const std::shared_ptr<CarInfoWModel> chosen = list->workData().first();
    EndToEndSteps::tapRow(list->tableView(), {0, 0});
    auto* order = waitForTop<OrderWViewController>();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->clid(), clid);
    EXPECT_EQ(order->carId(), chosen->carId());
    EXPECT_EQ(order->site(), CarInfoWModel::text(chosen->site()));
    EXPECT_EQ(order->countryId(), QStringLiteral("10158"));

    // Home, and the overseas entry again: the same choices, the switch on.
    navigation->popToRootViewControllerAnimated(false);
    app.home->launchWorldRental();
    auto* again = waitForTop<InquireOViewController>();
    ASSERT_NE(again, nullptr);
    // A different form object, so the choices checked below cannot simply be left over in the
    // widgets of the first one.
    EXPECT_NE(again, form);
    EXPECT_EQ(places(again),
        QStringLiteral("美国|洛杉矶|Los Angeles Airport (LAX)|同取车国家|旧金山|San Francisco Downtown"));
    EXPECT_TRUE(again->isOffsiteCBox()->isSelected());
    EXPECT_EQ(again->selectedRentDate()->dateString(), QStringLiteral("2025-10-22"));
    EXPECT_EQ(again->rentTimeLabel()->text(), QStringLiteral("09:00"));
}

} // namespace
