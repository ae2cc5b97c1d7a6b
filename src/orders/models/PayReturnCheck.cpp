#include "orders/models/PayReturnCheck.h"

#include "orders/models/MVTPayAlipay.h"
#include "orders/models/PayReturnVerification.h"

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
    const MVTPayAlipay* driver = MVTPayAlipay::existingInstance();
    if (!driver)
        return returns;
    // One past the order's bound is not kept, yet may be the one that paid it.
    for (const KeptPayReturns::Return& verifying : driver->verifyingFor(orderNO)) {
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
    const MVTPayAlipay* driver = MVTPayAlipay::existingInstance();
    std::vector<PayReturnVerification*> own;
    for (const KeptPayReturns::Return& kept : std::as_const(m_returns)) {
        PayReturnVerification* verification = driver ? driver->verificationOf(kept.url) : nullptr;
        if (!verification) {
            m_verifications.push_back(std::make_unique<PayReturnVerification>(kept));
            verification = m_verifications.back().get();
            own.push_back(verification);
        }
        connect(verification, &PayReturnVerification::answered, this,
            [this, kept](PayReturnVerification* answered) { this->answered(kept, *answered); });
    }
    for (PayReturnVerification* verification : own)
        verification->start();
}

void PayReturnCheck::answered(const KeptPayReturns::Return& kept, const PayReturnVerification& verification)
{
    // Read for the order this check holds it under, which the driver's may not know.
    const int code = verification.kept().orderNO == kept.orderNO
        ? verification.code()
        : MVTPayAlipay::settleVerification(
            verification.resultCode(), verification.signVerify(), kept.orderNO, kept.url);
    if (m_verified)
        m_verified(kept, code, verification.signVerify());
    if (--m_pending == 0 && m_finished)
        m_finished();
}
