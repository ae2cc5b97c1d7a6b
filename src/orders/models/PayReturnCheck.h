#pragma once

#include "orders/models/KeptPayReturns.h"
#include "orders/models/MVTSignVerify.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class PayReturnVerification;

// Sends kept returns of the payment app to the pay service again, apart from the payment
// driver's own attempt: each answer settles its return or leaves it kept, and the order's page
// or the start-up hears when all have answered. A return out already, for the driver or another
// check, is not sent twice: its answer is awaited (PayReturnVerifications).
class PayReturnCheck : public QObject
{
    Q_OBJECT
public:
    // The return, its pay report code (MVTPayAlipay's), and the verification that answered.
    using Verified = std::function<void(const KeptPayReturns::Return& kept, int code, const MVTSignVerify& verify)>;

    explicit PayReturnCheck(const QList<KeptPayReturns::Return>& returns, QObject* parent = nullptr);
    // What must be answered for before the order's state is read: its kept returns and those of
    // no known order, and the returns under way that came while it was paid (kept or not: one
    // past its room may be the payment).
    static QList<KeptPayReturns::Return> mayPay(const QString& orderNO);
    ~PayReturnCheck() override;

    void setVerified(Verified verified) { m_verified = std::move(verified); }
    // Called once, after the last answer (at once for no returns).
    void setFinished(std::function<void()> finished) { m_finished = std::move(finished); }

    void start();
    bool isRunning() const { return m_pending > 0; }

private:
    void answered(const KeptPayReturns::Return& kept, const PayReturnVerification& verification);

    QList<KeptPayReturns::Return> m_returns;
    // Held until the check goes: a verification outlives a check that stops listening.
    std::vector<std::shared_ptr<PayReturnVerification>> m_verifications;
    bool m_started = false;
    int m_pending = 0;
    Verified m_verified;
    std::function<void()> m_finished;
};
