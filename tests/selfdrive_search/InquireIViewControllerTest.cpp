/*
 * Checks the inquiry form for renting a car: what it offers at the start, how one choice moves
 * others, when a search may run, and how the located city and the last search are brought up. Two
 * stores are involved. The main store keeps the form and is written with each choice, while the
 * last-search store is written when the result list reports back through isSucess(). The form is
 * read from the stores as the screen opens, so a test fills them first. The clock is pinned and
 * the process runs in another time zone than Beijing, so a day taken from local time would come
 * out wrong.
 */
#include "selfdrive_search/InquireIViewController.h"

#include "PinnedClock.h"
#include "SearchScreenFixture.h"
#include "TestSupport.h"

#include "core/ui/CheckboxView.h"
#include "core/ui/CustomAlertView.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "places/CalendarViewController.h"
#include "places/CityInLandViewController.h"
#include "places/models/RegionType.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/UILabel.h"
#include "selfdrive_search/SearchListViewController.h"

#include <gtest/gtest.h>

namespace
{

// Moments are built in this zone explicitly, since the process zone would shift them by half a
// day.
const QTimeZone kBeijing(QByteArrayLiteral("Asia/Shanghai"));
// The process runs on New York time, twelve hours behind Beijing in September.
const QByteArray kDeviceZone = QByteArrayLiteral("America/New_York");

QDateTime beijing(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2025, month, day), QTime(hour, minute), kBeijing);
}

// The fields go in the order pick-up date, pick-up time, return date, return time. All are
// strings, so a swapped pair in an initialiser would still compile.
struct StoredForm {
    QString rentDate;
    QString rentTime;
    QString returnDate;
    QString returnTime;
};

// The clock is pinned by a member, so it holds before SetUp() begins and until after TearDown().
// Tests move it with PinnedClock::moveTo().
class InquireIViewControllerTest : public SearchScreenFixture
{
protected:
    // Beijing has passed midnight of the 21st; New York is still on the 20th.
    PinnedClock pin{beijing(9, 21, 1), kDeviceZone};

    InquireIViewController* open()
    {
        auto* screen = new InquireIViewController;
        navigation->pushViewController(screen, false);
        return screen;
    }
    static void store(const StoredForm& form)
    {
        SharedPreference* main = mainStore();
        // The value comes first and the key second. Pick-up and return get the same city, which
        // the form shows as "同取车地点" instead of a name.
        main->putString(QStringLiteral("321"), QStringLiteral("取车城市ID"));
        main->putString(QStringLiteral("杭州"), QStringLiteral("取车城市名"));
        main->putString(QStringLiteral("321"), QStringLiteral("还车城市ID"));
        main->putString(QStringLiteral("杭州"), QStringLiteral("还车城市名"));
        main->putString(form.rentDate, QStringLiteral("取车日期"));
        main->putString(form.rentTime, QStringLiteral("取车时间"));
        main->putString(form.returnDate, QStringLiteral("还车日期"));
        main->putString(form.returnTime, QStringLiteral("还车时间"));
        main->commit();
    }
    // A search from Beijing on 2025-08-01 09:00 to 2025-08-03 17:00 in the last-search store.
    static void storeLastSearch(const Region& returnCity, int companies)
    {
        SharedPreference* last = lastSearchStore();
        last->putString(QStringLiteral("1"), QStringLiteral("搜索取车城市ID"));
        last->putString(QStringLiteral("北京"), QStringLiteral("搜索取车城市名"));
        last->putString(returnCity.regionId(), QStringLiteral("搜索还车城市ID"));
        last->putString(returnCity.name(), QStringLiteral("搜索还车城市名"));
        last->putString(QStringLiteral("2025-08-01"), QStringLiteral("搜索取车日期"));
        last->putString(QStringLiteral("2025-08-03"), QStringLiteral("搜索还车日期"));
        last->putString(QStringLiteral("09:00"), QStringLiteral("搜索取车时间"));
        last->putString(QStringLiteral("17:00"), QStringLiteral("搜索还车时间"));
        last->putInt(companies, QStringLiteral("companindex"));
        // The main store has a key of the same name, which the tests set themselves when they want
        // the reminder to appear.
        last->putBOOL(true, QStringLiteral("isSelectedSear"));
        last->commit();
    }
    static QString shown(const InquireIViewController* screen)
    {
        // An empty holiday leaves two spaces between date and time, as in "2025-09-28  10:00", and
        // the expected strings rely on it. The single call to arg() fills in all texts in one
        // pass, so a percent sign in one of them could not be taken for a place marker.
        return QStringLiteral("%1 %2 %3 %4 | %5 %6 %7 %8")
            .arg(screen->rentCityLabel()->text(), screen->selectedRentDate()->dateString(),
                screen->rentHolidyLabel()->text(), screen->rentTimeLabel()->text(), screen->returnCityLabel()->text(),
                screen->selectedReturnDate()->dateString(), screen->returnHolidyLabel()->text(),
                screen->returnTimeLabel()->text());
    }
    // The time picker's done, as a finger on "完成" would give it.
    static void pickTime(InquireIViewController* screen, bool rent, const QString& time)
    {
        // Opening the picker has to come first: the done call does not say which time it is for,
        // so the screen can know that only from how the picker was opened.
        if (rent)
            screen->go2SelectRentTime();
        else
            screen->go2SelectReturnTime();
        screen->timeActionSheetPicker()->setSelectedTime(time);
        screen->actionSheetDone(screen->timeActionSheetPicker());
        screen->timeActionSheetPicker()->dismissWithClickedButtonIndex(0, false);
    }
    static void locate(const QString& id, const QString& name)
    {
        // The notification carries nothing but its name, so the city must be in the settings
        // before it is posted.
        MVTSetting::instance().setCurrCityId(id);
        MVTSetting::instance().setCurrCityName(name);
        NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("MVTUserCityDidLocated"));
    }
    static UIActionSheet* offer()
    {
        const QList<UIActionSheet*> sheets = UIActionSheet::visibleActionSheets();
        // The last sheet is the newest one; null means that nothing is offered.
        return sheets.isEmpty() ? nullptr : sheets.last();
    }
};

