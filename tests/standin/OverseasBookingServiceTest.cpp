/*
 * Drives the app's own overseas booking models against an in-process server and checks both what
 * the models report and what the server has stored or logged. A test usually goes through the
 * fixture's helpers in a chain: a search fills the search member, a car of one site is picked from
 * it, a preview is loaded for that car, and the preview is booked with the shared customer, driver
 * and card. The delegate records the result of each call, so a test has to read it before starting
 * another call. The server's date is fixed, which makes order numbers, card expiry and search
 * dates predictable. Later tests cover refused bookings, the order lists, the plain port and the
 * details of a booked order.
 */
#include "OverseasBookingService.h"

#include "AccountService.h"
#include "LoopbackServer.h"
#include "MapSampleData.h"
#include "ModelAnswer.h"
#include "OverseasOrderService.h"
#include "RecordingModelDelegate.h"
#include "StandinClient.h"
#include "StandinServer.h"
#include "StandinTlsTest.h"
#include "TestSupport.h"

#include "account/models/Login.h"
#include "account/models/SignInRecord.h"
#include "core/storage/SharedPreference.h"
#include "orders/models/OrderWList.h"
#include "overseas/models/CreditCardInfo.h"
#include "overseas/models/CustomerInfo.h"
#include "overseas/models/DriverInfo.h"
#include "overseas/models/MVTSearchListWModel.h"
#include "overseas/models/OrderPreviewWModel.h"
#include "overseas/models/OrderWDetails.h"
#include "overseas/models/OrderWSubmitter.h"
#include "platform/base/AppConfig.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace
{

// The app's booking models against the stand-in in-process: previews on the plain port, the
// booking over TLS, as the app reaches the two overseas hosts.
class OverseasBookingServiceTest : public StandinTlsTest
{
protected:
    // The overrides take the server's addresses, so the base class sets up first. The plain
    // address serves one host and the TLS address the other two.
    void SetUp() override
    {
        StandinTlsTest::SetUp();
        // The October search dates used below lie ahead of this day, and order numbers booked in a
        // test start with W250920 because of it.
        server.config().setToday(QDate(2025, 9, 20));
        AppConfig::setOverride(QStringLiteral("host.overseas"), server.baseUrl());
        for (const char* host : {"host.account", "host.overseasSecure"})
            AppConfig::setOverride(QString::fromLatin1(host), server.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
        // Each test starts signed out; those that need an account log in themselves.
        SignInRecord::clear();
        customer.setCountry(Region(QStringLiteral("1"), QStringLiteral("中国")));
        customer.setCity(QStringLiteral("上海"));
        customer.setPhone(QStringLiteral("13912345678"));
        customer.setEmail(QStringLiteral("booker@example.com"));
        customer.setFirstName(QStringLiteral("李"));
        customer.setLastName(QStringLiteral("娜"));
        driver.setFirstName(QStringLiteral("LI"));
        driver.setLastName(QStringLiteral("NA"));
        card.setCardholder(QStringLiteral("LI NA"));
        card.setBankName(QStringLiteral("招商银行"));
        // Blanks and a hyphen are part of the input on purpose: the booking has to succeed with
        // the number as typed, and the log test searches for the fragment around the hyphen.
        card.setCardNo(QStringLiteral("4111 1111-1111 1111"));
        card.setCvc(QStringLiteral("737"));
        card.setExpiryYear(2035);
        card.setExpiryMonth(7);
    }
    void TearDown() override
    {
        // The process-wide state is cleared here so that no sign-in, host override or stored
        // preference reaches the next test.
        SignInRecord::clear();
        AppConfig::clearOverrides();
        SharedPreference::resetRegistryForTesting();
        StandinTlsTest::TearDown();
    }
    // Returns the first result the delegate gets for the model after start has run. Loads give 0
    // on success and 1 when refused, while a refused submit gives -1. Tests that read
    // delegate.answers.at(0) do so directly after the call, before another one goes through here.
    int answerOf(MVTModel& model, const std::function<void()>& start)
    {
        return ModelAnswer::firstResultOf(delegate, model, start);
    }
    // Searches from Los Angeles airport, returning at the airport or downtown; answers the
    // first car of the site.
    std::shared_ptr<CarInfoWModel> carOf(const char* site, const QString& dropoff = "Los Angeles Airport (LAX)")
    {
        // Replaces the fixture's search, so the previous search model is destroyed and
        // search->clid() then means this newest one.
        search = std::make_unique<MVTSearchListWModel>(QStringLiteral("10158"), QStringLiteral("101"),
            QStringLiteral("1011"), QStringLiteral("10158"), QStringLiteral("101"), dropoff,
            QStringLiteral("2025-10-01 10:00"), QStringLiteral("2025-10-04 10:00"), nullptr);
        // EXPECT is needed here, as the ASSERT macros return without a value and would not compile
        // in a function that returns one.
        EXPECT_EQ(answerOf(*search, [&] { search->loading(); }), 0);
        for (const auto& car : search->data()) {
            if (CarInfoWModel::text(car->site()) == QLatin1String(site))
                return car;
        }
        // This marks the test as failed without stopping it, and the null result is left for the
        // caller to handle.
        ADD_FAILURE() << "no car of " << site;
        return nullptr;
    }
    // Runs a fresh search for every preview, so two previews never share a search. A failed load
    // is reported with the site's name, but the preview is still returned.
    std::unique_ptr<OrderPreviewWModel> previewOf(
        const char* site, const QString& dropoff = "Los Angeles Airport (LAX)")
    {
        // This call must come first, because it creates the search whose clid is read below.
        // Without a car the preview is built with id 0 and an empty site value, so the load fails
        // as an expectation instead of dereferencing null.
        const auto car = carOf(site, dropoff);
        auto preview = std::make_unique<OrderPreviewWModel>(
            search->clid(), car ? car->carId() : 0, CarInfoWModel::text(car ? car->site() : QVariant()), nullptr);
        EXPECT_EQ(answerOf(*preview, [&] { preview->loading(); }), 0) << site;
        return preview;
    }
    // Books the preview with the records; answers the submitter.
    std::unique_ptr<OrderWSubmitter> book(OrderPreviewWModel& preview, const QVariantList& options = {})
    {
        // The records go in by address from the fixture, so a test changes what is booked by
        // altering card or customer before calling book.
        auto submitter = std::make_unique<OrderWSubmitter>(
            &preview, nullptr, &driver, nullptr, nullptr, &customer, &card, options, nullptr);
        // The result is dropped here because some tests expect a refusal; callers read it from the
        // delegate or from the submitter's message.
        answerOf(*submitter, [&] { submitter->submitOrder(); });
        return submitter;
    }

    RecordingModelDelegate delegate;
    // Holds the latest search only; carOf creates it, so it is null until a test first looks for a
    // car.
    std::unique_ptr<MVTSearchListWModel> search;
    CustomerInfo customer;
    DriverInfo driver{1};
    CreditCardInfo card;
};

} // namespace

// Each site has its own reply shape, so the sites are checked one after the other on the fields
// that set them apart.
TEST_F(OverseasBookingServiceTest, EachSitesPreviewCarriesItsExtrasAndReferenceData)
{
    const auto tj = previewOf("tj");
    EXPECT_EQ(tj->site(), QStringLiteral("tj"));
    EXPECT_TRUE(tj->isAtAirport());
    // The car goes back to the airport it came from, so there is no one-way fee; the downtown
    // return further down costs 35.
    EXPECT_EQ(tj->oneWay(), 0);
    EXPECT_EQ(tj->cityCn(), QStringLiteral("洛杉矶"));
    EXPECT_FALSE(tj->requirement().isEmpty());
    EXPECT_EQ(tj->fromDate(), QStringLiteral("2025-10-01"));
    EXPECT_EQ(tj->toTime(), QStringLiteral("10:00"));
    EXPECT_TRUE(tj->cdwExcessTips().value(QStringLiteral("title")).isNull());
    EXPECT_FALSE(CarInfoWModel::text(tj->carInfo()->name()).isEmpty());
    // The extras come as a list of one-pair maps, each from a form field name to a count, and 0
    // means not ticked. The field names differ by site: extras[56] here, opt_51 and opt_56 for
    // "ha".
    EXPECT_TRUE(tj->obtainQueryArray().contains(QVariantMap{{"extras[56]", 0}}));
    // The store map finds the store by the address the preview gives.
    const std::optional<MapSampleData::Entry> store = MapSampleData::lookUp(tj->pickupAddAdded());
    // Has to be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(store.has_value()) << tj->pickupAddAdded().toStdString();
    EXPECT_EQ(store->name, QStringLiteral("洛杉矶机场"));

    const auto ha = previewOf("ha", QStringLiteral("Los Angeles Downtown"));
    const auto ha2 = previewOf("ha");
    EXPECT_FALSE(ha->orderId().isEmpty());
    // Every "ha" preview gets a reference of its own, which a later booking has to carry.
    EXPECT_NE(ha->orderId(), ha2->orderId());
    // The fee is given twice, as a number and as text in RMB: 35 and 217, which is 6.2 to one.
    EXPECT_EQ(ha->oneWay(), 35);
    EXPECT_EQ(ha->oneWay_charge_rmb(), QStringLiteral("217"));
    EXPECT_EQ(ha->obtainQueryArray().size(), 4);
    EXPECT_TRUE(ha->obtainQueryArray().contains(QVariantMap{{"opt_51", 0}}));
    EXPECT_TRUE(ha->obtainQueryArray().contains(QVariantMap{{"opt_56", 0}}));

    const auto ct = previewOf("ct");
    EXPECT_EQ(ct->ctCarId(), QStringLiteral("CT%1").arg(ct->carId()));
    EXPECT_FALSE(ct->ctUrl().isEmpty());
    EXPECT_FALSE(ct->ctDatetime().isEmpty());
    // Stops the test before at(0) would be called on an empty list.
    ASSERT_FALSE(ct->localPays().isEmpty());
    EXPECT_EQ(ct->localPays().at(0)->extraId(), QStringLiteral("101.EQP"));
    EXPECT_EQ(ct->localPays().at(0)->type(), QStringLiteral("text"));
}

TEST_F(OverseasBookingServiceTest, AnUnknownCarOrAPageOfAnotherSiteIsRefused)
{
    const auto car = carOf("tj");
    // Each row spoils one value of a valid request: the site, then the car id, then the search
    // number. All three have to match for a preview to load.
    const struct {
        int clid;
        int carId;
        const char* site;
    } cases[] = {{search->clid(), car->carId(), "ha"}, {search->clid(), 1, "tj"}, {12, car->carId(), "tj"}};
    for (const auto& c : cases) {
        OrderPreviewWModel preview(c.clid, c.carId, QString::fromLatin1(c.site), nullptr);
        EXPECT_EQ(answerOf(preview, [&] { preview.loading(); }), 1) << c.carId;
    }
}

TEST_F(OverseasBookingServiceTest, ABookingOverTlsJoinsTheOverseasOrdersWithoutItsCard)
{
    Login login;
    ASSERT_EQ(
        answerOf(login, [&] { login.loading(AccountService::kDemoMobile, AccountService::kDemoPassword, 1); }), 0);
    // Signing in comes before the preview and the booking, so that the order is stored under the
    // demo account.
    const auto preview = previewOf("ct");
    const auto submitter = book(*preview, preview->obtainQueryArray());
    ASSERT_EQ(delegate.answers.at(0).resultCode, 0) << submitter->message().toStdString();
    const QString sn = submitter->orderId();
    // The number starts with W and the server's date as yymmdd, so 20 September 2025 gives
    // W250920.
    ASSERT_TRUE(sn.startsWith(QLatin1String("W250920"))) << sn.toStdString();

    // Looks into the server's own store, as the card must be absent from what is kept and not just
    // from what the app shows.
    const OverseasOrderService::Order* order = server.overseasOrders().find(sn);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->account, AccountService::kDemoMobile);
    // The stored query is percent-encoded, so the value is decoded in full before it is compared
    // with the readable car name.
    EXPECT_EQ(order->booked.queryItemValue(QStringLiteral("append_car_name"), QUrl::FullyDecoded),
        CarInfoWModel::text(preview->carInfo()->name()));
    for (const char* key : {"card_no", "cvc", "name", "expiry_1"})
        EXPECT_FALSE(order->booked.hasQueryItem(QString::fromLatin1(key))) << key;

    // Listed for the device and found by the e-mail; its page opens.
    OrderWList list;
    ASSERT_EQ(answerOf(list, [&] { list.load(); }), 0);
    // Captures the list by reference, so the same check works again after the list has been
    // reloaded by e-mail.
    const auto listed = [&list, &sn] {
        return std::any_of(list.orders().begin(), list.orders().end(),
            [&sn](const OrderWListItem& item) { return item.orderNo() == sn; });
    };
    EXPECT_TRUE(listed());
    ASSERT_EQ(answerOf(list, [&] { list.loadStr(QStringLiteral("booker@example.com")); }), 0);
    // The look-up returns this booking alone, so none of the samples carries the address.
    EXPECT_EQ(list.count(), 1);
    EXPECT_TRUE(listed());
    EXPECT_EQ(client->get(QStringLiteral("/m/order.php?order_id=") + sn).status, 200);

    // The log keeps neither the number nor the code.
    int masked = 0;
    // A hyphen is not percent-encoded in a query but a blank is, so "1111-1111" is the part of the
    // typed number that would still be recognisable in a logged request.
    for (const QJsonObject& entry : server.log().entries()) {
        const QString query = entry.value(QStringLiteral("query")).toString();
        EXPECT_FALSE(query.contains(QLatin1String("1111-1111"))) << query.toStdString();
        // Splitting into pairs makes the comparison exact: the whole value has to be ***, not just
        // its beginning. An entry counts only when both number and code are masked, and the final
        // count of 1 proves that the booking was logged, and once.
        const QStringList pairs = query.split(QLatin1Char('&'));
        masked += int(pairs.contains(QStringLiteral("card_no=***")) && pairs.contains(QStringLiteral("cvc=***")));
    }
    EXPECT_EQ(masked, 1);
}

