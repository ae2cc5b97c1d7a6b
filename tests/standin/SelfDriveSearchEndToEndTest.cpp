#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "PinnedClock.h"
#include "SettingsTest.h"
#include "StandinServer.h"
#include "TestSupport.h"
#include "TextOnScreen.h"

#include "core/flow/FlowRouter.h"
#include "core/storage/MVTBuffer.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/CustomAlertView.h"
#include "core/ui/RefreshTableHeaderView.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "places/CalendarViewController.h"
#include "places/CityInLandViewController.h"
#include "places/models/MVTHolidaysModel.h"
#include "places/models/MVTRegionModel.h"
#include "platform/base/AppPaths.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/FilterViewController.h"
#include "selfdrive_search/InquireIViewController.h"
#include "selfdrive_search/PriceViewController.h"
#include "selfdrive_search/SearchListCell.h"
#include "selfdrive_search/SearchListViewController.h"
#include "selfdrive_search/models/SelfDriveInfo.h"

#include <QAbstractAnimation>
#include <QFile>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

class SelfDriveSearchEndToEndTest : public SettingsTest<>
{
protected:
    // The order matters: the server is started before its base URL is written into the host
    // settings, and the hosts are set before freshApp() and before a test opens a window. A failed
    // ASSERT here makes GoogleTest skip the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        // The server's today is the same day as the one the pin member holds, so dates picked in
        // the app and dates judged by the server agree. Change both together.
        standin.config().setToday(QDate(2025, 9, 20));
        pointHosts({"host.interface", "host.statistics", "host.chauffeur", "host.overseas", "host.picture"},
            standin.baseUrl());
        // With animations off, screens change without slides, which keeps waits short and
        // positions final. The switch is static and outlives the test, so TearDown turns it on
        // again.
        UIAnimationSettings::setAnimationsEnabled(false);
        EndToEndSteps::freshApp();
    }
    // Clears what would outlive the test: open alerts, the animation switch, the temporary buffer
    // and the shared router. The base class goes last, after the app's own state is gone.
    void TearDown() override
    {
        // Leftover alerts, for instance after an ASSERT ended a test early, are closed without
        // animation, so that the next test's topAlert() does not find them.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        UIAnimationSettings::setAnimationsEnabled(true);
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        FlowRouter::shared().clear();
        SettingsTest::TearDown();
    }

    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(navigation); }
    // Waits up to ten seconds, then returns whatever alert is on top. The result of the wait is
    // not checked here, so on a timeout the caller gets null and has to assert on it.
    static UIAlertView* waitForAlert()
    {
        TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 10000);
        return UIAlertView::topAlert();
    }
    QList<QUrlQuery> logged(const QString& path) { return EndToEndSteps::logged(standin, path); }
    void pickCity(const QString& name) { EndToEndSteps::pickCity(navigation, name); }

    // Declared before the server on purpose to be kept in this order: members are built top down
    // and destroyed bottom up, so the date is pinned for the server's whole life.
    PinnedClock pin{QDate(2025, 9, 20)};
    StandinServer standin;
    // Null until the test body sets it from its HomeWindow. That window is a local of the body and
    // is gone by TearDown, so the pointer must not be used there.
    UINavigationController* navigation = nullptr;
};

