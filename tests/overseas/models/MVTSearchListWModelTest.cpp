/*
 * Tests the car search model and the car records it builds. Some tests run loading() against a
 * loopback server and check the request, the delegate's answers and the cars kept afterwards;
 * others call parseReply or the car readers directly. Result codes run through both: 0 replaces
 * the cars, while 1 (a refusal) and -1 (no usable reply) leave the last ones in place. Image
 * addresses are built on the server's base address, so even the tests that send nothing use the
 * fixture.
 */
#include "overseas/models/MVTSearchListWModel.h"

#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/foundation/ValueText.h"
#include "core/model/RequestAssist.h"
#include "platform/net/HttpRequest.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

// Two cars: the first with a price as text, a fuel rule, offers and pictures; the second with
// numbers, a null model, no fuel rule and an empty offer list.
const QByteArray kTwoCars = R"({"success":true,"data":{"car_count":"2","clid":880123,"car_list_arr":[
 {"id":"17","site":"tj","cartype":"CCAR","cartype_cn":"紧凑型","car_image_local":"3_1.jpg","seat":"5",
  "trunk_big":"1","trunk_small":"2","base_price":"190.00","base_price_rmb":"1000","transmission":"自动档",
  "air_conditioner":1,"supplier":"TourJet","supplier_image_local":"tj.png","status":"1","on_request":"0",
  "car_name":"Toyota Corolla","car_model":"Compact","car_door":"4","days":5,"unit_price_rmb":299.9,
  "fuel_policy_tips":{"title":"满油取还","content":"…"},"special_offer_text":"优惠",
  "special_offer_arr":[{"special_offer":"免费增加一名驾驶员"}],"payment_type":"partpaid","deposit":"38.00",
  "deposit_rmb":"200","deposit_currency":"USD","arrival_pay":"152.00","arrival_pay_rmb":"800",
  "arrival_pay_currency":"USD"},
 7,
 {"id":18.9,"site":"ha","seat":7,"base_price_rmb":1000,"car_model":null,"air_conditioner":"0",
  "special_offer_arr":[],"transmission":null,"days":"3天","unit_price_rmb":"500.99","car_name":"Chrysler Town & Country"}
]}})";

class MVTSearchListWModelTest : public ServiceModelTest<>
{
protected:
    MVTSearchListWModelTest()
        : ServiceModelTest({"host.overseas"})
    {
    }

    static MVTSearchListWModel* newModel(MVTModelDelegate* delegate, const QString& dropoff = QStringLiteral("x"))
    {
        // Pick-up region, city and place come first, then the same three for the drop-off, then
        // the two times. Each time is one text that the model splits at the space: "2013-05-01
        // 10:00" goes out as from_date_0=2013-05-01 and from_date_1=10:00.
        return new MVTSearchListWModel(QStringLiteral("10158"), QStringLiteral("101"), QStringLiteral("1011"),
            QStringLiteral("10158"), QStringLiteral("102"), dropoff, QStringLiteral("2013-05-01 10:00"),
            QStringLiteral("2013-05-06 18:30"), delegate);
    }
    void waitForAnswers(size_t count)
    {
        ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() >= count; }, 10000));
    }

    // Models are locals of the test bodies and are destroyed before this member, so their delegate
    // pointer does not outlast it.
    RecordingModelDelegate delegate;
};

