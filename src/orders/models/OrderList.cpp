#include "orders/models/OrderList.h"

#include "core/model/RequestAssist.h"
#include "orders/models/OrderListReply.h"
#include "platform/base/AppConfig.h"

namespace
{
const QString kOrderListPath = QStringLiteral("/orders/v120926/OrderList.php");
}

OrderList::OrderList(QObject* parent)
    : MVTModel(parent)
{
}

void OrderList::load()
{
    addUrlStringWithParam(
        AppConfig::host(QStringLiteral("orders")) + kOrderListPath, RequestAssist::defaultURLParameter());
    MVTModel::load();
}

const OrderListItem* OrderList::obtainItemAt(int index) const
{
    return index >= 0 && index < m_orders.size() ? &m_orders.at(index) : nullptr;
}

std::optional<QColor> OrderList::parseColor(const QVariant& value)
{
    return OrderListReply::color(value);
}

int OrderList::parseReply(const QByteArray& body)
{
    // An empty list after rows leaves none: keeping the old rows would show orders the
    // service no longer lists.
    return OrderListReply::read(body, m_orders, m_success);
}
