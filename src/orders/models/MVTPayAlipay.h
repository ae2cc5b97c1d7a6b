#pragma once

#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "orders/models/KeptPayReturns.h"
#include "orders/models/MVTSignGet.h"
#include "orders/models/MVTSignVerify.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <memory>

class PayReturnVerification;

// The one payment driver of the process: has the pay service sign an order, hands it to the
// payment app, and has the service verify the app's return before it reports the order paid.
// Each attempt ends with one pay report code (PayCode), unless the payment app never returns.
// Every return is verified to its answer, a few at a time and the rest in turn: a later return,
// forged or not, never cancels the verification of an earlier one, which may be the real one.
class MVTPayAlipay : public QObject, public MVTModelDelegate
{
    Q_OBJECT
public:
    enum PayCode {
        Paid = 0,
        NoPayApp = 1,
        UnusableData = 2,
        SignRefused = 3,
        NotConfirmed = 4,
        TransferFailed = 5,
        // The payment app returned, but the service's verification was lost or could not be
        // read: the order may be paid, so it is looked up, never told as failed.
        OutcomeUnknown = 6,
    };
    static constexpr int kSignRequestCode = 1;
    static constexpr int kVerifyRequestCode = 2;
    static const char* const kSingletonKey; // "MVTPayAlipaySingleton"

    using Callback = std::function<void(int code)>;
    // With the verification whose answer gave the code; null for a code no verification gave.
    using VerifiedCallback = std::function<void(int code, const MVTSignVerify* verify)>;
    // Verifications sent at once; later returns wait their turn. Below the connections the
    // network opens to one host, so none waits there on its time-out.
    static constexpr int kMaxVerifying = 4;
    // Returns waiting their turn: past it a return is not verified now (its kept copy, if any,
    // still is, by the order's page or the next start), so a flood cannot fill the memory.
    static constexpr int kMaxWaiting = 1000;

    static MVTPayAlipay* sharedInstance();
    // The application's container holds the mark from the driver's creation on.
    static bool hasSingleton();
    static void markSingleton();

    MVTSignGet* signGetter() const { return m_signGetter.get(); }
    // The verification whose answer was reported last; null before the first.
    const MVTSignVerify* signVerify() const;
    QString orderNO() const { return m_orderNO; }
    void setOrderNO(const QString& orderNO) { m_orderNO = orderNO; }
    QString orderChannel() const { return m_orderChannel; }
    void setOrderChannel(const QString& orderChannel) { m_orderChannel = orderChannel; }
    QUrl payResults() const { return m_payResults; }
    void setPayResults(const QUrl& payResults) { m_payResults = payResults; }
    // The callback is heard only while its receiver lives: a screen gone before the payment
    // app returns is never called back.
    void setDidPayFinished(QObject* receiver, Callback didPayFinished);
    // The same, told also the verification whose answer gave the code.
    void setDidPayFinishedVerified(QObject* receiver, VerifiedCallback didPayFinished);

    void pay();
    // Each pay() is a new attempt with a new number.
    quint64 attempt() const { return m_attempt; }
    // The attempt has handed the order to the payment app, which has not returned yet.
    bool awaitsReturn() const { return m_awaitsReturn; }
    // Verifies payResults for the order being paid, after the returns received before it.
    void verify();
    // Whether a return waits for its verification's answer.
    bool isVerifying() const { return !m_verifications.empty(); }
    // The verification under way of that very return; null when none is.
    PayReturnVerification* verificationOf(const QUrl& url) const;
    // The returns under way that came while the order was paid.
    QList<KeptPayReturns::Return> verifyingFor(const QString& orderNO) const;
    // The driver, if one was made in this process; never makes one.
    static MVTPayAlipay* existingInstance();
    // Hands the signed order string to the payment app: 0 handed over, 1 no payment app,
    // 2 nothing usable to hand over.
    static int openAlipay(const QString& signedString);
    // The address the payment app is opened with.
    static QUrl handOffURL(const QString& signedString);
    // The "MVTURLHandlerOpenURL" notification's user information.
    void payRespond(const QVariantMap& userInfo);

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void signGetRespond(int resultCode);
    void report(int code);

    // The pay report code of a verification's answer for the order being paid (empty: whatever
    // order the service names): Paid, NotConfirmed, or OutcomeUnknown without the service's
    // word. Any other answer settles the kept return it verified.
    static int settleVerification(
        int resultCode, const MVTSignVerify& verify, const QString& orderNO, const QUrl& returned);

private:
    explicit MVTPayAlipay(QObject* parent);
    ~MVTPayAlipay() override;

    void startWaiting();
    void signVerifyRespond(PayReturnVerification* verification);
    void tell(int code, const MVTSignVerify* verify);

    // A new attempt's request replaces the last, which then answers nobody.
    ModelSlot<MVTSignGet> m_signGetter;
    // In the order received: the first kMaxVerifying are under way, the rest wait.
    std::deque<std::unique_ptr<PayReturnVerification>> m_verifications;
    // The return received last: only its answer is told, besides a payment not yet told.
    QPointer<PayReturnVerification> m_latest;
    std::unique_ptr<PayReturnVerification> m_lastAnswered;
    // The orders told paid to the present receiver: a second return of one is not told again.
    QSet<QString> m_toldPaid;
    QString m_orderNO;
    QString m_orderChannel;
    QUrl m_payResults;
    QPointer<QObject> m_receiver;
    VerifiedCallback m_didPayFinished;
    quint64 m_attempt = 0;
    bool m_awaitsReturn = false;
};
