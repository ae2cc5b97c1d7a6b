/*
 * Tests the booking preview: which page a site's request goes to, how the reply fills the model,
 * its car and its two lists of extras, and how the chosen extras go back as query values. The
 * model's site picks the page for loading(), and an accepted reply then overwrites it, so one
 * reply can change where the next request goes. Counter extras survive a reply that brings none,
 * while prepaid extras and plain fields are replaced. Most tests call parseReply directly; those
 * that check requests use a loopback server and a recording delegate.
 */
#include "overseas/models/OrderPreviewWModel.h"

#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/model/RequestAssist.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

// A "ct" preview with every field, two counter extras (one not an object), the three prepaid
// extras and tips with one entry that is no tip.
const QByteArray kCtPreview = R"({"success":true,"driver_age":"35","data":{"site":"ct","status":"可预订",
 "on_request":"0","region":"10158","pickup":10111,"dropoff":"10112","from_date_0":"2013-12-20","from_date_1":"10:00",
 "to_date_0":"2013-12-27","to_date_1":"18:30","user":"u1","region_cn":"美国","pickup_en":"Los Angeles Airport",
 "dropoff_en":"San Francisco Downtown","from_cn_week":"周五","to_cn_week":"周五","dropoff_region_cn":"美国",
 "pickup_address":"9020 Aviation Blvd","dropoff_address":null,"pickup_address_0":"洛杉矶机场",
 "dropoff_address_0":"旧金山市区","at_airport":1,"requirements":"<p>年满25岁</p>","exchange_rate":"6.2",
 "extras_currency":"USD","one_way":"35","one_way_charge_rmb":"217","city_cn":"洛杉矶","dropoff_city_cn":"旧金山",
 "fuel_policy_tips":{"title":"满油取还","content":"还车前加满"},"cdw_excess_tips":[],
 "reference":{"datetime":"2013-12-01 08:00:00","url":"http://ct.example/q/1","id":4711},
 "car_name":"Ford Focus","base_price_rmb":"1288","base_price":"207.74","days":7,"id":"345","car_image_local":"3_1.jpg",
 "extras_arr":[{"type":"text","title":"附加驾驶员","currency":"USD","price":"13.5","name":"101.EQP","available":"2"},
  "GPS",{"type":"number","title":"儿童座椅","currency":"USD","price":9,"name":"102.CST","available":1}],
 "quxiao":{"id":51,"title":"免费取消","price":"30.5","price_usd":"4.92"},"zifu":{"id":"52","title":"自付额"},
 "mianpeixian":{"id":53,"title":"免赔险","price":120,"price_usd":19.35},
 "tips":[{"flag":1,"msg":"请携带驾照"},"x",{"flag":"3","msg":"提前到店"}]}})";

// Builds a small "ha" preview. The argument is spliced in behind the last field, so it must be
// empty or start with its own comma.
QByteArray haPreview(const char* reference)
{
    return QByteArray(R"({"success":true,"data":{"site":"ha","pickup_en":"Sydney Airport")") + reference + "}}";
}

class OrderPreviewWModelTest : public ServiceModelTest<>
{
protected:
    OrderPreviewWModelTest()
        : ServiceModelTest({"host.overseas"})
    {
    }
    void waitForAnswers(size_t count)
    {
        ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() >= count; }, 10000));
    }

    // The tests build their models as locals, which go before this member does, so the delegate
    // they point to is still there when they are destroyed.
    RecordingModelDelegate delegate;
};

} // namespace

