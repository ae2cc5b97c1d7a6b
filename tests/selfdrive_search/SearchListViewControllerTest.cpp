/*
 * Runs the search list against queued loopback replies and checks its labels, alerts, recorded
 * requests and what it hands to a map. A test queues replies, calls open(), which pushes a
 * filled-in list on the fixture's navigation, then waits until listStatue or searchStatue reaches
 * the wanted value. Two loads run side by side, the first page on kList and the real-time search
 * on kGo, while later pages use kPage. Many results depend on which load ends first, so delayed
 * and hanging replies fix that order. A reply has to be queued before the action that sends its
 * request, and looping tests return to the root between cases.
 */
#include "selfdrive_search/SearchListViewController.h"

#include "FakeWebView.h"
#include "SearchReplies.h"
#include "SearchScreenFixture.h"
#include "TestSupport.h"

#include "core/ui/CheckboxView.h"
#include "core/ui/CustomAlertView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/RefreshTableHeaderView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/ToastView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/FilterViewController.h"
#include "selfdrive_search/PriceCell.h"
#include "selfdrive_search/PriceViewController.h"
#include "selfdrive_search/SearchListCell.h"
#include "selfdrive_search/SearchListInterfaceFile.h"
#include "selfdrive_search/SearchListMapModelInterface.h"
#include "selfdrive_search/models/FiltersModel.h"
#include "selfdrive_search/models/SelfDriveInfo.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <gtest/gtest.h>

namespace
{

using namespace SearchReplies;

// Collects the texts the list reports through its delegate. The tests see "0" here for a search
// without a filter catalogue, and the companies text once a catalogue has been applied.
class Asker : public SearchListViewControllerDelegate
{
public:
    void isSucess(const QString& text) override { answers.append(text); }
    // One entry per call, in order, so an empty list proves that the delegate was not called at
    // all.
    QStringList answers;
};

// Stands for the result map: keeps what the list hands it, in order.
class FakeMap : public UIViewController, public SearchListMapModelInterface
{
public:
    // Tells the list, through the hold selector, that this map is going away by passing null. The
    // list then forgets its pointer, which is what lets a second tap on the map button build a new
    // map.
    ~FakeMap() override
    {
        // A map destroyed before the list has set its selectors has nothing to call, hence the
        // check.
        if (hold)
            hold(nullptr);
    }
    void setSelfDriveModel(MVTSelfDriveModel* model) override
    {
        // The name is noted before the value is stored, here and in the other setters, so one
        // string list shows the whole order of the hand-over.
        calls << QStringLiteral("selfDriveModel");
        selfDriveModel = model;
    }
    void setRequestParam(const std::shared_ptr<SelfDriveRequestParam>& param) override
    {
        calls << QStringLiteral("requestParam");
        requestParam = param;
    }
    void setInTimeSelfDriveModel(MVTSelfDriveModel* model) override
    {
        calls << QStringLiteral("inTimeSelfDriveModel");
        inTimeSelfDriveModel = model;
    }
    void setListStatue(int state) override
    {
        calls << QStringLiteral("listStatue");
        listStates << state;
    }
    void setSearchStatue(int state) override
    {
        calls << QStringLiteral("searchStatue");
        searchStates << state;
    }
    void setTarget(QObject* object) override
    {
        calls << QStringLiteral("target");
        target = object;
    }
    void setLoadMoreDataSelector(Selector selector) override
    {
        calls << QStringLiteral("loadMoreDataSelector");
        loadMore = std::move(selector);
    }
    void setLoadDataSelector(Selector selector) override
    {
        calls << QStringLiteral("loadDataSelector");
        loadData = std::move(selector);
    }
    void setHoldSelector(HoldSelector selector) override
    {
        calls << QStringLiteral("holdSelector");
        hold = std::move(selector);
    }

    // Compared as a whole in the map test, so a setter that is dropped, added or moved in the
    // list's hand-over makes that test fail.
    QStringList calls;
    // A guarded pointer: the map does not own the model, and the pointer turns null if the model
    // is deleted first.
    QPointer<MVTSelfDriveModel> selfDriveModel;
    QPointer<MVTSelfDriveModel> inTimeSelfDriveModel;
    std::shared_ptr<SelfDriveRequestParam> requestParam;
    // Keeps every value rather than the last one, because a reload passes through two states in
    // one call and both are checked.
    QList<int> listStates;
    QList<int> searchStates;
    QPointer<QObject> target;
    // Calling this plays the part of the map asking for more. It is set during the hand-over, so
    // the map button has to be tapped first.
    Selector loadMore;
    Selector loadData;
    HoldSelector hold;
};

// A list whose map button opens the fake map.
class ListWithFakeMap : public SearchListViewController
{
public:
    // Follows the newest map and turns null when that map is deleted, so a test can check the
    // deletion itself. The map is pushed on the navigation, and this pointer does not keep it
    // alive.
    QPointer<FakeMap> map;

protected:
    // Gives out a new map on each call. The list asks again after the hold selector has cleared
    // its pointer.
    UIViewController* makeMapModelController() override
    {
        map = new FakeMap;
        return map.data();
    }
};

// A first page that fails, and what the list tells of it.
struct FailedFirstPage {
    const char* name;
    LoopbackResponse reply;
    // The text expected on screen. Where it appears depends on the list: in the message label when
    // there are no quotes to show, in an alert when earlier quotes stay visible.
    QString told;
};

// Shared set-up and readers for the tests below. The readers look at the widgets rather than at
// the list's state, so a state that changes without its widgets following is noticed.
class SearchListTest : public SearchScreenFixture
{
protected:
    void SetUp() override
    {
        SearchScreenFixture::SetUp();
        // A minute outlasts any wait in these tests, so a toast raised while the list opens is
        // still there when its text is read.
        Toast::setDisplayTimeMs(60000);
    }
    void TearDown() override
    {
        // Takes off the shifted clock that the saved-filters test uses. Doing it here as well
        // keeps a shifted clock from reaching the next test, however this one ended.
        FiltersModel::setNowForTesting(QDateTime());
        SearchScreenFixture::TearDown();
    }

    // Opens a list of the given class with a fixed trip from city 345 to city 321. The default
    // times, 10:00 and 18:00, lie inside the 08:30 to 18:30 span, so no office hours hint appears
    // unless a test passes other times. The returned pointer is good until the list is popped and
    // deleted.
    template <class List = SearchListViewController>
    List* open(const QString& rentTime = QStringLiteral("10:00"), const QString& returnTime = QStringLiteral("18:00"))
    {
        auto* list = new List;
        list->setRentCity(Region(QStringLiteral("345"), QStringLiteral("上海")));
        list->setReturnCity(Region(QStringLiteral("321"), QStringLiteral("杭州")));
        list->setRentDate(QStringLiteral("2030-05-06"));
        list->setReturnDate(QStringLiteral("2030-05-08"));
        list->setRentTime(rentTime);
        list->setReturnTime(returnTime);
        // The conditions and the delegate are set before the push, since opening the list is what
        // starts its requests.
        list->setSearchListDelegate(&asker);
        navigation->pushViewController(list, false);
        return list;
    }
    // The list may have no indicator at all, which counts as no overlay.
    static bool overlayUp(SearchListViewController* list)
    {
        return list->indicatorView() && list->indicatorView()->isStarting();
    }
    // Text left in a hidden label counts as no message. QWidget's isVisible also needs the parents
    // to be visible, so the list must be on top when this is read.
    static QString message(SearchListViewController* list)
    {
        return list->lblMessage()->isVisible() ? list->lblMessage()->text() : QString();
    }
    // False also when there is no button, so a test that expects an enabled button fails rather
    // than reads through null.
    static bool mapButtonEnabled(SearchListViewController* list)
    {
        QWidget* button = ViewControllerExt::obtainNavRightButton(list);
        return button && button->isEnabled();
    }
    // Top edge of the progress bar. The bar is 44 high: the view's height minus 44 means it is
    // shown, and the full height means it has slid out below the view.
    static qreal barY(SearchListViewController* list) { return ViewExt::y(list->progressContainerView()); }
    bool waitForRequests(const QString& path, int count)
    {
        // The count covers all requests recorded for the path, so callers add to an earlier count
        // or clear the requests first. Using >= keeps the wait from missing its moment when two
        // requests arrive between checks.
        return TestSupport::waitUntil([&] { return server.requestCount(path) >= count; });
    }
    // A catalogue as the filter screen would hand it back, read from the test's replies.
    static std::shared_ptr<FiltersModel> catalogue()
    {
        // A new model per call, so items switched on in one case stay off in the next.
        auto filters = std::make_shared<FiltersModel>();
        filters->parseReply(kCatalogue);
        return filters;
    }
    // Switches on the items with the given key and sets their index. An empty key picks the items
    // that have no key, which the body and class filters use: there the index carries the choice.
    // A key that matches nothing changes nothing and reports nothing.
    static void enable(const FiltersModel::FilterList& items, const QString& key, int index = 0)
    {
        for (const auto& item : items) {
            if (item->key() == key || (key.isEmpty() && item->key().isEmpty())) {
                item->setEnable(true);
                item->setIndex(index);
            }
        }
    }

