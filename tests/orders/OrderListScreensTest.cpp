/*
 * Drives the order list screen and the order look-up screen against a loopback server and checks
 * what the user ends up with: the tab, the rows, the alert and the screen on top. Tests route
 * canned replies for the domestic and the overseas list, push a screen onto the navigation stack,
 * wait until its loading has ended, and then read its widgets, the alerts and the requests the
 * server recorded. Replies for the order list must be routed before that screen is opened or
 * returned to, because both start a load. Alerts stay up until a button is tapped, so cases close
 * them before the next one waits for an alert.
 */
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "account/LoginViewController.h"
#include "account/models/SignInRecord.h"
#include "core/booking/MyOrdersCell.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InsetsLabel.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/MyOrdersController.h"
#include "orders/OrderQueryController.h"
#include "orders/OrderWDetallsController.h"
#include "orders/Top1OrderDetallsController.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// One server answers for both hosts, so the path is what tells a domestic request from an overseas
// one in the routes and request counts.
const QString kListPath = QStringLiteral("/orders/v121128/OrderList.php");
const QString kOverseasPath = QStringLiteral("/mobile/order_list.php");
const QString kOrderListScreensDetailsPath = QStringLiteral("/orders/v121128/OrderDetails.php");
const QString kOrderListScreensSelfDrive = QStringLiteral("131105100001");
const QString kOrderListScreensChauffeur = QStringLiteral("131106600002");
// Used as the pick-up store of domestic rows, so the row height check runs with a long name rather
// than a short one.
const QString kLongStore = QStringLiteral("上海市浦东新区张江高科技园区碧波路690号张江微电子港一楼大堂东侧停车场");

// The kind, otp, is passed as a JSON value because rows carry it both as a number and as a string:
// kDomestic holds 3 and "6", and both have to lead to the right details screen.
QJsonObject domesticRow(const QString& sn, const QJsonValue& otp)
{
    // QJsonValue equality compares the type as well, so a numeric 3 gets the self-drive label
    // while a string "3" would get the other one. The sts triple 255, 0, 0 is what the row test
    // later expects as red on the cost and status labels.
    return QJsonObject{{"sn", sn}, {"otp", otp}, {"tp", 546.5}, {"sts", QJsonObject{{"r", 255}, {"g", 0}, {"b", 0}}},
        {"stn", "待支付"}, {"cn", "大众速腾"}, {"cpn", "Velmora租车"}, {"ot", otp == QJsonValue(3) ? "自驾" : "接送机"},
        {"rt", "2013-11-08 10:00"}, {"ret", "2013-11-10 10:00"}, {"at", "2013-11-05 09:12:45"}, {"pr", kLongStore},
        {"dr", "首都机场T3店"}, {"mp", "13800138000"}};
}

// The price is a string here and a number in domesticRow, so the two lists cover both forms of the
// same field.
QJsonObject overseasRow(const QString& sn)
{
    return QJsonObject{{"sn", sn}, {"st", 1}, {"stn", "已确认"}, {"cn", "Toyota Corolla"}, {"con", "Hertz"},
        {"rt", "2013-12-01 10:00"}, {"ret", "2013-12-05 10:00"}, {"at", "2013-11-20 08:00"},
        {"rs", "Los Angeles International Airport Terminal Bradley West Rental Return"}, {"res", "Downtown"},
        {"tp", "3200.75"}, {"sts", QJsonObject{{"r", 0}, {"g", 128}, {"b", 0}}}};
}

// An empty array still makes a successful reply, which means "no orders" and is handled
// differently from a refusal. The delay lets a test decide which of the two lists answers last.
LoopbackResponse rows(const QJsonArray& data, int delayMs = 0)
{
    LoopbackResponse reply
        = LoopbackResponse::json(QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson());
    reply.delayMs = delayMs;
    return reply;
}

// A refusal without a text field, for which the screens show ReplyEnvelope::fallbackText().
LoopbackResponse refused(int delayMs = 0)
{
    LoopbackResponse reply = LoopbackResponse::json(R"({"success":false})");
    reply.delayMs = delayMs;
    return reply;
}

// A refusal that brings its own words, which the screens are expected to show unchanged.
LoopbackResponse refusedWith(const QString& words)
{
    return LoopbackResponse::json(QJsonDocument(QJsonObject{{"success", false}, {"text", words}}).toJson());
}

// No reply at all, as opposed to a refusal: this is what leads to the network alert with its retry
// button.
LoopbackResponse dropped(int delayMs = 0)
{
    LoopbackResponse reply = LoopbackResponse::dropped();
    reply.delayMs = delayMs;
    return reply;
}

// Built during static initialisation from the order numbers and the store name above, so those
// constants have to stay defined earlier in this file.
const QJsonArray kDomestic{domesticRow(kOrderListScreensSelfDrive, 3), domesticRow(kOrderListScreensChauffeur, "6")};
const QJsonArray kOverseas{overseasRow(QStringLiteral("W20131120")), overseasRow(QStringLiteral("W20131121"))};