TEST_F(OrderPreviewWModelTest, AsksTheSitesPageWithTheCommonParametersFirst)
{
    // The "ct" preview has no reference, which a "ha" preview needs.
    const struct {
        const char* site;
        const char* path;
        int result;
    } cases[] = {{"tj", "/mobile/book_tj.php", 0}, {"ha", "/mobile/book_ha.php", 1}, {"ct", "/mobile/book_ct.php", 0},
        {"zx", "/mobile/book_ct.php", 0}, {"", "/mobile/book_ct.php", 0}};
    // Built from RequestAssist's own parameters, so the test holds whatever they are; only clid
    // and id are spelled out.
    QSet<QString> expected;
    for (const auto& [key, value] : QUrlQuery(RequestAssist::defaultURLParameter()).queryItems(QUrl::FullyDecoded))
        expected.insert(key + QLatin1Char('=') + value);
    expected += QSet<QString>{"clid=12", "id=345"};
    for (const auto& c : cases) {
        // All five rounds serve the same "ct" preview, so a differing result comes from the site
        // the model was built with. An unknown site and an empty one both go to the "ct" page.
        server.route(QString::fromLatin1(c.path), LoopbackResponse::json(kCtPreview));
        OrderPreviewWModel model(12, 345, QString::fromLatin1(c.site), &delegate);
        model.setRequestCode(1);
        model.loading();
        // The delegate is shared by all rounds, so the wait is for one answer more than it already
        // holds. This relies on the answer coming after loading() has returned, which holds here
        // because a request is really sent.
        waitForAnswers(delegate.answers.size() + 1);
        const RecordedRequest request = server.lastRequest();
        EXPECT_EQ(request.method, "GET") << c.site;
        EXPECT_EQ(request.path, QString::fromLatin1(c.path)) << c.site;
        EXPECT_TRUE(request.rawQuery.startsWith("terminal_type=")) << request.rawQuery.toStdString();
        // clid and id come last and in this order; the set comparison below cannot see the order.
        EXPECT_TRUE(request.rawQuery.endsWith("&clid=12&id=345")) << request.rawQuery.toStdString();
        EXPECT_EQ(request.queryPairs(), expected) << c.site;
        // The request code set on the model comes back with the answer, so a delegate can tell its
        // requests apart.
        EXPECT_EQ(delegate.answers.back().requestCode, 1);
        EXPECT_EQ(delegate.answers.back().resultCode, c.result) << c.site;
        EXPECT_EQ(delegate.answers.back().data, &model);
    }
}

TEST_F(OrderPreviewWModelTest, WithoutACarItAnswersMinusOneAtOnceAndSendsNothing)
{
    OrderPreviewWModel plain;
    // The default constructor takes no delegate, so it is set by hand; without it the answer could
    // not be recorded.
    plain.setDelegate(&delegate);
    OrderPreviewWModel noClid(-1, 345, QStringLiteral("tj"), &delegate);
    OrderPreviewWModel noCar(12, -1, QStringLiteral("tj"), &delegate);
    EXPECT_EQ(plain.clid(), -1);
    EXPECT_EQ(plain.carId(), -1);
    EXPECT_TRUE(plain.site().isNull());
    // One model lacks both ids, one the clid and one the car id: either gap is enough to stop the
    // request.
    for (OrderPreviewWModel* model : {&plain, &noClid, &noCar}) {
        const size_t before = delegate.answers.size();
        model->loading();
        // Told before the event loop runs.
        ASSERT_EQ(delegate.answers.size(), before + 1);
        EXPECT_EQ(delegate.answers.back().resultCode, -1);
        EXPECT_EQ(delegate.answers.back().data, model);
    }
    // A count of zero means something only once the server has caught up, so the barrier comes
    // first.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(delegate.answers.size(), 3u);
}

