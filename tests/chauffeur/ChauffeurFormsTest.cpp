/*
 * Takes the four chauffeur search forms (airport pick-up, airport drop-off, daily hire and wedding
 * car) from their defaults through choices and checks to the quote list. A test opens a form on
 * the fixture's navigation stack, answers it through the callbacks its pickers use, then reads its
 * labels, its store or the screen now on top. The clock is pinned because the default day and the
 * six-hour rule go by Beijing time. A form loads its store when opened, so the stores are emptied
 * around each test, and reread() shows what has really reached a file.
 */
#include "PinnedClock.h"

#include "../places/RegionPickerFixture.h"
#include "chauffeur/AirportViewController.h"
#include "chauffeur/CityAirportController.h"
#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/DailyChauffeurListViewController.h"
#include "chauffeur/UnderAirportViewController.h"
#include "chauffeur/WeddingViewController.h"
#include "chauffeur/models/CityAirport.h"
#include "chauffeur/models/WeddingModel.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace
{

const QString kChauffeurFormsAirports = QStringLiteral("/Interface/v120906/Airport.php");
const QString kColours = QStringLiteral("/Interface/v120906/WeddingMainCarColor.php");
// One file for each form. A form with a further store needs its file listed here, or a search kept
// by one test comes back in the next.
const char* const kStores[]
    = {"airpref_movanta.plist", "unairpref_movanta.plist", "dailypref_movanta.plist", "weddingpref_movanta.plist"};

// The forms on a screen stack in Berlin, where Beijing is seven hours ahead: it is 16:01 of
// Tuesday 10 March 2026 in Beijing.
class ChauffeurFormsTest : public RegionPickerFixture
{
protected:
    void SetUp() override
    {
        RegionPickerFixture::SetUp();
        forgetStores();
        // Each entry joins a group, an id and a name. 上海 stands in two groups under the same id,
        // 310100.
        server.route("/Interface/v120906/Cities.php",
            LoopbackResponse::json(domesticReply({"Hot:110100:北京", "Hot:310100:上海", "S:310100:上海"})));
        server.route("/Interface/v120906/Districts.php",
            LoopbackResponse::json(domesticReply({"B:310113:宝山区", "C:110105:朝阳区"})));
        // The route goes by path alone, so each city gets these two airports. Tests tell the
        // cities apart by the query of the recorded request. Airport 3 is also the one the airport
        // forms choose on a first start.
        server.route(kChauffeurFormsAirports,
            LoopbackResponse::json(R"({"success":true,"data":[{"i":"3","n":"上海浦东国际机场"},)"
                                   R"({"i":"4","n":"上海虹桥国际机场"}]})"));
    }
    void TearDown() override
    {
        // Alerts belong to the whole process, and one left open would be taken for the next test's
        // topAlert().
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        IndicatorView::stopShared();
        forgetStores();
        RegionPickerFixture::TearDown();
    }
    // Files first, then the registry, so the next access builds a store that finds no file.
    // Removing the files alone would leave the values of a store that is already open in memory.
    static void forgetStores()
    {
        for (const char* name : kStores)
            QFile::remove(AppPaths::documentsFile(QString::fromLatin1(name)));
        SharedPreference::resetRegistryForTesting();
    }
    // What the store's file holds, read as after a restart.
    static SharedPreference* reread(SharedPreference* (*store)())
    {
        // Emptying the registry makes store() read its file anew, so values that were put but not
        // committed are missing from the result. A pointer fetched before this call no longer
        // stands for the store the forms use, so fetch it again.
        SharedPreference::resetRegistryForTesting();
        return store();
    }
    // Pushing makes the form appear, and that is when it loads its stored search or the defaults,
    // so stores and clock must be prepared before this call. Forms opened later lie on top of the
    // earlier ones.
    template <class Form> Form* open(Form* form)
    {
        navigation->pushViewController(form, false);
        return form;
    }
    // Moves the instant and leaves the local zone at Berlin: 16:01 in Beijing is 09:01 in Berlin.
    static void beijingNow(const QDate& day, const QTime& time)
    {
        PinnedClock::moveTo(QDateTime(day, time, QTimeZone("Asia/Shanghai")));
    }
    // Answers as the calendar would, through the form's callback, so no calendar screen is pushed.
    static void chooseDay(DaiJiaSearchFormController* form, const QString& day)
    {
        form->didSelectedHolidayDate(HolidayDate(day, QString()), 0);
    }
    // Setting the time on the picker is not enough; the form takes it over when the sheet reports
    // that it is done.
    static void chooseTime(DaiJiaSearchFormController* form, const QString& time)
    {
        form->timeActionSheetPicker()->setSelectedTime(time);
        form->actionSheetDone(form->timeActionSheetPicker());
    }
    // Empty when no alert shows, but also for an alert without a message. Where the difference
    // matters, compare topAlert() with null as well.
    static QString alertText()
    {
        UIAlertView* alert = UIAlertView::topAlert();
        return alert ? alert->message() : QString();
    }
    // Null while another screen is on top, so it also tells whether a search passed the form's
    // checks.
    DaiJiaSearchListViewController* list() const
    {
        return dynamic_cast<DaiJiaSearchListViewController*>(navigation->topViewController());
    }
    template <class Picker> Picker* pushed() const { return dynamic_cast<Picker*>(navigation->topViewController()); }
    // The form must be on the stack, since the loop ends only when it comes to the top.
    void popTo(UIViewController* form)
    {
        while (navigation->topViewController() != form)
            navigation->popViewControllerAnimated(false);
    }

    // 09:01 at UTC+1 is 16:01 at UTC+8. The gap shows up a form that uses local time: counted from
    // Berlin's clock, 22:00 would look 12 h 59 min ahead and pass the six-hour check that it has
    // to fail.
    PinnedClock pin{QDateTime(QDate(2026, 3, 10), QTime(9, 1), QTimeZone("Europe/Berlin")), "Europe/Berlin"};
};

TEST_F(ChauffeurFormsTest, AFirstStartShowsShanghaiAWeekAheadAtTen)
{
    // The four forms share this default: 10 March plus seven days is 17 March 2026, again a
    // Tuesday.
    const auto expectWeekAheadAtTen = [](DaiJiaSearchFormController* form) {
        EXPECT_EQ(form->selectedDate()->dateString(), "2026-03-17");
        EXPECT_EQ(form->rentDayLabel()->text(), "17");
        EXPECT_EQ(form->rentWeekLabel()->text(), "周二");
        EXPECT_EQ(form->rentMonthLabel()->text(), "03月");
        EXPECT_EQ(form->rentHolidyLabel()->text(), "");
        EXPECT_EQ(form->isTimeLabel()->text(), "10:00");
        EXPECT_FALSE(form->isFiltersBrand());
    };
    auto* pickUp = open(new AirportViewController("AirportViewController"));
    EXPECT_EQ(pickUp->title(), "接机");
    // 6 stands for pick-up and 7 for drop-off. The same number goes to the quote list as
    // daijiaTyId.
    EXPECT_EQ(pickUp->isAirportId(), "6");
    EXPECT_EQ(pickUp->selectedRentCity()->regionId(), "310100");
    EXPECT_EQ(pickUp->selectedRentCityAir(), "上海浦东国际机场");
    EXPECT_EQ(pickUp->isCityAirId(), 3);
    EXPECT_EQ(pickUp->selectedReturnCity()->regionId(), "310100");
    EXPECT_EQ(pickUp->selectedReturnPointCity()->regionId(), "310113");
    // The airport's name starts with its city, so it stands alone.
    EXPECT_EQ(pickUp->isRentCityLabel()->text(), "上海浦东国际机场");
    EXPECT_EQ(pickUp->isReturnCityLabel()->text(), "上海宝山区");
    expectWeekAheadAtTen(pickUp);
    TestSupport::savePicture(&window, "AirportViewController");

    auto* dropOff = open(new UnderAirportViewController);
    EXPECT_EQ(dropOff->title(), "送机");
    EXPECT_EQ(dropOff->isAirportId(), "7");
    // In a drop-off the airport is the return end and the district belongs to the rent end.
    // isReturnCityLabel() shows the place where the traveller is picked up all the same, so its
    // name does not tell which end it is.
    EXPECT_EQ(dropOff->selectedReturnCityAir()->regionId(), "3");
    EXPECT_EQ(dropOff->selectedRentPointCity()->name(), "宝山区");
    EXPECT_EQ(dropOff->isReturnCityLabel()->text(), "上海宝山区");
    expectWeekAheadAtTen(dropOff);

    auto* daily = open(new DailyChauffeurListViewController);
    EXPECT_EQ(daily->title(), "代驾日租");
    EXPECT_EQ(daily->isCityLabel()->text(), "上海宝山区");
    EXPECT_EQ(daily->isDayTextField()->text(), "1");
    EXPECT_EQ(daily->selectedDay(), "1");
    // The daily form also keeps the time in two parts, which must agree with the 10:00 on its
    // label.
    EXPECT_EQ(daily->hour(), "10");
    EXPECT_EQ(daily->minute(), "00");
    expectWeekAheadAtTen(daily);

    auto* wedding = open(new WeddingViewController);
    EXPECT_EQ(wedding->title(), "婚庆");
    EXPECT_EQ(wedding->isCityLabel()->text(), "上海");
    EXPECT_EQ(wedding->isColorLabel()->text(), "不限颜色");
    // Id 0 means that no colour is asked for.
    EXPECT_EQ(wedding->isColorId(), 0);
    expectWeekAheadAtTen(wedding);
}

TEST_F(ChauffeurFormsTest, AStoredSearchComesBackAsStoredWithoutDefaults)
{
    SharedPreference* store = SharedPreference::airMainSharedPreference();
    // putString() takes the value first and the key second. Just some fields are stored here: once
    // there is a stored search, missing fields stay empty and are not filled with Shanghai's
    // defaults.
    store->putString("110100", "上车城市Id");
    store->putString("北京", "上车城市名");
    store->putInt(7, "上车机场Id");
    store->putString("08:30", "时间");
    store->putBOOL(true, "筛选");
    store->commit();
    auto* pickUp = open(new AirportViewController);
    EXPECT_EQ(pickUp->selectedRentCity()->name(), "北京");
    EXPECT_EQ(pickUp->isCityAirId(), 7);
    // The airport's id was stored without its name, so the name is empty and the label falls back
    // to the city.
    EXPECT_EQ(pickUp->selectedRentCityAir(), "");
    EXPECT_FALSE(pickUp->selectedReturnCity().has_value());
    EXPECT_FALSE(pickUp->selectedReturnPointCity().has_value());
    EXPECT_EQ(pickUp->isRentCityLabel()->text(), "北京");
    EXPECT_EQ(pickUp->isReturnCityLabel()->text(), "");
    EXPECT_EQ(pickUp->isTimeLabel()->text(), "08:30");
    EXPECT_TRUE(pickUp->isFiltersBrand());

    // The daily form's time parts come as stored once a time is.
    SharedPreference* daily = SharedPreference::dailyMainSharedPreference();
    daily->putString("110100", "城市Id");
    daily->putString("08:30", "时间");
    // The hour is stored and the minute is not. The minute then stays empty and is not worked out
    // from 08:30.
    daily->putString("08", "时");
    daily->commit();
    auto* dailyForm = open(new DailyChauffeurListViewController);
    EXPECT_EQ(dailyForm->selectedCity()->regionId(), "110100");
    // The store held an id without a name, and the form keeps just that.
    EXPECT_EQ(dailyForm->selectedCity()->name(), "");
    EXPECT_FALSE(dailyForm->selectedPointCity().has_value());
    EXPECT_EQ(dailyForm->hour(), "08");
    EXPECT_EQ(dailyForm->minute(), "");
}

TEST_F(ChauffeurFormsTest, AStoredDayHoldsWhileItStartsTwoHoursAheadInBeijing)
{
    // A day counts from its midnight in Beijing. At 22:00 on 10 March the 11th starts in exactly
    // two hours and is kept; at 22:01 it starts in 1 h 59 min and gives way to the default, 17
    // March. The 10th itself began sixteen hours before 16:01, so it is replaced too.
    const struct {
        const char* stored;
        QTime now;
        const char* shown;
    } cases[] = {
        {"2026-03-10", QTime(16, 1), "2026-03-17"},
        {"2026-03-11", QTime(16, 1), "2026-03-11"},
        {"2026-03-11", QTime(22, 0), "2026-03-11"},
        {"2026-03-11", QTime(22, 1), "2026-03-17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + c.now.toString().toStdString());
        forgetStores();
        SharedPreference* store = SharedPreference::weddingMainSharedPreference();
        store->putString(QString::fromLatin1(c.stored), "日期");
        // The holiday name belongs to the stored day, so it has to go when the day is replaced.
        store->putString("春节", "周");
        store->commit();
        // The stored day is judged when the form opens, so the clock is moved first.
        beijingNow(QDate(2026, 3, 10), c.now);
        auto* wedding = open(new WeddingViewController);
        EXPECT_EQ(wedding->selectedDate()->dateString(), QString::fromLatin1(c.shown));
        const bool kept = QString::fromLatin1(c.shown) == QString::fromLatin1(c.stored);
        EXPECT_EQ(wedding->rentHolidyLabel()->text(), kept ? "春节" : "");
    }
}

TEST_F(ChauffeurFormsTest, EachFormReportsItsFirstFailingCheckAndStays)
{
    const QString tooEarly = QStringLiteral("请至少提前6小时订车");
    // make() opens a form and brings it into a state that fails one or more checks. The loop calls
    // it after forgetStores(), so it may plant stored values of its own. The message is the one
    // that must come first when several checks fail.
    struct Case {
        const char* name;
        std::function<DaiJiaSearchFormController*()> make;
        QString message;
    };
    // 22:00 today is 5 h 59 min ahead; tomorrow is in time.
    const Case cases[] = {
        {"pick-up: an airport city without airport, too early",
            [&] {
                auto* form = open(new AirportViewController);
                // The second argument is the kind of place: 7 is the airport's city, 10 the
                // airport, 8 the city at the other end and 9 its district. The empty airport and
                // the early hour are both wrong here, and the airport is told first.
                form->didSelectedRegion(Region("", ""), 10);
                chooseDay(form, "2026-03-10");
                chooseTime(form, "22:00");
                return form;
            },
            "请选择机场"},
        {"pick-up: too early without destination",
            [&] {
                auto* form = open(new AirportViewController);
                // A new airport city empties the destination but leaves the airport chosen before,
                // so the time is the first check to fail. With the next case this fixes the
                // pick-up's order: airport, time, destination.
                form->didSelectedRegion(Region("110100", "北京"), 7);
                chooseDay(form, "2026-03-10");
                chooseTime(form, "22:00");
                return form;
            },
            tooEarly},
        {"pick-up: in time without destination",
            [&] {
                auto* form = open(new AirportViewController);
                form->didSelectedRegion(Region("110100", "北京"), 7);
                return form;
            },
            "请选择下车点"},
        {"drop-off: a new airport empties the pick-up place, too early",
            [&] {
                auto* form = open(new UnderAirportViewController);
                // Choosing an airport empties the pick-up place, even when the airport itself is
                // empty. Place, time and airport are all wrong now, and the place is told first.
                form->didSelectedRegion(Region("", ""), 10);
                chooseDay(form, "2026-03-10");
                chooseTime(form, "22:00");
                return form;
            },
            "请选择上车点"},
        {"drop-off: too early without airport",
            [&] {
                auto* form = open(new UnderAirportViewController);
                // The airport has to be emptied before the place is filled in. The other way
                // round, the place would be emptied again and its own message would come first.
                form->didSelectedRegion(Region("", ""), 10);
                form->didSelectedRegion(Region("310100", "上海"), 8);
                form->didSelectedRegion(Region("310113", "宝山区"), 9);
                chooseDay(form, "2026-03-10");
                chooseTime(form, "22:00");
                return form;
            },
            tooEarly},
        {"drop-off: in time without airport",
            [&] {
                auto* form = open(new UnderAirportViewController);
                // With the place given and the default day a week off, the airport is the one
                // check left to fail.
                form->didSelectedRegion(Region("", ""), 10);
                form->didSelectedRegion(Region("310100", "上海"), 8);
                form->didSelectedRegion(Region("310113", "宝山区"), 9);
                return form;
            },
            "请选择机场"},
        {"daily: no days before a missing district or the time",
            [&] {
                // A stored city without a district stops the form from filling in 宝山区. Days,
                // district and time are then all wrong, and the days are told first.
                SharedPreference::dailyMainSharedPreference()->putString("110100", "城市Id");
                auto* form = open(new DailyChauffeurListViewController);
                form->isDayTextField()->setText("0");
                // Ends the typing, which is when the form takes the 0 over.
                form->hiddenTextField();
                chooseDay(form, "2026-03-10");
                chooseTime(form, "22:00");
                return form;
            },
            "请选择天数"},
        {"daily: a city without district even when too early",
            [&] {
                // The same stored city with the default of one day: the missing district is told
                // before the early time.
                SharedPreference::dailyMainSharedPreference()->putString("110100", "城市Id");
                auto* form = open(new DailyChauffeurListViewController);
                chooseDay(form, "2026-03-10");
                chooseTime(form, "22:00");
                return form;
            },
            "请选择地点"},
        {"daily: too early",
            [&] {
                // Nothing is stored, so the district is there by default and the time alone fails.
                auto* form = open(new DailyChauffeurListViewController);
                chooseDay(form, "2026-03-10");
                chooseTime(form, "22:00");
                return form;
            },
            tooEarly},
        {"wedding: too early",
            [&] {
                auto* form = open(new WeddingViewController);
                chooseDay(form, "2026-03-10");
                chooseTime(form, "22:00");
                return form;
            },
            tooEarly},
    };
    // Each round has to begin without stored values and without an alert from the round before, or
    // the message read would not be its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetStores();
        DaiJiaSearchFormController* form = c.make();
        form->actionDoSearching();
        EXPECT_EQ(alertText(), c.message);
        ASSERT_NE(UIAlertView::topAlert(), nullptr);
        EXPECT_EQ(UIAlertView::topAlert()->title(), "");
        // rfind() with position 0 asks whether the name begins with "wedding", so one case alone
        // saves the picture.
        if (c.message == tooEarly && std::string(c.name).rfind("wedding", 0) == 0)
            TestSupport::savePicture(&window, "ChauffeurSixHourAlert");
        UIAlertView::topAlert()->dismissWithClickedButtonIndex(0, false);
        EXPECT_EQ(navigation->topViewController(), form);
    }

    // Exactly six hours ahead is in time.
    forgetStores();
    // From 16:00 to 22:00 is six hours to the minute, which passes; the clock of the cases above
    // stood one minute later.
    beijingNow(QDate(2026, 3, 10), QTime(16, 0));
    auto* wedding = open(new WeddingViewController);
    chooseDay(wedding, "2026-03-10");
    chooseTime(wedding, "22:00");
    wedding->actionDoSearching();
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    ASSERT_NE(list(), nullptr);
}

TEST_F(ChauffeurFormsTest, TheAirportFormsHandTheirSearchOverAndKeepIt)
{
    auto* pickUp = open(new AirportViewController);
    // The order matters: kind 7 empties the other end, so the destination is filled in after it.
    pickUp->didSelectedRegion(Region("110100", "北京"), 7);
    pickUp->didSelectedRegion(Region("2", "北京首都国际机场"), 10);
    pickUp->didSelectedRegion(Region("110100", "北京"), 8);
    pickUp->didSelectedRegion(Region("110105", "朝阳区"), 9);
    chooseDay(pickUp, "2026-03-20");
    chooseTime(pickUp, "09:30");
    // Turns the filters on. It comes after the cities, because choosing another city switches them
    // off again.
    pickUp->isShai();
    pickUp->actionDoSearching();
    DaiJiaSearchListViewController* quotes = list();
    ASSERT_NE(quotes, nullptr);
    EXPECT_EQ(quotes->title(), "车型列表");
    EXPECT_EQ(quotes->daijiaTyId, "6");
    EXPECT_EQ(quotes->daijiaDate, "2026-03-20 09:30");
    EXPECT_EQ(quotes->selectedDate->dateString(), "2026-03-20");
    EXPECT_EQ(quotes->isRentCityId, 110100);
    EXPECT_EQ(quotes->daiJiaCity, "北京");
    EXPECT_EQ(quotes->daiJiaCityAir, "北京首都国际机场");
    EXPECT_EQ(quotes->isRentCityAirId, 2);
    // A pick-up has its airport at the rent end and its district at the return end, so the two
    // opposite ids are 0. The drop-off below is the mirror image, with a district at the rent end
    // and an airport at the return end.
    EXPECT_EQ(quotes->isRetunCityAirId, 0);
    EXPECT_EQ(quotes->isRetunCityId, 110100);
    EXPECT_EQ(quotes->daiJiaRentCity, "北京");
    EXPECT_EQ(quotes->isRetunCityPointId, 110105);
    EXPECT_EQ(quotes->isRentCityPointId, 0);
    EXPECT_EQ(quotes->daiJiaCityPointName, "朝阳区");
    EXPECT_EQ(quotes->hour, "");
    EXPECT_TRUE(quotes->isFiltersBrand);
    EXPECT_EQ(quotes->target(), pickUp);
    TestSupport::savePicture(&window, "DaiJiaSearchListViewController");
    // Read back from the file, so the search was really committed and would outlast a restart.
    SharedPreference* kept = reread(&SharedPreference::airMainSharedPreference);
    EXPECT_EQ(kept->obtainObject("上车机场Id"), QVariant(2));
    EXPECT_EQ(kept->obtainString("上车机场名"), "北京首都国际机场");
    EXPECT_EQ(kept->obtainString("下车城市地区Id"), "110105");
    EXPECT_EQ(kept->obtainString("日期"), "2026-03-20");
    EXPECT_EQ(kept->obtainString("时间"), "09:30");
    EXPECT_TRUE(kept->obtainBOOL("筛选"));

    // Each form has a store of its own, so the choices made for Beijing do not reach this one,
    // which starts from Shanghai's defaults.
    auto* dropOff = open(new UnderAirportViewController);
    chooseDay(dropOff, "2026-03-20");
    dropOff->actionDoSearching();
    quotes = list();
    ASSERT_NE(quotes, nullptr);
    EXPECT_EQ(quotes->daijiaTyId, "7");
    EXPECT_EQ(quotes->isRentCityId, 310100);
    EXPECT_EQ(quotes->isRetunCityAirId, 3);
    EXPECT_EQ(quotes->isRentCityAirId, 0);
    EXPECT_EQ(quotes->isRetunCityId, 310100);
    EXPECT_EQ(quotes->isRentCityPointId, 310113);
    EXPECT_EQ(quotes->isRetunCityPointId, 0);
    EXPECT_EQ(quotes->daiJiaCityAir, "上海浦东国际机场");
    EXPECT_EQ(quotes->daijiaDate, "2026-03-20 10:00");
    EXPECT_FALSE(quotes->isFiltersBrand);
    kept = reread(&SharedPreference::unairMainSharedPreference);
    EXPECT_EQ(kept->obtainObject("下车机场Id"), QVariant(3));
    EXPECT_EQ(kept->obtainString("上车城市地区名"), "宝山区");
}

TEST_F(ChauffeurFormsTest, TheDailyAndWeddingFormsHandTheirSearchOver)
{
    auto* daily = open(new DailyChauffeurListViewController);
    chooseDay(daily, "2026-03-20");
    // The button that is passed tells the direction, so this takes the days from 1 to 2.
    daily->changeRentDay(daily->increaseDayBtn());
    daily->actionDoSearching();
    DaiJiaSearchListViewController* quotes = list();
    ASSERT_NE(quotes, nullptr);
    // The type is 4 for daily hire and 8 for a wedding, next to 6 and 7 for the airport forms.
    EXPECT_EQ(quotes->daijiaTyId, "4");
    EXPECT_EQ(quotes->daijiaCityId, "310100");
    EXPECT_EQ(quotes->daiJiaCity, "上海");
    EXPECT_EQ(quotes->daijiaCityPointId, 310113);
    EXPECT_EQ(quotes->daiJiaCityPointName, "宝山区");
    EXPECT_EQ(quotes->daijiaDay, "2");
    EXPECT_EQ(quotes->hour, "10");
    EXPECT_EQ(quotes->minute, "00");
    EXPECT_EQ(quotes->daijiaDate, "2026-03-20 10:00");
    // Searching writes the days to the file, which the plus button alone does not do.
    EXPECT_EQ(reread(&SharedPreference::dailyMainSharedPreference)->obtainString("天数"), "2");

    auto* wedding = open(new WeddingViewController);
    chooseDay(wedding, "2026-03-21");
    // One chosen time reaches the list in two forms, as the parts 18 and 45 and inside the full
    // date text.
    chooseTime(wedding, "18:45");
    wedding->actionDoSearching();
    quotes = list();
    ASSERT_NE(quotes, nullptr);
    EXPECT_EQ(quotes->daijiaTyId, "8");
    EXPECT_EQ(quotes->daijiaCityId, "310100");
    EXPECT_EQ(quotes->daijiaColorId, 0);
    EXPECT_EQ(quotes->daiJiaColorName, "不限颜色");
    EXPECT_EQ(quotes->daijiaDay, "");
    EXPECT_EQ(quotes->hour, "18");
    EXPECT_EQ(quotes->minute, "45");
    EXPECT_EQ(quotes->daijiaDate, "2026-03-21 18:45");

    // The list's filter screen reaches the form while it is there, and the flag is kept.
    quotes->selectShai();
    EXPECT_TRUE(wedding->isFiltersBrand());
    EXPECT_TRUE(reread(&SharedPreference::weddingMainSharedPreference)->obtainBOOL("筛选"));
}

TEST_F(ChauffeurFormsTest, TheAirportFormsOpenTheirPickersOnTheCurrentChoiceAndTakeTheAnswers)
{
    auto* pickUp = open(new AirportViewController);
    pickUp->go2SelectRentCity();
    auto* airports = pushed<CityAirportController>();
    ASSERT_NE(airports, nullptr);
    EXPECT_EQ(airports->title(), "抵达机场");
    // Cities are kind 7 in the main table and airports kind 10 in the table beside it. The answers
    // return to didSelectedRegion() with these same kinds, so the numbers must match on both
    // sides.
    EXPECT_EQ(airports->regionType(), 7);
    EXPECT_EQ(airports->cityTp(), "6");
    EXPECT_TRUE(airports->shouldUseSubTable());
    // The picker opens on the form's present choice, city 310100 with airport 3.
    EXPECT_EQ(airports->selectedRegionId(), "310100");
    EXPECT_EQ(airports->subRegionType(), 10);
    EXPECT_EQ(airports->subCityTp(), "6");
    EXPECT_EQ(airports->subSelectedRegionId(), "3");
    popTo(pickUp);
    pickUp->go2SelectReturntCity();
    auto* area = pushed<CityInLandViewController>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->title(), "下车地区");
    EXPECT_EQ(area->regionType(), 8);
    // For the other end the tables are cities, kind 8, and districts, kind 9.
    EXPECT_EQ(area->subRegionType(), 9);
    EXPECT_EQ(area->selectedRegionId(), "310100");
    EXPECT_EQ(area->subSelectedRegionId(), "310113");
    popTo(pickUp);
    // Districts alone open nothing.
    pickUp->go2SelectReturnCityPoint();
    EXPECT_EQ(navigation->topViewController(), pickUp);

    // The same city again keeps the kept filters; the pick-up's other end starts afresh.
    pickUp->didSelectedRegion(Region("310100", "上海"), 7);
    EXPECT_TRUE(pickUp->isFiltersBrand());
    EXPECT_EQ(pickUp->isReturnCityLabel()->text(), "选择下车点");
    pickUp->didSelectedRegion(Region("110100", "北京"), 7);
    EXPECT_FALSE(pickUp->isFiltersBrand());
    pickUp->didSelectedRegion(Region("1", "北京首都国际机场"), 10);
    EXPECT_EQ(pickUp->isRentCityLabel()->text(), "北京首都国际机场");
    // The choice of a city is in the file although no search was made.
    EXPECT_EQ(reread(&SharedPreference::airMainSharedPreference)->obtainString("上车城市Id"), "110100");

    auto* dropOff = open(new UnderAirportViewController);
    dropOff->go2SelectReturntCity();
    ASSERT_NE(pushed<CityInLandViewController>(), nullptr);
    EXPECT_EQ(pushed<CityInLandViewController>()->title(), "上车地区");
    popTo(dropOff);
    // The two airport forms differ here. A new airport city leaves the drop-off's pick-up place
    // alone and the airport itself empties it, whereas the pick-up form empties its other end for
    // the city already.
    dropOff->didSelectedRegion(Region("110100", "北京"), 7);
    EXPECT_EQ(dropOff->isReturnCityLabel()->text(), "上海宝山区");
    dropOff->didSelectedRegion(Region("1", "北京首都国际机场"), 10);
    EXPECT_EQ(dropOff->isReturnCityLabel()->text(), "选择上车点");
    EXPECT_FALSE(dropOff->selectedReturnCity().has_value());
    dropOff->go2SelectRentCity();
    ASSERT_NE(pushed<CityAirportController>(), nullptr);
    EXPECT_EQ(pushed<CityAirportController>()->subSelectedRegionId(), "1");
    popTo(dropOff);
    TestSupport::savePicture(&window, "UnderAirportViewController");
}

