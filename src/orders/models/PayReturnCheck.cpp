#include "orders/models/PayReturnCheck.h"

#include "orders/models/MVTPayAlipay.h"

PayReturnCheck::PayReturnCheck(const QList<KeptPayReturns::Return>& returns, QObject* parent)
    : QObject(parent)
    , m_returns(returns)
{
}

PayReturnCheck::~PayReturnCheck()
{
    for (const auto& verify : m_verifies)
        verify->clearDelegateAndCancel();
}

void PayReturnCheck::start()
{
    if (!m_verifies.empty())
        return;
    m_pending = static_cast<int>(m_returns.size());
    if (m_pending == 0) {
        if (m_finished)
            m_finished();
        return;
    }
    for (const KeptPayReturns::Return& kept : std::as_const(m_returns)) {
        auto verify = std::make_unique<MVTSignVerify>();
        verify->setDelegate(this);
        verify->setRequestCode(MVTPayAlipay::kVerifyRequestCode);
        verify->setSign(kept.url.query(QUrl::FullyEncoded));
        m_verifies.push_back(std::move(verify));
    }
    for (const auto& verify : m_verifies)
        verify->load();
}

void PayReturnCheck::respondFromRequestCode(int, int resultCode, MVTModel* data)
{
    for (std::size_t i = 0; i < m_verifies.size(); ++i) {
        MVTSignVerify* verify = m_verifies[i].get();
        if (data != verify || verify->delegate() != this)
            continue;
        // Heard once: a model answers its delegate once per load.
        verify->setDelegate(nullptr);
        const KeptPayReturns::Return& kept = m_returns.at(static_cast<qsizetype>(i));
        const int code = MVTPayAlipay::settleVerification(resultCode, *verify, kept.orderNO, kept.url);
        if (m_verified)
            m_verified(kept, code, *verify);
        if (--m_pending == 0 && m_finished)
            m_finished();
        return;
    }
}
