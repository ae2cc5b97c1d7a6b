/*
 * Runs the chauffeur search list against a loopback server and checks its header, paging, filters,
 * real-time search bar and promotion panel. Opening a list asks for page one and the promotion
 * and, for some service types, starts a real-time search alongside; each of them is answered on
 * its own. Tests set up replies and delays beforehand, so that a state can be observed while a
 * request is still open. Kept filters, preferences and the prompt's switch outlive a screen, on
 * disk or in shared objects, so they are wiped before and after each test.
 */
#include "chauffeur/DaiJiaSearchListViewController.h"

#include "FakeWebView.h"
#include "ScreenServerTest.h"
#include "TestSupport.h"

#include "chauffeur/DaijiaFilterViewController.h"
#include "chauffeur/DaijiaPriceViewController.h"
#include "chauffeur/models/DaijiaFiltersModel.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/models/DaijiaSelfDriveInfo.h"
#include "chauffeur/models/MVTVadEdoModel.h"
#include "core/prompts/PromptDialogManager.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/CheckboxView.h"
#include "core/ui/CustomAlertView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/RefreshTableHeaderView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/base/AppPaths.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/models/FilterArchive.h"
#include "selfdrive_search/models/FilterItem.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

const QString kActivity = QStringLiteral("/activity/v130423/Activity.php");
// freshInstall() removes the filter archives of just these types. A type whose filters a test
// saves has to be listed here, or its archive would still be there for later tests.
const QStringList kDaiJiaSearchListViewControllerTypes = {"4", "6", "7", "8"};

QString listPath(const QString& type)
{
    // Asks the model for the path, as each type has its own. That lets a test count the requests
    // of one type without those of another.
    return MVTVadEdoModel::pathFor(MVTVadEdoModel::kDaiJiaList, type);
}
QString goPath(const QString& type)
{
    return MVTVadEdoModel::pathFor(MVTVadEdoModel::kRealTimeSearching, type);
}

