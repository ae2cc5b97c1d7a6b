/*
 * Loads the app's order models against a StandinServer running inside the test, and checks the
 * sample orders that server holds. The fixture starts it both plain and over TLS: the models reach
 * it by TLS through overridden host settings, while control calls such as advance use the plain
 * address. answerOf runs one load and gives its result code, which the tests read as 0 for
 * answered and 1 for refused. signIn leaves its session in SignInRecord, where it stays until
 * TearDown, so a test that needs an account signs in before it loads.
 */
#include "AccountService.h"
#include "LoopbackServer.h"
#include "ModelAnswer.h"
#include "OrderBook.h"
#include "OrderService.h"
#include "OverseasOrderService.h"
#include "RecordingModelDelegate.h"
#include "StandinClient.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "account/models/Login.h"
#include "account/models/SignInRecord.h"
#include "core/storage/SharedPreference.h"
#include "orders/models/DaijiaOrderList.h"
#include "orders/models/OrderList.h"
#include "orders/models/OrderWList.h"
#include "orders/models/Top1OrderDetails.h"
#include "orders/models/VerificationModel.h"
#include "platform/base/AppConfig.h"

#include <QDateTime>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// The app's order list models against the stand-in in-process, over TLS as the app reaches
// the orders and overseas hosts.
class OrderListServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoopbackServer::trustTestCertificate();
        // Zero means the server did not start. A failed ASSERT in SetUp makes gtest skip the test
        // body, though TearDown still runs.
        ASSERT_NE(server.start(), 0);
        ASSERT_NE(server.startTls(), 0);
        // Comes after startTls, since the address handed out here is that of the running TLS
        // server. All three hosts lead to the same one.
        for (const char* host : {"host.account", "host.orders", "host.overseasSecure"})
            AppConfig::setOverride(QString::fromLatin1(host), server.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
        // Tests begin signed out, whatever ran before. The first test depends on it: its load
        // without a session must be refused.
        SignInRecord::clear();
    }
    void TearDown() override
    {
        // The session, the overrides, the preferences and the certificate are all held outside the
        // fixture, so they would reach into the next test if they were not put back here.
        SignInRecord::clear();
        AppConfig::clearOverrides();
        SharedPreference::resetRegistryForTesting();
        LoopbackServer::forgetTestCertificate();
    }
    int answerOf(MVTModel& model, const std::function<void()>& start)
    {
        // The load is passed as a function and not started by the caller, so firstResultOf has the
        // delegate and the model in hand before the request goes out.
        return ModelAnswer::firstResultOf(delegate, model, start);
    }
    void signIn(const QString& mobile, const QString& password)
    {
        Login login;
        // A failure here leaves only this helper, not the test that called it; that test then
        // fails at its own load.
        ASSERT_EQ(answerOf(login, [&] { login.loading(mobile, password, 1); }), 0);
        ASSERT_TRUE(SignInRecord::isNonEmpty());
    }
    // The pointer leads into the list's own rows, so it is good only while that list lives and is
    // not loaded again. Null means the order is not listed.
    static const DaijiaOrderListItem* rowOf(const DaijiaOrderList& list, const QString& sn)
    {
        for (const DaijiaOrderListItem& item : list.daijiaOrders()) {
            if (item.orderNo() == sn)
                return &item;
        }
        return nullptr;
    }
    QString advance(const QString& sn)
    {
        StandinClient control(server.baseUrl());
        return control.get(QStringLiteral("/__standin/advance?sn=") + sn)
            .json()
            .value(QStringLiteral("status"))
            .toString();
    }

    StandinServer server;
    RecordingModelDelegate delegate;
};
} // namespace

