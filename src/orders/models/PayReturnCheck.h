#pragma once

#include "core/model/MVTModelDelegate.h"
#include "orders/models/KeptPayReturns.h"
#include "orders/models/MVTSignVerify.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Sends kept returns of the payment app to the pay service again, all at once, apart from the
// payment driver's own attempt: each answer settles its return or leaves it kept, and the
// order's page or the start-up hears when all have answered.
class PayReturnCheck : public QObject, public MVTModelDelegate
{
    Q_OBJECT
public:
    // The return, its pay report code (MVTPayAlipay's), and the verification that answered.
    using Verified = std::function<void(const KeptPayReturns::Return& kept, int code, const MVTSignVerify& verify)>;

    explicit PayReturnCheck(const QList<KeptPayReturns::Return>& returns, QObject* parent = nullptr);
    ~PayReturnCheck() override;

    void setVerified(Verified verified) { m_verified = std::move(verified); }
    // Called once, after the last answer (at once for no returns).
    void setFinished(std::function<void()> finished) { m_finished = std::move(finished); }

    void start();
    bool isRunning() const { return m_pending > 0; }

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

private:
    QList<KeptPayReturns::Return> m_returns;
    std::vector<std::unique_ptr<MVTSignVerify>> m_verifies;
    int m_pending = 0;
    Verified m_verified;
    std::function<void()> m_finished;
};