TEST_F(InquireIViewControllerTest, FirstStartOffersShanghaiAWeekAheadInBeijingAtTen)
{
    InquireIViewController* screen = open();
    // It is 01:00 on the 21st in Beijing but 13:00 on the 20th in New York. Seven days from the
    // Beijing day give the 28th, whereas the local day would give the 27th. The return follows two
    // days later.
    EXPECT_EQ(shown(screen), QStringLiteral("上海 2025-09-28  10:00 | 同取车地点 2025-09-30  10:00"));
    EXPECT_EQ(screen->selectedRentCity()->regionId(), QStringLiteral("345"));
    EXPECT_EQ(screen->rentDayLabel()->text(), QStringLiteral("28"));
    EXPECT_EQ(screen->rentWeekLabel()->text(), QStringLiteral("周日"));
    EXPECT_EQ(screen->title(), QStringLiteral("国内租车"));
    EXPECT_FALSE(screen->isSelectedSear());
    // Nothing run yet, so no reminder.
    EXPECT_EQ(alert(), nullptr);
    TestSupport::savePicture(&window, QStringLiteral("inquiry_first_start"));
}

TEST_F(InquireIViewControllerTest, AStoredPickUpDayCountsOnlyWhileItStartsTwoHoursAhead)
{
    struct Case {
        QDateTime now;
        QString expected;
    };
    // The limit is measured from the start of the stored day, not from its pick-up time of 15:00.
    // At 21:59 two more hours end at 23:59, still before the 22nd, so the form is kept; at 22:01
    // they reach into the 22nd. Then dates and times fall back to the defaults, but the city
    // stays.
    const Case cases[] = {
        {beijing(9, 21, 21, 59), QStringLiteral("杭州 2025-09-22  15:00 | 同取车地点 2025-09-25  16:30")},
        {beijing(9, 21, 22, 1), QStringLiteral("杭州 2025-09-28  10:00 | 同取车地点 2025-09-30  10:00")},
    };
    for (const Case& c : cases) {
        freshInstall();
        store({QStringLiteral("2025-09-22"), QStringLiteral("15:00"), QStringLiteral("2025-09-25"),
            QStringLiteral("16:30")});
        // The clock is moved before opening, because the stored day is judged as the form is
        // built.
        PinnedClock::moveTo(c.now);
        EXPECT_EQ(shown(open()), c.expected) << c.now.toString().toStdString();
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(InquireIViewControllerTest, SearchNeedsTwoHoursNoticeAndFourHoursOfRental)
{
    struct Case {
        QString returnTime;
        QDateTime now;
        QString alert; // empty: the list is pushed
    };
    // Pick-up is at 10:00. At 08:00 exactly two hours remain, which is enough, and at 08:01 they
    // no longer do. A return at 14:00 makes exactly four hours, and 13:59 is a minute short, so
    // both limits include their boundary.
    const Case cases[] = {
        {QStringLiteral("14:00"), beijing(9, 23, 8, 0), QString()},
        {QStringLiteral("14:00"), beijing(9, 23, 8, 1), QStringLiteral("请至少提前2小时订车")},
        {QStringLiteral("13:59"), beijing(9, 23, 8, 0), QStringLiteral("最短租期为4小时")},
    };
    for (const Case& c : cases) {
        freshInstall();
        store({QStringLiteral("2025-09-23"), QStringLiteral("10:00"), QStringLiteral("2025-09-23"), c.returnTime});
        // The form is opened two days early and the clock moves on afterwards. Opened on the 23rd
        // itself, it would drop the stored day and offer its defaults, and the limits would never
        // be tried.
        PinnedClock::moveTo(beijing(9, 21, 12));
        InquireIViewController* screen = open();
        PinnedClock::moveTo(c.now);
        screen->actionDoSearching();
        if (c.alert.isEmpty()) {
            auto* list = top<SearchListViewController>();
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->rentCity().name(), QStringLiteral("杭州"));
            EXPECT_EQ(list->rentDate(), QStringLiteral("2025-09-23"));
            EXPECT_EQ(list->returnTime(), QStringLiteral("14:00"));
            // The list gets the form as its delegate, the way by which its first answer comes back
            // and the search is recorded.
            EXPECT_EQ(list->searchListDelegate(), screen);
            EXPECT_TRUE(mainStore()->obtainBOOL(QStringLiteral("isSelectedSear")));
        } else {
            EXPECT_EQ(top<InquireIViewController>(), screen) << c.alert.toStdString();
            EXPECT_EQ(alertMessage(), c.alert);
            EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("好"));
            alert()->tapButtonAtIndex(0);
        }
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(InquireIViewControllerTest, ChoicesMoveTheirPartnersAndAreStoredAtOnce)
{
    InquireIViewController* screen = open();

    // The pickers are pushed with the held values.
    screen->go2SelectReturnCity();
    auto* cities = top<CityInLandViewController>();
    ASSERT_NE(cities, nullptr);
    // The return city follows the pick-up city until one is chosen, so the picker already starts
    // with that id.
    EXPECT_EQ(cities->selectedRegionId(), QStringLiteral("345"));
    navigation->popViewControllerAnimated(false);
    screen->go2SelectRentDate();
    auto* calendar = top<CalendarViewController>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->maxInterval(), 5184000);
    EXPECT_EQ(calendar->calendarType(), 0);
    navigation->popViewControllerAnimated(false);

    screen->didSelectedRegion(Region(QStringLiteral("321"), QStringLiteral("杭州")), RegionTypePickupCity);
    EXPECT_EQ(screen->returnCityLabel()->text(), QStringLiteral("同取车地点"));
    EXPECT_EQ(screen->selectedReturnCity()->regionId(), QStringLiteral("321"));
    // The store is read straight after the choice, with the screen still open: nothing waits for a
    // search or for leaving.
    EXPECT_EQ(mainStore()->obtainString(QStringLiteral("还车城市ID")), QStringLiteral("321"));
    EXPECT_EQ(alert(), nullptr);

    // Another return city: the fee prompt, until its box is ticked.
    screen->didSelectedRegion(Region(QStringLiteral("1"), QStringLiteral("北京")), RegionTypeReturnCity);
    // The prompt must be the kind with a checkbox, since the box is what silences it later.
    auto* prompt = qobject_cast<CustomAlertView*>(alert());
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->message().contains(QStringLiteral("异地还车费")));
    // The city is taken over before the prompt is answered, so the prompt only informs and does
    // not ask for consent.
    EXPECT_EQ(screen->returnCityLabel()->text(), QStringLiteral("北京"));
    TestSupport::savePicture(&window, QStringLiteral("inquiry_one_way_prompt"));
    prompt->checkbox()->onClick();
    prompt->tapButtonAtIndex(0);
    screen->didSelectedRegion(Region(QStringLiteral("2"), QStringLiteral("天津")), RegionTypeReturnCity);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(mainStore()->obtainString(QStringLiteral("还车城市名")), QStringLiteral("天津"));

    // A pick-up day puts the return two days later, even back from a later one.
    screen->didSelectedHolidayDate(HolidayDate(QStringLiteral("2025-10-12"), QString()), 1);
    // The last argument tells the days apart: 0 is the pick-up and 1 the return. The 12th would
    // still be a valid return, but a pick-up on the 1st pulls it back to the 3rd.
    screen->didSelectedHolidayDate(HolidayDate(QStringLiteral("2025-10-01"), QStringLiteral("国庆")), 0);
    EXPECT_EQ(screen->selectedReturnDate()->dateString(), QStringLiteral("2025-10-03"));
    EXPECT_EQ(screen->rentHolidyLabel()->text(), QStringLiteral("国庆"));
    EXPECT_EQ(mainStore()->obtainString(QStringLiteral("取车日期节日")), QStringLiteral("国庆"));
    EXPECT_EQ(mainStore()->obtainString(QStringLiteral("还车日期")), QStringLiteral("2025-10-03"));

    // A pick-up time is the return time too; a return time is its own.
    pickTime(screen, true, QStringLiteral("09:15"));
    EXPECT_EQ(screen->returnTimeLabel()->text(), QStringLiteral("09:15"));
    pickTime(screen, false, QStringLiteral("18:45"));
    EXPECT_EQ(screen->rentTimeLabel()->text(), QStringLiteral("09:15"));
    EXPECT_EQ(mainStore()->obtainString(QStringLiteral("取车时间")), QStringLiteral("09:15"));
    EXPECT_EQ(mainStore()->obtainString(QStringLiteral("还车时间")), QStringLiteral("18:45"));

    // Read back as after a restart.
    restart();
    navigation->popToRootViewControllerAnimated(false);
    // A new screen built from the stores has to show the same form. Only the pick-up day has a
    // holiday, so the return keeps its two spaces.
    EXPECT_EQ(shown(open()), QStringLiteral("杭州 2025-10-01 国庆 09:15 | 天津 2025-10-03  18:45"));
}

