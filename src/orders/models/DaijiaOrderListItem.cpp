#include "orders/models/DaijiaOrderListItem.h"

#include "core/foundation/ValueReading.h"
#include "orders/models/OrderListReply.h"

DaijiaOrderListItem DaijiaOrderListItem::fromReply(const QVariantMap& row)
{
    return OrderListReply::fromMap<DaijiaOrderListItem>(row);
}

void DaijiaOrderListItem::take(QByteArrayView key, const QVariant& value)
{
    if (key == "tp")
        m_price = ValueReading::floatValue(value).value_or(0);
    else if (key == "sts")
        m_statueColor = OrderListReply::color(value);
    else if (key == "stn")
        m_statueString = OrderListReply::text(value);
    else if (key == "sn")
        m_orderNo = OrderListReply::text(value);
    else if (key == "cn")
        m_carName = OrderListReply::text(value);
    else if (key == "rt")
        m_rentDate = OrderListReply::text(value);
    else if (key == "ret")
        m_returnDate = OrderListReply::text(value);
    else if (key == "at")
        m_date = OrderListReply::text(value);
    else if (key == "cpn")
        m_companyName = OrderListReply::text(value);
    else if (key == "ot")
        m_serviceType = OrderListReply::text(value);
    else if (key == "pr")
        m_rentStoreName = OrderListReply::text(value);
    else if (key == "dr")
        m_returnStoreName = OrderListReply::text(value);
    else if (key == "otp")
        m_serviceTypeID = OrderListReply::text(value);
    else if (key == "mp")
        m_phone = OrderListReply::text(value);
}
