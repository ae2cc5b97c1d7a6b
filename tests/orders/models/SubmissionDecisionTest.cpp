#include "orders/models/SubmissionDecision.h"

#include "ServiceModelTest.h"
#include "SubmissionSamples.h"
#include "TestOrderSubmitter.h"
#include "TestSupport.h"

#include "account/models/SignInRecord.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "orders/models/PendingSubmissions.h"
#include "platform/base/AppConfig.h"

#include <gtest/gtest.h>

namespace
{
using State = SubmissionDecision::State;

const QString kDecisionSubmitPath = QStringLiteral("/test/submit");
const QString kDecisionListPath = QStringLiteral("/orders/v121128/OrderList.php");
const QString kDecisionFailureWords = QStringLiteral("提交订单失败");

// The account's list holding one order of the booked intent, placed just now.
LoopbackResponse listHolding(const QString& sn)
{
    return SubmissionSamples::listOf(
        {SubmissionSamples::bookedRow(sn, QStringLiteral("待确认"), SubmissionSamples::beijingNow())});
}

// The decision as a form drives it: its submitter sends to the loopback server, and the
// model's answer goes to the decision; every event and state is written down as it comes.
class SubmissionDecisionTest : public ServiceModelTest<>, public MVTModelDelegate
{
protected:
    SubmissionDecisionTest()
        : ServiceModelTest({"host.orders"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        SignInRecord::saveLoginCookie(QStringLiteral("PHPSESSID=s1;"), QStringLiteral("13800138000"));
        submitter.setDelegate(this);
        submitUrl = server.url(kDecisionSubmitPath);
        decision.setFailureWords(kDecisionFailureWords);
        QObject::connect(&decision, &SubmissionDecision::stateChanged, [this](State state) { states << state; });
        QObject::connect(&decision, &SubmissionDecision::handedOff,
            [this](const QString& orderNo) { events << QStringLiteral("handedOff ") + orderNo; });
        QObject::connect(&decision, &SubmissionDecision::refused,
            [this](const QString& words) { events << QStringLiteral("refused ") + words; });
        QObject::connect(&decision, &SubmissionDecision::notSent, [this](const RequestFailure& failure) {
            events << QStringLiteral("notSent ") + failure.text();
            notSentRetries = failure.canRetry();
        });
        QObject::connect(&decision, &SubmissionDecision::unknown, [this] { events << QStringLiteral("unknown"); });
        QObject::connect(
            &decision, &SubmissionDecision::askedToSendAgain, [this] { events << QStringLiteral("askedToSendAgain"); });
    }
    void TearDown() override
    {
        SignInRecord::clear();
        ServiceModelTest::TearDown();
    }
    void respondFromRequestCode(int, int, MVTModel*) override { decision.answer(&submitter); }

    void send(const SubmissionIntent& intent = SubmissionSamples::bookedIntent(), bool loads = true)
    {
        decision.send(intent, [this, loads] {
            ++sent;
            keptWhenSent = PendingSubmissions::unknownLike(SubmissionSamples::bookedIntent()).has_value();
            if (loads)
                submitter.submit(submitUrl);
            return loads;
        });
    }
    bool settled()
    {
        return TestSupport::waitUntil([this] { return !decision.isBusy(); }, 10000);
    }
    bool kept() const { return PendingSubmissions::unknownLike(SubmissionSamples::bookedIntent()).has_value(); }
    // A submission whose answer and look-up both came back empty: told unknown, kept.
    void leaveUnknown()
    {
        events.clear();
        server.route(kDecisionSubmitPath, LoopbackResponse::dropped());
        server.route(kDecisionListPath, SubmissionSamples::listOf({}));
        send();
        ASSERT_TRUE(settled());
        ASSERT_EQ(events, QStringList{QStringLiteral("unknown")});
        ASSERT_TRUE(kept());
        events.clear();
        states.clear();
        sent = 0;
    }

    SubmissionDecision decision;
    TestOrderSubmitter submitter;
    QString submitUrl;
    QStringList events;
    QList<State> states;
    int sent = 0;
    bool keptWhenSent = false;
    bool notSentRetries = false;
};
} // namespace

// Each answer a submission can get, through the states a form shows: what the user is told,
// whether the intent stays kept for the next submission to ask about, and what was looked up.
TEST_F(SubmissionDecisionTest, EachAnswerComesToOneOutcome)
{
    const QString fallback = ReplyEnvelope::fallbackText();
    AppConfig::setOverride(QStringLiteral("net.maxReplyBytes"), QStringLiteral("4096"));
    const QByteArray padding(8192, 'x');
    const struct {
        const char* name;
        LoopbackResponse reply;
        QString url; // where the submission goes, when not to the server
        LoopbackResponse list;
        QStringList events;
        QList<State> states;
        bool kept;
        int lookUps;
    } cases[] = {
        {"booked", LoopbackResponse::json(R"({"success":true,"sn":"91"})"), {}, SubmissionSamples::listOf({}),
            {"handedOff 91"}, {State::Sending, State::Idle}, false, 0},
        {"refused in words", LoopbackResponse::json(R"({"success":false,"text":"库存不足"})"), {},
            SubmissionSamples::listOf({}), {"refused 库存不足"}, {State::Sending, State::Idle}, false, 0},
        {"refused without words", LoopbackResponse::json(R"({"success":false})"), {}, SubmissionSamples::listOf({}),
            {"refused " + fallback}, {State::Sending, State::Idle}, false, 0},
        {"refused, so never reached", {}, LoopbackServer::closedPortUrl(true) + kDecisionSubmitPath,
            SubmissionSamples::listOf({}), {"notSent " + kDecisionFailureWords}, {State::Sending, State::Idle}, false,
            0},
        {"not sent for want of TLS", {},
            QStringLiteral("http://127.0.0.1:%1/test/submit").arg(LoopbackServer::closedPort()),
            SubmissionSamples::listOf({}), {"notSent " + RequestAssist::insecureHostText()},
            {State::Sending, State::Idle}, false, 0},
        {"answer lost, nothing listed", LoopbackResponse::dropped(), {}, SubmissionSamples::listOf({}), {"unknown"},
            {State::Sending, State::Idle, State::Checking, State::Idle}, true, 1},
        {"answer lost, the look-up failing too", LoopbackResponse::dropped(), {}, LoopbackResponse::dropped(),
            {"unknown"}, {State::Sending, State::Idle, State::Checking, State::Idle}, true, 1},
        {"answer lost, the order listed", LoopbackResponse::dropped(), {}, listHolding("77"), {"handedOff 77"},
            {State::Sending, State::Idle, State::Checking, State::Idle}, false, 1},
        {"booked without its number", LoopbackResponse::json(R"({"success":true})"), {}, SubmissionSamples::listOf({}),
            {"unknown"}, {State::Sending, State::Idle, State::Checking, State::Idle}, true, 1},
        {"answer cut off past the cap", LoopbackResponse::json(R"({"success":false,"text":")" + padding + R"("})"), {},
            SubmissionSamples::listOf({}), {"unknown"}, {State::Sending, State::Idle, State::Checking, State::Idle},
            true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PendingSubmissions::settle(SubmissionSamples::bookedIntent());
        server.route(kDecisionSubmitPath, c.reply);
        server.route(kDecisionListPath, c.list);
        server.clearRequests();
        events.clear();
        states.clear();
        submitUrl = c.url.isEmpty() ? server.url(kDecisionSubmitPath) : c.url;
        send();
        EXPECT_TRUE(keptWhenSent) << "written down before it left";
        ASSERT_TRUE(settled());
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(kept(), c.kept);
        EXPECT_EQ(decision.isUnknownPending(), c.kept);
        EXPECT_EQ(server.requestCount(kDecisionListPath), c.lookUps);
        EXPECT_EQ(server.requestCount(kDecisionSubmitPath), c.url.isEmpty() ? 1 : 0);
        if (c.events.value(0).startsWith(QStringLiteral("handedOff"))) {
            EXPECT_TRUE(PendingSubmissions::knownOrders().contains(c.events[0].mid(10)));
        }
        if (c.events.value(0).startsWith(QStringLiteral("notSent"))) {
            EXPECT_EQ(notSentRetries, !c.url.startsWith(QStringLiteral("http:")));
            EXPECT_EQ(submitter.resultCode(), MVTResult::Failed) << "the failed model reads as failed";
        }
    }
}

// A price that changed is the form's to read; a model gone before it left sends nothing. Both
// leave nothing kept and tell nothing.
TEST_F(SubmissionDecisionTest, WhatTheFormReadsItselfOrNeverSentLeavesNothingKept)
{
    server.route(kDecisionSubmitPath, LoopbackResponse::hanging());
    send();
    EXPECT_EQ(decision.state(), State::Sending);
    decision.answered();
    EXPECT_EQ(decision.state(), State::Idle);
    EXPECT_FALSE(kept());

    send(SubmissionSamples::bookedIntent(), false);
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(decision.state(), State::Idle);
    EXPECT_FALSE(kept());
    EXPECT_TRUE(events.isEmpty());
}

// One tap books once: nothing leaves while one is out or looked up, and a form that goes keeps
// what it sent for the next one to ask about.
TEST_F(SubmissionDecisionTest, NothingLeavesWhileOneIsOutOrLookedUp)
{
    LoopbackResponse slowList = SubmissionSamples::listOf({});
    slowList.delayMs = 300;
    server.route(kDecisionListPath, slowList);
    server.route(kDecisionSubmitPath, LoopbackResponse::dropped());
    send();
    send();
    EXPECT_EQ(sent, 1) << "no send while one is out";
    ASSERT_TRUE(TestSupport::waitUntil([this] { return decision.state() == State::Checking; }));
    send();
    EXPECT_EQ(sent, 1) << "no send while the order is looked up";

    // The form goes: its look-up tells nothing, and what it sent stays kept. Another booking's
    // answer, slower than the list, shows that nothing came before it.
    decision.leave();
    EXPECT_EQ(decision.state(), State::Idle);
    EXPECT_TRUE(kept());
    LoopbackResponse slowBooking = LoopbackResponse::json(R"({"success":true,"sn":"95"})");
    slowBooking.delayMs = 900;
    server.route(kDecisionSubmitPath, slowBooking);
    SubmissionIntent other = SubmissionSamples::bookedIntent();
    other.rentTime = QStringLiteral("2026-12-21 10:00");
    send(other);
    ASSERT_TRUE(TestSupport::waitUntil([this] { return !events.isEmpty(); }, 10000));
    EXPECT_EQ(events, QStringList{QStringLiteral("handedOff 95")});
    EXPECT_TRUE(kept());

    // A form that goes while its submission is out keeps it: what left may be booked.
    PendingSubmissions::settle(SubmissionSamples::bookedIntent());
    server.route(kDecisionSubmitPath, LoopbackResponse::hanging());
    send();
    decision.abandon();
    EXPECT_EQ(decision.state(), State::Idle);
    EXPECT_TRUE(kept());
}

// A second submission of an intent whose outcome stayed unknown is looked up, then asked about;
// only the user's yes sends it, and settles the earlier one.
TEST_F(SubmissionDecisionTest, AnUnknownIntentIsAskedAboutBeforeItIsSentAgain)
{
    ASSERT_NO_FATAL_FAILURE(leaveUnknown());
    server.route(kDecisionSubmitPath, LoopbackResponse::json(R"({"success":true,"sn":"92"})"));
    send();
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(events, QStringList{QStringLiteral("askedToSendAgain")});
    EXPECT_EQ(states, (QList<State>{State::Checking, State::Idle, State::Asking}));
    EXPECT_FALSE(decision.isBusy()) << "the question leaves the form free";

    decision.answerQuestion(false);
    EXPECT_EQ(decision.state(), State::Idle);
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(kept());
    decision.answerQuestion(true);
    EXPECT_EQ(sent, 0) << "a word on no question sends nothing";

    events.clear();
    send();
    ASSERT_TRUE(settled());
    ASSERT_EQ(decision.state(), State::Asking);
    const QDateTime before = PendingSubmissions::unknown().value(0).sentAt;
    decision.answerQuestion(true);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(decision.state(), State::Sending);
    ASSERT_EQ(PendingSubmissions::unknown().size(), 1) << "the earlier one settled, this one kept";
    EXPECT_GE(PendingSubmissions::unknown().first().sentAt, before);
    ASSERT_TRUE(settled());
    EXPECT_EQ(events, (QStringList{QStringLiteral("askedToSendAgain"), QStringLiteral("handedOff 92")}));
    EXPECT_FALSE(kept());

    // Found by the look-up: handed off, nothing sent and nothing asked.
    ASSERT_NO_FATAL_FAILURE(leaveUnknown());
    server.route(kDecisionListPath, listHolding(QStringLiteral("93")));
    send();
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(events, QStringList{QStringLiteral("handedOff 93")});
    EXPECT_FALSE(kept());
}

// A submission that provably never left is sent again on "重试", as a new submission.
TEST_F(SubmissionDecisionTest, RetrySendsTheLastIntentAgain)
{
    decision.retry();
    EXPECT_EQ(sent, 0) << "nothing was sent yet";
    submitUrl = LoopbackServer::closedPortUrl(true) + kDecisionSubmitPath;
    send();
    ASSERT_TRUE(settled());
    ASSERT_EQ(events, QStringList{QStringLiteral("notSent ") + kDecisionFailureWords});
    submitUrl = server.url(kDecisionSubmitPath);
    server.route(kDecisionSubmitPath, LoopbackResponse::json(R"({"success":true,"sn":"94"})"));
    decision.retry();
    EXPECT_EQ(sent, 2);
    ASSERT_TRUE(settled());
    EXPECT_EQ(events.value(1), QStringLiteral("handedOff 94"));
    EXPECT_EQ(server.requestCount(kDecisionSubmitPath), 1);
}
