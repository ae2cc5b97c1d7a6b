/*
 * Checks the two order list clients, one for orders and one for overseas orders, through a fixture
 * templated on the list type. SetUp connects the delegate, and answer() then routes a reply, runs
 * a load, waits for the recorded outcome and returns its result code, after which the tests
 * inspect rows, message and the request as the server saw it. The sign-in record is shared beyond
 * a single list, so it is cleared between cases and at the end of each test. The amount test needs
 * no server and feeds both lists the same body.
 */
#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "account/models/SignInRecord.h"
#include "core/foundation/DeviceExt.h"
#include "core/model/ReplyEnvelope.h"
#include "orders/models/DaijiaOrderList.h"
#include "orders/models/OrderWList.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const QString kOrderListsPath = QStringLiteral("/orders/v121128/OrderList.php");
const QString kOverseasPath = QStringLiteral("/mobile/order_list.php");
// The rows differ in type on purpose: otp and tp are numbers in the first and text in the second,
// which also has a null mp, a list for cn and no sts.
const QByteArray kTwoRows = R"({"success":true,"data":[
    {"sn":"131105100001","otp":3,"tp":546.5,"sts":{"r":255,"g":0,"b":0},"stn":"待支付","cn":"速腾","cpn":"Velmora租车",
     "ot":"自驾","rt":"2013-11-08 10:00","ret":"2013-11-10 10:00","at":"2013-11-05","pr":"首都机场T3店","dr":"首都机场T3店",
     "mp":"13800138000"},
    {"sn":"131106600002","otp":"6","tp":"260","stn":"已确认","mp":null,"cn":[]}]})";

// Covers st as a number, as text, absent and null, one row for each status word checked below.
const QByteArray kOrderListsRows = R"({"success":true,"data":[
    {"sn":"W1","st":1,"stn":"已确认","con":"Hertz","rs":"LAX","res":"Downtown","tp":"320.5","sts":{"r":0,"g":128,"b":0}},
    {"sn":"W2"},{"sn":"W3","st":"2"},{"sn":"W4","st":3},{"sn":"W5","st":4},{"sn":"W6","st":5},{"sn":"W7","st":null}]})";

// A list client against its own loopback server, signed out at the end.
template <class List> class OrderListTest : public ServiceModelTest<>
{
protected:
    // The host name decides which of the client's addresses is pointed at the loopback server; the
    // path must be the one the list itself requests, or the routed reply is not the one it gets.
    OrderListTest(const char* host, const QString& path)
        : ServiceModelTest({host}, Scheme::Https)
        , m_path(path)
    {
    }
    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called explicitly, and before the
        // list is used.
        ServiceModelTest::SetUp();
        list.setDelegate(&delegate);
        list.setRequestCode(7);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT, so a test that stops early can't leave its
        // user signed in for the next one.
        SignInRecord::clear();
        ServiceModelTest::TearDown();
    }
    // The list's one answer to the reply, after the given load (the list's own by default).
    int answer(const LoopbackResponse& reply, const std::function<void()>& load = {})
    {
        server.route(m_path, reply);
        // Without this, the answer of an earlier load would satisfy the wait, and the count below
        // would be 2 instead of 1.
        delegate.answers.clear();
        // A default-constructed std::function converts to false, which selects the list's own
        // load().
        if (load)
            load();
        else
            list.load();
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        EXPECT_EQ(delegate.answers.size(), 1u);
        // The expectations above are not fatal, so an empty record must not be indexed; 99 is a
        // result no case expects.
        return delegate.answers.empty() ? 99 : delegate.answers[0].resultCode;
    }

    // Must outlive the list that points to it: members are destroyed in reverse order, so the list
    // goes first.
    RecordingModelDelegate delegate;
    List list;

private:
    QString m_path;
};

class DaijiaOrderListTest : public OrderListTest<DaijiaOrderList>
{
protected:
    DaijiaOrderListTest()
        : OrderListTest("host.orders", kOrderListsPath)
    {
    }
};

