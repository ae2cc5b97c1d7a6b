#include "orders/models/VadedoOrderDetails.h"

#include "FuzzTexts.h"
#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "account/models/SignInRecord.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/net/CookieStore.h"
#include "platform/net/NetworkAccess.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
const QString kPath = QStringLiteral("/orders/v121128/OrderDetails.php");

using RecordingDelegate = RecordingModelDelegate;

class VadedoOrderDetailsTest : public ServiceModelTest<>
{
protected:
    VadedoOrderDetailsTest()
        : ServiceModelTest({"host.orders"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        model.setDelegate(&delegate);
        // Any code the owner gives is overridden by the model's own.
        model.setRequestCode(77);
    }
    void TearDown() override
    {
        SignInRecord::clear();
        ServiceModelTest::TearDown();
    }
    void loadAndWait(const QString& sn)
    {
        model.loading(sn);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }));
        ASSERT_EQ(delegate.answers.size(), 1u);
        EXPECT_EQ(delegate.answers[0].requestCode, 2);
        EXPECT_EQ(delegate.answers[0].data, &model);
    }

    RecordingDelegate delegate;
    VadedoOrderDetails model;
};

class VadedoOrderDetailsFuzz : public ServiceModelTest<>
{
protected:
    VadedoOrderDetailsFuzz()
        : ServiceModelTest({"host.orders"})
    {
    }
};
} // namespace

TEST_F(VadedoOrderDetailsTest, AsksForTheEncodedNumberWithTheCommonParameters)
{
    server.route(kPath, LoopbackResponse::json(R"({"success":true,"data":{}})"));
    const QString sn = QStringLiteral("A1&otp=3 号");
    loadAndWait(sn);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, kPath);
    EXPECT_EQ(request.queryValue(QStringLiteral("sn")), sn);
    EXPECT_FALSE(request.hasQueryKey(QStringLiteral("otp")));
    QSet<QString> common;
    for (const auto& [key, value] : QUrlQuery(RequestAssist::defaultURLParameter()).queryItems(QUrl::FullyDecoded))
        common.insert(key + QLatin1Char('=') + value);
    EXPECT_TRUE(request.queryPairs().contains(common));
    EXPECT_TRUE(request.header("cookie").isEmpty());
}

