#include "orders/models/SubmittedOrderLookup.h"

#include "ServiceModelTest.h"
#include "SubmissionSamples.h"
#include "TestSupport.h"

#include "account/models/SignInRecord.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace
{
const QString kLookupListPath = QStringLiteral("/orders/v121128/OrderList.php");

// The booked intent as it was sent just now.
SubmissionIntent sentNow(const QString& contact = QStringLiteral("13800138000"))
{
    SubmissionIntent intent = SubmissionSamples::bookedIntent();
    intent.contact = contact;
    intent.sentAt = QDateTime::currentDateTimeUtc();
    return intent;
}

class SubmittedOrderLookupTest : public ServiceModelTest<>
{
protected:
    SubmittedOrderLookupTest()
        : ServiceModelTest({"host.orders"}, Scheme::Https)
    {
    }
    void TearDown() override
    {
        SignInRecord::clear();
        ServiceModelTest::TearDown();
    }

    SubmittedOrderLookup lookup;
    // Each answer, after the name of the look-up it went to.
    QStringList answers;
};
} // namespace

// The account's list as the look-up reads it: an order of the intent is found; an empty list,
// or one that never came, finds nothing.
TEST_F(SubmittedOrderLookupTest, TheAccountsListFindsTheOrderOrNothing)
{
    SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
    const struct {
        const char* name;
        LoopbackResponse list;
        QString found;
    } cases[] = {
        {"the order listed",
            SubmissionSamples::listOf({SubmissionSamples::bookedRow(
                QStringLiteral("77"), QStringLiteral("待确认"), SubmissionSamples::beijingNow())}),
            "77"},
        {"nothing listed", SubmissionSamples::listOf({}), ""},
        {"the list lost", LoopbackResponse::dropped(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route(kLookupListPath, c.list);
        server.clearRequests();
        answers.clear();
        lookup.lookUp(sentNow(), [this](const QString& orderNo) { answers << orderNo; });
        ASSERT_TRUE(TestSupport::waitUntil([this] { return !answers.isEmpty(); }, 10000));
        EXPECT_EQ(answers, QStringList{c.found});
        EXPECT_EQ(server.requestCount(kLookupListPath), 1);
    }
}

// A guest's look-up without a telephone finds nothing without asking; begun again at once with
// one, its queued answer must not answer the later look-up, which finds the order by it.
TEST_F(SubmittedOrderLookupTest, ALateAnswerOfAnEarlierRoundIsNotHeard)
{
    server.route(kLookupListPath,
        SubmissionSamples::listOf({SubmissionSamples::bookedRow(
            QStringLiteral("77"), QStringLiteral("待确认"), SubmissionSamples::beijingNow())}));
    lookup.lookUp(
        sentNow(QString()), [this](const QString& orderNo) { answers << QStringLiteral("first ") + orderNo; });
    lookup.lookUp(sentNow(), [this](const QString& orderNo) { answers << QStringLiteral("second ") + orderNo; });
    ASSERT_TRUE(TestSupport::waitUntil([this] { return !answers.isEmpty(); }, 10000));
    EXPECT_EQ(answers, QStringList{QStringLiteral("second 77")});
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("query")), QStringLiteral("13800138000"));
}