// As the service lists them: the newest first, a booking of today above the samples of the days
// before, whether listed for the device or found by a look-up.
TEST_F(OverseasBookingServiceTest, TheOverseasListsLeadWithTheNewestBooking)
{
    const auto preview = previewOf("ct");
    QStringList bookings;
    // The same "ct" preview is booked twice, and both bookings are accepted.
    for (int i = 0; i < 2; ++i) {
        const auto submitter = book(*preview, preview->obtainQueryArray());
        ASSERT_EQ(delegate.answers.at(0).resultCode, 0) << submitter->message().toStdString();
        // Prepending puts the later booking first, which is the order the lists are expected to
        // have.
        bookings.prepend(submitter->orderId());
    }
    QStringList samples;
    for (const OverseasOrderService::Order& order : server.overseasOrders().orders()) {
        // Orders without a device are taken as the samples, kept in the order the server holds
        // them. The two new bookings are left out this way.
        if (order.device.isEmpty())
            samples.append(order.row.value(QStringLiteral("sn")).toString());
    }
    OrderWList list;
    // Joins the order numbers into one string, so a single comparison covers content and order,
    // and a failure prints both lists.
    const auto listed = [&list] {
        QStringList numbers;
        for (const OrderWListItem& item : list.orders())
            numbers.append(item.orderNo());
        return numbers.join(QLatin1Char(' ')).toStdString();
    };
    ASSERT_EQ(answerOf(list, [&] { list.load(); }), 0);
    EXPECT_EQ(listed(), (bookings + samples).join(QLatin1Char(' ')).toStdString());
    ASSERT_EQ(answerOf(list, [&] { list.loadStr(QStringLiteral("booker@example.com")); }), 0);
    // The e-mail belongs to the two bookings only, so here the samples must be missing.
    EXPECT_EQ(listed(), bookings.join(QLatin1Char(' ')).toStdString());
}

