#include "ChauffeurOrderService.h"

#include "AccountService.h"
#include "ChauffeurCityService.h"
#include "ChauffeurQuoteOrders.h"
#include "ChauffeurService.h"
#include "StandinTlsTest.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimeZone>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{
const QString kChauffeurOrderServiceFolder = QStringLiteral("/Interface/v120906/");
const QString kPlatform = QStringLiteral("/Interface/Velmora/SaveDaijiaOrder.php");
const QString kPudong = QStringLiteral("3");
const QString kBaoshan = QStringLiteral("310113");

// The chauffeur orders over TLS, for quotes of the market's own suppliers in 上海.
class ChauffeurOrderServiceTest : public StandinTlsTest
{
protected:
    // Reads the server's own market object, so expected prices and ids come from the data the
    // server holds and not from constants copied into the tests.
    const ChauffeurMarket& market() { return server.chauffeur().market(); }
    // The id of a quote of the service type by a supplier of the source, in 上海; an airport
    // trip's between 上海浦东国际机场 and 宝山区.
    QString quoteId(const QString& type, int source)
    {
        const ChauffeurMarket::Supplier* supplier = nullptr;
        for (const ChauffeurMarket::Supplier& candidate : market().suppliers()) {
            // The first supplier of the source wins: once the pointer is set, later candidates are
            // passed over.
            if (!supplier && candidate.source == source)
                supplier = &candidate;
        }
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and can't be
        // used in a function returning QString. A missing supplier is recorded as a failure and
        // the function goes on to return an empty id.
        EXPECT_NE(supplier, nullptr);
        ChauffeurMarket::Conditions trip;
        trip.type = type;
        trip.city = trip.placeCity = ChauffeurCityService::city(shanghai());
        trip.airport = market().airport(kPudong);
        // The city lookup can give null, so the district is read through a check, and the return
        // below tests the city again before it builds an id.
        trip.district = trip.city ? trip.city->district(kBaoshan) : nullptr;
        return supplier && trip.city ? market().quoteId(trip, *supplier, market().cars().first(), false) : QString();
    }
    // Looks the id up by the city's name. It gives an empty string when the list has no such city.
    static QString shanghai()
    {
        for (const ChauffeurCityService::City& city : ChauffeurCityService::allCities()) {
            if (city.name == QStringLiteral("上海"))
                return city.id;
        }
        return QString();
    }
    StandinClient::Answer call(const QString& path, const QUrlQuery& pairs)
    {
        return ChauffeurQuoteOrders::send(*client, path, pairs);
    }
    static QString text(const StandinClient::Answer& answer)
    {
        return answer.json().value(QStringLiteral("text")).toString();
    }
    static QString orderNumber(const StandinClient::Answer& answer)
    {
        return ChauffeurQuoteOrders::orderNumber(answer);
    }
    // A key missing along the way gives an empty object, so a wrong order number shows up as
    // failed field checks in the caller and not as a crash.
    QJsonObject details(const QString& sn)
    {
        return client->get(QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + sn)
            .json()
            .value(QStringLiteral("data"))
            .toObject();
    }
    // Later calls through the same client count as the demo account's, so where a test calls this
    // matters. The ASSERT leaves this helper alone: after a failed sign-in the calling test still
    // runs on.
    void signInDemo()
    {
        ASSERT_TRUE(client
                        ->get(QStringLiteral("/api/login.php?un=%1&pw=%2&a=1")
                                  .arg(AccountService::kDemoMobile, AccountService::kDemoPassword))
                        .success());
    }
    static QUrlQuery direct(const QString& id, int source, const QString& o, int contactFields)
    {
        return ChauffeurQuoteOrders::directOrder(id, source, o, contactFields);
    }
};
} // namespace