TEST_F(OrderPreviewWModelTest, ReadsEveryFieldOfAPreview)
{
    // The model starts with the unknown site "zx" so that the "ct" checked below can only have
    // come from the reply.
    OrderPreviewWModel model(12, 345, QStringLiteral("zx"), nullptr);
    ASSERT_EQ(model.parseReply(kCtPreview), 0);
    EXPECT_TRUE(model.success());
    EXPECT_EQ(model.site(), QStringLiteral("ct"));
    // The nested reference belongs to the ct fields further down; its id 4711 does not become the
    // order id.
    EXPECT_TRUE(model.orderId().isEmpty());
    EXPECT_EQ(model.requestDescribe(), QStringLiteral("可预订"));
    // on_request is the text "0", which must read as no although the text is not empty.
    EXPECT_FALSE(model.isRequest());
    EXPECT_EQ(model.regionCode(), 10158);
    // pickup comes as a number and dropoff as a text; both end up as integers.
    EXPECT_EQ(model.pickupCode(), 10111);
    EXPECT_EQ(model.dropoffCode(), 10112);
    EXPECT_EQ(model.fromDate(), QStringLiteral("2013-12-20"));
    EXPECT_EQ(model.fromTime(), QStringLiteral("10:00"));
    EXPECT_EQ(model.toDate(), QStringLiteral("2013-12-27"));
    EXPECT_EQ(model.toTime(), QStringLiteral("18:30"));
    // driver_age stands beside "data" in the reply, not inside it, so it has to be read from the
    // outer object.
    EXPECT_EQ(model.driverAge(), 35);
    EXPECT_EQ(model.user(), QStringLiteral("u1"));
    EXPECT_EQ(model.regionName(), QStringLiteral("美国"));
    EXPECT_EQ(model.pickupName(), QStringLiteral("Los Angeles Airport"));
    EXPECT_EQ(model.dropoffName(), QStringLiteral("San Francisco Downtown"));
    EXPECT_EQ(model.fromWeek(), QStringLiteral("周五"));
    EXPECT_EQ(model.country(), QStringLiteral("美国"));
    EXPECT_EQ(model.pickupAdd(), QStringLiteral("9020 Aviation Blvd"));
    // A null address gives a null string, not the word "null".
    EXPECT_TRUE(model.dropoffAdd().isNull());
    EXPECT_EQ(model.pickupAddAdded(), QStringLiteral("洛杉矶机场"));
    EXPECT_EQ(model.dropoffAddAdded(), QStringLiteral("旧金山市区"));
    EXPECT_TRUE(model.isAtAirport());
    EXPECT_EQ(model.requirement(), QStringLiteral("<p>年满25岁</p>"));
    EXPECT_DOUBLE_EQ(model.rate(), 6.2);
    EXPECT_EQ(model.currency(), QStringLiteral("USD"));
    // The one-way charge becomes an integer, while its rmb counterpart on the next line stays the
    // text of the reply.
    EXPECT_EQ(model.oneWay(), 35);
    EXPECT_EQ(model.oneWay_charge_rmb(), QStringLiteral("217"));
    EXPECT_EQ(model.cityCn(), QStringLiteral("洛杉矶"));
    EXPECT_EQ(model.dropoffCitycn(), QStringLiteral("旧金山"));
    EXPECT_EQ(model.fuelPolicyTips().value(QStringLiteral("title")).toString(), QStringLiteral("满油取还"));
    // The reply has an empty list where a dictionary belongs; it reads as no tips.
    EXPECT_TRUE(model.cdwExcessTips().isEmpty());
    EXPECT_EQ(model.ctDatetime(), QStringLiteral("2013-12-01 08:00:00"));
    EXPECT_EQ(model.ctUrl(), QStringLiteral("http://ct.example/q/1"));
    EXPECT_EQ(model.ctCarId(), QStringLiteral("4711"));
    // The car's keys lie in the same dictionary as the booking's, so the car record is filled from
    // "data" itself.
    ASSERT_NE(model.carInfo(), nullptr);
    EXPECT_EQ(CarInfoWModel::text(model.carInfo()->name()), QStringLiteral("Ford Focus"));
    EXPECT_EQ(model.carInfo()->days(), 7);
    EXPECT_EQ(model.carInfo()->carId(), 345);

    // The tips box gets the tip objects only.
    ASSERT_EQ(model.ctTips().size(), 2);
    EXPECT_EQ(model.ctTips().at(1).toMap().value(QStringLiteral("msg")).toString(), QStringLiteral("提前到店"));

    // The bare "GPS" between the two objects is skipped, which puts the child seat at index 1.
    ASSERT_EQ(model.localPays().size(), 2);
    const ExtraLocalPay& seat = *model.localPays().at(1);
    EXPECT_EQ(seat.type(), QStringLiteral("number"));
    EXPECT_EQ(seat.title(), QStringLiteral("儿童座椅"));
    EXPECT_EQ(seat.currency(), QStringLiteral("USD"));
    // The price is the number 9 in yuan-style units, so it equals 900 in the hundredths that
    // fromFen takes.
    EXPECT_EQ(seat.price(), Amount::fromFen(900));
    // For "ct" the id of a counter extra is taken from "name"; this entry has no "id" at all.
    EXPECT_EQ(seat.extraId(), QStringLiteral("102.CST"));
    EXPECT_EQ(seat.available(), 1);
    EXPECT_EQ(seat.site(), QStringLiteral("ct"));

    // These come from three separate keys of the reply, not from a list: quxiao, zifu and
    // mianpeixian, in that order.
    ASSERT_EQ(model.orderPays().size(), 3);
    const ExtraOrderPay& cancel = *model.orderPays().at(0);
    // The id is an integer here whether the reply has the number 51 or, as for the next extra, the
    // text "52".
    EXPECT_EQ(cancel.extraId(), 51);
    EXPECT_EQ(cancel.title(), QStringLiteral("免费取消"));
    EXPECT_EQ(cancel.price_rmb(), Amount::fromYuan(30.5));
    EXPECT_EQ(cancel.price_dol(), Amount::fromYuan(4.92));
    EXPECT_EQ(model.orderPays().at(1)->extraId(), 52);
    EXPECT_EQ(model.orderPays().at(2)->title(), QStringLiteral("免赔险"));
}

