#include "orders/models/SubmittedOrderLookup.h"

#include "account/models/SignInRecord.h"
#include "core/model/MVTResult.h"
#include "orders/models/DaijiaOrderList.h"
#include "orders/models/OrderWList.h"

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

void SubmittedOrderLookup::cancel()
{
    if (m_domestic)
        m_domestic->clearDelegateAndCancel();
    if (m_overseas)
        m_overseas->clearDelegateAndCancel();
    m_settled = nullptr;
}

void SubmittedOrderLookup::lookUp(const SubmissionIntent& intent, Settled settled)
{
    cancel();
    m_intent = intent;
    m_settled = std::move(settled);
    if (intent.isOverseas()) {
        m_overseas = std::make_unique<OrderWList>();
        m_overseas->setDelegate(this);
        m_overseas->load();
        return;
    }
    const bool signedIn = SignInRecord::isNonEmpty();
    const QString telephone = intent.contact.trimmed();
    if (!signedIn && telephone.isEmpty()) {
        // A guest order can be found only by its telephone.
        QMetaObject::invokeMethod(
            this, [this] { settle(QString()); }, Qt::QueuedConnection);
        return;
    }
    m_domestic = std::make_unique<DaijiaOrderList>();
    m_domestic->setDelegate(this);
    if (signedIn)
        m_domestic->load();
    else
        m_domestic->loadQuery(telephone);
}

void SubmittedOrderLookup::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    QStringList candidates;
    if (resultCode == MVTResult::Success && m_domestic && data == m_domestic.get()) {
        for (const DaijiaOrderListItem& item : m_domestic->daijiaOrders()) {
            if (!item.statueString().contains(kCancelledWord) && m_intent.matches(item)
                && !candidates.contains(item.orderNo()))
                candidates << item.orderNo();
        }
    } else if (resultCode == MVTResult::Success && m_overseas && data == m_overseas.get()) {
        for (const OrderWListItem& item : m_overseas->orders()) {
            // Status 4 is a cancelled order, whatever its words.
            if (item.statue() != 4 && !item.statueString().contains(kCancelledWord) && m_intent.matches(item)
                && !candidates.contains(item.orderNo()))
                candidates << item.orderNo();
        }
    }
    // Two that could be it tell nothing: taking either may show the user another booking.
    settle(candidates.size() == 1 ? candidates.first() : QString());
}

void SubmittedOrderLookup::settle(const QString& orderNo)
{
    Settled settled = std::move(m_settled);
    m_settled = nullptr;
    if (settled)
        settled(orderNo);
}
