#pragma once

#include "core/model/MVTModelDelegate.h"
#include "orders/models/DaijiaOrderListItem.h"
#include "orders/models/OrderWListItem.h"
#include "orders/models/SubmissionIntent.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class DaijiaOrderList;
class OrderWList;

// Finds the order a submission may have booked although its answer was lost, in the lists the
// app already reads: the account's domestic orders when signed in, else those placed under the
// booking telephone; the overseas orders of this device. An order counts only when the
// submission's intent can tell it is its own (SubmissionIntent::matches) and it is not
// cancelled; where none or more than one could be it, nothing is found.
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
    void settle(const QString& orderNo);

    SubmissionIntent m_intent;
    Settled m_settled;
    std::unique_ptr<DaijiaOrderList> m_domestic;
    std::unique_ptr<OrderWList> m_overseas;
};
