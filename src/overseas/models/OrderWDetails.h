#pragma once

#include "core/foundation/Amount.h"
#include "core/model/MVTModel.h"
#include "overseas/models/CustomerInfo.h"
#include "overseas/models/DriverInfo.h"
#include "overseas/models/FlightInfo.h"
#include "overseas/models/NoteAndOtherCountries.h"
#include "overseas/models/OrderPreviewWModel.h"
#include "overseas/models/OrdetailOptions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

// The details of one booked overseas order, asked by its reference over https (the reply
// carries the customer's telephone, e-mail, licence and flight). Answers 0 (the order was
// read), 1 (the reply says no, or holds no order) or -1 (no reference, or no reply), with the
// model itself as data.
class OrderWDetails : public MVTModel
{
    Q_OBJECT
public:
    // "/mobile/order_details_<site>.php": "tj" and "ha" have their own, every other site (and
    // none) asks "ct"'s.
    static QString sitePage(const QString& site);

    // initWithReferenceNumber:withPreviewWModel:withDelegate:
    OrderWDetails(const QString& referenceNum, std::shared_ptr<OrderPreviewWModel> previewWModel,
        MVTModelDelegate* delegate, QObject* parent = nullptr);

    // orderLoading: with the preview record's site.
    void loading();
    // Without a reference the delegate hears -1 at once and nothing is sent.
    void orderLoading(const QString& site);
    int parseReply(const QByteArray& body) override;
    // Reads a successful reply object into the records, replacing those of a former reply.
    void parseFromObject(const QVariantMap& reply);
    // A new car record read from the dictionary, set as the preview record's car.
    static void parseCarInfo(const QVariantMap& dict, OrderPreviewWModel* preview);

    QString referenceNum() const { return m_referenceNum; }
    std::shared_ptr<OrderPreviewWModel> previewWModel() const { return m_previewWModel; }
    bool success() const { return m_success; }
    QString message() const { return m_message; }
    QString site() const { return m_site; }
    QString statue() const { return m_statue; }
    QString statusreason() const { return m_statusreason; }
    float totalPriceDol() const { return m_totalPriceDol; }
    Amount totalPriceRmb() const { return m_totalPriceRmb; }
    QString customerName() const { return m_customerName; }
    QList<OrdetailOptions> localOptions() const { return m_localOptions; }
    QList<OrdetailOptions> prepaidOptions() const { return m_prepaidOptions; }
    QVariantMap extras() const { return m_extras; }
    const CustomerInfo& customerInfo() const { return m_customerInfo; }
    const DriverInfo& driverInfo() const { return m_driverInfo; }
    const FlightInfo& flightInfo() const { return m_flightInfo; }
    const NoteAndOtherCountries& noteAndOther() const { return m_noteAndOther; }
    // The payment fields keep the reply's text or number; anything else reads as absent.
    QVariant paymentType() const { return m_paymentType; }
    QVariant isDeposit() const { return m_isDeposit; }
    QVariant isDeposit_rmb() const { return m_isDeposit_rmb; }
    QVariant isDeposit_currency() const { return m_isDeposit_currency; }
    QVariant isArrival_pay() const { return m_isArrival_pay; }
    QVariant isArrival_pay_rmb() const { return m_isArrival_pay_rmb; }
    QVariant isArrival_pay_currency() const { return m_isArrival_pay_currency; }

private:
    void parseOptions(const QVariantMap& data);

    QString m_referenceNum;
    std::shared_ptr<OrderPreviewWModel> m_previewWModel;
    bool m_success = false;
    QString m_message;
    QString m_site;
    QString m_statue;
    QString m_statusreason;
    float m_totalPriceDol = 0;
    Amount m_totalPriceRmb;
    QString m_customerName;
    QList<OrdetailOptions> m_localOptions;
    QList<OrdetailOptions> m_prepaidOptions;
    QVariantMap m_extras;
    CustomerInfo m_customerInfo;
    DriverInfo m_driverInfo;
    FlightInfo m_flightInfo;
    NoteAndOtherCountries m_noteAndOther;
    QVariant m_paymentType;
    QVariant m_isDeposit;
    QVariant m_isDeposit_rmb;
    QVariant m_isDeposit_currency;
    QVariant m_isArrival_pay;
    QVariant m_isArrival_pay_rmb;
    QVariant m_isArrival_pay_currency;
};
