#pragma once

#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "orders/models/MVTSignGet.h"
#include "orders/models/MVTSignVerify.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class PayReturnVerification;

// The one payment driver of the process: has the pay service sign an order, hands it to the
// payment app, and has the service verify the app's return before it reports the order paid.
// Each attempt ends with one pay report code (PayCode), unless the payment app never returns.
// Every return is verified to its answer (PayReturnVerifications, shared with the checks of kept
// returns): a later return, forged or not, never cancels the verification of an earlier one,
// which may be the real one. The receiver hears only its own attempt's answers, besides a
// payment of the order it pays.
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
    static MVTPayAlipay* sharedInstance();
    // The application's container holds the mark from the driver's creation on.
    static bool hasSingleton();
    static void markSingleton();

    MVTSignGet* signGetter() const { return m_signGetter.get(); }
    // The verification whose answer was reported last; null before the first.
    const MVTSignVerify* signVerify() const;
    QString orderNO() const { return m_orderNO; }
    // Another order starts a new attempt: what was returned before is not told to its payer.
    void setOrderNO(const QString& orderNO);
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
    // Each pay(), and each change of the order, is a new attempt with a new number.
    quint64 attempt() const { return m_attempt; }
    // The attempt has handed the order to the payment app, which has not returned yet.
    bool awaitsReturn() const { return m_awaitsReturn; }
    // Verifies payResults for the order being paid, after the returns received before it.
    void verify();
    // Whether a return handed to the driver waits for its verification's answer.
    bool isVerifying() const { return !m_asked.empty(); }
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
    // The same code, read without settling anything: for whoever heard another's verification.
    static int verificationCode(int resultCode, const MVTSignVerify& verify, const QString& orderNO);

private:
    explicit MVTPayAlipay(QObject* parent);
    ~MVTPayAlipay() override;

    // A return handed to the driver, with the order being paid and the attempt under way when
    // it came.
    struct Asked {
        std::shared_ptr<PayReturnVerification> verification;
        QString orderNO;
        quint64 attempt = 0;
    };

    void newAttempt();
    void signVerifyRespond(PayReturnVerification* verification);
    void tell(int code, const MVTSignVerify* verify);

    // A new attempt's request replaces the last, which then answers nobody.
    ModelSlot<MVTSignGet> m_signGetter;
    // Handed to the driver and not answered yet, in the order received.
    std::vector<Asked> m_asked;
    // The return received last: only its answer is told, besides a payment not yet told.
    QPointer<PayReturnVerification> m_latest;
    std::shared_ptr<PayReturnVerification> m_lastAnswered;
    // The orders told paid to the present receiver in this attempt: a second return of one is
    // not told again, nor a later refusal.
    QSet<QString> m_toldPaid;
    QString m_orderNO;
    QString m_orderChannel;
    QUrl m_payResults;
    QPointer<QObject> m_receiver;
    VerifiedCallback m_didPayFinished;
    quint64 m_attempt = 0;
    bool m_awaitsReturn = false;
};