TEST_F(ChauffeurFormsTest, TheDailyAndWeddingPickers)
{
    auto* daily = open(new DailyChauffeurListViewController);
    daily->go2SelectCity();
    auto* cities = pushed<CityInLandViewController>();
    ASSERT_NE(cities, nullptr);
    EXPECT_EQ(cities->title(), "用车地区");
    EXPECT_EQ(cities->regionType(), 7);
    EXPECT_EQ(cities->cityTp(), "4");
    EXPECT_TRUE(cities->shouldUseSubTable());
    // Districts are kind 9 in the daily form too, but their city is kind 7 here, where the airport
    // forms use 8.
    EXPECT_EQ(cities->subRegionType(), 9);
    EXPECT_EQ(cities->subCityTp(), "4");
    EXPECT_EQ(cities->selectedRegionId(), "310100");
    EXPECT_EQ(cities->subSelectedRegionId(), "310113");
    popTo(daily);
    daily->go2SelectCityPoint();
    auto* districts = pushed<CityInLandViewController>();
    ASSERT_NE(districts, nullptr);
    // Districts shown alone need their city, which reaches the picker through
    // sleReturnCountryId().
    EXPECT_EQ(districts->regionType(), 9);
    EXPECT_EQ(districts->sleReturnCountryId(), "310100");
    popTo(daily);
    // The form has Shanghai chosen, but the check goes by the arguments. Kind 9 without a city is
    // answered with an alert, and no picker is pushed.
    daily->willBeginSelectRegion(std::nullopt, std::nullopt, 9, std::nullopt, std::nullopt);
    EXPECT_EQ(alertText(), "请选择用车城市");
    EXPECT_EQ(navigation->topViewController(), daily);
    daily->didSelectedRegion(Region("110100", "北京"), 7);
    daily->didSelectedRegion(Region("110105", "朝阳区"), 9);
    EXPECT_EQ(daily->isCityLabel()->text(), "北京朝阳区");

    auto* wedding = open(new WeddingViewController);
    wedding->go2SelectCity();
    auto* weddingCities = pushed<CityInLandViewController>();
    ASSERT_NE(weddingCities, nullptr);
    EXPECT_EQ(weddingCities->title(), "用车城市");
    EXPECT_EQ(weddingCities->cityTp(), "8");
    // A wedding search has no district, so the cities stand alone without a second table.
    EXPECT_FALSE(weddingCities->shouldUseSubTable());
    popTo(wedding);
    wedding->didSelectedRegion(Region("110100", "北京"), 7);
    EXPECT_EQ(wedding->isCityLabel()->text(), "北京");
}

