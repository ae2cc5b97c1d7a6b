#include "orders/models/PayReturnVerification.h"

#include "core/model/MVTResult.h"
#include "orders/models/MVTPayAlipay.h"

PayReturnVerification::PayReturnVerification(const KeptPayReturns::Return& kept, QObject* parent)
    : QObject(parent)
    , m_kept(kept)
    , m_verify(std::make_unique<MVTSignVerify>())
{
    m_verify->setDelegate(this);
    m_verify->setRequestCode(MVTPayAlipay::kVerifyRequestCode);
    m_verify->setSign(kept.url.query(QUrl::FullyEncoded));
}

PayReturnVerification::~PayReturnVerification()
{
    m_verify->clearDelegateAndCancel();
}

void PayReturnVerification::start()
{
    if (m_started)
        return;
    m_started = true;
    m_verify->load();
}

void PayReturnVerification::respondFromRequestCode(int, int resultCode, MVTModel* data)
{
    if (data != m_verify.get() || m_answered)
        return;
    // A question is safe to ask twice: one whose request provably never left is sent again,
    // once, when nothing else holds the return to verify it later.
    if (m_unkept && !m_askedAgain && resultCode != MVTResult::Success && !m_verify->isOutcomeUnknown()) {
        m_askedAgain = true;
        m_verify->load();
        return;
    }
    m_answered = true;
    m_resultCode = resultCode;
    m_code = MVTPayAlipay::settleVerification(resultCode, *m_verify, m_kept.orderNO, m_kept.url);
    if (m_unkept) {
        // A failure that provably never left leaves nothing of this return anywhere.
        const bool sent = resultCode == MVTResult::Success || m_verify->isOutcomeUnknown();
        KeptPayReturns::logUnkept(m_kept.orderNO, m_unkept, sent);
    }
    emit answered(this);
}
