/*
 * Checks how OrderWSubmitter turns a preview and the filled-in records into one booking request,
 * and how it reads the reply. preview() has to run first, because it creates the model that
 * Booking::submitter() is given. A test then compares parmDict() directly, or sends the request to
 * a loopback server and waits for the delegate's answer. Outcomes are kept apart as booked,
 * refused or unknown, since an unknown one may have been taken by the service. The sign-in record
 * and the AppConfig overrides live outside these objects, so what one step sets there affects the
 * next.
 */
#include "overseas/models/OrderWSubmitter.h"

#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "account/models/SignInRecord.h"
#include "core/foundation/DeviceExt.h"
#include "core/model/RequestAssist.h"
#include "orders/models/OrderWListItem.h"
#include "overseas/models/CreditCardInfo.h"
#include "overseas/models/CustomerInfo.h"
#include "overseas/models/DriverInfo.h"
#include "overseas/models/FlightInfo.h"
#include "overseas/models/NoteAndOtherCountries.h"
#include "overseas/models/OrderPreviewWModel.h"
#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"

#include <QDirIterator>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{

// Shared by the booking and by the log and file search at the end, so that the search looks for
// exactly the number that was sent.
const char* const kCardNo = "4111111111111111";
const char* const kCvc = "737";

// Gives the reply the preview is read from, with the site spliced in. The parameters can be traced
// back to it: from_date_0 and from_date_1 are joined to "2013-12-20 10:00" for append_from_date,
// and the "id" inside "reference" becomes car_id 4711.
QByteArray orderWSubmitterPreviewOf(const char* site)
{
    return QByteArray(R"({"success":true,"data":{"site":")") + site + R"(","reference_no":"HA-889",
 "region_cn":"美国","pickup_en":"LAX Airport","dropoff_en":"SFO Downtown","from_date_0":"2013-12-20",
 "from_date_1":"10:00","to_date_0":"2013-12-27","to_date_1":"18:30","car_name":"Ford Focus","supplier":"CityTrip","id":"345","days":7,
 "base_price_rmb":1288,"base_price":"207.74","reference":{"datetime":"2013-12-01 08:00:00","url":"u?a=1&b","id":"4711"}}})";
}

// The records of a checked booking: contact, first driver, card.
struct Booking {
    Booking()
    {
        customer.setCountry(Region(QStringLiteral("1"), QStringLiteral("中国")));
        customer.setCity(QStringLiteral("上海"));
        customer.setPhone(QStringLiteral("13912345678"));
        customer.setEmail(QStringLiteral("lina@example.com"));
        customer.setFirstName(QStringLiteral("李"));
        customer.setLastName(QStringLiteral("娜"));
        // Only the first driver is selected. The second and third stay unselected, so a test has
        // to select them before their keys are sent.
        driver.setSelected(true);
        driver.setFirstName(QStringLiteral("LI"));
        driver.setLastName(QStringLiteral("NA"));
        card.setCardholder(QStringLiteral("LI NA"));
        card.setBankName(QStringLiteral("招商银行"));
        card.setCardNo(QString::fromLatin1(kCardNo));
        card.setCvc(QString::fromLatin1(kCvc));
        // Year and month are set as numbers but sent as texts, the month with two digits: 2030
        // goes out as expiry_1 and 7 as expiry_0 "07".
        card.setExpiryYear(2030);
        card.setExpiryMonth(7);
    }
    // The records are passed by address and stay owned by the Booking and the caller. A test
    // therefore changes booking.driver or booking.third first and builds the submitter afterwards.
    // A null flight or note means that the user gave none.
    std::unique_ptr<OrderWSubmitter> submitter(OrderPreviewWModel& preview, const QVariantList& options = {},
        const FlightInfo* flight = nullptr, const NoteAndOtherCountries* note = nullptr)
    {
        return std::make_unique<OrderWSubmitter>(
            &preview, flight, &driver, &second, &third, &customer, &card, options, note);
    }
    CustomerInfo customer;
    // The first driver's keys have no prefix, as in first_name. The other two go out under
    // "second_" and "third_".
    DriverInfo driver{1};
    DriverInfo second{2};
    DriverInfo third{3};
    CreditCardInfo card;
};