// Both order screens over a navigation stack, the orders and overseas hosts on one loopback
// server over TLS, signed in to the demo account.
class OrderListScreensTest : public ServiceModelTest<>
{
protected:
    OrderListScreensTest()
        : ServiceModelTest({"host.orders", "host.overseasSecure"}, Scheme::Https)
    {
    }
    // The base set-up runs first and its tear-down last, so the routes, the sign-in record and the
    // alerts are handled while the base fixture is in place.
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // Pushes and pops then take no animation time. Tests still call finishTransition() before
        // they rely on the screen on top.
        UIAnimationSettings::setAnimationsEnabled(false);
        // Signed in is the starting state for every test; the guest cases clear this record
        // themselves.
        SignInRecord::saveLoginCookie(QStringLiteral("sid=demo"), QStringLiteral("13800138000"));
        // Gives the details screens opened from a row a reply on their path. The tests check what
        // those screens were opened with, not the content of this sample.
        serveSample(kOrderListScreensDetailsPath, QStringLiteral("sn=%1.json").arg(kOrderListScreensSelfDrive));
        // A plain root below the order screens gives back() and the pop to root somewhere to land.
        // It also counts in the stack size: root, orders and look-up make 3.
        home = new UIViewController;
        navigation = new UINavigationController(home);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
    // Alerts and the sign-in record are reached through static calls and are not members of the
    // fixture, so anything left here would carry over into the next test.
    void TearDown() override
    {
        closeAlerts();
        SignInRecord::clear();
        ServiceModelTest::TearDown();
    }
    // Button 0 is "好", so closing an alert this way neither retries a load nor opens the sign-in.
    static void closeAlerts()
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
    }
    // Replaces both routes but leaves the recorded requests alone, so counts keep adding up across
    // calls until clearRequests().
    void serve(const LoopbackResponse& domestic, const LoopbackResponse& overseas)
    {
        server.route(kListPath, domestic);
        server.route(kOverseasPath, overseas);
    }
    // Waits for the evaluation of the screen's latest load.
    static bool settled(MyOrdersController* screen)
    {
        return TestSupport::waitUntil(
            [screen] {
                // A missing overlay counts as not settled, so a screen that has yet to put one up
                // is not mistaken for one that has finished. If the state is not reached within
                // ten seconds the wait gives false.
                IndicatorView* overlay = ViewControllerExt::existingIndicatorView(screen);
                return screen->loading() == 0 && overlay && !overlay->isStarting();
            },
            10000);
    }
    // Pushing the screen starts its load, so the routes must be in place before this call. The
    // check is an EXPECT because ASSERT macros return without a value and cannot be used in a
    // function that returns a pointer; a failed wait is reported and the test goes on.
    MyOrdersController* openOrders()
    {
        auto* screen = new MyOrdersController;
        navigation->pushViewController(screen, false);
        EXPECT_TRUE(settled(screen));
        return screen;
    }
    // When an order list lies underneath, showing it again starts a new load, so callers wait for
    // settled() before they read its rows.
    void back()
    {
        navigation->popViewControllerAnimated(false);
        navigation->finishTransition();
    }
    // The label may not exist yet or may be detached from any parent; both count as not shown. In
    // Qt isVisible() also needs every ancestor to be shown, so text on a covered, hidden screen
    // does not count either.
    static bool emptyTextShown(MyOrdersController* screen)
    {
        return screen->emptyLabel() && screen->emptyLabel()->parentWidget() && screen->emptyLabel()->isVisible();
    }
    // The host's setting over plain http: a list that carries the user's data is never sent.
    void plainHttp(const char* host)
    {
        // Just the scheme changes, so the address still points at the same server and port.
        // replace() edits in place, hence the copy. The override stays until the test sets the
        // host back to baseUrl().
        AppConfig::setOverride(QString::fromLatin1(host), QString(server.baseUrl()).replace("https://", "http://"));
    }
    // The alert shown has these words and "好" alone, or "好" and the further buttons.
    static void expectAlert(const QString& message, const QStringList& others = {})
    {
        // An ASSERT here leaves this helper but not the calling test, which carries on; the
        // SCOPED_TRACE of the caller tells which case failed. With others = {"登录"} the alert must
        // have 2 buttons, "好" at index 0 and "登录" at index 1.
        UIAlertView* alert = UIAlertView::topAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), QString());
        EXPECT_EQ(alert->message(), message);
        ASSERT_EQ(alert->numberOfButtons(), 1 + others.size());
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("好"));
        for (int i = 0; i < others.size(); ++i)
            EXPECT_EQ(alert->buttonTitleAtIndex(i + 1), others.at(i));
    }
    // Each order is a section of its own with a single row, so the section number is the index
    // into tableArray() and the row is 0. The delegate is called directly, without a mouse event.
    static void tapRow(UITableView* table, int section)
    {
        table->delegate()->tableViewDidSelectRowAtIndexPath(table, IndexPath{section, 0});
    }

    UIWindow window;
    UIViewController* home = nullptr;
    UINavigationController* navigation = nullptr;
};
} // namespace

