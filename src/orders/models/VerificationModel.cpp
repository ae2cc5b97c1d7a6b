/*
 * Asks the overseas service about one order and telephone: loading() builds the query and starts
 * the request, and parseReply() turns the answer into members that callers read through the
 * getters.
 */
#include "orders/models/VerificationModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

namespace
{
const QString kVerificationModelPath = QStringLiteral("/mobile/order_phone_check.php");
}

VerificationModel::VerificationModel(QObject* parent)
    : MVTModel(parent)
{
}

void VerificationModel::loading(const QString& referenceNo, const QString& phone)
{
    // The customer's telephone travels in the query: over https, as the overseas lists do,
    // and encoded, so that a typed "&" cannot add a parameter.
    addUrlStringWithParam(AppConfig::host(QStringLiteral("overseasSecure")) + kVerificationModelPath,
        RequestAssist::defaultURLParameter() + QStringLiteral("&reference_no=") + StringExt::encodeString(referenceNo)
            + QStringLiteral("&phone=") + StringExt::encodeString(phone));
    load();
}

int VerificationModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    // Each outcome writes only its own members. After a refusal m_data and m_site still hold what
    // an earlier success left, and after a success m_message keeps an older refusal, so success()
    // decides which of them to read.
    m_success = reply.succeeded();
    if (!m_success) {
        m_message = reply.refusalText();
        return MVTResult::Refused;
    }
    m_data = reply.dataMap();
    m_site = DictionaryExt::stringForKey(m_data, QStringLiteral("site"));
    return MVTResult::Success;
}