TEST_F(OrderListServiceTest, ASignedInSessionListsItsOrdersAndNoSessionIsRefused)
{
    DaijiaOrderList list;
    // Without a session the load is refused with 1 and the list stays empty. The same model is
    // then loaded again after the sign-in, so a refusal must not spoil it.
    EXPECT_EQ(answerOf(list, [&] { list.load(); }), 1);
    EXPECT_EQ(list.count(), 0);

    signIn(AccountService::kDemoMobile, AccountService::kDemoPassword);
    ASSERT_EQ(answerOf(list, [&] { list.load(); }), 0);
    EXPECT_EQ(list.count(), 8);
    const DaijiaOrderListItem* selfDrive = rowOf(list, OrderBook::kSelfDriveOrder);
    ASSERT_NE(selfDrive, nullptr);
    // "3" marks a self-drive order; the chauffeur order below must carry another type.
    EXPECT_EQ(selfDrive->serviceTypeID(), "3");
    EXPECT_EQ(selfDrive->statueString(), QStringLiteral("待支付"));
    EXPECT_EQ(selfDrive->phone(), AccountService::kDemoMobile);
    EXPECT_EQ(selfDrive->price(), Amount::fromYuan(546));
    EXPECT_TRUE(selfDrive->statueColor().has_value());
    EXPECT_FALSE(selfDrive->carName().isEmpty());
    EXPECT_FALSE(selfDrive->companyName().isEmpty());
    EXPECT_FALSE(selfDrive->rentStoreName().isEmpty());
    EXPECT_FALSE(selfDrive->rentDate().isEmpty());
    const DaijiaOrderListItem* chauffeur = rowOf(list, OrderBook::kChauffeurOrder);
    ASSERT_NE(chauffeur, nullptr);
    EXPECT_NE(chauffeur->serviceTypeID(), "3");
    EXPECT_EQ(rowOf(list, OrderBook::kOneWayOrder)->statueString(), QStringLiteral("已取消"));
    // The guest's order belongs to another telephone, so the account's list must leave it out.
    EXPECT_EQ(rowOf(list, OrderBook::kGuestOrder), nullptr);
}

// What a new user sees of the demo account's orders: each row a price (never "¥0"), places and
// times; each store in the city its end of the trip names.
TEST_F(OrderListServiceTest, TheDemoOrdersEachShowAPriceAndStoresInTheirOwnCities)
{
    signIn(AccountService::kDemoMobile, AccountService::kDemoPassword);
    DaijiaOrderList list;
    ASSERT_EQ(answerOf(list, [&] { list.load(); }), 0);
    ASSERT_GT(list.count(), 0);
    StandinClient client(server.baseUrl());
    for (const DaijiaOrderListItem& row : list.daijiaOrders()) {
        SCOPED_TRACE(row.orderNo().toStdString());
        EXPECT_TRUE(row.price().isPrice()) << row.price().text().toStdString();
        for (const QString& text : {row.rentStoreName(), row.returnStoreName(), row.rentDate(), row.returnDate()})
            EXPECT_FALSE(text.trimmed().isEmpty());
        // The list's rows do not give the city, so each order's details are fetched as well; the
        // trip sits under data and li.
        const QJsonObject trip = client.get(QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + row.orderNo())
                                     .json()
                                     .value(QStringLiteral("data"))
                                     .toObject()
                                     .value(QStringLiteral("li"))
                                     .toObject();
        // Pairs each city with the store of the same end, pick-up then return: the address of pi
        // has to contain pcn, and that of di has to contain dcn.
        for (const auto& [city, store] : {std::pair{"pcn", "pi"}, std::pair{"dcn", "di"}}) {
            const QString address = trip.value(QLatin1String(store)).toObject().value(QStringLiteral("a")).toString();
            EXPECT_TRUE(address.contains(trip.value(QLatin1String(city)).toString()))
                << store << ": " << address.toStdString();
        }
    }
}