    // Shared by the lists a test opens, so answers add up over the cases of a loop. The looping
    // test that checks them therefore reads the last one.
    Asker asker;
};

TEST_F(SearchListTest, TheFirstPageArrivesUnderTheOverlayWhileTheRealTimeSearchRuns)
{
    answer(kList, firstPage(3, 10));
    // A reply that never ends holds the search in its loading state, so everything below is the
    // effect of the first page alone.
    answerOnce(kGo, LoopbackResponse::hanging());
    SearchListViewController* list = open();
    EXPECT_EQ(list->title(), QStringLiteral("车型列表"));
    EXPECT_EQ(list->rentDatetimeLabel()->text(), QStringLiteral("2030-05-06 10:00"));
    EXPECT_EQ(list->searchStatue(), SearchListViewController::SearchLoading);
    ASSERT_TRUE(overlayUp(list));
    EXPECT_EQ(list->indicatorView()->text(), QStringLiteral("正在加载，请稍候..."));
    // 0.7 of 255 is 178.5, which qRound turns into an alpha of 179.
    EXPECT_EQ(ViewExt::backgroundColor(list->indicatorView()), QColor(0, 0, 0, qRound(0.7 * 255)));
    // The map needs a loaded list, so its button is off until the first page is in.
    EXPECT_FALSE(mapButtonEnabled(list));
    EXPECT_EQ(list->progressTipLabel()->text(), QStringLiteral("正在进行实时搜索"));
    EXPECT_NE(list->progressImgV()->animationForKey(QStringLiteral("_progressAnimation")), nullptr);
    TestSupport::savePicture(&window, QStringLiteral("search_list_loading"));

    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return list->listStatue() == SearchListViewController::ListLoadSuccess; }));
    EXPECT_FALSE(overlayUp(list));
    EXPECT_TRUE(mapButtonEnabled(list));
    EXPECT_EQ(list->allSelfDriveCar().size(), 10);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 10);
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath({0, 1}).height(), 70);
    // The search's total, of which the first page shows 10.
    EXPECT_EQ(list->selfDriveCountLabel()->text(), QStringLiteral("25"));
    EXPECT_FALSE(list->filtersCountView()->isVisible());
    EXPECT_EQ(ViewExt::x(list->selfDriveCountView()), 10);
    // The session comes from the reply; the first request itself went out without one, as checked
    // below.
    EXPECT_EQ(list->requestParam()->session(), QStringLiteral("S1"));
    // The parameter holds the page to ask for next. Page 1 of 3 has arrived, so it is now 2.
    EXPECT_EQ(list->requestParam()->page(), 2);
    EXPECT_EQ(asker.answers, QStringList{QStringLiteral("0")});
    // The real-time search and the first page went out side by side.
    const RecordedRequest first = server.requestsTo(kList).value(0);
    EXPECT_FALSE(first.hasQueryKey(QStringLiteral("session")));
    // The list adds the seconds: "10:00" on the screen becomes "10:00:00" in the request.
    EXPECT_EQ(first.queryValue(QStringLiteral("rt")), QStringLiteral("2030-05-06 10:00:00"));
    EXPECT_EQ(server.requestsTo(kGo).value(0).queryValue(QStringLiteral("reci")), QStringLiteral("321"));
    ASSERT_NE(list->refreshHeaderView(), nullptr);
    // The pull view is a footer here: its top edge sits where the table's content ends, so it
    // shows when the user scrolls past the last row.
    EXPECT_EQ(ViewExt::frame(list->refreshHeaderView()), QRectF(0, list->tableView()->contentSize().height(), 320, 65));
}

TEST_F(SearchListTest, TheCompletionPromptOffersTheFreshPricesAndTheBarAppliesThem)
{
    answer(kList, firstPage(1, 4));
    // The search has to end after the first page, because the prompt is not shown while the
    // overlay is up. The 150 holds its reply back.
    answerOnce(kGo, searched(150));
    SearchListViewController* list = open();
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return list->searchStatue() == SearchListViewController::SearchSuccess; }));
    auto* prompt = qobject_cast<CustomAlertView*>(alert());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->title(), QStringLiteral("温馨提示"));
    EXPECT_EQ(prompt->buttonTitleAtIndex(1), QStringLiteral("好，马上更新"));
    EXPECT_EQ(list->progressTipLabel()->text(), QStringLiteral("实时数据已更新，点击查看实时数据"));
    // The bar can be tapped as soon as the search has ended, and its spin has stopped.
    EXPECT_TRUE(list->progressRefreshBtn()->isEnabled());
    EXPECT_EQ(list->progressImgV()->animationForKey(QStringLiteral("_progressAnimation")), nullptr);
    EXPECT_EQ(barY(list), list->view()->height() - 44);
    TestSupport::savePicture(&window, QStringLiteral("search_list_completion_prompt"));
    // Button 0 closes the prompt without reloading, which leaves the update to the bar.
    prompt->tapButtonAtIndex(0);
    TestSupport::savePicture(&window, QStringLiteral("search_list_full"));

    // The bar reloads from page 1 and slides away with the fresh prices.
    list->requestParam()->setPage(7);
    list->progressRefreshBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // The state changes on the tap itself, before the reloaded page has arrived.
    EXPECT_EQ(list->searchStatue(), SearchListViewController::SearchFinish);
    EXPECT_EQ(list->progressTipLabel()->text(), QStringLiteral("已为您更新为最新价格"));
    EXPECT_FALSE(list->progressIndicateBtn()->isEnabled());
    EXPECT_EQ(barY(list), list->view()->height());
    ASSERT_TRUE(waitForRequests(kList, 2));
    // Unlike the first request, the reload carries the session, so it asks for the prices of the
    // same search.
    EXPECT_EQ(server.requestsTo(kList).value(1).queryValue(QStringLiteral("session")), QStringLiteral("S1"));
    // The 7 set above has gone: the reload went back to page 1, and a reply with a single page
    // leaves the number there.
    EXPECT_EQ(list->requestParam()->page(), 1);
    // After a successful search the bar loads the list again and does not start a second search.
    EXPECT_EQ(server.requestCount(kGo), 1);
}

