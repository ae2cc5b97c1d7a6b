#include "orders/models/OrderListItem.h"

#include "core/foundation/ValueReading.h"
#include "orders/models/OrderListReply.h"

OrderListItem OrderListItem::fromReply(const QVariantMap& row)
{
    const auto text = [&row](const char* key) { return OrderListReply::text(row, key); };
    OrderListItem item;
    item.m_date = text("at");
    item.m_orderNo = text("sn");
    item.m_statue = ValueReading::intValue(row.value(QStringLiteral("st"))).value_or(0);
    item.m_statueString = text("stn");
    item.m_carName = text("cn");
    item.m_companyName = text("cpn");
    item.m_serviceType = text("ot");
    item.m_rentDate = text("rt");
    item.m_returnDate = text("ret");
    item.m_rentStoreName = text("rs");
    item.m_returnStoreName = text("res");
    item.m_price = ValueReading::floatValue(row.value(QStringLiteral("tp"))).value_or(0);
    item.m_carYear = text("y");
    item.m_statueColor = OrderListReply::color(row.value(QStringLiteral("sts")));
    return item;
}