TEST_F(ChauffeurFormsTest, TheDaysNeverFallBelowOneAndAreKeptWhenTheTypingEnds)
{
    auto* daily = open(new DailyChauffeurListViewController);
    // One day is the least, so the minus button leaves the 1 as it is.
    daily->changeRentDay(daily->decreaseDayBtn());
    EXPECT_EQ(daily->isDayTextField()->text(), "1");
    for (int i = 0; i < 3; ++i)
        daily->changeRentDay(daily->increaseDayBtn());
    EXPECT_EQ(daily->isDayTextField()->text(), "4");
    EXPECT_EQ(daily->selectedDay(), "4");
    // The buttons change the form and not the file, so a store read anew has no days yet.
    EXPECT_EQ(reread(&SharedPreference::dailyMainSharedPreference)->obtainString("天数"), "");

    // isHiddenButton() shows while the field is being edited. hiddenTextField() ends the editing:
    // it hides the button, takes the typed 12 over into selectedDay() and writes it to the file.
    daily->textFieldDidBeginEditing(daily->isDayTextField());
    EXPECT_FALSE(daily->isHiddenButton()->isHidden());
    TestSupport::savePicture(&window, "DailyChauffeurListViewController");
    daily->isDayTextField()->setText("12");
    daily->hiddenTextField();
    EXPECT_TRUE(daily->isHiddenButton()->isHidden());
    EXPECT_EQ(daily->selectedDay(), "12");
    EXPECT_EQ(reread(&SharedPreference::dailyMainSharedPreference)->obtainString("天数"), "12");
}