TEST_F(OverseasBookingServiceTest, TheSupplierTurnsDownWhatItWouldNotTake)
{
    // One preview serves every refused attempt and the good booking at the end, which shows that a
    // refusal does not use up its reference.
    const auto ha = previewOf("ha");
    // Each row makes one change to otherwise good records and names the message expected for it.
    // In the first, the final 1 becomes 2, which takes the check sum from 30 to 31, no longer a
    // multiple of ten.
    const struct {
        const char* name;
        std::function<void(CreditCardInfo&, CustomerInfo&)> change;
        QString text;
    } cases[] = {
        {"wrong check digit", [](CreditCardInfo& c, CustomerInfo&) { c.setCardNo("4111111111111112"); },
            "信用卡号码不正确"},
        {"declined", [](CreditCardInfo& c, CustomerInfo&) { c.setCardNo(OverseasBookingService::kDeclinedCard); },
            "银行拒绝了这张信用卡，请更换信用卡后重试"},
        {"expired",
            [](CreditCardInfo& c, CustomerInfo&) {
                // August 2025 is the month just before the server's date of 20 September 2025, so
                // the card has only just run out.
                c.setExpiryYear(2025);
                c.setExpiryMonth(8);
            },
            "信用卡已过期"},
        {"four-digit code", [](CreditCardInfo& c, CustomerInfo&) { c.setCvc("7373"); }, "信用卡安全码（CVC）不正确"},
        {"no e-mail", [](CreditCardInfo&, CustomerInfo& p) { p.setEmail(""); }, "请填写完整的联系人信息"},
    };
    for (const auto& c : cases) {
        // The cases change the fixture's shared records, so every field a case may touch is put
        // back first. Otherwise a later case could be refused for an earlier one's reason.
        card.setCardNo(QStringLiteral("4111111111111111"));
        card.setCvc(QStringLiteral("737"));
        card.setExpiryYear(2035);
        card.setExpiryMonth(7);
        customer.setEmail(QStringLiteral("booker@example.com"));
        c.change(card, customer);
        const auto submitter = book(*ha);
        EXPECT_EQ(delegate.answers.at(0).resultCode, -1) << c.name;
        EXPECT_EQ(submitter->message(), c.text) << c.name;
    }
    // A "ha" booking must carry a reference the previews gave out.
    customer.setEmail(QStringLiteral("booker@example.com"));
    // The reply is parsed directly, without asking the server. Search, car and site are the real
    // ones, so the reference HA999999 is the only thing wrong.
    OrderPreviewWModel forged(ha->clid(), ha->carId(), QStringLiteral("ha"), nullptr);
    ASSERT_EQ(
        forged.parseReply(QStringLiteral(R"({"success":true,"data":{"site":"ha","reference_no":"HA999999","id":%1}})")
                              .arg(ha->carId())
                              .toUtf8()),
        0);
    const auto submitter = book(forged);
    EXPECT_EQ(submitter->message(), QStringLiteral("预订信息已过期，请重新核对订单"));
    // The good booking still goes through.
    EXPECT_EQ(book(*ha)->message(), QString());
    EXPECT_EQ(delegate.answers.at(0).resultCode, 0);
}

