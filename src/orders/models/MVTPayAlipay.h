#pragma once

#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "orders/models/MVTSignGet.h"
#include "orders/models/MVTSignVerify.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

// The one payment driver of the process: has the pay service sign an order, hands it to the
// payment app, and has the service verify the app's return before it reports the order paid.
// Each attempt ends with one pay report code (PayCode), unless the payment app never returns.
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

    static MVTPayAlipay* sharedInstance();
    // The application's container holds the mark from the driver's creation on.
    static bool hasSingleton();
    static void markSingleton();

    MVTSignGet* signGetter() const { return m_signGetter.get(); }
    MVTSignVerify* signVerify() const { return m_signVerify.get(); }
    QString orderNO() const { return m_orderNO; }
    void setOrderNO(const QString& orderNO) { m_orderNO = orderNO; }
    QString orderChannel() const { return m_orderChannel; }
    void setOrderChannel(const QString& orderChannel) { m_orderChannel = orderChannel; }
    QUrl payResults() const { return m_payResults; }
    void setPayResults(const QUrl& payResults) { m_payResults = payResults; }
    // The callback is heard only while its receiver lives: a screen gone before the payment
    // app returns is never called back.
    void setDidPayFinished(QObject* receiver, Callback didPayFinished);

    void pay();
    // Each pay() is a new attempt with a new number.
    quint64 attempt() const { return m_attempt; }
    // The attempt has handed the order to the payment app, which has not returned yet.
    bool awaitsReturn() const { return m_awaitsReturn; }
    void verify();
    // Hands the signed order string to the payment app: 0 handed over, 1 no payment app,
    // 2 nothing usable to hand over.
    static int openAlipay(const QString& signedString);
    // The address the payment app is opened with.
    static QUrl handOffURL(const QString& signedString);
    // The "MVTURLHandlerOpenURL" notification's user information.
    void payRespond(const QVariantMap& userInfo);

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void signGetRespond(int resultCode);
    void signVerifyRespond(int resultCode);
    void report(int code);

    // The pay report code of a verification's answer for the order being paid (empty: whatever
    // order the service names): Paid, NotConfirmed, or OutcomeUnknown without the service's
    // word. Any other answer settles the kept return it verified.
    static int settleVerification(
        int resultCode, const MVTSignVerify& verify, const QString& orderNO, const QUrl& returned);

private:
    explicit MVTPayAlipay(QObject* parent);

    // A new attempt's request replaces the last, which then answers nobody.
    ModelSlot<MVTSignGet> m_signGetter;
    ModelSlot<MVTSignVerify> m_signVerify;
    QString m_orderNO;
    QString m_orderChannel;
    QUrl m_payResults;
    QPointer<QObject> m_receiver;
    Callback m_didPayFinished;
    quint64 m_attempt = 0;
    bool m_awaitsReturn = false;
};
