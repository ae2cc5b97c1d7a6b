/*
 * Runs the order list, order details and phone check models against a loopback https server and
 * checks both directions of the exchange. The fixture's answer() scripts a reply, starts a load,
 * waits for the delegate to record the outcome and returns its result code: 0 for success, 1 for a
 * refusal or an unusable body, -1 for a dropped connection. The tests then read the model's
 * accessors and the last request the server recorded. The final test skips server and delegate and
 * parses a body directly.
 */
#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "orders/models/DaijiaOrderList.h"
#include "orders/models/OrderList.h"
#include "orders/models/Top1OrderDetails.h"
#include "orders/models/VerificationModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const QString kListPath = QStringLiteral("/orders/v120926/OrderList.php");
const QString kOlderOrderClientsDetailsPath = QStringLiteral("/orders/v120926/OrderDetails.php");
const QString kCheckPath = QStringLiteral("/mobile/order_phone_check.php");

// Three entries but two rows: the bare 7 is not an object and is left out. The null sts of the
// second row must give no colour rather than black.
const QByteArray kOlderOrderClientsRows = R"({"success":true,"data":[
    {"sn":"120926001","st":"2","stn":"已确认","cn":"速腾","cpn":"Velmora租车","ot":"自驾","rt":"2012-10-01 10:00",
     "ret":"2012-10-03 10:00","rs":"首都机场T3店","res":"国贸店","tp":"388.5","y":"2012","at":"2012-09-26",
     "sts":{"r":255,"g":0,"b":0}},
    {"sn":"120926002","sts":null}, 7]})";

// The older clients against one loopback server over https, orders and overseas hosts alike.
class OlderOrderClientsTest : public ServiceModelTest<>
{
protected:
    OlderOrderClientsTest()
        : ServiceModelTest({"host.orders", "host.overseasSecure"}, Scheme::Https)
    {
    }
    // The model's one answer to the reply, after its load.
    int answer(MVTModel& model, const QString& path, const LoopbackResponse& reply, const std::function<void()>& load)
    {
        // Route and delegate must be in place before load() runs, and older answers gone, or the
        // wait below would end at once on the answer of a previous call.
        server.route(path, reply);
        delegate.answers.clear();
        model.setDelegate(&delegate);
        model.setRequestCode(5);
        load();
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        EXPECT_EQ(delegate.answers.size(), 1u);
        // The expectations above don't stop the function, so an empty list has to be caught before
        // it is indexed. 99 matches no result the tests expect, so the caller fails too.
        if (delegate.answers.empty())
            return 99;
        EXPECT_EQ(delegate.answers[0].requestCode, 5);
        return delegate.answers[0].resultCode;
    }
    int listAnswer(const LoopbackResponse& reply)
    {
        return answer(list, kListPath, reply, [this] { list.load(); });
    }

    // Declared before the list, so it is destroyed after it, and the list never holds a pointer to
    // a dead delegate.
    RecordingModelDelegate delegate;
    OrderList list;
};
} // namespace

TEST_F(OlderOrderClientsTest, TheOrderListReadsItsRowsAndAnEmptyListClearsThem)
{
    ASSERT_EQ(listAnswer(LoopbackResponse::json(kOlderOrderClientsRows)), 0);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    // This list identifies the caller by imei and sends no mp.
    EXPECT_FALSE(request.hasQueryKey(QStringLiteral("mp")));
    EXPECT_TRUE(request.hasQueryKey(QStringLiteral("imei")));
    ASSERT_EQ(list.count(), 2);
    const OrderListItem* first = list.obtainItemAt(0);
    EXPECT_EQ(first->orderNo(), "120926001");
    EXPECT_EQ(first->statue(), 2);
    EXPECT_EQ(first->statueString(), QStringLiteral("已确认"));
    EXPECT_EQ(first->rentStoreName(), QStringLiteral("首都机场T3店"));
    EXPECT_EQ(first->returnStoreName(), QStringLiteral("国贸店"));
    EXPECT_EQ(first->carYear(), "2012");
    // The amount arrives as the text "388.5" and is read as a float here, unlike the Amount of
    // DaijiaOrderListItem.
    EXPECT_FLOAT_EQ(first->price(), 388.5f);
    ASSERT_TRUE(first->statueColor().has_value());
    EXPECT_EQ(*first->statueColor(), QColor(255, 0, 0));
    // The reply gives only r, g and b, so the colour must come out opaque.
    EXPECT_EQ(first->statueColor()->alphaF(), 1.0);
    EXPECT_FALSE(list.obtainItemAt(1)->statueColor().has_value());
    // Index 2 is where the skipped 7 would have been; past the end the list returns null.
    EXPECT_EQ(list.obtainItemAt(2), nullptr);

    const struct {
        const char* name;
        LoopbackResponse reply;
        int result;
    } cases[] = {
        {"empty data", LoopbackResponse::json(R"({"success":true,"data":[]})"), 0},
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"无订单"})"), 1},
        {"not JSON", LoopbackResponse::text("<html>502</html>", 502), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from two loaded rows, so a count of 0 afterwards proves that the reply
        // cleared them.
        ASSERT_EQ(listAnswer(LoopbackResponse::json(kOlderOrderClientsRows)), 0);
        EXPECT_EQ(listAnswer(c.reply), c.result);
        EXPECT_EQ(list.count(), 0);
        // Even the refusal's own text does not reach message() in this model.
        EXPECT_TRUE(list.message().isEmpty());
    }
    // A dropped connection stays distinguishable from a refusal: -1, not 1.
    EXPECT_EQ(listAnswer(LoopbackResponse::dropped()), -1);
}