TEST_F(ChauffeurOrderServiceTest, RecheckChargesHoursBeyondTheDayAndNightsAway)
{
    const QString id = quoteId(QStringLiteral("4"), 3);
    // The second argument is the number of days: two here, to match the two day groups in the
    // plans below.
    const auto named = market().quoteNamed(id, 2);
    ASSERT_TRUE(named.has_value());
    const ChauffeurMarket::Quote& quote = named->quote;
    // The expected prices below rest on this number: sixteen hours over two days is eight a day.
    // With another allowance the counts of extra hours in the cases would be wrong.
    ASSERT_EQ(quote.hours, 16);

    struct Case {
        const char* name;
        QString o;
        int np;
    };
    // After two leading groups comes one group a day: start, end, remark, night away. Hours are
    // charged day by day, not pooled. In the last case 20:00 to 00:00 is 4 hours and 08:00 to
    // 20:00 is 12; together they make 16, yet the second day is 4 over its 8 and is charged for
    // them. An end earlier than its start falls on the next day, so 20:00 to 02:00 is 6 hours. The
    // remark "接机，送公司" holds a full-width comma, which doesn't split the group.
    const Case cases[] = {
        {"within the hours", "[0],[0],[09:00,17:00,,0],[10:00,18:00,,0]", quote.price},
        {"three hours over, a night away", "[12],[0],[09:00,20:00,接机，送公司,1],[10:00,18:00,,0]",
            quote.price + 3 * quote.extraHour + ChauffeurOrderService::kNightFee},
        {"through midnight", "[0],[0],[20:00,02:00,,0],[10:00,18:00,,0]", quote.price},
        {"to midnight", "[0],[0],[20:00,00:00,,0],[08:00,20:00,,1]",
            quote.price + 4 * quote.extraHour + ChauffeurOrderService::kNightFee},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = call(
            kChauffeurOrderServiceFolder + "DailyOrderValidate.php", QUrlQuery({{"i", id}, {"s", "3"}, {"o", c.o}}));
        ASSERT_TRUE(answer.success()) << answer.body.toStdString();
        const QJsonObject result = answer.json().value(QStringLiteral("result")).toObject();
        // "op" stays the plain quote whatever the plan adds; the extra hours and nights go into
        // "np".
        EXPECT_EQ(result.value(QStringLiteral("op")).toInt(), quote.price);
        EXPECT_EQ(result.value(QStringLiteral("np")).toInt(), c.np);
    }

    // In order: an id that names no quote, a remark holding a comma and a bracket that break its
    // group, a plan without days, and a quote of type 6 where the re-check takes a daily hire.
    const QUrlQuery refused[] = {
        QUrlQuery({{"i", "4-0-0-0"}, {"o", "[0],[0],[09:00,17:00,,0]"}}),
        QUrlQuery({{"i", id}, {"o", "[0],[0],[09:00,17:00,a,b],0]"}}),
        QUrlQuery({{"i", id}, {"o", "[0],[0]"}}),
        QUrlQuery({{"i", quoteId(QStringLiteral("6"), 3)}, {"o", "[0],[0],[09:00,17:00,,0]"}}),
    };
    for (const QUrlQuery& pairs : refused) {
        const auto answer = call(kChauffeurOrderServiceFolder + "DailyOrderValidate.php", pairs);
        EXPECT_FALSE(answer.success()) << pairs.toString().toStdString();
        EXPECT_FALSE(text(answer).isEmpty());
    }
}

