#pragma once

#include "core/model/MVTModel.h"
#include "core/model/MVTResult.h"
#include "orders/models/OrderSubmitter.h"
#include "orders/models/SubmissionIntent.h"
#include "overseas/models/OrderPreviewWModel.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class CreditCardInfo;
class CustomerInfo;
class DriverInfo;
class FlightInfo;
class NoteAndOtherCountries;

// Sends one overseas booking to the booking page of the car's supplier site, over https only,
// with the signed-in user's cookie when one is stored. The parameters are frozen when it is
// made, so each attempt gets a submitter of its own. Answers success (orderId() holds the
// booking's reference, empty where the reply named none: the submission's decision looks that
// booking up) or a failure, a refusal among them (isRefused()), with message() the text to show
// (none when the reply gave none) and the model itself as data. A failure whose booking may have
// been taken all the same (no answer after sending, an unreadable reply) is isOutcomeUnknown().
class OrderWSubmitter : public MVTModel, public OrderSubmitter
{
    Q_OBJECT
public:
    static constexpr double kTimeOutSeconds = 60.0;
    static QString networkFailureText() { return QStringLiteral("提交订单失败，请检查网络连接是否可用"); }

    // initWithOrderPreviewWModel:flightInfo:driver:secondDriver:thirdDriver:customer:creditCard:options:noteAndCountries:
    // Any record may be missing; its values then go empty. Nothing is sent yet.
    OrderWSubmitter(OrderPreviewWModel* preview, const FlightInfo* flightInfo, const DriverInfo* driver,
        const DriverInfo* secondDriver, const DriverInfo* thirdDriver, const CustomerInfo* customer,
        const CreditCardInfo* creditCard, const QVariantList& options, const NoteAndOtherCountries* noteAndCountries,
        QObject* parent = nullptr);

    // The booking page of the preview's site on host.overseasSecure. A host that is not https
    // gets nothing: the card never leaves without TLS, and the answer is a failure whose message
    // is RequestAssist::insecureHostText().
    void submitOrder();
    // The stored sign-in cookie, null when none is stored.
    static QString loadCookie();

    OrderPreviewWModel* orderPreviewWModel() const { return m_orderPreviewWModel; }
    QVariantList optionAry() const { return m_optionAry; }
    QVariantMap parmDict() const { return m_parmDict; }
    QString orderId() const { return m_orderId; }
    QString message() const { return m_message; }
    // The service answered and said no (its words in message()); a failure answers -1 as well.
    bool isRefused() const { return m_refused; }

    // What the booking asks for: the car, its supplier and site, the pick-up and return minutes
    // and the contact, by which the device's overseas list tells its order.
    SubmissionIntent intent() const;

    int parseReply(const QByteArray& body) override;
    void requestFailed(HttpRequest* request) override;

    // OrderSubmitter
    const MVTModel* submittingModel() const override { return this; }
    // A refusal may come as -1: it still is the service's word.
    int submissionResult() const override { return m_refused ? MVTResult::Refused : resultCode(); }
    QString submittedOrderNo() const override { return m_orderId; }
    // An alert never goes without words: where the service refused without any, this model's
    // own failure words stand in as its fallback.
    QString refusalText() const override { return m_message.isEmpty() ? networkFailureText() : m_message; }

private:
    QPointer<OrderPreviewWModel> m_orderPreviewWModel;
    // The preview's site when the parameters were frozen: it picks the page.
    QString m_site;
    // The car's supplier, which the order lists name.
    QString m_supplier;
    QVariantList m_optionAry;
    QVariantMap m_parmDict;
    QString m_orderId;
    QString m_message;
    bool m_refused = false;
};