TEST(VadedoOrderDetailsTlsTest, SendsANonEmptySignInRecordAsItsOneCookieOverTls)
{
    LoopbackServer secure;
    ASSERT_TRUE(secure.start(true));
    AppConfig::setOverride(QStringLiteral("host.orders"), secure.baseUrl());
    AppConfig::setOverride(
        QStringLiteral("net.trustedCertificates"), TestSupport::certDir() + QStringLiteral("/test-cert.pem"));
    secure.route(kPath, LoopbackResponse::json(R"({"success":true,"data":{}})"));
    NetworkAccess::cookieStore()->setCookiesFromUrl({QNetworkCookie("jar", "1")}, QUrl(secure.baseUrl()));
    const struct {
        std::optional<QString> record;
        std::optional<QByteArray> header;
    } cases[] = {{std::nullopt, std::nullopt}, {QStringLiteral(""), std::nullopt},
        {QStringLiteral("session=abc;u=1;"), QByteArray("session=abc;u=1;")}};
    for (const auto& c : cases) {
        SignInRecord::clear();
        if (c.record)
            SignInRecord::saveLoginCookie(*c.record, QStringLiteral("13900000001"));
        RecordingDelegate delegate;
        VadedoOrderDetails model;
        model.setDelegate(&delegate);
        model.loading(QStringLiteral("1"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        EXPECT_EQ(delegate.answers[0].resultCode, 0);
        EXPECT_EQ(secure.lastRequest().headers.contains("cookie"), c.header.has_value());
        if (c.header) {
            EXPECT_EQ(secure.lastRequest().header("cookie"), *c.header);
        }
    }
    SignInRecord::clear();
    NetworkAccess::cookieStore()->deleteAllCookies();
    AppConfig::clearOverrides();
}

TEST_F(VadedoOrderDetailsTest, KeepsTheSignInRecordOffAPlainHost)
{
    SignInRecord::saveLoginCookie(QStringLiteral("session=abc;"), QStringLiteral("13900000001"));
    server.route(kPath, LoopbackResponse::json(R"({"success":true,"data":{}})"));
    loadAndWait(QStringLiteral("1"));
    EXPECT_FALSE(server.lastRequest().headers.contains("cookie"));
}

TEST_F(VadedoOrderDetailsTest, AnswersEachOutcomeWithItsResultAndText)
{
    struct Case {
        const char* name;
        LoopbackResponse reply;
        int result;
        QString message;
        QString failureText;
    };
    const QString network = QStringLiteral("加载失败，请检查网络连接是否可用");
    const Case cases[] = {
        {"success", LoopbackResponse::json(R"({"success":true,"data":{"otp":"3","sn":"S9","st":"已确认"}})"), 0,
            QString(), network},
        {"refusal", LoopbackResponse::json(R"({"success":false,"text":"订单不存在"})"), 1, QStringLiteral("订单不存在"),
            QStringLiteral("订单不存在")},
        {"refusal without words", LoopbackResponse::text("<html>"), 1, QString(), network},
        {"no reply", LoopbackResponse::dropped(), -1, QString(), network},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.answers.clear();
        server.route(kPath, c.reply);
        VadedoOrderDetails fresh;
        fresh.setDelegate(&delegate);
        fresh.loading(QStringLiteral("S9"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        EXPECT_EQ(delegate.answers[0].requestCode, 2);
        EXPECT_EQ(delegate.answers[0].resultCode, c.result);
        EXPECT_EQ(fresh.message(), c.message);
        if (c.result != 0) {
            EXPECT_EQ(fresh.failureText(), c.failureText);
        }
    }
}

TEST_F(VadedoOrderDetailsTest, ReadsTheServiceTypeAndNumberFromData)
{
    server.route(kPath, LoopbackResponse::json(R"({"success":true,"data":{"otp":3,"sn":"M100","st":"已取消"}})"));
    loadAndWait(QStringLiteral("M100"));
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(model.otpInt(), 3);
    EXPECT_EQ(model.snStr(), QStringLiteral("M100"));
    EXPECT_EQ(model.stStr(), QStringLiteral("已取消"));
}

TEST_F(VadedoOrderDetailsTest, ReadsTheStandinsSampleOrders)
{
    struct Case {
        QString sn;
        int otp;
        QString state;
    };
    for (const Case& c : {Case{"131105100001", 3, "待支付"}, Case{"131106600002", 6, "已确认"}}) {
        SCOPED_TRACE(c.sn.toStdString());
        serveSample(kPath, QStringLiteral("sn=%1.json").arg(c.sn));
        delegate.answers.clear();
        loadAndWait(c.sn);
        EXPECT_EQ(delegate.answers[0].resultCode, 0);
        EXPECT_EQ(model.otpInt(), c.otp);
        EXPECT_EQ(model.snStr(), c.sn);
        EXPECT_EQ(model.stStr(), c.state);
    }
}

TEST_F(VadedoOrderDetailsFuzz, RandomRepliesNeverCrash)
{
    const QList<QByteArray> good = {R"({"success":true,"data":{"otp":[1],"sn":{"a":null},"st":null}})",
        R"({"success":"1","data":[{"otp":3}],"text":5})"};
    for (const QByteArray& body : FuzzTexts::mangled(good, 7, 20, 1128)) {
        server.route(kPath, LoopbackResponse::json(body));
        RecordingDelegate delegate;
        VadedoOrderDetails model;
        model.setDelegate(&delegate);
        model.loading(QStringLiteral("x"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }));
    }
}
