/*
 * Turns one reply object into an order row. fromReply leaves the walk over the map to the shared
 * list reader, and take sorts a single member into its field by its short key, converting it to an
 * amount, a colour or text on the way.
 */
#include "orders/models/DaijiaOrderListItem.h"

#include "core/foundation/Amount.h"
#include "orders/models/OrderListReply.h"

#include <string_view>

DaijiaOrderListItem DaijiaOrderListItem::fromReply(const QVariantMap& row)
{
    return OrderListReply::fromMap<DaijiaOrderListItem>(row);
}

void DaijiaOrderListItem::take(QByteArrayView key, const QVariant& value)
{
    // Compared inline: a page of a thousand rows asks this some fifteen thousand times.
    const std::string_view name(key.data(), std::size_t(key.size()));
    // The keys are exact and case-sensitive, and each one fills a single field. A key that never
    // arrives leaves its field at the default: an empty string, or no colour for "sts". If take is
    // given the same key twice, the later value stands.
    if (name == "tp")
        m_price = Amount::read(value);
    else if (name == "sts")
        m_statueColor = OrderListReply::color(value);
    else if (name == "stn")
        m_statueString = OrderListReply::text(value);
    else if (name == "sn")
        m_orderNo = OrderListReply::text(value);
    else if (name == "cn")
        m_carName = OrderListReply::text(value);
    else if (name == "rt")
        m_rentDate = OrderListReply::text(value);
    else if (name == "ret")
        m_returnDate = OrderListReply::text(value);
    else if (name == "at")
        m_date = OrderListReply::text(value);
    else if (name == "cpn")
        m_companyName = OrderListReply::text(value);
    else if (name == "ot")
        m_serviceType = OrderListReply::text(value);
    else if (name == "pr")
        m_rentStoreName = OrderListReply::text(value);
    else if (name == "dr")
        m_returnStoreName = OrderListReply::text(value);
    else if (name == "otp")
        m_serviceTypeID = OrderListReply::text(value);
    else if (name == "mp")
        m_phone = OrderListReply::text(value);
}
