#include "orders/models/KeptPayReturns.h"

#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/model/MVTResult.h"
#include "orders/models/MVTPayAlipay.h"
#include "orders/models/PayReturnCheck.h"
#include "orders/models/PayReturnVerification.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AtomicFile.h"
#include "platform/net/HttpRequest.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace
{
const QString kKeptPayReturnsVerifyPath = QStringLiteral("/alipayMobile_respond.php");

QUrl payReturn(const QString& query)
{
    return QUrl(QStringLiteral("movantaalipay://SafePay?") + query);
}

bool holdsReturn(const QList<KeptPayReturns::Return>& returns, const QString& orderNO, const QUrl& url)
{
    return std::any_of(returns.begin(), returns.end(),
        [&](const KeptPayReturns::Return& kept) { return kept.orderNO == orderNO && kept.url == url; });
}

// The warnings said while it lives.
class KeptPayReturnsLog
{
public:
    KeptPayReturnsLog()
    {
        s_current = this;
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtWarningMsg && s_current)
                s_current->lines.append(message);
        });
    }
    ~KeptPayReturnsLog()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    KeptPayReturnsLog(const KeptPayReturnsLog&) = delete;
    KeptPayReturnsLog& operator=(const KeptPayReturnsLog&) = delete;
    QStringList lines;

private:
    static inline KeptPayReturnsLog* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

class KeptPayReturnsTest : public ServiceModelTest<>
{
protected:
    KeptPayReturnsTest()
        : ServiceModelTest({"host.pay"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        QFile::remove(KeptPayReturns::storePath());
    }
    void TearDown() override
    {
        QFile::remove(KeptPayReturns::storePath());
        ServiceModelTest::TearDown();
    }
    static void writeStore(const QByteArray& bytes)
    {
        ASSERT_TRUE(AtomicFile::write(KeptPayReturns::storePath(), bytes));
    }
    // The order's room for kept returns filled.
    static void fillRoom(const QString& orderNO)
    {
        for (int i = 0; i < KeptPayReturns::kMaxReturns; ++i)
            ASSERT_TRUE(KeptPayReturns::keep(orderNO, payReturn(QStringLiteral("n=%1").arg(i))));
    }
    // The verification of a return past its order's room, which nothing else holds.
    static std::unique_ptr<PayReturnVerification> unkeptVerification(const QString& orderNO, const QString& query)
    {
        const KeptPayReturns::Return late{orderNO, payReturn(query)};
        const char* why = nullptr;
        EXPECT_FALSE(KeptPayReturns::keep(late.orderNO, late.url, &why));
        auto verification = std::make_unique<PayReturnVerification>(late);
        verification->setUnkept(why);
        return verification;
    }
    // Requests the service holds, each on a connection of its own to its host, so that more
    // wait for one; true once all have arrived.
    bool holdConnections(int count)
    {
        server.route(QStringLiteral("/held"), LoopbackResponse::hanging());
        for (int i = 0; i < count; ++i) {
            held.push_back(std::make_unique<HttpRequest>(QUrl(server.url(QStringLiteral("/held")))));
            held.back()->setRequestMethod(QStringLiteral("POST"));
            held.back()->setPostBody("n=" + QByteArray::number(held.size()));
            held.back()->setShouldAttemptPersistentConnection(false);
            held.back()->startAsynchronous();
        }
        return TestSupport::waitUntil(
            [&] { return server.requestCount(QStringLiteral("/held")) == static_cast<int>(held.size()); });
    }

    std::vector<std::unique_ptr<HttpRequest>> held;
};
} // namespace