TEST_F(OverseasBookingServiceTest, TheBookingPageIsClosedOnThePlainPort)
{
    const auto tj = previewOf("tj");
    // Built only for its parameters and never submitted; the test sends them itself to choose the
    // port.
    OrderWSubmitter submitter(tj.get(), nullptr, &driver, nullptr, nullptr, &customer, &card, {}, nullptr);
    QUrlQuery query;
    for (auto it = submitter.parmDict().constBegin(); it != submitter.parmDict().constEnd(); ++it)
        query.addQueryItem(it.key(), it.value().toString());
    StandinClient plain(server.baseUrl());
    const StandinClient::Answer answer
        = plain.get(QStringLiteral("/mobile/book_tj_act.php?") + query.toString(QUrl::FullyEncoded));
    // The refusal is an ordinary JSON reply with success 0 and the reason as text in data.
    EXPECT_EQ(answer.json().value(QStringLiteral("success")).toInt(), 0);
    EXPECT_EQ(answer.json().value(QStringLiteral("data")).toString(), QStringLiteral("请通过安全连接提交订单"));
    // The identical query is accepted through the fixture's client, so the first refusal was due
    // to the port and not to the content.
    EXPECT_EQ(client->get(QStringLiteral("/mobile/book_tj_act.php?") + query.toString(QUrl::FullyEncoded))
                  .json()
                  .value(QStringLiteral("success"))
                  .toInt(),
        1);
}