// Runs three cases in two answer orders, six openings in all. The tab must depend on what the
// lists hold and not on which reply came first.
TEST_F(OrderListScreensTest, TheTabShownFollowsWhichListHasOrdersInEitherAnswerOrder)
{
    // With {0, 200} the overseas list answers last, with {200, 0} the domestic one does.
    const QList<QPair<int, int>> delays{{0, 200}, {200, 0}};
    const struct {
        const char* name;
        // Functions rather than finished replies, because each case is served twice with different
        // delays.
        std::function<LoopbackResponse(int)> domestic;
        std::function<LoopbackResponse(int)> overseas;
        int tab;
        int rowCount;
    } cases[] = {
        {"both", [](int d) { return rows(kDomestic, d); }, [](int d) { return rows(kOverseas, d); },
            MyOrdersController::kDomestic, 2},
        {"only overseas", [](int d) { return rows({}, d); }, [](int d) { return rows(kOverseas, d); },
            MyOrdersController::kInternational, 2},
        {"one overseas", [](int d) { return rows({}, d); },
            [](int d) { return rows(QJsonArray{overseasRow("W1")}, d); }, MyOrdersController::kInternational, 1},
    };
    for (const auto& c : cases) {
        for (const auto& [domesticDelay, overseasDelay] : delays) {
            SCOPED_TRACE(testing::Message() << c.name << " domestic delay " << domesticDelay);
            serve(c.domestic(domesticDelay), c.overseas(overseasDelay));
            MyOrdersController* screen = openOrders();
            // When both lists have orders the domestic tab is shown; the overseas tab comes up by
            // itself when the domestic list is empty.
            EXPECT_EQ(screen->currentOrderList(), c.tab);
            EXPECT_EQ(screen->tableArray().size(), c.rowCount);
            EXPECT_EQ(screen->tableView()->numberOfSections(), c.rowCount);
            EXPECT_EQ(screen->tableView()->separatorStyle(), UITableView::SeparatorStyleSingleLine);
            EXPECT_FALSE(emptyTextShown(screen));
            // The selected tab has the lighter background and the darker text. Both buttons are
            // checked, so a tab that kept the selected look after the other took over would fail.
            UIButton* shown
                = c.tab == MyOrdersController::kDomestic ? screen->domesticBtn() : screen->internationalBtn();
            UIButton* other = shown == screen->domesticBtn() ? screen->internationalBtn() : screen->domesticBtn();
            EXPECT_EQ(ViewExt::backgroundColor(shown), QColor(241, 241, 241));
            EXPECT_EQ(shown->titleColorForState(UIControlStateNormal), QColor(85, 85, 85));
            EXPECT_EQ(ViewExt::backgroundColor(other), QColor(228, 228, 228));
            EXPECT_EQ(other->titleColorForState(UIControlStateNormal), QColor(170, 170, 170));
            EXPECT_EQ(navigation->topViewController(), screen);
            // Takes the screen off the stack so the next pass starts with a new one that has no
            // rows or tab from before.
            back();
        }
    }
    serve(rows(kDomestic), rows(kOverseas));
    MyOrdersController* screen = openOrders();
    TestSupport::savePicture(&window, QStringLiteral("orders_my_orders_domestic"));
    // Both lists are already loaded, so the press switches the tab at once and the check needs no
    // wait.
    screen->internationalBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(screen->currentOrderList(), MyOrdersController::kInternational);
    TestSupport::savePicture(&window, QStringLiteral("orders_my_orders_international"));
}

// The first empty load opens the look-up and sets hasBeenQuery(); that flag is what keeps the
// second load, started by coming back, from opening it again.
TEST_F(OrderListScreensTest, WithNoOrdersTheLookUpOpensOnceAndTheEmptyTextWaitsForATab)
{
    serve(rows({}), rows({}));
    MyOrdersController* screen = openOrders();
    // The look-up is pushed some time after the load has settled, so the stack is polled until it
    // holds root, orders and look-up.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->viewControllers().size() == 3; }, 5000));
    EXPECT_NE(qobject_cast<OrderQueryController*>(navigation->topViewController()), nullptr);
    EXPECT_TRUE(screen->hasBeenQuery());

    back();
    ASSERT_TRUE(settled(screen));
    // One request from opening the screen and one from returning to it.
    EXPECT_EQ(server.requestCount(kListPath), 2);
    // A push does not have to happen within the load itself, so time is given for a wrong second
    // one to show before the top screen is checked.
    TestSupport::spin(50);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_FALSE(emptyTextShown(screen));
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);

    // Until a tab is pressed the list is blank without any text. Each press then names its own
    // kind of order in the same label.
    const struct {
        UIButton* tab;
        QString text;
    } tabs[] = {{screen->domesticBtn(), QStringLiteral("国内订单是空的")},
        {screen->internationalBtn(), QStringLiteral("国际订单是空的")}};
    for (const auto& t : tabs) {
        t.tab->sendActionsForControlEvents(UIControl::TouchUpInside);
        ASSERT_TRUE(emptyTextShown(screen));
        EXPECT_EQ(screen->emptyLabel()->text(), t.text);
        EXPECT_EQ(screen->tableView()->separatorStyle(), UITableView::SeparatorStyleNone);
        // Less than one pixel apart rather than equal, since centring an odd size in an even one
        // leaves half a pixel.
        EXPECT_LT(std::abs(ViewExt::center(screen->emptyLabel()).y() - ViewExt::center(screen->tableView()).y()), 1);
    }
    TestSupport::savePicture(&window, QStringLiteral("orders_my_orders_empty"));

    // The look-up control opens it again whenever asked.
    screen->queryControl()->sendActionsForControlEvents(UIControl::TouchUpInside);
    navigation->finishTransition();
    EXPECT_NE(qobject_cast<OrderQueryController*>(navigation->topViewController()), nullptr);
}