TEST_F(ChauffeurFormsTest, TheColourPickerListsTheColoursOnceWithTheirSwatches)
{
    server.route(kColours,
        LoopbackResponse::json(R"({"success":true,"data":[)"
                               R"({"i":"5","n":"红色","cr":255,"cg":0,"cb":0},)"
                               R"({"i":"6","n":"白色","cr":255,"cg":255,"cb":255}]})"));
    auto* wedding = open(new WeddingViewController);
    ActionSheetPicker* sheet = wedding->sheetPicker();
    // The wedding form has its sheet from the start, unlike the pick-up form, whose sheet is null
    // before an airport list has come.
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->obtainTitle(), "主车颜色");
    EXPECT_FALSE(sheet->isShowing());
    wedding->go2SelectColor();
    EXPECT_TRUE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), "正在查询，请稍候...");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return sheet->isShowing(); }));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    // The reply holds two colours; the third row is 不限颜色, which comes first and lifts the colours
    // to rows 1 and 2.
    EXPECT_EQ(sheet->picker()->numberOfRowsInComponent(0), 3);
    TestSupport::savePicture(&window, "WeddingViewController");

    // Row 0 has no colour to show, so its label starts at 20. A swatch covers 15 to 35, and the
    // label beside it starts at 40.
    const struct {
        int row;
        bool swatch;
        qreal labelX;
        const char* name;
    } rows[] = {{0, false, 20, "不限颜色"}, {1, true, 40, "红色"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        // The caller owns the returned view, so each round holds it in a unique_ptr.
        std::unique_ptr<QWidget> view(
            wedding->pickerViewViewForRowForComponentReusingView(sheet->picker(), r.row, 0, nullptr));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->size(), QSize(280, 30));
        QWidget* swatch = view->findChild<QWidget*>("swatch");
        EXPECT_EQ(swatch->geometry(), QRect(15, 10, 20, 20));
        // The view is never put on screen, so isVisible() would be false for both rows. isHidden()
        // tells whether the swatch itself was hidden.
        EXPECT_EQ(swatch->isHidden(), !r.swatch);
        auto* label = view->findChild<UILabel*>();
        EXPECT_EQ(label->geometry(), QRectF(r.labelX, 5, 100, 30).toRect());
        EXPECT_EQ(label->text(), QString::fromUtf8(r.name));
    }
    // The rows run from 0 to 2, so 3 is the first one past the end and gives no view.
    EXPECT_EQ(wedding->pickerViewViewForRowForComponentReusingView(sheet->picker(), 3, 0, nullptr), nullptr);

    // Row 1 is the first colour of the reply, id 5, because of the extra row above it.
    sheet->picker()->selectRow(1, 0, false);
    wedding->actionCardSheetDone(sheet);
    EXPECT_EQ(wedding->isColorLabel()->text(), "红色");
    EXPECT_EQ(wedding->isColorId(), 5);
    SharedPreference* kept = reread(&SharedPreference::weddingMainSharedPreference);
    EXPECT_EQ(kept->obtainObject("颜色Id"), QVariant(5));
    EXPECT_EQ(kept->obtainString("颜色名"), "红色");

    // Opened again from the kept answer: each colour once, nothing sent.
    wedding->go2SelectColor();
    // If the second opening added the kept colours to those already listed, there would be 5 rows
    // instead of 3.
    EXPECT_EQ(sheet->picker()->numberOfRowsInComponent(0), 3);
    EXPECT_EQ(server.requestCount(kColours), 1);
}