TEST_F(MVTSearchListWModelTest, TheSearchGoesOutAsOneGetWithEveryValueEncoded)
{
    const std::unique_ptr<MVTSearchListWModel> model(newModel(&delegate, QStringLiteral("LAX (Airport), T/1")));
    server.route(MVTSearchListWModel::listPath(), LoopbackResponse::json(kTwoCars));
    model->loading();
    // Looked at before the wait, while the request is still under way.
    ASSERT_NE(model->requestAssist()->current(), nullptr);
    EXPECT_EQ(model->requestAssist()->current()->timeOutSeconds(), RequestAssist::kTimeOutSeconds);
    waitForAnswers(1);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, MVTSearchListWModel::listPath());
    // The common parameters first, then the search.
    EXPECT_TRUE(request.rawQuery.startsWith("terminal_type=")) << request.rawQuery.toStdString();
    // The space, brackets, comma and slash must all be escaped. The closing "&" in the pattern
    // pins the end of the value, so nothing unescaped can trail it.
    EXPECT_TRUE(request.rawQuery.contains("&dropoff=LAX%20%28Airport%29%2C%20T%2F1&"))
        << request.rawQuery.toStdString();
    // The common parameters are taken from RequestAssist instead of being spelled out, so a change
    // there does not break this test. Comparing sets ignores the order but still catches a missing
    // or an extra parameter.
    QSet<QString> expected;
    for (const auto& [key, value] : QUrlQuery(RequestAssist::defaultURLParameter()).queryItems(QUrl::FullyDecoded))
        expected.insert(key + QLatin1Char('=') + value);
    expected += QSet<QString>{"region=10158", "city=101", "pickup=1011", "dropoff_region=10158", "dropoff_city=102",
        "dropoff=LAX (Airport), T/1", "from_date_0=2013-05-01", "from_date_1=10:00", "to_date_0=2013-05-06",
        "to_date_1=18:30", "ct=1", "part=1"};
    EXPECT_EQ(request.queryPairs(), expected);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(delegate.answers[0].requestCode, 0);
    EXPECT_EQ(delegate.answers[0].data, model.get());
    EXPECT_EQ(model->clid(), 880123);
    // The reply gives the count as the text "2" and the clid as a number; both come out as
    // integers.
    EXPECT_EQ(model->carCount(), 2);
    // The reply's list has three entries, but the bare 7 between the cars is no object and is
    // skipped.
    EXPECT_EQ(model->data().size(), 2);
}

TEST_F(MVTSearchListWModelTest, RefusalsKeepTheLastCarsAndFailuresAnswerMinusOne)
{
    const std::unique_ptr<MVTSearchListWModel> model(newModel(&delegate));
    // The queued replies are served in this order, one for each loading() in the loop below.
    server.enqueue(MVTSearchListWModel::listPath(), LoopbackResponse::json(kTwoCars));
    server.enqueue(MVTSearchListWModel::listPath(), LoopbackResponse::json(R"({"success":false,"message":"忙"})"));
    server.enqueue(MVTSearchListWModel::listPath(), LoopbackResponse::text("<html>502 Bad Gateway</html>", 502));
    server.enqueue(MVTSearchListWModel::listPath(), LoopbackResponse::dropped());
    server.enqueue(MVTSearchListWModel::listPath(),
        LoopbackResponse::json(R"({"success":true,"data":{"clid":5,"car_list_arr":[]}})"));
    // A gateway's page is no refusal: the list failed to come, as when the connection drops.
    const int expected[] = {0, 1, -1, -1, 0};
    for (size_t i = 0; i < std::size(expected); ++i) {
        model->loading();
        // Waiting for answer i + 1 before the next round keeps the replies, the answers and the
        // expected codes on the same index.
        waitForAnswers(i + 1);
        EXPECT_EQ(delegate.answers[i].resultCode, expected[i]) << i;
        EXPECT_EQ(model->resultCode(), expected[i]) << i;
        // The cars of the first reply stay through the refusals and the failure.
        EXPECT_EQ(model->data().size(), i < 4 ? 2 : 0) << i;
    }
    // The last reply succeeds with an empty list, so it does replace the cars. It has no
    // car_count, which reads as 0.
    EXPECT_EQ(model->clid(), 5);
    EXPECT_EQ(model->carCount(), 0);
    EXPECT_EQ(server.requestCount(MVTSearchListWModel::listPath()), 5);
}

