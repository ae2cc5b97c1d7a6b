#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// One row of the older order list.
class OrderListItem
{
public:
    // The row read from its reply object; nulls and empty lists read as absent.
    static OrderListItem fromReply(const QVariantMap& row);
    // One member of the reply object; keys it does not know are passed over.
    void take(QByteArrayView key, const QVariant& value);

    QString date() const { return m_date; }
    QString orderNo() const { return m_orderNo; }
    int statue() const { return m_statue; }
    QString statueString() const { return m_statueString; }
    QString carName() const { return m_carName; }
    QString companyName() const { return m_companyName; }
    QString serviceType() const { return m_serviceType; }
    QString rentDate() const { return m_rentDate; }
    QString returnDate() const { return m_returnDate; }
    QString rentStoreName() const { return m_rentStoreName; }
    QString returnStoreName() const { return m_returnStoreName; }
    float price() const { return m_price; }
    QString carYear() const { return m_carYear; }
    std::optional<QColor> statueColor() const { return m_statueColor; }

private:
    QString m_date;
    QString m_orderNo;
    int m_statue = 0;
    QString m_statueString;
    QString m_carName;
    QString m_companyName;
    QString m_serviceType;
    QString m_rentDate;
    QString m_returnDate;
    QString m_rentStoreName;
    QString m_returnStoreName;
    float m_price = 0;
    QString m_carYear;
    std::optional<QColor> m_statueColor;
};