TEST_F(ChauffeurOrderServiceTest, DirectOrdersCheckTheirGroupsAndJoinTheSessionsAccount)
{
    // Signing in comes before the booking, since the session at the moment of booking ties the
    // order to the account. The list read further down, with no query, depends on it.
    signInDemo();
    const QString daily = quoteId(QStringLiteral("4"), 3);
    const auto booked = call(kChauffeurOrderServiceFolder + "DailyOrderSubmit.php",
        direct(daily, 3, "[12],[0],[09:00,20:00,接机，送公司,1],[10:00,18:00,,0]", 18));
    ASSERT_TRUE(booked.success()) << booked.body.toStdString();
    const QString sn = orderNumber(booked);
    ASSERT_FALSE(sn.isEmpty());
    const QJsonObject order = details(sn);
    EXPECT_EQ(order.value(QStringLiteral("otp")).toInt(), 4);
    // This test passes no date, so the expected one has to match what directOrder() fills in. The
    // two day groups of the plan give the count of 2, and the second plan's date below is the day
    // after this one.
    EXPECT_EQ(order.value(QStringLiteral("li")).toObject().value(QStringLiteral("pd")).toString(), "2030-05-01");
    EXPECT_EQ(order.value(QStringLiteral("li")).toObject().value(QStringLiteral("pds")).toInt(), 2);
    EXPECT_EQ(order.value(QStringLiteral("ui")).toObject().value(QStringLiteral("prm")).toString(), "13912345678");
    const QJsonArray plans = order.value(QStringLiteral("c")).toObject().value(QStringLiteral("di")).toArray();
    ASSERT_EQ(plans.size(), 2);
    EXPECT_EQ(plans.at(0).toObject().value(QStringLiteral("rm")).toString(), "接机，送公司");
    // Only the night away says so: the order page reads the key's presence.
    EXPECT_EQ(plans.at(0).toObject().value(QStringLiteral("dbs")).toInt(), 1);
    EXPECT_FALSE(plans.at(1).toObject().contains(QStringLiteral("dbs")));
    EXPECT_EQ(plans.at(1).toObject().value(QStringLiteral("d")).toString(), "5月2日");
    // The hours and distance of each day, not of the two together.
    const auto oneDay = market().quoteNamed(daily, 1);
    ASSERT_TRUE(oneDay.has_value());
    const QJsonObject cost = order.value(QStringLiteral("c")).toObject();
    EXPECT_EQ(cost.value(QStringLiteral("lh")).toInt(), oneDay->quote.hours);
    EXPECT_EQ(cost.value(QStringLiteral("tm")).toInt(), oneDay->quote.kilometres);
    EXPECT_TRUE(client->get(QStringLiteral("/orders/v121128/OrderList.php")).body.contains(sn.toUtf8()));

    // A pick-up of a direct supplier: no days, fourteen contact fields.
    const auto pickUp = call(kChauffeurOrderServiceFolder + "AirpickOrderSubmit.php",
        direct(quoteId(QStringLiteral("6"), 2), 2, "[0],[0]", 14));
    EXPECT_TRUE(pickUp.success()) << pickUp.body.toStdString();

    QUrlQuery unnamed = direct(daily, 3, "[0],[0],[09:00,20:00,,1]", 18);
    // The old value must go first: addQueryItem() appends and would leave two "ui" pairs.
    unnamed.removeAllQueryItems(QStringLiteral("ui"));
    // Seventeen commas part eighteen empty fields, so the count is right for source 3 and the
    // missing name is what remains to refuse.
    unnamed.addQueryItem(QStringLiteral("ui"), "[" + QString(17, QLatin1Char(',')) + "]");
    struct Case {
        const char* name;
        QString path;
        QUrlQuery pairs;
    };
    // The rows keep the rest of the order fitting. "Another source" sends the source 3 quote as
    // source 2 but with the 14 contact fields source 2 takes, so the mismatch of source is left.
    // "No pay group" has one leading group where two are needed, "a remark's comma" makes five
    // parts of a day's four, and "contact fields short" sends 17 instead of 18.
    const Case refused[] = {
        {"another type's quote", "AirdropOrderSubmit.php", direct(daily, 3, "[0],[0]", 18)},
        {"another source", "DailyOrderSubmit.php", direct(daily, 2, "[0],[0],[09:00,20:00,,1]", 14)},
        {"a platform quote", "DailyOrderSubmit.php",
            direct(quoteId(QStringLiteral("4"), 4), 4, "[0],[0],[09:00,20:00,,1]", 18)},
        {"no pay group", "DailyOrderSubmit.php", direct(daily, 3, "[0],[09:00,20:00,,1]", 18)},
        {"no day", "DailyOrderSubmit.php", direct(daily, 3, "[0],[0]", 18)},
        {"a day on a pick-up", "AirpickOrderSubmit.php",
            direct(quoteId(QStringLiteral("6"), 3), 3, "[0],[0],[09:00,20:00,,1]", 18)},
        {"a remark's comma", "DailyOrderSubmit.php", direct(daily, 3, "[0],[0],[09:00,20:00,a,b,1]", 18)},
        {"contact fields short", "DailyOrderSubmit.php", direct(daily, 3, "[0],[0],[09:00,20:00,,1]", 17)},
        {"no contact name", "DailyOrderSubmit.php", unnamed},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const auto answer = call(kChauffeurOrderServiceFolder + c.path, c.pairs);
        EXPECT_FALSE(answer.success());
        EXPECT_FALSE(text(answer).isEmpty());
    }
}