TEST_F(OlderOrderClientsTest, TheDetailsAskForTheEncodedNumberAndDeriveTheirTexts)
{
    Top1OrderDetails details;
    // The number holds an ampersand, a space and a hash, each of which would break a query string
    // if it were sent raw.
    const QByteArray reply = R"({"success":true,"data":{"tp":"1288","sn":"A&B #1","rt":"2012-10-01 10:00",
        "rs":{"n":"首都机场T3店","add":"顺义区机场路"},"res":{"n":"国贸店"},"cn":"张伟","mo":"13800138000",
        "inf":{"rc":"北京","rec":"天津","bn":"大众","car":"速腾","g":"AT","lds":3,"day":[{"d":"10月1日"}]},
        "is_vlm":true,"vas":[{"n":"GPS导航仪","p":20}],"g":0,"pt":"1420"}})";
    ASSERT_EQ(answer(details, kOlderOrderClientsDetailsPath, LoopbackResponse::json(reply),
                  [&] { details.loading(QStringLiteral("A&B #1"), QStringLiteral("IMEI-1")); }),
        0);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.queryValue(QStringLiteral("sn")), QStringLiteral("A&B #1"));
    // A raw ampersand would end sn at "A" and turn the rest into another key.
    EXPECT_FALSE(request.hasQueryKey(QStringLiteral("B #1")));
    // The imei given to loading() is not the one that goes out.
    EXPECT_NE(request.queryValue(QStringLiteral("imei")), QStringLiteral("IMEI-1"));

    EXPECT_EQ(details.totalPrice(), 1288);
    EXPECT_EQ(details.orderN(), QStringLiteral("A&B #1"));
    EXPECT_EQ(details.rentPointName(), QStringLiteral("首都机场T3店"));
    EXPECT_EQ(details.rentPiontAdd(), QStringLiteral("顺义区机场路"));
    EXPECT_EQ(details.returnPointName(), QStringLiteral("国贸店"));
    EXPECT_EQ(details.returnCityName(), QStringLiteral("天津"));
    // lds is the number 3 in the reply and is handed out as text.
    EXPECT_EQ(details.lDays(), "3");
    EXPECT_EQ(details.day().size(), 1);
    // The next three texts are derived from codes: g "AT" inside inf gives the gearbox, the outer
    // g of 0 the gender, and pt "1420" the paper. The two keys named g must not be mixed up.
    EXPECT_EQ(details.stall(), QStringLiteral("自动档"));
    EXPECT_EQ(details.gender(), QStringLiteral("女士"));
    EXPECT_EQ(details.pt(), QStringLiteral("台胞证"));
    EXPECT_TRUE(details.is_vlm());
    // A vas that is a list fills vasAry() and leaves vas() and GPS() empty; the object form is
    // covered in the next test.
    EXPECT_EQ(details.vasAry().size(), 1);
    EXPECT_TRUE(details.vas().isEmpty());
    EXPECT_TRUE(details.GPS().isEmpty());
}

TEST_F(OlderOrderClientsTest, TheDetailsFallBackAndRefuse)
{
    // Missing codes fall back to the manual gearbox, the male form of address and "other paper". A
    // vas object passes its p on, so "20" becomes GPS(), and pt is understood as text ("43") or as
    // a number (123). Without success the derived texts stay empty and only the message is set.
    const struct {
        const char* name;
        QByteArray reply;
        int result;
        QString stall, gender, paper, gps, message;
    } cases[] = {
        {"keys missing", R"({"success":true,"data":{"sn":"1"}})", 0, "手动档", "先生", "其它证件", "", ""},
        {"store services", R"({"success":true,"data":{"is_vlm":false,"vas":{"p":"20"},"pt":"43","g":"1",
            "inf":{"g":"MT"}}})",
            0, "手动档", "先生", "二代身份证", "20", ""},
        {"no services", R"({"success":true,"data":{"vas":"","pt":123}})", 0, "手动档", "先生", "国际护照", "", ""},
        {"refused", R"({"success":false,"text":"订单不存在"})", 1, "", "", "", "", "订单不存在"},
        {"not JSON", "<html>502</html>", 1, "", "", "", "", "抱歉，返回数据异常！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, so the empty texts expected after a refusal can't be hidden
        // by values from an earlier success.
        Top1OrderDetails details;
        EXPECT_EQ(answer(details, kOlderOrderClientsDetailsPath, LoopbackResponse::json(c.reply),
                      [&] { details.loading(QStringLiteral("1"), QString()); }),
            c.result);
        EXPECT_EQ(details.stall(), c.stall);
        EXPECT_EQ(details.gender(), c.gender);
        EXPECT_EQ(details.pt(), c.paper);
        EXPECT_EQ(details.GPS(), c.gps);
        EXPECT_EQ(details.message(), c.message);
    }
    Top1OrderDetails details;
    EXPECT_EQ(answer(details, kOlderOrderClientsDetailsPath, LoopbackResponse::dropped(),
                  [&] { details.loading("1", QString()); }),
        -1);
}