// Page `page` of `pages`: `cars` car models numbered from `first`, each with two quotes, the
// first at `price`.
QByteArray listPage(int page, int pages, int cars, int first = 1, int price = 500)
{
    QJsonObject models;
    QJsonArray groups;
    for (int i = 0; i < cars; ++i) {
        // With first = 11, as on page 2 of ten cars, the ids run from 111 to 120 and the names
        // from 车型11 to 车型20.
        const int car = 100 + first + i;
        // Car models are keyed objects, and the quotes refer to them by "ci", so both must be
        // built from the same number.
        models.insert(QStringLiteral("c%1").arg(car),
            QJsonObject{{"ci", car}, {"bi", 1}, {"my", "2013"}, {"cn", QStringLiteral("车型%1").arg(first + i)},
                {"cs", "7"}, {"cg", "AT"}, {"cp", QStringLiteral("ftp://x/%1.jpg").arg(car)}});
        // One inner array is one car and so one row of the list. Its first quote comes from source
        // 4 at the given price, the second from source 2 at 80 more.
        groups.append(QJsonArray{QJsonObject{{"id", QStringLiteral("q%1").arg(car)}, {"ci", car}, {"si", 4},
                                     {"pi", 201}, {"tp", price}, {"chc", 2}},
            QJsonObject{
                {"id", QStringLiteral("r%1").arg(car)}, {"ci", car}, {"si", 2}, {"pi", 203}, {"tp", price + 80}}});
    }
    // "tp" means two things in this reply: the number of pages here, the total price inside a
    // quote. The counts 5 and 31 are fixed and match no number of rows used in the tests, so a
    // label that counts rows by mistake is found out.
    const QJsonObject data{{"sc", 5}, {"cc", cars}, {"chc", 31}, {"tp", pages}, {"cp", page}, {"ccp", cars},
        {"li", QJsonObject{{"pci", 310100}, {"pcn", QStringLiteral("上海")}}},
        {"si",
            QJsonObject{{"4", QJsonObject{{"si", 4}, {"scb", 1}, {"sn", QStringLiteral("平台")}}},
                {"2", QJsonObject{{"si", 2}, {"sn", QStringLiteral("直订")}}}}},
        {"pi",
            QJsonObject{{"201", QJsonObject{{"pi", 201}, {"pn", QStringLiteral("悦行商务车")}}},
                {"203", QJsonObject{{"pi", 203}, {"pn", QStringLiteral("佳驰代驾")}}}}},
        {"bi", QJsonObject{{"1", QJsonObject{{"bi", 1}, {"bn", QStringLiteral("大众")}}}}}, {"ci", models},
        {"c", groups}};
    return QJsonDocument(QJsonObject{{"success", 1}, {"idt", "6"}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// Numbers the cars on from the page before when all pages are the same size: page 2 of ten starts
// at 11. A shorter page 3 of five also starts at 11, (3 - 1) * 5 + 1, and repeats numbers of page
// 2; the paging test still expects all its rows to be added.
LoopbackResponse page(int number, int pages, int cars, int price = 500, int delayMs = 0)
{
    LoopbackResponse response = LoopbackResponse::json(listPage(number, pages, cars, (number - 1) * cars + 1, price));
    response.delayMs = delayMs;
    return response;
}

LoopbackResponse refused(const QString& text)
{
    return LoopbackResponse::json(QJsonDocument(QJsonObject{{"success", 0}, {"text", text}}).toJson());
}

// The answer to a real-time search holds no quotes. It says only that the search is through, and
// the new prices have to be fetched by asking for the list again.
LoopbackResponse searched(int delayMs = 0)
{
    LoopbackResponse response = LoopbackResponse::json(R"({"success":1,"message":"ok"})");
    response.delayMs = delayMs;
    return response;
}

// The url decides how the promotion is shown: as a web page when it is a web address, otherwise as
// the text of "content".
LoopbackResponse promotion(const QString& url)
{
    const QJsonObject data{{"title", QStringLiteral("接机服务8折起")},
        {"content", QStringLiteral("航班延误免费等候，接机订单8折起。")}, {"url", url}};
    return LoopbackResponse::json(QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson());
}

QString archivePath(const QString& type)
{
    return AppPaths::documentsFile(DaijiaFiltersModel::archiveFileName(type));
}

// A filter set of the type as the filter screen hands it back: seven seats and "AT" chosen.
std::shared_ptr<DaijiaFiltersModel> sevenSeatsAutomatic(const QString& type)
{
    auto set = std::make_shared<DaijiaFiltersModel>();
    set->setIsDaiJia(type);
    set->setIsFiltersBrand(true);
    set->setBrandsDic({{"1", QStringLiteral("大众")}});
    // The reply is read before anything is chosen, since the choices below address the option
    // lists by position. It returns 0 when it could be read.
    EXPECT_EQ(set->parseReply(R"({"success":true,"data":{"cl":[]}})"), 0);
    // Position 1 of the seats is the one sent as "7", and position 0 of the gearboxes the one sent
    // as "AT". The request checks further down rely on both.
    set->obtainSeatsData().at(1)->setEnable(true);
    set->obtainTransMissionData().at(0)->setEnable(true);
    return set;
}

// Compares pixels, since the button and the library may hold separate copies of one picture.
bool sameImage(UIButton* button, const char* name)
{
    return button->imageForState(UIControlStateNormal).toImage()
        == ImageLibrary::imageNamed(QString::fromLatin1(name)).toImage();
}

// Adds a clean slate to the base fixture: no kept filters, no stored preferences and a prompt that
// is still switched on.
class DaiJiaSearchListTest : public ScreenServerTest
{
protected:
    DaiJiaSearchListTest()
        : ScreenServerTest({"host.interface", "host.statistics", "host.chauffeur", "host.picture"}, {"/car_pic/"})
    {
    }
    void SetUp() override
    {
        // Wiped before the base sets up, so that nothing created there can read what an aborted
        // run left on disk.
        freshInstall();
        ScreenServerTest::SetUp();
    }
    void TearDown() override
    {
        ScreenServerTest::TearDown();
        // An invalid time takes the fixed clock off again. Left in place it would decide the age
        // of archives in later tests.
        FilterArchive::setNowForTesting(QDateTime());
        freshInstall();
    }
    static void freshInstall()
    {
        QFile::remove(AppPaths::documentsFile(QStringLiteral("pref_movanta.plist")));
        for (const QString& type : kDaiJiaSearchListViewControllerTypes)
            QFile::remove(archivePath(type));
        // Deleting the files is not enough: the shared objects keep in memory what they have read,
        // so they are reset too, after the files are gone.
        SharedPreference::resetRegistryForTesting();
        PromptDialogManager::resetSharedForTesting();
    }

    // An airport pick-up at Pudong to Baoshan unless the type says otherwise.
    DaiJiaSearchListViewController* make(const QString& type = QStringLiteral("6"))
    {
        // The screen takes its input through public members, and they have to be set before it is
        // pushed, as loading it builds the header and sends the requests. Pick-up and return share
        // the city 310100 but differ in district (310115 and 310113) and airport (3 and 4), so a
        // mix-up shows in the query.
        auto* list = new DaiJiaSearchListViewController;
        list->daijiaTyId = type;
        list->daijiaDate = QStringLiteral("2030-05-06 09:30");
        list->daijiaCityId = QStringLiteral("310100");
        list->daijiaCityPointId = 310113;
        list->daijiaDay = QStringLiteral("3");
        list->daijiaColorId = 2;
        list->daiJiaColorName = QStringLiteral("白色");
        list->isRentCityId = 310100;
        list->isRentCityAirId = 3;
        list->isRentCityPointId = 310115;
        list->isRetunCityId = 310100;
        list->isRetunCityPointId = 310113;
        list->isRetunCityAirId = 4;
        list->daiJiaCity = QStringLiteral("上海");
        list->daiJiaCityPointName = QStringLiteral("宝山区");
        list->daiJiaCityAir = QStringLiteral("上海浦东国际机场");
        return list;
    }
    DaiJiaSearchListViewController* open(DaiJiaSearchListViewController* list)
    {
        navigation->pushViewController(list, false);
        return list;
    }
    DaiJiaSearchListViewController* open(const QString& type = QStringLiteral("6")) { return open(make(type)); }
    // Counts from the start of the test, so when several lists are opened in one test the caller
    // has to add the number seen before.
    bool waitForRequests(const QString& path, int count)
    {
        return TestSupport::waitUntil([&] { return server.requestCount(path) >= count; });
    }
    // Unlike the order detail screen, this list has an overlay of its own, which may not exist
    // yet.
    static bool overlayUp(DaiJiaSearchListViewController* list)
    {
        return list->indicatorView() && list->indicatorView()->isStarting();
    }
    static QString shownMessage(DaiJiaSearchListViewController* list)
    {
        // A hidden label may still hold an old text, so only what the user would see counts.
        // Visibility is taken relative to the list's view, which does not depend on the window.
        return list->lblMessage()->isVisibleTo(list->view()) ? list->lblMessage()->text() : QString();
    }
    static qreal barY(DaiJiaSearchListViewController* list) { return ViewExt::y(list->progressContainerView()); }
    // In sight the bar rests on the page's bottom edge; slid out, just below it.
    static qreal shownY(DaiJiaSearchListViewController* list) { return list->view()->height() - 65; }
    static qreal hiddenY(DaiJiaSearchListViewController* list) { return list->view()->height(); }
    static bool spinning(DaiJiaSearchListViewController* list)
    {
        // The image counts as turning while an animation is registered under this key; its angle
        // at one instant would say nothing.
        return list->progressImgV()->animationForKey(QStringLiteral("_progressAnimation")) != nullptr;
    }
    // The look of the bar: its text, whether its buttons work, and whether the image turns.
    static void expectBar(DaiJiaSearchListViewController* list, const QString& text, bool enabled, bool spins)
    {
        EXPECT_EQ(list->progressTipLabel()->text(), text);
        EXPECT_EQ(list->progressRefreshBtn()->isEnabled(), enabled);
        EXPECT_EQ(list->progressIndicateBtn()->isEnabled(), enabled);
        EXPECT_EQ(spinning(list), spins);
    }
    bool waitForRows(DaiJiaSearchListViewController* list, int rows)
    {
        // Waits for the overlay to go as well, so that checks after it see the list at rest and
        // not halfway through taking in a reply.
        return TestSupport::waitUntil([&] { return list->allDaijiaDriveCar().size() == rows && !overlayUp(list); });
    }
    RecordedRequest lastRequest(const QString& path) const
    {
        // value() gives an empty request when there is none, as the index is then -1, and the
        // checks on it fail without a crash.
        return server.requestsTo(path).value(server.requestCount(path) - 1);
    }
};

TEST_F(DaiJiaSearchListTest, EachServiceTypeStartsItsSearchesAndShowsItsHeader)
{
    struct Case {
        const char* type;
        bool realTime;
        QString city;
        const char* cityIcon;
        QString point;
        const char* pointIcon;
        QStringList activity; // the promotion's query pairs besides "bi"
    };
    // The header's two lines depend on the type. "4" shows city with district and the number of
    // days, "8" the city and the colour; "6" goes from an airport to a district and "7" the other
    // way round, which swaps both the lines and the icons. Only "8" has no real-time search.
    const Case cases[] = {
        {"4", true, QStringLiteral("上海宝山区"), "ic_dropoff.png", QStringLiteral("3天"), "ic_number.png",
            {"rci=310100", "rdi=310113", "rd=3"}},
        {"8", false, QStringLiteral("上海"), "ic_dropoff.png", QStringLiteral("白色"), "ic_color.png",
            {"gid=310100", "mcci=2"}},
        {"6", true, QStringLiteral("上海浦东国际机场"), "ic_airpick.png", QStringLiteral("上海宝山区"),
            "ic_dropoff.png", {"gid=310100", "gaid=3", "rid=310100", "rdid=310113"}},
        {"7", true, QStringLiteral("上海宝山区"), "ic_dropoff.png", QStringLiteral("上海浦东国际机场"),
            "ic_airdrop.png", {"gid=310100", "gdid=310115", "rid=310100", "raid=4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const QString type = QString::fromLatin1(c.type);
        // The promotion path is the same for all types, so its count is taken before each list is
        // opened. The list paths differ by type and start at zero.
        const int activities = server.requestCount(kActivity);
        DaiJiaSearchListViewController* list = open(type);
        ASSERT_TRUE(waitForRequests(listPath(type), 1));
        ASSERT_TRUE(waitForRequests(kActivity, activities + 1));
        EXPECT_TRUE(overlayUp(list));
        EXPECT_EQ(list->indicatorView()->text(), QStringLiteral("正在加载，请稍候..."));
        // 0.7 * 255 is 178.5, which qRound() takes to 179.
        EXPECT_EQ(ViewExt::backgroundColor(list->indicatorView()), QColor(0, 0, 0, qRound(0.7 * 255)));
        EXPECT_EQ(list->requestParam()->daijiaTyId(), type);
        EXPECT_EQ(lastRequest(listPath(type)).queryValue(QStringLiteral("pg")), QStringLiteral("1"));
        if (c.realTime) {
            // Both went out at once: the list does not wait for the real-time search.
            ASSERT_TRUE(waitForRequests(goPath(type), 1));
            EXPECT_TRUE(list->progressContainerView()->isVisible());
            EXPECT_TRUE(list->isRTSearching());
        } else {
            // There is nothing to wait for when no search is expected, so the barrier makes sure
            // the server has seen what was sent before the zero is trusted.
            ASSERT_TRUE(server.awaitBarrier());
            EXPECT_EQ(server.requestCount(QStringLiteral("/Interface/v120906/WeddingChauffeurGo.php")), 0);
            EXPECT_FALSE(list->progressContainerView()->isVisible());
        }
        EXPECT_EQ(list->cityLabel()->text(), c.city);
        EXPECT_EQ(list->pointLabel()->text(), c.point);
        EXPECT_TRUE(list->pointLabel()->isVisible());
        EXPECT_EQ(list->dateTimeLabel()->text(), QStringLiteral("2030-05-06 09:30"));
        EXPECT_TRUE(sameImage(list->cityBtnIcon(), c.cityIcon));
        EXPECT_TRUE(sameImage(list->pointBtnIcon(), c.pointIcon));
        const RecordedRequest asked = lastRequest(kActivity);
        EXPECT_EQ(asked.queryValue(QStringLiteral("bi")), type);
        // The daily type sends its time as "rt", the other three as "gt".
        EXPECT_EQ(asked.queryValue(type == QLatin1String("4") ? QStringLiteral("rt") : QStringLiteral("gt")),
            QStringLiteral("2030-05-06 09:30"));
        // Each pair is cut at its "=": the name before it is looked up, and the part after it is
        // the value expected.
        for (const QString& pair : c.activity)
            EXPECT_EQ(asked.queryValue(pair.section(QLatin1Char('='), 0, 0)), pair.section(QLatin1Char('='), 1))
                << pair.toStdString();
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(DaiJiaSearchListTest, ThePlaceTextNamesTheCityOnceAndAnUnknownTypeOnlySetsTheIcons)
{
    struct Case {
        QString city, rentCity, district, shown;
    };
    // The city is put before the district unless the district already begins with it, so neither
    // "上海上海浦东新区" nor a bare "浦东新区" is shown. The last two cases repeat this with a second city
    // that replaces the first.
    const Case cases[] = {
        {QStringLiteral("上海"), QString(), QStringLiteral("上海浦东新区"), QStringLiteral("上海浦东新区")},
        {QStringLiteral("上海"), QString(), QStringLiteral("浦东新区"), QStringLiteral("上海浦东新区")},
        // The district side's city wins over the form's first city.
        {QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("浦东新区"), QStringLiteral("上海浦东新区")},
        {QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("上海浦东新区"),
            QStringLiteral("上海浦东新区")},
    };
    for (const Case& c : cases) {
        // Type "7" shows city and district on its first line, the one read below.
        DaiJiaSearchListViewController* list = make(QStringLiteral("7"));
        list->daiJiaCity = c.city;
        list->daiJiaRentCity = c.rentCity;
        list->daiJiaCityPointName = c.district;
        open(list);
        EXPECT_EQ(list->cityLabel()->text(), c.shown) << c.district.toStdString();
        navigation->popToRootViewControllerAnimated(false);
    }
    // A type the screen does not know leaves the texts empty, but both icons still get the same
    // default picture.
    DaiJiaSearchListViewController* other = open(QStringLiteral("5"));
    EXPECT_EQ(other->cityLabel()->text(), QString());
    EXPECT_TRUE(sameImage(other->cityBtnIcon(), "ic_dropoff.png"));
    EXPECT_TRUE(sameImage(other->pointBtnIcon(), "ic_dropoff.png"));
}

TEST_F(DaiJiaSearchListTest, TheRealTimeSearchOffersTheFresherPricesWhenTheListIsOnTop)
{
    // The list answers at once and the search after 300 ms, so there is a stretch with rows on
    // show and the bar still turning.
    answerOnce(listPath("6"), page(1, 3, 10));
    answerOnce(goPath("6"), searched(300));
    DaiJiaSearchListViewController* list = open();
    // Before any answer: the buttons are off while the search runs, so a second search cannot be
    // started over the first.
    expectBar(list, QStringLiteral("正在进行实时搜索"), false, true);
    EXPECT_EQ(barY(list), shownY(list));
    TestSupport::savePicture(&window, QStringLiteral("DaiJiaSearchList_loading"));
    ASSERT_TRUE(waitForRows(list, 10));
    TestSupport::savePicture(&window, QStringLiteral("DaiJiaSearchList_searching"));

    // The search ends without touching the rows. It only turns the bar into an offer and brings up
    // the prompt.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !list->isRTSearching(); }));
    expectBar(list, QStringLiteral("实时数据已更新，点击查看实时数据"), true, false);
    auto* prompt = qobject_cast<CustomAlertView*>(alert());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->title(), QString());
    EXPECT_EQ(prompt->message(), QStringLiteral("实时数据已更新，您也可以点击屏幕下方刷新按钮进行更新。"));
    EXPECT_EQ(prompt->buttonTitleAtIndex(0), QStringLiteral("稍后再说"));
    EXPECT_EQ(prompt->buttonTitleAtIndex(1), QStringLiteral("好，马上更新"));
    TestSupport::savePicture(&window, QStringLiteral("DaiJiaSearchList_prompt"));
    // "稍后再说" leaves everything as it is.
    MVTVadEdoModel* before = list->daijiaDriveModel();
    // Same model, same rows and no second request: putting it off must not throw away anything the
    // user is looking at.
    prompt->tapButtonAtIndex(0);
    EXPECT_EQ(list->daijiaDriveModel(), before);
    EXPECT_EQ(list->allDaijiaDriveCar().size(), 10);
    EXPECT_EQ(server.requestCount(listPath("6")), 1);

    // The bar itself applies them: a new list model from page 1 under the overlay.
    list->requestParam()->setPage(3);
    // The new price tells the second reply from the first, and the 200 ms leave time to see the
    // emptied table under the overlay.
    answerOnce(listPath("6"), page(1, 3, 10, 420, 200));
    list->progressRefreshBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // Applying the prices finishes this search for good: the bar slides out, its buttons stay off,
    // and the old rows go before the new ones arrive.
    EXPECT_TRUE(list->isRTSearchingDone());
    expectBar(list, QStringLiteral("已为您更新为最新价格"), false, false);
    EXPECT_EQ(barY(list), hiddenY(list));
    // A new model rather than the old one reused, so rows and session of the earlier search cannot
    // mix with the fresh ones.
    EXPECT_NE(list->daijiaDriveModel(), before);
    EXPECT_TRUE(list->allDaijiaDriveCar().isEmpty());
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(overlayUp(list));
    ASSERT_TRUE(waitForRows(list, 10));
    // The page was moved to 3 before the tap, so "1" proves that the reload resets it and is not
    // just the start value.
    EXPECT_EQ(lastRequest(listPath("6")).queryValue(QStringLiteral("pg")), QStringLiteral("1"));
    // 420 in place of 500 shows that the rows come from the second reply, and that the first
    // quote, not the one at 500 from source 2, is the row's leading one.
    EXPECT_EQ(list->allDaijiaDriveCar().first()->daijiapriorityQuotationInfo()->totalPrice(), Amount::fromYuan(420));
    TestSupport::savePicture(&window, QStringLiteral("DaiJiaSearchList_done"));
}

TEST_F(DaiJiaSearchListTest, ThePromptWaitsForTheListOnTopAndItsBoxKeepsItAway)
{
    // With another screen on top, no prompt.
    answerOnce(goPath("6"), searched(150));
    DaiJiaSearchListViewController* hidden = open();
    // Any other screen on top will do. The search still ends behind it, but its prompt would cover
    // a screen it has nothing to do with.
    navigation->pushViewController(new UIViewController, false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !hidden->isRTSearching(); }));
    // The absence of an alert cannot be waited for, so the event loop runs a little longer to give
    // one the chance to appear.
    TestSupport::spin(30);
    EXPECT_EQ(alert(), nullptr);
    navigation->popToRootViewControllerAnimated(false);

    // Ticked, it stays away in later lists; "好，马上更新" applies the fresh prices.
    answerOnce(goPath("6"), searched());
    DaiJiaSearchListViewController* list = open();
    ASSERT_TRUE(TestSupport::waitUntil([] { return qobject_cast<CustomAlertView*>(alert()) != nullptr; }));
    auto* prompt = qobject_cast<CustomAlertView*>(alert());
    // The box is ticked before the button is tapped, because the tap closes the prompt.
    prompt->checkbox()->onClick();
    prompt->tapButtonAtIndex(1);
    EXPECT_TRUE(list->isRTSearchingDone());
    EXPECT_TRUE(overlayUp(list));
    // The second argument is the default for a key never stored. It is true here, so a false
    // result can only come from the stored choice.
    EXPECT_FALSE(PromptDialogManager::sharedPromptDialogManager()->isEnableForKey(QStringLiteral("实时搜索"), true));
    navigation->popToRootViewControllerAnimated(false);
    answerOnce(goPath("6"), searched());
    // A new list screen, but the same preferences: the choice must outlive the screen where it was
    // made.
    DaiJiaSearchListViewController* later = open();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !later->isRTSearching(); }));
    TestSupport::spin(30);
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(DaiJiaSearchListTest, AFailedRealTimeSearchOffersARetry)
{
    // A refusal by the server and a lost connection have to look alike on the bar; the refusal's
    // own text is not shown there.
    for (const LoopbackResponse& failure : {refused(QStringLiteral("暂时无法实时搜索")), LoopbackResponse::dropped()}) {
        answerOnce(goPath("6"), failure);
        answerOnce(listPath("6"), page(1, 1, 4));
        DaiJiaSearchListViewController* list = open();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->isRTSearchingFailed(); }));
        expectBar(list, QStringLiteral("实时更新失败，点击重试"), true, false);
        EXPECT_EQ(barY(list), shownY(list));
        ASSERT_TRUE(waitForRows(list, 4));
        if (failure.drop)
            TestSupport::savePicture(&window, QStringLiteral("DaiJiaSearchList_failed"));
        // Both rounds use the same paths, so the counts are taken afresh before the retry.
        const int searches = server.requestCount(goPath("6"));
        const int lists = server.requestCount(listPath("6"));
        // The tap goes to the bar's other button this time. Both buttons have to do the same.
        list->progressIndicateBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
        EXPECT_TRUE(list->isRTSearching());
        expectBar(list, QStringLiteral("正在进行实时搜索"), false, true);
        ASSERT_TRUE(waitForRequests(goPath("6"), searches + 1));
        // Retrying concerns the real-time search alone. The rows already shown are neither asked
        // for again nor cleared.
        EXPECT_EQ(server.requestCount(listPath("6")), lists);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(DaiJiaSearchListTest, KeptFiltersApplyOnlyWhenSavedFreshAndFlagged)
{
    // A fixed time in UTC, so that the ages below do not depend on the day or the time zone of the
    // run.
    const QDateTime now = QDateTime(QDate(2030, 5, 1), QTime(12, 0), Qt::UTC);
    struct Case {
        const char* name;
        QVariant saveFilters; // invalid: never set
        bool flag;
        qint64 ageSeconds;
        bool applied;
    };
    // Three conditions must hold together: saving not switched off, the flag set by the form, and
    // an age under a week. A week is 7 * 86400 = 604800 seconds; 604799 is still taken and 604800
    // no longer is. A switch that was never set counts as on.
    const Case cases[] = {
        {"saved, flagged, fresh", true, true, 604799, true},
        {"never set counts as on", QVariant(), true, 60, true},
        {"switched off", false, true, 60, false},
        {"the form never opened the filters", true, false, 60, false},
        {"a week old", true, true, 604800, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshInstall();
        // An invalid value stands for a preference never written, which differs from one written
        // as false, so nothing is stored then.
        if (c.saveFilters.isValid())
            SharedPreference::mainSharedPreference()->putBOOL(c.saveFilters.toBool(), QStringLiteral("SaveFilters"));
        // The clock is moved back for the saving and forward again for the reading. The archive
        // gets its age this way without any waiting, and the order of these calls is what produces
        // it.
        FilterArchive::setNowForTesting(now.addSecs(-c.ageSeconds));
        sevenSeatsAutomatic(QStringLiteral("7"))->cacheFile();
        FilterArchive::setNowForTesting(now);
        const int lists = server.requestCount(listPath("7"));
        const int searches = server.requestCount(goPath("7"));
        DaiJiaSearchListViewController* list = make(QStringLiteral("7"));
        // Set before the list is pushed, as the list decides on loading whether to read the
        // archive.
        list->isFiltersBrand = c.flag;
        open(list);
        ASSERT_TRUE(waitForRequests(listPath("7"), lists + 1));
        const RecordedRequest asked = lastRequest(listPath("7"));
        // A null string also stands for a parameter that was not sent, so the same comparison
        // covers the cases where no filter applies.
        EXPECT_EQ(asked.queryValue(QStringLiteral("s")), c.applied ? QStringLiteral("7") : QString());
        EXPECT_EQ(asked.queryValue(QStringLiteral("g")), c.applied ? QStringLiteral("AT") : QString());
        EXPECT_EQ(list->model() != nullptr, c.applied);
        ASSERT_TRUE(server.awaitBarrier());
        // Applied filters replace the first real-time search: the count stays as it was, while
        // without them it rises by one.
        EXPECT_EQ(server.requestCount(goPath("7")), searches + (c.applied ? 0 : 1));
        if (c.applied) {
            // No real-time search ran: the bar says what did, and a tap runs the search.
            expectBar(list, QStringLiteral("已应用保存的筛选，点击实时搜索"), true, false);
            list->progressRefreshBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
            EXPECT_TRUE(list->isRTSearching());
            // The same button applies fresh prices once a search is through. Here none has run, so
            // the tap must start one and must not mark the prices as updated.
            EXPECT_FALSE(list->isRTSearchingDone());
            ASSERT_TRUE(waitForRequests(goPath("7"), searches + 1));
            // The later search carries the kept filters too, so that its results match the rows on
            // show.
            EXPECT_EQ(lastRequest(goPath("7")).queryValue(QStringLiteral("s")), QStringLiteral("7"));
        }
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(DaiJiaSearchListTest, ListRepliesShowRowsCountsOrTheirMessage)
{
    struct Case {
        const char* name;
        LoopbackResponse reply;
        QString message;
    };
    // A refusal with a text shows that text. A refusal without one, a reply that cannot be read
    // and a success without data share one fallback, and a lost connection has its own wording. A
    // success with no cars is no error and shows no message.
    const Case cases[] = {
        {"refused with text", refused(QStringLiteral("该城市暂无报价")), QStringLiteral("该城市暂无报价")},
        {"refused without text", LoopbackResponse::json(R"({"success":0})"), QStringLiteral("抱歉，返回数据异常！")},
        {"unreadable", LoopbackResponse::text("<html>busy</html>"), QStringLiteral("抱歉，返回数据异常！")},
        {"a success without its page", LoopbackResponse::json(R"({"success":1,"data":null})"),
            QStringLiteral("抱歉，返回数据异常！")},
        {"no reply", LoopbackResponse::dropped(), DaiJiaSearchListViewController::listFailedText()},
        {"an empty success", page(1, 1, 0), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerOnce(listPath("8"), c.reply);
        DaiJiaSearchListViewController* list = open(QStringLiteral("8"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !overlayUp(list); }));
        EXPECT_EQ(shownMessage(list), c.message);
        EXPECT_EQ(list->message(), c.message);
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
        // The pull footer belongs to a list with more pages, so without rows there must be none.
        EXPECT_EQ(list->refreshHeaderView(), nullptr);
        navigation->popToRootViewControllerAnimated(false);
    }

    // Rows, counts and the session; a later failure keeps the rows.
    answerOnce(listPath("8"), page(1, 2, 10));
    DaiJiaSearchListViewController* list = open(QStringLiteral("8"));
    ASSERT_TRUE(waitForRows(list, 10));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 10);
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath({0, 1}).height(), 70);
    // Taken from "sc" and "chc" of the reply. Neither is the number of rows, which is 10.
    EXPECT_EQ(list->companyCountLabel()->text(), QStringLiteral("5"));
    EXPECT_EQ(list->daijiaDriveCountLabel()->text(), QStringLiteral("31"));
    // The session of the first reply is copied into the parameters, so that the requests which
    // follow can carry it.
    EXPECT_EQ(list->requestParam()->session(), list->daijiaDriveModel()->session());
    EXPECT_EQ(shownMessage(list), QString());
    ASSERT_NE(list->refreshHeaderView(), nullptr);
    // The footer hangs just below the last row, so it comes into sight only when the user pulls
    // past the end.
    EXPECT_EQ(ViewExt::frame(list->refreshHeaderView()), QRectF(0, list->tableView()->contentSize().height(), 320, 65));
    answerOnce(listPath("8"), LoopbackResponse::dropped());
    list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView());
    // A failed page must end the loading state, or no later pull would be accepted.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !list->isReloading(); }));
    EXPECT_EQ(shownMessage(list), DaiJiaSearchListViewController::listFailedText());
    EXPECT_EQ(list->allDaijiaDriveCar().size(), 10);
}

TEST_F(DaiJiaSearchListTest, PullingLoadsTheNextPageOnceAndAsksAMissedPageAgain)
{
    answerOnce(listPath("8"), page(1, 3, 10));
    DaiJiaSearchListViewController* list = open(QStringLiteral("8"));
    ASSERT_TRUE(waitForRows(list, 10));
    // Kept for comparison: the next page has to repeat this query in everything but the page
    // number.
    const RecordedRequest first = lastRequest(listPath("8"));

    // Page 2 goes out once however often the user pulls while it loads.
    answerOnce(listPath("8"), page(2, 3, 10, 500, 200));
    EXPECT_TRUE(list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView()));
    // The footer asks this to know whether to keep its loading look. It has to be true from the
    // first pull until the answer is in.
    EXPECT_TRUE(list->refreshTableHeaderDataSourceIsLoading(list->refreshHeaderView()));
    // The return value tells whether a request was started. Taking this second pull would fetch
    // page 2 twice and show its cars double.
    EXPECT_FALSE(list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView()));
    ASSERT_TRUE(waitForRows(list, 20));
    EXPECT_EQ(server.requestCount(listPath("8")), 2);
    QSet<QString> expected = first.queryPairs();
    // Replaces "pg=1" by "pg=2" in the first query and demands the very same set, so a filter or a
    // place lost on the way to page 2 is found.
    ASSERT_TRUE(expected.remove(QStringLiteral("pg=1")));
    expected.insert(QStringLiteral("pg=2"));
    EXPECT_EQ(lastRequest(listPath("8")).queryPairs(), expected);

    // A refused and a failed page 3 are each asked again by the next pull, not skipped.
    for (const LoopbackResponse& failure : {refused(QStringLiteral("稍后再试")), LoopbackResponse::dropped()}) {
        answerOnce(listPath("8"), failure);
        // The page number may move on only after a page was taken in. Otherwise the pull after a
        // failed page 3 would ask for page 4 and leave a gap.
        list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView());
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !list->isReloading(); }));
        EXPECT_EQ(lastRequest(listPath("8")).queryValue(QStringLiteral("pg")), QStringLiteral("3"));
        EXPECT_EQ(list->allDaijiaDriveCar().size(), 20);
        ASSERT_NE(list->refreshHeaderView(), nullptr);
    }
    answerOnce(listPath("8"), page(3, 3, 5));
    list->refreshTableHeaderDidTriggerRefresh(list->refreshHeaderView());
    // Two pages of ten and the last one with five.
    ASSERT_TRUE(waitForRows(list, 25));
    EXPECT_EQ(lastRequest(listPath("8")).queryValue(QStringLiteral("pg")), QStringLiteral("3"));
    // The last page takes the footer away; a pull then loads nothing.
    EXPECT_EQ(list->refreshHeaderView(), nullptr);
    const int asked = server.requestCount(listPath("8"));
    // The footer is gone, so null is passed in its place; the method must not depend on it.
    EXPECT_FALSE(list->refreshTableHeaderDidTriggerRefresh(nullptr));
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(listPath("8")), asked);
}