TEST_F(SearchListTest, ThePromptIsShownOnlyOnTopWithoutTheOverlayAndWhileItsSwitchIsOn)
{
    struct Case {
        const char* name;
        bool covered;
        bool pageWaits;
        bool switchedOff;
    };
    // The fields are covered, pageWaits and switchedOff. The first case has none of them and gets
    // the prompt; each other case sets one and has to go without.
    const Case cases[] = {{"shown", false, false, false}, {"covered", true, false, false},
        {"overlay", false, true, false}, {"off", false, false, true}};
    for (const Case& c : cases) {
        server.clearRequests();
        // A first page that hangs keeps the overlay up until the case ends.
        answerOnce(kList, c.pageWaits ? LoopbackResponse::hanging() : firstPage(1, 2));
        answerOnce(kGo, searched(200));
        if (c.switchedOff)
            PromptDialogManager::sharedPromptDialogManager()->disableForKey(QStringLiteral("实时搜索"));
        SearchListViewController* list = open();
        if (c.covered)
            navigation->pushViewController(new UIViewController, false);
        // State 2 is SearchSuccess. The search succeeds in all the cases, so a missing prompt
        // comes from the one condition under test.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->searchStatue() == 2; })) << c.name;
        const bool shown = !c.covered && !c.pageWaits && !c.switchedOff;
        EXPECT_EQ(alert() != nullptr, shown) << c.name;
        if (shown) {
            // Its box turns the prompt off for good.
            qobject_cast<CustomAlertView*>(alert())->checkbox()->onClick();
            EXPECT_FALSE(
                PromptDialogManager::sharedPromptDialogManager()->isEnableForKey(QStringLiteral("实时搜索"), true));
            // Button 1 does what the bar does: the list loads again and the search state moves to
            // SearchFinish.
            alert()->tapButtonAtIndex(1);
            EXPECT_EQ(list->listStatue(), SearchListViewController::ListLoading);
            EXPECT_EQ(list->searchStatue(), SearchListViewController::SearchFinish);
        }
        navigation->popToRootViewControllerAnimated(false);
        // Resets the stored switches. The first case turns the prompt off through its box, and
        // without this the later cases would see no prompt for that reason instead of their own.
        freshInstall();
    }
}

TEST_F(SearchListTest, AFailedRealTimeSearchIsRetriedByTheBarWithANewModel)
{
    answer(kList, firstPage(1, 2));
    answerOnce(kGo, LoopbackResponse::dropped());
    SearchListViewController* list = open();
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return list->searchStatue() == SearchListViewController::SearchFailure; }));
    EXPECT_EQ(list->progressTipLabel()->text(), QStringLiteral("实时更新失败，点击重试"));
    // Kept to compare with the model in use after the retry; it is not read through.
    MVTSelfDriveModel* failed = list->inTimeSelfDriveModel();
    // Hanging, so that the loading state is still there to be read after the retry.
    answerOnce(kGo, LoopbackResponse::hanging());
    // What this call does depends on the search state. After SearchFailure it starts a new search,
    // and the list is not loaded again; after SearchSuccess, as in the reload tests, it loads the
    // list.
    list->loadRealTimeData();
    EXPECT_EQ(list->searchStatue(), SearchListViewController::SearchLoading);
    EXPECT_NE(list->inTimeSelfDriveModel(), failed);
    ASSERT_TRUE(waitForRequests(kGo, 2));
    // Still the one request from opening the list.
    EXPECT_EQ(server.requestCount(kList), 1);
}