TEST_F(ChauffeurOrderServiceTest, PlatformOrdersNeedTheirKeysAndBookGuestsByDevice)
{
    // The platform order sends the quote's number as "id", with its car, supplier, price and
    // the trip's airport and district.
    const QString id = quoteId(QStringLiteral("6"), 4);
    // The airport and district are handed over here as well, the same two the request sends as
    // "pai" and "ddi", so that the expected price is worked out for the same trip.
    const auto named = market().quoteNamed(id, 1, kPudong, kBaoshan);
    ASSERT_TRUE(named.has_value());
    const QString car = QString::number(named->quote.car->model->carId);
    const QString supplier = QString::number(named->quote.supplier->id);
    const QString price = QString::number(named->quote.price);
    const QUrlQuery pairs({{"imei", "DEVICE-2"}, {"rt", "2030-05-01 09:00"}, {"ci", car}, {"pi", supplier}, {"ot", "6"},
        {"p", price}, {"id", id}, {"uuc", "1"}, {"pci", shanghai()}, {"pai", kPudong}, {"ddi", kBaoshan},
        {"rn", "李娜"}, {"m", "13912345678"}, {"in", "true"}, {"it", "某公司"}, {"txt0", "先去公司"}});
    const auto booked = call(kPlatform, pairs);
    ASSERT_TRUE(booked.success()) << booked.body.toStdString();
    const QJsonObject order = details(orderNumber(booked));
    EXPECT_EQ(order.value(QStringLiteral("si")).toInt(), 4);
    EXPECT_EQ(order.value(QStringLiteral("c")).toObject().value(QStringLiteral("tp")).toInt(), named->quote.price);
    EXPECT_EQ(order.value(QStringLiteral("c")).toObject().value(QStringLiteral("pn")).toString(),
        named->quote.supplier->name);
    // An airport trip is stored with one day plan, although the platform order sends no plan of
    // days.
    EXPECT_EQ(order.value(QStringLiteral("c")).toObject().value(QStringLiteral("di")).toArray().size(), 1);
    EXPECT_EQ(order.value(QStringLiteral("ui")).toObject().value(QStringLiteral("prn")).toString(), "李娜");
    // A guest order: found by its device and by its mobile, on no account.
    EXPECT_TRUE(client->get(QStringLiteral("/orders/v120926/OrderList.php?imei=DEVICE-2"))
                    .body.contains(orderNumber(booked).toUtf8()));
    EXPECT_TRUE(client->get(QStringLiteral("/orders/v121128/OrderList.php?query=13912345678"))
                    .body.contains(orderNumber(booked).toUtf8()));
    // Signing in after the booking must not draw the guest's order into the account, even on the
    // same client. The calls through this client from here on are made signed in.
    signInDemo();
    EXPECT_FALSE(
        client->get(QStringLiteral("/orders/v121128/OrderList.php")).body.contains(orderNumber(booked).toUtf8()));

    // The keys a platform order can't do without. Each is left out in turn, and the refusal must
    // end with that key's name, so a refusal for some other reason doesn't pass.
    for (const char* key : {"rt", "ci", "pi", "ot", "p", "id", "uuc", "rn", "m"}) {
        QUrlQuery lacking = pairs;
        lacking.removeAllQueryItems(QString::fromLatin1(key));
        const auto answer = call(kPlatform, lacking);
        EXPECT_FALSE(answer.success()) << key;
        EXPECT_TRUE(text(answer).endsWith(QString::fromLatin1(key))) << text(answer).toStdString();
    }
    // Works on a copy, so the cases don't add up. An empty value leaves the key present but blank,
    // which differs from the loop above, where the key is gone.
    const auto with = [&](const char* key, const QString& value) {
        QUrlQuery changed = pairs;
        changed.removeAllQueryItems(QString::fromLatin1(key));
        changed.addQueryItem(QString::fromLatin1(key), value);
        return changed;
    };
    struct Case {
        const char* name;
        QUrlQuery pairs;
    };
    // A direct quote's id reads type-supplier-car-city, so its second part is a direct supplier's
    // id. A platform quote's id is a plain number, and adding one to it gives the number of a
    // direct supplier's quote. The car at index 1 differs from the quoted one because quoteId()
    // takes the first car.
    const Case refused[] = {
        {"a direct supplier", with("pi", quoteId(QStringLiteral("6"), 3).split('-').at(1))},
        {"another car", with("ci", QString::number(market().cars().at(1).model->carId))},
        {"another type", with("ot", "7")},
        {"a direct quote's id", with("id", quoteId(QStringLiteral("6"), 3))},
        {"a number naming a direct supplier", with("id", QString::number(id.toLongLong() + 1))},
        {"a number of no quote", with("id", "77")},
        {"another price", with("p", QString::number(named->quote.price + 10))},
        {"no airport", with("pai", "")},
        {"another city's airport", with("pai", "1")},
        {"no district", with("ddi", "")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const auto answer = call(kPlatform, c.pairs);
        EXPECT_FALSE(answer.success());
        EXPECT_FALSE(text(answer).isEmpty());
    }

    // A "cookie" naming no session is refused, not taken for a guest.
    QNetworkAccessManager network;
    QNetworkRequest stranger(
        QUrl(server.tlsBaseUrl() + kPlatform + QLatin1Char('?') + pairs.toString(QUrl::FullyEncoded)));
    stranger.setRawHeader("cookie", "MVTSID=nobody");
    // Declared after the manager, so it is destroyed first. The manager is the reply's parent and
    // would otherwise delete it before this pointer does so a second time.
    std::unique_ptr<QNetworkReply> reply(network.get(stranger));
    // The wait is an ASSERT because reading an unfinished reply would give partial JSON, and an
    // empty object would then pass for a refusal in the "success" check.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return reply->isFinished(); }, 10000));
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    EXPECT_FALSE(answer.value(QStringLiteral("success")).toBool());
    EXPECT_EQ(answer.value(QStringLiteral("text")).toString(), QStringLiteral("请先登录"));
}

// An order whose answer was lost is looked up in the list: it must be there at once, with its
// service type, pick-up time, status and the moment it was placed in Beijing time.
TEST_F(ChauffeurOrderServiceTest, BookedOrdersAreListedAsTheLookUpReadsThem)
{
    // Gives an empty object when the order isn't in the list, so the callers' field checks fail on
    // empty values.
    const auto rowOf = [&](const QString& list, const QString& sn) {
        for (const QJsonValue& row : client->get(list).json().value(QStringLiteral("data")).toArray()) {
            if (row.toObject().value(QStringLiteral("sn")).toString() == sn)
                return row.toObject();
        }
        return QJsonObject();
    };
    const auto placedNow = [](const QJsonObject& row) {
        // The text carries no zone, so fromString() takes it as the machine's local time. The date
        // and time are therefore put into Asia/Shanghai before comparing: "09:00:00" must mean
        // 01:00 UTC, while on a machine running in UTC the first reading would be eight hours off.
        const QDateTime read
            = QDateTime::fromString(row.value(QStringLiteral("at")).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDateTime placed(read.date(), read.time(), QTimeZone(QByteArrayLiteral("Asia/Shanghai")));
        // An unparsable text gives an invalid time and fails here. Otherwise the moment may lie
        // less than a minute away on either side, which leaves room for a slow run.
        return placed.isValid() && qAbs(placed.secsTo(QDateTime::currentDateTimeUtc())) < 60;
    };

    // A guest's platform order, by its mobile.
    const QString pickUp = quoteId(QStringLiteral("6"), 4);
    const auto named = market().quoteNamed(pickUp, 1, kPudong, kBaoshan);
    ASSERT_TRUE(named.has_value());
    // Leaves out "pci", "in", "it" and "txt0", which the platform order of the earlier test sends,
    // and must still be booked: those pairs are optional. The airport and district stay, since a
    // pick-up is refused without them.
    const auto guest = call(kPlatform,
        QUrlQuery({{"imei", "DEVICE-3"}, {"rt", "2030-05-01 09:00"},
            {"ci", QString::number(named->quote.car->model->carId)}, {"pi", QString::number(named->quote.supplier->id)},
            {"ot", "6"}, {"p", QString::number(named->quote.price)}, {"id", pickUp}, {"uuc", "1"}, {"pai", kPudong},
            {"ddi", kBaoshan}, {"rn", "李娜"}, {"m", "13912345679"}}));
    ASSERT_TRUE(guest.success()) << guest.body.toStdString();
    // No one is signed in yet, so the row is found by the mobile the order was placed with.
    const QJsonObject guestRow
        = rowOf(QStringLiteral("/orders/v121128/OrderList.php?query=13912345679"), orderNumber(guest));
    EXPECT_EQ(guestRow.value(QStringLiteral("otp")).toInt(), 6);
    EXPECT_EQ(guestRow.value(QStringLiteral("rt")).toString(), QStringLiteral("2030-05-01 09:00"));
    EXPECT_EQ(guestRow.value(QStringLiteral("stn")).toString(), QStringLiteral("待确认"));
    EXPECT_TRUE(placedNow(guestRow)) << guestRow.value(QStringLiteral("at")).toString().toStdString();

    // A signed-in user's direct order, in the account's list.
    signInDemo();
    const auto booked = call(kChauffeurOrderServiceFolder + "DailyOrderSubmit.php",
        direct(quoteId(QStringLiteral("4"), 3), 3, "[0],[0],[09:00,17:00,,0]", 18));
    ASSERT_TRUE(booked.success()) << booked.body.toStdString();
    // The same list without a query: it now answers for the signed-in account.
    const QJsonObject row = rowOf(QStringLiteral("/orders/v121128/OrderList.php"), orderNumber(booked));
    EXPECT_EQ(row.value(QStringLiteral("otp")).toInt(), 4);
    EXPECT_EQ(row.value(QStringLiteral("rt")).toString(), QStringLiteral("2030-05-01 09:00"));
    EXPECT_TRUE(placedNow(row)) << row.value(QStringLiteral("at")).toString().toStdString();
}

// A direct airport pick-up keeps the people of its contact text, each read from its place for
// the source: the details show the names, flight, destination, e-mail and note typed.
TEST_F(ChauffeurOrderServiceTest, ADirectPickUpKeepsThePeopleItsContactTextNames)
{
    struct Case {
        int source;
        QList<std::pair<int, const char*>> fields; // place in the contact text, value
        QList<std::pair<const char*, const char*>> shown; // key of the details' "ui", value
    };
    // A place means something else for the other source: place 4 is the traveller's title code for
    // source 3 and the address for source 2. For source 3 the code "1" is shown as 先生 and "0" as
    // 女士, and booker and traveller are two people (places 0 and 3). Source 2 names one person, so
    // 王五 and the mobile at place 2 are expected back as the traveller's too.
    const Case cases[] = {
        {3,
            {{0, "李四"}, {1, "1"}, {2, "13912345678"}, {3, "张伟"}, {4, "0"}, {5, "13800138000"}, {6, "2"}, {7, "3"},
                {9, "静安区南京西路1号"}, {13, "true"}, {14, "张伟女士"}, {15, "MU5101"}, {16, "zw@example.cn"},
                {17, "带儿童座椅"}},
            {{"prn", "李四"}, {"prg", "先生"}, {"urn", "张伟"}, {"urg", "女士"}, {"urm", "13800138000"}, {"pc", "2"},
                {"lc", "3"}, {"da", "静安区南京西路1号"}, {"pbc", "张伟女士"}, {"fn", "MU5101"},
                {"em", "zw@example.cn"}, {"rem", "带儿童座椅"}}},
        {2,
            {{0, "王五"}, {1, "1"}, {2, "13912345678"}, {4, "浦东新区世纪大道1号"}, {8, "CA981"}, {9, "ww@example.cn"},
                {10, "晚点请等候"}},
            {{"prn", "王五"}, {"urn", "王五"}, {"urm", "13912345678"}, {"da", "浦东新区世纪大道1号"}, {"fn", "CA981"},
                {"em", "ww@example.cn"}, {"rem", "晚点请等候"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Starts with the full number of blank fields, 18 for source 3 and 14 for source 2. Places
        // a case doesn't fill still keep their comma, so the values after them stay at their
        // index.
        QStringList contact(c.source == 3 ? 18 : 14, QString());
        for (const auto& [place, text] : c.fields)
            contact[place] = QString::fromUtf8(text);
        QUrlQuery pairs
            = direct(quoteId(QStringLiteral("6"), c.source), c.source, "[0],[0]", static_cast<int>(contact.size()));
        // Replaces the contact text directOrder() filled in; without the removal the request would
        // carry both.
        pairs.removeAllQueryItems(QStringLiteral("ui"));
        pairs.addQueryItem(QStringLiteral("ui"), "[" + contact.join(',') + "]");
        const auto booked = call(kChauffeurOrderServiceFolder + "AirpickOrderSubmit.php", pairs);
        ASSERT_TRUE(booked.success()) << booked.body.toStdString();
        const QJsonObject people = details(orderNumber(booked)).value(QStringLiteral("ui")).toObject();
        for (const auto& [key, text] : c.shown)
            EXPECT_EQ(people.value(QLatin1String(key)).toString(), QString::fromUtf8(text)) << key;
        // Nothing of the sample's passenger stays.
        EXPECT_FALSE(people.contains(QStringLiteral("pa")));
    }
}

// Every channel of every service books a quote at the price its list showed, listed before the
// real-time search and after it: the id says which, and a daily hire's re-check answers that
// price as "op" and, for days within the hours, as "np".
TEST_F(ChauffeurOrderServiceTest, EveryQuoteBooksAtThePriceItsListShowedBeforeAndAfterTheRealTimeSearch)
{
    // A real-time search is run for each service but the wedding cars, so a short delay keeps the
    // loop quick.
    server.config().setSearchDelayMs(50);
    for (const ChauffeurQuoteOrders::Service& service : ChauffeurQuoteOrders::services()) {
        const bool wedding = QLatin1String(service.type) == QLatin1String("8");
        // The pass without the search has to come first, while the service is still unsearched.
        for (const bool fresh : {false, true}) {
            // The wedding cars are never searched in real time.
            if (fresh && wedding)
                continue;
            SCOPED_TRACE(std::string(service.name) + (fresh ? " after the real-time search" : ""));
            if (fresh) {
                ASSERT_TRUE(ChauffeurQuoteOrders::searchRealTime(*client, service));
            }
            // One quote a channel, keyed by the channel's number. A hash has no fixed order, so
            // nothing below may depend on which channel is booked first.
            const QHash<int, QJsonObject> firsts = ChauffeurQuoteOrders::firstQuotes(*client, service);
            ASSERT_EQ(firsts.size(), 3);
            for (const QJsonObject& quote : firsts) {
                const QString id = quote.value(QStringLiteral("id")).toString();
                const int listed = quote.value(QStringLiteral("tp")).toInt();
                SCOPED_TRACE(id.toStdString());
                // "udc" tells the two lists apart: 1 before the real-time search, 0 after it. It
                // also proves that the second pass really reads searched quotes.
                EXPECT_EQ(quote.value(QStringLiteral("udc")).toInt(), fresh ? 0 : 1);
                // A wedding car of the direct channels is booked by telephone.
                if (wedding && quote.value(QStringLiteral("si")).toInt() != 4)
                    continue;
                // The daily quotes of all three channels are re-checked, with "s" fixed at 3, so
                // the prices answered have to follow from the id.
                if (QLatin1String(service.type) == QLatin1String("4")) {
                    const QJsonObject result = call(kChauffeurOrderServiceFolder + "DailyOrderValidate.php",
                        QUrlQuery({{"i", id}, {"s", "3"}, {"o", ChauffeurQuoteOrders::kWithinHours}}))
                                                   .json()
                                                   .value(QStringLiteral("result"))
                                                   .toObject();
                    EXPECT_EQ(result.value(QStringLiteral("op")).toInt(), listed);
                    EXPECT_EQ(result.value(QStringLiteral("np")).toInt(), listed);
                }
                const auto booked = ChauffeurQuoteOrders::book(*client, service, quote);
                ASSERT_TRUE(booked.success()) << booked.body.toStdString();
                // The total is read back from the stored order, so a booking that succeeds at a
                // different price is caught.
                EXPECT_EQ(
                    details(orderNumber(booked)).value(QStringLiteral("c")).toObject().value("tp").toInt(), listed);
            }
        }
    }
}

// A price that rose since the list is told by the re-check ("op" as listed, "np" risen) and
// booked as told; the platform, sent the price it showed, books nothing and names the new one.
TEST_F(ChauffeurOrderServiceTest, APriceRiseIsToldByTheRecheckAndBookedOnlyAsTold)
{
    // Relies on the daily hire being the first service, as the re-check below takes daily quotes.
    const ChauffeurQuoteOrders::Service& daily = ChauffeurQuoteOrders::services().first();
    const QHash<int, QJsonObject> firsts = ChauffeurQuoteOrders::firstQuotes(*client, daily);
    ASSERT_TRUE(firsts.contains(3) && firsts.contains(4));
    // Set after the lists were read, so the quotes held here keep the old price while the server
    // already asks 40 more. Set earlier, the lists would show the risen price and there would be
    // no difference to tell.
    server.config().setPriceRise(40);

    const QJsonObject direct = firsts.value(3);
    const int listed = direct.value(QStringLiteral("tp")).toInt();
    const QJsonObject result = call(kChauffeurOrderServiceFolder + "DailyOrderValidate.php",
        QUrlQuery({{"i", direct.value(QStringLiteral("id")).toString()}, {"s", "3"},
            {"o", ChauffeurQuoteOrders::kWithinHours}}))
                                   .json()
                                   .value(QStringLiteral("result"))
                                   .toObject();
    EXPECT_EQ(result.value(QStringLiteral("op")).toInt(), listed);
    EXPECT_EQ(result.value(QStringLiteral("np")).toInt(), listed + 40);
    // The quote still holds its old "tp", yet the order is stored at the risen price. The platform
    // booking below, with an equally old "tp", is refused instead.
    const auto booked = ChauffeurQuoteOrders::book(*client, daily, direct);
    ASSERT_TRUE(booked.success()) << booked.body.toStdString();
    EXPECT_EQ(details(orderNumber(booked)).value(QStringLiteral("c")).toObject().value("tp").toInt(), listed + 40);

    QJsonObject platform = firsts.value(4);
    const int shown = platform.value(QStringLiteral("tp")).toInt();
    const auto refused = ChauffeurQuoteOrders::book(*client, daily, platform);
    EXPECT_FALSE(refused.success());
    EXPECT_TRUE(text(refused).contains(QString::number(shown + 40))) << text(refused).toStdString();
    // Changes the price and leaves the quote's id as it was. A car shown at 400 is refused with a
    // text naming 440, and is booked at 440 once "tp" says so.
    platform.insert(QStringLiteral("tp"), shown + 40);
    const auto risen = ChauffeurQuoteOrders::book(*client, daily, platform);
    ASSERT_TRUE(risen.success()) << risen.body.toStdString();
    EXPECT_EQ(details(orderNumber(risen)).value(QStringLiteral("c")).toObject().value("tp").toInt(), shown + 40);
}