TEST_F(InquireIViewControllerTest, AnOrdinaryDayAfterAHolidayLeavesNoHolidayInEitherStore)
{
    InquireIViewController* screen = open();
    screen->didSelectedHolidayDate(HolidayDate(QStringLiteral("2025-10-01"), QStringLiteral("国庆")), 0);
    // The first answer puts the holiday into the last-search store, so that the second one has
    // something to remove.
    screen->isSucess(QString());
    screen->didSelectedHolidayDate(HolidayDate(QStringLiteral("2025-10-09"), QString()), 0);
    screen->isSucess(QString());
    restart();
    navigation->popToRootViewControllerAnimated(false);
    screen = open();
    EXPECT_EQ(screen->rentHolidyLabel()->text(), QString());
    // The keys themselves are looked for, because reading a missing key and reading an empty text
    // might give the same result.
    EXPECT_FALSE(mainStore()->dictionary().contains(QStringLiteral("取车日期节日")));
    EXPECT_FALSE(lastSearchStore()->dictionary().contains(QStringLiteral("搜索取车日期节日")));
    EXPECT_EQ(lastSearchStore()->obtainString(QStringLiteral("搜索取车日期")), QStringLiteral("2025-10-09"));
}

TEST_F(InquireIViewControllerTest, TheLocatedCityIsOfferedOncePerInstallationWhenTheScreenIsSeen)
{
    // Heard after the view has loaded but before the screen appears: offered on appearing.
    auto* screen = new InquireIViewController;
    // Asking for the view loads it without showing it, and from then on the screen listens for the
    // located city.
    screen->view();
    locate(QStringLiteral("321"), QStringLiteral("杭州"));
    EXPECT_EQ(offer(), nullptr);
    navigation->pushViewController(screen, false);
    UIActionSheet* sheet = offer();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), QStringLiteral("定位到您当前在杭州，需要切换为取车城市吗"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->destructiveButtonIndex()), QStringLiteral("好的"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), QStringLiteral("不用了"));
    TestSupport::savePicture(&window, QStringLiteral("inquiry_located_city_sheet"));
    // Accepting changes the pick-up city, and the return city goes along, as it does for a choice
    // made by hand.
    sheet->tapButtonAtIndex(sheet->destructiveButtonIndex());
    EXPECT_EQ(screen->rentCityLabel()->text(), QStringLiteral("杭州"));
    EXPECT_EQ(screen->selectedReturnCity()->regionId(), QStringLiteral("321"));
    EXPECT_EQ(offer(), nullptr);

    // A later screen of the same installation does not listen.
    navigation->popToRootViewControllerAnimated(false);
    // The city of the first notice is cleared, so only the new notice could lead to an offer on
    // the second screen.
    MVTSetting::instance().setCurrCityId(QString());
    open();
    locate(QStringLiteral("1"), QStringLiteral("北京"));
    EXPECT_EQ(offer(), nullptr);
}

