#pragma once

#include "core/model/MVTModel.h"
#include "overseas/models/CarInfoWModel.h"
#include "overseas/models/ExtraLocalPay.h"
#include "overseas/models/ExtraOrderPay.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

// The booking preview of one car abroad: the overseas web service's confirmed rental data,
// the car with its price, the extras, the tips and the reference data the booking sends back.
// Answers 0 (a preview), 1 (unreadable, refused, or a "ha" preview without its reference) or
// -1 (no car to ask for, or no reply), with the model itself as data.
class OrderPreviewWModel : public MVTModel
{
    Q_OBJECT
public:
    // The page of a supplier site: "tj" and "ha" have their own, every other site (and none)
    // books as "ct". Gives "/mobile/book_<site><suffix>.php".
    static QString sitePage(const QString& site, const QString& suffix = QString());

    // init: no car yet (clid and id -1), so loading answers -1.
    Q_INVOKABLE explicit OrderPreviewWModel(QObject* parent = nullptr);
    // initWithClid:withCarId:withSite:withDelegate:
    OrderPreviewWModel(int clid, int carId, const QString& site, MVTModelDelegate* delegate, QObject* parent = nullptr);

    // Asks for the preview (again); a retry replaces what the last reply filled in.
    void loading();
    int parseReply(const QByteArray& body) override;
    // Reads a whole reply object (its "data" and top-level keys) into the record and answers
    // success; the order details read their reply through here too.
    bool parseFromDict(const QVariantMap& reply);
    // The extras' pairs, counter extras first, then the prepaid ones.
    QVariantList obtainQueryArray() const;

    int clid() const { return m_clid; }
    int carId() const { return m_carId; }
    QString site() const { return m_site; }
    void setSite(const QString& site) { m_site = site; }
    bool success() const { return m_success; }
    QString orderId() const { return m_orderId; }
    std::shared_ptr<CarInfoWModel> carInfo() const { return m_carInfo; }
    void setCarInfo(std::shared_ptr<CarInfoWModel> carInfo) { m_carInfo = std::move(carInfo); }
    QString requestDescribe() const { return m_requestDescribe; }
    bool isRequest() const { return m_isRequest; }
    int regionCode() const { return m_regionCode; }
    int pickupCode() const { return m_pickupCode; }
    int dropoffCode() const { return m_dropoffCode; }
    QString fromDate() const { return m_fromDate; }
    QString fromTime() const { return m_fromTime; }
    QString toDate() const { return m_toDate; }
    QString toTime() const { return m_toTime; }
    int driverAge() const { return m_driverAge; }
    QString user() const { return m_user; }
    QString regionName() const { return m_regionName; }
    QString pickupName() const { return m_pickupName; }
    QString dropoffName() const { return m_dropoffName; }
    QString fromWeek() const { return m_fromWeek; }
    QString toWeek() const { return m_toWeek; }
    QString country() const { return m_country; }
    QString pickupAdd() const { return m_pickupAdd; }
    QString dropoffAdd() const { return m_dropoffAdd; }
    QString pickupAddAdded() const { return m_pickupAddAdded; }
    QString dropoffAddAdded() const { return m_dropoffAddAdded; }
    bool isAtAirport() const { return m_isAtAirport; }
    QString requirement() const { return m_requirement; }
    double rate() const { return m_rate; }
    QString currency() const { return m_currency; }
    int oneWay() const { return m_oneWay; }
    QString oneWay_charge_rmb() const { return m_oneWay_charge_rmb; }
    QString cityCn() const { return m_cityCn; }
    QString dropoffCitycn() const { return m_dropoffCitycn; }
    QVariantMap fuelPolicyTips() const { return m_fuelPolicyTips; }
    QVariantMap cdwExcessTips() const { return m_cdwExcessTips; }
    QString ctDatetime() const { return m_ctDatetime; }
    QString ctUrl() const { return m_ctUrl; }
    QString ctCarId() const { return m_ctCarId; }
    // The reply's "tips": its objects {"flag", "msg"}, in order.
    QVariantList ctTips() const { return m_ctTips; }
    QList<std::shared_ptr<ExtraLocalPay>> localPays() const { return m_localPays; }
    QList<std::shared_ptr<ExtraOrderPay>> orderPays() const { return m_orderPays; }

private:
    int m_clid = -1;
    int m_carId = -1;
    QString m_site;
    bool m_success = false;
    QString m_orderId;
    std::shared_ptr<CarInfoWModel> m_carInfo;
    QString m_requestDescribe;
    bool m_isRequest = false;
    int m_regionCode = 0;
    int m_pickupCode = 0;
    int m_dropoffCode = 0;
    QString m_fromDate;
    QString m_fromTime;
    QString m_toDate;
    QString m_toTime;
    int m_driverAge = 0;
    QString m_user;
    QString m_regionName;
    QString m_pickupName;
    QString m_dropoffName;
    QString m_fromWeek;
    QString m_toWeek;
    QString m_country;
    QString m_pickupAdd;
    QString m_dropoffAdd;
    QString m_pickupAddAdded;
    QString m_dropoffAddAdded;
    bool m_isAtAirport = false;
    QString m_requirement;
    double m_rate = 0;
    QString m_currency;
    int m_oneWay = 0;
    QString m_oneWay_charge_rmb;
    QString m_cityCn;
    QString m_dropoffCitycn;
    QVariantMap m_fuelPolicyTips;
    QVariantMap m_cdwExcessTips;
    QString m_ctDatetime;
    QString m_ctUrl;
    QString m_ctCarId;
    QVariantList m_ctTips;
    QList<std::shared_ptr<ExtraLocalPay>> m_localPays;
    QList<std::shared_ptr<ExtraOrderPay>> m_orderPays;
};