TEST_F(KeptPayReturnsTest, AReturnIsKeptForTheUserAloneUntilItIsSettled)
{
    const QUrl first = payReturn(QStringLiteral("resultStatus=9000&result=a%26b%3Dc&sign=x+y/z"));
    KeptPayReturns::keep(QStringLiteral("131105100001"), first);
    KeptPayReturns::keep(QStringLiteral("131105100001"), first);
    KeptPayReturns::keep(QString(), payReturn(QStringLiteral("resultStatus=9000&sign=started")));
    const QFileDevice::Permissions mode = QFileInfo(KeptPayReturns::storePath()).permissions();
    EXPECT_TRUE(mode.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(
        mode & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther))
        << "for the user alone";
    const QList<KeptPayReturns::Return> kept = KeptPayReturns::all();
    ASSERT_EQ(kept.size(), 2) << "the same return once";
    EXPECT_EQ(kept[0].url.query(QUrl::FullyEncoded), "resultStatus=9000&result=a%26b%3Dc&sign=x+y/z");
    EXPECT_TRUE(KeptPayReturns::awaits(QStringLiteral("131105100001")));
    EXPECT_FALSE(KeptPayReturns::awaits(QStringLiteral("131106600002")));
    EXPECT_FALSE(KeptPayReturns::awaits(QString()));
    // Another order may have been paid by the return that started the app, never by this one.
    EXPECT_EQ(KeptPayReturns::mayPay(QStringLiteral("131106600002")).size(), 1);
    EXPECT_EQ(KeptPayReturns::mayPay(QStringLiteral("131105100001")).size(), 2);

    KeptPayReturns::settle(first);
    EXPECT_FALSE(KeptPayReturns::awaits(QStringLiteral("131105100001")));
    KeptPayReturns::settle(payReturn(QStringLiteral("resultStatus=9000&sign=started")));
    EXPECT_FALSE(QFileInfo::exists(KeptPayReturns::storePath()));
}

// A return kept before its order was known takes the order's number when it is kept for it,
// so the order awaits its verification; another order never takes it over.
TEST_F(KeptPayReturnsTest, AReturnKeptWithoutItsOrderTakesTheNumberOnce)
{
    const QUrl started = payReturn(QStringLiteral("resultStatus=9000&sign=fuzz"));
    KeptPayReturns::keep(QString(), started);
    KeptPayReturns::keep(QStringLiteral("131105100001"), started);
    QList<KeptPayReturns::Return> kept = KeptPayReturns::all();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].orderNO, QStringLiteral("131105100001"));
    EXPECT_TRUE(KeptPayReturns::awaits(QStringLiteral("131105100001")));
    KeptPayReturns::keep(QStringLiteral("131106600002"), started);
    kept = KeptPayReturns::all();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].orderNO, QStringLiteral("131105100001"));
    EXPECT_FALSE(KeptPayReturns::awaits(QStringLiteral("131106600002")));
}

