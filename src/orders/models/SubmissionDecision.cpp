#include "orders/models/SubmissionDecision.h"

#include "core/model/MVTModel.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "orders/models/KeptSubmissions.h"
#include "orders/models/OrderSubmitter.h"

SubmissionDecision::SubmissionDecision(KeptSubmissions& kept, LookUp lookUp, QObject* parent)
    : QObject(parent)
    , m_kept(kept)
    , m_lookUp(std::move(lookUp))
{
}

SubmissionDecision::~SubmissionDecision()
{
    abandon();
}

void SubmissionDecision::send(const SubmissionIntent& intent, Load load)
{
    if (isBusy() || !load)
        return;
    const std::optional<SubmissionIntent> kept = m_kept.unknownLike(intent);
    if (!kept) {
        go(intent, load);
        return;
    }
    // The same booking may already exist: found, it is handed off and nothing is sent.
    lookUp(*kept, [this, keptIntent = *kept, intent, load] {
        m_askedKept = keptIntent;
        m_askedIntent = intent;
        m_askedLoad = load;
        setState(State::Asking);
        emit askedToSendAgain();
    });
}

void SubmissionDecision::go(const SubmissionIntent& intent, const Load& load)
{
    m_intent = intent;
    // What the app knew before this left: none of it can be this booking.
    m_intent.knownOrders = m_kept.knownOrders();
    m_intent.sentAt = QDateTime::currentDateTimeUtc();
    m_load = load;
    // Written down before it leaves, and cleared only once the answer is read: an app killed
    // with it out leaves it kept, and the next submission of it looks it up and asks.
    m_kept.keepUnknown(m_intent);
    setState(State::Sending);
    if (!load()) {
        setState(State::Idle);
        m_kept.settle(m_intent);
    }
}

void SubmissionDecision::answer(const OrderSubmitter* submitter)
{
    // The answer tells more than a look-up of it could: one that runs is no longer heard, so
    // the order is never handed off twice.
    if (m_state == State::Checking)
        ++m_lookUpRound;
    if (m_state == State::Sending || m_state == State::Checking)
        setState(State::Idle);
    const MVTModel* model = submitter ? submitter->submittingModel() : nullptr;
    const int result = submitter ? submitter->submissionResult() : MVTResult::Failed;
    const QString orderNo = submitter ? submitter->submittedOrderNo() : QString();
    // A lost answer, or a success without the number the order opens by: the service may hold
    // the order, so it stays kept and is looked up, never told as failed or offered again.
    if ((model && model->isOutcomeUnknown()) || (result == MVTResult::Success && orderNo.isEmpty())) {
        m_kept.keepUnknown(m_intent);
        lookUp(m_intent, [this] { emit unknown(); });
        return;
    }
    if (result == MVTResult::Success) {
        handOff(m_intent, orderNo);
        return;
    }
    // Refused in words, or provably never sent: no order can exist, so nothing is looked up and
    // nothing asks after.
    m_kept.settle(m_intent);
    if (result == MVTResult::Refused) {
        emit refused(ReplyEnvelope::alertText(submitter ? submitter->refusalText() : QString()));
        return;
    }
    emit notSent(RequestFailure::failed(model, m_failureWords));
}

void SubmissionDecision::answered()
{
    // The form read the answer (a changed price): nothing was booked.
    if (m_state == State::Sending)
        setState(State::Idle);
    m_kept.settle(m_intent);
}

void SubmissionDecision::answerQuestion(bool sendAgain)
{
    if (m_state != State::Asking)
        return;
    const SubmissionIntent kept = std::exchange(m_askedKept, SubmissionIntent());
    const SubmissionIntent intent = std::exchange(m_askedIntent, SubmissionIntent());
    const Load load = std::exchange(m_askedLoad, nullptr);
    setState(State::Idle);
    if (!sendAgain || !load)
        return;
    // Sent again on the user's word: the earlier one is no longer asked about.
    m_kept.settle(kept);
    go(intent, load);
}

void SubmissionDecision::retry()
{
    if (m_load)
        send(m_intent, m_load);
}

void SubmissionDecision::lookUp(const SubmissionIntent& intent, std::function<void()> notFound)
{
    setState(State::Checking);
    m_lookUp(intent, [this, round = ++m_lookUpRound, intent, notFound = std::move(notFound)](const QString& orderNo) {
        if (round != m_lookUpRound || m_state != State::Checking)
            return;
        setState(State::Idle);
        if (!orderNo.isEmpty()) {
            handOff(intent, orderNo);
            return;
        }
        notFound();
    });
}

void SubmissionDecision::handOff(const SubmissionIntent& intent, const QString& orderNo)
{
    m_kept.settle(intent);
    // Handed to the user: a later look-up never takes it for another submission.
    m_kept.noteOrder(orderNo);
    emit handedOff(orderNo);
}

void SubmissionDecision::abandon()
{
    if (m_state != State::Sending)
        return;
    setState(State::Idle);
    m_kept.keepUnknown(m_intent);
}

void SubmissionDecision::leave()
{
    ++m_lookUpRound;
    if (m_state == State::Checking || m_state == State::Asking) {
        m_askedKept = SubmissionIntent();
        m_askedIntent = SubmissionIntent();
        m_askedLoad = nullptr;
        setState(State::Idle);
    }
    abandon();
}

bool SubmissionDecision::isUnknownPending() const
{
    return !m_intent.isEmpty() && m_kept.unknownLike(m_intent).has_value();
}

void SubmissionDecision::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}
