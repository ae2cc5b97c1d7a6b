#include "BookingService.h"

#include "AccountService.h"
#include "BookedOrderCheck.h"
#include "QuoteService.h"
#include "RecordingModelDelegate.h"
#include "StandinTlsTest.h"
#include "TestSupport.h"

#include "platform/base/AppConfig.h"
#include "selfdrive_booking/models/VelmoraCheckPrice.h"
#include "selfdrive_booking/models/VelmoraSubmitter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The two times are exactly three days apart, which is why a daily extra of 20 is expected to add
// 20 * 3 = 60 to an order.
const QString kBookingServiceRent = QStringLiteral("2030-05-01 10:00");
const QString kBookingServiceReturn = QStringLiteral("2030-05-04 10:00");

// The platform's booking endpoints over TLS, for a quote of the platform in 上海 with more than
// one pick-up store.
class BookingServiceTest : public StandinTlsTest
{
protected:
    // Searches the market directly, with no request, and keeps the first quote that fits. The
    // tests need a second store to pick up from, hence the condition on the number of stores. If
    // nothing fits, the assertion fails here and the test body does not run, so the helpers can
    // read the quote without checking it.
    void SetUp() override
    {
        StandinTlsTest::SetUp();
        const QuoteMarket& market = server.quotes().market();
        QuoteConditions conditions;
        conditions.rentCityId = market.cityByName(QStringLiteral("上海"))->id;
        conditions.returnCityId = conditions.rentCityId;
        conditions.rentTime = QuoteConditions::parseTime(kBookingServiceRent);
        conditions.returnTime = QuoteConditions::parseTime(kBookingServiceReturn);
        for (const QuoteMarket::QuotedCar& car : market.search(conditions, true).cars) {
            for (const QuoteMarket::Quote& candidate : car.quotes) {
                if (!quote && candidate.firm->code == QuoteMarket::platformCode() && candidate.stores.size() > 1)
                    quote = candidate;
            }
        }
        ASSERT_TRUE(quote.has_value());
    }
    void TearDown() override
    {
        // The test of the app's models points the interface host at this server; the override must
        // not reach the tests that run after it.
        AppConfig::clearOverrides();
        StandinTlsTest::TearDown();
    }

    // Only the pick-up store varies; the return store stays the quote's first. Passing the second
    // store therefore gives a rental that ends at another store than it starts from.
    QUrlQuery basePairs(const QString& store) const
    {
        QUrlQuery pairs;
        pairs.addQueryItem(QStringLiteral("rt"), kBookingServiceRent);
        pairs.addQueryItem(QStringLiteral("ret"), kBookingServiceReturn);
        pairs.addQueryItem(QStringLiteral("ri"), store);
        pairs.addQueryItem(QStringLiteral("rei"), quote->stores.first()->id);
        return pairs;
    }
    StandinClient::Answer call(const QString& path, QUrlQuery pairs)
    {
        // Fully encoded, because the values hold spaces, as in the rental times, and Chinese
        // names.
        return client->get(path + QLatin1Char('?') + pairs.toString(QUrl::FullyEncoded));
    }
    // Asks whether the given price is the current one for a pick-up at the given store. The quote
    // is named by its id, so the server has to work out the price itself.
    StandinClient::Answer check(int price, const QString& store)
    {
        QUrlQuery pairs = basePairs(store);
        pairs.addQueryItem(QStringLiteral("tp"), QString::number(price));
        pairs.addQueryItem(QStringLiteral("pi"), quote->selfDriveId());
        return call(BookingService::kCheckPricePath, pairs);
    }
    // A complete submission with one extra, the GPS, ticked as vas[12]. The price is sent as
    // given, so a caller that wants it to agree has to add gps() itself. To change a pair, a test
    // removes the key first, since adding an item to the query appends a second one instead of
    // replacing it.
    QUrlQuery submission(int price) const
    {
        QUrlQuery pairs = basePairs(quote->stores.first()->id);
        for (const auto& [key, value] : QList<QPair<QString, QString>>{{"vlc", "1"}, {"ot", "1"},
                 {"ci", QString::number(quote->supplierId)}, {"cc", "1"}, {"g", "1"}, {"li", quote->selfDriveId()},
                 {"rn", "张三"}, {"m", "13912345678"}, {"pty", "1"}, {"do", "0"}, {"i", "DEVICE-1"}, {"ccy", "2031"},
                 {"ccm", "5"}, {"vas[12]", "1"}, {"p", QString::number(price)}})
            pairs.addQueryItem(key, value);
        return pairs;
    }
    // Uses the same client as the requests that follow. A failed assertion in here ends only this
    // helper and not the test that called it, though the test is still marked as failed.
    void signInDemo()
    {
        ASSERT_TRUE(client
                        ->get(QStringLiteral("/api/login.php?un=%1&pw=%2&a=1")
                                  .arg(AccountService::kDemoMobile, AccountService::kDemoPassword))
                        .success());
    }
    // A reply without data gives an empty object, in which m reads as false and p as 0. A false m
    // alone thus proves little, and the tests check p beside it.
    static QJsonObject data(const StandinClient::Answer& answer)
    {
        return answer.json().value(QStringLiteral("data")).toObject();
    }
    static QString text(const StandinClient::Answer& answer)
    {
        return answer.json().value(QStringLiteral("text")).toString();
    }
    // The quoted total in yuan, before a price rise, a fee for another store or extras.
    int total() const { return quote->price.total; }
    // The GPS the submission ticks, charged by the day.
    int gps() const { return 20 * quote->price.days; }

