/*
 * Checks how a start reports the installation of a build to the service. With the newer app type
 * the model makes a track code, stores it, posts it inside a JSON object and records the build
 * under "app_ver" after a success. With the older type it sends a plain query, takes the hash code
 * from the reply and records the build under "Installation". A build already on record answers 1
 * without a request. The code also lives in the process-wide settings, from which later requests
 * take their "hashcode".
 */
#include "core/reports/MVTInstallation.h"

#include "ReportTestFixture.h"

#include "core/reports/MVTGetVersionModel.h"

#include <QDateTime>
#include <QRegularExpression>

namespace
{

const QString kStatPath = QStringLiteral("/stat/v130225/Stat.php");
const QString kOldPath = QStringLiteral("/Interface/iOS/Installation.php");

class InstallationTest : public ReportTest
{
protected:
    // What a fresh start reads back from the files.
    static void restart() { SharedPreference::resetRegistryForTesting(); }
    // Reads the preference store and not MVTSetting, so a test can tell a stored code from one
    // that is just held in the settings.
    static QString storedTrackCode()
    {
        return SharedPreference::kNewTrackCodeSharedPreference()->obtainString(QStringLiteral("TrackCode"));
    }
    // The installation object as the server reads the form field "param".
    static QVariantMap sentObject(const RecordedRequest& request)
    {
        const QList<QPair<QString, QString>> pairs = request.formPairs();
        // A body with other pairs, or with more than one, gives an empty map, so the caller's
        // field checks fail instead of reading a wrong pair.
        if (pairs.size() != 1 || pairs.front().first != QLatin1String("param"))
            return QVariantMap();
        return QJsonDocument::fromJson(pairs.front().second.toUtf8()).toVariant().toMap();
    }
};

TEST_F(InstallationTest, FirstStartOfBuildMakesTrackCodeAndPostsIt)
{
    // Plus, slash, ampersand, equals sign and space would each change or split a form value sent
    // as it is. The token is expected back unchanged in the "t" field.
    MVTSetting::instance().setCurrDeviceToken(QStringLiteral("tok+en/1&x=2 y"));
    server.route(kStatPath, LoopbackResponse::json(R"({"success":true})"));
    MVTInstallation model(1, &delegate);
    model.installed();
    // Set before the report leaves, so the report and every later request carry it.
    const QString trackCode = MVTSetting::instance().currHashCode();
    // 32 lower-case hex digits, the same shape as the md5() results in the last test.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(trackCode).hasMatch());
    const ReportAnswer reply = answer();
    EXPECT_EQ(reply.requestCode, 1);
    EXPECT_EQ(reply.resultCode, 0);

    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    expectCommonParameters(request);
    EXPECT_EQ(request.header("content-type"), "application/x-www-form-urlencoded; charset=utf-8");
    // %7B is an encoded opening brace: the JSON object travels percent-encoded as the value of a
    // single form field.
    EXPECT_TRUE(request.body.startsWith("param=%7B")) << request.body.toStdString();
    const QVariantMap sent = sentObject(request);
    EXPECT_EQ(sent.value(QStringLiteral("IMEI")).toString(), DeviceExt::uniqueDeviceIdentifier());
    EXPECT_EQ(sent.value(QStringLiteral("TerminalType")).toString(), QStringLiteral("2"));
    EXPECT_EQ(sent.value(QStringLiteral("AppType")).toString(), QStringLiteral("301"));
    EXPECT_EQ(sent.value(QStringLiteral("TrackCode")).toString(), trackCode);
    // The device and build details sit one level down, in their own object, while the identifiers
    // and the track code are at the top.
    const QVariantMap regist = sent.value(QStringLiteral("Regist")).toMap();
    EXPECT_EQ(regist.value(QStringLiteral("n_market_id")).toString(), QStringLiteral("2001"));
    EXPECT_EQ(regist.value(QStringLiteral("app_ver")).toString(), QStringLiteral("420"));
    EXPECT_EQ(regist.value(QStringLiteral("t")).toString(), QStringLiteral("tok+en/1&x=2 y"));
    EXPECT_EQ(regist.value(QStringLiteral("m")).toString(), DeviceExt::machine());
    EXPECT_EQ(regist.value(QStringLiteral("s")).toString(), QStringLiteral("7.0"));
    EXPECT_EQ(regist.value(QStringLiteral("r")).toString(), QStringLiteral("640*1136"));
    EXPECT_EQ(regist.value(QStringLiteral("b")).toString(), QStringLiteral("apple"));

    // Dropping the stores held in memory makes the two reads below come from the files. Without it
    // they could pass on values that were never committed.
    restart();
    EXPECT_EQ(storedTrackCode(), trackCode);
    EXPECT_EQ(SharedPreference::mainSharedPreference()->obtainInt(QStringLiteral("app_ver")), 420);
}

TEST_F(InstallationTest, KnownBuildSendsNothingAndRestoresTrackCodeAtLaunch)
{
    // 420 is the running build, so this is the state a successful report leaves behind. Both
    // stores are committed before the restart, because the values have to come back from the
    // files.
    SharedPreference::mainSharedPreference()->putInt(420, QStringLiteral("app_ver"));
    SharedPreference::mainSharedPreference()->commit();
    SharedPreference::kNewTrackCodeSharedPreference()->putString(
        QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("TrackCode"));
    SharedPreference::kNewTrackCodeSharedPreference()->commit();
    restart();

    // The first requests of a start, sent before the installation report runs, carry it.
    MVTInstallation::restoreHashCode();
    // A refusal will do here: the test is about the hash code in the query, not about the version
    // answer.
    server.route(QStringLiteral("/stat/v130225/GetVersion.php"), LoopbackResponse::json(R"({"success":false})"));
    MVTGetVersionModel version(2, &delegate);
    version.loadVersionInfo();
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("hashcode")),
        QStringLiteral("0123456789abcdef0123456789abcdef"));

    delegate.answers.clear();
    server.clearRequests();
    MVTInstallation model(1, &delegate);
    model.installed();
    // Checked straight after the call with no waiting: when there is nothing to send, the answer
    // comes before installed() returns.
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers.front().resultCode, 1);
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(MVTSetting::instance().currHashCode(), QStringLiteral("0123456789abcdef0123456789abcdef"));
}

