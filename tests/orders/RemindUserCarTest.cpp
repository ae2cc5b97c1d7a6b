/*
 * Drives the reminder card against a loopback server and reads back its labels, frames, callbacks
 * and the map screen it opens. Most cases go through cardFor, which sets the route, lays a card
 * over the visible page, asks for the order and returns once loading has ended, whether it
 * succeeded or failed. The reply comes from order(), so cases differ mainly in the address and
 * coordinates they pass. A route has to be in place before orderDetails is called, because that
 * call starts the load.
 */
#include "orders/RemindUserCar.h"

#include "FakeFlows.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/flow/StoreMapEntry.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <QFontMetricsF>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <gtest/gtest.h>

namespace
{
const QString kRemindUserCarPath = QStringLiteral("/orders/v121128/OrderDetails.php");
const QString kShortAddress = QStringLiteral("黄浦区人民大道1号");
// Two lines of 17 pt characters within 200 pt and a few more: an address of three lines.
QString longAddress()
{
    // Measured rather than fixed, as glyph widths differ between fonts: were a character 17 wide,
    // 200 / 17 cuts to 11 per line, and 11 * 2 + 3 = 25 characters need a third line.
    const int perLine = int(200 / QFontMetricsF(UIFont::systemFontOfSize(17)).horizontalAdvance(QStringLiteral("路")));
    return QString(perLine * 2 + 3, QChar(u'路'));
}

// The coordinates come as a map so that a case can leave out x, y or both; an empty map is still
// written, as an empty "c" object.
QByteArray order(const QString& address, const QVariantMap& coordinates)
{
    const QVariantMap data{{"sn", "131105100001"},
        {"li",
            QVariantMap{{"pcn", "上海"}, {"pd", "2027-01-10"}, {"pt", "10:00"},
                {"pi", QVariantMap{{"n", "人民广场店"}, {"a", address}, {"c", coordinates}}}}},
        {"ci", QVariantMap{{"cn", "大众帕萨特"}, {"dc", "1.8"}, {"cg", "AT"}, {"cs", "5"}}},
        {"ui", QVariantMap{{"urn", "李四"}, {"urg", "女士"}}}};
    return QJsonDocument(QJsonObject::fromVariantMap({{"success", true}, {"data", data}})).toJson();
}

const QVariantMap kCoordinates{{"x", "121.47"}, {"y", "31.23"}};

class RemindUserCarTest : public ServiceModelTest<>
{
protected:
    RemindUserCarTest()
        : ServiceModelTest({"host.orders"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        // The base set-up runs first. Animations are off so that a fade's end value can be read
        // right after the tap that starts it.
        ServiceModelTest::SetUp();
        UIAnimationSettings::setAnimationsEnabled(false);
        flows.fakeEntries<StoreMapEntry>();
        navigation = new UINavigationController(new UIViewController);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
    // A card over the visible screen, as the push handler lays it, once its order has loaded.
    RemindUserCar* cardFor(const LoopbackResponse& reply, const QString& sn = QStringLiteral("131105100001"))
    {
        server.route(kRemindUserCarPath, reply);
        RemindUserCar* card = RemindUserCar::instanceFromNib();
        EXPECT_NE(card, nullptr);
        QWidget* page = navigation->topViewController()->view();
        card->setParent(page);
        ViewExt::setCenter(card, ViewExt::center(page));
        card->show();
        card->orderDetails(sn);
        // Checked before any waiting, while the reply is still out: the spinner runs and the map
        // button can't be used yet.
        EXPECT_TRUE(card->activityIndicatorView()->isAnimating());
        EXPECT_FALSE(card->map()->isEnabled());
        // The indicator goes away after a failed load too, so this wait serves both kinds of
        // reply. It is an EXPECT, so a card that timed out is still returned.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return card->indicatorView() == nullptr; }, 10000));
        return card;
    }

    FakeFlows flows;
    UIWindow window;
    UINavigationController* navigation = nullptr;
};
} // namespace

TEST_F(RemindUserCarTest, GreetsTheCustomerWithTheOrdersLines)
{
    RemindUserCar* card = cardFor(LoopbackResponse::json(order(kShortAddress, kCoordinates)));
    EXPECT_EQ(card->remindUser()->text(), QStringLiteral("李四女士您好,您的订单即将到用车时间哦 ^_^"));
    EXPECT_EQ(card->orderNumber()->text(), QStringLiteral("131105100001"));
    // Put together from three fields: "1.8" gains its L, "AT" is shown as 自动挡 and "5" as 5座.
    EXPECT_EQ(card->car()->text(), QStringLiteral("大众帕萨特(1.8L/自动挡/5座)"));
    EXPECT_EQ(card->date()->text(), QStringLiteral("2027-01-10 10:00"));
    EXPECT_EQ(card->addr()->text(), kShortAddress);
    EXPECT_TRUE(card->map()->isEnabled());
    EXPECT_FALSE(card->map()->isHidden());
    EXPECT_FALSE(card->isHidden());
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("sn")), QStringLiteral("131105100001"));
    TestSupport::savePicture(&window, QStringLiteral("RemindUserCar"));
}