TEST_F(InquireIViewControllerTest, TheOfferFollowsTheNoticeOnScreenButNotBeforeTheViewLoads)
{
    // Before the view loads: not heard.
    auto* early = new InquireIViewController;
    locate(QStringLiteral("321"), QStringLiteral("杭州"));
    // The notice also left its city in the settings. It is cleared so that the screen cannot pick
    // it up from there when it appears.
    MVTSetting::instance().setCurrCityId(QString());
    navigation->pushViewController(early, false);
    EXPECT_EQ(offer(), nullptr);

    // On screen: at once; "取消并且不再提醒" keeps it off for good.
    navigation->popToRootViewControllerAnimated(false);
    freshInstall();
    open();
    locate(QStringLiteral("1"), QStringLiteral("北京"));
    UIActionSheet* sheet = offer();
    ASSERT_NE(sheet, nullptr);
    sheet->tapButtonAtIndex(1);
    EXPECT_TRUE(mainStore()->obtainBOOL(QStringLiteral("NeverShowLocation")));

    // Not for a pick-up city of the user's own, nor when the default city is where they are.
    const std::pair<bool, QString> cases[] = {{true, QStringLiteral("1")}, {false, QStringLiteral("345")}};
    // In the first case Hangzhou is stored as the user's own pick-up city, so Beijing is not
    // offered although it differs. In the second the form holds the default 345, which is where
    // the user already is.
    for (const auto& [ownCity, located] : cases) {
        navigation->popToRootViewControllerAnimated(false);
        freshInstall();
        if (ownCity)
            store({QString(), QString(), QString(), QString()});
        InquireIViewController* screen = open();
        locate(located, QStringLiteral("某地"));
        EXPECT_EQ(offer(), nullptr) << located.toStdString();
        // The flag is set in both cases, so it also covers a default city that happens to match
        // the located one.
        EXPECT_TRUE(screen->hadUserSelected());
    }
}