TEST_F(SearchListTest, AFailedFirstPageSpeaksOnlyOnceTheRealTimeSearchHasEnded)
{
    struct Case {
        const char* name;
        LoopbackResponse go;
        LoopbackResponse list;
        QString expected;
    };
    // The list's reply comes 200 later in each case, so the search has ended, well or badly,
    // before the first page fails. The message then appears at once.
    const Case cases[] = {
        {"search failed, no reply", LoopbackResponse::dropped(), delayed(LoopbackResponse::dropped(), 200),
            QStringLiteral("连接失败，请检查网络是否可用后再试")},
        {"search failed, refused", LoopbackResponse::dropped(),
            delayed(refusedList(QStringLiteral("城市暂不支持")), 200), QStringLiteral("城市暂不支持")},
        {"search succeeded", searched(), delayed(LoopbackResponse::dropped(), 200),
            QStringLiteral("连接失败，请检查网络是否可用后再试")},
    };
    for (const Case& c : cases) {
        answerOnce(kGo, c.go);
        answerOnce(kList, c.list);
        SearchListViewController* list = open();
        // States from 3 upwards are the failures. Which one it is differs with the kind of
        // failure, so the wait accepts them all.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() >= 3; })) << c.name;
        EXPECT_EQ(message(list), c.expected) << c.name;
        EXPECT_FALSE(overlayUp(list)) << c.name;
        EXPECT_TRUE(list->allSelfDriveCar().isEmpty());
        EXPECT_EQ(list->refreshHeaderView(), nullptr);
        EXPECT_FALSE(mapButtonEnabled(list)) << c.name;
        // The loop variable refers to the array element itself, so comparing addresses picks the
        // first case, and one picture is taken.
        if (&c == &cases[0])
            TestSupport::savePicture(&window, QStringLiteral("search_list_failure_message"));
        // An alert left open would otherwise be found by the next case.
        for (UIAlertView* shown : UIAlertView::visibleAlerts())
            shown->dismissWithClickedButtonIndex(0, false);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(SearchListTest, AFailedReloadKeepsTheQuotesOnScreenAndSaysSo)
{
    const FailedFirstPage cases[] = {
        {"no reply", LoopbackResponse::dropped(), QStringLiteral("连接失败，请检查网络是否可用后再试")},
        {"refused", refusedList(QStringLiteral("系统繁忙")), QStringLiteral("系统繁忙")},
        {"success without data", LoopbackResponse::json(R"({"success":1,"data":null})"),
            QStringLiteral("抱歉，返回数据异常！")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replies queued for the same path are used in order: the good first page goes to the
        // opening, and the failing one to the reload further down.
        answerOnce(kGo, searched());
        answerOnce(kList, firstPage(1, 3));
        answerOnce(kList, c.reply);
        SearchListViewController* list = open();
        // Both loads must be over. The search has to have succeeded for loadRealTimeData to reload
        // the list, and the first page has to be there for its quotes to be kept.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->searchStatue() == 2 && list->listStatue() == 2; }));
        // Whether the prompt is up depends on which load ended first, and either order can happen
        // here. Button 0 closes it without starting the reload.
        if (alert())
            alert()->tapButtonAtIndex(0);
        const QString count = list->selfDriveCountLabel()->text();
        list->loadRealTimeData();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() >= 3; }));
        // The search counts as finished even though the reload failed; the failure shows in
        // listStatue and in the bar's text.
        EXPECT_EQ(list->searchStatue(), SearchListViewController::SearchFinish);
        EXPECT_EQ(list->allSelfDriveCar().size(), 3);
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
        EXPECT_EQ(list->selfDriveCountLabel()->text(), count);
        EXPECT_EQ(alertMessage(), c.told);
        // Nothing says the prices were updated: the bar offers the retry.
        EXPECT_EQ(list->progressTipLabel()->text(), QStringLiteral("实时更新失败，点击重试"));
        // The alert has to go before the next case, which looks at alert() again.
        alert()->tapButtonAtIndex(0);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(SearchListTest, AFailedFirstPageSaysSoAndNothingSaysTheDataWasUpdated)
{
    // Three kinds of failure give three kinds of text. A lost connection blames the network, a
    // refusal shows the reply's own words, and a body that cannot be parsed gives the data error,
    // even when it arrives with HTTP status 502.
    const FailedFirstPage cases[] = {
        {"no reply", LoopbackResponse::dropped(), QStringLiteral("连接失败，请检查网络是否可用后再试")},
        {"refused", refusedList(QStringLiteral("城市暂不支持")), QStringLiteral("城市暂不支持")},
        {"cut", LoopbackResponse::json(R"({"success":1,"data":{"s":[)"), QStringLiteral("抱歉，返回数据异常！")},
        {"a server error page", LoopbackResponse::text("<html>502 Bad Gateway</html>", 502),
            QStringLiteral("抱歉，返回数据异常！")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerOnce(kList, c.reply);
        // The search succeeds after the page has failed. On its own this would announce updated
        // data, which must not happen with no quotes to show.
        answerOnce(kGo, searched(150));
        SearchListViewController* list = open();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->searchStatue() == 2 && list->listStatue() >= 3; }));
        // A short wait gives a late prompt time to appear, so that finding no alert means
        // something.
        TestSupport::spin(50);
        EXPECT_EQ(message(list), c.told);
        EXPECT_EQ(alert(), nullptr);
        EXPECT_EQ(list->progressTipLabel()->text(), QStringLiteral("实时更新失败，点击重试"));
        EXPECT_EQ(barY(list), list->view()->height() - 44);
        if (QString(c.name) == QLatin1String("refused"))
            TestSupport::savePicture(&window, QStringLiteral("search_list_first_page_refused"));
        // The bar's retry loads the list again; its good page puts the bar away.
        answerOnce(kList, firstPage(1, 4));
        // The search itself succeeded, so the tap loads the list again with no new search,
        // although the bar offers a retry.
        list->progressRefreshBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
        EXPECT_EQ(list->allSelfDriveCar().size(), 4);
        EXPECT_EQ(message(list), QString());
        EXPECT_EQ(list->progressTipLabel()->text(), QStringLiteral("已为您更新为最新价格"));
        EXPECT_EQ(barY(list), list->view()->height());
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(SearchListTest, AFirstPageFailingDuringTheSearchKeepsTheOverlayUntilTheSearchEnds)
{
    // The overlay has to come down whichever way the search ends, so both a success and a lost
    // connection are tried.
    for (const LoopbackResponse& end : {searched(200), delayed(LoopbackResponse::dropped(), 200)}) {
        answerOnce(kList, LoopbackResponse::dropped());
        answerOnce(kGo, end);
        SearchListViewController* list = open();
        // State 3 is reached while the search still runs. The list knows of the failure but holds
        // the message back under the overlay.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 3; }));
        EXPECT_TRUE(overlayUp(list));
        EXPECT_EQ(asker.answers.last(), QStringLiteral("0"));
        // State 1 is SearchLoading, so this waits for either ending.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->searchStatue() != 1; }));
        EXPECT_FALSE(overlayUp(list));
        EXPECT_EQ(message(list), QStringLiteral("连接失败，请检查网络是否可用后再试"));
        navigation->popToRootViewControllerAnimated(false);
    }
}

// The header counts the search's total where the reply tells one it can be; otherwise the
// quotes on screen, page by page.
TEST_F(SearchListTest, TheHeaderCountsTheRepliesTotalUnlessItCannotBeTrue)
{
    // The total is used unless it is missing, unreadable or smaller than the number of quotes on
    // screen. With a total of 15, the first page shows 10 quotes and the header says 15; after the
    // second page there are 20, so 15 cannot be true and the header says 20.
    const struct {
        const char* name;
        QJsonValue total;
        QString afterFirst;
        QString afterSecond;
    } cases[] = {
        {"told", 25, QStringLiteral("25"), QStringLiteral("25")},
        {"told as text", "25", QStringLiteral("25"), QStringLiteral("25")},
        {"missing", QJsonValue(QJsonValue::Undefined), QStringLiteral("10"), QStringLiteral("20")},
        {"null", QJsonValue(QJsonValue::Null), QStringLiteral("10"), QStringLiteral("20")},
        {"not a number", "abc", QStringLiteral("10"), QStringLiteral("20")},
        {"below the first page", 3, QStringLiteral("10"), QStringLiteral("20")},
        {"below two pages", 15, QStringLiteral("15"), QStringLiteral("20")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments run: page 1 of 3, ten cars, starting at 1. The second page below starts at
        // 11.
        answerOnce(kList, LoopbackResponse::json(listPage(1, 3, 10, 1, c.total)));
        SearchListViewController* list = open();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
        EXPECT_EQ(list->selfDriveCountLabel()->text(), c.afterFirst);
        answerOnce(kPage, LoopbackResponse::json(listPage(2, 3, 10, 11, c.total)));
        // Called directly in place of a pull by the user.
        list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView());
        // listStatue is already 2 from the first page, so the wait goes by the number of cars
        // instead.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->allSelfDriveCar().size() == 20; }));
        EXPECT_EQ(list->selfDriveCountLabel()->text(), c.afterSecond);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(SearchListTest, PagesFollowThePullAndAFailedPageIsAskedAgain)
{
    answer(kList, firstPage(3, 10));
    SearchListViewController* list = open();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    RefreshTableHeaderView* footer = list->refreshHeaderView();
    ASSERT_NE(footer, nullptr);

    answerOnce(kPage, LoopbackResponse::json(listPage(2, 3, 10, 11)));
    // True means that a page load has started; reloading() stays set until its answer is in.
    EXPECT_TRUE(list->refreshTableHeaderDidTriggerRefresh(footer));
    EXPECT_TRUE(list->reloading());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !list->reloading(); }));
    EXPECT_EQ(list->allSelfDriveCar().size(), 20);
    EXPECT_EQ(list->selfDriveCountLabel()->text(), QStringLiteral("25"));
    // The number moves on after a page has arrived: page 2 was asked for and 3 is next.
    EXPECT_EQ(list->requestParam()->page(), 3);
    const RecordedRequest second = server.requestsTo(kPage).value(0);
    EXPECT_EQ(second.queryValue(QStringLiteral("pg")), QStringLiteral("2"));
    EXPECT_EQ(second.queryValue(QStringLiteral("session")), QStringLiteral("S1"));
    // The footer is kept and moved below the new rows, not replaced, so the pointer taken above
    // stays good for the rest of the test.
    EXPECT_EQ(list->refreshHeaderView(), footer);
    EXPECT_EQ(ViewExt::y(footer), list->tableView()->contentSize().height());

    // A page lost on the way, or one without a readable car, keeps its number; the alert says why:
    // the network for the lost one, the reply for the others.
    const QString network = QStringLiteral("加载失败，请检查您的网络是否可用");
    const QString unreadable = QStringLiteral("抱歉，返回数据异常！");
    // The last two replies report success and carry data, yet give no car. The third also names
    // page 3 as the current one, and the list must not take that over from a page it could not
    // read.
    const std::pair<LoopbackResponse, QString> failedPages[]
        = {{LoopbackResponse::dropped(), network}, {LoopbackResponse::json(R"({"success":1,"data":null})"), unreadable},
            {LoopbackResponse::json(R"({"success":1,"data":{"cpg":"3","tpg":[3],"s":{"a":1}}})"), unreadable},
            {LoopbackResponse::json(R"({"success":1,"data":{"s":[[{"sdi":"x","tp":5}]]}})"), unreadable}};
    for (const auto& [failed, told] : failedPages) {
        answerOnce(kPage, failed);
        list->refreshTableHeaderDidTriggerRefresh(footer);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !list->reloading(); }));
        EXPECT_EQ(alertMessage(), told);
        EXPECT_EQ(alert()->title(), QString());
        alert()->tapButtonAtIndex(0);
        // Each failure leaves the number at 3, so the next pull asks for the same page again.
        EXPECT_EQ(list->requestParam()->page(), 3);
        EXPECT_EQ(list->allSelfDriveCar().size(), 20);
        EXPECT_EQ(list->selfDriveCountLabel()->text(), QStringLiteral("25"));
        EXPECT_EQ(list->refreshHeaderView(), footer);
        // Back to Normal, so the footer can be pulled again.
        EXPECT_EQ(footer->state(), RefreshTableHeaderView::Normal);
    }

    answerOnce(kPage, LoopbackResponse::json(listPage(3, 3, 5, 21)));
    list->refreshTableHeaderDidTriggerRefresh(footer);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->allSelfDriveCar().size() == 25; }));
    // After four failures the page asked for is still 3. Its 5 cars bring the list to 10 + 10 + 5
    // = 25.
    EXPECT_EQ(server.requestsTo(kPage).last().queryValue(QStringLiteral("pg")), QStringLiteral("3"));
    EXPECT_EQ(list->selfDriveCountLabel()->text(), QStringLiteral("25"));
    // The last page: no footer, and nothing more to pull.
    EXPECT_EQ(list->refreshHeaderView(), nullptr);
    // With page 3 of 3 loaded there is no next page, so the number is not raised.
    EXPECT_EQ(list->requestParam()->page(), 3);
    EXPECT_FALSE(list->refreshTableHeaderDidTriggerRefresh(nullptr));
}