// One long journey whose steps build on each other: the dates and cities picked first are what the
// request log, and at the end the reminder of the last search, are compared with.
TEST_F(SelfDriveSearchEndToEndTest, FromTheHomeScreenToTheQuotesOfAFilteredCarAndTheSameSearchAgain)
{
    HomeWindow app;
    HomeViewController* home = app.home;
    UIWindow& window = app.window;
    navigation = app.navigation;
    home->launchSelfDrive();
    auto* inquiry = waitForTop<InquireIViewController>();
    ASSERT_NE(inquiry, nullptr);
    EXPECT_EQ(inquiry->rentCityLabel()->text(), QStringLiteral("上海"));

    // Cities: a pick-up city, then another return city, which costs a fee.
    EndToEndSteps::tap(inquiry->rentCityLabel());
    pickCity(QStringLiteral("杭州"));
    // The picker has to return to the same form object, not to a new one that would have lost the
    // earlier choices.
    ASSERT_EQ(waitForTop<InquireIViewController>(), inquiry);
    // Picking only a pick-up city leaves the return label on its "same as pick-up place" text; a
    // return city of its own has to be chosen separately.
    EXPECT_EQ(inquiry->returnCityLabel()->text(), QStringLiteral("同取车地点"));
    EndToEndSteps::tap(inquiry->returnCityLabel());
    pickCity(QStringLiteral("北京"));
    ASSERT_EQ(waitForTop<InquireIViewController>(), inquiry);
    UIAlertView* fee = UIAlertView::topAlert();
    // qobject_cast gives null both for no alert and for an alert of another class, so this one
    // check covers both. The alert is read without a wait: it must be up by the time the form is
    // back on top.
    ASSERT_NE(qobject_cast<CustomAlertView*>(fee), nullptr);
    EXPECT_TRUE(fee->message().contains(QStringLiteral("异地还车费")));
    fee->tapButtonAtIndex(0);

    // A pick-up day puts the return two days later; a pick-up time is the return time too.
    EndToEndSteps::tap(inquiry->rentDayLabel());
    EndToEndSteps::pickDay(navigation, QDate(2025, 9, 29));
    ASSERT_EQ(waitForTop<InquireIViewController>(), inquiry);
    // The two days run over the end of the month: September has 30 days, so 29 September plus two
    // is 1 October, in the National Day holiday.
    EXPECT_EQ(inquiry->selectedRentDate()->dateString(), QStringLiteral("2025-09-29"));
    EXPECT_EQ(inquiry->selectedReturnDate()->dateString(), QStringLiteral("2025-10-01"));
    EndToEndSteps::tap(inquiry->rentTimeLabel());
    TimeActionSheetPicker* times = inquiry->timeActionSheetPicker();
    ASSERT_TRUE(times->isShowing());
    // Choosing a time is not enough; it takes effect on the form through the toolbar's done
    // button, which is found by its tag.
    times->setSelectedTime(QStringLiteral("09:30"));
    times->itemClicked(qobject_cast<UIButton*>(ViewExt::viewWithTag(times->toolbar(), ActionSheetPicker::kDoneTag)));
    EXPECT_EQ(inquiry->returnTimeLabel()->text(), QStringLiteral("09:30"));

    // The search: the first page comes before the slower real-time search ends.
    standin.config().setSearchDelayMs(1500);
    // The delay of 1.5 seconds is set before this tap so that there is a stretch in which the
    // first page is shown and the real-time search still runs. Without it the SearchLoading check
    // below could come too late.
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(inquiry->view(), QStringLiteral("搜  索")));
    auto* list = waitForTop<SearchListViewController>();
    ASSERT_NE(list, nullptr);
    // The list's status and the search's status move separately: the list reaches 2 here while the
    // search is still loading.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }, 10000));
    EXPECT_EQ(list->searchStatue(), SearchListViewController::SearchLoading);
    // A body the service names in words reads as such: "SUV", never "SUV厢".
    for (const auto& car : list->allSelfDriveCar()) {
        // A car may come without quotes, and index 0 is only valid when there is at least one.
        if (car->quotationInfoCount() > 0) {
            EXPECT_FALSE(SearchListCell::paramText(*car->quotationInfoAtIndex(0)).contains(QStringLiteral("SUV厢")));
        }
    }
    // Counts the firms whose errorMsg is not empty, reading the model afresh at each call. It is
    // called twice: above zero while the search runs, and zero once the updated list is in.
    const auto waiting = [&] {
        int firms = 0;
        for (const auto& company : list->selfDriveModel()->companyDict())
            firms += company->errorMsg().isEmpty() ? 0 : 1;
        return firms;
    };
    EXPECT_GT(waiting(), 0);
    UIAlertView* prompt = waitForAlert();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->title(), QStringLiteral("温馨提示"));
    // Button 1 takes up the offer of new prices: the list loads again, which is the second request
    // counted below.
    prompt->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }, 10000));
    EXPECT_EQ(list->searchStatue(), SearchListViewController::SearchFinish);
    EXPECT_EQ(list->progressTipLabel()->text(), QStringLiteral("已为您更新为最新价格"));
    // The container's top edge lies at the view's height, one past its last line, so the progress
    // bar is out of sight below the foot.
    EXPECT_EQ(ViewExt::y(list->progressContainerView()), list->view()->height());
    // Every firm has answered the real-time search: none is waiting any more.
    EXPECT_EQ(waiting(), 0);
    ASSERT_EQ(logged(QStringLiteral("/Interface/SelfDriveList.php")).size(), 2);
    // Entry 0 is the search from the form, and its reci value has to be the region id of the
    // return city picked above, not of the pick-up city.
    EXPECT_EQ(logged(QStringLiteral("/Interface/SelfDriveList.php"))[0].queryItemValue(QStringLiteral("reci")),
        inquiry->selectedReturnCity()->regionId());
    // The rows' car pictures come from the stand-in's picture host.
    const QString picture = SearchListCell::pictureURL(*list->allSelfDriveCar().first()->priorityQuotationInfo());
    EXPECT_TRUE(picture.startsWith(standin.baseUrl() + QStringLiteral("/car_pic/")));
    // The URL alone does not prove the picture arrived; a non-null image in the cache does, and it
    // is also needed for the saved picture to show it.
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return !WebImageCache::sharedCache()->cachedImageForURL(picture).isNull(); }, 10000));
    // The promotion panel is closed to see the rows.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->activotyBtn()->isVisible(); }, 10000));
    EndToEndSteps::tap(list->closeViewBtn());
    EXPECT_TRUE(list->activotyBtn()->isEnabled());
    // The panel fades out before the picture shows the rows under it.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !list->activotyView()->isVisible(); }, 10000));
    TestSupport::savePicture(&window, QStringLiteral("e2e_search_list_with_car_pictures"));

    // Pages follow the pull until the footer goes.
    int pulls = 0;
    // A null refreshHeaderView() means there are no more pages. The limit of 20 pulls turns a
    // footer that never goes into a failed check after the loop instead of an endless run.
    while (list->refreshHeaderView() && pulls < 20) {
        EndToEndSteps::pullPastTheEnd(list->tableView());
        // The pull must set reloading() at once. Otherwise the wait on the next line would pass
        // before loading had begun, and pulls would be counted that fetched nothing.
        ASSERT_TRUE(list->reloading());
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !list->reloading(); }, 10000));
        ++pulls;
    }
    EXPECT_EQ(list->refreshHeaderView(), nullptr);
    // At least one pull proves that the first page was not the whole list; the row count must then
    // match the total the model reports.
    EXPECT_GE(pulls, 1);
    EXPECT_EQ(list->allSelfDriveCar().size(), list->selfDriveModel()->carCount());

    // Filters: seven seats, automatic.
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(list->view(), QStringLiteral("筛选")));
    auto* filters = waitForTop<FilterViewController>();
    // The filter choices are loaded after the screen appears, so rows can be tapped only when the
    // model exists and reports success. The order of the && terms keeps null pointers from being
    // followed.
    ASSERT_TRUE(filters && TestSupport::waitUntil([&] { return filters->model() && filters->model()->success(); }));
    EndToEndSteps::tapFilterRow(filters, FilterViewController::GroupSeats, QStringLiteral("7座"));
    EndToEndSteps::tapFilterRow(filters, FilterViewController::GroupTransmission, QStringLiteral("自动档/AT"));
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(filters->view(), QStringLiteral("完成")));
    ASSERT_EQ(waitForTop<SearchListViewController>(), list);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }, 10000));
    // An empty list would let the loops below pass without checking a single quote.
    ASSERT_FALSE(list->allSelfDriveCar().isEmpty());
    for (const auto& car : list->allSelfDriveCar()) {
        for (const auto& quote : car->quotationInfos()) {
            EXPECT_EQ(quote->seatCount(), 7) << quote->carName().toStdString();
            EXPECT_EQ(quote->grear(), QStringLiteral("AT")) << quote->carName().toStdString();
        }
    }
    EXPECT_EQ(list->companyCountLabel()->text(), QStringLiteral("2"));
    // The last logged request is the filtered one. The row texts are sent as short codes: "7座"
    // goes out as s=7 and "自动档/AT" as g=AT.
    const QUrlQuery filtered = logged(QStringLiteral("/Interface/SelfDriveList.php")).last();
    EXPECT_EQ(filtered.queryItemValue(QStringLiteral("s")), QStringLiteral("7"));
    EXPECT_EQ(filtered.queryItemValue(QStringLiteral("g")), QStringLiteral("AT"));

    // A row reaches the quotes of its car.
    EndToEndSteps::tapRow(list->tableView(), {0, 0});
    auto* quotes = waitForTop<PriceViewController>();
    ASSERT_NE(quotes, nullptr);
    EXPECT_EQ(quotes->selfDriveInfo(), list->allSelfDriveCar().first());

    // Home again, and the self-drive entry once more: the last search is offered.
    navigation->popToRootViewControllerAnimated(false);
    home->launchSelfDrive();
    auto* again = waitForTop<InquireIViewController>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, inquiry);
    UIAlertView* reminder = waitForAlert();
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->title(), QStringLiteral("提示信息"));
    // Only the start of the message is compared: the heading and the first line with the pick-up
    // city and day chosen above.
    EXPECT_TRUE(reminder->message().startsWith(QStringLiteral("您最近一次的搜索:\n•杭州 2025-09-29\n")));
    // Paging and filtering have added requests by now, so the count is taken just before the tap;
    // the rerun must add exactly one.
    const int listsBefore = static_cast<int>(logged(QStringLiteral("/Interface/SelfDriveList.php")).size());
    reminder->tapButtonAtIndex(1);
    auto* rerun = waitForTop<SearchListViewController>();
    ASSERT_NE(rerun, nullptr);
    EXPECT_EQ(rerun->returnCity().name(), QStringLiteral("北京"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return rerun->listStatue() == 2; }, 10000));
    EXPECT_EQ(logged(QStringLiteral("/Interface/SelfDriveList.php")).size(), listsBefore + 1);
    // FullyDecoded undoes the percent-encoding, so the space and colons compare as plain text. The
    // value joins the picked day 2025-09-29 with the picked time 09:30 and adds the seconds.
    EXPECT_EQ(logged(QStringLiteral("/Interface/SelfDriveList.php"))
                  .last()
                  .queryItemValue(QStringLiteral("rt"), QUrl::FullyDecoded),
        QStringLiteral("2025-09-29 09:30:00"));
}