TEST_F(InquireIViewControllerTest, TheLastSearchIsRecalledOnTheFirstAppearance)
{
    struct Case {
        QVariant saveFilters; // invalid: absent
        int companies;
        bool listed;
    };
    // The line about companies needs both a count above zero and saved filters that are not
    // switched off; a missing setting counts as on. The city and the day are named in each case.
    const Case cases[] = {{QVariant(), 2, true}, {true, 2, true}, {false, 2, false}, {true, 0, false}};
    for (const Case& c : cases) {
        freshInstall();
        if (c.saveFilters.isValid())
            mainStore()->putBOOL(c.saveFilters.toBool(), QStringLiteral("SaveFilters"));
        // This flag in the main store says that a search has been run. On a first start it is
        // absent and no reminder comes up.
        mainStore()->putBOOL(true, QStringLiteral("isSelectedSear"));
        storeLastSearch(Region(QStringLiteral("2"), QStringLiteral("天津")), c.companies);
        InquireIViewController* screen = open();
        const QString expected = QStringLiteral("您最近一次的搜索:\n•北京 2025-08-01\n")
            + (c.listed ? QStringLiteral("•筛选了2家租车公司") : QString());
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->title(), QStringLiteral("提示信息"));
        EXPECT_EQ(alertMessage(), expected);
        if (c.listed && !c.saveFilters.isValid())
            TestSupport::savePicture(&window, QStringLiteral("inquiry_last_search_reminder"));

        // "再搜一次" runs the stored search as it was, its days long gone.
        alert()->tapButtonAtIndex(1);
        auto* list = top<SearchListViewController>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->rentCity().name(), QStringLiteral("北京"));
        EXPECT_EQ(list->returnCity().regionId(), QStringLiteral("2"));
        // The stored day goes to the list unchanged and without the alert for two hours' notice,
        // although the pinned clock stands in September.
        EXPECT_EQ(list->rentDate(), QStringLiteral("2025-08-01"));
        EXPECT_EQ(list->returnTime(), QStringLiteral("17:00"));
        EXPECT_EQ(list->searchListDelegate(), screen);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(InquireIViewControllerTest, SearchingAgainRecordsTheStoredSearchNotTheForm)
{
    mainStore()->putBOOL(true, QStringLiteral("isSelectedSear"));
    storeLastSearch(Region(QStringLiteral("1"), QStringLiteral("北京")), 0);
    // Form and last search differ on purpose: the form holds Shanghai and late September, the
    // stored search Beijing and early August. A record taken from the form would therefore be
    // noticed.
    InquireIViewController* screen = open();
    // The stored days have passed: the form offers a week from today.
    ASSERT_EQ(screen->selectedRentDate()->dateString(), QStringLiteral("2025-09-28"));
    ASSERT_NE(alert(), nullptr);
    alert()->tapButtonAtIndex(1);
    ASSERT_NE(top<SearchListViewController>(), nullptr);
    // The list's first page answers.
    screen->isSucess(QString());
    restart();
    // After restart() the values have to come from what was saved, and all of them still describe
    // the stored search.
    EXPECT_EQ(lastSearchStore()->obtainString(QStringLiteral("搜索取车城市名")), QStringLiteral("北京"));
    EXPECT_EQ(lastSearchStore()->obtainString(QStringLiteral("搜索取车日期")), QStringLiteral("2025-08-01"));
    EXPECT_EQ(lastSearchStore()->obtainString(QStringLiteral("搜索还车日期")), QStringLiteral("2025-08-03"));
    EXPECT_EQ(lastSearchStore()->obtainString(QStringLiteral("搜索取车时间")), QStringLiteral("09:00"));
    EXPECT_EQ(lastSearchStore()->obtainString(QStringLiteral("搜索还车时间")), QStringLiteral("17:00"));
}