TEST_F(OrderListScreensTest, AFailedListOffersARetryThatLoadsBothAgain)
{
    // One refusal and one lost connection together: the network alert is the one shown, and the
    // look-up stays closed although neither side has rows.
    serve(refused(), dropped());
    MyOrdersController* screen = openOrders();
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 5000));
    UIAlertView* alert = UIAlertView::topAlert();
    EXPECT_EQ(alert->title(), QStringLiteral("网络连接错误"));
    EXPECT_EQ(alert->message(), QStringLiteral("请检查您的网络是否可用"));
    ASSERT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("好"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("重试"));
    EXPECT_EQ(navigation->topViewController(), screen);
    TestSupport::savePicture(&window, QStringLiteral("orders_my_orders_retry"));

    // Now the domestic list would succeed with two rows while the overseas one still fails.
    serve(rows(kDomestic), dropped());
    alert->tapButtonAtIndex(1);
    ASSERT_TRUE(settled(screen));
    // Rows on one side do not hide a failure on the other.
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 5000));
    // The opening and the retry make two. The retry loads again as a whole, and the two domestic
    // rows that arrived are held back while the other list is failing, so the table stays empty.
    EXPECT_EQ(server.requestCount(kListPath), 2);
    EXPECT_EQ(screen->tableArray().size(), 0);
    closeAlerts();

    serve(rows(kDomestic), rows({}));
    // Starts a load without going through the alert. An empty overseas list is no failure, so this
    // time the two domestic rows appear and no alert follows.
    screen->loadData();
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen->tableArray().size(), 2);
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
}

// A refusal must not pass for an empty list: its words go both into an alert and into the empty
// label. Which side refused decides the tab, whether sign-in is offered and whether the look-up
// opens.
TEST_F(OrderListScreensTest, ARefusedListIsToldInTheServicesWordsNeverAsAnEmptyOne)
{
    const QString fallback = ReplyEnvelope::fallbackText();
    const QString signIn = QStringLiteral("登录");
    // In the first two cases the overseas reply holds two orders, yet the domestic tab stays up
    // with no rows, because the refusal of the user's own list is told first.
    const struct {
        const char* name;
        LoopbackResponse domestic;
        LoopbackResponse overseas;
        int tab;
        QString words;
        QStringList others;
        bool lookUp;
    } cases[] = {
        // The user's list goes with the sign-in record: its refusal offers to sign in again, and
        // is not "no orders", so the look-up does not open in its place.
        {"session ended", refusedWith(QStringLiteral("请先登录")), rows(kOverseas), MyOrdersController::kDomestic,
            QStringLiteral("请先登录"), {signIn}, false},
        {"domestic without words", refused(), rows(kOverseas), MyOrdersController::kDomestic, fallback, {signIn},
            false},
        // This phone's list refused: its words, and with no orders on either side the look-up.
        {"overseas", rows({}), refusedWith(QStringLiteral("缺少设备信息")), MyOrdersController::kInternational,
            QStringLiteral("缺少设备信息"), {}, true},
        {"overseas without words", rows({}), refused(), MyOrdersController::kInternational, fallback, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve(c.domestic, c.overseas);
        MyOrdersController* screen = openOrders();
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 5000));
        expectAlert(c.words, c.others);
        EXPECT_EQ(screen->currentOrderList(), c.tab);
        EXPECT_EQ(screen->tableArray().size(), 0);
        ASSERT_NE(screen->emptyLabel(), nullptr);
        // The label carries the refusal's words even when the look-up opens on top of it; whether
        // it is visible is checked just for the cases that stay on this screen.
        EXPECT_EQ(screen->emptyLabel()->text(), c.words);
        if (c.lookUp) {
            EXPECT_TRUE(TestSupport::waitUntil(
                [&] { return qobject_cast<OrderQueryController*>(navigation->topViewController()) != nullptr; }, 5000));
        } else {
            EXPECT_TRUE(emptyTextShown(screen));
            // Leaves time for an unwanted look-up to open before the top screen is checked.
            TestSupport::spin(50);
            EXPECT_EQ(navigation->topViewController(), screen);
        }
        EXPECT_EQ(screen->hasBeenQuery(), c.lookUp);
        // The loop variable is a reference into the array, so comparing addresses picks out the
        // first case and the picture is taken once.
        if (&c == &cases[0])
            TestSupport::savePicture(&window, QStringLiteral("orders_my_orders_refused"));
        closeAlerts();
        // The stack holds one or two screens above the root depending on whether the look-up
        // opened, so a single back() would not do for every case.
        navigation->popToRootViewControllerAnimated(false);
        navigation->finishTransition();
    }

    // "登录" opens the sign-in, which comes back to the orders.
    serve(refusedWith(QStringLiteral("请先登录")), rows({}));
    MyOrdersController* screen = openOrders();
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 5000));
    // Index 1 is "登录", after "好" at 0.
    UIAlertView::topAlert()->tapButtonAtIndex(1);
    navigation->finishTransition();
    auto* login = qobject_cast<LoginViewController*>(navigation->topViewController());
    ASSERT_NE(login, nullptr);
    // The sign-in screen is given the order list as its target, the screen it returns to.
    EXPECT_EQ(login->target(), screen);
}