TEST_F(OrderPreviewWModelTest, AnswersByTheEnvelopeAndKeepsTheRecordOnRefusals)
{
    // The envelope rules differ from the car search: a missing success key is accepted here,
    // missing data is refused, and a body that cannot be parsed gives 1 instead of -1.
    const struct {
        const char* name;
        QByteArray body;
        int result;
        bool filled; // the good preview was replaced
    } cases[] = {
        {"no success key", R"({"data":{"site":"tj","user":"new"}})", 0, true},
        {"success false", R"({"success":false,"text":"没有这辆车","data":{"site":"tj","user":"new"}})", 1, false},
        {"success 0 as text", R"({"success":"0","data":{"site":"tj","user":"new"}})", 1, false},
        {"data a text", R"({"success":true,"data":"busy"})", 1, false},
        {"data a list", R"({"success":true,"data":[{"site":"tj"}]})", 1, false},
        {"data missing", R"({"success":true})", 1, false},
        {"html", "<html><body>502 Bad Gateway</body></html>", 1, false},
        {"truncated", QByteArray(kCtPreview).left(200), 1, false},
        {"a list", "[1,2]", 1, false},
        {"empty", "", 1, false},
        {"line breaks between tokens",
            "{\n  \"success\": true,\r\n  \"data\": {\"site\": \"tj\", \"user\": \"new\"}\n}\n", 0, true},
    };
    for (const auto& c : cases) {
        OrderPreviewWModel model(12, 345, QStringLiteral("ct"), nullptr);
        // A good preview goes in first, so "u1" afterwards shows a refused reply that changed
        // nothing and "new" an accepted one.
        ASSERT_EQ(model.parseReply(kCtPreview), 0);
        EXPECT_EQ(model.parseReply(c.body), c.result) << c.name;
        EXPECT_EQ(model.success(), c.result == 0) << c.name;
        EXPECT_EQ(model.user(), c.filled ? QStringLiteral("new") : QStringLiteral("u1")) << c.name;
        // This holds for accepted replies as well, since none of them brings counter extras and
        // the old two then stay.
        EXPECT_EQ(model.localPays().size(), 2) << c.name;
    }
}

