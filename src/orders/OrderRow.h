#pragma once

#include "orders/models/DaijiaOrderListItem.h"
#include "orders/models/OrderWListItem.h"
#include "platform/ui/UILineBreakMode.h"

#include <QList>
#include <QString>

#include <variant>

class MyOrdersCell;

// One row of an order table: a domestic order or an overseas one, each filling the shared
// order cell in its own way.
class OrderRow
{
public:
    explicit OrderRow(const DaijiaOrderListItem& item);
    explicit OrderRow(const OrderWListItem& item);

    // The rows of an order list, in its order.
    template <class List> static QList<OrderRow> rowsOf(const List& list)
    {
        QList<OrderRow> rows;
        rows.reserve(list.count());
        for (int index = 0; index < list.count(); ++index)
            rows.append(OrderRow(*list.obtainItemAt(index)));
        return rows;
    }

    bool isDomestic() const { return std::holds_alternative<DaijiaOrderListItem>(m_item); }
    // Null for the other kind.
    const DaijiaOrderListItem* domestic() const { return std::get_if<DaijiaOrderListItem>(&m_item); }
    const OrderWListItem* overseas() const { return std::get_if<OrderWListItem>(&m_item); }

    QString orderNo() const;
    QString rentStoreName() const;
    QString returnStoreName() const;
    // Chinese store names wrap anywhere; overseas ones, in Latin letters, between words.
    UILineBreakMode lineBreakMode() const;

    // The setters in the order the cell lays itself out by.
    void fillCell(MyOrdersCell* cell) const;

private:
    std::variant<DaijiaOrderListItem, OrderWListItem> m_item;
};
