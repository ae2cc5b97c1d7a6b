/*
 * Runs OrderWDetails, which fetches one overseas order and reads it, against a loopback HTTPS
 * server and sample replies. Some tests call loading() and wait until the delegate has recorded an
 * answer; others hand a reply straight to parseReply() and check the getters without any network.
 * The result codes tie the two together: 0 stands for an order that was read, 1 for a reply that
 * refuses or cannot be used, and -1 for a missing reference or a failed transfer. The delegate
 * belongs to the fixture, so it outlives the models that the tests create on their stack.
 */
#include "overseas/models/OrderWDetails.h"

#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/model/RequestAssist.h"

#include <QJsonDocument>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

QByteArray sample(const char* name)
{
    return SampleReplies::read(QString::fromLatin1(name));
}

// The folder in each path is the name of the page that the site's order is asked from, so a sample
// can be matched to its route by eye.
const char* const kOrderWDetailsTj = "mobile/order_details_tj.php/full-order.json";
const char* const kOrderWDetailsHa = "mobile/order_details_ha.php/full-order.json";
const char* const kOrderWDetailsCt = "mobile/order_details_ct.php/deposit-order.json";

// The sample with its "data" changed by edit.
template <class Edit> QByteArray edited(const char* name, Edit edit)
{
    QVariantMap reply = QJsonDocument::fromJson(sample(name)).toVariant().toMap();
    QVariantMap data = reply.value(QStringLiteral("data")).toMap();
    edit(data);
    // value() returned a copy, so the edited map has to be put back under the same key. Without
    // this the reply would go out unchanged and a test would pass or fail on the plain sample.
    reply.insert(QStringLiteral("data"), data);
    return QJsonDocument::fromVariant(reply).toJson();
}

std::shared_ptr<OrderPreviewWModel> previewOf(const char* site)
{
    auto preview = std::make_shared<OrderPreviewWModel>();
    if (site)
        preview->setSite(QString::fromLatin1(site));
    return preview;
}

class OrderWDetailsTest : public ServiceModelTest<>
{
protected:
    OrderWDetailsTest()
        : ServiceModelTest({"host.overseasSecure"}, Scheme::Https)
    {
    }
    // count is the total recorded since the test began, not the number of new answers. A test that
    // calls loading() twice waits for 1 and then for 2.
    void waitForAnswers(size_t count)
    {
        ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() >= count; }, 10000));
    }

    RecordingModelDelegate delegate;
};

} // namespace

TEST_F(OrderWDetailsTest, AsksTheSitesPageOverHttpsWithTheReferenceEncodedLast)
{
    const struct {
        const char* site; // nullptr: no preview record at all
        // "tj" and "ha" have pages of their own. An unknown site such as "xx", or no preview
        // record at all, falls back to the "ct" page.
        const char* path;
    } cases[] = {{"tj", "/mobile/order_details_tj.php"}, {"ha", "/mobile/order_details_ha.php"},
        {"xx", "/mobile/order_details_ct.php"}, {"", "/mobile/order_details_ct.php"},
        {nullptr, "/mobile/order_details_ct.php"}};
    // Holds the characters that would break a query if sent raw: "&" would split off a pair x=2,
    // and "#" would start the fragment and cut off the 3. Encoded, the text becomes
    // HA%201%26x%3D2%233.
    const QString reference = QStringLiteral("HA 1&x=2#3");
    // Decoded key=value pairs of the default parameters plus the reference. A set ignores order,
    // so the position of the first and last pair is checked separately on the raw query below.
    QSet<QString> expected;
    for (const auto& [key, value] : QUrlQuery(RequestAssist::defaultURLParameter()).queryItems(QUrl::FullyDecoded))
        expected.insert(key + QLatin1Char('=') + value);
    expected.insert(QStringLiteral("reference_no=") + reference);
    for (const auto& c : cases) {
        // The "ct" sample is served on whichever page the case expects, because this test looks at
        // the request and the result code, not at the order that was read.
        server.route(QString::fromLatin1(c.path), LoopbackResponse::json(sample(kOrderWDetailsCt)));
        OrderWDetails model(reference, c.site ? previewOf(c.site) : nullptr, &delegate);
        model.setRequestCode(7);
        model.loading();
        // The size is taken after loading() has returned, so this waits for one more answer than
        // is there now. That works because the answer arrives later, through the event loop; one
        // given inside loading() would already be counted and the wait would run out.
        waitForAnswers(delegate.answers.size() + 1);
        const RecordedRequest request = server.lastRequest();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, QString::fromLatin1(c.path)) << (c.site ? c.site : "none");
        EXPECT_TRUE(request.rawQuery.startsWith("terminal_type=")) << request.rawQuery.toStdString();
        EXPECT_TRUE(request.rawQuery.endsWith("&reference_no=HA%201%26x%3D2%233")) << request.rawQuery.toStdString();
        EXPECT_EQ(request.queryPairs(), expected);
        EXPECT_EQ(delegate.answers.back().requestCode, 7);
        EXPECT_EQ(delegate.answers.back().resultCode, 0);
        EXPECT_EQ(delegate.answers.back().data, &model);
    }
}