TEST_F(OrderListServiceTest, AGuestLookUpFindsByNumberOrTelephoneEvenWhenSignedIn)
{
    // Signed in as the demo account on purpose: the look-up must still find the guest's order,
    // which is not among that account's own.
    signIn(AccountService::kDemoMobile, AccountService::kDemoPassword);
    DaijiaOrderList list;
    // The leading blank must not hide the order. The text with "&sn=1" has to travel as one value,
    // since a bare & would begin a second parameter. Finding nothing is an answer with no rows,
    // not a failure, so each case expects result 0.
    const struct {
        QString text;
        int rows;
    } cases[] = {
        {OrderBook::kGuestTelephone, 1},
        {OrderBook::kGuestOrder, 1},
        {QStringLiteral(" ") + OrderBook::kChauffeurOrder, 1},
        {QStringLiteral("13000000000"), 0},
        {QStringLiteral("订单&sn=1"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_EQ(answerOf(list, [&] { list.loadQuery(c.text); }), 0);
        EXPECT_EQ(list.count(), c.rows);
    }
    // The last case left the list empty, so it is loaded again before row 0 is read.
    ASSERT_EQ(answerOf(list, [&] { list.loadQuery(OrderBook::kGuestTelephone); }), 0);
    EXPECT_EQ(list.obtainItemAt(0)->orderNo(), OrderBook::kGuestOrder);
    EXPECT_EQ(list.obtainItemAt(0)->phone(), OrderBook::kGuestTelephone);
}

TEST_F(OrderListServiceTest, AnOrderMovesOnThroughItsStepsAndTheListsShowIt)
{
    DaijiaOrderList list;
    // Reloads the shared list on every call, so a row read after it is the fresh one. Anything but
    // exactly one row gives an empty string, which matches none of the statuses expected below.
    const auto statusInList = [&] {
        EXPECT_EQ(answerOf(list, [&] { list.loadQuery(OrderBook::kChauffeurOrder); }), 0);
        return list.count() == 1 ? list.obtainItemAt(0)->statueString() : QString();
    };
    EXPECT_EQ(statusInList(), QStringLiteral("已确认"));
    // Kept as a copy, because the next look-up reloads the list this row belongs to.
    const std::optional<QColor> confirmed = list.obtainItemAt(0)->statueColor();
    EXPECT_EQ(advance(OrderBook::kChauffeurOrder), QStringLiteral("已取车"));
    EXPECT_EQ(statusInList(), QStringLiteral("已取车"));
    EXPECT_NE(list.obtainItemAt(0)->statueColor(), confirmed);
    EXPECT_EQ(advance(OrderBook::kChauffeurOrder), QStringLiteral("已完成"));
    EXPECT_EQ(statusInList(), QStringLiteral("已完成"));
    // Nothing follows "已完成". A cancelled order and a number nobody has are answered in the same
    // way.
    EXPECT_EQ(advance(OrderBook::kChauffeurOrder), QString());
    EXPECT_EQ(advance(OrderBook::kOneWayOrder), QString());
    EXPECT_EQ(advance(QStringLiteral("0")), QString());
    // A guest's unpaid order is confirmed first.
    EXPECT_EQ(advance(OrderBook::kGuestOrder), QStringLiteral("已确认"));

    // A cancelled order shows so, and moves on no more.
    StandinClient orders(server.tlsBaseUrl());
    // The guest has no session, so the cancellation is sent with the order's telephone as mp next
    // to its number.
    ASSERT_TRUE(orders
                    .get(QStringLiteral("/orders/v121128/OrderCancel.php?sn=%1&mp=%2")
                             .arg(OrderBook::kGuestOrder, OrderBook::kGuestTelephone))
                    .success());
    ASSERT_EQ(answerOf(list, [&] { list.loadQuery(OrderBook::kGuestTelephone); }), 0);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.obtainItemAt(0)->statueString(), QStringLiteral("已取消"));
    EXPECT_EQ(advance(OrderBook::kGuestOrder), QString());
}

TEST_F(OrderListServiceTest, TheBulkAccountListsItsThousandOrdersInEveryStatus)
{
    signIn(OrderBook::kBulkMobile, AccountService::kBulkPassword);
    DaijiaOrderList list;
    ASSERT_EQ(answerOf(list, [&] { list.load(); }), 0);
    // An ASSERT, because the last check reads the row at kBulkOrders - 1, which exists only if the
    // list is complete.
    ASSERT_EQ(list.count(), OrderBook::kBulkOrders);
    // Sets drop repeats: numbers can reach kBulkOrders only if no two rows share a number, and the
    // others count how many different values occur.
    QSet<QString> statuses, numbers, types, cities;
    for (const DaijiaOrderListItem& item : list.daijiaOrders()) {
        statuses.insert(item.statueString());
        numbers.insert(item.orderNo());
        types.insert(item.serviceTypeID());
        cities.insert(item.rentStoreName());
        EXPECT_TRUE(item.statueColor().has_value());
    }
    EXPECT_EQ(numbers.size(), OrderBook::kBulkOrders);
    EXPECT_EQ(statuses.size(), 7);
    EXPECT_EQ(types, (QSet<QString>{"3", "4", "6", "7", "8"}));
    EXPECT_GE(cities.size(), 8);
    // The newest order is expected first. Only the two ends are compared, and equal dates pass.
    EXPECT_GE(list.obtainItemAt(0)->date(), list.obtainItemAt(OrderBook::kBulkOrders - 1)->date());
}

// Every sample order, domestic and overseas, as its details and lists give it: made before now,
// returned after its pick-up, and finished only when its rental is over.
TEST_F(OrderListServiceTest, SampleOrdersAreDatedAsRealOnesWould)
{
    // The orders' times carry no zone and are meant as Shanghai time. On a machine set to UTC, an
    // order booked there at 20:00 would look eight hours ahead of a local clock at 12:00.
    const QDateTime now = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("Asia/Shanghai"));
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    const auto check = [&](const QString& sn, const QString& at, const QString& rent, const QString& giveBack,
                           const QString& status) {
        // fromString needs the text to fit the format exactly. The format is 16 characters long,
        // so left(16) cuts off seconds where there are any and leaves a shorter text as it is.
        const QDateTime booked = QDateTime::fromString(at.left(16), format);
        const QDateTime from = QDateTime::fromString(rent, format);
        const QDateTime to = QDateTime::fromString(giveBack, format);
        ASSERT_TRUE(booked.isValid() && from.isValid() && to.isValid()) << sn.toStdString();
        // Now goes through the same text format as the order's times. That drops its zone and its
        // seconds, so both sides are plain wall-clock times; an order booked in the current minute
        // still passes.
        EXPECT_LE(booked, QDateTime::fromString(now.toString(format), format))
            << sn.toStdString() << " booked " << at.toStdString();
        EXPECT_LE(from, to) << sn.toStdString();
        // Counts in both directions: a pick-up up to 199 days back or ahead passes.
        EXPECT_LT(qAbs(from.date().daysTo(now.date())), 200) << sn.toStdString() << " picked up " << rent.toStdString();
        if (status == QStringLiteral("已完成")) {
            // Whole days are compared, so a finished order must have been returned yesterday or
            // earlier; one returned today fails.
            EXPECT_LT(to.date(), now.date()) << sn.toStdString();
        }
    };
    const OrderBook& book = server.orderBook();
    for (const QString& mobile : {AccountService::kDemoMobile, OrderBook::kBulkMobile}) {
        for (const QString& sn : book.ordersOf(mobile)) {
            const QJsonObject order = OrderService::shown(*book.find(sn));
            const QJsonObject trip = order.value(QStringLiteral("li")).toObject();
            // Joins a day and an hour with a blank to fit the format check reads: pd with pt for
            // the pick-up, dd with dt for the return.
            const auto time = [&trip](const char* day, const char* hour) {
                return trip.value(QLatin1String(day)).toString() + QLatin1Char(' ')
                    + trip.value(QLatin1String(hour)).toString();
            };
            check(sn, order.value(QStringLiteral("at")).toString(), time("pd", "pt"), time("dd", "dt"),
                order.value(QStringLiteral("st")).toString());
        }
    }
    for (const OverseasOrderService::Order& order : server.overseasOrders().orders()) {
        const QJsonObject& row = order.row;
        // An overseas order's at is a day alone, so midnight is added to fit the format. rt and
        // ret hold day and time already.
        check(row.value(QStringLiteral("sn")).toString(), row.value(QStringLiteral("at")).toString() + " 00:00",
            row.value(QStringLiteral("rt")).toString(), row.value(QStringLiteral("ret")).toString(),
            row.value(QStringLiteral("stn")).toString());
    }
}

