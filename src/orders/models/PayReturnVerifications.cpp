#include "orders/models/PayReturnVerifications.h"

#include "orders/models/PayReturnVerification.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace
{
QPointer<PayReturnVerifications>& payReturnVerificationsInstance()
{
    static QPointer<PayReturnVerifications> instance;
    return instance;
}

// Whoever lets go last may be inside the verification's own answer.
void releaseVerification(PayReturnVerification* verification)
{
    if (QCoreApplication::instance())
        verification->deleteLater();
    else
        delete verification;
}
} // namespace

PayReturnVerifications::PayReturnVerifications(QObject* parent)
    : QObject(parent)
{
}

PayReturnVerifications* PayReturnVerifications::shared()
{
    // Everything runs on the UI thread; the application object keeps it to the end.
    QPointer<PayReturnVerifications>& instance = payReturnVerificationsInstance();
    if (!instance)
        instance = new PayReturnVerifications(QCoreApplication::instance());
    return instance;
}

std::size_t PayReturnVerifications::indexOf(const QUrl& url) const
{
    const auto found = std::find_if(m_verifications.begin(), m_verifications.end(),
        [&url](const Entry& entry) { return KeptPayReturns::isSame(entry.verification->kept().url, url); });
    return static_cast<std::size_t>(found - m_verifications.begin());
}

std::shared_ptr<PayReturnVerification> PayReturnVerifications::find(const QUrl& url) const
{
    const std::size_t found = indexOf(url);
    return found < m_verifications.size() ? m_verifications[found].verification : nullptr;
}

std::shared_ptr<PayReturnVerification> PayReturnVerifications::verify(
    const KeptPayReturns::Return& kept, QObject* receiver, Answered answered, Turn turn, const char* unkept)
{
    const std::size_t found = indexOf(kept.url);
    std::shared_ptr<PayReturnVerification> verification;
    if (found < m_verifications.size()) {
        verification = m_verifications[found].verification;
        // Somebody waits on it now: a return waiting its turn goes out of the line.
        if (turn == Turn::Now)
            m_verifications[found].inTurn = false;
    } else {
        verification = std::shared_ptr<PayReturnVerification>(new PayReturnVerification(kept), releaseVerification);
        if (unkept)
            verification->setUnkept(unkept);
        // Connected first, so the line moves on before anybody hears the answer.
        connect(verification.get(), &PayReturnVerification::answered, this, &PayReturnVerifications::answered);
        m_verifications.push_back({verification, turn == Turn::InTurn});
    }
    if (receiver && answered)
        connect(verification.get(), &PayReturnVerification::answered, receiver, std::move(answered));
    startWaiting();
    return verification;
}

bool PayReturnVerifications::isFull() const
{
    const auto waiting = std::count_if(
        m_verifications.begin(), m_verifications.end(), [](const Entry& entry) { return entry.inTurn; });
    return waiting >= kMaxVerifying + kMaxWaiting;
}

QList<KeptPayReturns::Return> PayReturnVerifications::verifyingFor(const QString& orderNO) const
{
    QList<KeptPayReturns::Return> returns;
    for (const Entry& entry : m_verifications) {
        if (!orderNO.isEmpty() && entry.verification->kept().orderNO == orderNO)
            returns.append(entry.verification->kept());
    }
    return returns;
}

void PayReturnVerifications::answered(PayReturnVerification* verification)
{
    const auto found = std::find_if(m_verifications.begin(), m_verifications.end(),
        [verification](const Entry& entry) { return entry.verification.get() == verification; });
    if (found == m_verifications.end())
        return;
    // Kept alive by whoever still holds it; out of the line, so the same return asked for again
    // from now on is sent again.
    m_verifications.erase(found);
    startWaiting();
}

void PayReturnVerifications::startWaiting()
{
    // Copied first: a request that fails at once answers from within start(), which changes
    // the line.
    std::vector<std::shared_ptr<PayReturnVerification>> due;
    int inTurn = 0;
    for (const Entry& entry : m_verifications) {
        if (!entry.inTurn)
            due.push_back(entry.verification);
        else if (inTurn++ < kMaxVerifying)
            due.push_back(entry.verification);
    }
    for (const std::shared_ptr<PayReturnVerification>& verification : due)
        verification->start();
}