// Sets let the key test compare without regard to order, and join the common keys with a site's
// own by a plain "+".
QSet<QString> keysOf(const QVariantMap& parms)
{
    const QStringList keys = parms.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

class OrderWSubmitterTest : public ServiceModelTest<>
{
protected:
    OrderWSubmitterTest()
        : ServiceModelTest({"host.overseasSecure"}, Scheme::Https)
    {
    }
    // The sign-in record is shared by the whole process, so a cookie saved in one test would ride
    // along with the bookings of the next. It is cleared before and after, inside the base
    // fixture's own set-up and tear-down.
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        SignInRecord::clear();
    }
    void TearDown() override
    {
        SignInRecord::clear();
        ServiceModelTest::TearDown();
    }
    // Replaces model, so a submitter has to be built after this call and not carried over from an
    // earlier one. The 12 given here is sent as append_clid, and 345 matches the id in the reply.
    void preview(const char* site)
    {
        model = std::make_unique<OrderPreviewWModel>(12, 345, QString::fromLatin1(site), nullptr);
        ASSERT_EQ(model->parseReply(orderWSubmitterPreviewOf(site)), 0);
    }
    // Sends the booking and waits for its one answer.
    void submit(OrderWSubmitter& submitter)
    {
        // The delegate and request code are set before sending, since the answer is reported
        // through them.
        submitter.setDelegate(&delegate);
        submitter.setRequestCode(3);
        submitter.submitOrder();
        // Ends as soon as any answer is recorded. A test that submits more than once must clear
        // delegate.answers in between, or this returns at once on the old answer.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
    }

    std::unique_ptr<OrderPreviewWModel> model;
    Booking booking;
    RecordingModelDelegate delegate;
};

} // namespace

TEST_F(OrderWSubmitterTest, EachSiteSendsItsOwnKeys)
{
    // The keys sent for a booking without flight, note, options or driver's licence. Those add
    // keys of their own, which the following tests cover.
    const QSet<QString> always{"terms_of_service_accept", "append_region", "append_pickup", "append_dropoff",
        "append_from_date", "append_to_date", "append_clid", "append_days", "append_price", "append_price_usd",
        "append_car_name", "append_id", "user_country", "user_city", "phone", "email", "cn_first_name", "cn_last_name",
        "name", "card_no", "expiry_1", "expiry_0", "cvc", "bank_name", "user_title", "first_name", "last_name",
        "driver_age", "append_terminal", "append_mobile_imei"};
    const QSet<QString> ct{"car_id", "driver_is_middle_aged", "car_datetime", "car_url", "creditcard_type"};
    const struct {
        const char* site;
        QSet<QString> own;
    } cases[] = {{"tj", {"creditcard_type"}}, {"ha", {"reference_no"}}, {"ct", ct}, {"zx", ct}};
    for (const auto& c : cases) {
        preview(c.site);
        // Compares for equality, so a key too many fails as well as one missing. A key that
        // belongs to one site, such as reference_no for "ha", must not turn up for another.
        EXPECT_EQ(keysOf(booking.submitter(*model)->parmDict()), always + c.own) << c.site;
    }
}

