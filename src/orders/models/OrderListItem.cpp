#include "orders/models/OrderListItem.h"

#include "core/foundation/ValueReading.h"
#include "orders/models/OrderListReply.h"

OrderListItem OrderListItem::fromReply(const QVariantMap& row)
{
    return OrderListReply::fromMap<OrderListItem>(row);
}

void OrderListItem::take(QByteArrayView key, const QVariant& value)
{
    if (key == "at")
        m_date = OrderListReply::text(value);
    else if (key == "sn")
        m_orderNo = OrderListReply::text(value);
    else if (key == "st")
        m_statue = ValueReading::intValue(value).value_or(0);
    else if (key == "stn")
        m_statueString = OrderListReply::text(value);
    else if (key == "cn")
        m_carName = OrderListReply::text(value);
    else if (key == "cpn")
        m_companyName = OrderListReply::text(value);
    else if (key == "ot")
        m_serviceType = OrderListReply::text(value);
    else if (key == "rt")
        m_rentDate = OrderListReply::text(value);
    else if (key == "ret")
        m_returnDate = OrderListReply::text(value);
    else if (key == "rs")
        m_rentStoreName = OrderListReply::text(value);
    else if (key == "res")
        m_returnStoreName = OrderListReply::text(value);
    else if (key == "tp")
        m_price = ValueReading::floatValue(value).value_or(0);
    else if (key == "y")
        m_carYear = OrderListReply::text(value);
    else if (key == "sts")
        m_statueColor = OrderListReply::color(value);
}
