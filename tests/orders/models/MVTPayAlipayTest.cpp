/*
 * Runs the shared payment driver against a loopback service, with the hand-off to the payment app
 * recorded as a URL instead of opened. A payment goes through a signing request, the hand-off, a
 * return URL posted as a notification and a verification request, and ends in a code passed to the
 * driver's callback. The fixture collects those codes, and the tests compare them with the
 * requests the service received and the returns still kept on disk. The driver and the store of
 * kept returns outlast a single test, so the fixture sets or clears both around each one. Later
 * tests overlap returns, attempts and orders to pin down which answers are told.
 */
#include "orders/models/MVTPayAlipay.h"

#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/model/RequestAssist.h"
#include "orders/models/KeptPayReturns.h"
#include "orders/models/MVTSignGet.h"
#include "orders/models/MVTSignVerify.h"
#include "orders/models/PayReturnCheck.h"
#include "platform/base/AppConfig.h"
#include "platform/base/NotificationCenter.h"
#include "platform/system/UrlOpener.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
const QString kMVTPayAlipaySignPath = QStringLiteral("/go.php");
const QString kMVTPayAlipayVerifyPath = QStringLiteral("/alipayMobile_respond.php");
// The order the fixture pays. It is also the number inside kSigned and in the replies that count
// as a payment; a successful reply naming another order gives code 4.
const QString kOrder = QStringLiteral("131105100001");
// A signed order string as the service words it: quotes, "&", "=", "+" and "/" all in it.
const QString kSigned
    = QStringLiteral(R"(partner="2088"&out_trade_no="131105100001"&total_fee="99.5"&sign="ab+c/d==")");

