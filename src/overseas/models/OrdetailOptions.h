#pragma once

#include <QString>
#include <QVariantMap>

// One option of a booked overseas order, paid with the order or at the counter. A plain
// record: the order details fill it from their reply.
class OrdetailOptions
{
public:
    // The counter rule every site but "tj" shares: count, currency and price of the entry, its
    // name under nameKey ("title" on "ha", "name" elsewhere). Absent values read as none or 0.
    static OrdetailOptions fromCounterEntry(const QVariantMap& entry, const QString& nameKey);

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    float price() const { return m_price; }
    void setPrice(float price) { m_price = price; }
    QString currency() const { return m_currency; }
    void setCurrency(const QString& currency) { m_currency = currency; }
    // 0 when the reply gives none.
    int quantity() const { return m_quantity; }
    void setQuantity(int quantity) { m_quantity = quantity; }

private:
    QString m_name;
    float m_price = 0;
    QString m_currency;
    int m_quantity = 0;
};