TEST_F(OrderListServiceTest, AChauffeurOrdersRowNamesThePlacesOfItsDetails)
{
    // The order is taken straight from the book and put through OrderService::shown, so no request
    // or sign-in is needed.
    const OrderBook& book = server.orderBook();
    const QJsonObject dropOff
        = OrderService::shown(*book.find(OrderBook::kAirportDropOffOrder)).value(QStringLiteral("li")).toObject();
    // Picked up in the district, set down at the airport, as its details say.
    EXPECT_EQ(dropOff.value(QStringLiteral("pi")).toObject().value(QStringLiteral("n")).toString(),
        dropOff.value(QStringLiteral("pdn")).toString());
    EXPECT_EQ(dropOff.value(QStringLiteral("di")).toObject().value(QStringLiteral("n")).toString(),
        QStringLiteral("虹桥国际机场"));
}

TEST_F(OrderListServiceTest, OverseasOrdersAreListedForAnyDeviceAndFoundByNumberTelephoneOrMail)
{
    // No sign-in comes before this load: the overseas list is answered without a session.
    OrderWList list;
    ASSERT_EQ(answerOf(list, [&] { list.load(); }), 0);
    ASSERT_GE(list.count(), 5);
    QSet<int> statuses;
    for (const OrderWListItem& item : list.orders())
        statuses.insert(item.statue());
    // The sets must be equal, so each status from 0 to 4 occurs and no other does.
    EXPECT_EQ(statuses, (QSet<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(list.obtainItemAt(0)->supplier().isEmpty());

    // An order number finds one row, while a telephone or a mail address may belong to several
    // orders. A mail address without orders is answered with no rows.
    const struct {
        QString text;
        int rows;
    } cases[] = {
        {OverseasOrderService::kConfirmedOrder, 1},
        {OverseasOrderService::kTelephone, 2},
        {QStringLiteral("LINA@example.com"), 2},
        {QStringLiteral("nobody@example.com"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_EQ(answerOf(list, [&] { list.loadStr(c.text); }), 0);
        EXPECT_EQ(list.count(), c.rows);
    }
}

TEST_F(OrderListServiceTest, TheOverseasOrderPageLinksItsMap)
{
    StandinClient client(server.tlsBaseUrl());
    const StandinClient::Answer page
        = client.get(QStringLiteral("/m/order.php?order_id=") + OverseasOrderService::kConfirmedOrder);
    ASSERT_EQ(page.status, 200);
    const QString html = QString::fromUtf8(page.body);
    EXPECT_TRUE(html.contains(OverseasOrderService::kConfirmedOrder));
    EXPECT_TRUE(html.contains(QStringLiteral("已确认")));
    const qsizetype link = html.indexOf(QStringLiteral("href=\"ShowGooglePoint.php?"));
    ASSERT_GE(link, 0);
    // href=" is six characters long, so the address starts at link + 6 and runs to the next quote.
    // With link at 100 and that quote at 150 it is 150 - 100 - 6 = 44 characters. The page writes
    // & as &amp;, which is turned back as a browser would.
    const QString href = html.mid(link + 6, html.indexOf(QLatin1Char('"'), link + 6) - link - 6).replace("&amp;", "&");
    // The link is relative to the order page, so it is resolved against /m/ by hand.
    const StandinClient::Answer map = client.get(QStringLiteral("/m/") + href);
    ASSERT_EQ(map.status, 200);
    EXPECT_TRUE(QString::fromUtf8(map.body).contains(QStringLiteral("洛杉矶国际机场店")));

    // The id decodes to <b>, which no order has. The page must answer 404 and must not repeat the
    // id as markup.
    const StandinClient::Answer missing = client.get(QStringLiteral("/m/order.php?order_id=%3Cb%3E"));
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.body.contains("<b>"));
}

TEST_F(OrderListServiceTest, TheOlderClientsReadTheOlderPathsAndThePhoneCheck)
{
    OrderList older;
    ASSERT_EQ(answerOf(older, [&] { older.load(); }), 0);
    Top1OrderDetails details;
    ASSERT_EQ(answerOf(details, [&] { details.loading(OrderBook::kSelfDriveOrder, QString()); }), 0);
    EXPECT_EQ(details.orderN(), OrderBook::kSelfDriveOrder);
    EXPECT_EQ(details.totalPrice(), 546);
    EXPECT_EQ(details.stall(), QStringLiteral("自动档"));
    EXPECT_FALSE(details.rentPointName().isEmpty());
    // The same model is used again for a number that does not exist, and this time the load must
    // be refused.
    EXPECT_EQ(answerOf(details, [&] { details.loading(QStringLiteral("0"), QString()); }), 1);

    VerificationModel check;
    // The check takes the order's number and telephone together: the right pair gives the site,
    // while the same number with another telephone is refused with a message.
    ASSERT_EQ(answerOf(check,
                  [&] { check.loading(OverseasOrderService::kConfirmedOrder, OverseasOrderService::kTelephone); }),
        0);
    EXPECT_EQ(check.site(), "tj");
    EXPECT_EQ(answerOf(check, [&] { check.loading(OverseasOrderService::kConfirmedOrder, "13000000000"); }), 1);
    EXPECT_FALSE(check.message().isEmpty());
}