// Built by QJsonDocument so that the quotes within the signed string are escaped in the reply,
// which a string pasted into a JSON literal would not be.
QByteArray signReply(const QString& data)
{
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// The parameters common to requests, as "key=value" entries. They are taken from RequestAssist at
// the time of the call, so the signing test can compare the whole set of pairs and notice an extra
// one as well as a missing one.
QSet<QString> commonPairs()
{
    QSet<QString> common;
    for (const auto& [key, value] : QUrlQuery(RequestAssist::defaultURLParameter()).queryItems(QUrl::FullyDecoded))
        common.insert(key + QLatin1Char('=') + value);
    return common;
}

// The driver is a shared instance, so its order, channel and callback carry over from test to
// test. SetUp therefore sets all three every time, and a test that changes them needs no restoring
// of its own.
class MVTPayAlipayTest : public ServiceModelTest<>
{
protected:
    MVTPayAlipayTest()
        : ServiceModelTest({"host.pay"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // Kept returns live in a file. One left behind would make the order still await an answer
        // and would count against its room.
        QFile::remove(KeptPayReturns::storePath());
        UrlOpener::setRecording(true);
        UrlOpener::clearRecordedURLs();
        // With a program set, the payment app counts as installed. Without one, pay() ends in code
        // 1 even when the signing succeeded.
        AppConfig::setOverride(QStringLiteral("payapp.program"), QStringLiteral("/bin/true"));
        driver = MVTPayAlipay::sharedInstance();
        driver->setOrderNO(kOrder);
        driver->setOrderChannel(QStringLiteral("www"));
        // The callback is tied to this object's life: once it is destroyed the driver tells
        // nothing more, which one test relies on.
        receiver = std::make_unique<QObject>();
        driver->setDidPayFinished(receiver.get(), [this](int code) { codes.push_back(code); });
    }
    void TearDown() override
    {
        // The callback captures the fixture while the driver stays, so it is taken off before the
        // fixture goes.
        driver->setDidPayFinished(nullptr, {});
        QFile::remove(KeptPayReturns::storePath());
        UrlOpener::setRecording(false);
        UrlOpener::clearRecordedURLs();
        ServiceModelTest::TearDown();
    }
    // The payment app returning into the application.
    static void returnWith(const QString& url)
    {
        // The driver is reached only through the notification, so its own choice of which URLs are
        // payment returns is exercised too.
        NotificationCenter::defaultCenter().postNotificationName(
            QStringLiteral("MVTURLHandlerOpenURL"), QVariant(), {{QStringLiteral("kURL"), QUrl(url)}});
    }
    bool waitForCode()
    {
        // True at the first code. A test that expects several has to wait for their number itself,
        // or for the driver to stop verifying.
        return TestSupport::waitUntil([&] { return !codes.empty(); }, 10000);
    }
    // Pays, waits for the hand-off and returns with the query; the one code reported.
    int payAndReturn(const LoopbackResponse& verifyReply, const QString& query = QStringLiteral("resultStatus=9000"))
    {
        server.route(kMVTPayAlipaySignPath, LoopbackResponse::json(signReply(kSigned)));
        server.route(kMVTPayAlipayVerifyPath, verifyReply);
        driver->pay();
        // Any recorded URL ends this wait, so a test calling this more than once must clear the
        // recorded URLs and the codes in between; otherwise an earlier hand-off would pass for
        // this one.
        EXPECT_TRUE(TestSupport::waitUntil([] { return !UrlOpener::recordedURLs().isEmpty(); }, 10000));
        // The hand-off is not an outcome: nothing is told until the return has been verified.
        EXPECT_TRUE(codes.empty());
        returnWith(QStringLiteral("movantaalipay://safepay/") + (query.isNull() ? QString() : "?" + query));
        EXPECT_TRUE(waitForCode());
        // Leaves time for a second code to show up before they are counted.
        TestSupport::spin(50);
        EXPECT_EQ(codes.size(), 1u);
        // The checks above do not stop the function, so the list may still be empty here; -1 is
        // none of the codes the tests expect.
        return codes.empty() ? -1 : codes[0];
    }

    MVTPayAlipay* driver = nullptr;
    std::unique_ptr<QObject> receiver;
    std::vector<int> codes;
};
} // namespace

TEST_F(MVTPayAlipayTest, SignsWithTheOrderAndVerifiesTheWholeReturnQuery)
{
    EXPECT_EQ(payAndReturn(LoopbackResponse::json(
                               R"({"success":true,"code":"9000","order_sn":"131105100001","order_channel":"www"})"),
                  QStringLiteral("resultStatus=9000&result=a%26b%3Dc&sign=x+y/z")),
        0);
    const RecordedRequest sign = server.requestsTo(kMVTPayAlipaySignPath).value(0);
    EXPECT_EQ(sign.method, "GET");
    // Compared as a set, since the order of the parameters is checked only at the start of the raw
    // query.
    QSet<QString> expected = commonPairs();
    expected += {"order_sn=131105100001", "channel=www", "pay_id=6", "mode=1"};
    EXPECT_EQ(sign.queryPairs(), expected);
    EXPECT_TRUE(sign.rawQuery.startsWith("terminal_type="));

    const RecordedRequest verify = server.requestsTo(kMVTPayAlipayVerifyPath).value(0);
    EXPECT_EQ(verify.method, "POST");
    // Here the request's own mode=1 comes before the common parameters, while the signing request
    // begins with the common ones.
    EXPECT_TRUE(verify.rawQuery.startsWith("mode=1&terminal_type="));
    const auto form = verify.formPairs();
    // A single pair shows that the return's own "&" were escaped in the body. Unescaped, the form
    // would fall apart into data, result and sign.
    ASSERT_EQ(form.size(), 1);
    EXPECT_EQ(form[0].first, "data");
    // Still percent-encoded as it arrived: "%26" and "%3D" have not become "&" and "=", and "+"
    // has not become a space. The service gets the query exactly as the payment app wrote it.
    EXPECT_EQ(form[0].second, "resultStatus=9000&result=a%26b%3Dc&sign=x+y/z");
    EXPECT_EQ(driver->signVerify()->orderNO(), kOrder);
    EXPECT_EQ(driver->signVerify()->orderChannel(), "www");
}

TEST_F(MVTPayAlipayTest, ReportsEachVerificationOutcome)
{
    struct Case {
        const char* name;
        LoopbackResponse reply;
        int code;
    };
    // Only "success" and the order number decide: the first reply carries code 4000 and is still a
    // payment. Code 4 covers both a refusal and a payment of some other order, while 6 is kept for
    // replies that give no usable word.
    const Case cases[] = {
        {"paid whatever the code", LoopbackResponse::json(R"({"success":true,"code":4000,"order_sn":"131105100001"})"),
            0},
        {"not paid", LoopbackResponse::json(R"({"success":false,"code":"6001","text":"支付未完成"})"), 4},
        {"paid for another order", LoopbackResponse::json(R"({"success":true,"order_sn":"131106600002"})"), 4},
        // After the payment app, a verification without the service's word leaves the outcome
        // unknown: the order may be paid.
        {"not JSON", LoopbackResponse::text("<html>502 Bad Gateway</html>", 502), 6},
        {"truncated", LoopbackResponse::json(R"({"success":true,"order_sn":"1311)"), 6},
        {"wrong-typed", LoopbackResponse::json(R"({"success":[1],"order_sn":{"a":1}})"), 6},
        {"dropped", LoopbackResponse::dropped(), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unknown outcome leaves its return in the store, and each case uses the same query.
        // Without this, a later case would find the earlier copy and seem to await an answer.
        QFile::remove(KeptPayReturns::storePath());
        codes.clear();
        UrlOpener::clearRecordedURLs();
        EXPECT_EQ(payAndReturn(c.reply), c.code);
        // Only a return the service has answered for goes; the others wait to be sent again.
        EXPECT_EQ(KeptPayReturns::awaits(kOrder), c.code == MVTPayAlipay::OutcomeUnknown);
    }
    // The driver still holds the verification of the last case, the dropped connection, so this is
    // the text given for a lost answer.
    EXPECT_EQ(driver->signVerify()->text(), "网络错误");
}

TEST_F(MVTPayAlipayTest, ReportsEachSigningOutcome)
{
    struct Case {
        const char* name;
        LoopbackResponse reply;
        bool payAppInstalled;
        int code;
    };
    // Code 3 is a refusal or a reply that cannot be read, 2 a success with nothing to hand over, 1
    // a signed order with no payment app, and 5 a lost connection. The huge reply is 3 << 20 =
    // 3145728 bytes of "{" and ends like any other unreadable one.
    const Case cases[] = {
        {"refused", LoopbackResponse::json(R"({"success":false,"text":"订单已支付"})"), true, 3},
        {"not JSON", LoopbackResponse::text("<html>502</html>", 502), true, 3},
        {"huge", LoopbackResponse::text(QByteArray(3 << 20, '{')), true, 3},
        {"nothing signed", LoopbackResponse::json(R"({"success":true,"data":""})"), true, 2},
        {"signed as null", LoopbackResponse::json(R"({"success":true,"data":null})"), true, 2},
        {"no payment app", LoopbackResponse::json(signReply(kSigned)), false, 1},
        {"dropped", LoopbackResponse::dropped(), true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        codes.clear();
        AppConfig::setOverride(
            QStringLiteral("payapp.program"), c.payAppInstalled ? QStringLiteral("/bin/true") : QString());
        server.route(kMVTPayAlipaySignPath, c.reply);
        driver->pay();
        ASSERT_TRUE(waitForCode());
        EXPECT_EQ(codes, std::vector<int>{c.code});
    }
    EXPECT_EQ(driver->signGetter()->text(), "网络错误");
    // The recorded URLs are not cleared between the cases, so this one check covers them all: no
    // failed signing opened anything.
    EXPECT_TRUE(UrlOpener::recordedURLs().isEmpty());
}

TEST_F(MVTPayAlipayTest, UnusableDataIsReportedAtOnceWithoutARequest)
{
    driver->setOrderChannel(QString());
    driver->pay();
    driver->setOrderChannel(QStringLiteral("www"));
    driver->setOrderNO(QString());
    driver->pay();
    // An empty URL means there is no return to verify, which is reported as code 2. A return that
    // merely lacks a query is verified, as a later test shows.
    driver->setPayResults(QUrl());
    driver->verify();
    // Checked without waiting, so the three codes must have been told within the calls themselves.
    EXPECT_EQ(codes, (std::vector<int>{2, 2, 2}));
    // Awaited before counting, since a zero read too early would prove nothing.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(MVTPayAlipayTest, HandsTheSignedStringOverByteForByte)
{
    server.route(kMVTPayAlipaySignPath, LoopbackResponse::json(signReply(kSigned)));
    driver->pay();
    ASSERT_TRUE(TestSupport::waitUntil([] { return !UrlOpener::recordedURLs().isEmpty(); }, 10000));
    const QUrl handOff = UrlOpener::recordedURLs().first();
    EXPECT_EQ(handOff.scheme(), "alipay");
    EXPECT_EQ(handOff.host(), "alipayclient");
    EXPECT_EQ(handOff.path(), "/");
    // The whole query is one percent-encoded JSON object. It is taken fully encoded and decoded
    // exactly once; fromPercentEncoding leaves "+" alone, so the "ab+c/d==" of the signature can
    // be compared byte for byte.
    const QJsonObject order
        = QJsonDocument::fromJson(QUrl::fromPercentEncoding(handOff.query(QUrl::FullyEncoded).toLatin1()).toUtf8())
              .object();
    EXPECT_EQ(order.size(), 3);
    EXPECT_EQ(order.value("dataString").toString(), kSigned);
    // The last scheme of the last URL type of Info.plist.
    EXPECT_EQ(order.value("fromAppUrlScheme").toString(), "movantaalipay");
    EXPECT_EQ(order.value("requestType").toString(), "SafePay");
    EXPECT_TRUE(codes.empty());
}

TEST_F(MVTPayAlipayTest, TwoQuickPaysHandOverOnceAndReportOnce)
{
    server.setHandler([](const RecordedRequest& request) -> std::optional<LoopbackResponse> {
        if (request.path != kMVTPayAlipaySignPath)
            return std::nullopt;
        LoopbackResponse reply = LoopbackResponse::json(signReply(kSigned));
        // Keeps the first signing request unanswered while the second pay() is called.
        reply.delayMs = 200;
        return reply;
    });
    driver->pay();
    driver->pay();
    ASSERT_TRUE(TestSupport::waitUntil([] { return !UrlOpener::recordedURLs().isEmpty(); }, 10000));
    // Twice the reply's delay, so a second hand-off would have been recorded by now.
    TestSupport::spin(400);
    EXPECT_EQ(UrlOpener::recordedURLs().size(), 1);
    EXPECT_TRUE(codes.empty());
}

TEST_F(MVTPayAlipayTest, AReturnWithoutQueryIsVerifiedWithEmptyDataAndOtherHostsAreIgnored)
{
    server.route(kMVTPayAlipayVerifyPath, LoopbackResponse::json(R"({"success":false})"));
    // The scheme is right but the host is not, so this is no payment return: it is neither sent
    // nor told.
    returnWith(QStringLiteral("movantaalipay://pay?resultStatus=9000"));
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(), 0);
    // QUrl lowercases the host, so the case in which the payment app writes it makes no
    // difference. There is no "?" either, and the return is still verified, with an empty "data"
    // field.
    returnWith(QStringLiteral("movantaalipay://SAFEPAY"));
    ASSERT_TRUE(waitForCode());
    EXPECT_EQ(codes, std::vector<int>{4});
    const auto form = server.requestsTo(kMVTPayAlipayVerifyPath).value(0).formPairs();
    ASSERT_EQ(form.size(), 1);
    EXPECT_EQ(form[0].first, "data");
    EXPECT_EQ(form[0].second, "");
}

TEST_F(MVTPayAlipayTest, AReceiverGoneBeforeTheReturnIsNeverCalledBack)
{
    server.route(kMVTPayAlipayVerifyPath, LoopbackResponse::json(R"({"success":true,"order_sn":"131105100001"})"));
    receiver.reset();
    returnWith(QStringLiteral("movantaalipay://SafePay?resultStatus=9000"));
    // The verification does not depend on anyone listening: the request still goes out after the
    // receiver is gone.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kMVTPayAlipayVerifyPath) == 1; }, 10000));
    // The answer needs time to arrive, as the request count says only that the service was asked.
    TestSupport::spin(200);
    EXPECT_TRUE(codes.empty());
}

TEST_F(MVTPayAlipayTest, ADroppedConnectionGetsEachRequestOnceAndOneFailure)
{
    server.route(kMVTPayAlipaySignPath, LoopbackResponse::dropped());
    server.route(kMVTPayAlipayVerifyPath, LoopbackResponse::dropped());
    driver->pay();
    ASSERT_TRUE(waitForCode());
    returnWith(QStringLiteral("movantaalipay://SafePay?resultStatus=9000"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return codes.size() == 2; }, 10000));
    // Time for a repeated request to reach the service before the counts are read.
    TestSupport::spin(300);
    // The same network fault gives different codes: 5 while signing, before the payment app had
    // the order, and 6 while verifying, when the order may already be paid.
    EXPECT_EQ(codes, (std::vector<int>{5, 6}));
    EXPECT_EQ(server.requestCount(kMVTPayAlipaySignPath), 1);
    EXPECT_EQ(server.requestCount(kMVTPayAlipayVerifyPath), 1);
}

// Returns arriving while one is still being verified: none cancels another. Each reaches the
// service once and settles its own kept copy; only the latest is told, and a payment proved by an
// earlier one is told too, once. The real return here is held by the service while forged ones
// (and the real one again) come after it; once the order is told paid, a later return's refusal
// is not told.
TEST_F(MVTPayAlipayTest, ALaterReturnNeverCancelsAVerificationInFlight)
{
    server.setHandler([](const RecordedRequest& request) -> std::optional<LoopbackResponse> {
        if (request.path != kMVTPayAlipayVerifyPath)
            return std::nullopt;
        if (request.formPairs().value(0).second == QLatin1String("n=real")) {
            // Answered well after the forged ones, which go a few at a time.
            LoopbackResponse paid = LoopbackResponse::json(R"({"success":true,"order_sn":"131105100001"})");
            paid.delayMs = 1500;
            return paid;
        }
        return LoopbackResponse::json(R"({"success":false,"text":"支付结果验证失败"})");
    });
    // Holds 1 for a payment told with a verification naming the order, and 0 for anything else, so
    // {0, 1} is the refusal followed by the payment.
    std::vector<int> toldWithVerify;
    // Takes the place of the fixture's callback and also receives the verification that answered,
    // so it has to fill codes itself.
    driver->setDidPayFinishedVerified(receiver.get(), [&](int code, const MVTSignVerify* verify) {
        codes.push_back(code);
        if (verify)
            toldWithVerify.push_back(code == MVTPayAlipay::Paid && verify->orderNO() == kOrder ? 1 : 0);
    });
    returnWith(QStringLiteral("movantaalipay://SafePay?n=real"));
    constexpr int kForged = 30;
    for (int i = 0; i < kForged; ++i) {
        returnWith(QStringLiteral("movantaalipay://SafePay?n=forged%1").arg(i));
        // The real return comes again after forged15, with its first verification still held.
        // Forged returns 16 to 29 follow, so the latest return is a forged one and its refusal is
        // told.
        if (i == kForged / 2)
            returnWith(QStringLiteral("movantaalipay://SafePay?n=real"));
    }
    EXPECT_TRUE(driver->isVerifying());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !driver->isVerifying(); }, 20000));
    TestSupport::spin(50);

    QMap<QString, int> sent;
    for (const RecordedRequest& request : server.requestsTo(kMVTPayAlipayVerifyPath))
        ++sent[request.formPairs().value(0).second];
    // The 30 forged queries and the real one make 31 different ones.
    EXPECT_EQ(sent.size(), 1 + kForged);
    EXPECT_EQ(sent.value(QStringLiteral("n=real")), 1) << "the same return is verified once";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 1), 1 + kForged) << "each once";
    // The latest return's refusal, then the real payment, once.
    EXPECT_EQ(codes, (std::vector<int>{MVTPayAlipay::NotConfirmed, MVTPayAlipay::Paid}));
    EXPECT_EQ(toldWithVerify, (std::vector<int>{0, 1})) << "each told with the verification that answered";
    // The service answered for every one: no kept copy is left.
    EXPECT_TRUE(KeptPayReturns::all().isEmpty());

    // Told paid, the order hears no refusal of a return after it.
    returnWith(QStringLiteral("movantaalipay://SafePay?n=forgedAfter"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !driver->isVerifying(); }, 10000));
    // One real, 30 forged and this one make 32. The late return is sent and settled like the
    // others; only the telling is left out.
    EXPECT_EQ(server.requestCount(kMVTPayAlipayVerifyPath), 2 + kForged);
    EXPECT_EQ(codes, (std::vector<int>{MVTPayAlipay::NotConfirmed, MVTPayAlipay::Paid}));
}

