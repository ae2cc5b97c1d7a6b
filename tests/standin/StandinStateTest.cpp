#include "StandinState.h"

#include "AccountService.h"
#include "ChauffeurQuoteOrders.h"
#include "LoopbackServer.h"
#include "OrderBook.h"
#include "PayService.h"
#include "StandinClient.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
const QString kStandinStateList = QStringLiteral("/orders/v121128/OrderList.php");
const QString kStandinStateDrivers = QStringLiteral("/api/user_driver_list.php");

// Stand-ins in-process over one state file. A stand-in started on the file while the one before
// still runs reads what that one wrote before its answers, as one started after a kill would.
class StandinStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoopbackServer::trustTestCertificate();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("standin-state.json"));
    }
    void TearDown() override { LoopbackServer::forgetTestCertificate(); }

    // A stand-in on the file, listening, and the client turned to it; the signing keys fixed,
    // so that a payment signed by one is checked by the next. The reason the file was not read.
    QString startOn(const QString& file)
    {
        auto server = std::make_unique<StandinServer>();
        server->config().setMerchantKey("merchant-key-of-the-test");
        server->config().setProviderKey("provider-key-of-the-test");
        QString problem;
        server->state().open(file, &problem);
        EXPECT_NE(server->start(), 0);
        EXPECT_NE(server->startTls(), 0);
        client.setBaseUrl(server->tlsBaseUrl());
        servers.push_back(std::move(server));
        return problem;
    }
    QStringList listed()
    {
        QStringList numbers;
        for (const QJsonValue& row : client.get(kStandinStateList).json().value(QStringLiteral("data")).toArray())
            numbers.append(row.toObject().value(QStringLiteral("sn")).toString());
        return numbers;
    }
    QJsonObject details(const QString& sn)
    {
        return client.get(QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + sn)
            .json()
            .value(QStringLiteral("data"))
            .toObject();
    }
    // The chauffeur service's first quote of its own channel, booked on the signed-in account.
    QString book(const char* type)
    {
        for (const ChauffeurQuoteOrders::Service& service : ChauffeurQuoteOrders::services()) {
            if (QLatin1String(service.type) != QLatin1String(type))
                continue;
            const auto quotes = ChauffeurQuoteOrders::firstQuotes(client, service);
            if (quotes.isEmpty())
                return QString();
            const QJsonObject quote = quotes.contains(3) ? quotes.value(3) : quotes.begin().value();
            return ChauffeurQuoteOrders::orderNumber(ChauffeurQuoteOrders::book(client, service, quote));
        }
        return QString();
    }
    QByteArray form(const QString& key, const QString& value)
    {
        return key.toUtf8() + '=' + QUrl::toPercentEncoding(value);
    }
    QString drivers() { return QString::fromUtf8(client.get(kStandinStateDrivers).body); }

    QTemporaryDir dir;
    QString path;
    StandinClient client{QString()};
    std::vector<std::unique_ptr<StandinServer>> servers;
};
} // namespace

TEST_F(StandinStateTest, ARestartedStandInAnswersTheSameSessionOrdersDriversAndPayments)
{
    EXPECT_TRUE(startOn(path).isEmpty()) << "a missing file is a first start";
    ASSERT_TRUE(client
                    .get(QStringLiteral("/api/login.php?un=%1&pw=%2&a=1")
                             .arg(AccountService::kDemoMobile, AccountService::kDemoPassword))
                    .success());
    ASSERT_TRUE(client
                    .get(QStringLiteral("/api/user_driver_save.php?rn=%1&m=13900001111&e=wang@example.cn&pt=1")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("王五")))))
                    .success());
    // A pick-up, then a daily hire, whose number by kind comes first.
    const QString pickUp = book("6");
    const QString daily = book("4");
    ASSERT_FALSE(pickUp.isEmpty());
    ASSERT_FALSE(daily.isEmpty());
    ASSERT_LT(daily, pickUp);
    // The payable sample order paid through the gateway; its result kept for a later check.
    const QString orderText = client
                                  .get(QStringLiteral("/go.php?order_sn=%1&channel=www&pay_id=6&mode=1")
                                           .arg(OrderBook::kPayableChauffeurOrder))
                                  .json()
                                  .value(QStringLiteral("data"))
                                  .toString();
    const StandinClient::Answer paid = client.post(PayService::kGatewayPath, form(QStringLiteral("order"), orderText));
    ASSERT_TRUE(paid.success()) << paid.body.toStdString();
    const QString result = paid.json().value(QStringLiteral("result")).toString();
    const QStringList before = listed();
    ASSERT_GE(before.size(), 2);
    EXPECT_EQ(before.mid(0, 2), (QStringList{daily, pickUp})) << "the newest first, whatever its kind";
    const QJsonObject dailyBefore = details(daily);

    // Started again on the file: the session the client holds, its driver, its orders as they
    // were, the payment paid and its trade still the gateway's.
    EXPECT_TRUE(startOn(path).isEmpty());
    EXPECT_TRUE(drivers().contains(QStringLiteral("王五"))) << drivers().toStdString();
    EXPECT_EQ(listed(), before);
    EXPECT_EQ(details(daily), dailyBefore);
    EXPECT_EQ(
        details(OrderBook::kPayableChauffeurOrder).value(QStringLiteral("st")).toString(), QStringLiteral("已支付"));
    const StandinClient::Answer verified = client.post(PayService::kRespondPath + QStringLiteral("?mode=1"),
        form(QStringLiteral("data"),
            QStringLiteral("resultStatus=9000&result=") + QString::fromLatin1(QUrl::toPercentEncoding(result))));
    EXPECT_TRUE(verified.success()) << verified.body.toStdString();
    EXPECT_FALSE(client.post(PayService::kGatewayPath, form(QStringLiteral("order"), orderText)).success())
        << "a trade paid once is not paid again";
    // Its next order of a kind has a number of its own, and leads the list.
    const QString next = book("4");
    ASSERT_FALSE(next.isEmpty());
    EXPECT_FALSE(before.contains(next));
    EXPECT_GT(next, daily);
    EXPECT_EQ(listed().value(0), next);

    // Signed out there, out on the next start too.
    ASSERT_TRUE(client.get(QStringLiteral("/api/logout.php")).success());
    EXPECT_TRUE(startOn(path).isEmpty());
    EXPECT_FALSE(client.get(kStandinStateDrivers).success());
}