    // A copy, so it outlasts the search result it was found in. Empty until SetUp has filled it.
    std::optional<QuoteMarket::Quote> quote;
};
} // namespace

// Each changed price is asked for twice: first with the old figure, to read the new one from the
// reply, then with the new one, which must agree. With a total of 300 and a store fee of 50,
// asking 300 at the second store is answered with 350, and asking 350 is accepted.
TEST_F(BookingServiceTest, CheckPriceAgreesAtTheQuotedTotalAndNamesAnyOtherPrice)
{
    const QString first = quote->stores.first()->id;
    const QString second = quote->stores.at(1)->id;
    const int fee = quote->firm->otherShopFee;

    EXPECT_TRUE(data(check(total(), first)).value(QStringLiteral("m")).toBool());
    // An agreeing reply names no price, so the presence of p is itself the sign of a change.
    EXPECT_FALSE(data(check(total(), first)).contains(QStringLiteral("p")));

    const StandinClient::Answer moved = check(total(), second);
    const QJsonObject elsewhere = data(moved);
    EXPECT_FALSE(elsewhere.value(QStringLiteral("m")).toBool());
    EXPECT_EQ(elsewhere.value(QStringLiteral("p")).toInt(), total() + fee);
    // The platform's own words, naming the new figure.
    EXPECT_EQ(moved.json().value(QStringLiteral("text")).toString(),
        QStringLiteral("该门店租金已调整为%1元").arg(total() + fee));
    EXPECT_TRUE(data(check(total() + fee, second)).value(QStringLiteral("m")).toBool());

    ASSERT_TRUE(client->get(QStringLiteral("/__standin/config?priceRise=30")).success());
    EXPECT_EQ(data(check(total(), first)).value(QStringLiteral("p")).toInt(), total() + 30);
    EXPECT_TRUE(data(check(total() + 30, first)).value(QStringLiteral("m")).toBool());
    EXPECT_FALSE(client->get(QStringLiteral("/__standin/config?priceRise=-1")).success());

    // The other pairs are those of a valid check, so only the unknown quote id can be the cause of
    // the refusal.
    QUrlQuery unknown = basePairs(first);
    unknown.addQueryItem(QStringLiteral("tp"), QString::number(total()));
    unknown.addQueryItem(QStringLiteral("pi"), QStringLiteral("VLM-999999-x-1"));
    EXPECT_FALSE(call(BookingService::kCheckPricePath, unknown).success());
}