TEST_F(DaiJiaSearchListTest, AFilterChangeStartsOverFromPageOneWithFreshModels)
{
    // This search never gets an answer, so it is certain to be open still when the filters change.
    answerOnce(goPath("6"), LoopbackResponse::hanging());
    answerOnce(listPath("6"), page(1, 4, 10));
    DaiJiaSearchListViewController* list = open();
    ASSERT_TRUE(waitForRows(list, 10));
    list->requestParam()->setPage(3);
    // Nothing chosen: nothing happens.
    MVTVadEdoModel* rows = list->daijiaDriveModel();
    MVTVadEdoModel* search = list->inTimeSelfDriveModel();
    // The filter screen may hand back nothing. Models, rows and the page number 3 must then stay
    // untouched.
    list->doFilteringptWithFiltersModel(nullptr);
    EXPECT_EQ(list->daijiaDriveModel(), rows);
    EXPECT_EQ(list->requestParam()->page(), 3);

    auto set = sevenSeatsAutomatic(QStringLiteral("6"));
    // A price range is chosen as well, because it goes into the parameters by a path of its own,
    // checked below.
    set->obtainPriceData().at(0)->setEnable(true);
    answerOnce(listPath("6"), page(1, 1, 3, 600, 150));
    list->doFilteringptWithFiltersModel(set);
    EXPECT_EQ(list->model(), set);
    // Both models are replaced, the list's and the search's, so that an answer to a question asked
    // with the old filters cannot fill the new list.
    EXPECT_NE(list->daijiaDriveModel(), rows);
    EXPECT_NE(list->inTimeSelfDriveModel(), search);
    EXPECT_TRUE(list->allDaijiaDriveCar().isEmpty());
    EXPECT_TRUE(overlayUp(list));
    // The dropped real-time search offers a new one rather than spinning for good.
    expectBar(list, QStringLiteral("实时更新失败，点击重试"), true, false);
    ASSERT_TRUE(waitForRows(list, 3));
    const RecordedRequest asked = lastRequest(listPath("6"));
    // The page stood at 3 before the change. Starting there would skip the first cars that match
    // the new filters.
    EXPECT_EQ(asked.queryValue(QStringLiteral("pg")), QStringLiteral("1"));
    EXPECT_EQ(asked.queryValue(QStringLiteral("s")), QStringLiteral("7"));
    EXPECT_EQ(asked.queryValue(QStringLiteral("g")), QStringLiteral("AT"));
    EXPECT_EQ(list->requestParam()->pricesParam(), set->obtainPricesParametersStr());
    // Guards the comparison above, which two empty strings would also pass.
    EXPECT_FALSE(list->requestParam()->pricesParam().isEmpty());
    // Changing the filters does not start a real-time search by itself; the user has to ask for it
    // on the bar.
    EXPECT_EQ(server.requestCount(goPath("6")), 1);
    list->loadRealTimeData();
    EXPECT_TRUE(list->isRTSearching());
    ASSERT_TRUE(waitForRequests(goPath("6"), 2));
}