class OrderWListTest : public OrderListTest<OrderWList>
{
protected:
    OrderWListTest()
        : OrderListTest("host.overseasSecure", kOverseasPath)
    {
    }
};
} // namespace

TEST_F(DaijiaOrderListTest, RowsAreReadAsTheServiceGivesThem)
{
    ASSERT_EQ(answer(LoopbackResponse::json(kTwoRows)), 0);
    // The code set in SetUp comes back with the answer, which lets a delegate tell requests apart.
    EXPECT_EQ(delegate.answers[0].requestCode, 7);
    ASSERT_EQ(list.count(), 2);
    const DaijiaOrderListItem* first = list.obtainItemAt(0);
    EXPECT_EQ(first->orderNo(), "131105100001");
    EXPECT_EQ(first->serviceTypeID(), "3");
    EXPECT_EQ(first->price(), Amount::fromYuan(546.5));
    ASSERT_TRUE(first->statueColor().has_value());
    EXPECT_EQ(*first->statueColor(), QColor(255, 0, 0));
    EXPECT_EQ(first->statueColor()->alphaF(), 1.0);
    EXPECT_EQ(first->companyName(), QStringLiteral("Velmora租车"));
    EXPECT_EQ(first->rentStoreName(), QStringLiteral("首都机场T3店"));
    EXPECT_EQ(first->phone(), "13800138000");
    const DaijiaOrderListItem* second = list.obtainItemAt(1);
    EXPECT_EQ(second->serviceTypeID(), "6");
    // The text "260" and the number 546.5 above go through the same reading into an Amount.
    EXPECT_EQ(second->price(), Amount::fromYuan(260));
    EXPECT_FALSE(second->statueColor().has_value());
    // A null value and a value of the wrong type, here the list in cn, both leave a null string
    // rather than an empty one.
    EXPECT_TRUE(second->phone().isNull());
    EXPECT_TRUE(second->carName().isNull());
    EXPECT_EQ(list.obtainItemAt(2), nullptr);
    // Out of range on either side gives null, so callers can test the pointer instead of the
    // index.
    EXPECT_EQ(list.obtainItemAt(-1), nullptr);
}

// A reply that leaves the user's orders unknown (no list where a success promised one, an
// error page, cut JSON) is told apart from a worded refusal and from an empty list; a reply
// without success keeps the words the user is told of it.
TEST_F(DaijiaOrderListTest, EachAnswerReplacesTheRows)
{
    // Taken from the envelope rather than spelled out, so the test follows any change of the
    // wording.
    const QString fallback = ReplyEnvelope::fallbackText();
    // The columns are independent. A success without a list is unreadable but has no message, a
    // refusal has a message but is not unreadable, and a dropped connection is neither and gives
    // -1. Of the five entries in the "rows not objects" case only the one with sn "9" becomes a
    // row, and the result is still 0.
    const struct {
        const char* name;
        LoopbackResponse reply;
        int result;
        int rows;
        bool unreadable;
        QString message;
    } cases[] = {
        {"empty data", LoopbackResponse::json(R"({"success":true,"data":[]})"), 0, 0, false, QString()},
        {"no data", LoopbackResponse::json(R"({"success":true})"), 1, 0, true, QString()},
        {"null data", LoopbackResponse::json(R"({"success":true,"data":null})"), 1, 0, true, QString()},
        {"data not a list", LoopbackResponse::json(R"({"success":true,"data":{"sn":"1"}})"), 1, 0, true, QString()},
        {"rows not objects", LoopbackResponse::json(R"({"success":true,"data":[1,"x",null,{"sn":"9"},[]]})"), 0, 1,
            false, QString()},
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"请先登录"})"), 1, 0, false,
            QStringLiteral("请先登录")},
        {"refused without words", LoopbackResponse::json(R"({"success":false})"), 1, 0, false, fallback},
        {"not JSON", LoopbackResponse::text("<html>502</html>", 502), 1, 0, true, fallback},
        {"truncated", LoopbackResponse::json(R"({"success":true,"data":[{"sn":)"), 1, 0, true, fallback},
        {"dropped", LoopbackResponse::dropped(), -1, 0, false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal followed by a full list gives every case the same start: the success has to
        // wipe the refusal's message, and the two rows are there for the reply under test to
        // replace.
        ASSERT_EQ(answer(LoopbackResponse::json(R"({"success":false,"text":"上一次"})")), 1);
        ASSERT_EQ(answer(LoopbackResponse::json(kTwoRows)), 0);
        ASSERT_EQ(list.count(), 2);
        ASSERT_FALSE(list.isUnreadable());
        EXPECT_TRUE(list.message().isEmpty());
        EXPECT_EQ(answer(c.reply), c.result);
        EXPECT_EQ(list.count(), c.rows);
        EXPECT_EQ(list.isUnreadable(), c.unreadable);
        EXPECT_EQ(list.message(), c.message);
    }
}