// A return received again while it waits is not sent twice, and its answer is then the one told.
TEST_F(MVTPayAlipayTest, AReturnReceivedAgainIsVerifiedOnceAndToldAsTheLatest)
{
    LoopbackResponse refused = LoopbackResponse::json(R"({"success":false})");
    refused.delayMs = 200;
    server.route(kMVTPayAlipayVerifyPath, refused);
    returnWith(QStringLiteral("movantaalipay://SafePay?n=1"));
    returnWith(QStringLiteral("movantaalipay://SafePay?n=2"));
    // Repeats the first return while both are waiting. It adds no third request but becomes the
    // latest, so the refusal of n=2 is not told.
    returnWith(QStringLiteral("movantaalipay://SafePay?n=1"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !driver->isVerifying(); }, 10000));
    TestSupport::spin(50);
    EXPECT_EQ(server.requestCount(kMVTPayAlipayVerifyPath), 2);
    EXPECT_EQ(codes, std::vector<int>{MVTPayAlipay::NotConfirmed});
    EXPECT_EQ(driver->signVerify()->sign(), QStringLiteral("n=1"));
}

// A return that came while one order was paid, answered once the user pays another: the
// payment it proves settles its kept copy quietly; the page paying the other order is told
// nothing of it.
TEST_F(MVTPayAlipayTest, APaymentOfTheOrderPaidBeforeIsNotToldAsTheNextOnes)
{
    LoopbackResponse paid = LoopbackResponse::json(R"({"success":true,"order_sn":"131105100001"})");
    paid.delayMs = 200;
    server.route(kMVTPayAlipayVerifyPath, paid);
    returnWith(QStringLiteral("movantaalipay://SafePay?n=first"));
    // The order changes while the verification is out, so the answer names an order that is no
    // longer the one being paid.
    driver->setOrderNO(QStringLiteral("131106600002"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !driver->isVerifying(); }, 10000));
    EXPECT_TRUE(codes.empty());
    EXPECT_FALSE(KeptPayReturns::awaits(kOrder)) << "the service answered for it";
}