// Three pulls in turn: the first meets the expired session and only brings an alert, the second
// loads the first page again without a session, and the third fetches a further page in the new
// one.
TEST_F(SelfDriveSearchEndToEndTest, AfterAnExpiredSessionTheNextPullStartsTheListOver)
{
    // The session's clock stands still, so that it expires when the test moves it and at no other time.
    const qint64 lifetime = standin.config().sessionLifetimeMs();
    // Pinned at 0 before the app makes its first request, so the session is born at 0 and its age
    // is simply the value pinned later.
    standin.config().pinSessionClock(0);
    HomeWindow app;
    navigation = app.navigation;
    app.home->launchSelfDrive();
    auto* inquiry = waitForTop<InquireIViewController>();
    ASSERT_NE(inquiry, nullptr);
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(inquiry->view(), QStringLiteral("搜  索")));
    auto* list = waitForTop<SearchListViewController>();
    ASSERT_NE(list, nullptr);
    UIAlertView* prompt = waitForAlert();
    ASSERT_NE(prompt, nullptr);
    prompt->tapButtonAtIndex(1);
    // Both conditions are needed: the list alone can already stand at 2 while the real-time search
    // is still running.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return list->listStatue() == 2 && list->searchStatue() == SearchListViewController::SearchFinish; },
        10000));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->activotyBtn()->isVisible(); }, 10000));
    EndToEndSteps::tap(list->closeViewBtn());
    const QString firstPages = QStringLiteral("/Interface/SelfDriveList.php");
    // Taken once the list has settled; the later checks measure new first-page requests and kept
    // rows against these two numbers.
    const qsizetype pagesBefore = logged(firstPages).size();
    const qsizetype rows = list->allSelfDriveCar().size();
    // A footer means there are further pages; without one a pull would have nothing to ask for.
    ASSERT_NE(list->refreshHeaderView(), nullptr);

    // One millisecond past the lifetime: the session began at 0, so its age is now lifetime + 1.
    standin.config().pinSessionClock(lifetime + 1);
    EndToEndSteps::pullPastTheEnd(list->tableView());
    UIAlertView* expired = waitForAlert();
    ASSERT_NE(expired, nullptr);
    EXPECT_EQ(expired->message(), QStringLiteral("搜索已过期，请重新搜索"));
    expired->tapButtonAtIndex(0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !list->reloading(); }));
    // The failed pull must not cost the user the rows already loaded.
    EXPECT_EQ(list->allSelfDriveCar().size(), rows);

    EndToEndSteps::pullPastTheEnd(list->tableView());
    // The rows stay while the list starts over in a new session.
    EXPECT_EQ(list->allSelfDriveCar().size(), rows);
    // The request goes to the first-page path, which shows that the list starts over and does not
    // ask for a next page of the dead session.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return logged(firstPages).size() == pagesBefore + 1; }, 10000));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }, 10000));
    // queryItemValue() is empty for a missing key as well as for an empty value, so either form of
    // asking without a session passes.
    EXPECT_TRUE(logged(firstPages).last().queryItemValue(QStringLiteral("session")).isEmpty());
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(list->allSelfDriveCar().size(), rows);

    // Paging works again in the new session.
    ASSERT_NE(list->refreshHeaderView(), nullptr);
    EndToEndSteps::pullPastTheEnd(list->tableView());
    ASSERT_TRUE(list->reloading());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !list->reloading(); }, 10000));
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    // More rows than the first page held, so the new page was added to the list and did not
    // replace it.
    EXPECT_GT(list->allSelfDriveCar().size(), rows);
}

} // namespace