TEST_F(DaijiaOrderListTest, TheUserIsNamedOnlyWhenSignedInAndNeverInALookUp)
{
    const struct {
        const char* name;
        bool stored;
        QString cookie;
        bool named;
    } cases[] = {
        {"signed in", true, QStringLiteral("sid=abc;"), true},
        {"empty record", true, QString(""), false},
        {"no record", false, QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown runs only once, after the whole loop, so each case has to remove the record of
        // the one before it.
        SignInRecord::clear();
        if (c.stored)
            SignInRecord::saveLoginCookie(c.cookie, QStringLiteral("张 三"));
        answer(LoopbackResponse::json(kTwoRows));
        const RecordedRequest request = server.lastRequest();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.hasQueryKey(QStringLiteral("mp")), c.named);
        // Name and cookie go together: a request carries both or neither.
        EXPECT_EQ(request.header("cookie").isEmpty(), !c.named);
        if (c.named) {
            // The name holds a space and characters outside ASCII, so equality here shows that it
            // survives the encoding.
            EXPECT_EQ(request.queryValue(QStringLiteral("mp")), QStringLiteral("张 三"));
            EXPECT_EQ(request.header("cookie"), "sid=abc;");
        }

        // Repeated for every sign-in state: a look-up is tied to its text alone and must not carry
        // the user's name or cookie, even when signed in.
        answer(LoopbackResponse::json(kTwoRows), [this] { list.loadQuery(QStringLiteral("李 四&x=1")); });
        const RecordedRequest lookUp = server.lastRequest();
        EXPECT_EQ(lookUp.queryValue(QStringLiteral("query")), QStringLiteral("李 四&x=1"));
        // A raw ampersand in the text would have made x a key of its own.
        EXPECT_FALSE(lookUp.hasQueryKey(QStringLiteral("x")));
        EXPECT_FALSE(lookUp.hasQueryKey(QStringLiteral("mp")));
        EXPECT_TRUE(lookUp.header("cookie").isEmpty());
    }
}

