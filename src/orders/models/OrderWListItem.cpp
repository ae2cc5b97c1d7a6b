/*
 * Fills one overseas order row from the reply's short keys. Both ways in end in take: fromReply
 * walks a ready map through OrderListReply::fromMap, while the list reader calls take for each
 * member as it scans. Each key sets a field of its own, so their order does not matter, and a
 * repeated key leaves its last value.
 */
#include "orders/models/OrderWListItem.h"

#include "core/foundation/Amount.h"
#include "core/foundation/ValueReading.h"
#include "orders/models/OrderListReply.h"

#include <string_view>

OrderWListItem OrderWListItem::fromReply(const QVariantMap& row)
{
    return OrderListReply::fromMap<OrderWListItem>(row);
}

void OrderWListItem::take(QByteArrayView key, const QVariant& value)
{
    // Compared inline: a page of a thousand rows asks this some fifteen thousand times.
    const std::string_view name(key.data(), std::size_t(key.size()));
    // OrderListReply::readRow passes on only keys of up to eight bytes, so a longer name added
    // here would never match in a scanned list.
    if (name == "sn")
        m_orderNo = OrderListReply::text(value);
    else if (name == "st")
        m_statue = ValueReading::intValue(value).value_or(0);
    else if (name == "at")
        m_date = OrderListReply::text(value);
    else if (name == "cn")
        m_carName = OrderListReply::text(value);
    else if (name == "con")
        m_supplier = OrderListReply::text(value);
    else if (name == "rt")
        m_rentDate = OrderListReply::text(value);
    else if (name == "ret")
        m_returnDate = OrderListReply::text(value);
    else if (name == "rs")
        m_rentStoreName = OrderListReply::text(value);
    else if (name == "res")
        m_returnStoreName = OrderListReply::text(value);
    else if (name == "tp")
        m_price = Amount::read(value);
    else if (name == "site")
        m_site = OrderListReply::text(value);
    else if (name == "stn")
        m_statueString = OrderListReply::text(value);
    else if (name == "sts")
        m_statueColor = OrderListReply::color(value);
}

QString OrderWListItem::obtainStatueString() const
{
    // Works from the number alone, not from the reply's own words in m_statueString. A row whose
    // st is absent or unreadable holds 0 and so reads as waiting, while a code such as 5 falls to
    // the default.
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