TEST_F(OrderPreviewWModelTest, ALineBreakInsideATextStaysAsLek)
{
    OrderPreviewWModel model(12, 345, QStringLiteral("tj"), nullptr);
    // The reply has a raw CR LF inside a text and a plain LF between two keys. JSON forbids raw
    // line breaks inside strings, so they have to be replaced before parsing: the pair becomes a
    // single [LEK], and the break between the keys leaves no trace.
    ASSERT_EQ(
        model.parseReply("{\"success\":true,\"data\":{\"requirements\":\"年满25岁\r\n持有驾照\",\n\"site\":\"tj\"}}"),
        0);
    EXPECT_EQ(model.requirement(), QStringLiteral("年满25岁[LEK]持有驾照"));
}

TEST_F(OrderPreviewWModelTest, AHaPreviewNeedsItsReferenceButIsReadAllTheSame)
{
    // A null, an empty text, a missing key and a list all count as no reference.
    const struct {
        const char* reference;
        int result;
    } cases[] = {{R"(,"reference_no":"HA-889")", 0}, {R"(,"reference_no":null)", 1}, {R"(,"reference_no":"")", 1},
        {"", 1}, {R"(,"reference_no":[])", 1}};
    for (const auto& c : cases) {
        OrderPreviewWModel model(12, 345, QStringLiteral("ha"), nullptr);
        EXPECT_EQ(model.parseReply(haPreview(c.reference)), c.result) << c.reference;
        EXPECT_EQ(model.success(), c.result == 0) << c.reference;
        EXPECT_EQ(model.orderId(), c.result == 0 ? QStringLiteral("HA-889") : QString()) << c.reference;
        // Result 1 does not mean an untouched record here: the fields are read before the
        // reference is found missing. That differs from a refused envelope, which keeps the old
        // preview.
        EXPECT_EQ(model.pickupName(), QStringLiteral("Sydney Airport")) << c.reference;
        EXPECT_EQ(model.site(), QStringLiteral("ha")) << c.reference;
    }
    // The reference is the asked site's rule: a "tj" preview is not held to it.
    OrderPreviewWModel tj(12, 345, QStringLiteral("tj"), nullptr);
    // The reply calls itself "ha" and has no reference, yet it passes because the model asked for
    // "tj".
    EXPECT_EQ(tj.parseReply(haPreview("")), 0);
}

TEST_F(OrderPreviewWModelTest, ARetryReplacesTheFieldsAndTheExtras)
{
    OrderPreviewWModel model(12, 345, QStringLiteral("ct"), &delegate);
    server.enqueue(OrderPreviewWModel::sitePage(QStringLiteral("ct")), LoopbackResponse::json(kCtPreview));
    server.enqueue(OrderPreviewWModel::sitePage(QStringLiteral("ct")), LoopbackResponse::dropped());
    // No site, no counter extras and no prepaid ones.
    server.enqueue(OrderPreviewWModel::sitePage(QStringLiteral("ct")),
        LoopbackResponse::json(R"({"success":true,"data":{"user":"u2","quxiao":null,"mianpeixian":[],"tips":null}})"));
    // The third reply has no site, which leaves the model without one, so the fourth request goes
    // to the page for an empty site. That page is the "ct" page again, and the reply joins the
    // same queue.
    server.enqueue(OrderPreviewWModel::sitePage(QString()),
        LoopbackResponse::json(R"({"success":true,"data":{"site":"tj","extras_arr":[{"id":"9","name":"GPS"}]}})"));
    const int expected[] = {0, -1, 0, 0};
    for (size_t i = 0; i < std::size(expected); ++i) {
        model.loading();
        // Each round ends before the next load, so the queued replies meet the expected codes in
        // order.
        waitForAnswers(i + 1);
        EXPECT_EQ(delegate.answers[i].resultCode, expected[i]) << i;
        if (i == 1) {
            // A failed transfer leaves the preview as it was.
            EXPECT_EQ(model.site(), QStringLiteral("ct"));
            // All three prepaid extras of the first reply are still there, so nothing is cleared
            // when a request starts.
            EXPECT_EQ(model.orderPays().size(), 3);
        }
    }
    // All four requests count for one page, the last one through the fallback for an empty site.
    EXPECT_EQ(server.requestCount(OrderPreviewWModel::sitePage(QStringLiteral("ct"))), 4);
    EXPECT_EQ(model.site(), QStringLiteral("tj"));
    // The third reply set the user to "u2" and the fourth has none, so an accepted reply clears
    // what it does not bring.
    EXPECT_TRUE(model.user().isNull());
    EXPECT_TRUE(model.orderPays().isEmpty());
    EXPECT_TRUE(model.ctTips().isEmpty());
    EXPECT_TRUE(model.pickupName().isNull());
    // This reply does bring a list, so its one extra replaces the two that were kept since the
    // first reply.
    ASSERT_EQ(model.localPays().size(), 1);
    // The site is now "tj", where an extra's id comes from "id" and its title from "name"; under
    // "ct" the id would have been "GPS".
    EXPECT_EQ(model.localPays().at(0)->extraId(), QStringLiteral("9"));
    EXPECT_EQ(model.localPays().at(0)->title(), QStringLiteral("GPS"));
}