// A guest's domestic list goes without the sign-in record and is refused whatever there is
// ("请先登录"): it holds no orders, so no sign-in alert stands before this phone's overseas
// orders or the look-up. What counts is whether this load sent the record, not whether the
// user is signed in when the answer comes.
TEST_F(OrderListScreensTest, AGuestsRefusedListHoldsNoOrdersWhereASignedInUsersIsTold)
{
    // Stands in the shown column next to the tab constants and means that the look-up opens
    // instead of a tab.
    constexpr int lookUp = -1;
    const struct {
        const char* name;
        bool signedInWhenSent;
        bool signedInWhenAnswered;
        QJsonArray overseas;
        int shown;
        QString alert;
    } cases[] = {
        {"guest with overseas orders", false, false, kOverseas, MyOrdersController::kInternational, QString()},
        {"guest without orders", false, false, {}, lookUp, QString()},
        {"guest signed in meanwhile", false, true, kOverseas, MyOrdersController::kInternational, QString()},
        {"signed out meanwhile", true, false, kOverseas, MyOrdersController::kDomestic, QStringLiteral("请先登录")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.signedInWhenSent)
            SignInRecord::saveLoginCookie(QStringLiteral("sid=demo"), QStringLiteral("13800138000"));
        else
            SignInRecord::clear();
        // The reply is held back for 300 ms, which leaves a gap between sending and answering in
        // which the sign-in state can be changed.
        LoopbackResponse domestic = refusedWith(QStringLiteral("请先登录"));
        domestic.delayMs = 300;
        serve(domestic, rows(c.overseas));
        // Earlier cases have already asked for this path, and the wait below looks for a count of
        // exactly one.
        server.clearRequests();
        auto* screen = new MyOrdersController;
        navigation->pushViewController(screen, false);
        // The sign-in state may change only after the request has reached the server; changed
        // earlier, it could alter what was sent and the "meanwhile" cases would test nothing.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kListPath) == 1; }, 5000));
        // The mp key shows whether the request carried the sign-in record. value(0) gives a
        // default request instead of failing on an empty list.
        EXPECT_EQ(server.requestsTo(kListPath).value(0).hasQueryKey(QStringLiteral("mp")), c.signedInWhenSent);
        // For "signed out meanwhile" the record went with the request and is cleared here, yet the
        // refusal is still told. For "guest signed in meanwhile" it is the reverse, and no alert
        // appears.
        if (c.signedInWhenAnswered)
            SignInRecord::saveLoginCookie(QStringLiteral("sid=demo"), QStringLiteral("13800138000"));
        else
            SignInRecord::clear();
        ASSERT_TRUE(settled(screen));
        if (c.shown == lookUp) {
            EXPECT_TRUE(TestSupport::waitUntil(
                [&] { return qobject_cast<OrderQueryController*>(navigation->topViewController()) != nullptr; }, 5000));
        } else {
            EXPECT_EQ(navigation->topViewController(), screen);
            EXPECT_EQ(screen->currentOrderList(), c.shown);
            // Two overseas rows, or none on the domestic tab where the refusal was told.
            EXPECT_EQ(screen->tableArray().size(), c.shown == MyOrdersController::kInternational ? 2 : 0);
        }
        if (c.alert.isEmpty())
            EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
        else
            expectAlert(c.alert, {QStringLiteral("登录")});
        if (&c == &cases[0])
            TestSupport::savePicture(&window, QStringLiteral("orders_my_orders_guest"));
        closeAlerts();
        navigation->popToRootViewControllerAnimated(false);
        navigation->finishTransition();
    }
}

// With either host on plain http the screen declines to send that list and says so. Asking again
// would change nothing, so the alert has "好" alone.
TEST_F(OrderListScreensTest, AListTheAppWouldNotSendForWantOfTlsOffersNoRetry)
{
    for (const char* host : {"host.orders", "host.overseasSecure"}) {
        SCOPED_TRACE(host);
        serve(rows(kDomestic), rows(kOverseas));
        plainHttp(host);
        server.clearRequests();
        MyOrdersController* screen = openOrders();
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 5000));
        expectAlert(RequestAssist::insecureHostText());
        // Zero requests on the path of the affected host shows that the list was stopped before it
        // left the app, not refused by the server.
        EXPECT_EQ(server.requestCount(QString::fromLatin1(host) == "host.orders" ? kListPath : kOverseasPath), 0);
        EXPECT_EQ(navigation->topViewController(), screen);
        closeAlerts();
        back();
        // The next pass moves the other host to http and needs this one back on TLS, or both lists
        // would be held back.
        AppConfig::setOverride(QString::fromLatin1(host), server.baseUrl());
    }
}

