#include "orders/models/KeptPayReturns.h"

#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "orders/models/MVTPayAlipay.h"
#include "orders/models/PayReturnCheck.h"
#include "platform/base/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace
{
const QString kKeptPayReturnsVerifyPath = QStringLiteral("/alipayMobile_respond.php");

QUrl payReturn(const QString& query)
{
    return QUrl(QStringLiteral("movantaalipay://SafePay?") + query);
}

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

TEST_F(KeptPayReturnsTest, AFloodOfReturnsKeepsTheNewestWithinTheBound)
{
    for (int i = 0; i < KeptPayReturns::kMaxReturns + 5; ++i)
        KeptPayReturns::keep(
            QStringLiteral("1311051%1").arg(i, 5, 10, QLatin1Char('0')), payReturn(QStringLiteral("n=%1").arg(i)));
    const QList<KeptPayReturns::Return> kept = KeptPayReturns::all();
    ASSERT_EQ(kept.size(), KeptPayReturns::kMaxReturns);
    EXPECT_EQ(kept.first().url.query(), QStringLiteral("n=5"));
    EXPECT_EQ(kept.last().url.query(), QStringLiteral("n=24"));
}

// Two long returns that started the app once pushed the file past what is read, and every
// return with it, an earlier order's too.
TEST_F(KeptPayReturnsTest, AReturnTooLongToKeepNeverCostsTheKeptOnes)
{
    const QUrl paid = payReturn(QStringLiteral("resultStatus=9000&sign=paid"));
    KeptPayReturns::keep(QStringLiteral("131105100001"), paid);
    for (const char fill : {'a', 'b'})
        KeptPayReturns::keep(QString(), payReturn(QStringLiteral("sign=") + QString(130 * 1024, QLatin1Char(fill))));
    const QList<KeptPayReturns::Return> kept = KeptPayReturns::all();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].url, paid);
    EXPECT_TRUE(KeptPayReturns::awaits(QStringLiteral("131105100001")));

    // Twenty returns as long as one may be still read back.
    const QString longest = QStringLiteral("sign=") + QString(12 * 1024, QLatin1Char('c'));
    for (int i = 0; i < KeptPayReturns::kMaxReturns; ++i)
        KeptPayReturns::keep(
            QStringLiteral("1311051%1").arg(i, 5, 10, QLatin1Char('0')), payReturn(longest + QString::number(i)));
    EXPECT_EQ(KeptPayReturns::all().size(), KeptPayReturns::kMaxReturns);
}

TEST_F(KeptPayReturnsTest, AStoreOfAnotherShapeHoldsNothingItCannotRead)
{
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
        {"beyond the bound",
            "[" + QByteArray(R"({"order":"1","url":"movantaalipay://SafePay?x=1"},)").repeated(30)
                + R"({"order":"1","url":"movantaalipay://SafePay?x=2"}])",
            KeptPayReturns::kMaxReturns},
        {"too large", R"([{"order":"1","url":"movantaalipay://SafePay?x=)" + QByteArray(300 * 1024, 'a') + R"("}])", 0},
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