TEST_F(RemindUserCarTest, ALongAddressGrowsTheLabelAndTheCardAndMovesTheMap)
{
    RemindUserCar* shortCard = cardFor(LoopbackResponse::json(order(kShortAddress, kCoordinates)));
    RemindUserCar* longCard = cardFor(LoopbackResponse::json(order(longAddress(), kCoordinates)));
    const qreal oneLine = ViewExt::height(shortCard->addr());
    const qreal threeLines = ViewExt::height(longCard->addr());
    // The tolerance allows for label heights that are not exact multiples of a line.
    EXPECT_NEAR(threeLines / oneLine, 3, 0.2);
    // The frames hang together from the top down: the map starts at 190 plus the label's height,
    // the diView 32 below the map's top, and the card ends 5 below the diView. Extra label height
    // therefore reaches the card's height unchanged, as checked after the loop.
    for (RemindUserCar* card : {shortCard, longCard}) {
        EXPECT_DOUBLE_EQ(ViewExt::y(card->map()), 190 + ViewExt::height(card->addr()));
        EXPECT_DOUBLE_EQ(ViewExt::y(card->diView()), ViewExt::y(card->map()) + 32);
        EXPECT_DOUBLE_EQ(ViewExt::height(card), ViewExt::maxY(card->diView()) + 5);
    }
    EXPECT_DOUBLE_EQ(ViewExt::height(longCard) - ViewExt::height(shortCard), threeLines - oneLine);
    // Both cards are centred on the same page, so the short one is hidden to keep it out of the
    // picture.
    ViewExt::setHidden(shortCard, true);
    TestSupport::savePicture(&window, QStringLiteral("RemindUserCar-long-address"));
}

