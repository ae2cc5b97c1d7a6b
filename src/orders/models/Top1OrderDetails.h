#pragma once

#include "core/model/MVTModel.h"
#include "orders/models/OrderField.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The details of one order from the older orders interface, read into flat fields. Nothing
// opens it; it stays an available client.
class Top1OrderDetails : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Top1OrderDetails(QObject* parent = nullptr);

    // The device identifier is taken and not sent, as the interface never asked for it.
    void loading(const QString& sn, const QString& imei);

    // Fills every field from the reply's "data"; the derived texts take their fallbacks
    // when their keys are missing.
    void parseFromDictionary(const QVariantMap& data);
    int parseReply(const QByteArray& body) override;

    MVT_ORDER_FIELD(bool, success, setSuccess)
    // The server's text after a refusal.
    MVT_ORDER_FIELD(QString, message, setMessage)
    MVT_ORDER_FIELD(QVariantMap, data, setData)

    MVT_ORDER_FIELD(int, totalPrice, setTotalPrice)
    MVT_ORDER_FIELD(QString, orderN, setOrderN)
    MVT_ORDER_FIELD(QVariantMap, priceMsg, setPriceMsg)
    MVT_ORDER_FIELD(QString, rentTime, setRentTime)
    MVT_ORDER_FIELD(QString, returnTime, setReturnTime)
    MVT_ORDER_FIELD(QVariantMap, rentPoint, setRentPoint)
    MVT_ORDER_FIELD(QVariantMap, returnPoint, setReturnPoint)
    MVT_ORDER_FIELD(QString, rentPointName, setRentPointName)
    MVT_ORDER_FIELD(QString, rentPiontAdd, setRentPiontAdd)
    MVT_ORDER_FIELD(QString, returnPointName, setReturnPointName)
    MVT_ORDER_FIELD(QString, returnPiontAdd, setReturnPiontAdd)

    // From "inf"
    MVT_ORDER_FIELD(QString, rentCityName, setRentCityName)
    MVT_ORDER_FIELD(QString, returnCityName, setReturnCityName)
    MVT_ORDER_FIELD(QString, bName, setBName)
    MVT_ORDER_FIELD(QString, carName, setCarName)
    MVT_ORDER_FIELD(QString, displacement, setDisplacement)
    MVT_ORDER_FIELD(QString, seat, setSeat)
    MVT_ORDER_FIELD(QString, lDays, setLDays)
    MVT_ORDER_FIELD(QString, comp, setComp)
    MVT_ORDER_FIELD(QVariantList, day, setDay)
    MVT_ORDER_FIELD(QString, tscFee, setTscFee)
    MVT_ORDER_FIELD(QString, tlm, setTlm)
    MVT_ORDER_FIELD(QString, oc, setOc)
    MVT_ORDER_FIELD(QString, orcFee, setOrcFee)
    MVT_ORDER_FIELD(QString, authorize, setAuthorize)
    MVT_ORDER_FIELD(QString, c, setC)
    // "自动档" for "AT", "手动档" otherwise.
    MVT_ORDER_FIELD(QString, stall, setStall)

    MVT_ORDER_FIELD(QString, cName, setCName)
    MVT_ORDER_FIELD(QString, pnumber, setPnumber)
    MVT_ORDER_FIELD(QString, pdate, setPdate)
    MVT_ORDER_FIELD(QString, phone, setPhone)
    MVT_ORDER_FIELD(QString, email, setEmail)
    MVT_ORDER_FIELD(QString, remarks, setRemarks)
    MVT_ORDER_FIELD(QString, status, setStatus)
    // Booked through the booking platform: its services come as a list.
    MVT_ORDER_FIELD(bool, is_vlm, setIs_vlm)
    MVT_ORDER_FIELD(QString, dpNum, setDpNum)
    MVT_ORDER_FIELD(QString, dDatem, setDDatem)
    MVT_ORDER_FIELD(QVariantMap, vas, setVas)
    MVT_ORDER_FIELD(QString, GPS, setGPS)
    MVT_ORDER_FIELD(QVariantList, vasAry, setVasAry)
    // "女士" for "0", "先生" otherwise.
    MVT_ORDER_FIELD(QString, gender, setGender)
    // The kind of identity paper in words.
    MVT_ORDER_FIELD(QString, pt, setPt)
};