TEST_F(DaiJiaSearchListTest, TheFilterButtonOpensTheFilterScreenThenTellsTheForm)
{
    answerOnce(listPath("7"), page(1, 1, 3));
    // Any object will do for the form. What counts is its lifetime, since the list calls back only
    // while its target exists.
    auto form = std::make_unique<QObject>();
    QString topWhenTold;
    DaiJiaSearchListViewController* list = make(QStringLiteral("7"));
    list->setTarget(form.get());
    // Notes which screen is on top at the moment of the call, which proves the order: the filter
    // screen is pushed first and the form told after.
    list->setIsShai(
        [&] { topWhenTold = QString::fromLatin1(navigation->topViewController()->metaObject()->className()); });
    open(list);
    ASSERT_TRUE(waitForRows(list, 3));
    // A real mouse click on the navigation bar's button, so the button's connection is tested too.
    QTest::mouseClick(ViewControllerExt::obtainNavRightButton(list), Qt::LeftButton);
    auto* filters = top<DaijiaFilterViewController>();
    ASSERT_NE(filters, nullptr);
    EXPECT_EQ(filters->isDaiJia(), QStringLiteral("7"));
    // The brands come from the list's own reply, so the filter screen has to be opened after the
    // list has rows.
    EXPECT_EQ(filters->brandsDic(), list->daijiaDriveModel()->brandsDic());
    EXPECT_EQ(filters->brandsDic().value(QStringLiteral("1")), QStringLiteral("大众"));
    // The screen reads kept sets by the flag as it was; the list and the form have it set from now on.
    EXPECT_FALSE(filters->isFiltersBrand());
    EXPECT_TRUE(list->isFiltersBrand);
    EXPECT_EQ(topWhenTold, QStringLiteral("DaijiaFilterViewController"));
    // The filter screen reports back to this list through a target and a callback, the same
    // arrangement the list has with the form.
    EXPECT_EQ(filters->target(), list);
    auto set = sevenSeatsAutomatic(QStringLiteral("7"));
    // Calls the callback as the filter screen would on confirming, and the choice reaches the
    // request parameters.
    filters->selector()(set);
    EXPECT_EQ(list->model(), set);
    EXPECT_EQ(list->requestParam()->seatsParam(), QStringLiteral("7"));

    // A form that is gone hears nothing.
    navigation->popViewControllerAnimated(false);
    // The callback itself is still there and could still be called. It is the missing target that
    // has to keep it silent.
    form.reset();
    topWhenTold.clear();
    list->selectShai();
    EXPECT_NE(top<DaijiaFilterViewController>(), nullptr);
    EXPECT_TRUE(topWhenTold.isEmpty());
}

