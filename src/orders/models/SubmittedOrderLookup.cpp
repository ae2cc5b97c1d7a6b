/*
 * Finds the one order that a submission may have become, and answers with its number or with an
 * empty string when none, or more than one, could be it. lookUp loads the overseas or the domestic
 * list; listed sorts its rows into found, to check or undecided; checkNext and detailed then take
 * turns, asking for the details of one doubtful domestic order at a time until settle gives the
 * answer. A new look-up cancels the one before, and m_round keeps its queued steps from running in
 * the new one.
 */
#include "orders/models/SubmittedOrderLookup.h"

#include "account/models/SignInRecord.h"
#include "core/model/MVTResult.h"
#include "orders/models/DaijiaOrderList.h"
#include "orders/models/OrderWList.h"
#include "orders/models/PendingSubmissions.h"
#include "orders/models/VadedoOrderDetails.h"

#include <algorithm>

namespace
{
const QString kCancelledWord = QStringLiteral("取消");
} // namespace

SubmittedOrderLookup::SubmittedOrderLookup(QObject* parent)
    : QObject(parent)
{
}

SubmittedOrderLookup::~SubmittedOrderLookup()
{
    cancel();
}

// Drops the look-up without calling settled. The models are told to stop and lose their delegate,
// and the new round number makes steps already queued do nothing.
void SubmittedOrderLookup::cancel()
{
    if (m_domestic)
        m_domestic->clearDelegateAndCancel();
    if (m_overseas)
        m_overseas->clearDelegateAndCancel();
    if (m_details)
        m_details->clearDelegateAndCancel();
    m_settled = nullptr;
    ++m_round;
}

void SubmittedOrderLookup::lookUp(const SubmissionIntent& intent, Settled settled)
{
    cancel();
    m_intent = intent;
    m_settled = std::move(settled);
    m_found.clear();
    m_toCheck.clear();
    m_undecided = false;
    if (intent.isOverseas()) {
        m_overseas = std::make_unique<OrderWList>();
        m_overseas->setDelegate(this);
        m_overseas->load();
        return;
    }
    // Read once for the whole look-up, so the list and the later details are asked for in the same
    // way even if the sign-in changes between them.
    m_signedIn = SignInRecord::isNonEmpty();
    const QString telephone = intent.contact.trimmed();
    // The empty answer is queued, so the caller hears it after lookUp has returned, as it would
    // from a request.
    if (!m_signedIn && telephone.isEmpty()) {
        // A guest order can be found only by its telephone.
        inThisRound([this] { settle(QString()); });
        return;
    }
    m_domestic = std::make_unique<DaijiaOrderList>();
    m_domestic->setDelegate(this);
    if (m_signedIn)
        m_domestic->load();
    else
        m_domestic->loadQuery(telephone);
}

void SubmittedOrderLookup::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    if (m_details && data == m_details.get())
        detailed(resultCode);
    else
        listed(resultCode, data);
}

// Places one listed order. One that also matches another kept submission proves nothing by itself:
// a domestic one goes to the details check, an overseas one leaves the look-up undecided. A number
// already placed is skipped, since a row listed twice would otherwise count as two candidates.
template <class Item> void SubmittedOrderLookup::sort(const Item& item)
{
    if (!m_intent.matches(item) || m_found.contains(item.orderNo()) || m_toCheck.contains(item.orderNo()))
        return;
    const bool another = std::any_of(
        m_others.begin(), m_others.end(), [&item](const SubmissionIntent& other) { return other.matches(item); });
    if (!another)
        m_found << item.orderNo();
    else if (m_intent.isOverseas())
        // The device's list is all there is of an overseas order: it may be this one's or the other's.
        m_undecided = true;
    else
        m_toCheck << item.orderNo();
}

void SubmittedOrderLookup::listed(int resultCode, MVTModel* data)
{
    m_others = PendingSubmissions::unknown();
    // The submission looked up is itself among the kept ones; left in, it would make each of its
    // own matches look like another's.
    m_others.removeIf([this](const SubmissionIntent& kept) { return kept.sameIntent(m_intent); });
    if (resultCode == MVTResult::Success && m_domestic && data == m_domestic.get()) {
        for (const DaijiaOrderListItem& item : m_domestic->daijiaOrders()) {
            if (!item.statueString().contains(kCancelledWord))
                sort(item);
        }
    } else if (resultCode == MVTResult::Success && m_overseas && data == m_overseas.get()) {
        for (const OrderWListItem& item : m_overseas->orders()) {
            // Status 4 is a cancelled order, whatever its words.
            if (item.statue() != 4 && !item.statueString().contains(kCancelledWord))
                sort(item);
        }
    } else {
        // A failed list says nothing about whether the order exists, so the look-up ends with an
        // empty answer.
        m_undecided = true;
    }
    checkNext();
}

// Runs after the list and again after each details reply. With one order found and one to check,
// it asks for that one's details: if they fit this submission there are two candidates or a doubt,
// and the answer is empty; if not, the first is taken.
void SubmittedOrderLookup::checkNext()
{
    // Two that could be it tell nothing: taking either may show the user another booking.
    if (m_undecided || m_found.size() > 1) {
        settle(QString());
        return;
    }
    if (m_toCheck.isEmpty()) {
        // value(0) gives an empty string when nothing was found.
        settle(m_found.value(0));
        return;
    }
    if (!m_details)
        m_details = std::make_unique<VadedoOrderDetails>();
    // Set before each request, because cancel() clears the delegate while the model is kept for
    // reuse.
    m_details->setDelegate(this);
    const QString orderNo = m_toCheck.first();
    if (m_signedIn)
        m_details->loading(orderNo);
    else
        m_details->xcloading(orderNo, m_intent.contact.trimmed());
}

void SubmittedOrderLookup::detailed(int resultCode)
{
    // Replies come in the order asked, one at a time, so this one belongs to the first number
    // waiting. Taking it off the list is what lets checkNext move on.
    const QString orderNo = m_toCheck.takeFirst();
    if (resultCode != MVTResult::Success || !m_details) {
        m_undecided = true;
    } else {
        const QVariantMap details = m_details->data();
        const bool another = std::any_of(m_others.begin(), m_others.end(),
            [&details](const SubmissionIntent& other) { return other.fitsDetails(details); });
        // Details that do not fit this submission drop the order, whether or not they fit another.
        if (m_intent.fitsDetails(details)) {
            if (another)
                m_undecided = true;
            else
                m_found << orderNo;
        }
    }
    // The details model is still answering: the next one is asked once it is done.
    inThisRound([this] { checkNext(); });
}

void SubmittedOrderLookup::inThisRound(std::function<void()> step)
{
    // Queued, so the step runs from the event loop after the current call has unwound; the round
    // is copied now and compared then.
    QMetaObject::invokeMethod(
        this,
        [this, round = m_round, step = std::move(step)] {
            if (round == m_round)
                step();
        },
        Qt::QueuedConnection);
}

void SubmittedOrderLookup::settle(const QString& orderNo)
{
    // Moved out and cleared before the call, so settled runs at most once and may itself start a
    // new look-up without its callback being wiped afterwards.
    Settled settled = std::move(m_settled);
    m_settled = nullptr;
    if (settled)
        settled(orderNo);
}
