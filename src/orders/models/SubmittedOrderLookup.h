#pragma once

#include "core/model/MVTModelDelegate.h"
#include "orders/models/DaijiaOrderListItem.h"
#include "orders/models/OrderWListItem.h"
#include "orders/models/SubmissionIntent.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DaijiaOrderList;
class OrderWList;
class VadedoOrderDetails;

// Finds the order a submission may have booked although its answer was lost, in the lists the
// app already reads: the account's domestic orders when signed in, else those placed under the
// booking telephone; the overseas orders of this device. An order counts only when the
// submission's intent can tell it is its own (SubmissionIntent::matches), it is not cancelled
// and it fits no other kept submission; where the list cannot tell two kept submissions apart
// (two gearboxes of one model), the order's own details decide. Where none or more than one
// could be it, nothing is found.
class SubmittedOrderLookup : public QObject, public MVTModelDelegate
{
    Q_OBJECT
public:
    // The order number found; empty when nothing or more than one matched, or the look-up failed.
    using Settled = std::function<void(const QString& orderNo)>;

    explicit SubmittedOrderLookup(QObject* parent = nullptr);
    ~SubmittedOrderLookup() override;

    // Domestic roads: signed in, the account's list; otherwise the look-up by the intent's
    // contact (none: not found). The overseas road: the device's list.
    void lookUp(const SubmissionIntent& intent, Settled settled);
    void cancel();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

private:
    void listed(int resultCode, MVTModel* data);
    // A listed order that fits this intent: found when it fits no other kept intent, else its
    // details must tell (an overseas order has none: undecided).
    template <class Item> void sort(const Item& item);
    void checkNext();
    void detailed(int resultCode);
    void settle(const QString& orderNo);
    // The step, queued, unless a look-up is cancelled or begun again before it runs: a late
    // step of an earlier round never answers a later one.
    void inThisRound(std::function<void()> step);

    SubmissionIntent m_intent;
    // The other submissions kept unknown when the list came, any of which an order may be.
    QList<SubmissionIntent> m_others;
    // Orders only this submission's intent fits, and those whose details must tell.
    QStringList m_found;
    QStringList m_toCheck;
    bool m_undecided = false;
    // A look-up cancelled or begun again ends the round a queued step belongs to.
    int m_round = 0;
    bool m_signedIn = false;
    Settled m_settled;
    std::unique_ptr<DaijiaOrderList> m_domestic;
    std::unique_ptr<OrderWList> m_overseas;
    std::unique_ptr<VadedoOrderDetails> m_details;
};