// A return of an earlier attempt answered after the user paid again, while the payment app has
// the order: its refusal is not this attempt's and is not told, so the popup just opened stays
// and hears its own return; a payment of the order being paid is told, once, whichever
// attempt's return proved it.
TEST_F(MVTPayAlipayTest, AnEarlierAttemptsAnswerIsToldOnlyWhenItPaysTheOrder)
{
    const struct {
        const char* name;
        QByteArray earlier;
        std::vector<int> toldBeforeReturn;
    } cases[] = {
        {"refused", R"({"success":false,"text":"支付未完成"})", {}},
        {"paid", R"({"success":true,"order_sn":"131105100001"})", {MVTPayAlipay::Paid}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(KeptPayReturns::storePath());
        codes.clear();
        UrlOpener::clearRecordedURLs();
        server.clearRequests();
        const QString earlier = QStringLiteral("n=earlier-") + QLatin1String(c.name);
        // Set anew in each round because it refers to that round's case and query by reference.
        server.setHandler([&](const RecordedRequest& request) -> std::optional<LoopbackResponse> {
            if (request.path == kMVTPayAlipaySignPath)
                return LoopbackResponse::json(signReply(kSigned));
            if (request.path != kMVTPayAlipayVerifyPath)
                return std::nullopt;
            if (request.formPairs().value(0).second != earlier)
                return LoopbackResponse::json(R"({"success":true,"order_sn":"131105100001"})");
            // Answered once the new attempt has handed the order to the payment app.
            LoopbackResponse held = LoopbackResponse::json(c.earlier);
            // Signing is answered without delay, so the hand-off comes first and this answer
            // arrives while the payment app has the order.
            held.delayMs = 300;
            return held;
        });
        // Received before pay(), which makes its verification part of the earlier attempt.
        returnWith(QStringLiteral("movantaalipay://SafePay?") + earlier);
        driver->pay();
        ASSERT_TRUE(TestSupport::waitUntil([] { return !UrlOpener::recordedURLs().isEmpty(); }, 10000));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !driver->isVerifying(); }, 10000));
        EXPECT_TRUE(driver->awaitsReturn()) << "the answer came while the payment app had the order";
        EXPECT_EQ(codes, c.toldBeforeReturn);
        returnWith(QStringLiteral("movantaalipay://SafePay?n=now-") + QLatin1String(c.name));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !driver->isVerifying(); }, 10000));
        // In the refused case this code comes from the new return. In the paid case it was told
        // before that return, whose own proof of payment adds no second one.
        EXPECT_EQ(codes, std::vector<int>{MVTPayAlipay::Paid}) << "the payment told once";
        EXPECT_EQ(server.requestCount(kMVTPayAlipayVerifyPath), 2);
        EXPECT_TRUE(KeptPayReturns::all().isEmpty()) << "both settled";
    }
}