// Three answers for each of the two kinds of order, six queries on one screen.
TEST_F(OrderListScreensTest, TheLookUpTellsARefusalInItsWordsAndWhatTheAppWouldNotSend)
{
    auto* screen = new OrderQueryController;
    navigation->pushViewController(screen, false);
    OrderQueryView* form = screen->orderView();
    const struct {
        const char* name;
        LoopbackResponse reply;
        bool overHttp;
        QString words;
    } answers[] = {
        // A look-up sends no sign-in record, so a refusal offers no sign-in.
        {"refused", refusedWith(QStringLiteral("请先登录")), false, QStringLiteral("请先登录")},
        {"refused without words", refused(), false, ReplyEnvelope::fallbackText()},
        {"not sent without TLS", rows(kDomestic), true, RequestAssist::insecureHostText()},
    };
    const struct {
        UIButton* box;
        const char* host;
        QString path;
    } kinds[]
        = {{form->selfSelBtn(), "host.orders", kListPath}, {form->selWbtn(), "host.overseasSecure", kOverseasPath}};
    for (const auto& k : kinds) {
        // The ticked kind stays ticked over all three answers, so one press per kind is enough.
        k.box->sendActionsForControlEvents(UIControl::TouchUpInside);
        for (const auto& a : answers) {
            SCOPED_TRACE(testing::Message() << k.host << " " << a.name);
            server.route(k.path, a.reply);
            if (a.overHttp)
                plainHttp(k.host);
            server.clearRequests();
            form->orderTextField()->setText(QStringLiteral("13800138000"));
            form->queryBtnPressed();
            ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 5000));
            expectAlert(a.words);
            // One failed query must bring one alert; expectAlert looks at the topmost and would
            // miss a second below it.
            EXPECT_EQ(UIAlertView::visibleAlerts().size(), 1);
            EXPECT_EQ(form->tableArray().size(), 0);
            // A refusal has reached the server once, while the query over http was never sent.
            EXPECT_EQ(server.requestCount(k.path), a.overHttp ? 0 : 1);
            closeAlerts();
            // Runs after every answer; where nothing was overridden it just sets the same address
            // again.
            AppConfig::setOverride(QString::fromLatin1(k.host), server.baseUrl());
        }
    }
}

TEST_F(OrderListScreensTest, ARefreshDuringALoadStartsOverAndIsEvaluatedOnce)
{
    // The 300 ms delay keeps the first load running while the refresh button is pressed.
    serve(dropped(300), dropped(300));
    auto* screen = new MyOrdersController;
    navigation->pushViewController(screen, false);
    // Waits for a request of the first load to arrive, so the press falls in the middle of that
    // load and not before it.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kOverseasPath) == 1; }, 5000));
    EXPECT_TRUE(ViewControllerExt::existingIndicatorView(screen)->isStarting());
    qobject_cast<UIControl*>(ViewControllerExt::obtainNavRightButton(screen))
        ->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(settled(screen));
    // Longer than the 300 ms delay, so answers of the abandoned first load have come in by now. If
    // they were still evaluated, a second alert would show here.
    TestSupport::spin(500);
    EXPECT_EQ(UIAlertView::visibleAlerts().size(), 1);
    EXPECT_FALSE(ViewControllerExt::existingIndicatorView(screen)->isStarting());
    // Two requests per path: the load that was abandoned and the one that replaced it.
    EXPECT_EQ(server.requestCount(kListPath), 2);
    EXPECT_EQ(server.requestCount(kOverseasPath), 2);
}