// Button 0 of the reminder closes it and takes over the located city, even in place of a stored
// pick-up city. Button 1, used in the other tests, runs the search again.
TEST_F(InquireIViewControllerTest, KnowingItTakesTheLocatedCity)
{
    mainStore()->putBOOL(true, QStringLiteral("isSelectedSear"));
    lastSearchStore()->putString(QStringLiteral("2025-08-01"), QStringLiteral("搜索取车日期"));
    // The city is put in the settings without a notification, so the reminder has to read it from
    // there.
    MVTSetting::instance().setCurrCityId(QStringLiteral("1"));
    MVTSetting::instance().setCurrCityName(QStringLiteral("北京"));
    mainStore()->putString(QStringLiteral("321"), QStringLiteral("取车城市ID"));
    mainStore()->putString(QStringLiteral("杭州"), QStringLiteral("取车城市名"));
    InquireIViewController* screen = open();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(screen->rentCityLabel()->text(), QStringLiteral("杭州"));
    alert()->tapButtonAtIndex(0);
    EXPECT_EQ(screen->rentCityLabel()->text(), QStringLiteral("北京"));
    EXPECT_EQ(screen->selectedReturnCity()->regionId(), QStringLiteral("1"));
    EXPECT_EQ(top<InquireIViewController>(), screen);
}

TEST_F(InquireIViewControllerTest, TheListsAnswerCountsTheFilteredCompaniesAndStoresTheSearch)
{
    InquireIViewController* screen = open();
    // A plain number is taken as the count. The text with bars gives 2 for its three pairs, which
    // is neither the number of names nor the sum of 1, 0 and 2. No text and "0" both give zero.
    const std::pair<QString, int> cases[]
        = {{QStringLiteral("3"), 3}, {QStringLiteral("A|1|B|0|C|2"), 2}, {QString(), 0}, {QStringLiteral("0"), 0}};
    for (const auto& [text, count] : cases) {
        screen->isSucess(text);
        EXPECT_EQ(screen->companIndex(), count) << text.toStdString();
        restart();
        // The default of -1 tells a stored zero from a count that was never written.
        EXPECT_EQ(lastSearchStore()->obtainInt(QStringLiteral("companindex"), -1), count);
    }
    // The form was not touched, so the recorded search consists of the defaults it opened with.
    EXPECT_EQ(lastSearchStore()->obtainString(QStringLiteral("搜索取车城市名")), QStringLiteral("上海"));
    EXPECT_EQ(lastSearchStore()->obtainString(QStringLiteral("搜索取车日期")), QStringLiteral("2025-09-28"));
    EXPECT_EQ(lastSearchStore()->obtainString(QStringLiteral("搜索还车时间")), QStringLiteral("10:00"));
}

} // namespace
