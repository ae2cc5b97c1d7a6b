/*
 * Tests two small reports that carry their data in the query: the usage report with device,
 * connection and place, and the count of the user's choice about an update. They judge a reply
 * differently. Usage answers 0 only for a JSON object with a true "success", while the update
 * count takes any reply that arrives, even an HTTP 500, and fails when the connection is lost.
 * Both answer through the fixture's delegate.
 */
#include "core/reports/MVTUsageModel.h"

#include "ReportTestFixture.h"

#include "core/reports/MVTUpdateCount.h"

namespace
{

const QString kUsagePath = QStringLiteral("/Interface/iOS/Usage.php");
const QString kUpdatePath = QStringLiteral("/stat/v120920/Update.php");

using UsageModelTest = ReportTest;

TEST_F(UsageModelTest, ReportsDeviceConnectionAndPlace)
{
    // The carrier name is sent as "provider", and the override gives it a known value.
    AppConfig::setOverride(QStringLiteral("device.carrier"), QStringLiteral("中国移动"));
    MVTSetting& setting = MVTSetting::instance();
    setting.setCurrHashCode(QStringLiteral("feedface"));
    setting.setCurrOnlineType(QStringLiteral("WiFi"));
    // The space and ampersand here and the plus in the token would break the query if sent as they
    // are. The pairs below match only when the values are encoded.
    setting.setCurrUserPosition(QStringLiteral("北京市朝阳区 望京&东"));
    setting.setCurrDeviceToken(QStringLiteral("token+1"));
    server.route(kUsagePath, LoopbackResponse::json(R"({"success":true,"message":"已记录"})"));
    MVTUsageModel model(3, &delegate);
    model.usaged();
    const ReportAnswer reply = answer();
    EXPECT_EQ(reply.requestCode, 3);
    EXPECT_EQ(reply.resultCode, 0);
    EXPECT_TRUE(model.success());
    EXPECT_EQ(model.message(), QStringLiteral("已记录"));

    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    expectCommonParameters(request);
    // Here "version" is the system version 7.0 and the build 420 goes out as "software_version".
    // In the older installation query "version" holds the build, so the names can't be carried
    // over from one report to the other.
    const QSet<QString> expected = {QStringLiteral("terminal_type=2"),
        QStringLiteral("imei=") + DeviceExt::uniqueDeviceIdentifier(), QStringLiteral("hashcode=feedface"),
        QStringLiteral("app_type=301"), QStringLiteral("version=7.0"), QStringLiteral("provider=中国移动"),
        QStringLiteral("online=WiFi"), QStringLiteral("position=北京市朝阳区 望京&东"),
        QStringLiteral("software_version=420"), QStringLiteral("token=token+1"), QStringLiteral("in=105"),
        QStringLiteral("app_ver=4.2.0"), QStringLiteral("n_market_id=2001")};
    EXPECT_EQ(request.queryPairs(), expected);
}

TEST_F(UsageModelTest, RefusalOrNoReplyAnswersMinusOne)
{
    server.route(kUsagePath, LoopbackResponse::json(R"({"success":false,"message":"稍后再试"})"));
    MVTUsageModel model(3, &delegate);
    model.usaged();
    EXPECT_EQ(answer().resultCode, -1);
    EXPECT_FALSE(model.success());
    // The message is read from a refusal too, so the caller can show the server's reason.
    EXPECT_EQ(model.message(), QStringLiteral("稍后再试"));

    server.route(kUsagePath, LoopbackResponse::dropped());
    // answer() expects exactly one answer, so the one from the refusal has to go first.
    delegate.answers.clear();
    MVTUsageModel dropped(3, &delegate);
    dropped.usaged();
    EXPECT_EQ(answer().resultCode, -1);
}

TEST_F(UsageModelTest, BadRepliesAnswerMinusOne)
{
    struct Case {
        LoopbackResponse response;
        QString message;
    };
    // The broken replies are an error status, JSON cut off before its closing brace, an array
    // around an otherwise good object, an object without "success" and an empty body. The message
    // is kept just for the fourth, the one reply here that parses as an object and has one.
    const Case cases[] = {
        {LoopbackResponse::text("oops", 500), QString()},
        {LoopbackResponse::json(R"({"success":true)"), QString()},
        {LoopbackResponse::json(R"([{"success":true}])"), QString()},
        {LoopbackResponse::json(R"({"message":"无结果"})"), QStringLiteral("无结果")},
        {LoopbackResponse::json(""), QString()},
    };
    for (const Case& test : cases) {
        server.route(kUsagePath, test.response);
        delegate.answers.clear();
        MVTUsageModel model(3, &delegate);
        model.usaged();
        EXPECT_EQ(answer().resultCode, -1) << test.response.body.toStdString();
        EXPECT_FALSE(model.success());
        EXPECT_EQ(model.message(), test.message) << test.response.body.toStdString();
    }
}

TEST_F(UsageModelTest, PlainModelHasNoOwnerAndProviderDefaultsToEmpty)
{
    MVTUsageModel model;
    // A model made without arguments carries -1 as its request code, which sets it apart from the
    // codes used in these tests.
    EXPECT_EQ(model.requestCode(), -1);
    EXPECT_EQ(model.delegate(), nullptr);
    const QString provider = MVTUsageModel::obtainProvider();
    // Without a carrier the result is an empty string, not a null one; QString tells the two apart
    // through isNull().
    EXPECT_FALSE(provider.isNull());
    EXPECT_TRUE(provider.isEmpty());
}

using UpdateCountTest = ReportTest;

TEST_F(UpdateCountTest, AnyReplyCountsAndChoiceIsSentAsOneOrTwo)
{
    struct Case {
        bool choice;
        LoopbackResponse response;
        QString sent;
        int result;
    };
    // The first three cases answer 0 whatever the reply says: a refusal and a body that isn't JSON
    // count as delivered. The choice goes out as "1" for true and "2" for false, so a "no" isn't
    // sent as 0.
    const Case cases[] = {
        {true, LoopbackResponse::json(R"({"success":true})"), QStringLiteral("1"), 0},
        {false, LoopbackResponse::json(R"({"success":false})"), QStringLiteral("2"), 0},
        {false, LoopbackResponse::text("not json", 500), QStringLiteral("2"), 0},
        {true, LoopbackResponse::dropped(), QStringLiteral("1"), -1},
    };
    for (const Case& test : cases) {
        server.route(kUpdatePath, test.response);
        delegate.answers.clear();
        MVTUpdateCount model;
        // This model gets its delegate and request code through setters, so both have to be set
        // before load().
        model.setDelegate(&delegate);
        model.setRequestCode(4);
        model.setChoice(test.choice);
        model.load();
        const ReportAnswer reply = answer();
        EXPECT_EQ(reply.requestCode, 4);
        EXPECT_EQ(reply.resultCode, test.result) << test.response.body.toStdString();
        const RecordedRequest request = server.lastRequest();
        expectCommonParameters(request);
        EXPECT_EQ(request.queryValue(QStringLiteral("choice")), test.sent);
        EXPECT_EQ(request.queryValue(QStringLiteral("app_ver")), QStringLiteral("4.2.0"));
        EXPECT_EQ(request.queryValue(QStringLiteral("n_market_id")), QStringLiteral("2001"));
    }
}

} // namespace