TEST_F(SearchListTest, AfterARefusedPageTheNextPullStartsTheListOverWithItsFilters)
{
    answer(kList, firstPage(3, 10));
    SearchListViewController* list = open();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    // Loads the list once more with a catalogue and with session S1. This is the request that the
    // restart further down is compared with.
    list->doFilteringtWithFiltersModel(catalogue());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    answerOnce(kPage, LoopbackResponse::json(listPage(2, 3, 10, 11)));
    list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->allSelfDriveCar().size() == 20; }));
    // Copied before the refusal, as later first pages will no longer be this one.
    const RecordedRequest filtered = server.requestsTo(kList).last();

    answerOnce(kPage, refusedList(QStringLiteral("搜索已过期，请重新搜索")));
    list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !list->reloading(); }));
    EXPECT_EQ(alertMessage(), QStringLiteral("搜索已过期，请重新搜索"));
    alert()->tapButtonAtIndex(0);
    const int firstPages = server.requestCount(kList);

    // The delay leaves time to see that the 20 old cars stay on screen while the list starts over.
    answerOnce(kList, delayed(firstPage(3, 10), 200));
    // False, because no page load starts: after a refusal the pull asks for a new first page
    // instead.
    EXPECT_FALSE(list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView()));
    EXPECT_EQ(list->allSelfDriveCar().size(), 20);
    ASSERT_TRUE(waitForRequests(kList, firstPages + 1));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    // The new first page replaces the old rows instead of adding to them.
    EXPECT_EQ(list->allSelfDriveCar().size(), 10);
    EXPECT_EQ(alert(), nullptr);
    // The same conditions and filters, in a session of its own.
    const RecordedRequest again = server.requestsTo(kList).last();
    EXPECT_FALSE(again.hasQueryKey(QStringLiteral("session")));
    // The pairs are compared as sets, so their order in the address does not matter. The session
    // is the one difference allowed.
    QSet<QString> expected = filtered.queryPairs();
    expected.remove(QStringLiteral("session=S1"));
    EXPECT_EQ(again.queryPairs(), expected);
    // The good page and the refused one. The restart went to kList and added nothing here.
    EXPECT_EQ(server.requestCount(kPage), 2);
    // Paging goes on from the new first page.
    answerOnce(kPage, LoopbackResponse::json(listPage(2, 3, 10, 11)));
    EXPECT_TRUE(list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView()));
    ASSERT_TRUE(waitForRequests(kPage, 3));
    EXPECT_EQ(server.requestsTo(kPage).last().queryValue(QStringLiteral("pg")), QStringLiteral("2"));
}

TEST_F(SearchListTest, ALastOrEmptyFirstPageHasNoFooter)
{
    // The pairs are pages and cars. A reply with no pages and no cars is still a success, so the
    // state is 2 and no failure is told.
    for (const auto& [pages, cars] : {std::pair{1, 6}, std::pair{0, 0}}) {
        answerOnce(kList, firstPage(pages, cars));
        SearchListViewController* list = open();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
        EXPECT_EQ(list->refreshHeaderView(), nullptr) << pages;
        // There is no next page to ask for, so the number stays at 1.
        EXPECT_EQ(list->requestParam()->page(), 1);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(SearchListTest, ARestartEndsAPageLoadSoTheNextPullLoadsThePage)
{
    answer(kList, firstPage(3, 10));
    SearchListViewController* list = open();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    // This page never arrives, so the load can end in no other way than through the restart.
    answerOnce(kPage, LoopbackResponse::hanging());
    list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView());
    // The request must have gone out first; otherwise the restart would not meet a load that is
    // under way.
    ASSERT_TRUE(waitForRequests(kPage, 1));
    ASSERT_EQ(list->refreshHeaderView()->state(), RefreshTableHeaderView::Normal);

    // The filter screen's done while the page loads.
    list->doFilteringtWithFiltersModel(catalogue());
    // Had the flag stayed set, the next pull would be taken for a second pull during a load, and
    // paging would stop for good.
    EXPECT_FALSE(list->reloading());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    answerOnce(kPage, LoopbackResponse::json(listPage(2, 3, 10, 11)));
    EXPECT_TRUE(list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView()));
    ASSERT_TRUE(waitForRequests(kPage, 2));
    // The restart also put paging back: after the new first page, 2 is next.
    EXPECT_EQ(server.requestsTo(kPage).value(1).queryValue(QStringLiteral("pg")), QStringLiteral("2"));
}

TEST_F(SearchListTest, OnlyCompaniesOrCardsLoseTheSession)
{
    answer(kList, firstPage(2, 10));
    SearchListViewController* list = open();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    // One model is changed in place through all the steps, so the choices add up and the last
    // request carries all of them.
    std::shared_ptr<FiltersModel> filters = catalogue();
    // Applies the untouched catalogue first, so that the steps below are compared with a list that
    // already has filters.
    list->doFilteringtWithFiltersModel(filters);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    struct Step {
        const char* name;
        std::function<void()> change;
        bool withSession;
    };
    // A change of companies or cards drops the session, not their mere presence: the "nothing"
    // step still has a company switched on from the step before, yet keeps its session.
    const Step steps[] = {
        {"seats", [&] { enable(filters->obtainSeatsData(), QStringLiteral("7")); }, true},
        {"body", [&] { enable(filters->obtainCarriageData(), QString(), 3); }, true},
        {"class", [&] { enable(filters->obtainGradeData(), QString(), 2); }, true},
        {"gearbox", [&] { enable(filters->obtainTransMissionData(), QStringLiteral("AT")); }, true},
        {"companies", [&] { enable(filters->obtainCompanyData(), QStringLiteral("Apin"), 1); }, false},
        {"nothing", [] {}, true},
        {"cards", [&] { enable(filters->obtainBankCardsData(), QStringLiteral("1")); }, false},
    };
    for (const Step& step : steps) {
        step.change();
        // Taken before the call, as the new request is recognised by the count going up by one.
        const int before = server.requestCount(kList);
        list->doFilteringtWithFiltersModel(filters);
        ASSERT_TRUE(waitForRequests(kList, before + 1)) << step.name;
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
        const RecordedRequest request = server.requestsTo(kList).last();
        EXPECT_EQ(request.hasQueryKey(QStringLiteral("session")), step.withSession) << step.name;
    }
    const RecordedRequest last = server.requestsTo(kList).last();
    EXPECT_EQ(last.queryValue(QStringLiteral("s")), QStringLiteral("7"));
    EXPECT_EQ(last.queryValue(QStringLiteral("ct")), QStringLiteral("MPV"));
    EXPECT_EQ(last.queryValue(QStringLiteral("gd")), QStringLiteral("2"));
    EXPECT_EQ(last.queryValue(QStringLiteral("g")), QStringLiteral("AT"));
    // Names and levels in turn. Apin was switched on with index 1 and is sent as 2; Bpin was not
    // touched and is sent as 0.
    EXPECT_EQ(last.queryValue(QStringLiteral("cp")), QStringLiteral("Apin|2|Bpin|0"));
    EXPECT_EQ(last.queryValue(QStringLiteral("cd")), QStringLiteral("2"));
    // Counts kinds of filter, not choices: seats, body, class, gearbox, companies and cards make
    // 6.
    EXPECT_EQ(list->companyCountLabel()->text(), QStringLiteral("6"));
    // With a catalogue, the inquiry hears the companies text.
    EXPECT_EQ(asker.answers.last(), QStringLiteral("Apin|2|Bpin|0"));
}

