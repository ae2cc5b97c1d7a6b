/*
 * Requests the domestic orders and keeps the rows of the latest answer. load and loadQuery differ
 * only in the parameters and the sign-in flag they pass to query, which builds the request and
 * starts the base class load; parseReply and response then settle the rows and the result code.
 */
#include "orders/models/DaijiaOrderList.h"

#include "account/models/SignInRecord.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/RequestAssist.h"
#include "orders/models/OrderListReply.h"
#include "platform/base/AppConfig.h"

namespace
{
const QString kDaijiaOrderListPath = QStringLiteral("/orders/v121128/OrderList.php");
}

DaijiaOrderList::DaijiaOrderList(QObject* parent)
    : MVTModel(parent)
{
}

void DaijiaOrderList::load()
{
    m_phone = SignInRecord::name();
    const bool signedIn = SignInRecord::isNonEmpty();
    query(signedIn ? QStringLiteral("&mp=") + StringExt::encodeString(m_phone) : QString(), signedIn);
}

void DaijiaOrderList::loadQuery(const QString& text)
{
    query(QStringLiteral("&query=") + StringExt::encodeString(text), false);
}

void DaijiaOrderList::query(const QString& params, bool signedIn)
{
    const QString url = AppConfig::host(QStringLiteral("orders")) + kDaijiaOrderListPath;
    const QString param = RequestAssist::defaultURLParameter() + params;
    // Remembered per request, so a look-up after a signed-in load resets it to false.
    m_sentSignIn = signedIn;
    if (signedIn)
        SignInRecord::addRequest(*this, url, param, SignInRecord::HeaderRule::WhenNonEmpty);
    else
        addUrlStringWithParam(url, param);
    MVTModel::load();
}

const DaijiaOrderListItem* DaijiaOrderList::obtainItemAt(int index) const
{
    return index >= 0 && index < m_daijiaOrders.size() ? &m_daijiaOrders.at(index) : nullptr;
}

int DaijiaOrderList::parseReply(const QByteArray& body)
{
    const int result = OrderListReply::read(body, m_daijiaOrders, m_success, &m_unreadable, &m_message);
    // An unreadable reply counts as refused whatever code the reader returned, so it cannot pass
    // for a successful empty list.
    return m_unreadable ? MVTResult::Refused : result;
}

void DaijiaOrderList::response(int code)
{
    // A failed transfer brings no reply to replace the old state, so rows, flag and message are
    // cleared here.
    if (code == MVTResult::Failed) {
        m_daijiaOrders.clear();
        m_unreadable = false;
        m_message.clear();
    }
    MVTModel::response(code);
}
