/*
 * Drives the version check, both over the loopback server and by handing parsed JSON straight to
 * the model. The app type decides which service is asked and whether the payload is read from
 * "data" with short keys or from "info" with long ones. From it the model takes the newest build
 * number, compares that with the running build 420, builds the update message and keeps a notify
 * address in the fixture's object container. A reply without a true "success" answers -1.
 */
#include "core/reports/MVTGetVersionModel.h"

#include "ReportTestFixture.h"

namespace
{

const QString kNotifyKey = QStringLiteral("kMVTGetVersionModelNotifyURLString");

using GetVersionModelTest = ReportTest;

TEST_F(GetVersionModelTest, CurrentTypeAsksStatisticsServiceAndReadsData)
{
    server.route(QStringLiteral("/stat/v130225/GetVersion.php"),
        LoopbackResponse::json(R"({"success":true,"data":{"fu":1,"vc":421,"vn":"4.3",
                     "d":"更快[LEK]更稳","notifyUrl":"http://stat.example/notify"}})"));
    MVTGetVersionModel model(2, &delegate);
    model.loadVersionInfo();
    const ReportAnswer reply = answer();
    EXPECT_EQ(reply.requestCode, 2);
    EXPECT_EQ(reply.resultCode, 0);
    // The answer hands back the model itself, so a delegate can read the result from it.
    EXPECT_EQ(reply.data, &model);

    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    expectCommonParameters(request);
    // The fixture starts with an empty hash code. QString treats null and empty as equal, so this
    // line doesn't tell a missing key from an empty value.
    EXPECT_EQ(request.queryValue(QStringLiteral("hashcode")), QString());
    EXPECT_EQ(request.queryValue(QStringLiteral("app_type")), QStringLiteral("301"));
    EXPECT_EQ(request.queryValue(QStringLiteral("n_market_id")), QStringLiteral("2001"));

    EXPECT_TRUE(model.success());
    EXPECT_TRUE(model.foreceUpdate());
    EXPECT_TRUE(model.needUpdate());
    EXPECT_EQ(model.newestVersionNo(), 421);
    EXPECT_EQ(model.newestVersionName(), QStringLiteral("4.3"));
    // The "[LEK]" mark in the description turns into a line break, and the version name goes into
    // the heading line: "4.3" gives "V4.3更新:".
    EXPECT_EQ(model.message(), QStringLiteral("V4.3更新:\n更快\n更稳"));
    EXPECT_EQ(container.objectForKey(kNotifyKey).toString(), QStringLiteral("http://stat.example/notify"));
}

TEST_F(GetVersionModelTest, OlderTypeAsksInterfaceServiceAndReadsInfo)
{
    setAppType(QStringLiteral("201"));
    server.route(QStringLiteral("/Interface/iOS/GetVersion.php"),
        LoopbackResponse::json(R"({"success":true,"info":{"forceUpdate":false,"versionCode":"420",
                     "versionName":"4.2","description":"同一版本"}})"));
    MVTGetVersionModel model(2, &delegate);
    model.loadVersionInfo();
    EXPECT_EQ(answer().resultCode, 0);
    const RecordedRequest request = server.lastRequest();
    expectCommonParameters(request);
    EXPECT_EQ(request.queryValue(QStringLiteral("in")), QStringLiteral("105"));
    // The older service gets "in" but no "n_market_id", unlike the older installation query, which
    // carries both.
    EXPECT_FALSE(request.hasQueryKey(QStringLiteral("n_market_id")));
    // The number arrives as the string "420" and is still read as a number. It equals the running
    // build, so no update is due: the newest build has to be higher, not just as high.
    EXPECT_EQ(model.newestVersionNo(), 420);
    EXPECT_FALSE(model.needUpdate());
    EXPECT_FALSE(model.foreceUpdate());
    EXPECT_EQ(model.message(), QStringLiteral("V4.2更新:\n同一版本"));
}

TEST_F(GetVersionModelTest, ReplyWithoutSuccessOrNoReplyAnswersMinusOne)
{
    // The refused reply carries build 999, which would call for an update if it were read. That
    // needUpdate() stays false shows the payload is ignored without success.
    const LoopbackResponse replies[] = {LoopbackResponse::json(R"({"success":false,"data":{"vc":999}})"),
        LoopbackResponse::json(R"({"success":null})"), LoopbackResponse::text("<html>busy</html>"),
        LoopbackResponse::dropped()};
    for (const LoopbackResponse& response : replies) {
        server.route(QStringLiteral("/stat/v130225/GetVersion.php"), response);
        delegate.answers.clear();
        MVTGetVersionModel model(2, &delegate);
        model.loadVersionInfo();
        EXPECT_EQ(answer().resultCode, -1) << response.body.toStdString();
        EXPECT_FALSE(model.needUpdate());
    }
}

TEST_F(GetVersionModelTest, PayloadIsReadOnlyWhereTheAppTypeExpectsIt)
{
    struct Case {
        QString appType;
        QByteArray reply;
        int newestVersionNo;
    };
    // The same payload shapes are crossed with the app types: 302 reads "data" and gets 500, while
    // 303 ignores the same object and stays at 0. A null or misplaced payload leaves the number at
    // 0 but doesn't undo success, which is read separately.
    const Case cases[] = {
        {QStringLiteral("302"), R"({"success":true,"data":{"vc":500}})", 500},
        {QStringLiteral("303"), R"({"success":true,"data":{"vc":500}})", 0},
        {QStringLiteral("304"), R"({"success":true,"info":{"versionCode":500}})", 500},
        {QStringLiteral("301"), R"({"success":true,"info":{"versionCode":500}})", 0},
        {QStringLiteral("301"), R"({"success":true,"data":null})", 0},
    };
    for (const Case& test : cases) {
        setAppType(test.appType);
        MVTGetVersionModel model;
        model.parseFormResposeObject(QJsonDocument::fromJson(test.reply).toVariant());
        EXPECT_TRUE(model.success());
        EXPECT_EQ(model.newestVersionNo(), test.newestVersionNo) << test.appType.toStdString() << test.reply.data();
        // With 500 an update is due; with 0, where nothing was read, it isn't.
        EXPECT_EQ(model.needUpdate(), test.newestVersionNo > 420);
    }
}

TEST_F(GetVersionModelTest, OnlyWebAddressesBecomeTheNotifyUrl)
{
    const QByteArray kept[]
        = {R"("")", "null", "\"javascript:alert(1)\"", R"("file:///etc/passwd")", R"("http://")", "42"};
    for (const QByteArray& value : kept) {
        // Set again before each value, so the check shows that the earlier address is kept rather
        // than cleared or replaced.
        container.setObjectForKey(QStringLiteral("https://earlier.example/n"), kNotifyKey);
        MVTGetVersionModel model;
        model.parseFormResposeObject(
            QJsonDocument::fromJson(R"({"success":true,"data":{"notifyUrl":)" + value + "}}").toVariant());
        EXPECT_EQ(container.objectForKey(kNotifyKey).toString(), QStringLiteral("https://earlier.example/n"))
            << value.toStdString();
    }
    MVTGetVersionModel model;
    model.parseFormResposeObject(
        QJsonDocument::fromJson(R"({"success":true,"data":{"notifyUrl":"HTTPS://new.example/n?a=1"}})").toVariant());
    // The scheme is matched without regard to case, and the address is stored as it came, capitals
    // included.
    EXPECT_EQ(container.objectForKey(kNotifyKey).toString(), QStringLiteral("HTTPS://new.example/n?a=1"));
}

} // namespace
