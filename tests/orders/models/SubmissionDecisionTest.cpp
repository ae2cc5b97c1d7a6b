#include "orders/models/SubmissionDecision.h"

#include "SubmissionSamples.h"
#include "TestOrderSubmitter.h"

#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "orders/models/KeptSubmissions.h"
#include "orders/models/PendingSubmissions.h"
#include "platform/base/AppPaths.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace
{
using State = SubmissionDecision::State;

const QString kDecisionFailureWords = QStringLiteral("提交订单失败");

// The kept submissions in memory, one per intent as the file keeps them.
class MemoryKept : public KeptSubmissions
{
public:
    std::optional<SubmissionIntent> unknownLike(const SubmissionIntent& intent) const override
    {
        const auto found = std::find_if(unknown.begin(), unknown.end(),
            [&intent](const SubmissionIntent& kept) { return kept.sameIntent(intent); });
        return found == unknown.end() ? std::nullopt : std::optional(*found);
    }
    void keepUnknown(const SubmissionIntent& intent) override
    {
        settle(intent);
        unknown.append(intent);
    }
    void settle(const SubmissionIntent& intent) override
    {
        unknown.removeIf([&intent](const SubmissionIntent& kept) { return kept.sameIntent(intent); });
    }
    QStringList knownOrders() const override { return known; }
    void noteOrder(const QString& orderNo) override { known.append(orderNo); }

    QList<SubmissionIntent> unknown;
    QStringList known;
};

// What happens to one form's decision, in the order a test plays it.
enum class Do {
    Tap, // the booked intent, sent
    TapUnloaded, // the booked intent, its model gone before it could be sent
    TapOther, // another booking of the same car
    Book, // the model answers booked, with word as its number (none: booked without it)
    Refuse, // the model answers refused, in word
    Fail, // the model answers that nothing left
    Lose, // the model's answer was lost
    Answered, // the form read the answer itself
    Find, // the latest look-up answers word (empty: nothing found)
    FindEarlier, // the first look-up answers word, after a later one began
    Yes, // the user's word on the question
    No,
    Retry,
    Leave,
    Abandon,
};
struct Step {
    Do what;
    QString word = QString();
};

SubmissionIntent otherIntent()
{
    SubmissionIntent other = SubmissionSamples::bookedIntent();
    other.rentTime = QStringLiteral("2026-12-21 10:00");
    return other;
}

// One form's decision over kept submissions in memory and a look-up the test answers: every
// event and state written down as it comes, every send and look-up counted.
class DecisionRun
{
public:
    DecisionRun()
        : decision(kept, [this](const SubmissionIntent& intent, SubmissionDecision::Found found) {
            lookedUp << intent;
            lookUps << std::move(found);
        })
    {
        decision.setFailureWords(kDecisionFailureWords);
        QObject::connect(&decision, &SubmissionDecision::stateChanged, [this](State state) { states << state; });
        QObject::connect(&decision, &SubmissionDecision::handedOff,
            [this](const QString& orderNo) { events << QStringLiteral("handedOff ") + orderNo; });
        QObject::connect(&decision, &SubmissionDecision::refused,
            [this](const QString& words) { events << QStringLiteral("refused ") + words; });
        QObject::connect(&decision, &SubmissionDecision::notSent,
            [this](const RequestFailure& failure) { events << QStringLiteral("notSent ") + failure.text(); });
        QObject::connect(&decision, &SubmissionDecision::unknown, [this] { events << QStringLiteral("unknown"); });
        QObject::connect(
            &decision, &SubmissionDecision::askedToSendAgain, [this] { events << QStringLiteral("askedToSendAgain"); });
    }

    void play(const Step& step)
    {
        switch (step.what) {
        case Do::Tap:
            return send(SubmissionSamples::bookedIntent(), true);
        case Do::TapUnloaded:
            return send(SubmissionSamples::bookedIntent(), false);
        case Do::TapOther:
            return send(otherIntent(), true);
        case Do::Book:
            return answer(MVTResult::Success, step.word);
        case Do::Refuse:
            return answer(MVTResult::Refused, QString(), step.word);
        case Do::Fail:
            return answer(MVTResult::Failed);
        case Do::Lose:
            return answer(MVTResult::Failed, QString(), QString(), true);
        case Do::Answered:
            return decision.answered();
        case Do::Find:
            return lookUps.last()(step.word);
        case Do::FindEarlier:
            return lookUps.first()(step.word);
        case Do::Yes:
            return decision.answerQuestion(true);
        case Do::No:
            return decision.answerQuestion(false);
        case Do::Retry:
            return decision.retry();
        case Do::Leave:
            return decision.leave();
        case Do::Abandon:
            return decision.abandon();
        }
    }

    MemoryKept kept;
    SubmissionDecision decision;
    QStringList events;
    QList<State> states;
    QList<SubmissionIntent> lookedUp;
    QList<SubmissionDecision::Found> lookUps;
    int sent = 0;
    // Every submission was written down before it left.
    bool keptWhenSent = true;

private:
    void send(const SubmissionIntent& intent, bool loads)
    {
        decision.send(intent, [this, intent, loads] {
            ++sent;
            keptWhenSent = keptWhenSent && kept.unknownLike(intent).has_value();
            return loads;
        });
    }
    void answer(int result, const QString& orderNo = QString(), const QString& refusal = QString(), bool lost = false)
    {
        TestOrderSubmitter model;
        if (lost)
            model.lose();
        model.answerWith(result, orderNo, refusal);
        decision.answer(&model);
    }
};

bool keptBooked(const DecisionRun& run)
{
    return run.kept.unknownLike(SubmissionSamples::bookedIntent()).has_value();
}
} // namespace