TEST_F(OrderListScreensTest, RowsFillTheirCellsByKindAndOpenTheirOrders)
{
    // A copy of the two shared rows with three more kinds added, which makes five sections. The
    // new order numbers are 131104, 131107 and 131108.
    QJsonArray domestic = kDomestic;
    for (const char* otp : {"4", "7", "8"})
        domestic.append(domesticRow(QStringLiteral("13110%1").arg(QLatin1String(otp)), otp));
    serve(rows(domestic), rows(kOverseas));
    MyOrdersController* screen = openOrders();
    UITableView* table = screen->tableView();

    // Store names wrap by character on domestic rows and by word on overseas ones, and the service
    // tag is shown for domestic rows alone. Prices come out as served, 546.5 from a number and
    // 3200.75 from a string, in the colour given by sts.
    const struct {
        int tab;
        UILineBreakMode mode;
        bool tagShown;
        QString supplier;
        QString cost;
        QColor color;
    } kinds[] = {
        {MyOrdersController::kDomestic, UILineBreakModeCharacterWrap, true, "(Velmora租车)", "￥546.5", Qt::red},
        {MyOrdersController::kInternational, UILineBreakModeWordWrap, false, "(Hertz)", "￥3200.75", QColor(0, 128, 0)},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.tab);
        screen->setCurrentOrderList(k.tab);
        auto* cell = qobject_cast<MyOrdersCell*>(table->cellForRowAtIndexPath(IndexPath{0, 0}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->lblRentStore()->lineBreakMode(), k.mode);
        EXPECT_EQ(cell->lblReturnStore()->lineBreakMode(), k.mode);
        EXPECT_EQ(!cell->lblServiceType()->isHidden(), k.tagShown);
        EXPECT_EQ(cell->lblSupplier()->text(), k.supplier);
        EXPECT_EQ(cell->lblOrderCost()->text(), k.cost);
        EXPECT_EQ(cell->lblOrderCost()->textColor(), k.color);
        EXPECT_EQ(cell->lblOrderStatue()->textColor(), k.color);
        const OrderRow& row = screen->tableArray().at(0);
        // The table has to reserve exactly the height the cell works out from both store names
        // with the same wrap mode; with another mode a long name could be cut off or leave a gap.
        EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath{0, 0}).height(),
            MyOrdersCell::obatainHeightWithRentStore(row.rentStoreName(), row.returnStoreName(), k.mode));
    }

    screen->setCurrentOrderList(MyOrdersController::kDomestic);
    // Section 0 has kind 3 and opens the self-drive screen. Sections 1 to 4 have kinds 6, 4, 7 and
    // 8 and must open some other details screen.
    const struct {
        int section;
        bool selfDrive;
    } taps[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, false}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.section);
        // The tap shows the tab again, with new rows: the order is kept by value.
        const DaijiaOrderListItem order = *screen->tableArray().at(t.section).domestic();
        tapRow(table, t.section);
        navigation->finishTransition();
        auto* details = qobject_cast<OrderDetailsScreen*>(navigation->topViewController());
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(qobject_cast<Top1OrderDetallsController*>(details) != nullptr, t.selfDrive);
        EXPECT_EQ(details->sn(), order.orderNo());
        EXPECT_EQ(details->phone(), QStringLiteral("13800138000"));
        // Self-drive orders are opened with 2, the other kinds with 0.
        EXPECT_EQ(details->isWpush(), t.selfDrive ? 2 : 0);
        closeAlerts();
        back();
        // Going back loads the lists again and replaces the rows, so the next tap has to wait for
        // them.
        ASSERT_TRUE(settled(screen));
        EXPECT_EQ(screen->currentOrderList(), MyOrdersController::kDomestic);
    }

    // Back from an overseas order, the domestic tab wins again.
    screen->setCurrentOrderList(MyOrdersController::kInternational);
    // Section 1 is the second overseas row, W20131121.
    tapRow(table, 1);
    navigation->finishTransition();
    auto* page = qobject_cast<OrderWDetallsController*>(navigation->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sn(), QStringLiteral("W20131121"));
    // Opening the order leaves the tab alone. It is the new load after back() that picks the tab
    // again, and with orders on both sides that is the domestic one.
    EXPECT_EQ(screen->currentOrderList(), MyOrdersController::kInternational);
    back();
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen->currentOrderList(), MyOrdersController::kDomestic);
}

TEST_F(OrderListScreensTest, TheLookUpTicksOneKindAndAsksOnlyForText)
{
    auto* screen = new OrderQueryController;
    navigation->pushViewController(screen, false);
    OrderQueryView* form = screen->orderView();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(screen->title(), QStringLiteral("订单查询"));
    const QString domesticText = QStringLiteral("请输入订单号或预定时填写的手机号查询");
    const QString overseasText = QStringLiteral("请输入订单号或预定时填写的手机号,邮箱查询");
    // isSelect() is 1 for domestic and 3 for overseas. The overseas box is pressed twice in a row
    // to show that a second press keeps the tick instead of clearing it.
    const struct {
        UIButton* pressed;
        int isSelect;
        QString instruction;
    } presses[] = {{form->selfSelBtn(), 1, domesticText}, {form->selWbtn(), 3, overseasText},
        {form->selWbtn(), 3, overseasText}, {form->selfSelBtn(), 1, domesticText}};
    EXPECT_TRUE(form->selfSelBtn()->isSelected());
    for (const auto& p : presses) {
        p.pressed->sendActionsForControlEvents(UIControl::TouchUpInside);
        EXPECT_EQ(form->isSelect(), p.isSelect);
        EXPECT_EQ(form->selfSelBtn()->isSelected(), p.isSelect == 1);
        EXPECT_EQ(form->selWbtn()->isSelected(), p.isSelect == 3);
        EXPECT_EQ(form->orderLabel()->text(), p.instruction);
    }
    TestSupport::savePicture(&window, QStringLiteral("orders_look_up_domestic"));

    // The field is still empty, so the query ends in an alert asking for text.
    form->queryBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_NE(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("请填写信息"));
    closeAlerts();
    // A request could still be on its way right after the press, so the count of zero is read
    // after the barrier.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requests().size(), 0);

    // Domestic by the return key, overseas by the button; neither names the signed-in user.
    serve(rows(QJsonArray{domesticRow(kOrderListScreensChauffeur, 6), domesticRow(kOrderListScreensSelfDrive, 3)}),
        rows(QJsonArray{overseasRow("W1"), overseasRow("W2")}));
    const struct {
        UIButton* box;
        bool returnKey;
        QString path;
        QString text;
    } queries[] = {{form->selfSelBtn(), true, kListPath, QStringLiteral("138 0013 8000")},
        {form->selWbtn(), false, kOverseasPath, QStringLiteral("张三@example.com")}};
    for (const auto& q : queries) {
        SCOPED_TRACE(q.path.toStdString());
        q.box->sendActionsForControlEvents(UIControl::TouchUpInside);
        form->orderTextField()->setText(q.text);
        if (q.returnKey) {
            // The key event goes to the line edit inside the text field, which has to take the
            // focus first.
            ASSERT_TRUE(form->orderTextField()->becomeFirstResponder());
            QTest::keyClick(form->orderTextField()->findChild<QLineEdit*>(), Qt::Key_Return);
        } else {
            form->queryBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
        }
        // The look-up shows its progress in the shared indicator, not in an overlay of its own
        // screen, so settled() does not apply here. The count of 1 works without clearing because
        // nothing was sent before.
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return server.requestCount(q.path) == 1 && !IndicatorView::sharedIndicatorView()->isStarting(); },
            5000));
        EXPECT_EQ(form->tableArray().size(), 2);
        EXPECT_EQ(form->tableArray().at(0).isDomestic(), q.path == kListPath);
        const RecordedRequest request = server.requestsTo(q.path).value(0);
        // The text must arrive as typed, with the spaces of the phone number and the non-ASCII
        // characters of the mail address intact.
        EXPECT_EQ(request.queryValue(QStringLiteral("query")), q.text);
        // The user is signed in from SetUp, so a missing mp key and an empty cookie show that the
        // look-up leaves the record out on purpose.
        EXPECT_FALSE(request.hasQueryKey(QStringLiteral("mp")));
        EXPECT_TRUE(request.header("cookie").isEmpty());
        EXPECT_EQ(screen->orderNo(), q.text);
        // Two matches wait for a tap.
        TestSupport::spin(50);
        EXPECT_EQ(navigation->topViewController(), screen);
    }
    TestSupport::savePicture(&window, QStringLiteral("orders_look_up_international"));
}

