#include "orders/models/Top1OrderCancelModel.h"

#include "account/models/SignInRecord.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

namespace
{
const QString kTop1OrderCancelModelPath = QStringLiteral("/orders/v121128/OrderCancel.php");
}

Top1OrderCancelModel::Top1OrderCancelModel(QObject* parent)
    : MVTModel(parent)
{
}

void Top1OrderCancelModel::loading(const QString& sn, const QString& imei, const QString& reason, const QString& mobile)
{
    // Every value is encoded, not the reason alone: a "&" in a number would name another order.
    const QString param = RequestAssist::defaultURLParameter() + QStringLiteral("&sn=") + StringExt::encodeString(sn)
        + QStringLiteral("&i=") + StringExt::encodeString(imei) + QStringLiteral("&reason=")
        + StringExt::encodeString(reason) + QStringLiteral("&mp=") + StringExt::encodeString(mobile);
    // Only the owner may cancel: the service needs to know who asks.
    SignInRecord::addRequest(*this, AppConfig::host(QStringLiteral("orders")) + kTop1OrderCancelModelPath, param,
        SignInRecord::HeaderRule::WhenNonEmpty);
    load();
}

int Top1OrderCancelModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    if (!reply.isObject() || !reply.hasSuccess()) {
        m_message.clear();
        setOutcomeUnknown();
        return MVTResult::Failed;
    }
    if (!m_success) {
        m_message = reply.refusalText();
        return MVTResult::Refused;
    }
    m_data = reply.data();
    return MVTResult::Success;
}

void Top1OrderCancelModel::answer(int result)
{
    // An unreadable reply is answered as a failed transfer, under the owner's request code.
    if (result == MVTResult::Failed) {
        MVTModel::answer(result);
        return;
    }
    setResultCode(result);
    if (MVTModelDelegate* target = delegate())
        target->respondFromRequestCode(result == MVTResult::Success ? kCancelledCode : kRefusedCode, result, this);
}