TEST_F(OrderPreviewWModelTest, AReplyWithoutExtrasKeepsTheCounterExtras)
{
    OrderPreviewWModel model(12, 345, QStringLiteral("ct"), nullptr);
    ASSERT_EQ(model.parseReply(kCtPreview), 0);
    // The count is the user's choice and is not in the reply. Finding 2 again after each parse
    // shows that the extras were left alone, not rebuilt.
    model.localPays().at(0)->setValue(2);
    // Missing, null and empty all mean "no news" for counter extras. Prepaid extras work the other
    // way round: a reply without them empties the list.
    for (const char* extras : {"", R"(,"extras_arr":null)", R"(,"extras_arr":[])"}) {
        ASSERT_EQ(model.parseReply(QByteArray(R"({"success":true,"data":{"site":"ct")") + extras + "}}"), 0);
        ASSERT_EQ(model.localPays().size(), 2) << extras;
        EXPECT_EQ(model.localPays().at(0)->value(), 2) << extras;
    }
}

TEST_F(OrderPreviewWModelTest, PrepaidExtrasComeFromObjectsOnly)
{
    // Lists, texts and numbers never make an extra. An empty object does for quxiao and zifu, but
    // not for mianpeixian, which needs something in it.
    const struct {
        const char* data;
        int count;
    } cases[] = {{R"("mianpeixian":{})", 0}, {R"("mianpeixian":[])", 0}, {R"("mianpeixian":[{"id":1}])", 0},
        {R"("quxiao":"x","zifu":7)", 0}, {R"("quxiao":{})", 1}, {R"("zifu":{},"quxiao":{"id":3})", 2}};
    for (const auto& c : cases) {
        OrderPreviewWModel model(12, 345, QStringLiteral("ct"), nullptr);
        ASSERT_EQ(model.parseReply(QByteArray(R"({"success":true,"data":{)") + c.data + "}}"), 0) << c.data;
        EXPECT_EQ(model.orderPays().size(), c.count) << c.data;
    }
    OrderPreviewWModel model(12, 345, QStringLiteral("ct"), nullptr);
    ASSERT_EQ(model.parseReply(R"({"success":true,"data":{"zifu":{},"quxiao":{"id":3}}})"), 0);
    // "quxiao" first, whatever the reply's order; an empty one is an extra of id 0 whose price
    // cannot be read: never free.
    EXPECT_EQ(model.orderPays().at(0)->extraId(), 3);
    EXPECT_EQ(model.orderPays().at(1)->extraId(), 0);
    EXPECT_TRUE(model.orderPays().at(1)->title().isNull());
    // A price that is missing is marked unreadable instead of being taken as 0, so callers must
    // ask isReadable() before they treat it as an amount.
    EXPECT_FALSE(model.orderPays().at(1)->price_rmb().isReadable());
}