TEST_F(RemindUserCarTest, OnlyWithoutAnyCoordinateTheMapAndCaptionHide)
{
    // One coordinate is enough to count as located; only an empty map hides the button and its
    // caption.
    const struct {
        const char* name;
        QVariantMap coordinates;
        bool located;
    } cases[] = {{"none", {}, false}, {"only y", {{"y", "31.23"}}, true}, {"only x", {{"x", "121.47"}}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemindUserCar* card = cardFor(LoopbackResponse::json(order(kShortAddress, c.coordinates)));
        EXPECT_EQ(card->map()->isHidden(), !c.located);
        EXPECT_EQ(card->userAddrlbl()->isHidden(), !c.located);
        // With the map hidden its room is given up: the diView is expected at the address label's
        // y instead of 32 below the map's.
        EXPECT_DOUBLE_EQ(
            ViewExt::y(card->diView()), c.located ? ViewExt::y(card->map()) + 32 : ViewExt::y(card->addr()));
        EXPECT_DOUBLE_EQ(ViewExt::height(card), ViewExt::maxY(card->diView()) + 5);
        if (c.coordinates.isEmpty())
            TestSupport::savePicture(&window, QStringLiteral("RemindUserCar-no-coordinates"));
        else if (c.coordinates.contains(QStringLiteral("y")))
            TestSupport::savePicture(&window, QStringLiteral("RemindUserCar-latitude-only"));
        // Each case lays a new card on the same page, so the old one must go before the next
        // picture.
        delete card;
    }
}

TEST_F(RemindUserCarTest, AFailedLoadStopsTheSpinnerAndSaysNothing)
{
    // Three ways to fail: a refusal in well-formed JSON, a connection dropped without an answer,
    // and an error status whose body is not JSON. All must leave the card equally blank, the
    // refusal's text included.
    for (const LoopbackResponse& reply : {LoopbackResponse::json(R"({"success":false,"text":"无此订单"})"),
             LoopbackResponse::dropped(), LoopbackResponse::text("<html>502</html>", 502)}) {
        RemindUserCar* card = cardFor(reply);
        EXPECT_FALSE(card->activityIndicatorView());
        EXPECT_TRUE(card->remindUser()->text().isEmpty());
        EXPECT_TRUE(card->orderNumber()->text().isEmpty());
        EXPECT_FALSE(card->map()->isEnabled());
        delete card;
    }
}

TEST_F(RemindUserCarTest, TheMapOpensThePickUpPlaceAndTellsTheTarget)
{
    RemindUserCar* card = cardFor(LoopbackResponse::json(order(kShortAddress, kCoordinates)));
    QObject target;
    UIViewController* opened = nullptr;
    card->setTarget(&target);
    card->setSelector([&](UIViewController* map) { opened = map; });
    card->map()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // The root screen and the map make two. This is an ASSERT because the following lines read the
    // top screen.
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    auto* map = qobject_cast<FakeFlowScreen*>(navigation->topViewController());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(opened, map);
    // The entry gathers fields from different levels of the reply: address and name from "pi", x
    // and y from its "c", and the city from "pcn" beside it.
    EXPECT_EQ(map->arguments<StoreMapEntry>(),
        (StoreMapEntry{.address = kShortAddress, .name = "人民广场店", .x = "121.47", .y = "31.23", .city = "上海"}));
    // The card stays on the screen below.
    EXPECT_EQ(card->parentWidget(), navigation->viewControllers().first()->view());
}

TEST_F(RemindUserCarTest, TheFinishCallbacksHearOfTheShownDetails)
{
    // Done without cardFor, since that helper starts the load before a caller could set the
    // callbacks.
    server.route(kRemindUserCarPath, LoopbackResponse::json(order(kShortAddress, kCoordinates)));
    RemindUserCar* card = RemindUserCar::instanceFromNib();
    QObject target;
    int finished = 0;
    int blocks = 0;
    card->setTarget(&target);
    card->setSelectorFinish([&] { ++finished; });
    card->setBlockFinish([&] { ++blocks; });
    card->orderDetails(QStringLiteral("1"));
    // Only the block is waited for, so the selector must have run by the time the wait returns,
    // and exactly once.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return blocks == 1; }, 10000));
    EXPECT_EQ(finished, 1);
    delete card;
}

TEST_F(RemindUserCarTest, OKFadesTheCardAndThenItLeaves)
{
    RemindUserCar* card = cardFor(LoopbackResponse::json(order(kShortAddress, kCoordinates)));
    // QPointer turns null when the card is destroyed, so the test can watch for that without
    // touching a dead object.
    QPointer<RemindUserCar> watch(card);
    card->okBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // The card must outlive the tap itself: its alpha is read here, and only afterwards does the
    // wait see it deleted.
    EXPECT_DOUBLE_EQ(ViewExt::alpha(card), 0);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return watch.isNull(); }));
    EXPECT_TRUE(navigation->topViewController()->view()->findChildren<RemindUserCar*>().isEmpty());
}

TEST_F(RemindUserCarTest, TwoCardsLoadTheirOwnOrders)
{
    // The second call replaces the route's reply, so the first card still showing its own address
    // proves that the later load did not reach it.
    RemindUserCar* first = cardFor(LoopbackResponse::json(order(kShortAddress, kCoordinates)), "A1");
    RemindUserCar* second = cardFor(LoopbackResponse::json(order(longAddress(), {})), "B2");
    EXPECT_NE(first->orderModel(), second->orderModel());
    EXPECT_EQ(server.requestsTo(kRemindUserCarPath).size(), 2);
    EXPECT_EQ(server.requestsTo(kRemindUserCarPath)[0].queryValue("sn"), "A1");
    EXPECT_EQ(server.requestsTo(kRemindUserCarPath)[1].queryValue("sn"), "B2");
    EXPECT_EQ(first->addr()->text(), kShortAddress);
    EXPECT_EQ(second->addr()->text(), longAddress());
}
