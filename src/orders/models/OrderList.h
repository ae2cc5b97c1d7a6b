#pragma once

#include "core/model/MVTModel.h"
#include "orders/models/OrderListItem.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The orders of the older orders interface for this phone. Nothing opens it; it stays an
// available client. Each answer replaces the rows, an empty list included.
class OrderList : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit OrderList(QObject* parent = nullptr);

    void load() override;

    int count() const { return static_cast<int>(m_orders.size()); }
    const OrderListItem* obtainItemAt(int index) const;

    bool success() const { return m_success; }
    // Never filled: a refusal carries no text.
    QString message() const { return m_message; }
    const QList<OrderListItem>& orders() const { return m_orders; }

    static OrderListItem parseFromDictionary(const QVariantMap& row) { return OrderListItem::fromReply(row); }
    // The "sts" object as an opaque colour; none for anything else.
    static std::optional<QColor> parseColor(const QVariant& value);

    int parseReply(const QByteArray& body) override;

private:
    bool m_success = false;
    QString m_message;
    QList<OrderListItem> m_orders;
};