// Any program may open returns into the app, and each is kept under the order being paid, or
// under none when the app has paid nothing yet. A flood fills only its own order's room: the
// first kept of every order stay, a later return past the bound is refused and said in the log,
// and another order's return is kept as before.
TEST_F(KeptPayReturnsTest, AFloodFillsOnlyItsOwnOrdersRoomAndWhatWasKeptFirstStays)
{
    const QString paidOrder = QStringLiteral("131105100001");
    const QUrl paid = payReturn(QStringLiteral("resultStatus=9000&sign=paid"));
    const QUrl started = payReturn(QStringLiteral("resultStatus=9000&sign=started"));
    const struct {
        const char* name;
        QString flooded;
    } cases[] = {
        {"the order being paid", paidOrder},
        {"no known order", QString()},
        {"another order", QStringLiteral("131106600002")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(KeptPayReturns::storePath());
        ASSERT_TRUE(KeptPayReturns::keep(paidOrder, paid));
        ASSERT_TRUE(KeptPayReturns::keep(QString(), started));
        const qsizetype before = c.flooded == paidOrder || c.flooded.isEmpty() ? 1 : 0;
        const int flood = KeptPayReturns::kMaxReturns + 5;
        int refused = 0;
        int said = 0;
        for (int i = 0; i < flood; ++i) {
            const char* why = nullptr;
            const bool kept = KeptPayReturns::keep(c.flooded, payReturn(QStringLiteral("n=%1").arg(i)), &why);
            refused += kept ? 0 : 1;
            said += !kept && why ? 1 : 0;
        }
        EXPECT_EQ(said, refused) << "each refusal says why";
        EXPECT_EQ(refused, flood - (KeptPayReturns::kMaxReturns - before));

        const QList<KeptPayReturns::Return> kept = KeptPayReturns::all();
        const auto held = [&kept](const QString& order, const QUrl& url) { return holdsReturn(kept, order, url); };
        EXPECT_TRUE(held(paidOrder, paid)) << "the order's first return stays";
        EXPECT_TRUE(held(QString(), started)) << "the return that started the app stays";
        EXPECT_EQ(std::count_if(kept.begin(), kept.end(),
                      [&c](const KeptPayReturns::Return& entry) { return entry.orderNO == c.flooded; }),
            KeptPayReturns::kMaxReturns);
        EXPECT_TRUE(held(c.flooded, payReturn(QStringLiteral("n=0"))));
        EXPECT_FALSE(held(c.flooded, payReturn(QStringLiteral("n=%1").arg(flood - 1))));
        EXPECT_TRUE(KeptPayReturns::awaits(paidOrder));
        EXPECT_TRUE(holdsReturn(KeptPayReturns::mayPay(paidOrder), paidOrder, paid));

        // An order the flood never touched keeps its own.
        const QUrl other = payReturn(QStringLiteral("resultStatus=9000&sign=other"));
        EXPECT_TRUE(KeptPayReturns::keep(QStringLiteral("131107600003"), other));
        EXPECT_TRUE(KeptPayReturns::awaits(QStringLiteral("131107600003")));
    }
}

// The orders whose returns wait at once are bounded too: one more order's return is refused,
// while the orders kept keep their room.
TEST_F(KeptPayReturnsTest, TheOrdersKeptFirstKeepTheirRoom)
{
    const auto order = [](int i) { return QStringLiteral("1311051%1").arg(i, 5, 10, QLatin1Char('0')); };
    for (int i = 0; i < KeptPayReturns::kMaxOrders; ++i)
        ASSERT_TRUE(KeptPayReturns::keep(order(i), payReturn(QStringLiteral("n=%1").arg(i))));
    const char* why = nullptr;
    EXPECT_FALSE(KeptPayReturns::keep(order(KeptPayReturns::kMaxOrders), payReturn(QStringLiteral("n=late")), &why));
    EXPECT_STREQ(why, "the orders with kept returns are at their bound");
    why = nullptr;
    EXPECT_FALSE(KeptPayReturns::keep(QString(), payReturn(QStringLiteral("n=started")), &why));
    EXPECT_STREQ(why, "the orders with kept returns are at their bound");
    EXPECT_TRUE(KeptPayReturns::keep(order(0), payReturn(QStringLiteral("n=again"))));
    EXPECT_EQ(KeptPayReturns::all().size(), KeptPayReturns::kMaxOrders + 1);
    EXPECT_FALSE(KeptPayReturns::awaits(order(KeptPayReturns::kMaxOrders)));

    // A return kept before its order was known stays where it is when that order has no room,
    // and is still sent with the order's.
    QFile::remove(KeptPayReturns::storePath());
    const QUrl started = payReturn(QStringLiteral("n=started"));
    ASSERT_TRUE(KeptPayReturns::keep(QString(), started));
    for (int i = 0; i < KeptPayReturns::kMaxReturns; ++i)
        ASSERT_TRUE(KeptPayReturns::keep(order(0), payReturn(QStringLiteral("n=%1").arg(i))));
    EXPECT_TRUE(KeptPayReturns::keep(order(0), started));
    EXPECT_TRUE(holdsReturn(KeptPayReturns::mayPay(order(0)), QString(), started));
    EXPECT_EQ(KeptPayReturns::mayPay(order(0)).size(), KeptPayReturns::kMaxReturns + 1);
}

// Two long returns that started the app once pushed the file past what is read, and every
// return with it, an earlier order's too.
TEST_F(KeptPayReturnsTest, AReturnTooLongToKeepNeverCostsTheKeptOnes)
{
    const QUrl paid = payReturn(QStringLiteral("resultStatus=9000&sign=paid"));
    KeptPayReturns::keep(QStringLiteral("131105100001"), paid);
    for (const char fill : {'a', 'b'})
        EXPECT_FALSE(KeptPayReturns::keep(
            QString(), payReturn(QStringLiteral("sign=") + QString(130 * 1024, QLatin1Char(fill)))));
    const QList<KeptPayReturns::Return> kept = KeptPayReturns::all();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].url, paid);
    EXPECT_TRUE(KeptPayReturns::awaits(QStringLiteral("131105100001")));

    // Every order's room full of returns as long as one may be is still read back.
    const auto longest = [](int order, int index, qsizetype extra) {
        const QString orderNO = QStringLiteral("1311051%1").arg(order, 5, 10, QLatin1Char('0'));
        const QString prefix = QStringLiteral("sign=%1-").arg(index, 2, 10, QLatin1Char('0'));
        const qsizetype bare = QJsonDocument(
            QJsonObject{{QStringLiteral("order"), orderNO}, {QStringLiteral("url"), payReturn(prefix).toString()}})
                                   .toJson(QJsonDocument::Compact)
                                   .size();
        return KeptPayReturns::Return{
            orderNO, payReturn(prefix + QString(KeptPayReturns::kMaxReturnBytes - bare + extra, QLatin1Char('c')))};
    };
    EXPECT_FALSE(KeptPayReturns::keep(longest(0, 0, 1).orderNO, longest(0, 0, 1).url)) << "one byte too long";
    EXPECT_TRUE(KeptPayReturns::keep(longest(0, 0, 0).orderNO, longest(0, 0, 0).url));
    QJsonArray full;
    for (int order = 0; order < KeptPayReturns::kMaxOrders; ++order) {
        for (int index = 0; index < KeptPayReturns::kMaxReturns; ++index) {
            const KeptPayReturns::Return entry = longest(order, index, 0);
            full.append(QJsonObject{{QStringLiteral("order"), entry.orderNO},
                {QStringLiteral("url"), entry.url.toString(QUrl::FullyEncoded)}});
        }
    }
    const QByteArray bytes = QJsonDocument(full).toJson(QJsonDocument::Compact);
    EXPECT_LE(bytes.size(), KeptPayReturns::kMaxFileBytes);
    EXPECT_EQ(KeptPayReturns::read(bytes).size(), KeptPayReturns::kMaxOrders * KeptPayReturns::kMaxReturns);
}

