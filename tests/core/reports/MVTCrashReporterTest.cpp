/*
 * Runs the crash upload end to end against the loopback server: a crash log on disk is posted as a
 * form, and its file is removed once the server replies with success. A refusal, an HTTP 500 or a
 * dropped connection leaves the file in place for a later start. The log sits behind one shared
 * logger, so it is shared state between the tests here.
 */
#include "core/reports/MVTCrashReporter.h"

#include "ReportTestFixture.h"
#include "TestPaths.h"

#include "core/reports/MVTCrashLogger.h"

#include <QProcess>

namespace
{

const QString kCrashPath = QStringLiteral("/Interface/iOS/CrashLog.php");

class CrashReporterTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // The log file outlives the test that wrote it. Cleared on both sides of a test, it can't
        // be picked up and uploaded by the next reporter.
        MVTCrashLogger::sharedInstance()->clear();
    }
    void TearDown() override
    {
        MVTCrashLogger::sharedInstance()->clear();
        ReportTest::TearDown();
    }
    static bool logExists() { return QFile::exists(MVTCrashLogger::logFilePath()); }
};

TEST_F(CrashReporterTest, NextStartUploadsCrashAndDeletesItOnceTaken)
{
    // The crash has to happen in a separate process, since a SIGSEGV here would end the test run.
    // That the helper finished says nothing about its log, so the text is checked before the
    // upload starts.
    QProcess helper;
    helper.start(QStringLiteral(MOVANTA_CRASH_HELPER), {QStringLiteral("segv")});
    ASSERT_TRUE(helper.waitForFinished(30000));
    const QString log = MVTCrashLogger::sharedInstance()->log();
    ASSERT_TRUE(log.contains(QStringLiteral("Signal Name:\tSIGSEGV"))) << log.toStdString();

    server.route(kCrashPath, LoopbackResponse::json(R"({"success":true})"));
    MVTCrashReporter reporter;
    reporter.setRequestCode(5);
    reporter.setDelegate(&delegate);
    reporter.intelligence();
    const ReportAnswer reply = answer();
    EXPECT_EQ(reply.requestCode, 5);
    EXPECT_EQ(reply.resultCode, 0);
    EXPECT_TRUE(reporter.success());
    EXPECT_FALSE(logExists());

    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    expectCommonParameters(request);
    EXPECT_EQ(request.header("content-type"), "application/x-www-form-urlencoded; charset=utf-8");
    const QList<QPair<QString, QString>> form = request.formPairs();
    // Inserting by key folds repeated names into one, so the 6 below counts distinct field names.
    QVariantMap fields;
    for (const auto& [key, value] : form)
        fields.insert(key, value);
    EXPECT_EQ(fields.size(), 6);
    // Compared with the text read before the upload, because the file is gone by now. The match
    // shows that tabs and line breaks survive the form encoding.
    EXPECT_EQ(fields.value(QStringLiteral("log")).toString(), log);
    EXPECT_EQ(fields.value(QStringLiteral("imei")).toString(), DeviceExt::uniqueDeviceIdentifier());
    EXPECT_EQ(fields.value(QStringLiteral("st")).toString(), QStringLiteral("105"));
    EXPECT_EQ(fields.value(QStringLiteral("software_version")).toString(), QStringLiteral("4.2.0"));
    EXPECT_EQ(fields.value(QStringLiteral("system_version")).toString(), QStringLiteral("7.0"));
    EXPECT_EQ(fields.value(QStringLiteral("market_id")).toString(), QStringLiteral("1"));

    // The start after that has nothing to send and hears nothing.
    server.clearRequests();
    delegate.answers.clear();
    MVTCrashReporter next;
    next.setRequestCode(5);
    next.setDelegate(&delegate);
    next.intelligence();
    // A request still on its way would also leave the count at zero, so the count is read after
    // the barrier.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(delegate.answers.empty());
}

TEST_F(CrashReporterTest, RefusedOrFailedUploadKeepsTheFile)
{
    // Written once for the three cases: each later case has something to send because the one
    // before it kept the file.
    MVTCrashLogger::sharedInstance()->logToFile(QStringLiteral("Signal Name:\tSIGBUS\n\n"));
    struct Case {
        LoopbackResponse response;
        int result;
        QString message;
    };
    // A refusal and an HTTP 500 both answer 1 and differ in the message, which comes from the
    // reply's JSON. A lost connection answers -1.
    const Case cases[] = {
        {LoopbackResponse::json(R"({"success":false,"message":"日志过长"})"), 1, QStringLiteral("日志过长")},
        {LoopbackResponse::text("oops", 500), 1, QString()},
        {LoopbackResponse::dropped(), -1, QString()},
    };
    for (const Case& test : cases) {
        server.route(kCrashPath, test.response);
        delegate.answers.clear();
        MVTCrashReporter reporter;
        reporter.setDelegate(&delegate);
        reporter.intelligence();
        EXPECT_EQ(answer().resultCode, test.result) << test.response.body.toStdString();
        EXPECT_FALSE(reporter.success());
        EXPECT_EQ(reporter.message(), test.message);
        EXPECT_TRUE(logExists());
    }
}

} // namespace