TEST_F(InstallationTest, FailedReportIsRepeatedWithNewTrackCode)
{
    // The attempts run in order on the same stores, like three starts in a row. The second and
    // third send a report because the failed one before them left no build on record.
    const std::pair<LoopbackResponse, int> attempts[] = {
        {LoopbackResponse::json(R"({"success":false})"), -1},
        {LoopbackResponse::dropped(), -1},
        {LoopbackResponse::json(R"({"success":true})"), 0},
    };
    for (const auto& [response, expected] : attempts) {
        server.route(kStatPath, response);
        // Cleared for each attempt, so that lastRequest() can't return the report of the one
        // before.
        server.clearRequests();
        delegate.answers.clear();
        MVTInstallation model(1, &delegate);
        model.installed();
        EXPECT_EQ(answer().resultCode, expected);
        const QString sent = sentObject(server.lastRequest()).value(QStringLiteral("TrackCode")).toString();
        EXPECT_EQ(sent.size(), 32);
        // The code is stored and put into the settings even when the report fails. What marks the
        // build as reported is "app_ver", which reads 0 after the two failures and 420 after the
        // success.
        EXPECT_EQ(storedTrackCode(), sent);
        EXPECT_EQ(MVTSetting::instance().currHashCode(), sent);
        EXPECT_EQ(
            SharedPreference::mainSharedPreference()->obtainInt(QStringLiteral("app_ver")), expected == 0 ? 420 : 0);
    }
}

