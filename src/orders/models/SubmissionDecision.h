#pragma once

#include "core/model/RequestFailure.h"
#include "orders/models/SubmissionIntent.h"

#include <QObject>
#include <QString>

#include <functional>

class KeptSubmissions;
class OrderSubmitter;

// The rule by which one tap books once, apart from what the form shows of it. A submission is
// sent (Sending), its order looked up where its answer was lost (Checking), or the user asked
// whether to send again what may already be booked (Asking); a second one leaves only when none
// of this runs. The intent is kept on disk before it leaves and cleared once its answer is read.
// A submission whose answer was lost (or that succeeded without its order number) is never told
// as failed, since the service may have booked it: it stays kept and is looked up, handed off
// when found, else told unknown. Any later submission of the same intent, from this form or
// another, after a restart too, is looked up again and then asked about. One that provably never
// left is told so with its reason; a refusal in the service's words. It reads and writes the
// kept submissions and looks orders up only through what it is given, so it holds no disk and
// no network of its own.
class SubmissionDecision : public QObject
{
    Q_OBJECT
public:
    enum class State { Idle, Sending, Checking, Asking };
    Q_ENUM(State)

    // Sends the submission; false when it could not (its model is gone): nothing runs then.
    using Load = std::function<bool()>;

    // The order number found; empty when none could be told apart (SubmittedOrderLookup).
    using Found = std::function<void(const QString& orderNo)>;
    // Looks the intent's order up and answers found once; a later look-up replaces it.
    using LookUp = std::function<void(const SubmissionIntent& intent, Found found)>;

    // kept outlives this, which writes to it as it goes.
    SubmissionDecision(KeptSubmissions& kept, LookUp lookUp, QObject* parent = nullptr);
    // One that goes with its submission still out leaves an order that may exist.
    ~SubmissionDecision() override;

    State state() const { return m_state; }
    // Asking is not busy: the user's next tap may send another intent.
    bool isBusy() const { return m_state == State::Sending || m_state == State::Checking; }
    // The form's words for a submission that never reached the service.
    void setFailureWords(const QString& words) { m_failureWords = words; }

    // Sends the intent through load, unless a submission runs or is looked up. Where an earlier
    // submission of the same intent stayed unknown, it is looked up first (found: handed off,
    // nothing sent) and then the user is asked before a second one leaves.
    void send(const SubmissionIntent& intent, Load load);
    // The submission's model answered (null: nothing can be read of it). A look-up that runs
    // then is not heard.
    void answer(const OrderSubmitter* submitter);
    // The model answered something the form reads itself (a changed price, nothing booked): the
    // submission no longer runs.
    void answered();
    // The user's word on askedToSendAgain: only a yes sends, and then the earlier one is settled.
    void answerQuestion(bool sendAgain);
    // The last submission again, after it provably never left.
    void retry();
    // The form's view or its model went before the answer: what left may have been booked.
    void abandon();
    // The form went: its look-up and question go with it (a later answer of the look-up is not
    // heard), what it sent stays kept.
    void leave();

    // An earlier submission of the last intent stayed unknown: the next one asks first.
    bool isUnknownPending() const;
    const SubmissionIntent& intent() const { return m_intent; }

signals:
    void stateChanged(SubmissionDecision::State state);
    // Booked: from the answer or found by the look-up.
    void handedOff(const QString& orderNo);
    // The service said no, in these words (its fallback where it gave none).
    void refused(const QString& words);
    // Provably never reached the service: no order can exist.
    void notSent(const RequestFailure& failure);
    // Looked up without finding it: the order may exist.
    void unknown();
    // An earlier submission of this intent may be booked: send again?
    void askedToSendAgain();

private:
    void go(const SubmissionIntent& intent, const Load& load);
    void lookUp(const SubmissionIntent& intent, std::function<void()> notFound);
    void handOff(const SubmissionIntent& intent, const QString& orderNo);
    void setState(State state);

    State m_state = State::Idle;
    KeptSubmissions& m_kept;
    LookUp m_lookUp;
    // A look-up left or begun again ends the round its answer belongs to.
    int m_lookUpRound = 0;
    QString m_failureWords;
    SubmissionIntent m_intent;
    Load m_load;
    // While Asking: the kept unknown submission, and what would be sent.
    SubmissionIntent m_askedKept;
    SubmissionIntent m_askedIntent;
    Load m_askedLoad;
};