TEST_F(MVTSearchListWModelTest, NoAnswerReachesADelegateThatLeft)
{
    const std::unique_ptr<MVTSearchListWModel> model(newModel(&delegate));
    LoopbackResponse slow = LoopbackResponse::json(kTwoCars);
    // The delay keeps the reply back until clearDelegateAndCancel() has run. The spin below lasts
    // twice as long, so an answer that still got through would be recorded.
    slow.delayMs = 200;
    server.route(MVTSearchListWModel::listPath(), slow);
    model->loading();
    model->clearDelegateAndCancel();
    TestSupport::spin(400);
    EXPECT_TRUE(delegate.answers.empty());
}

TEST_F(MVTSearchListWModelTest, CarsKeepTheKindsTheReplyGaveThem)
{
    const std::unique_ptr<MVTSearchListWModel> model(newModel(nullptr));
    ASSERT_EQ(model->parseReply(kTwoCars), 0);
    ASSERT_EQ(model->data().size(), 2);
    const CarInfoWModel& first = *model->data().at(0);
    const CarInfoWModel& second = *model->data().at(1);
    EXPECT_EQ(first.carId(), 17);
    // A price keeps the type it had in the reply: the text "1000" stays a string and the number
    // 1000 stays a number. Code that needs it for display goes through text(), which gives "1000"
    // for the number too.
    EXPECT_EQ(first.price_rmb().typeId(), QMetaType::QString);
    EXPECT_TRUE(ValueText::isNumber(second.price_rmb()));
    EXPECT_EQ(CarInfoWModel::text(second.price_rmb()), QStringLiteral("1000"));
    EXPECT_EQ(CarInfoWModel::text(second.seat()), QStringLiteral("7"));
    EXPECT_EQ(CarInfoWModel::text(first.fuelPolicyTitle()), QStringLiteral("满油取还"));
    // A key that is absent gives an invalid value, not an empty text, and so does a JSON null, as
    // the model and transmission of the second car show.
    EXPECT_FALSE(second.fuelPolicyTitle().isValid());
    EXPECT_EQ(CarInfoWModel::text(first.model()), QStringLiteral("Compact"));
    EXPECT_FALSE(second.model().isValid());
    EXPECT_FALSE(second.transmission().isValid());
    EXPECT_TRUE(second.special_offer_arr().isEmpty());
    EXPECT_EQ(first.special_offer_arr().size(), 1);
    EXPECT_TRUE(first.hasConditioner());
    // This car's flag is the text "0", so the value is read as a number; a test for a non-empty
    // text would say yes.
    EXPECT_FALSE(second.hasConditioner());
    // The id 18.9 is cut to 18, not rounded to 19.
    EXPECT_EQ(second.carId(), 18);
    // The days came as "3天"; the leading digits count and the rest is dropped.
    EXPECT_EQ(second.days(), 3);
    // Amounts are compared in fen: the number 299.9 is 29990 and the text "500.99" is 50099, so
    // neither form may lose a fen.
    EXPECT_EQ(first.dayPrice_rmb(), Amount::fromFen(29990));
    EXPECT_EQ(second.dayPrice_rmb(), Amount::fromFen(50099));
    // The reply holds bare file names. Car pictures are looked up under the small folder, supplier
    // pictures under the big one.
    EXPECT_EQ(CarInfoWModel::text(first.imageUrl()), server.baseUrl() + QStringLiteral("/upimg/small/3_1.jpg"));
    EXPECT_EQ(
        CarInfoWModel::text(first.supplierImageUrLocal()), server.baseUrl() + QStringLiteral("/upimg/big/tj.png"));
    // Without a picture name there is no address at all, instead of one that ends at the folder.
    EXPECT_FALSE(second.imageUrl().isValid());
    // The list reader leaves the booking's two pictures alone.
    EXPECT_FALSE(first.imageUrLocal().isValid());
    EXPECT_FALSE(first.supplierImageUrl().isValid());
    EXPECT_EQ(CarInfoWModel::text(first.isDeposit_rmb()), QStringLiteral("200"));
    EXPECT_EQ(CarInfoWModel::text(first.paymentType()), QStringLiteral("partpaid"));
}

