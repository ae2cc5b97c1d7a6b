#include "orders/models/SubmittedOrderLookup.h"

#include "account/models/SignInRecord.h"
#include "core/model/MVTResult.h"
#include "orders/models/DaijiaOrderList.h"
#include "orders/models/OrderWList.h"
#include "platform/system/BeijingTime.h"

#include <QRegularExpression>

namespace
{
const QString kCancelledWord = QStringLiteral("取消");
} // namespace

SubmittedOrderLookup::SubmittedOrderLookup(QObject* parent)
    : QObject(parent)
    , m_submittedAt(QDateTime::currentDateTimeUtc())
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

void SubmittedOrderLookup::lookUpDomestic(const QString& telephone, DomesticMatch match, Settled settled)
{
    cancel();
    m_domesticMatch = std::move(match);
    m_settled = std::move(settled);
    const bool signedIn = SignInRecord::isNonEmpty();
    if (!signedIn && telephone.trimmed().isEmpty()) {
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
        m_domestic->loadQuery(telephone.trimmed());
}

void SubmittedOrderLookup::lookUpOverseas(OverseasMatch match, Settled settled)
{
    cancel();
    m_overseasMatch = std::move(match);
    m_settled = std::move(settled);
    m_overseas = std::make_unique<OrderWList>();
    m_overseas->setDelegate(this);
    m_overseas->load();
}

void SubmittedOrderLookup::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    QString found;
    if (resultCode == MVTResult::Success && m_domestic && data == m_domestic.get()) {
        for (const DaijiaOrderListItem& item : m_domestic->daijiaOrders()) {
            if (item.orderNo().isEmpty() || item.statueString().contains(kCancelledWord)
                || !placedSinceSubmission(item.date()) || !m_domesticMatch || !m_domesticMatch(item))
                continue;
            found = item.orderNo();
            break;
        }
    } else if (resultCode == MVTResult::Success && m_overseas && data == m_overseas.get()) {
        for (const OrderWListItem& item : m_overseas->orders()) {
            // Status 4 is a cancelled order, whatever its words.
            if (item.orderNo().isEmpty() || item.statue() == 4 || item.statueString().contains(kCancelledWord)
                || !placedSinceSubmission(item.date()) || !m_overseasMatch || !m_overseasMatch(item))
                continue;
            found = item.orderNo();
            break;
        }
    }
    settle(found);
}

void SubmittedOrderLookup::settle(const QString& orderNo)
{
    Settled settled = std::move(m_settled);
    m_settled = nullptr;
    if (settled)
        settled(orderNo);
}

bool SubmittedOrderLookup::placedSinceSubmission(const QString& placed) const
{
    const QDateTime at = listedTime(placed);
    // A list without the time of placing cannot rule the order out.
    if (!at.isValid() || !m_submittedAt.isValid())
        return true;
    return at >= m_submittedAt.addSecs(-60);
}

QDateTime SubmittedOrderLookup::listedTime(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((\d{4})[-/.年](\d{1,2})[-/.月](\d{1,2})日?\D*(?:(\d{1,2}):(\d{2})(?::(\d{2}))?)?)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return QDateTime();
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    // The lists give Beijing times; the machine's zone must not move them.
    return BeijingTime::at(date, time);
}

bool SubmittedOrderLookup::sameMinute(const QString& listed, const QString& booked)
{
    const QDateTime at = listedTime(listed);
    const QDateTime wanted = listedTime(booked);
    if (!at.isValid() || !wanted.isValid())
        return false;
    return at.date() == wanted.date() && at.time().hour() == wanted.time().hour()
        && at.time().minute() == wanted.time().minute();
}

bool SubmittedOrderLookup::sameName(const QString& listed, const QString& booked)
{
    QString a = listed;
    QString b = booked;
    a.remove(QRegularExpression(QStringLiteral("\\s")));
    b.remove(QRegularExpression(QStringLiteral("\\s")));
    if (a.isEmpty() || b.isEmpty())
        return false;
    return a == b || a.contains(b) || b.contains(a);
}