TEST_F(OrderWSubmitterTest, TheValuesComeFromThePreviewAndTheRecords)
{
    preview("ct");
    FlightInfo flight(
        QStringLiteral("CA983"), HolidayDate(QStringLiteral("2013-12-20"), QString()), QStringLiteral("08:30"));
    flight.setSelected(true);
    const NoteAndOtherCountries note(QStringLiteral("墨西哥,加拿大"), QStringLiteral(""));
    booking.driver.setLicence(QStringLiteral("C1"));
    booking.third.setSelected(true);
    // Only the first name is set, yet third_last_name is expected too: once a driver is selected,
    // title and both names are sent whether filled or not.
    booking.third.setFirstName(QStringLiteral("WANG"));
    const QVariantMap parms = booking.submitter(*model, {}, &flight, &note)->parmDict();
    // All the values are texts, whatever they were before. The reply has base_price_rmb as the
    // number 1288 and the parameter is "1288"; the time "08:30" is split at the colon into "08"
    // and "30". The device identifier is asked for at run time because it differs between
    // machines.
    const QVariantMap expected{{"terms_of_service_accept", "on"}, {"car_id", "4711"}, {"driver_is_middle_aged", "1"},
        {"car_datetime", "2013-12-01 08:00:00"}, {"car_url", "u?a=1&b"}, {"append_region", "美国"},
        {"append_pickup", "LAX Airport"}, {"append_dropoff", "SFO Downtown"}, {"append_from_date", "2013-12-20 10:00"},
        {"append_to_date", "2013-12-27 18:30"}, {"append_clid", "12"}, {"append_days", "7"}, {"append_price", "1288"},
        {"append_price_usd", "207.74"}, {"append_car_name", "Ford Focus"}, {"append_id", "345"}, {"user_country", "1"},
        {"user_city", "上海"}, {"phone", "13912345678"}, {"email", "lina@example.com"}, {"cn_first_name", "李"},
        {"cn_last_name", "娜"}, {"demand", ""}, {"go_other_region", "墨西哥,加拿大"}, {"creditcard_type", "1"},
        {"name", "LI NA"}, {"card_no", kCardNo}, {"expiry_1", "2030"}, {"expiry_0", "07"}, {"cvc", kCvc},
        {"bank_name", "招商银行"}, {"user_title", "Mr."}, {"first_name", "LI"}, {"last_name", "NA"},
        {"driver_age", "35"}, {"driver_license", "C1"}, {"third_title", "Mr."}, {"third_first_name", "WANG"},
        {"third_last_name", ""}, {"pickup_after_flight", "on"}, {"flight_no", "CA983"}, {"arrival_dt_0", "2013-12-20"},
        {"arrival_dt_1_0", "08"}, {"arrival_dt_1_1", "30"}, {"append_terminal", "ios"},
        {"append_mobile_imei", DeviceExt::uniqueDeviceIdentifier()}};
    EXPECT_EQ(parms, expected);
}

TEST_F(OrderWSubmitterTest, OptionalBlocksGoOnlyWhenChosen)
{
    preview("tj");
    // The time "0830" has no colon to split at, so the hour and minute keys are left out. The
    // flight number and date are still sent.
    FlightInfo flight(
        QStringLiteral("CA983"), HolidayDate(QStringLiteral("2013-12-20"), QString()), QStringLiteral("0830"));
    flight.setSelected(true);
    // A filled second driver that is not selected sends nothing.
    booking.second.setFirstName(QStringLiteral("ZHANG"));
    booking.second.setLastName(QStringLiteral("SAN"));
    QVariantMap parms = booking.submitter(*model, {}, &flight)->parmDict();
    EXPECT_EQ(parms.value("flight_no"), QStringLiteral("CA983"));
    EXPECT_EQ(parms.value("arrival_dt_0"), QStringLiteral("2013-12-20"));
    for (const char* key : {"arrival_dt_1_0", "arrival_dt_1_1", "second_title", "second_first_name", "second_last_name",
             "driver_license", "demand", "go_other_region"})
        EXPECT_FALSE(parms.contains(QString::fromLatin1(key))) << key;

    // Swaps both choices on the same records: the flight's keys must vanish and the second
    // driver's appear, with no other data changed.
    flight.setSelected(false);
    booking.second.setSelected(true);
    parms = booking.submitter(*model, {}, &flight)->parmDict();
    EXPECT_FALSE(parms.contains("flight_no"));
    EXPECT_FALSE(parms.contains("pickup_after_flight"));
    EXPECT_EQ(parms.value("second_first_name"), QStringLiteral("ZHANG"));
    EXPECT_EQ(parms.value("second_last_name"), QStringLiteral("SAN"));
}

