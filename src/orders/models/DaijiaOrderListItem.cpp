#include "orders/models/DaijiaOrderListItem.h"

#include "core/foundation/ValueReading.h"
#include "orders/models/OrderListReply.h"

DaijiaOrderListItem DaijiaOrderListItem::fromReply(const QVariantMap& row)
{
    const auto text = [&row](const char* key) { return OrderListReply::text(row, key); };
    DaijiaOrderListItem item;
    item.m_price = ValueReading::floatValue(row.value(QStringLiteral("tp"))).value_or(0);
    item.m_statueColor = OrderListReply::color(row.value(QStringLiteral("sts")));
    item.m_statueString = text("stn");
    item.m_orderNo = text("sn");
    item.m_carName = text("cn");
    item.m_rentDate = text("rt");
    item.m_returnDate = text("ret");
    item.m_date = text("at");
    item.m_companyName = text("cpn");
    item.m_serviceType = text("ot");
    item.m_rentStoreName = text("pr");
    item.m_returnStoreName = text("dr");
    item.m_serviceTypeID = text("otp");
    item.m_phone = text("mp");
    return item;
}