TEST_F(ChauffeurFormsTest, AColourOrAirportListThatFailsIsToldAndChangesNothing)
{
    // When the server refuses, its own text is shown; when the connection is dropped there is no
    // such text, and the app's general message takes its place.
    const struct {
        const char* name;
        LoopbackResponse reply;
        const char* message;
    } cases[] = {
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"暂停服务"})"), "暂停服务"},
        {"no reply", LoopbackResponse::dropped(), "加载数据失败，请重新加载。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forgetLists();
        server.route(kColours, c.reply);
        server.route(kChauffeurFormsAirports, c.reply);
        auto* wedding = open(new WeddingViewController);
        wedding->go2SelectColor();
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }));
        EXPECT_EQ(alertText(), QString::fromUtf8(c.message));
        EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
        EXPECT_FALSE(wedding->sheetPicker()->isShowing());
        // Dismissed here so that the wait further down ends with the airport form's alert and not
        // with this one.
        UIAlertView::topAlert()->dismissWithClickedButtonIndex(0, false);

        auto* pickUp = open(new AirportViewController);
        pickUp->go2SelectRentCityAir();
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }));
        EXPECT_EQ(alertText(), QString::fromUtf8(c.message));
        EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
        // The sheet is made when a list has come, so after a failure there is still none.
        EXPECT_EQ(pickUp->sheetPicker(), nullptr);
        UIAlertView::topAlert()->dismissWithClickedButtonIndex(0, false);
    }
}