TEST_F(OrderWSubmitterTest, ExtrasJoinAsTheirPairsALaterPairWinsAndNoneReplacesTheBooking)
{
    preview("tj");
    // Options come as a list of small maps and are joined in list order, so "extras[12]" ends as
    // 2, not 1. The entries from "phone" on use names that the booking already has.
    const QVariantList options{QVariantMap{{"extras[12]", 1}}, QVariantMap{{"opt_56", 0}},
        QVariantMap{{"extras[12]", 2}}, QVariantMap{{"phone", "0"}}, QVariantMap{{"card_no", 3}},
        QVariantMap{{"cvc", 1}, {"first_name", 1}}, QVariantMap{{"email", 2}}, QVariantMap{{"append_terminal", 1}}};
    // The same booking without options is the yardstick: for a clashing key the value must equal
    // this one.
    const QVariantMap without = booking.submitter(*model)->parmDict();
    const QVariantMap parms = booking.submitter(*model, options)->parmDict();
    EXPECT_EQ(parms.value("extras[12]"), QStringLiteral("2"));
    EXPECT_EQ(parms.value("opt_56"), QStringLiteral("0"));
    // The card, the driver, the contact and the app's own keys keep the booking's values.
    for (const char* key : {"phone", "card_no", "cvc", "first_name", "email", "append_terminal"})
        EXPECT_EQ(parms.value(QString::fromLatin1(key)), without.value(QString::fromLatin1(key))) << key;
    EXPECT_EQ(parms.value("card_no"), QString::fromLatin1(kCardNo));
    // Of the names offered, just "extras[12]" and "opt_56" are new, which makes two more. An
    // option of value 0 counts too and is sent as "0".
    EXPECT_EQ(parms.size(), without.size() + 2);
}

TEST_F(OrderWSubmitterTest, TheBookingGoesOverTlsWithTheRecordAndEveryPairEncoded)
{
    preview("ha");
    SignInRecord::saveLoginCookie(QStringLiteral("sid=abc;u=7;"), QStringLiteral("lina"));
    server.route(
        QStringLiteral("/mobile/book_ha_act.php"), LoopbackResponse::json(R"({"success":1,"data":"W131215001"})"));
    const auto submitter = booking.submitter(*model, {QVariantMap{{"extras[12]", 1}}});
    submitter->setDelegate(&delegate);
    submitter->setRequestCode(3);
    // Called directly instead of through submit(), because the running request has to be looked at
    // before the event loop delivers the answer.
    submitter->submitOrder();
    ASSERT_NE(submitter->requestAssist()->current(), nullptr);
    EXPECT_EQ(submitter->requestAssist()->current()->timeOutSeconds(), 60.0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));

    EXPECT_EQ(delegate.answers[0].requestCode, 3);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(delegate.answers[0].data, submitter.get());
    EXPECT_EQ(submitter->orderId(), QStringLiteral("W131215001"));
    ASSERT_EQ(server.requestCount(), 1);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, QStringLiteral("/mobile/book_ha_act.php"));
    EXPECT_EQ(request.header("cookie"), "sid=abc;u=7;");
    EXPECT_TRUE(request.rawQuery.startsWith("terminal_type=")) << request.rawQuery.toStdString();
    // The brackets of an option's name are encoded as well, not only the values: "extras[12]"
    // travels as extras%5B12%5D.
    EXPECT_TRUE(request.rawQuery.contains("&extras%5B12%5D=1")) << request.rawQuery.toStdString();
    // The pairs that should arrive: the default parameters plus all of parmDict(). The comparison
    // with the decoded query shows that nothing was lost, added or changed by the encoding.
    QSet<QString> expected;
    for (const auto& [key, value] : QUrlQuery(RequestAssist::defaultURLParameter()).queryItems(QUrl::FullyDecoded))
        expected.insert(key + QLatin1Char('=') + value);
    const QVariantMap parms = submitter->parmDict();
    for (auto it = parms.constBegin(); it != parms.constEnd(); ++it)
        expected.insert(it.key() + QLatin1Char('=') + it.value().toString());
    EXPECT_EQ(request.queryPairs(), expected);
}