TEST_F(SearchListTest, SavedFiltersApplyWhenFreshAndSwitchedOnOrUnset)
{
    struct Case {
        const char* name;
        QVariant saveFilters; // invalid: absent
        int ageDays;
        bool applied;
    };
    // An unset switch works like one that is on. A file one day old is used and one eight days old
    // is not, even with the switch on.
    const Case cases[]
        = {{"absent", QVariant(), 1, true}, {"on", true, 1, true}, {"off", false, 1, false}, {"stale", true, 8, false}};
    for (const Case& c : cases) {
        // Clears the switch and the saved filters of the case before.
        freshInstall();
        // An invalid value writes nothing, which leaves the key absent rather than false.
        if (c.saveFilters.isValid())
            mainStore()->putBOOL(c.saveFilters.toBool(), QStringLiteral("SaveFilters"));
        std::shared_ptr<FiltersModel> saved = catalogue();
        enable(saved->obtainSeatsData(), QStringLiteral("7"));
        // The clock is set back while the file is written and put right before the list opens, so
        // the file looks ageDays old to the list. In the other order it would look new.
        FiltersModel::setNowForTesting(QDateTime::currentDateTimeUtc().addDays(-c.ageDays));
        saved->cacheFile();
        FiltersModel::setNowForTesting(QDateTime());
        server.clearRequests();
        SearchListViewController* list = open();
        ASSERT_TRUE(waitForRequests(kList, 1) && waitForRequests(kGo, 1)) << c.name;
        EXPECT_EQ(server.requestsTo(kList).value(0).queryValue(QStringLiteral("s")),
            c.applied ? QStringLiteral("7") : QString())
            << c.name;
        // Saved filters reach the real-time search as well as the first page: the companies key is
        // sent when they were applied and is absent otherwise.
        EXPECT_EQ(server.requestsTo(kGo).value(0).hasQueryKey(QStringLiteral("cp")), c.applied) << c.name;
        EXPECT_EQ(list->filters() != nullptr, c.applied) << c.name;
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(SearchListTest, TheCountLineCountsCompaniesOnlyWithALevelOn)
{
    answer(kList, firstPage(1, 3));
    SearchListViewController* list = open();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    struct Case {
        QString companies;
        QString seats;
        int count;
    };
    // A level of 0 is off, so "A|0|B|0" counts nothing. Companies count once however many are on,
    // and so do seats: "A|1|B|2" with seats "7" gives 2, while "5,7" alone gives 1.
    const Case cases[] = {{QStringLiteral("A|0|B|0"), QString(), 0}, {QStringLiteral("A|0|B|2"), QString(), 1},
        {QStringLiteral("A|0|B|0"), QStringLiteral("5,7"), 1}, {QStringLiteral("A|1|B|2"), QStringLiteral("7"), 2}};
    for (const Case& c : cases) {
        // Writes to the list's own parameters and redraws the line; no request is needed.
        list->requestParam()->setCompaniesParam(c.companies);
        list->requestParam()->setSeatsParam(c.seats);
        list->displayCountInformation();
        EXPECT_EQ(list->companyCountLabel()->text(), QString::number(c.count)) << c.companies.toStdString();
        EXPECT_EQ(list->filtersCountView()->isVisibleTo(list->view()), c.count > 0);
        // The quote count moves from 10 to 108 to leave room for the filter count on its left.
        EXPECT_EQ(ViewExt::x(list->selfDriveCountView()), c.count > 0 ? 108 : 10);
    }
}

// A count of tens of thousands is read whole, with its words beside it.
TEST_F(SearchListTest, ALongQuoteCountIsShownWhole)
{
    // All 30500 quotes sit in one inner array, which makes them one car. The header counts quotes,
    // so it shows 30500 and not 1.
    QJsonArray quotes;
    for (int i = 0; i < 30500; ++i)
        quotes.append(
            QJsonObject{{"sdi", QStringLiteral("q%1").arg(i)}, {"c", "A"}, {"cn", "朗逸"}, {"tp", 100 + i % 50}});
    QJsonArray cars;
    cars.append(quotes);
    const QJsonObject data{{"cpc", 1}, {"cc", 1}, {"sc", 30500}, {"tpg", 1}, {"cpg", 1}, {"ppc", 10},
        {"c", QJsonObject{{"A", QJsonObject{{"ccn", QStringLiteral("甲租车")}, {"ccsn", "甲"}}}}}, {"s", cars}};
    answer(kList, LoopbackResponse::json(QJsonDocument(QJsonObject{{"success", 1}, {"data", data}}).toJson()));
    SearchListViewController* list = open();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    UILabel* count = list->selfDriveCountLabel();
    EXPECT_EQ(count->text(), QStringLiteral("30500"));
    // The width the text asks for, given plenty of room, must fit in the label; otherwise the
    // number would be cut.
    EXPECT_LE(count->sizeThatFits(QSizeF(1000, count->height())).width(), count->width());
    // With a filter set the box starts further right, so the space before the promotion button is
    // at its tightest.
    for (int filters : {0, 1}) {
        SCOPED_TRACE(filters);
        list->requestParam()->setSeatsParam(filters ? QStringLiteral("5") : QString());
        list->displayCountInformation();
        QWidget* box = list->selfDriveCountView();
        for (QWidget* part : ViewExt::subviews(box)) {
            // The words are found by their text among the box's children; the other children are
            // passed over.
            auto* label = qobject_cast<UILabel*>(part);
            if (!label || label == count || label->text() != QStringLiteral("个报价"))
                continue;
            EXPECT_GE(label->x(), ViewExt::maxX(count));
            // The label's position is relative to the box, so the box's own x is added before
            // comparing it with the button.
            EXPECT_LE(ViewExt::x(box) + ViewExt::maxX(label), ViewExt::x(list->activotyBtn()));
        }
    }
    TestSupport::savePicture(&window, QStringLiteral("search_list_long_quote_count"));
    // A short count again takes the room it had.
    count->setText(QStringLiteral("3"));
    // Fitting works both ways: it widened the label for 30500 and now brings it back to 36, and
    // the box to 160.
    SearchListInterfaceFile::fitCount(count);
    EXPECT_EQ(count->width(), 36);
    EXPECT_EQ(ViewExt::width(list->selfDriveCountView()), 160);
}

// Quotes whose price cannot be read stay listed, last and without a booking, their price
// drawn whole; a row counts the reply's quotes of the car, or those it opens where the reply
// claims fewer.
TEST_F(SearchListTest, QuotesWithoutAPriceStayListedLastAndUnbookable)
{
    // count is the number of quotes the reply claims for the car, and total is the price, passed
    // as any JSON value so that it can be unreadable.
    const auto quote = [](const char* id, const QJsonValue& total, int count) {
        return QJsonObject{{"sdi", id}, {"c", "A"}, {"cn", "朗逸"}, {"tc", count}, {"tp", total}};
    };
    // Two cars with two quotes each. The first has "NaN" and 88, the second -546 and "abc", so 88
    // is the one price that can be read.
    const QJsonObject data{{"cpc", 1}, {"cc", 2}, {"sc", 4}, {"tpg", 1}, {"cpg", 1}, {"ppc", 10},
        {"c", QJsonObject{{"A", QJsonObject{{"ccn", QStringLiteral("甲租车")}, {"ccsn", "甲"}}}}},
        {"s",
            QJsonArray{QJsonArray{quote("q1", "NaN", 9), quote("q2", 88, 9)},
                QJsonArray{quote("q3", -546, 1), quote("q4", "abc", 1)}}}};
    answer(kList, LoopbackResponse::json(QJsonDocument(QJsonObject{{"success", 1}, {"data", data}}).toJson()));
    SearchListViewController* list = open();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    ASSERT_EQ(list->allSelfDriveCar().size(), 2);
    EXPECT_EQ(list->selfDriveCountLabel()->text(), QStringLiteral("4"));
    // Row 0 claims 9 quotes and opens 2, so it shows 9, and the priced q2 moves ahead of q1. Row 1
    // claims 1 but opens 2, so it shows 2; neither has a price, and q3 and q4 keep their order.
    const struct {
        bool priced;
        QString count;
        QStringList opened;
    } rows[] = {{true, QStringLiteral("共9个报价"), {"q2", "q1"}}, {false, QStringLiteral("共2个报价"), {"q3", "q4"}}};
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        auto* cell = qobject_cast<SearchListCell*>(list->tableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->priceLabel()->text() == QStringLiteral("价格待确认"), !rows[row].priced);
        EXPECT_EQ(cell->priceLabel()->text().contains(QStringLiteral("88")), rows[row].priced);
        // One line equal to the full text means that the price is neither wrapped nor shortened.
        EXPECT_EQ(
            cell->priceLabel()->linesForSize(cell->priceLabel()->size()), QStringList{cell->priceLabel()->text()});
        EXPECT_EQ(cell->quotationLable()->text(), rows[row].count);
        list->tableViewDidSelectRowAtIndexPath(list->tableView(), {0, row});
        auto* quotes = top<PriceViewController>();
        ASSERT_NE(quotes, nullptr);
        // The price screen has one section per quote.
        ASSERT_EQ(quotes->tableView()->numberOfSections(), rows[row].opened.size());
        for (int section = 0; section < rows[row].opened.size(); ++section) {
            SCOPED_TRACE(section);
            EXPECT_EQ(quotes->selfDriveInfo()->quotationInfoAtIndex(section)->selfDriveID(), rows[row].opened[section]);
            // Scrolls the section into view first, so that there is a cell to ask for.
            quotes->tableView()->scrollToRowAtIndexPath({section, 0}, UITableView::ScrollPositionTop, false);
            auto* priceCell = qobject_cast<PriceCell*>(quotes->tableView()->cellForRowAtIndexPath({section, 0}));
            ASSERT_NE(priceCell, nullptr);
            const bool priced = row == 0 && section == 0;
            EXPECT_EQ(priceCell->btnBook()->isEnabled(), priced);
            if (!priced) {
                EXPECT_EQ(priceCell->lblTotalCost()->text(), QStringLiteral("价格待确认"));
                // Calls the booking directly, past the disabled button, to show that the action
                // itself also refuses a quote without a price.
                priceCell->book();
                EXPECT_EQ(top<PriceViewController>(), quotes) << "nothing is booked without a price";
            }
        }
        if (row == 1)
            TestSupport::savePicture(&window, QStringLiteral("search_quotes_without_price"));
        navigation->popViewControllerAnimated(false);
    }
    navigation->popViewControllerAnimated(false);
    TestSupport::savePicture(&window, QStringLiteral("search_list_car_without_price"));
}

TEST_F(SearchListTest, TheOfficeHoursHintIsToldOutsideHalfPastEightToHalfPastSix)
{
    struct Case {
        QString rent;
        QString giveBack;
        bool hint;
    };
    // Both limits belong to the allowed span: 08:30 and 18:30 give no hint, while 08:29 for the
    // rent and 18:31 for the return do. A return at 08:29 gives none, so the early limit is not
    // applied to the return.
    const Case cases[] = {{QStringLiteral("08:29"), QStringLiteral("10:00"), true},
        {QStringLiteral("10:00"), QStringLiteral("18:31"), true},
        {QStringLiteral("08:30"), QStringLiteral("18:30"), false},
        {QStringLiteral("10:00"), QStringLiteral("08:29"), false}};
    for (const Case& c : cases) {
        SearchListViewController* list = open(c.rent, c.giveBack);
        EXPECT_EQ(list->didTimeOut(), c.hint) << c.rent.toStdString() << " " << c.giveBack.toStdString();
        EXPECT_EQ(list->hint(), c.hint ? SearchListViewController::officeHoursHint() : QString());
        if (c.hint) {
            ASSERT_NE(Toast::currentToast(), nullptr);
            EXPECT_EQ(Toast::currentToast()->text(), SearchListViewController::officeHoursHint());
        }
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(SearchListTest, ARowOpensTheQuotesOfItsCarWithTheSharedParameters)
{
    answer(kList, firstPage(1, 3));
    SearchListViewController* list = open();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    list->tableView()->selectRowAtIndexPath({0, 1}, false, UITableView::ScrollPositionNone);
    list->tableViewDidSelectRowAtIndexPath(list->tableView(), {0, 1});
    auto* quotes = top<PriceViewController>();
    ASSERT_NE(quotes, nullptr);
    // The same object, not an equal copy: the price screen shares the car and the parameters with
    // the list.
    EXPECT_EQ(quotes->selfDriveInfo(), list->allSelfDriveCar().at(1));
    EXPECT_EQ(quotes->requestParam(), list->requestParam());
    // The handler clears the selection made above, so the row is not still marked when the user
    // comes back.
    EXPECT_FALSE(list->tableView()->indexPathForSelectedRow().has_value());
}

TEST_F(SearchListTest, TheMapGetsTheModelsAndEveryStateAndItsHoldDropsIt)
{
    answer(kList, firstPage(2, 10));
    auto* list = open<ListWithFakeMap>();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    // A reference to the list's own pointer, so it follows along when a second map is made.
    QPointer<FakeMap>& map = list->map;
    auto* button = qobject_cast<UIButton*>(ViewControllerExt::obtainNavRightButton(list));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ViewExt::tag(button), 2001);
    button->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(map);
    EXPECT_EQ(top<FakeMap>(), map.data());
    // The models and parameters come before the states, and the selectors come last.
    EXPECT_EQ(map->calls,
        QStringList({"selfDriveModel", "requestParam", "inTimeSelfDriveModel", "listStatue", "searchStatue", "target",
            "loadMoreDataSelector", "loadDataSelector", "holdSelector"}));
    EXPECT_EQ(map->selfDriveModel, list->selfDriveModel());
    EXPECT_EQ(map->requestParam, list->requestParam());
    EXPECT_EQ(map->inTimeSelfDriveModel, list->inTimeSelfDriveModel());
    // The first page is loaded (2) while the search is still running (1). A new map gets the
    // current state once, not the history.
    EXPECT_EQ(map->listStates, QList<int>{2});
    EXPECT_EQ(map->searchStates, QList<int>{1});
    EXPECT_EQ(map->target, list);

    // The map's load-more asks for the next page, and the page's answer reaches the map.
    answerOnce(kPage, LoopbackResponse::json(listPage(2, 2, 10, 11)));
    map->loadMore();
    // The second entry is the answer to the page; the first was the hand-over.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return map->listStates.size() == 2; }));
    EXPECT_EQ(map->listStates.last(), 2);
    // Its load-data applies the real-time data: every state goes to the map.
    map->loadData();
    // Skips the two entries seen so far. The reload passes on 0 and then 1, the loading state,
    // within the one call.
    EXPECT_EQ(map->listStates.mid(2), QList<int>({0, 1}));
    EXPECT_EQ(map->searchStates.last(), 5);

    navigation->popViewControllerAnimated(false);
    // The popped map is deleted through the event queue. Running the deferred deletes now makes
    // its destructor, and with it the hold selector, run before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(map);
    EXPECT_EQ(list->mapModelController(), nullptr);
    button->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(map);
    // A new map was built and given the present state. The reload started above has not been
    // answered yet, so that is 1.
    EXPECT_EQ(map->listStates, QList<int>{1});
}

TEST_F(SearchListTest, NoAnswerReachesAListThatHasGone)
{
    answer(kList, delayed(LoopbackResponse::json(listPage(1, 1, 3)), 200));
    answer(kGo, searched(200));
    answer(kActivity, delayed(LoopbackResponse::json(R"({"success":false,"text":"暂无优惠活动"})"), 200));
    QPointer<SearchListViewController> list = open();
    // The three requests have to be out before the list goes, so that there are answers on their
    // way to it.
    ASSERT_TRUE(waitForRequests(kList, 1) && waitForRequests(kGo, 1) && waitForRequests(kActivity, 1));
    navigation->popToRootViewControllerAnimated(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(list);
    // 400 is longer than the 200 the replies are held back, so they come in after the list has
    // been deleted.
    TestSupport::spin(400);
    EXPECT_TRUE(asker.answers.isEmpty());
}

TEST_F(SearchListTest, OnlyAWebAddressOpensThePromotionPage)
{
    struct Case {
        QString url;
        bool page;
    };
    // The scheme decides, not the text: the second and third addresses contain "http" but are
    // neither http nor https, so they open no page. An empty address falls back to the text as
    // well.
    const Case cases[] = {{QStringLiteral("https://promo.example/a.html"), true},
        {QStringLiteral("javascript:alert('http')"), false}, {QStringLiteral("ftp://http"), false}, {QString(), false}};
    for (const Case& c : cases) {
        const QJsonObject data{{"title", QStringLiteral("自驾新客立减50元")},
            {"content", QStringLiteral("首次预订自驾车辆，门店取车时立减50元。")}, {"url", c.url}};
        answerOnce(
            kActivity, LoopbackResponse::json(QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson()));
        // Taken before the list opens, since views from earlier cases may be counted too. A rise
        // shows that this list made one.
        const int fakes = static_cast<int>(FakeWebView::instances().size());
        SearchListViewController* list = open();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->activotyBtn()->isVisible(); })) << c.url.toStdString();
        QWidget* panel = list->activotyView();
        EXPECT_EQ(ViewExt::alpha(panel), 1);
        // The button is off while the panel is open and comes back on when the panel closes.
        EXPECT_FALSE(list->activotyBtn()->isEnabled());
        EXPECT_EQ(list->titleLab()->text(), QStringLiteral("自驾新客立减50元"));
        EXPECT_EQ(FakeWebView::instances().size() > fakes, c.page) << c.url.toStdString();
        if (c.page) {
            EXPECT_EQ(ViewExt::height(panel), 320);
            EXPECT_EQ(FakeWebView::last()->requestedUrls(), QList<QUrl>{QUrl(c.url)});
            EXPECT_FALSE(list->contentLab()->isVisible());
        } else {
            EXPECT_TRUE(list->contentLab()->isVisible());
            EXPECT_GT(ViewExt::height(list->contentLab()), 16);
            // Without a page the panel is fitted to its text: 56 plus the height of the text. With
            // a page it has a fixed height of 320.
            EXPECT_EQ(ViewExt::height(panel), 56 + ViewExt::height(list->contentLab()));
        }
        list->closeActivityView();
        EXPECT_EQ(ViewExt::alpha(panel), 0);
        // The panel is hidden a little after it turns see-through, so the event loop has to run
        // before the check.
        TestSupport::spin(10);
        // Gone, not only see-through: the rows beneath are painted again.
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(list->activotyBtn()->isEnabled());
        list->showActivityView();
        EXPECT_TRUE(panel->isVisible());
        list->closeActivityView();
        navigation->popToRootViewControllerAnimated(false);
    }

    // A refusal hides the promotion button; a failed transfer changes nothing.
    answerOnce(kActivity, LoopbackResponse::json(R"({"success":false,"text":"暂无优惠活动"})"));
    // Shown by hand before any answer can arrive, as the interface file leaves it hidden.
    SearchListViewController* refused = open();
    refused->activotyBtn()->show();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return refused->activotyBtn()->isHidden(); }));
    answerOnce(kActivity, LoopbackResponse::dropped());
    SearchListViewController* failed = open();
    failed->activotyBtn()->show();
    // Four cases, then the refused one and this one, make the sixth request.
    ASSERT_TRUE(waitForRequests(kActivity, 6));
    // A failed transfer leaves no state to wait for, so the test gives it time and then checks
    // that the button is still there.
    TestSupport::spin(100);
    EXPECT_TRUE(failed->activotyBtn()->isVisibleTo(failed->view()));
}