TEST_F(OrderPreviewWModelTest, ExtrasAreReadAndSentByTheirSitesKeys)
{
    // One dictionary carries the keys of both sites with different values, so each result shows
    // which key was read.
    const QVariantMap tjPrepaid{{"id", 7}, {"name", "取消险"}, {"title", "x"}, {"total_price_rmb", "88.5"},
        {"price", 1}, {"price_usd", "14.27"}};
    ExtraOrderPay tj;
    tj.parseFromDict(tjPrepaid, QStringLiteral("tj"));
    tj.setValue(1);
    EXPECT_EQ(tj.title(), QStringLiteral("取消险"));
    EXPECT_EQ(tj.price_rmb(), Amount::fromYuan(88.5));
    // For "tj" the dollar price is 0 although price_usd is present: that key is not read for this
    // site.
    EXPECT_EQ(tj.price_dol(), Amount::fromYuan(0));
    // The site also decides the query key: id 7 goes out as extras[7] for "tj" and as opt_7 for
    // "ha".
    EXPECT_EQ(tj.obtainQueryDictionary(), (QVariantMap{{"extras[7]", 1}}));
    ExtraOrderPay ha;
    ha.parseFromDict(tjPrepaid, QStringLiteral("ha"));
    ha.setValue(1);
    EXPECT_EQ(ha.title(), QStringLiteral("x"));
    EXPECT_EQ(ha.price_rmb(), Amount::fromYuan(1));
    EXPECT_EQ(ha.price_dol(), Amount::fromYuan(14.27));
    EXPECT_EQ(ha.obtainQueryDictionary(), (QVariantMap{{"opt_7", 1}}));
    // Anything but a dictionary leaves the record as it was.
    ha.parseFromDict(QVariantList{tjPrepaid}, QStringLiteral("tj"));
    // The call passed "tj", but its data was a list, so not even the site was taken over.
    EXPECT_EQ(ha.site(), QStringLiteral("ha"));

    const QVariantMap counter{{"id", "4"}, {"name", "101.EQP"}, {"title", "附加驾驶员"}, {"price", "13.5"}};
    ExtraLocalPay ct;
    ct.parseFromDict(counter, QStringLiteral("ct"));
    ct.setValue(2);
    // For "ct" the name itself is the query key, without any wrapping; the id "4" is not used.
    EXPECT_EQ(ct.obtainQueryDictionary(), (QVariantMap{{"101.EQP", 2}}));
    ExtraLocalPay tjCounter;
    tjCounter.parseFromDict(counter, QStringLiteral("tj"));
    EXPECT_EQ(tjCounter.title(), QStringLiteral("101.EQP"));
    // No count was set on this one, so it goes out as 0. The key uses the id, as it does for the
    // prepaid extras of "tj".
    EXPECT_EQ(tjCounter.obtainQueryDictionary(), (QVariantMap{{"extras[4]", 0}}));
}

TEST_F(OrderPreviewWModelTest, TheQueryArrayListsCounterExtrasFirst)
{
    OrderPreviewWModel model(12, 345, QStringLiteral("ct"), nullptr);
    ASSERT_EQ(model.parseReply(kCtPreview), 0);
    model.localPays().at(0)->setValue(1);
    model.orderPays().at(2)->setValue(1);
    // Each extra is an entry of its own, and those not chosen stay in with 0: five entries for two
    // chosen extras. Index 2 of the prepaid list is mianpeixian, hence opt_53 with 1.
    const QVariantList expected{QVariantMap{{"101.EQP", 1}}, QVariantMap{{"102.CST", 0}}, QVariantMap{{"opt_51", 0}},
        QVariantMap{{"opt_52", 0}}, QVariantMap{{"opt_53", 1}}};
    EXPECT_EQ(model.obtainQueryArray(), expected);
}
