#include "orders/models/PayReturnCheck.h"

#include "orders/models/MVTPayAlipay.h"
#include "orders/models/PayReturnVerification.h"
#include "orders/models/PayReturnVerifications.h"

#include <algorithm>

PayReturnCheck::PayReturnCheck(const QList<KeptPayReturns::Return>& returns, QObject* parent)
    : QObject(parent)
    , m_returns(returns)
{
}

PayReturnCheck::~PayReturnCheck() = default;

QList<KeptPayReturns::Return> PayReturnCheck::mayPay(const QString& orderNO)
{
    QList<KeptPayReturns::Return> returns = KeptPayReturns::mayPay(orderNO);
    // One past the order's bound is not kept, yet may be the one that paid it.
    for (const KeptPayReturns::Return& verifying : PayReturnVerifications::shared()->verifyingFor(orderNO)) {
        const bool listed
            = std::any_of(returns.begin(), returns.end(), [&verifying](const KeptPayReturns::Return& kept) {
                  return KeptPayReturns::isSame(kept.url, verifying.url);
              });
        if (!listed)
            returns.append(verifying);
    }
    return returns;
}

void PayReturnCheck::start()
{
    if (m_started)
        return;
    m_started = true;
    m_pending = static_cast<int>(m_returns.size());
    if (m_pending == 0) {
        if (m_finished)
            m_finished();
        return;
    }
    // A return out already, whoever asked for it, is awaited rather than sent again; the rest go
    // at once, as somebody waits on them.
    for (const KeptPayReturns::Return& kept : std::as_const(m_returns)) {
        m_verifications.push_back(PayReturnVerifications::shared()->verify(
            kept, this, [this, kept](PayReturnVerification* answered) { this->answered(kept, *answered); },
            PayReturnVerifications::Turn::Now));
    }
}

void PayReturnCheck::answered(const KeptPayReturns::Return& kept, const PayReturnVerification& verification)
{
    // Read for the order this check holds it under, which the driver's may not know.
    const int code = verification.kept().orderNO == kept.orderNO
        ? verification.code()
        : MVTPayAlipay::verificationCode(verification.resultCode(), verification.signVerify(), kept.orderNO);
    if (m_verified)
        m_verified(kept, code, verification.signVerify());
    if (--m_pending == 0 && m_finished)
        m_finished();
}