TEST_F(MVTSearchListWModelTest, ThePreviewReaderAddsTheBookingPictures)
{
    const QVariantMap reply{{"success", true},
        {"data",
            QVariantMap{{"id", 9}, {"car_image_local", "a b?.jpg"}, {"supplier_image", "http://x/s.png"},
                {"base_price", 12.5}, {"days", 2}}}};
    CarInfoWModel car;
    // This reader takes the whole reply and finds the car under "data", whereas parseFromDict
    // below is given the inner dictionary itself.
    car.parseAsOrderCarInfo(reply);
    EXPECT_EQ(car.carId(), 9);
    // The file name is escaped before it joins the address: "a b?.jpg" becomes a%20b%3F.jpg. A raw
    // "?" would cut the path short and start a query.
    EXPECT_EQ(CarInfoWModel::text(car.imageUrl()), server.baseUrl() + QStringLiteral("/upimg/small/a%20b%3F.jpg"));
    EXPECT_EQ(car.imageUrLocal(), car.imageUrl());
    // supplier_image is already a full address and is passed on unchanged.
    EXPECT_EQ(CarInfoWModel::text(car.supplierImageUrl()), QStringLiteral("http://x/s.png"));
    EXPECT_TRUE(ValueText::isNumber(car.price_dol()));
    EXPECT_EQ(car.days(), 2);

    CarInfoWModel listed;
    // The same dictionary read as a list entry leaves both fields unset, so it is the reader and
    // not the data that decides.
    listed.parseFromDict(reply.value("data").toMap());
    EXPECT_FALSE(listed.imageUrLocal().isValid());
    EXPECT_FALSE(listed.supplierImageUrl().isValid());
}

TEST_F(MVTSearchListWModelTest, OddRepliesGiveDefinedResults)
{
    QByteArray many = R"({"success":true,"data":{"clid":1,"car_list_arr":[)";
    // The comma goes in front of each entry but the first, which keeps the large list valid JSON.
    for (int i = 0; i < 10000; ++i)
        many += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + R"(,"site":"ct"})";
    many += "]}}";
    struct Case {
        QByteArray body;
        int result;
        int cars; // after a reply of two cars
    };
    // A body that is not a JSON object gives -1, be it a page, a cut reply or a list at the top.
    // An object whose data is a text or a filled list gives 1. Empty, null or missing data is a
    // success without cars, and so is a car list that is no list. Among mixed entries only the
    // objects become cars.
    const Case cases[] = {
        {"<html><body>502 Bad Gateway</body></html>", -1, 2},
        {QByteArray(kTwoCars).left(300), -1, 2},
        {R"({"success":true,"data":[{"id":1}]})", 1, 2},
        {R"({"success":true,"data":"none"})", 1, 2},
        {R"({"success":true,"data":[]})", 0, 0},
        {R"({"success":true,"data":null})", 0, 0},
        {R"({"success":true})", 0, 0},
        {R"({"success":"1","data":{"car_list_arr":{"id":1}}})", 0, 0},
        {R"({"success":true,"data":{"car_list_arr":[null,"x",[1],{"id":4}]}})", 0, 1},
        {R"([{"success":true}])", -1, 2},
        {many, 0, 10000},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<MVTSearchListWModel> model(newModel(nullptr));
        // Starting from two cars tells the outcomes apart: 2 afterwards means they were kept, 0
        // that an empty result replaced them.
        ASSERT_EQ(model->parseReply(kTwoCars), 0);
        EXPECT_EQ(model->parseReply(c.body), c.result) << c.body.left(60).toStdString();
        EXPECT_EQ(model->data().size(), c.cars) << c.body.left(60).toStdString();
        // success() follows the latest reply, so a failed parse turns it off although the cars of
        // the good one remain.
        EXPECT_EQ(model->success(), c.result == 0);
    }
}

} // namespace
