/*
 * Fills one order row from the reply's short keys. take() handles a single key and its value, and
 * keys may come in any order, since no branch depends on another field.
 */
#include "orders/models/OrderListItem.h"

#include "core/foundation/ValueReading.h"
#include "orders/models/OrderListReply.h"

#include <string_view>

OrderListItem OrderListItem::fromReply(const QVariantMap& row)
{
    return OrderListReply::fromMap<OrderListItem>(row);
}

void OrderListItem::take(QByteArrayView key, const QVariant& value)
{
    // Compared inline: a page of a thousand rows asks this some fifteen thousand times.
    const std::string_view name(key.data(), std::size_t(key.size()));
    // A key that matches no branch changes nothing, and a field whose key is absent keeps its
    // earlier value. A status or price that cannot be read as a number becomes 0: "tp" with
    // unreadable text gives a price of 0, the same as a real 0.
    if (name == "at")
        m_date = OrderListReply::text(value);
    else if (name == "sn")
        m_orderNo = OrderListReply::text(value);
    else if (name == "st")
        m_statue = ValueReading::intValue(value).value_or(0);
    else if (name == "stn")
        m_statueString = OrderListReply::text(value);
    else if (name == "cn")
        m_carName = OrderListReply::text(value);
    else if (name == "cpn")
        m_companyName = OrderListReply::text(value);
    else if (name == "ot")
        m_serviceType = OrderListReply::text(value);
    else if (name == "rt")
        m_rentDate = OrderListReply::text(value);
    else if (name == "ret")
        m_returnDate = OrderListReply::text(value);
    else if (name == "rs")
        m_rentStoreName = OrderListReply::text(value);
    else if (name == "res")
        m_returnStoreName = OrderListReply::text(value);
    else if (name == "tp")
        m_price = ValueReading::floatValue(value).value_or(0);
    else if (name == "y")
        m_carYear = OrderListReply::text(value);
    else if (name == "sts")
        m_statueColor = OrderListReply::color(value);
}