TEST_F(OverseasBookingServiceTest, ABookedOrderAndTheSamplesHaveTheirDetails)
{
    Login login;
    ASSERT_EQ(
        answerOf(login, [&] { login.loading(AccountService::kDemoMobile, AccountService::kDemoPassword, 1); }), 0);
    // Shared ownership is needed because the details model below is given the preview as well.
    std::shared_ptr<OrderPreviewWModel> preview = previewOf("ha");
    // The options are passed with the zero counts they come with, which is why the details show no
    // extras later.
    const auto submitter = book(*preview, preview->obtainQueryArray());
    ASSERT_EQ(delegate.answers.at(0).resultCode, 0) << submitter->message().toStdString();

    OrderWDetails booked(submitter->orderId(), preview, nullptr);
    ASSERT_EQ(answerOf(booked, [&] { booked.loading(); }), 0);
    EXPECT_EQ(booked.site(), QStringLiteral("ha"));
    EXPECT_EQ(booked.statue(), QStringLiteral("等待确认"));
    EXPECT_EQ(booked.customerInfo().phone(), QStringLiteral("13912345678"));
    EXPECT_EQ(booked.customerInfo().email(), QStringLiteral("booker@example.com"));
    EXPECT_EQ(booked.customerInfo().city(), QStringLiteral("上海"));
    // The names booked are the driver's.
    EXPECT_EQ(booked.customerName(), QStringLiteral("LI NA"));
    EXPECT_EQ(booked.driverInfo().lastName(), QStringLiteral("NA"));
    // The extras are the ones booked: this booking ticked none.
    EXPECT_TRUE(booked.prepaidOptions().isEmpty());
    EXPECT_TRUE(booked.localOptions().isEmpty());
    EXPECT_EQ(booked.paymentType(), QVariant(QStringLiteral("fullpaid")));
    // The car, its luggage and the places are those the preview offered.
    const OrderPreviewWModel& shown = *booked.previewWModel();
    // Compares each text separately and prints the field's number, so a failure tells which one
    // differs.
    for (const auto field : {CarInfoWModel::Name, CarInfoWModel::Seat, CarInfoWModel::TrunkB, CarInfoWModel::TrunkS})
        EXPECT_EQ(CarInfoWModel::text(shown.carInfo()->textField(field)),
            CarInfoWModel::text(preview->carInfo()->textField(field)))
            << int(field);
    // Guards the loop above, which would also pass if both texts were empty.
    EXPECT_FALSE(CarInfoWModel::text(shown.carInfo()->textField(CarInfoWModel::TrunkB)).isEmpty());
    EXPECT_EQ(shown.regionName(), preview->regionName());
    EXPECT_EQ(shown.cityCn(), preview->cityCn());
    EXPECT_EQ(shown.pickupAddAdded(), preview->pickupAddAdded());
    EXPECT_EQ(shown.fromTime(), preview->fromTime());
    // Counts the requests in the server's log to show that loading the details asked the "ha" page
    // exactly once.
    int asked = 0;
    for (const QJsonObject& entry : server.log().entries()) {
        asked += int(entry.value(QStringLiteral("path")).toString() == QLatin1String("/mobile/order_details_ha.php"));
    }
    EXPECT_EQ(asked, 1);

    // The "ct" sample was paid by deposit; an unknown reference is turned down with a text.
    OrderWDetails deposit(QStringLiteral("W131106002"), nullptr, nullptr);
    ASSERT_EQ(answerOf(deposit, [&] { deposit.loading(); }), 0);
    EXPECT_EQ(deposit.paymentType(), QVariant(QStringLiteral("partpaid")));
    EXPECT_EQ(deposit.isDeposit_rmb().toInt(), 248);
    EXPECT_TRUE(deposit.prepaidOptions().isEmpty());
    OrderWDetails unknown(QStringLiteral("W999"), nullptr, nullptr);
    ASSERT_EQ(answerOf(unknown, [&] { unknown.loading(); }), 1);
    EXPECT_EQ(unknown.message(), QStringLiteral("订单不存在，请核对订单号"));
}
