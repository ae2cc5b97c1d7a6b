#pragma once

#include "core/foundation/Amount.h"

#include <QByteArrayView>
#include <QColor>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// One row of the domestic order list, self-drive and chauffeur alike.
class DaijiaOrderListItem
{
public:
    // The row read from its reply object; nulls and empty lists read as absent.
    static DaijiaOrderListItem fromReply(const QVariantMap& row);
    // One member of the reply object; keys it does not know are passed over.
    void take(QByteArrayView key, const QVariant& value);

    // The order amount; nothing when it cannot be read as money.
    Amount price() const { return m_price; }
    std::optional<QColor> statueColor() const { return m_statueColor; }
    QString statueString() const { return m_statueString; }
    QString orderNo() const { return m_orderNo; }
    QString carName() const { return m_carName; }
    QString rentDate() const { return m_rentDate; }
    QString returnDate() const { return m_returnDate; }
    QString date() const { return m_date; }
    QString companyName() const { return m_companyName; }
    QString serviceType() const { return m_serviceType; }
    QString rentStoreName() const { return m_rentStoreName; }
    QString returnStoreName() const { return m_returnStoreName; }
    // The service type id as text: 3 and "3" both read "3", a self-drive order.
    QString serviceTypeID() const { return m_serviceTypeID; }
    QString phone() const { return m_phone; }

private:
    Amount m_price;
    std::optional<QColor> m_statueColor;
    QString m_statueString;
    QString m_orderNo;
    QString m_carName;
    QString m_rentDate;
    QString m_returnDate;
    QString m_date;
    QString m_companyName;
    QString m_serviceType;
    QString m_rentStoreName;
    QString m_returnStoreName;
    QString m_serviceTypeID;
    QString m_phone;
};