// The order's page, reloading while the driver verifies the order's returns, awaits those
// answers instead of sending the returns again, one past the order's room included.
TEST_F(MVTPayAlipayTest, TheOrdersCheckAwaitsTheDriversVerificationsInsteadOfSendingAgain)
{
    LoopbackResponse paid = LoopbackResponse::json(R"({"success":true,"order_sn":"131105100001"})");
    // Keeps the driver's verification unanswered until the check has started, so that the check
    // finds something to await.
    paid.delayMs = 200;
    server.route(kMVTPayAlipayVerifyPath, paid);
    for (int i = 0; i < KeptPayReturns::kMaxReturns; ++i)
        ASSERT_TRUE(KeptPayReturns::keep(kOrder, QUrl(QStringLiteral("movantaalipay://SafePay?kept=%1").arg(i))));
    // The order's room is full, so this return is not in the store; only the driver's verification
    // holds it.
    returnWith(QStringLiteral("movantaalipay://SafePay?n=past"));
    const QList<KeptPayReturns::Return> awaited = PayReturnCheck::mayPay(kOrder);
    // One more than the store can keep for an order: the list also takes in the return the driver
    // is verifying.
    ASSERT_EQ(awaited.size(), KeptPayReturns::kMaxReturns + 1);
    PayReturnCheck check(awaited);
    std::vector<int> checked;
    bool finished = false;
    // Only the return past the room is recorded, since its answer has to come from the driver's
    // verification.
    check.setVerified([&](const KeptPayReturns::Return& kept, int code, const MVTSignVerify&) {
        if (kept.url.query() == QLatin1String("n=past"))
            checked.push_back(code);
    });
    check.setFinished([&] { finished = true; });
    check.start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return finished; }, 10000));
    EXPECT_EQ(checked, std::vector<int>{MVTPayAlipay::Paid});
    // The check sends the kept returns and the driver has sent the one past them. Had the check
    // sent that one again, there would be one request more.
    EXPECT_EQ(server.requestsTo(kMVTPayAlipayVerifyPath).size(), KeptPayReturns::kMaxReturns + 1) << "each once";
    EXPECT_EQ(codes, std::vector<int>{MVTPayAlipay::Paid});
}