TEST_F(InstallationTest, NewBuildIsReportedAgain)
{
    // A recorded build doesn't stop the report by itself; it has to be the running one. Here 419
    // is on record and 420 is running, so one request goes out.
    SharedPreference::mainSharedPreference()->putInt(419, QStringLiteral("app_ver"));
    server.route(kStatPath, LoopbackResponse::json(R"({"success":true})"));
    MVTInstallation model(1, &delegate);
    model.installed();
    EXPECT_EQ(answer().resultCode, 0);
    EXPECT_EQ(server.requestCount(kStatPath), 1);
}

TEST_F(InstallationTest, OlderTypeSendsQueryAndTakesHashCodeFromReply)
{
    setAppType(QStringLiteral("201"));
    // The queued reply serves the first request and the route serves those after it, so the first
    // model is refused and the second is taken.
    server.enqueue(kOldPath, LoopbackResponse::json(R"({"success":false,"hashcode":"h-refused"})"));
    server.route(kOldPath, LoopbackResponse::json(R"({"success":true,"hashcode":"h-taken"})"));

    MVTInstallation refused(1, &delegate);
    refused.installed();
    EXPECT_EQ(answer().resultCode, -1);
    // The hash code is taken from the reply even though the reply refuses the report.
    EXPECT_EQ(MVTSetting::instance().currHashCode(), QStringLiteral("h-refused"));
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    // Compared as a whole set, so a missing or an extra parameter fails while the order is free.
    // "hashcode" is empty because the query left before the reply brought a code.
    const QSet<QString> expected = {QStringLiteral("terminal_type=2"),
        QStringLiteral("imei=") + DeviceExt::uniqueDeviceIdentifier(), QStringLiteral("hashcode="),
        QStringLiteral("app_type=201"), QStringLiteral("model=") + DeviceExt::machine(), QStringLiteral("version=420"),
        QStringLiteral("sys_version=7.0"), QStringLiteral("market_id=1"), QStringLiteral("in=105"),
        QStringLiteral("resolution=640*1136"), QStringLiteral("app_ver=4.2.0"), QStringLiteral("n_market_id=2001")};
    EXPECT_EQ(request.queryPairs(), expected);
    // This type leaves the track code store alone, and the refusal records no build, so the next
    // model asks again.
    EXPECT_TRUE(storedTrackCode().isEmpty());
    EXPECT_EQ(SharedPreference::mainSharedPreference()->obtainInt(QStringLiteral("Installation")), 0);

    delegate.answers.clear();
    MVTInstallation taken(1, &delegate);
    taken.installed();
    EXPECT_EQ(answer().resultCode, 0);
    EXPECT_EQ(MVTSetting::instance().currHashCode(), QStringLiteral("h-taken"));
    // The build goes under this type's own key while "app_ver" stays at 0, so the records of the
    // two types don't mix.
    EXPECT_EQ(SharedPreference::mainSharedPreference()->obtainInt(QStringLiteral("Installation")), 420);
    EXPECT_EQ(SharedPreference::mainSharedPreference()->obtainInt(QStringLiteral("app_ver")), 0);

    delegate.answers.clear();
    MVTInstallation again(1, &delegate);
    again.installed();
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers.front().resultCode, 1);
    // Requests aren't cleared in this test: the two counted are the refused and the taken one, and
    // the third model added none.
    EXPECT_EQ(server.requestCount(kOldPath), 2);
}

// These helpers are static and need neither server nor stores, so the test does without the
// fixture.
TEST(InstallationHelpersTest, TimestampAndMd5)
{
    const QString stamp = MVTInstallation::Timestamp();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+$")).match(stamp).hasMatch());
    // The clock may tick over between the two readings, hence the one second of slack.
    EXPECT_LE(qAbs(stamp.toLongLong() - QDateTime::currentSecsSinceEpoch()), 1);
    EXPECT_EQ(MVTInstallation::md5(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    // Text outside ASCII pins down the byte encoding that is hashed. "abc" can't do that, since
    // its bytes are the same in UTF-8 and Latin-1.
    EXPECT_EQ(MVTInstallation::md5(QStringLiteral("租车")), QStringLiteral("289d3a3c6a05393ae4c3694ddf85d7b1"));
}

} // namespace
