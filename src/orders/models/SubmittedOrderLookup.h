#pragma once

#include "core/model/MVTModelDelegate.h"
#include "orders/models/DaijiaOrderListItem.h"
#include "orders/models/OrderWListItem.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class DaijiaOrderList;
class OrderWList;

// Finds the order a submission may have booked although its answer was lost, in the lists the
// app already reads: the account's domestic orders when signed in, else those placed under the
// booking telephone; the overseas orders of this device. An order counts only when it matches
// the booking, is not cancelled and was placed after the submission began, so an older booking
// of the same car is never taken for this one.
class SubmittedOrderLookup : public QObject, public MVTModelDelegate
{
    Q_OBJECT
public:
    using DomesticMatch = std::function<bool(const DaijiaOrderListItem&)>;
    using OverseasMatch = std::function<bool(const OrderWListItem&)>;
    // The order number found; empty when nothing matched or the look-up failed too.
    using Settled = std::function<void(const QString& orderNo)>;

    explicit SubmittedOrderLookup(QObject* parent = nullptr);
    ~SubmittedOrderLookup() override;

    // The moment the submission began; orders placed more than a minute before it never match.
    void setSubmittedAt(const QDateTime& at) { m_submittedAt = at; }
    QDateTime submittedAt() const { return m_submittedAt; }

    // Signed in: the account's list; otherwise the look-up by the telephone (none: not found).
    void lookUpDomestic(const QString& telephone, DomesticMatch match, Settled settled);
    void lookUpOverseas(OverseasMatch match, Settled settled);
    void cancel();

    // Two Beijing times in the forms the lists and forms write ("2026-12-20 10:00", with seconds,
    // with "/" or 年月日, a weekday between date and time) name the same minute.
    static bool sameMinute(const QString& listed, const QString& booked);
    // Two names of one car or firm: equal once blanks are dropped, or one holds the other.
    static bool sameName(const QString& listed, const QString& booked);
    // The time an order was placed, as the lists give it; invalid when it cannot be read.
    static QDateTime listedTime(const QString& text);

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

private:
    bool placedSinceSubmission(const QString& placed) const;
    void settle(const QString& orderNo);

    QDateTime m_submittedAt;
    DomesticMatch m_domesticMatch;
    OverseasMatch m_overseasMatch;
    Settled m_settled;
    std::unique_ptr<DaijiaOrderList> m_domestic;
    std::unique_ptr<OrderWList> m_overseas;
};