TEST_F(OrderWListTest, RowsAndTheirStatusWords)
{
    ASSERT_EQ(answer(LoopbackResponse::json(kOrderListsRows)), 0);
    ASSERT_EQ(list.count(), 7);
    const OrderWListItem* first = list.obtainItemAt(0);
    EXPECT_EQ(first->supplier(), "Hertz");
    EXPECT_EQ(first->rentStoreName(), "LAX");
    EXPECT_EQ(first->price(), Amount::fromYuan(320.5));
    EXPECT_EQ(*first->statueColor(), QColor(0, 128, 0));
    // statueString() is the service's own stn, while obtainStatueString() below gives a word for
    // every row, also for those without stn.
    EXPECT_EQ(first->statueString(), QStringLiteral("已确认"));
    // In row order: st 1 is confirmed; absent, "2" and null are all waiting; 3 is payment failed,
    // 4 is cancelled, and 5, which has no word of its own, gives the unknown status.
    const QStringList words = {"已确认", "等待确认", "等待确认", "支付失败", "已取消", "未知状态", "等待确认"};
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.obtainItemAt(i)->obtainStatueString(), words.at(i)) << i;

    // A refusal without text clears the seven rows and falls back to the envelope's words; one
    // with text shows its own.
    EXPECT_EQ(answer(LoopbackResponse::json(R"({"success":false})")), 1);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.message(), ReplyEnvelope::fallbackText());
    EXPECT_EQ(answer(LoopbackResponse::json(R"({"success":false,"text":"缺少设备信息"})")), 1);
    EXPECT_EQ(list.message(), QStringLiteral("缺少设备信息"));
    // Reloads the rows so that the dropped connection that follows has something to clear, and
    // checks that a success removes the last refusal's message.
    answer(LoopbackResponse::json(kOrderListsRows));
    EXPECT_TRUE(list.message().isEmpty());
    EXPECT_EQ(answer(LoopbackResponse::dropped()), -1);
    EXPECT_EQ(list.count(), 0);
}

TEST_F(OrderWListTest, ThePhonesListGoesByTheDeviceAndALookUpByTheText)
{
    // Signed in on purpose: the missing cookie below then shows that this client leaves it out,
    // not that there was none to send.
    SignInRecord::saveLoginCookie(QStringLiteral("sid=abc;"), QStringLiteral("13800138000"));
    answer(LoopbackResponse::json(kOrderListsRows));
    RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.queryValue(QStringLiteral("mobile_imei")), DeviceExt::uniqueDeviceIdentifier());
    EXPECT_TRUE(request.header("cookie").isEmpty());

    answer(LoopbackResponse::json(kOrderListsRows), [this] { list.loadStr(QStringLiteral("li@example.com&x=1 李")); });
    request = server.lastRequest();
    EXPECT_EQ(request.queryValue(QStringLiteral("query")), QStringLiteral("li@example.com&x=1 李"));
    // The two forms exclude each other: a look-up sends the text without the device identifier.
    EXPECT_FALSE(request.hasQueryKey(QStringLiteral("mobile_imei")));
    EXPECT_TRUE(request.header("cookie").isEmpty());
}

// A row's amount is money or nothing: never 0 in place of what could not be read.
TEST(OrderListAmountTest, ARowsAmountIsReadByTheRuleOfMoney)
{
    // tp is a piece of JSON, not a value: text amounts carry their own quotes. A nullopt price
    // stands for an empty Amount, expected for NaN, a negative or huge number, a word, an object
    // and null, while a real 0 stays an amount.
    const struct {
        const char* tp;
        std::optional<double> price;
    } cases[] = {
        {"546.5", 546.5},
        {R"("35.50")", 35.5},
        {"0", 0.0},
        {R"("NaN")", std::nullopt},
        {"-546", std::nullopt},
        {"1e308", std::nullopt},
        {R"("abc")", std::nullopt},
        {"{}", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tp);
        // Splices the piece in unquoted, so the second case yields a row ending in "tp":"35.50".
        const QByteArray body = QByteArray(R"({"success":true,"data":[{"sn":"1","tp":)") + c.tp + "}]}";
        DaijiaOrderList domestic;
        // An amount that can't be read does not fail the reply or drop the row, so index 0 is
        // valid in each case.
        ASSERT_EQ(domestic.parseReply(body), 0);
        EXPECT_EQ(domestic.obtainItemAt(0)->price(), c.price ? Amount::fromYuan(*c.price) : Amount());
        // The overseas list gets the identical body, which holds both clients to one rule.
        OrderWList overseas;
        ASSERT_EQ(overseas.parseReply(body), 0);
        EXPECT_EQ(overseas.obtainItemAt(0)->price(), c.price ? Amount::fromYuan(*c.price) : Amount());
    }
}