// A single match opens its order without a tap, once per query. No match, a refusal and a lost
// connection each have their own alert.
TEST_F(OrderListScreensTest, TheLookUpOpensASingleMatchOnceAndTellsNoMatchFromNoNetwork)
{
    auto* screen = new OrderQueryController;
    navigation->pushViewController(screen, false);
    OrderQueryView* form = screen->orderView();
    form->orderTextField()->setText(kOrderListScreensSelfDrive);

    server.route(kListPath, rows(QJsonArray{domesticRow(kOrderListScreensSelfDrive, 3)}));
    form->queryBtnPressed();
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return qobject_cast<Top1OrderDetallsController*>(navigation->topViewController()) != nullptr; }, 5000));
    auto* details = qobject_cast<Top1OrderDetallsController*>(navigation->topViewController());
    EXPECT_EQ(details->sn(), kOrderListScreensSelfDrive);
    EXPECT_EQ(details->isWpush(), 2);
    closeAlerts();
    back();
    // A redraw of the match after the return opens nothing.
    form->tableView()->reloadData();
    TestSupport::spin(50);
    EXPECT_EQ(navigation->topViewController(), screen);

    // The network case has to stay last: its alert is left open for the retry below, and any case
    // after it would take that alert for its own.
    const struct {
        const char* name;
        LoopbackResponse reply;
        QString title;
        QString message;
    } answers[] = {
        {"no match", rows({}), QString(), QStringLiteral("没有找到该订单")},
        {"refused", refused(), QString(), ReplyEnvelope::fallbackText()},
        {"no network", LoopbackResponse::dropped(), QStringLiteral("网络连接错误"),
            QStringLiteral("请检查您的网络是否可用")},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        server.route(kListPath, a.reply);
        form->queryBtnPressed();
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 5000));
        EXPECT_EQ(UIAlertView::topAlert()->title(), a.title);
        EXPECT_EQ(UIAlertView::topAlert()->message(), a.message);
        // The first query left one row in the form, so zero here shows that an unsuccessful query
        // also clears the earlier match.
        EXPECT_EQ(form->tableArray().size(), 0);
        // The network alert is the one with a title. The others are closed so that the next wait
        // cannot be met by an old alert.
        if (a.title.isEmpty()) {
            if (&a == &answers[0])
                TestSupport::savePicture(&window, QStringLiteral("orders_look_up_not_found"));
            closeAlerts();
        }
    }

    // "重试" asks the same again, here with the match.
    const int sent = server.requestCount(kListPath);
    // The match is now an order of kind 6, so the different details screen that opens must come
    // from the new reply and not from the earlier self-drive match.
    server.route(kListPath, rows(QJsonArray{domesticRow(kOrderListScreensChauffeur, 6)}));
    // The field is changed before the retry, which must repeat the query that failed and ignore
    // what the field now says.
    form->orderTextField()->setText(QStringLiteral("改了"));
    UIAlertView* alert = UIAlertView::topAlert();
    ASSERT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("重试"));
    alert->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return qobject_cast<VadedoOrderDetailsViewController*>(navigation->topViewController()) != nullptr; },
        5000));
    // One more request than before the tap, and its query is still the self-drive number even
    // though the field reads "改了".
    EXPECT_EQ(server.requestCount(kListPath), sent + 1);
    EXPECT_EQ(server.requestsTo(kListPath).last().queryValue(QStringLiteral("query")), kOrderListScreensSelfDrive);
}