TEST_F(DaiJiaSearchListTest, ThePromotionShowsTextOrAWebPageAndARefusalHidesItsButton)
{
    struct Case {
        QString url;
        bool page;
        const char* picture;
    };
    // Only an address that begins as a web address opens a page. The third case merely contains
    // one within other words and is shown as text, as is the promotion with no url.
    const Case cases[] = {{QString(), false, "DaiJiaSearchList_promotion_text"},
        {QStringLiteral("https://promo.example/a.html"), true, "DaiJiaSearchList_promotion_web"},
        {QStringLiteral("see http://promo.example"), false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        answerOnce(kActivity, promotion(c.url));
        // The fake web views are counted across all tests, so only a rise after opening the list
        // means that this one made a page.
        const auto fakes = FakeWebView::instances().size();
        DaiJiaSearchListViewController* list = open(QStringLiteral("8"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->activotyBtn()->isVisible(); }));
        QWidget* panel = list->activotyView();
        EXPECT_EQ(ViewExt::alpha(panel), 1);
        // The panel opens by itself when the promotion arrives, and its button is off while it is
        // open; closing the panel turns it on again.
        EXPECT_FALSE(list->activotyBtn()->isEnabled());
        EXPECT_EQ(list->titleLab()->text(), QStringLiteral("接机服务8折起"));
        EXPECT_EQ(FakeWebView::instances().size() > fakes, c.page);
        // The height worked out for the panel has to be that of the text label, or the text would
        // be cut off or leave a gap.
        EXPECT_EQ(list->calculationHeigt(), ViewExt::height(list->contentLab()));
        if (c.page) {
            EXPECT_EQ(ViewExt::height(panel), 320);
            // Exactly one address was asked for, unchanged; a second load would make the list
            // longer.
            EXPECT_EQ(FakeWebView::last()->requestedUrls(), QList<QUrl>{QUrl(c.url)});
        } else {
            EXPECT_TRUE(list->contentLab()->isVisible());
            EXPECT_GT(list->calculationHeigt(), 16);
        }
        if (c.picture)
            TestSupport::savePicture(&window, QString::fromLatin1(c.picture));
        list->closeActivityView();
        // Closing fades the panel out but keeps it, so its pointer stays valid and the button can
        // open it again.
        EXPECT_EQ(ViewExt::alpha(panel), 0);
        EXPECT_TRUE(list->activotyBtn()->isEnabled());
        navigation->popToRootViewControllerAnimated(false);
    }

    answerOnce(kActivity, LoopbackResponse::json(R"({"success":false,"text":"暂无优惠活动"})"));
    DaiJiaSearchListViewController* refusal = open(QStringLiteral("8"));
    // Shown by hand first, so that finding it hidden afterwards is the doing of the refusal and
    // not just its start state.
    refusal->activotyBtn()->show();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return refusal->activotyBtn()->isHidden(); }));
    navigation->popToRootViewControllerAnimated(false);
    const int asked = server.requestCount(kActivity);
    answerOnce(kActivity, LoopbackResponse::dropped());
    DaiJiaSearchListViewController* failed = open(QStringLiteral("8"));
    failed->activotyBtn()->show();
    ASSERT_TRUE(waitForRequests(kActivity, asked + 1));
    // A lost connection changes nothing that could be waited for, so the failure is given 100 ms
    // to arrive before the button is found still in place.
    TestSupport::spin(100);
    EXPECT_TRUE(failed->activotyBtn()->isVisibleTo(failed->view()));
    EXPECT_EQ(ViewExt::alpha(failed->activotyView()), 0);
}