TEST_F(KeptPayReturnsTest, AStoreOfAnotherShapeHoldsNothingItCannotRead)
{
    QByteArrayList orders;
    for (int i = 0; i <= KeptPayReturns::kMaxOrders; ++i)
        orders.append(R"({"order":"1)" + QByteArray::number(i) + R"(","url":"movantaalipay://SafePay?x=1"})");
    QByteArray atTheBound = R"([{"order":"1","url":"movantaalipay://SafePay?x=1"}])";
    atTheBound.append(KeptPayReturns::kMaxFileBytes - atTheBound.size(), ' ');
    const struct {
        const char* name;
        QByteArray bytes;
        int kept;
    } cases[] = {
        {"empty", "", 0},
        {"not JSON", "movantaalipay://SafePay?x=1", 0},
        {"an object", R"({"order":"1","url":"movantaalipay://SafePay?x=1"})", 0},
        {"wrong types", R"([{"order":1,"url":"movantaalipay://SafePay?x=1"},{"order":"1","url":7},"x",null])", 0},
        {"an unusable address", R"([{"order":"1","url":""},{"order":"1","url":"http://[::1"}])", 0},
        {"one good among bad", R"([{"order":"1"},{"order":"2","url":"movantaalipay://SafePay?x=1"}])", 1},
        // Of more than the app writes, the first stay.
        {"beyond an order's bound, and another order's",
            "[" + QByteArray(R"({"order":"1","url":"movantaalipay://SafePay?x=1"},)").repeated(30)
                + R"({"order":"3","url":"movantaalipay://SafePay?x=2"}])",
            KeptPayReturns::kMaxReturns + 1},
        {"beyond the orders' bound", "[" + orders.join(',') + "]", KeptPayReturns::kMaxOrders},
        {"at the file's bound", atTheBound, 1},
        {"past the file's bound", atTheBound + ' ', 0},
        {"a return too long to be kept",
            R"([{"order":"2","url":"movantaalipay://SafePay?x=)" + QByteArray(200 * 1024, 'a') + R"("}])", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeStore(c.bytes);
        EXPECT_EQ(KeptPayReturns::all().size(), c.kept);
        // Only the one readable entry makes its order wait.
        EXPECT_EQ(KeptPayReturns::awaits(QStringLiteral("2")), QByteArray(c.name) == "one good among bad");
    }
}

// Every kept return goes out again at once; the service's word settles each, and one whose
// answer is lost again stays for the next time.
TEST_F(KeptPayReturnsTest, TheCheckSendsEachReturnAgainAndSettlesThoseAnswered)
{
    server.setHandler([](const RecordedRequest& request) -> std::optional<LoopbackResponse> {
        if (request.path != kKeptPayReturnsVerifyPath)
            return std::nullopt;
        const QString data = request.formPairs().value(0).second;
        if (data == QLatin1String("n=paid"))
            return LoopbackResponse::json(R"({"success":true,"order_sn":"131105100001","order_channel":"www"})");
        if (data == QLatin1String("n=refused"))
            return LoopbackResponse::json(R"({"success":false,"text":"支付结果验证失败"})");
        return LoopbackResponse::text("<html>502</html>", 502);
    });
    KeptPayReturns::keep(QStringLiteral("131105100001"), payReturn(QStringLiteral("n=paid")));
    KeptPayReturns::keep(QStringLiteral("131106600002"), payReturn(QStringLiteral("n=refused")));
    KeptPayReturns::keep(QStringLiteral("131107600003"), payReturn(QStringLiteral("n=lost")));
    PayReturnCheck check(KeptPayReturns::all());
    std::map<QString, int> codes;
    int finished = 0;
    check.setVerified(
        [&](const KeptPayReturns::Return& kept, int code, const MVTSignVerify&) { codes[kept.orderNO] = code; });
    check.setFinished([&] { ++finished; });
    check.start();
    EXPECT_TRUE(check.isRunning());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return finished == 1; }, 10000));
    EXPECT_EQ(server.requestCount(kKeptPayReturnsVerifyPath), 3);
    EXPECT_EQ(codes,
        (std::map<QString, int>{{QStringLiteral("131105100001"), MVTPayAlipay::Paid},
            {QStringLiteral("131106600002"), MVTPayAlipay::NotConfirmed},
            {QStringLiteral("131107600003"), MVTPayAlipay::OutcomeUnknown}}));
    const QList<KeptPayReturns::Return> left = KeptPayReturns::all();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].orderNO, QStringLiteral("131107600003"));
    TestSupport::spin(100);
    EXPECT_EQ(finished, 1);
}

// A return past its order's room is still verified, and the log says it was sent only once its
// request may have reached the service: a reset after the service read it, or an answer held past
// the wait, leaves open what the service did. A request that provably never left says so. Neither
// line holds the return, which proves a payment.
TEST_F(KeptPayReturnsTest, AReturnNotKeptIsLoggedAsSentOnlyWhenItWas)
{
    fillRoom(QStringLiteral("131105100001"));
    AppConfig::setOverride(QStringLiteral("net.timeOutLimitSeconds"), QStringLiteral("0.5"));
    const QString sent = QStringLiteral("was sent once and not kept: its kept returns are at their bound");
    const struct {
        const char* name;
        std::optional<LoopbackResponse> service; // none: nobody listens
        QString said;
    } cases[] = {
        {"answered", LoopbackResponse::json(R"({"success":false})"), sent},
        {"reset after the service read it", LoopbackResponse::dropped(), sent},
        {"held past the wait", LoopbackResponse::hanging(), sent},
        {"refused at connect", std::nullopt,
            QStringLiteral("was neither sent nor kept: its kept returns are at their bound")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        if (c.service)
            server.route(kKeptPayReturnsVerifyPath, *c.service);
        AppConfig::setOverride(
            QStringLiteral("host.pay"), c.service ? server.baseUrl() : LoopbackServer::closedPortUrl(true));
        const auto verification = unkeptVerification(QStringLiteral("131105100001"), QStringLiteral("n=late"));
        const KeptPayReturnsLog log;
        verification->start();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return verification->isAnswered(); }, 10000));
        ASSERT_EQ(log.lines.size(), 1);
        EXPECT_TRUE(log.lines[0].endsWith(c.said)) << log.lines[0].toStdString();
        EXPECT_FALSE(log.lines[0].contains(QStringLiteral("n=late"))) << "a return proves a payment: not logged";
        EXPECT_EQ(server.requestCount(kKeptPayReturnsVerifyPath), c.service ? 1 : 0);
    }
}