// A file that cannot be read is a fresh start, said; it is set aside, never written over, and the
// first change writes the file anew.
TEST_F(StandinStateTest, AnUnreadableFileIsAFreshStartThatSaysSo)
{
    const struct {
        const char* name;
        QByteArray bytes;
        bool folder;
    } cases[] = {
        {"cut", R"({"movantaStandinState":1,"orders":{"orders":{"1)", false},
        {"not an object", "[1,2]", false},
        {"of another program", R"({"orders":{}})", false},
        {"empty", "", false},
        // In place of one set aside before, which goes.
        {"a folder", "left in the folder", true},
        {"after a folder", "garbage {", false},
    };
    const QString aside = path + QStringLiteral(".corrupt");
    const auto held = [](const QString& file) {
        QFile kept(file);
        return (kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray("(unreadable)")).toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString written = c.folder ? path + QStringLiteral("/inside") : path;
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const QString problem = startOn(path);
        EXPECT_TRUE(problem.endsWith(QStringLiteral("; set aside as ") + aside)) << problem.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(held(c.folder ? aside + QStringLiteral("/inside") : aside), c.bytes.toStdString());
        EXPECT_EQ(details(OrderBook::kGuestOrder).value(QStringLiteral("st")).toString(), QStringLiteral("待支付"));
        ASSERT_TRUE(client
                        .get(QStringLiteral("/orders/v121128/OrderCancel.php?sn=%1&mp=%2")
                                 .arg(OrderBook::kGuestOrder, OrderBook::kGuestTelephone))
                        .success());
        EXPECT_EQ(held(c.folder ? aside + QStringLiteral("/inside") : aside), c.bytes.toStdString());
        EXPECT_TRUE(startOn(path).isEmpty());
        EXPECT_EQ(details(OrderBook::kGuestOrder).value(QStringLiteral("st")).toString(), QStringLiteral("已取消"));
        servers.clear();
        ASSERT_TRUE(QFile::remove(path));
    }
}

// The most the file may hold is what a start reads back: a state at the bound is written and
// read again; one byte more is refused and said, once, and the file keeps what it held.
TEST(StandinStateBoundTest, AStateThatWouldPassTheReadBoundIsRefusedAndSaid)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("standin-state.json"));
    QJsonObject kept{{QStringLiteral("t"), QStringLiteral("a")}};
    qsizetype restored = -1;
    const auto keep = [&](StandinState& state) {
        state.add(
            QStringLiteral("text"), [&kept] { return kept; },
            [&restored](const QJsonObject& part) { restored = part.value(QStringLiteral("t")).toString().size(); });
    };
    const auto sizeOnDisk = [&path] { return QFileInfo(path).size(); };
    StandinState state;
    keep(state);
    QString problem;
    ASSERT_TRUE(state.open(path, &problem)) << problem.toStdString();
    kept = QJsonObject{{QStringLiteral("t"), QString()}};
    ASSERT_TRUE(state.commit());
    const qint64 frame = sizeOnDisk();
    ASSERT_GT(frame, 0);

    kept = QJsonObject{{QStringLiteral("t"), QString(StandinState::kMaxBytes - frame, QLatin1Char('x'))}};
    ASSERT_TRUE(state.commit());
    ASSERT_EQ(sizeOnDisk(), StandinState::kMaxBytes);
    {
        StandinState next;
        keep(next);
        EXPECT_TRUE(next.open(path, &problem)) << problem.toStdString();
        EXPECT_EQ(restored, StandinState::kMaxBytes - frame);
    }

    kept = QJsonObject{{QStringLiteral("t"), QString(StandinState::kMaxBytes - frame + 1, QLatin1Char('x'))}};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(state.commit());
    EXPECT_FALSE(state.commit());
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string refusal = "stand-in: its state has grown to " + std::to_string(StandinState::kMaxBytes + 1)
        + " bytes, more than the " + std::to_string(StandinState::kMaxBytes) + " it reads back: " + path.toStdString();
    EXPECT_EQ(said.find(refusal), 0U) << said;
    EXPECT_EQ(said.find(refusal, 1), std::string::npos) << said;
    EXPECT_EQ(sizeOnDisk(), StandinState::kMaxBytes);
}