TEST_F(OlderOrderClientsTest, ThePhoneCheckSendsItsValuesEncodedOverHttps)
{
    VerificationModel check;
    // The plus sign matters as much as the ampersand: sent raw, it may be decoded as a space, and
    // the phone would arrive altered.
    ASSERT_EQ(answer(check, kCheckPath, LoopbackResponse::json(R"({"success":true,"data":{"site":"cn"}})"),
                  [&] { check.loading(QStringLiteral("W1&x=1"), QStringLiteral("+86 138 0013 8000")); }),
        0);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.queryValue(QStringLiteral("reference_no")), QStringLiteral("W1&x=1"));
    EXPECT_EQ(request.queryValue(QStringLiteral("phone")), QStringLiteral("+86 138 0013 8000"));
    EXPECT_FALSE(request.hasQueryKey(QStringLiteral("x")));
    EXPECT_EQ(check.site(), "cn");
    // The same value is reachable through its accessor and through the raw data map.
    EXPECT_EQ(check.data().value(QStringLiteral("site")).toString(), "cn");

    EXPECT_EQ(answer(check, kCheckPath, LoopbackResponse::json(R"({"success":false,"text":"手机号码不符"})"),
                  [&] { check.loading("W1", "1"); }),
        1);
    EXPECT_EQ(check.message(), QStringLiteral("手机号码不符"));
    // A body that is not JSON gives the same result as a worded refusal.
    EXPECT_EQ(answer(check, kCheckPath, LoopbackResponse::text("oops"), [&] { check.loading("W1", "1"); }), 1);
}

// Parses without any request, so the result code comes straight from parseReply().
TEST(OrderListRowsTest, RowsReadMemberByMemberAsADictionaryWouldHoldThem)
{
    // The last of a repeated key holds, a nested object's keys are not the row's, an escaped
    // key is its text, and a null after a value leaves nothing.
    const QByteArray body = R"({"success":true,"data":[{"sn":"1","x":{"sn":"2","stn":"inner"},"sn":"3",
        "stn":"已确认","stn":null,"averyverylongkeyname":"x","ot\u0070":3,"sts":"red","cn":["a"]},
        {"sts":{"r":"255","g":0,"b":0,"r":0},"tp":"12.5"}]})";
    DaijiaOrderList list;
    ASSERT_EQ(list.parseReply(body), 0);
    ASSERT_EQ(list.count(), 2);
    const DaijiaOrderListItem* first = list.obtainItemAt(0);
    // sn appears as "1", then "2" inside x, then "3": the nested one is ignored and the last outer
    // one wins.
    EXPECT_EQ(first->orderNo(), "3");
    EXPECT_TRUE(first->statueString().isNull());
    // The raw literal keeps the escape for the JSON reader, which turns the key into otp; its
    // number 3 is then held as text.
    EXPECT_EQ(first->serviceTypeID(), "3");
    // A sts that is a word instead of an object gives no colour, and a cn that is a list gives a
    // null name.
    EXPECT_FALSE(first->statueColor().has_value());
    EXPECT_TRUE(first->carName().isNull());
    const DaijiaOrderListItem* second = list.obtainItemAt(1);
    // The repeated-key rule holds inside sts too: r is "255" first and 0 last, so the colour is
    // black.
    EXPECT_EQ(second->statueColor(), QColor(0, 0, 0));
    EXPECT_EQ(second->price(), Amount::fromYuan(12.5));

    // A row built from a map must follow the same conversions as one read from JSON text, such as
    // otp 3 becoming "3".
    const QVariantMap row{{"sn", "9"}, {"otp", 3}, {"sts", QVariantMap{{"r", 255}, {"g", 0}, {"b", 0}}}};
    const DaijiaOrderListItem fromMap = DaijiaOrderListItem::fromReply(row);
    EXPECT_EQ(fromMap.orderNo(), "9");
    EXPECT_EQ(fromMap.serviceTypeID(), "3");
    EXPECT_EQ(fromMap.statueColor(), QColor(255, 0, 0));
}
