#pragma once

#include "core/model/MVTModelDelegate.h"
#include "orders/models/KeptPayReturns.h"
#include "orders/models/MVTSignVerify.h"

#include <QObject>

#include <memory>

// One return of the payment app sent to the pay service with the order it came under, and
// followed to its answer or its failure: nobody else's return ever replaces it.
class PayReturnVerification : public QObject, public MVTModelDelegate
{
    Q_OBJECT
public:
    explicit PayReturnVerification(const KeptPayReturns::Return& kept, QObject* parent = nullptr);
    ~PayReturnVerification() override;

    const KeptPayReturns::Return& kept() const { return m_kept; }
    const MVTSignVerify& signVerify() const { return *m_verify; }
    bool isStarted() const { return m_started; }
    bool isAnswered() const { return m_answered; }
    // The request's result (MVTResult) and the pay report code (MVTPayAlipay's) it settled to,
    // once answered.
    int resultCode() const { return m_resultCode; }
    int code() const { return m_code; }
    // Why the return could not be kept (KeptPayReturns::keep); null when it is. Said in the log
    // once the verification has ended, as sent or not as it then turns out.
    void setUnkept(const char* why) { m_unkept = why; }

    void start();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

signals:
    // Once, after the answer or the failure has settled the kept return.
    void answered(PayReturnVerification* verification);

private:
    KeptPayReturns::Return m_kept;
    std::unique_ptr<MVTSignVerify> m_verify;
    const char* m_unkept = nullptr;
    bool m_started = false;
    bool m_askedAgain = false;
    bool m_answered = false;
    int m_resultCode = 0;
    int m_code = 0;
};