// Returns past their order's bound verified at once (the driver's, an order page's and the start's
// check may all be out together), while the service resets every verification after reading it
// and holds some other requests:
// one that the network failed before its request left (it gives up on those waiting for a
// connection when another is reset) is asked again, since nothing else holds its return, and
// each reaches the service once.
TEST_F(KeptPayReturnsTest, OverlappingReturnsNotKeptEachReachTheServiceOnce)
{
    const QString order = QStringLiteral("131105100001");
    fillRoom(order);
    server.route(kKeptPayReturnsVerifyPath, LoopbackResponse::dropped());
    ASSERT_TRUE(holdConnections(4));
    constexpr int kOverlapping = 10;
    const KeptPayReturnsLog log;
    std::vector<std::unique_ptr<PayReturnVerification>> verifications;
    for (int i = 0; i < kOverlapping; ++i)
        verifications.push_back(unkeptVerification(order, QStringLiteral("n=late%1").arg(i)));
    for (const auto& verification : verifications)
        verification->start();
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            return std::all_of(verifications.begin(), verifications.end(),
                [](const auto& verification) { return verification->isAnswered(); });
        },
        20000));
    QMap<QString, int> arrived;
    for (const RecordedRequest& request : server.requestsTo(kKeptPayReturnsVerifyPath))
        ++arrived[request.formPairs().value(0).second];
    EXPECT_EQ(arrived.size(), kOverlapping) << "each reached the service";
    EXPECT_EQ(std::count(arrived.begin(), arrived.end(), 1), kOverlapping) << "once";
    EXPECT_EQ(log.lines.filter(QStringLiteral("was sent once and not kept")).size(), kOverlapping)
        << log.lines.join(QLatin1Char('\n')).toStdString();
}