TEST_F(DaiJiaSearchListTest, ARowOpensItsQuotesWithTheSameParametersAndAPoppedListHearsNothing)
{
    answerOnce(listPath("6"), page(1, 1, 3));
    DaiJiaSearchListViewController* list = open();
    ASSERT_TRUE(waitForRows(list, 3));
    // The path is section 0, row 1, the second car, which the checks below meet again as at(1) and
    // 车型2.
    list->tableViewDidSelectRowAtIndexPath(list->tableView(), {0, 1});
    auto* quotes = top<DaijiaPriceViewController>();
    ASSERT_NE(quotes, nullptr);
    EXPECT_EQ(quotes->title(), QStringLiteral("车型报价"));
    // The quotes screen shares these objects instead of getting copies, so both screens speak of
    // the same search.
    EXPECT_EQ(quotes->requestParam(), list->requestParam());
    EXPECT_EQ(quotes->daijiaDriveInfo(), list->allDaijiaDriveCar().at(1));
    EXPECT_EQ(quotes->daijiaCarMessage(), list->daijiaDriveModel()->daijiaCarMessage());
    // Here "款" follows the year, before the name, while the order detail screen writes it at the
    // very end.
    EXPECT_EQ(quotes->lblCarName()->text(), QStringLiteral("2013款车型2"));
    EXPECT_EQ(quotes->tableView()->numberOfSections(), 2);
    // The row is deselected at once, so nothing is still marked when the user comes back.
    EXPECT_FALSE(list->tableView()->indexPathForSelectedRow().has_value());

    // Popped with every request in flight: the late answers reach nobody.
    navigation->popToRootViewControllerAnimated(false);
    // All three answers are held back for 150 ms, so none of them can arrive before the list is
    // popped.
    answerOnce(goPath("6"), searched(150));
    answerOnce(listPath("6"), page(1, 1, 3, 500, 150));
    LoopbackResponse late = promotion(QString());
    late.delayMs = 150;
    answerOnce(kActivity, late);
    QPointer<DaiJiaSearchListViewController> gone = open();
    // The first list already used both paths once, so its successor's requests are the second
    // ones. Waiting for them makes sure that they are open when the list goes.
    ASSERT_TRUE(waitForRequests(goPath("6"), 2) && waitForRequests(listPath("6"), 2));
    navigation->popToRootViewControllerAnimated(false);
    // The pop leaves the deletion to the event loop; forcing it here destroys the list well before
    // the answers are due.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    // Twice the delay, so every late answer comes in while nobody is left to take it. A callback
    // into the dead list would crash here, and a prompt would show up as an alert.
    TestSupport::spin(300);
    EXPECT_EQ(alert(), nullptr);
}

} // namespace