TEST_F(BookingServiceTest, SettingsCarryTheSuppliersFormAndThePayChoicesThePrice)
{
    // The second store and the rise are both used, to show that the pay settings add the two to
    // the quoted total. For a total of 300 and a fee of 50, pf is 300 + 50 + 12 = 362; with a pd
    // of 100, ps would be 262.
    QUrlQuery pairs = basePairs(quote->stores.at(1)->id);
    pairs.addQueryItem(QStringLiteral("c"), QString::number(quote->supplierId));
    pairs.addQueryItem(QStringLiteral("t"), QStringLiteral("1"));
    pairs.addQueryItem(QStringLiteral("car"), QString::number(quote->car->carId));
    server.config().setPriceRise(12);

    const QJsonObject pay = data(call(BookingService::kPaySettingPath, pairs));
    const int price = total() + quote->firm->otherShopFee + 12;
    EXPECT_EQ(pay.value(QStringLiteral("pf")).toInt(), price);
    EXPECT_GT(pay.value(QStringLiteral("pd")).toInt(), 0);
    EXPECT_EQ(pay.value(QStringLiteral("ps")).toInt(), price - pay.value(QStringLiteral("pd")).toInt());
    EXPECT_EQ(pay.value(QStringLiteral("inv")).toInt(), 6);
    EXPECT_EQ(pay.value(QStringLiteral("tip")).toArray().size(), 3);
    // Looks for a real line break in the decoded text, not a backslash followed by an n.
    EXPECT_TRUE(pay.value(QStringLiteral("ots")).toObject().value(QStringLiteral("user")).toString().contains('\n'));

    const QJsonObject form = data(call(BookingService::kSettingPath, pairs));
    // Both replies offer the same extras, but only the pay settings carry the price.
    EXPECT_EQ(form.value(QStringLiteral("vas")), pay.value(QStringLiteral("vas")));
    EXPECT_FALSE(form.contains(QStringLiteral("pf")));

    // Each supplier's pay way: deposit and full, deposit only, full only, none online.
    QSet<QString> ways;
    for (int supplier = 0; supplier < 4; ++supplier) {
        QJsonObject choices;
        BookingService::addPayChoices(choices, supplier, 100);
        // Compared as text: a JSON object keeps its keys sorted, so equal choices give equal text
        // and the set counts the different ones. All four suppliers get the same price of 100, so
        // a difference comes from the supplier alone.
        ways.insert(QJsonDocument(choices).toJson(QJsonDocument::Compact));
    }
    EXPECT_EQ(ways.size(), 4);

    // The refusal has to end with the key that was left out, which tells the two cases apart from
    // a general failure.
    for (const QString& key : {QStringLiteral("c"), QStringLiteral("rt")}) {
        QUrlQuery lacking = pairs;
        lacking.removeAllQueryItems(key);
        const StandinClient::Answer refused = call(BookingService::kSettingPath, lacking);
        EXPECT_FALSE(refused.success());
        EXPECT_TRUE(text(refused).endsWith(key)) << text(refused).toStdString();
    }
}

