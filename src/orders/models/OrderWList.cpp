/*
 * Asks the overseas service for orders and holds the rows of the latest answer. load and loadStr
 * differ only in the parameter they hand to query, which sets the address and starts the request;
 * parseReply fills the rows from a body.
 */
#include "orders/models/OrderWList.h"

#include "core/foundation/DeviceExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/RequestAssist.h"
#include "orders/models/OrderListReply.h"
#include "platform/base/AppConfig.h"

namespace
{
const QString kOrderWListPath = QStringLiteral("/mobile/order_list.php");
}

OrderWList::OrderWList(QObject* parent)
    : MVTModel(parent)
{
}

void OrderWList::load()
{
    query(QStringLiteral("&mobile_imei=") + StringExt::encodeString(DeviceExt::uniqueDeviceIdentifier()));
}

void OrderWList::loadStr(const QString& text)
{
    query(QStringLiteral("&query=") + StringExt::encodeString(text));
}

void OrderWList::query(const QString& params)
{
    // The customer's telephone and e-mail travel in the query: over https, as orders do.
    addUrlStringWithParam(AppConfig::host(QStringLiteral("overseasSecure")) + kOrderWListPath,
        RequestAssist::defaultURLParameter() + params);
    // Named with its class because load is overridden here to call query: a plain load() would
    // recurse without end.
    MVTModel::load();
}

const OrderWListItem* OrderWList::obtainItemAt(int index) const
{
    // The pointer leads into m_orders, so it holds only until the next answer replaces the rows.
    return index >= 0 && index < m_orders.size() ? &m_orders.at(index) : nullptr;
}

int OrderWList::parseReply(const QByteArray& body)
{
    return OrderListReply::read(body, m_orders, m_success, nullptr, &m_message);
}

void OrderWList::response(int code)
{
    // A refusal keeps the message parseReply stored; only a failure drops both it and the earlier
    // rows.
    if (code == MVTResult::Failed) {
        m_orders.clear();
        m_message.clear();
    }
    MVTModel::response(code);
}