// Both city pickers of the form fill the screen to its foot, as the app shows them (sliding
// in): a list drawn up to its end shows its last row whole.
TEST_F(SelfDriveSearchEndToEndTest, TheCityPickersListReachesTheFootOfTheScreen)
{
    HomeWindow app;
    navigation = app.navigation;
    app.home->launchSelfDrive();
    auto* inquiry = waitForTop<InquireIViewController>();
    ASSERT_NE(inquiry, nullptr);
    // SetUp turned animations off; they come on only now, so the form opens at once and the
    // pickers slide in.
    UIAnimationSettings::setAnimationsEnabled(true);
    // Both labels open the same picker class; the trace names the label's text, so a failure tells
    // which round it came from.
    for (UILabel* city : {inquiry->rentCityLabel(), inquiry->returnCityLabel()}) {
        SCOPED_TRACE(city->text().toStdString());
        EndToEndSteps::tap(city);
        auto* picker = waitForTop<CityInLandViewController>();
        ASSERT_TRUE(picker && EndToEndSteps::listShown());
        // Every slide of the screen and of its tables has ended.
        const auto sliding = [](QObject* owner) {
            // findChildren() searches the whole tree below the owner, so animations held by nested
            // views, such as the tables, are found too.
            const QList<QAbstractAnimation*> animations = owner->findChildren<QAbstractAnimation*>();
            return std::any_of(animations.cbegin(), animations.cend(),
                [](const QAbstractAnimation* animation) { return animation->state() == QAbstractAnimation::Running; });
        };
        // Positions measured in mid-slide would be wrong. Both trees are asked, whether an
        // animation hangs on the navigation controller or on the picker.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !sliding(navigation) && !sliding(picker); }));
        UITableView* table = picker->tableView();
        QWidget* screen = &app.window;
        const QRect tableOnScreen(table->mapTo(screen, QPoint(0, 0)), table->size());
        // QRect::bottom() is top + height - 1, so on a screen 480 high both sides must give 479.
        // Table and screen use the same convention, which makes the direct comparison exact.
        EXPECT_EQ(tableOnScreen.bottom(), screen->rect().bottom());
        // The list drawn up as far as it goes.
        table->setContentOffset(table->maximumContentOffset());
        // With no sections this is -1, which the next line catches before an index path is made of
        // it.
        const int last = table->numberOfSections() - 1;
        ASSERT_GE(last, 0);
        const IndexPath lastRow{last, table->numberOfRowsInSection(last) - 1};
        UITableViewCell* cell = table->cellForRowAtIndexPath(lastRow);
        ASSERT_NE(cell, nullptr);
        const QRect rowOnScreen(cell->mapTo(screen, QPoint(0, 0)), cell->size());
        // Containment shows the row is whole, with no edge cut off; the equal bottoms after it
        // show there is no gap below the row either.
        EXPECT_TRUE(screen->rect().contains(rowOnScreen)) << rowOnScreen.bottom() << " " << screen->height();
        EXPECT_EQ(rowOnScreen.bottom(), screen->rect().bottom());
        TestSupport::savePicture(screen,
            city == inquiry->rentCityLabel() ? QStringLiteral("e2e_city_picker_at_its_end")
                                             : QStringLiteral("e2e_return_city_picker_at_its_end"));
        // Popped without a slide although animations are on, so the next round starts from a form
        // at rest.
        navigation->popViewControllerAnimated(false);
        ASSERT_EQ(waitForTop<InquireIViewController>(), inquiry);
    }
}

