/*
 * Sends feedback texts and reloads the conversation over TLS, then compares what the server kept
 * with what the list gained. A load's result is the difference in the list's size before and
 * after, so a test keeps one list alive and first loads the seed away. Sending uses a new
 * submitter per text. The request log tells when a load's follow-up mark has been served, which
 * keeps consecutive loads from overlapping.
 */
#include "FeedbackService.h"

#include "ModelAnswer.h"
#include "RecordingModelDelegate.h"
#include "RequestLog.h"
#include "StandinConfig.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "account/models/MessageList.h"
#include "account/models/MessageSubmitter.h"
#include "core/foundation/DeviceExt.h"
#include "core/model/MVTResult.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/base/BundleInfo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace
{

// The feedback models of the app against the stand-in in-process, on a phone whose
// conversation starts from the seed.
class FeedbackServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(server.start(), 0);
        ASSERT_NE(server.startTls(), 0);
        // With no delay an answer is due by the next load; the second test raises this to hold
        // answers back.
        server.config().setFeedbackReplyMs(0);
        // Feedback carries the user's telephone and e-mail: both its routes are TLS only.
        AppConfig::setOverride(QStringLiteral("host.interface"), server.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("host.feedback"), server.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
        forget();
    }
    // The overrides are static state that outlives the fixture, such as the bundle type set
    // halfway through the first test, so they would leak into the next test.
    void TearDown() override
    {
        AppConfig::clearOverrides();
        BundleInfo::clearOverridesForTesting();
        forget();
    }
    static void forget()
    {
        QFile::remove(AppPaths::documentsFile(MessageList::kFileName));
        SharedPreference::resetRegistryForTesting();
    }

    // The start is handed over as a callable instead of being run first, so the helper decides
    // when the request goes out.
    int answerOf(MVTModel& model, const std::function<void()>& start)
    {
        return ModelAnswer::firstResultOf(delegate, model, start, 5000);
    }
    qsizetype marksServed()
    {
        qsizetype served = 0;
        // Each comparison adds 0 or 1, so a log of three requests with one to the mark route gives
        // 1.
        for (const QJsonValue& entry : server.log().toJson())
            served
                += entry.toObject().value("path").toString() == QStringLiteral("/Interface/iOS/FeedbackListMark.php");
        return served;
    }
    // The texts the list gained by one load.
    QStringList load(MessageList& list, int expected = 0)
    {
        const qsizetype before = list.data().size();
        const qsizetype marks = marksServed();
        EXPECT_EQ(answerOf(list, [&] { list.loading(); }), expected);
        // An accepted list is followed by its mark; it is served before the next list asks.
        if (expected == MVTResult::Success) {
            // The mark must be the one right after the count taken above; left unawaited, it could
            // be counted for the following load instead.
            EXPECT_TRUE(TestSupport::waitUntil([&] { return marksServed() == marks + 1; }, 5000));
        }
        QStringList gained;
        // Starts at the old size, so new messages are expected at the end of the list; 2 before
        // and 3 after yields the one at index 2.
        for (qsizetype i = before; i < list.data().size(); ++i) {
            const QVariantMap message = list.data().at(i).toMap();
            gained.append(message.value("u").toString() + QLatin1Char(':') + message.value("m").toString());
        }
        return gained;
    }
    int send(const QString& content)
    {
        MessageSubmitter submitter;
        submitter.setContent(content);
        submitter.setEmail(QStringLiteral("me@example.cn"));
        return answerOf(submitter, [&] { submitter.submit(); });
    }

    StandinServer server;
    RecordingModelDelegate delegate;
};

TEST_F(FeedbackServiceTest, FeedbackIsKeptAndAnsweredInTheNextList)
{
    MessageList list;
    const QStringList history = load(list);
    ASSERT_EQ(history.size(), 2);
    EXPECT_TRUE(history.at(0).startsWith("0:"));
    EXPECT_TRUE(history.at(1).startsWith("1:"));
    EXPECT_TRUE(history.at(1).contains("[LEK]"));
    EXPECT_EQ(load(list), QStringList());

    // The line break, ampersand, percent and equals signs all have a meaning in form encoding, so
    // a missed escape would cut or change the text.
    const QString content = QStringLiteral("空调不太凉\n座椅有点脏 & 100%=好");
    EXPECT_EQ(send(content), 0);
    const QString device = DeviceExt::uniqueDeviceIdentifier();
    EXPECT_EQ(server.feedback().feedbackOf(device), QStringList({content}));
    const QStringList answer = load(list);
    // One gain means the sent text itself is not added beside its answer.
    ASSERT_EQ(answer.size(), 1);
    EXPECT_TRUE(answer.front().startsWith("1:"));
    EXPECT_EQ(load(list), QStringList());

    // The older route says the same, its "view" decoded twice.
    BundleInfo::setOverrideForTesting(QStringLiteral("MVTBundleAppType"), QStringLiteral("104"));
    EXPECT_EQ(send(QStringLiteral("第二条 a+b")), 0);
    EXPECT_EQ(server.feedback().feedbackOf(device).last(), QStringLiteral("第二条 a+b"));
    EXPECT_EQ(load(list).size(), 1);
    EXPECT_EQ(send(QStringLiteral("   ")), -1);
}

TEST_F(FeedbackServiceTest, AnswersWaitForTheirDelayAndSwitchesApply)
{
    MessageList list;
    load(list);
    // Twelve times the 5000 that a load waits, so the answer cannot be due within this test's next
    // load.
    server.config().setFeedbackReplyMs(60000);
    EXPECT_EQ(send(QStringLiteral("什么时候回复？")), 0);
    EXPECT_EQ(load(list), QStringList());

    server.config().addRefuse(QStringLiteral("/stat/v130225/Stat.php"));
    EXPECT_EQ(send(QStringLiteral("被拒绝")), -1);
    server.config().addFail(QStringLiteral("/Interface/iOS/FeedbackList.php"));
    // Expecting -1 also skips the wait for a mark, which follows an accepted list.
    EXPECT_EQ(load(list, -1), QStringList());
}

} // namespace
