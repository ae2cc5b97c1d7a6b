#include "orders/models/VadedoOrderDetails.h"
#include "FuzzTexts.h"
#include "LoopbackServer.h"
#include "RecordingModelDelegate.h"
#include "TestSupport.h"
#include "core/model/RequestAssist.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/AppConfig.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

#include <vector>

namespace
{
const QString kPath = QStringLiteral("/orders/v121128/OrderDetails.php");

using RecordingDelegate = RecordingModelDelegate;

class VadedoOrderDetailsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        AppConfig::setOverride(QStringLiteral("host.orders"), server.baseUrl());
        model.setDelegate(&delegate);
        // Any code the owner gives is overridden by the model's own.
        model.setRequestCode(77);
    }
    void TearDown() override
    {
        AppConfig::clearOverrides();
        SharedPreference::loginMainSharedPreference()->remove(QStringLiteral("log_cookie"));
    }
    void loadAndWait(const QString& sn)
    {
        model.loading(sn);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }));
        ASSERT_EQ(delegate.answers.size(), 1u);
        EXPECT_EQ(delegate.answers[0].requestCode, 2);
        EXPECT_EQ(delegate.answers[0].data, &model);
    }

    LoopbackServer server;
    RecordingDelegate delegate;
    VadedoOrderDetails model;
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

TEST_F(VadedoOrderDetailsTest, SendsTheSignInCookieWhenSignedIn)
{
    SharedPreference::loginMainSharedPreference()->putString(
        QStringLiteral("session=abc"), QStringLiteral("log_cookie"));
    server.route(kPath, LoopbackResponse::json(R"({"success":true,"data":{}})"));
    loadAndWait(QStringLiteral("1"));
    EXPECT_EQ(server.lastRequest().header("cookie"), "session=abc");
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

TEST(VadedoOrderDetailsFuzz, RandomRepliesNeverCrash)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    AppConfig::setOverride(QStringLiteral("host.orders"), server.baseUrl());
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
    AppConfig::clearOverrides();
}
