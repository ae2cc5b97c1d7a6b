#pragma once

#include "core/foundation/Amount.h"

#include <QByteArrayView>
#include <QColor>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// One row of the overseas order list.
class OrderWListItem
{
public:
    // The row read from its reply object; nulls and empty lists read as absent.
    static OrderWListItem fromReply(const QVariantMap& row);
    // One member of the reply object; keys it does not know are passed over.
    void take(QByteArrayView key, const QVariant& value);

    // The status code in words: 0 and 2 wait, 1 confirmed, 3 failed payment, 4 cancelled.
    QString obtainStatueString() const;

    QString orderNo() const { return m_orderNo; }
    int statue() const { return m_statue; }
    QString date() const { return m_date; }
    QString carName() const { return m_carName; }
    QString supplier() const { return m_supplier; }
    QString rentDate() const { return m_rentDate; }
    QString returnDate() const { return m_returnDate; }
    QString rentStoreName() const { return m_rentStoreName; }
    QString returnStoreName() const { return m_returnStoreName; }
    // The order amount; nothing when it cannot be read as money.
    Amount price() const { return m_price; }
    QString site() const { return m_site; }
    QString statueString() const { return m_statueString; }
    std::optional<QColor> statueColor() const { return m_statueColor; }

private:
    QString m_orderNo;
    int m_statue = 0;
    QString m_date;
    QString m_carName;
    QString m_supplier;
    QString m_rentDate;
    QString m_returnDate;
    QString m_rentStoreName;
    QString m_returnStoreName;
    Amount m_price;
    QString m_site;
    QString m_statueString;
    std::optional<QColor> m_statueColor;
};
