#include "orders/models/OrderWListItem.h"

#include "core/foundation/ValueReading.h"
#include "orders/models/OrderListReply.h"

OrderWListItem OrderWListItem::fromReply(const QVariantMap& row)
{
    const auto text = [&row](const char* key) { return OrderListReply::text(row, key); };
    OrderWListItem item;
    item.m_orderNo = text("sn");
    item.m_statue = ValueReading::intValue(row.value(QStringLiteral("st"))).value_or(0);
    item.m_date = text("at");
    item.m_carName = text("cn");
    item.m_supplier = text("con");
    item.m_rentDate = text("rt");
    item.m_returnDate = text("ret");
    item.m_rentStoreName = text("rs");
    item.m_returnStoreName = text("res");
    item.m_price = ValueReading::floatValue(row.value(QStringLiteral("tp"))).value_or(0);
    item.m_site = text("site");
    item.m_statueString = text("stn");
    item.m_statueColor = OrderListReply::color(row.value(QStringLiteral("sts")));
    return item;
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