// The city and holiday lists past the most one reply may hold (the stand-in pads them to 33 MB)
// are read as failed requests: the pick-up city picker shows the list kept from an earlier run,
// else the one the app carries, as the run command shows it (this process on its display:
// standin_tests_xvnc and standin_tests_qt; elsewhere the window's picture), and the calendar its
// holidays without a failure alert.
TEST_F(SelfDriveSearchEndToEndTest, DISABLED_OnScreenListsPastTheirSizeShowTheKeptElseTheBuiltInList)
{
    // The DISABLED_ prefix keeps this test out of ordinary runs; GoogleTest runs it only when
    // asked to include disabled tests, since it needs a display whose text can be read.
    TextOnScreen screenText;
    ASSERT_TRUE(screenText.isReady()) << "a viewer reaches the run command's display";
    // Set before the window exists, so that even the earliest requests for the two lists get
    // padded replies.
    standin.config().apply(
        QUrlQuery(QStringLiteral("padAfter=/Interface/Cities.php&padAfter=/Interface/Holidays.php")));
    HomeWindow app;
    navigation = app.navigation;
    app.home->launchSelfDrive();
    auto* inquiry = waitForTop<InquireIViewController>();
    ASSERT_NE(inquiry, nullptr);
    // The order of the rows matters: the first needs no kept list, and the second writes one.
    // Zhengzhou is in the kept list and Beijing is not, so the texts on screen tell which list is
    // used.
    const struct {
        const char* what;
        QByteArray kept;
        QString shown;
        QString notShown;
    } rows[] = {
        {"nothing kept", QByteArray(), QStringLiteral("北京"), QString()},
        {"a list kept by an earlier run",
            R"({"success":true,"data":{"Hot":[{"n":"包头","i":"42","f":"B"}],"B":[{"n":"包头","i":"42","f":"B"}],)"
            R"("Z":[{"n":"郑州","i":"160","f":"Z"}]}})",
            QStringLiteral("郑州"), QStringLiteral("北京")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.kept.isEmpty()) {
            // The file object lives only in this block, so its contents are flushed and closed
            // before the tap opens the picker.
            QFile file(AppPaths::documentsFile(QStringLiteral("cities.txt")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(row.kept);
        }
        EndToEndSteps::tap(inquiry->rentCityLabel());
        auto* picker = waitForTop<CityInLandViewController>();
        ASSERT_TRUE(picker && EndToEndSteps::listShown());
        ASSERT_TRUE(TestSupport::waitUntil([&] { return picker->regionModel()->regionCount() > 0; }));
        // Two truths are compared: the count must be 3 exactly when a list was kept. The kept list
        // has one hot entry and one each under B and Z, with the hot city counted twice, which
        // makes 3.
        EXPECT_EQ(picker->regionModel()->regionCount() == 3, !row.kept.isEmpty());
        const QString name
            = QStringLiteral("e2e_city_picker_past_its_size_") + (row.kept.isEmpty() ? "built_in" : "kept");
        EXPECT_GT(screenText.expectEveryWhole(picker->tableView(), row.shown, name), 0) << "the list is on the screen";
        // The built-in round has no text that must be absent, and its empty string is not searched
        // for.
        if (!row.notShown.isEmpty()) {
            EXPECT_EQ(screenText.expectEveryWhole(picker->tableView(), row.notShown, name), 0);
        }
        TestSupport::savePicture(&app.window, name);
        navigation->popViewControllerAnimated(false);
        ASSERT_EQ(waitForTop<InquireIViewController>(), inquiry);
    }
    // One request for each of the two rounds. The logged outcome proves the oversized reply was
    // really sent, so the picker did not fall back for some other reason.
    const QList<QJsonObject> cities = EndToEndSteps::loggedEntries(standin, QStringLiteral("/Interface/Cities.php"));
    ASSERT_EQ(cities.size(), 2);
    for (const QJsonObject& entry : cities)
        EXPECT_EQ(entry.value(QStringLiteral("outcome")).toString(), QStringLiteral("served, padded"));

    // The calendar: the holidays the app carries, and no word of a failure.
    EndToEndSteps::tap(inquiry->rentDayLabel());
    auto* calendar = waitForTop<CalendarViewController>();
    ASSERT_NE(calendar, nullptr);
    // The optional is filled only once a holiday list has been settled on; waiting for it keeps
    // the dereference on the next line valid.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return calendar->holidaysModel()->holidayDateAry().has_value(); }));
    EXPECT_FALSE(calendar->holidaysModel()->holidayDateAry()->isEmpty());
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
    // Exactly one request shows that the holidays were asked for, so the missing alert is not
    // merely due to nothing having been tried.
    EXPECT_EQ(EndToEndSteps::loggedEntries(standin, QStringLiteral("/Interface/Holidays.php")).size(), 1);
}