// Each answer a submission can get, through the states a form shows: what the user is told,
// whether the intent stays kept for the next submission to ask about, and what was looked up.
TEST(SubmissionDecisionTest, EachAnswerComesToOneOutcome)
{
    const QString fallback = ReplyEnvelope::fallbackText();
    const QList<State> sentAndRead{State::Sending, State::Idle};
    const QList<State> lookedUp{State::Sending, State::Idle, State::Checking, State::Idle};
    const struct {
        const char* name;
        QList<Step> steps;
        QStringList events;
        QList<State> states;
        bool kept;
    } cases[] = {
        {"booked", {{Do::Tap}, {Do::Book, "91"}}, {"handedOff 91"}, sentAndRead, false},
        {"refused in words", {{Do::Tap}, {Do::Refuse, "库存不足"}}, {"refused 库存不足"}, sentAndRead, false},
        {"refused without words", {{Do::Tap}, {Do::Refuse}}, {"refused " + fallback}, sentAndRead, false},
        {"never reached", {{Do::Tap}, {Do::Fail}}, {"notSent " + kDecisionFailureWords}, sentAndRead, false},
        {"answer lost, nothing found", {{Do::Tap}, {Do::Lose}, {Do::Find}}, {"unknown"}, lookedUp, true},
        {"answer lost, the order found", {{Do::Tap}, {Do::Lose}, {Do::Find, "77"}}, {"handedOff 77"}, lookedUp, false},
        {"booked without its number", {{Do::Tap}, {Do::Book}, {Do::Find}}, {"unknown"}, lookedUp, true},
        {"the form read it itself", {{Do::Tap}, {Do::Answered}}, {}, sentAndRead, false},
        {"its model gone before it left", {{Do::TapUnloaded}}, {}, sentAndRead, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionRun run;
        run.kept.known = {QStringLiteral("50")};
        for (const Step& step : c.steps)
            run.play(step);
        EXPECT_EQ(run.sent, 1);
        EXPECT_TRUE(run.keptWhenSent) << "written down before it left";
        EXPECT_EQ(run.events, c.events);
        EXPECT_EQ(run.states, c.states);
        EXPECT_EQ(keptBooked(run), c.kept);
        EXPECT_EQ(run.decision.isUnknownPending(), c.kept);
        // The look-up skips what the app knew before this left.
        for (const SubmissionIntent& intent : run.lookedUp) {
            EXPECT_TRUE(intent.sameIntent(SubmissionSamples::bookedIntent()));
            EXPECT_EQ(intent.knownOrders, QStringList{QStringLiteral("50")});
            EXPECT_TRUE(intent.sentAt.isValid());
        }
        EXPECT_EQ(run.lookedUp.size(), c.states == lookedUp ? 1 : 0);
        const QString handedOff
            = c.events.value(0).startsWith(QStringLiteral("handedOff")) ? c.events[0].mid(10) : QString();
        EXPECT_EQ(run.kept.known.contains(handedOff), !handedOff.isEmpty()) << "a handed-off order is known";
    }
}

// One tap books once whatever comes between: nothing leaves while one is out or looked up; an
// intent kept unknown, by this form, another or before a restart, is looked up and asked about
// first; a form that goes keeps what it sent and hears no late answer of its look-up.
TEST(SubmissionDecisionTest, OneTapBooksOnceWhateverComesBetween)
{
    // Nothing of this touches the disk.
    const QString file = AppPaths::documentsFile(PendingSubmissions::fileName());
    QFile::remove(file);
    const struct {
        const char* name;
        bool keptBefore;
        QList<Step> steps;
        QStringList events;
        int sent;
        int lookUps;
        bool kept;
        State state;
    } cases[] = {
        {"a second tap while sending", false, {{Do::Tap}, {Do::Tap}, {Do::Book, "91"}}, {"handedOff 91"}, 1, 0, false,
            State::Idle},
        {"a tap while the order is looked up", false, {{Do::Tap}, {Do::Lose}, {Do::Tap}, {Do::Find}}, {"unknown"}, 1, 1,
            true, State::Idle},
        {"an answer during the look-up is the one heard", false,
            {{Do::Tap}, {Do::Lose}, {Do::Book, "92"}, {Do::Find, "92"}}, {"handedOff 92"}, 1, 1, false, State::Idle},
        {"a lost answer during the look-up looks up anew, the earlier round unheard", false,
            {{Do::Tap}, {Do::Lose}, {Do::Lose}, {Do::FindEarlier, "77"}, {Do::Find}}, {"unknown"}, 1, 2, true,
            State::Idle},
        {"leaving while looking up, the look-up answering late", false,
            {{Do::Tap}, {Do::Lose}, {Do::Leave}, {Do::Find, "77"}}, {}, 1, 1, true, State::Idle},
        {"a restart with the intent kept, the order found", true, {{Do::Tap}, {Do::Find, "78"}}, {"handedOff 78"}, 0, 1,
            false, State::Idle},
        {"a restart with the intent kept, asked", true, {{Do::Tap}, {Do::Find}}, {"askedToSendAgain"}, 0, 1, true,
            State::Asking},
        {"sent again on yes", true, {{Do::Tap}, {Do::Find}, {Do::Yes}, {Do::Book, "79"}},
            {"askedToSendAgain", "handedOff 79"}, 1, 1, false, State::Idle},
        {"no sends nothing, nor does a later yes", true, {{Do::Tap}, {Do::Find}, {Do::No}, {Do::Yes}},
            {"askedToSendAgain"}, 0, 1, true, State::Idle},
        {"leaving while asking", true, {{Do::Tap}, {Do::Find}, {Do::Leave}, {Do::Yes}}, {"askedToSendAgain"}, 0, 1,
            true, State::Idle},
        {"another booking while asking goes at once", true, {{Do::Tap}, {Do::Find}, {Do::TapOther}, {Do::Book, "80"}},
            {"askedToSendAgain", "handedOff 80"}, 1, 1, true, State::Idle},
        {"a retry after a question", true,
            {{Do::Tap}, {Do::Find}, {Do::Yes}, {Do::Fail}, {Do::Retry}, {Do::Book, "93"}},
            {"askedToSendAgain", "notSent " + kDecisionFailureWords, "handedOff 93"}, 2, 1, false, State::Idle},
        {"a retry before anything was sent", false, {{Do::Retry}}, {}, 0, 0, false, State::Idle},
        {"a form gone while sending keeps it", false, {{Do::Tap}, {Do::Abandon}}, {}, 1, 0, true, State::Idle},
        {"an answer after the form went still settles it", false, {{Do::Tap}, {Do::Abandon}, {Do::Book, "95"}},
            {"handedOff 95"}, 1, 0, false, State::Idle},
        {"a tap after the sending form went is looked up first", false, {{Do::Tap}, {Do::Abandon}, {Do::Tap}}, {}, 1, 1,
            true, State::Checking},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionRun run;
        if (c.keptBefore)
            run.kept.keepUnknown(SubmissionSamples::bookedIntent());
        for (const Step& step : c.steps)
            run.play(step);
        EXPECT_EQ(run.events, c.events);
        EXPECT_EQ(run.sent, c.sent);
        EXPECT_EQ(run.lookUps.size(), c.lookUps);
        EXPECT_EQ(keptBooked(run), c.kept);
        EXPECT_EQ(run.decision.state(), c.state);
        EXPECT_TRUE(run.keptWhenSent);
    }
    EXPECT_FALSE(QFile::exists(file));
}