TEST_F(BookingServiceTest, ASubmissionAtTheCurrentPriceBooksAnOrderTheDetailsServe)
{
    // The session matters at the end of the test, where the order is looked up in the account's
    // list.
    signInDemo();
    server.config().setPriceRise(30);
    // The form sends the rental's price; the platform names it with the risen price and the extras.
    const StandinClient::Answer stale = call(BookingService::kSaveOrderPath, submission(total()));
    EXPECT_FALSE(stale.success());
    // A changed price is not reported as an error message: the text stays empty and the new figure
    // is in the data. With a total of 300 the reply names 300 + 30 + 60 = 390, and the next
    // submission books at exactly that.
    EXPECT_TRUE(text(stale).isEmpty());
    EXPECT_FALSE(data(stale).value(QStringLiteral("m")).toBool());
    EXPECT_EQ(data(stale).value(QStringLiteral("p")).toInt(), total() + 30 + gps());

    const StandinClient::Answer booked = call(BookingService::kSaveOrderPath, submission(total() + 30 + gps()));
    ASSERT_TRUE(booked.success()) << booked.body.toStdString();
    const QString sn = data(booked).value(QStringLiteral("sn")).toString();
    ASSERT_FALSE(sn.isEmpty());

    const QJsonObject order = data(client->get(QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + sn));
    EXPECT_EQ(order.value(QStringLiteral("sn")).toString(), sn);
    // The GPS ticked, 20 a day over the three days, joins the total; listed at its daily price,
    // which the order page multiplies by the days.
    const QJsonObject cost = order.value(QStringLiteral("c")).toObject();
    EXPECT_EQ(cost.value(QStringLiteral("tp")).toInt(), total() + 30 + 20 * 3);
    // The whole array is compared, so a further extra or a further key in the entry would fail
    // too. The entry keeps the daily 20 although the total above holds 60.
    EXPECT_EQ(cost.value(QStringLiteral("vas")).toArray(),
        (QJsonArray{QJsonObject{{QStringLiteral("n"), QStringLiteral("GPS导航仪")}, {QStringLiteral("p"), 20}}}));
    EXPECT_TRUE(order.value(QStringLiteral("cp")).toBool());
    EXPECT_EQ(order.value(QStringLiteral("li")).toObject().value(QStringLiteral("pd")).toString(), "2030-05-01");
    EXPECT_EQ(order.value(QStringLiteral("ui")).toObject().value(QStringLiteral("prm")).toString(), "13912345678");
    EXPECT_FALSE(signedOrder(sn).isEmpty());
    // The account's list gives the same total and car.
    const QJsonArray rows
        = client->get(QStringLiteral("/orders/v121128/OrderList.php")).json().value(QStringLiteral("data")).toArray();
    // The row is found by order number, as the list may hold other orders. The assertion below
    // must come before the row is read, because a search that finds nothing returns the end of the
    // list.
    const auto row = std::find_if(rows.begin(), rows.end(),
        [&sn](const QJsonValue& each) { return each.toObject().value(QStringLiteral("sn")).toString() == sn; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->toObject().value(QStringLiteral("tp")).toInt(), total() + 30 + 20 * 3);
    const QJsonObject car = order.value(QStringLiteral("ci")).toObject();
    // The list joins the two parts of the car's name with a space, while the details keep them
    // apart.
    EXPECT_EQ(row->toObject().value(QStringLiteral("cn")).toString(),
        car.value(QStringLiteral("bn")).toString() + QLatin1Char(' ') + car.value(QStringLiteral("cn")).toString());
}

// Whatever the pay method, the order reads back at the price booked with its extras; online it
// asks all of it, the deposit the pay settings named for the rental, or nothing.
TEST_F(BookingServiceTest, AnOrderAsksOnlineWhatItsPayMethodSaid)
{
    signInDemo();
    // The deposit is read from the server for the same stores and times as the booking, so the
    // test holds whatever share the supplier asks.
    QUrlQuery settings = basePairs(quote->stores.first()->id);
    settings.addQueryItem(QStringLiteral("c"), QString::number(quote->supplierId));
    settings.addQueryItem(QStringLiteral("t"), QStringLiteral("1"));
    settings.addQueryItem(QStringLiteral("car"), QString::number(quote->car->carId));
    const int deposit = data(call(BookingService::kPaySettingPath, settings)).value(QStringLiteral("pd")).toInt();
    ASSERT_GT(deposit, 0);
    const int price = total() + gps();
    // The deposit is set on the rental without its extras, so the GPS falls to the part paid at
    // the store. With a total of 300, a GPS of 60 and a deposit of 100, method 0 asks 360 online,
    // method 1 asks 100 and leaves 260, and method 2 leaves all 360.
    const struct {
        const char* method;
        int online;
    } cases[] = {{"0", price}, {"1", deposit}, {"2", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        QUrlQuery pairs = submission(price);
        pairs.removeAllQueryItems(QStringLiteral("do"));
        pairs.addQueryItem(QStringLiteral("do"), QString::fromLatin1(c.method));
        const StandinClient::Answer booked = call(BookingService::kSaveOrderPath, pairs);
        ASSERT_TRUE(booked.success()) << booked.body.toStdString();
        // For method 2 the online amount is zero, and the check then expects the payment signing
        // to be refused.
        BookedOrderCheck::expectAmountsAgree(server.baseUrl(), data(booked).value(QStringLiteral("sn")).toString(),
            Amount::fromYuan(price), Amount::fromYuan(c.online));
    }
}

TEST_F(BookingServiceTest, SubmissionsLackingPairsOrWithAnEndedSessionAreRefused)
{
    // No one is signed in yet, so these refusals have to come from the pairs and not from a
    // session.
    for (const QString& key : {QStringLiteral("rn"), QStringLiteral("p"), QStringLiteral("ccy")}) {
        QUrlQuery pairs = submission(total());
        pairs.removeAllQueryItems(key);
        const StandinClient::Answer refused = call(BookingService::kSaveOrderPath, pairs);
        // Only a supplier that asks for the card needs its validity.
        if (key == QLatin1String("ccy") && quote->supplierId % 3 != 0) {
            EXPECT_TRUE(refused.success());
            continue;
        }
        EXPECT_FALSE(refused.success());
        EXPECT_TRUE(text(refused).endsWith(key)) << text(refused).toStdString();
    }
    // A null string stands for leaving the pair out altogether; 0 and 6 are sent as they are. The
    // price includes the GPS and so is the current one, which leaves the paper type as the only
    // thing to refuse.
    for (const QString& kind : {QString(), QStringLiteral("0"), QStringLiteral("6")}) {
        QUrlQuery pairs = submission(total() + gps());
        pairs.removeAllQueryItems(QStringLiteral("pty"));
        if (!kind.isNull())
            pairs.addQueryItem(QStringLiteral("pty"), kind);
        EXPECT_EQ(text(call(BookingService::kSaveOrderPath, pairs)), "证件类型错误") << kind.toStdString();
    }
    QUrlQuery foreignService = submission(total());
    foreignService.addQueryItem(QStringLiteral("vas[99]"), QStringLiteral("1"));
    EXPECT_FALSE(call(BookingService::kSaveOrderPath, foreignService).success());

    // An ended session is not the same as none: a guest who never signed in can book, as the test
    // of the app's models shows, but a client that has logged out is told to sign in first. The
    // logout has to go through the client that signed in.
    signInDemo();
    ASSERT_TRUE(client->get(QStringLiteral("/api/logout.php")).success());
    const StandinClient::Answer ended = call(BookingService::kSaveOrderPath, submission(total()));
    EXPECT_FALSE(ended.success());
    EXPECT_EQ(text(ended), "请先登录");
}

TEST_F(BookingServiceTest, TheRefuseAndFailSwitchesApply)
{
    // The two switches act at different levels. A refused path still answers, only without
    // success, while a failing one shows as a network error.
    server.config().addRefuse(BookingService::kCheckPricePath);
    EXPECT_FALSE(check(total(), quote->stores.first()->id).success());
    server.config().addFail(BookingService::kSaveOrderPath);
    EXPECT_NE(call(BookingService::kSaveOrderPath, submission(total())).error, QNetworkReply::NoError);
}

// The app's own price check and submitter, from a guest, against the stand-in's interface host.
TEST_F(BookingServiceTest, ThePlatformModelsCheckAndBookAtTheRisenPrice)
{
    AppConfig::setOverride(QStringLiteral("host.interface"), server.tlsBaseUrl());
    server.config().setPriceRise(30);
    RecordingModelDelegate delegate;
    // Loads a model and waits for its answer. Old answers are cleared first, or the wait would end
    // at once with the result of the load before. On a timeout it returns 99, which matches none
    // of the expected codes and avoids reading the front of an empty list.
    const auto load = [&](MVTModel& model) {
        delegate.answers.clear();
        model.setDelegate(&delegate);
        model.setRequestCode(5);
        model.load();
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        return delegate.answers.empty() ? 99 : delegate.answers.front().resultCode;
    };

    VelmoraCheckPrice check;
    check.setRequestPrice(Amount::fromYuan(total()));
    check.setSupplierID(quote->supplierId);
    check.setSelfDriveID(quote->selfDriveId());
    check.setServiceType(1);
    check.setVelmoraID(1);
    check.setCarID(quote->car->carId);
    check.setRentStoreID(quote->stores.first()->id);
    check.setReturnStoreID(quote->stores.first()->id);
    check.setRentDate(kBookingServiceRent);
    check.setReturnDate(kBookingServiceReturn);
    // Result 0 means only that the check was answered. Whether the price still holds is told by
    // isCorrect(), so a caller has to look at both.
    EXPECT_EQ(load(check), 0);
    EXPECT_FALSE(check.isCorrect());
    EXPECT_EQ(check.responsePrice(), Amount::fromYuan(total() + 30));

    VelmoraSubmitter submitter;
    submitter.setRentDate(kBookingServiceRent);
    submitter.setReturnDate(kBookingServiceReturn);
    submitter.setServiceType(1);
    submitter.setVelmoraID(1);
    submitter.setSupplierID(quote->supplierId);
    submitter.setSelfDriveID(quote->selfDriveId());
    submitter.setRentStoreID(quote->stores.first()->id);
    submitter.setReturnStoreID(quote->stores.first()->id);
    submitter.setDriverSex(true);
    submitter.setDriverName(QStringLiteral("张三"));
    submitter.setDriverPhone(QStringLiteral("13912345678"));
    submitter.setPapersType(QStringLiteral("1"));
    submitter.setCreditCardOutYear(QStringLiteral("2031"));
    submitter.setCreditCardOutMonth(QStringLiteral("5"));
    submitter.setPayMethod(QStringLiteral("0"));
    submitter.setRequestPrice(Amount::fromYuan(total()));
    // Unlike the price check, the submitter reports a changed price through its result code. No
    // extras are set on it, so the new figure is the total plus 30, without the GPS of the raw
    // submissions.
    EXPECT_EQ(load(submitter), 18273);
    EXPECT_EQ(submitter.responsePrice(), Amount::fromYuan(total() + 30));

    // The same submitter goes again with only the price changed, its other fields kept from
    // before. If the reply had named no price, an empty amount would be sent and the next
    // expectation would show it.
    submitter.setRequestPrice(submitter.responsePrice().value_or(Amount()));
    EXPECT_EQ(load(submitter), 0);
    ASSERT_FALSE(submitter.orderNo().isEmpty());
    // Read back through the test's own client, which has not signed in here: a guest's order can
    // be opened by its number.
    EXPECT_TRUE(client->get(QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + submitter.orderNo()).success());
}