TEST_F(OrderWSubmitterTest, TheCookieRidesOnlyWhenANonEmptyRecordIsStored)
{
    preview("tj");
    server.route(QStringLiteral("/mobile/book_tj_act.php"), LoopbackResponse::json(R"({"success":1,"data":"W1"})"));
    // The case with nothing stored has to come first, because a saved record stays in place until
    // TearDown() clears it.
    const std::optional<QString> records[] = {std::nullopt, QStringLiteral("")};
    for (const auto& record : records) {
        if (record)
            SignInRecord::saveLoginCookie(*record, QStringLiteral("lina"));
        // Needed because submit() waits for the first recorded answer and would otherwise be
        // satisfied by that of the previous round.
        delegate.answers.clear();
        const auto submitter = booking.submitter(*model);
        submit(*submitter);
        EXPECT_EQ(delegate.answers[0].resultCode, 0);
        EXPECT_FALSE(server.lastRequest().headers.contains("cookie"));
    }
}

TEST_F(OrderWSubmitterTest, RepliesAnswerByTheirSuccessAndReference)
{
    // unknown: the booking may have been taken, so the form looks it up instead of telling it
    // as failed; a refusal in the service's words is no such case.
    const struct {
        const char* name;
        LoopbackResponse reply;
        int result;
        QString orderId;
        QString message;
        // True where the reply settles nothing: unreadable JSON, no "success", a value such as 2
        // or "yes", or a dropped connection. A clear 0 or "false" is a refusal even if it has no
        // usable text, and the body counts more than the status: a 502 with a readable refusal is
        // still a refusal.
        bool unknown;
    } cases[] = {
        {"reference", LoopbackResponse::json(R"({"success":1,"data":"W9"})"), 0, "W9", "", false},
        {"success as the text 1", LoopbackResponse::json(R"({"success":"1","data":"W9"})"), 0, "W9", "", false},
        {"success true", LoopbackResponse::json(R"({"success":true,"data":"W9"})"), 0, "W9", "", false},
        {"success as the text true", LoopbackResponse::json(R"({"success":"true","data":"W9"})"), 0, "W9", "", false},
        {"reference a number", LoopbackResponse::json(R"({"success":1,"data":131215001})"), 0, "131215001", "", false},
        {"refused", LoopbackResponse::json(R"({"success":0,"data":"信用卡已过期"})"), -1, "", "信用卡已过期", false},
        {"refused as the text false", LoopbackResponse::json(R"({"success":"false","data":"已满"})"), -1, "", "已满",
            false},
        {"success 2", LoopbackResponse::json(R"({"success":2,"data":"W9"})"), -1, "", "", true},
        {"success yes", LoopbackResponse::json(R"({"success":"yes","data":"W9"})"), -1, "", "", true},
        {"refused without text", LoopbackResponse::json(R"({"success":0,"data":{"x":1}})"), -1, "", "", false},
        {"refused by a gateway in words", LoopbackResponse::text(R"({"success":0,"data":"稍后再试"})", 502), -1, "",
            "稍后再试", false},
        {"no success", LoopbackResponse::json(R"({"text":"W9x"})"), -1, "", "", true},
        {"success null", LoopbackResponse::json(R"({"success":null,"data":"W9"})"), -1, "", "", true},
        {"not json", LoopbackResponse::text("<html>502 Bad Gateway</html>", 502), -1, "", "", true},
        {"truncated", LoopbackResponse::json(R"({"success":1,"data":"W)"), -1, "", "", true},
        {"a list", LoopbackResponse::json(R"([{"success":1,"data":"W9"}])"), -1, "", "", true},
        // Booked without a readable reference: the submission path looks the order up.
        {"no reference", LoopbackResponse::json(R"({"success":1})"), 0, "", "", false},
        {"empty reference", LoopbackResponse::json(R"({"success":1,"data":""})"), 0, "", "", false},
        {"reference an object", LoopbackResponse::json(R"({"success":1,"data":{"sn":"W9"}})"), 0, "", "", false},
        {"reference a list", LoopbackResponse::json(R"({"success":1,"data":["W9"]})"), 0, "", "", false},
        {"dropped", LoopbackResponse::dropped(), -1, "", OrderWSubmitter::networkFailureText(), true},
    };
    preview("ct");
    for (const auto& c : cases) {
        // The requests are cleared for each case so that the count at the end of the loop is that
        // of this one booking.
        server.clearRequests();
        server.route(QStringLiteral("/mobile/book_ct_act.php"), c.reply);
        delegate.answers.clear();
        const auto submitter = booking.submitter(*model);
        submit(*submitter);
        // Gives a second answer time to arrive. Without the pause the size check would run right
        // after the first one and could miss a duplicate.
        TestSupport::spin(50);
        ASSERT_EQ(delegate.answers.size(), 1u) << c.name;
        EXPECT_EQ(delegate.answers[0].resultCode, c.result) << c.name;
        EXPECT_EQ(submitter->orderId(), c.orderId) << c.name;
        EXPECT_EQ(submitter->message(), c.message) << c.name;
        EXPECT_EQ(submitter->isOutcomeUnknown(), c.unknown) << c.name;
        // A failure is either refused or unknown, never both, and a booked order is neither. A
        // result of -1 alone does not tell which of the two it is.
        EXPECT_EQ(submitter->isRefused(), c.result != 0 && !c.unknown) << c.name;
        // Sent once, a dropped connection included.
        EXPECT_EQ(server.requestCount(), 1) << c.name;
    }
}

TEST_F(OrderWSubmitterTest, ABookingThatNeverLeftFailsPlainlyAndOneTimedOutIsUnknown)
{
    preview("ct");
    // Nothing listens on the port: the booking provably never reached the service.
    AppConfig::setOverride(QStringLiteral("host.overseasSecure"), LoopbackServer::closedPortUrl(true));
    const auto refused = booking.submitter(*model);
    submit(*refused);
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
    EXPECT_EQ(refused->message(), OrderWSubmitter::networkFailureText());
    // The message is the same as for a connection dropped halfway, so only this flag tells the two
    // apart. Here no connection was made, so the user can be told of a plain failure.
    EXPECT_FALSE(refused->isOutcomeUnknown());

    // An answer stalled past the time-out may have been booked.
    AppConfig::setOverride(QStringLiteral("host.overseasSecure"), server.baseUrl());
    // Half a second replaces the usual limit, and the reply below is held back for 2000 ms, so the
    // request gives up long before the answer comes.
    AppConfig::setOverride(QStringLiteral("net.timeOutLimitSeconds"), QStringLiteral("0.5"));
    LoopbackResponse late = LoopbackResponse::json(R"({"success":1,"data":"W9"})");
    late.delayMs = 2000;
    server.route(QStringLiteral("/mobile/book_ct_act.php"), late);
    const auto stalled = booking.submitter(*model);
    delegate.answers.clear();
    submit(*stalled);
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
    EXPECT_TRUE(stalled->isOutcomeUnknown());
    // The first submission went to the closed port, so the one request counted here is the stalled
    // booking. It was not sent again after the time-out.
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(OrderWSubmitterTest, AListedOrderIsThisBookingsIntentOnlyWithItsCarSiteAndMinutes)
{
    preview("ct");
    // Nothing is sent in this test. intent() describes the booking from the preview, so a listed
    // order can be compared with it when the reply gave no answer.
    const auto submitter = booking.submitter(*model);
    // The preview books CityTrip's Ford Focus through "ct" from 2013-12-20 10:00 to 2013-12-27 18:30.
    const QVariantMap row{
        {"sn", "W1"}, {"cn", "Ford Focus"}, {"site", "ct"}, {"rt", "2013-12-20 10:00"}, {"ret", "2013-12-27 18:30"}};
    // Each case overlays a few fields on the row above. Times are compared to the minute, so
    // "10:00:00" equals "10:00" but 11:00 does not. The car's name may have more words after it,
    // and "zx" counts as "ct". A listed supplier has to agree, and dates have to be there.
    const struct {
        const char* name;
        QVariantMap changes;
        bool same;
    } cases[] = {
        {"as booked", {}, true},
        {"seconds and another site code that books as ct", {{"rt", "2013-12-20 10:00:00"}, {"site", "zx"}}, true},
        {"the supplier listed", {{"con", "CityTrip"}}, true},
        {"no site or supplier listed", {{"site", ""}}, true},
        {"the car's name with its class", {{"cn", "Ford Focus 或同级"}}, true},
        {"another car", {{"cn", "Toyota Camry"}}, false},
        {"another pick-up", {{"rt", "2013-12-20 11:00"}}, false},
        {"another return", {{"ret", "2013-12-28 18:30"}}, false},
        {"another site", {{"site", "ha"}}, false},
        {"another supplier", {{"con", "Harbor Auto"}}, false},
        {"no dates", {{"rt", ""}, {"ret", ""}}, false},
    };
    for (const auto& c : cases) {
        QVariantMap listed = row;
        // insert() overwrites a key that the row already has and adds one it lacks, such as "con".
        for (auto it = c.changes.constBegin(); it != c.changes.constEnd(); ++it)
            listed.insert(it.key(), it.value());
        EXPECT_EQ(submitter->intent().matches(OrderWListItem::fromReply(listed)), c.same) << c.name;
    }
}

TEST_F(OrderWSubmitterTest, AHostWithoutTlsGetsNothingAndTheUserIsToldWhy)
{
    preview("tj");
    SignInRecord::saveLoginCookie(QStringLiteral("sid=abc;"), QStringLiteral("lina"));
    // A second server without TLS, with a route that would accept the booking. If the submitter
    // did send, the test would see a success and a counted request instead of a silent miss.
    LoopbackServer plain;
    ASSERT_TRUE(plain.start());
    plain.route(QStringLiteral("/mobile/book_tj_act.php"), LoopbackResponse::json(R"({"success":1,"data":"W1"})"));
    AppConfig::setOverride(QStringLiteral("host.overseasSecure"), plain.baseUrl());
    const auto submitter = booking.submitter(*model);
    submit(*submitter);
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
    EXPECT_EQ(submitter->message(), RequestAssist::insecureHostText());
    // The request was held back before sending, so the booking cannot have been taken and there is
    // nothing to look up.
    EXPECT_FALSE(submitter->isOutcomeUnknown());
    ASSERT_TRUE(plain.awaitBarrier());
    EXPECT_EQ(plain.requestCount(), 0);
}

TEST_F(OrderWSubmitterTest, TheCardIsInNoLogLineAndNoFile)
{
    // The message handler is a plain function pointer, so its lambda can capture nothing and has
    // to reach a static variable. Being static, the list keeps its contents between runs and is
    // cleared first.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { lines.append(message); });
    preview("ct");
    server.route(QStringLiteral("/mobile/book_ct_act.php"), LoopbackResponse::json(R"({"success":0,"data":"拒绝"})"));
    const auto submitter = booking.submitter(*model);
    submit(*submitter);
    // Also the refusal to send without TLS.
    AppConfig::setOverride(QStringLiteral("host.overseasSecure"), QStringLiteral("http://127.0.0.1:9"));
    delegate.answers.clear();
    const auto plain = booking.submitter(*model);
    submit(*plain);
    // Put back before the checks, so that later messages go to the usual handler and the list no
    // longer changes while it is read.
    qInstallMessageHandler(previous);
    // Makes sure that something was logged at all. With an empty list the loop below would check
    // nothing and still pass.
    EXPECT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(QLatin1String(kCardNo))) << line.toStdString();
        // Looks for the key's name, not its value, because three digits such as 737 could stand in
        // a log line by chance.
        EXPECT_FALSE(line.contains(QLatin1String("cvc"))) << line.toStdString();
    }
    // Goes through the home directory with its subfolders and hidden files, after both submissions
    // are over. Files that cannot be opened are passed over.
    QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(file.readAll().contains(kCardNo)) << path.toStdString();
        }
    }
}