// A verification of a return nothing else holds whose request waited out its time-out for a
// connection, so never left, is asked again, once: the service then has it.
TEST_F(KeptPayReturnsTest, AVerificationThatNeverLeftIsAskedAgainOnce)
{
    fillRoom(QStringLiteral("131105100001"));
    server.route(kKeptPayReturnsVerifyPath, LoopbackResponse::json(R"({"success":false})"));
    // Every connection the network opens to the host is held by the service.
    ASSERT_TRUE(holdConnections(6));
    AppConfig::setOverride(QStringLiteral("net.timeOutLimitSeconds"), QStringLiteral("0.3"));
    const auto verification = unkeptVerification(QStringLiteral("131105100001"), QStringLiteral("n=late"));
    const KeptPayReturnsLog log;
    verification->start();
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return verification->signVerify().resultCode() == MVTResult::Failed || verification->isAnswered(); }));
    // The connections are let go once the first request has waited out its time.
    held.clear();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return verification->isAnswered(); }, 10000));
    EXPECT_EQ(server.requestCount(kKeptPayReturnsVerifyPath), 1);
    EXPECT_EQ(verification->resultCode(), MVTResult::Success);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(
        log.lines[0].endsWith(QStringLiteral("was sent once and not kept: its kept returns are at their bound")))
        << log.lines[0].toStdString();
}