TEST_F(SearchListTest, TheBarSitsAtTheBottomWhenThePageGrowsWhileItSlidesIn)
{
    answer(kList, firstPage(1, 8));
    answerOnce(kGo, LoopbackResponse::hanging());
    // The slide has to run for real in this test. The setting is global, so its old value is kept
    // and put back at the end.
    const bool animated = UIAnimationSettings::animationsEnabled();
    UIAnimationSettings::setAnimationsEnabled(true);
    SearchListViewController* list = open();
    ASSERT_EQ(list->searchStatue(), SearchListViewController::SearchLoading);
    const QSize before = window.size();
    // Grows the page by 88 right after the list opens, while the bar is still moving.
    window.resize(before.width(), before.height() + 88);
    TestSupport::spin(1500);
    // The bar must follow the new height. Had it kept the target worked out when the slide began,
    // it would rest 88 above the bottom.
    EXPECT_EQ(barY(list), list->view()->height() - 44);
    window.resize(before);
    TestSupport::spin(50);
    EXPECT_EQ(barY(list), list->view()->height() - 44);
    UIAnimationSettings::setAnimationsEnabled(animated);
}

TEST_F(SearchListTest, TheSpinComesBackWhenTheListReappearsDuringTheSearch)
{
    answer(kList, firstPage(1, 2));
    SearchListViewController* list = open();
    navigation->pushViewController(new UIViewController, false);
    // Covering the list takes the animation off, although the search goes on.
    EXPECT_EQ(list->progressImgV()->animationForKey(QStringLiteral("_progressAnimation")), nullptr);
    navigation->popViewControllerAnimated(false);
    // Coming back has to start the spin again, because the search state does not change and
    // nothing else would restart it.
    EXPECT_NE(list->progressImgV()->animationForKey(QStringLiteral("_progressAnimation")), nullptr);
}

} // namespace
