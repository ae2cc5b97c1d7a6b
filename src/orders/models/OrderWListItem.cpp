#include "orders/models/OrderWListItem.h"

#include "core/foundation/ValueReading.h"
#include "orders/models/OrderListReply.h"

OrderWListItem OrderWListItem::fromReply(const QVariantMap& row)
{
    return OrderListReply::fromMap<OrderWListItem>(row);
}

void OrderWListItem::take(QByteArrayView key, const QVariant& value)
{
    if (key == "sn")
        m_orderNo = OrderListReply::text(value);
    else if (key == "st")
        m_statue = ValueReading::intValue(value).value_or(0);
    else if (key == "at")
        m_date = OrderListReply::text(value);
    else if (key == "cn")
        m_carName = OrderListReply::text(value);
    else if (key == "con")
        m_supplier = OrderListReply::text(value);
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
    else if (key == "site")
        m_site = OrderListReply::text(value);
    else if (key == "stn")
        m_statueString = OrderListReply::text(value);
    else if (key == "sts")
        m_statueColor = OrderListReply::color(value);
}

QString OrderWListItem::obtainStatueString() const
{
    switch (m_statue) {
    case 0:
    case 2:
        return QStringLiteral("等待确认");
    case 1:
        return QStringLiteral("已确认");
    case 3:
        return QStringLiteral("支付失败");
    case 4:
        return QStringLiteral("已取消");
    default:
        return QStringLiteral("未知状态");
    }
}