TEST_F(OrderWDetailsTest, WithoutAReferenceItAnswersMinusOneAtOnceAndSendsNothing)
{
    OrderWDetails none(QString(), previewOf("tj"), &delegate);
    OrderWDetails empty(QStringLiteral(""), previewOf("ha"), &delegate);
    for (OrderWDetails* model : {&none, &empty}) {
        // The count is compared directly after loading(), with no waiting in between. This pins
        // the answer to the call itself, unlike the tests that go through the server.
        const size_t before = delegate.answers.size();
        model->loading();
        ASSERT_EQ(delegate.answers.size(), before + 1);
        EXPECT_EQ(delegate.answers.back().resultCode, -1);
        EXPECT_EQ(delegate.answers.back().data, model);
    }
    // A count of zero means little while a request could still be on its way, so the barrier comes
    // first.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(OrderWDetailsTest, ATransferFailureAnswersMinusOne)
{
    server.route(QStringLiteral("/mobile/order_details_ha.php"), LoopbackResponse::closed());
    OrderWDetails model(QStringLiteral("HA1"), previewOf("ha"), &delegate);
    model.loading();
    waitForAnswers(1);
    EXPECT_EQ(delegate.answers.back().resultCode, -1);
    EXPECT_EQ(delegate.answers.back().data, &model);
}

TEST_F(OrderWDetailsTest, ARefusalAnswersOneWithItsTextAndKeepsTheOrder)
{
    // The queued reply is used up by the first loading(), and the standing route then answers the
    // second. The same page therefore gives a good order first and a refusal after it.
    server.enqueue(QStringLiteral("/mobile/order_details_tj.php"), LoopbackResponse::json(sample(kOrderWDetailsTj)));
    server.route(QStringLiteral("/mobile/order_details_tj.php"),
        LoopbackResponse::json(R"({"success":false,"data":"订单不存在"})"));
    OrderWDetails model(QStringLiteral("TJ1"), previewOf("tj"), &delegate);
    model.loading();
    waitForAnswers(1);
    ASSERT_EQ(delegate.answers.back().resultCode, 0);
    // Held so that the pointer can be compared after the refusal. A refused reply changes
    // success() and message() but must leave the order and its preview record as the last good
    // reply set them.
    const auto preview = model.previewWModel();
    model.loading();
    waitForAnswers(2);
    EXPECT_EQ(delegate.answers.back().resultCode, 1);
    EXPECT_FALSE(model.success());
    EXPECT_EQ(model.message(), QStringLiteral("订单不存在"));
    EXPECT_EQ(model.statue(), QStringLiteral("已确认"));
    EXPECT_EQ(model.prepaidOptions().size(), 1);
    EXPECT_EQ(model.previewWModel(), preview);

    // "data" of another kind than a text or number is no message: the fallback says it.
    const struct {
        const char* body;
        const char* message;
    } refusals[]
        = {{R"({"success":false,"data":404})", "404"}, {R"({"success":0,"data":["x"]})", "抱歉，返回数据异常！"},
            {R"({"data":"无"})", "无"}, {R"({"success":null,"data":{"a":1}})", "抱歉，返回数据异常！"}};
    // parseReply() is called directly here, since only the reading differs. A "success" that is
    // missing or null counts as a refusal just like false or 0, and a number as "data" is shown as
    // its text, so 404 becomes "404".
    for (const auto& r : refusals) {
        EXPECT_EQ(model.parseReply(r.body), 1) << r.body;
        EXPECT_EQ(model.message(), QString::fromUtf8(r.message)) << r.body;
    }
}

TEST_F(OrderWDetailsTest, ReadsATjOrder)
{
    // Kept in a variable so that the end of the test can tell this record from the one the model
    // holds after parseReply().
    auto given = previewOf("tj");
    OrderWDetails model(QStringLiteral("TJ1"), given, nullptr);
    ASSERT_EQ(model.parseReply(sample(kOrderWDetailsTj)), 0);
    EXPECT_TRUE(model.success());
    EXPECT_EQ(model.site(), QStringLiteral("tj"));
    EXPECT_EQ(model.statue(), QStringLiteral("已确认"));
    EXPECT_EQ(model.statusreason(), QStringLiteral("供应商已确认"));
    EXPECT_FLOAT_EQ(model.totalPriceDol(), 207.74f);
    EXPECT_EQ(model.totalPriceRmb(), Amount::fromYuan(1288.));
    // The name is the first and last name with one space between them. The space stays even if a
    // part is missing, as the " Lei" case in ReadsAHaOrder shows.
    EXPECT_EQ(model.customerName(), QStringLiteral("张 三"));

    // For "tj" the single prepaid option hangs on the "mianpeixian" entry:
    // AnEmptyInsuranceIsNoPrepaidOption replaces just that entry and the list becomes empty.
    ASSERT_EQ(model.prepaidOptions().size(), 1);
    EXPECT_EQ(model.prepaidOptions()[0].name(), QStringLiteral("全险"));
    EXPECT_FLOAT_EQ(model.prepaidOptions()[0].price(), 120.f);
    EXPECT_EQ(model.prepaidOptions()[0].currency(), QStringLiteral("¥"));
    // The entry that is no object names no option; id 13 has no price in "extras".
    const QList<OrdetailOptions> local = model.localOptions();
    ASSERT_EQ(local.size(), 3);
    const struct {
        const char* name;
        float price;
    } options[] = {{"儿童座椅", 35.5f}, {"GPS", 0}, {"附加驾驶员", 20}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(local[i].name(), QString::fromUtf8(options[i].name));
        EXPECT_FLOAT_EQ(local[i].price(), options[i].price);
        // These options carry a name and a price only. The currency must be a null string, which
        // isNull() tells apart from one that is merely empty.
        EXPECT_EQ(local[i].quantity(), 0);
        EXPECT_TRUE(local[i].currency().isNull());
    }

    EXPECT_EQ(model.flightInfo().flightNo(), QStringLiteral("None"));
    EXPECT_TRUE(model.flightInfo().arriveTime().isEmpty());
    EXPECT_EQ(model.driverInfo().licence(), QStringLiteral("3"));
    EXPECT_EQ(model.driverInfo().title(), QStringLiteral("Mr."));
    EXPECT_EQ(model.driverInfo().firstName(), QStringLiteral("张"));
    EXPECT_EQ(model.driverInfo().lastName(), QStringLiteral("三"));
    EXPECT_EQ(model.customerInfo().country().name(), QStringLiteral("中国"));
    EXPECT_EQ(model.customerInfo().countryCode(), QStringLiteral("CN"));
    EXPECT_EQ(model.customerInfo().city(), QStringLiteral("北京"));
    EXPECT_EQ(model.customerInfo().userName(), QStringLiteral("zhangsan"));
    EXPECT_EQ(model.customerInfo().phone(), QStringLiteral("13800138000"));
    EXPECT_EQ(model.customerInfo().email(), QStringLiteral("z@example.com"));
    EXPECT_EQ(model.noteAndOther().note(), QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(model.noteAndOther().countries(), QStringLiteral("法国,德国"));

    // Payment fields as received: a text stays a text, a number a number, null none.
    EXPECT_EQ(model.paymentType(), QVariant(QStringLiteral("full")));
    // toInt() would also turn the text "0" into 0, so the type is checked first. Together the two
    // lines show that a number in the reply was not made into a text.
    EXPECT_NE(model.isDeposit().typeId(), QMetaType::QString);
    EXPECT_EQ(model.isDeposit().toInt(), 0);
    EXPECT_EQ(model.isDeposit_rmb(), QVariant(QStringLiteral("0")));
    EXPECT_FALSE(model.isDeposit_currency().isValid());
    EXPECT_FALSE(model.isArrival_pay().isValid());

    // A new preview record read from the whole reply.
    ASSERT_NE(model.previewWModel(), nullptr);
    EXPECT_NE(model.previewWModel(), given);
    EXPECT_EQ(model.previewWModel()->site(), QStringLiteral("tj"));
    EXPECT_EQ(model.previewWModel()->pickupName(), QStringLiteral("Los Angeles Airport"));
    ASSERT_NE(model.previewWModel()->carInfo(), nullptr);
    EXPECT_EQ(model.previewWModel()->carInfo()->name(), QVariant(QStringLiteral("Ford Focus")));
}

TEST_F(OrderWDetailsTest, ReadsAHaOrder)
{
    OrderWDetails model(QStringLiteral("HA1"), previewOf("ha"), nullptr);
    ASSERT_EQ(model.parseReply(sample(kOrderWDetailsHa)), 0);
    EXPECT_FLOAT_EQ(model.totalPriceDol(), 150.5f);
    EXPECT_EQ(model.totalPriceRmb(), Amount::fromYuan(933.1));
    const QList<OrdetailOptions> prepaid = model.prepaidOptions();
    ASSERT_EQ(prepaid.size(), 2);
    EXPECT_EQ(prepaid[0].name(), QStringLiteral("免费取消"));
    EXPECT_EQ(prepaid[0].quantity(), 1);
    EXPECT_EQ(prepaid[0].currency(), QStringLiteral("AUD"));
    EXPECT_FLOAT_EQ(prepaid[0].price(), 30.5f);
    EXPECT_EQ(prepaid[1].name(), QStringLiteral("自付额"));
    EXPECT_FLOAT_EQ(prepaid[1].price(), 12.f);
    ASSERT_EQ(model.localOptions().size(), 1);
    EXPECT_EQ(model.localOptions()[0].name(), QStringLiteral("儿童座椅"));
    EXPECT_EQ(model.localOptions()[0].quantity(), 2);
    EXPECT_FLOAT_EQ(model.localOptions()[0].price(), 9.5f);
    EXPECT_TRUE(model.extras().isEmpty());

    EXPECT_EQ(model.flightInfo().flightNo(), QStringLiteral("CA173"));
    // The expected date goes through HolidayDate as well, so the comparison does not depend on how
    // dateString() formats a date. hasFields() then shows that the text was really understood as a
    // date.
    EXPECT_EQ(model.flightInfo().arriveDate().dateString(), HolidayDate(QStringLiteral("2014-01-02"), {}).dateString());
    EXPECT_TRUE(model.flightInfo().arriveDate().hasFields());
    EXPECT_EQ(model.flightInfo().arriveTime(), QStringLiteral("09:05"));
    EXPECT_EQ(model.driverInfo().licence(), QStringLiteral("D12345"));
    EXPECT_EQ(model.noteAndOther().countries(), QStringLiteral("新西兰"));

    // The prepaid list ends at the first option absent; a missing name reads as "".
    const struct {
        const char* remove;
        // Removing "quxiao" gives 0 options although "zifu" is still in the reply, because reading
        // stops at the first gap. Removing "zifu" leaves the one before it, so 1.
        int prepaid;
    } cases[] = {{"quxiao", 0}, {"zifu", 1}};
    for (const auto& c : cases) {
        // The same model reads reply after reply. Its lists must be replaced by each successful
        // parse, or the counts would grow from one case to the next.
        ASSERT_EQ(model.parseReply(
                      edited(kOrderWDetailsHa, [&](QVariantMap& d) { d.remove(QString::fromLatin1(c.remove)); })),
            0);
        EXPECT_EQ(model.prepaidOptions().size(), c.prepaid) << c.remove;
    }
    ASSERT_EQ(model.parseReply(edited(kOrderWDetailsHa,
                  [](QVariantMap& d) {
                      d.remove(QStringLiteral("first_name"));
                      // Becomes a JSON null, which reads as an empty minute: "09" and nothing,
                      // joined by a colon, give "09:". The key is still present, so this is a
                      // different case from a removed one.
                      d.insert(QStringLiteral("arrival_dt_1_1"), QVariant::fromValue(nullptr));
                      // A date that is not written as year-month-day, as in 2014-01-02, must leave
                      // the date without fields and must not make the whole reply fail.
                      d.insert(QStringLiteral("arrival_dt_0"), QStringLiteral("2.1.2014"));
                  })),
        0);
    EXPECT_EQ(model.customerName(), QStringLiteral(" Lei"));
    EXPECT_EQ(model.flightInfo().arriveTime(), QStringLiteral("09:"));
    EXPECT_FALSE(model.flightInfo().arriveDate().hasFields());
}

TEST_F(OrderWDetailsTest, ReadsADepositOrderOfAnotherSite)
{
    OrderWDetails model(QStringLiteral("CT1"), previewOf("ct"), nullptr);
    ASSERT_EQ(model.parseReply(sample(kOrderWDetailsCt)), 0);
    EXPECT_EQ(model.site(), QStringLiteral("ct"));
    // "quxiao" and "mianpeixian" are there but only "tj" and "ha" prepay options.
    EXPECT_TRUE(model.prepaidOptions().isEmpty());
    const QList<OrdetailOptions> local = model.localOptions();
    ASSERT_EQ(local.size(), 2);
    EXPECT_EQ(local[0].name(), QStringLiteral("101.EQP"));
    EXPECT_EQ(local[0].quantity(), 1);
    EXPECT_EQ(local[0].currency(), QStringLiteral("USD"));
    EXPECT_FLOAT_EQ(local[0].price(), 13.5f);
    EXPECT_EQ(local[1].quantity(), 0);
    EXPECT_FLOAT_EQ(local[1].price(), 9.f);
    EXPECT_EQ(model.flightInfo().flightNo(), QStringLiteral("None"));
    EXPECT_TRUE(model.driverInfo().licence().isEmpty());

    EXPECT_EQ(model.paymentType(), QVariant(QStringLiteral("partpaid")));
    EXPECT_EQ(model.isDeposit(), QVariant(QStringLiteral("60")));
    // The deposit fields mix kinds in one reply: 60 and 1488 come as texts, 372 and 240 as
    // numbers. The getters return variants so that callers receive them unconverted, and a caller
    // must not assume one kind.
    EXPECT_EQ(model.isDeposit_rmb().toInt(), 372);
    EXPECT_NE(model.isDeposit_rmb().typeId(), QMetaType::QString);
    EXPECT_EQ(model.isDeposit_currency(), QVariant(QStringLiteral("USD 60")));
    EXPECT_EQ(model.isArrival_pay().toInt(), 240);
    EXPECT_EQ(model.isArrival_pay_rmb(), QVariant(QStringLiteral("1488")));
    EXPECT_EQ(model.isArrival_pay_currency(), QVariant(QStringLiteral("USD 240")));
}

TEST_F(OrderWDetailsTest, AnEmptyInsuranceIsNoPrepaidOption)
{
    OrderWDetails model(QStringLiteral("TJ1"), previewOf("tj"), nullptr);
    // An empty object, a bare text and a null all leave "mianpeixian" present but without an
    // option to read. The order itself still parses with result 0.
    for (const QVariant& insurance : {QVariant(QVariantMap()), QVariant(QStringLiteral("全险")), QVariant()}) {
        ASSERT_EQ(model.parseReply(edited(
                      kOrderWDetailsTj, [&](QVariantMap& d) { d.insert(QStringLiteral("mianpeixian"), insurance); })),
            0);
        EXPECT_TRUE(model.prepaidOptions().isEmpty());
    }
}

TEST_F(OrderWDetailsTest, HostileRepliesAnswerOneOrAKnownRecord)
{
    OrderWDetails model(QStringLiteral("TJ1"), previewOf("tj"), nullptr);
    const struct {
        QByteArray body;
        // Broken JSON and a "data" that is no object give 1. Once "data" is an object, wrong kinds
        // inside it are passed over and the result stays 0; "success" may also be the text "1".
        int result;
    } cases[] = {{"<html><body>502 Bad Gateway</body></html>", 1}, {sample(kOrderWDetailsTj).left(200), 1}, {"", 1},
        {R"({"success":true,"data":["x"]})", 1}, {R"({"success":true,"data":"订单"})", 1}, {R"({"success":true})", 1},
        {R"({"success":"1","data":{"site":"ha","quxiao":"x","zifu":{"title":"自付额"},"extras_arr":["a",1,null]}})", 0},
        {R"({"success":true,"data":{"site":"tj","extras":[1,2],"extras_arr":{"id":1},"mianpeixian":[1]}})", 0},
        // Line breaks between tokens are layout.
        {"{\n\"success\":true,\n\"data\":{\"site\":\"ct\",\n\"status_msg\":\"已\n确认\"}}", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(model.parseReply(c.body), c.result) << c.body.toStdString();
        if (c.result == 0) {
            // In the "ha" case "quxiao" is a text, so the prepaid list ends there and the
            // well-formed "zifu" after it is not reached. List entries that are no objects give no
            // local option.
            EXPECT_TRUE(model.prepaidOptions().isEmpty()) << c.body.toStdString();
            EXPECT_TRUE(model.localOptions().isEmpty()) << c.body.toStdString();
        }
    }
    // Reads what the last case left behind, so that case must stay last. Its line break stands
    // unescaped inside a text, which strict JSON does not allow, yet the reply is read and the
    // break stays in the value.
    EXPECT_EQ(model.statue(), QStringLiteral("已\n确认"));

    // Numbers where texts are due read as their texts, texts where numbers are due as numbers.
    ASSERT_EQ(model.parseReply(R"({"success":1,"data":{"site":"ha","base_price":"12.5","first_name":7,"last_name":8,
        "flight_no":9,"phone":13800138000,"extras_arr":[{"title":5,"quantity":"3","price":"x"}]}})"),
        0);
    EXPECT_FLOAT_EQ(model.totalPriceDol(), 12.5f);
    EXPECT_EQ(model.customerName(), QStringLiteral("7 8"));
    EXPECT_EQ(model.flightInfo().flightNo(), QStringLiteral("9"));
    EXPECT_EQ(model.flightInfo().arriveTime(), QStringLiteral(":"));
    // This number is larger than a 32-bit integer can hold (about 2.1 billion), so it must be
    // converted at full width and written without an exponent to give all eleven digits.
    EXPECT_EQ(model.customerInfo().phone(), QStringLiteral("13800138000"));
    ASSERT_EQ(model.localOptions().size(), 1);
    EXPECT_EQ(model.localOptions()[0].name(), QStringLiteral("5"));
    EXPECT_EQ(model.localOptions()[0].quantity(), 3);
    // "x" is no number and reads as 0, while the quantity "3" beside it reads as 3. One bad field
    // does not drop the option.
    EXPECT_FLOAT_EQ(model.localOptions()[0].price(), 0.f);
}

TEST_F(OrderWDetailsTest, ParseCarInfoGivesThePreviewANewCar)
{
    auto preview = previewOf("ha");
    OrderWDetails::parseCarInfo(
        QVariantMap{{"car_name", "Toyota Corolla"}, {"car_door", 4}, {"car_model", "Corolla"}, {"automatic", "自动挡"},
            {"seat", "5"}, {"trunk_big", 2}, {"trunk_small", QVariant::fromValue(nullptr)}},
        preview.get());
    const auto car = preview->carInfo();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), QVariant(QStringLiteral("Toyota Corolla")));
    EXPECT_EQ(car->doors().toInt(), 4);
    EXPECT_EQ(car->model(), QVariant(QStringLiteral("Corolla")));
    EXPECT_EQ(car->transmission(), QVariant(QStringLiteral("自动挡")));
    EXPECT_EQ(car->seat(), QVariant(QStringLiteral("5")));
    EXPECT_EQ(car->trunkB().toInt(), 2);
    // A variant holding nullptr counts as valid in Qt, so parseCarInfo() has to turn it into an
    // invalid one for this to hold. Code that asks isValid() can then treat a null like a missing
    // value.
    EXPECT_FALSE(car->trunkS().isValid());
    // There is nothing to check afterwards: the call passes if it returns without touching the
    // null preview.
    OrderWDetails::parseCarInfo(QVariantMap(), nullptr);
}