TEST_F(ChauffeurFormsTest, TheAirportListServesItsCityAndIsKeptInTheStore)
{
    auto* pickUp = open(new AirportViewController);
    pickUp->didSelectedRegion(Region("310100", "上海"), 8);
    pickUp->go2SelectRentCityAir();
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), "正在查询，请稍候...");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return pickUp->sheetPicker() && pickUp->sheetPicker()->isShowing(); }));
    // value(0) gives an empty request if none was sent, so the comparison fails in an orderly way.
    // The city goes out as cid and the form's type as lt, 6 for a pick-up and 7 for a drop-off.
    EXPECT_EQ(server.requestsTo(kChauffeurFormsAirports).value(0).queryValue("cid"), "310100");
    EXPECT_EQ(server.requestsTo(kChauffeurFormsAirports).value(0).queryValue("lt"), "6");
    ActionSheetPicker* sheet = pickUp->sheetPicker();
    EXPECT_EQ(sheet->obtainTitle(), "请选择城市机场");
    EXPECT_EQ(pickUp->pickerViewTitleForRowForComponent(sheet->picker(), 1, 0), "上海虹桥国际机场");
    // Two airports fill rows 0 and 1, so row 2 is past the end and its title is empty.
    EXPECT_EQ(pickUp->pickerViewTitleForRowForComponent(sheet->picker(), 2, 0), "");
    SharedPreference* kept = reread(&SharedPreference::airMainSharedPreference);
    // The list is kept flat, each id followed by its name, so two airports make four strings.
    EXPECT_EQ(
        kept->obtainObject("机场").toStringList(), QStringList({"3", "上海浦东国际机场", "4", "上海虹桥国际机场"}));
    EXPECT_EQ(kept->obtainString("上车城市Id"), "310100");

    sheet->picker()->selectRow(1, 0, false);
    // The airport is taken over when the sheet is done: row 1 is 上海虹桥国际机场, id 4.
    pickUp->actionCardSheetDone(sheet);
    EXPECT_EQ(pickUp->isCityAirLabel()->text(), "上海虹桥国际机场");
    EXPECT_EQ(pickUp->isCityAirId(), 4);

    // The held list serves its own city; another city's list is asked for.
    pickUp->go2SelectRentCityAir();
    EXPECT_EQ(server.requestCount(kChauffeurFormsAirports), 1);
    // The list in hand belongs to 310100, so after the change to 110100 it no longer serves and a
    // second request goes out.
    pickUp->didSelectedRegion(Region("110100", "北京"), 7);
    server.route(kChauffeurFormsAirports, LoopbackResponse::json(R"({"success":true,"data":[]})"));
    pickUp->go2SelectRentCityAir();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kChauffeurFormsAirports) == 2; }));
    EXPECT_EQ(server.requestsTo(kChauffeurFormsAirports).value(1).queryValue("cid"), "110100");
    // The stopped indicator tells that the empty answer has been taken in. Without this wait the
    // sheet could be ended while the old list still stood.
    ASSERT_TRUE(TestSupport::waitUntil([] { return !IndicatorView::sharedIndicatorView()->isStarting(); }));
    // An empty list chooses nothing.
    pickUp->actionCardSheetDone(sheet);
    // Neither the new city nor the empty list touched the airport, so id 4 from before is still
    // there.
    EXPECT_EQ(pickUp->isCityAirId(), 4);

    // The drop-off asks for the airports of where the traveller is picked up.
    auto* dropOff = open(new UnderAirportViewController);
    // Kind 8 is the pick-up city of this form, and the request has to carry it rather than the
    // default city, 310100.
    dropOff->didSelectedRegion(Region("440100", "广州"), 8);
    dropOff->go2SelectReturntAir();
    // Requests are counted over the whole test, so this one is the third and lies at index 2.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kChauffeurFormsAirports) == 3; }));
    EXPECT_EQ(server.requestsTo(kChauffeurFormsAirports).value(2).queryValue("cid"), "440100");
    EXPECT_EQ(server.requestsTo(kChauffeurFormsAirports).value(2).queryValue("lt"), "7");
}

TEST_F(ChauffeurFormsTest, AMemoryWarningKeepsTheFormAndTheNextAppearanceReadsTheStore)
{
    auto* daily = open(new DailyChauffeurListViewController);
    // Takes the days to 2 on the form alone; nothing has been written to the store yet.
    daily->changeRentDay(daily->increaseDayBtn());
    // On the warning the form puts its unsaved days into the store and marks itself as not yet
    // shown. The next appearance then loads from the store, and the 2 would be lost if it had not
    // been written first.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(NotificationCenter::kMemoryWarning));
    EXPECT_TRUE(daily->isFirstAppear());
    SharedPreference* store = SharedPreference::dailyMainSharedPreference();
    EXPECT_EQ(store->obtainString("天数"), "2");
    // A value the form has not seen. Reading 5 later proves that the form went back to the store
    // and did not show its own 2 again.
    store->putString("5", "天数");
    // Covering the form with another screen and popping back makes it appear again without being
    // built anew.
    navigation->pushViewController(new UIViewController, false);
    popTo(daily);
    EXPECT_EQ(daily->isDayTextField()->text(), "5");
    // The mark is cleared once the form has loaded, so later appearances do not count as the
    // first.
    EXPECT_FALSE(daily->isFirstAppear());
}

} // namespace
