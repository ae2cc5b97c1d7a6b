/*
 * Loads the title and rules of one activity through a request it starts itself. loadRules builds
 * the address, parseReply reads the texts from the reply, and requestFailed reports a transfer
 * that failed.
 */
#include "core/promotion/models/PromotionRulesModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"

PromotionRulesModel::PromotionRulesModel(QObject* parent)
    : DirectRequestModel(parent)
{
    // An activity's rules: nothing of the user's goes or comes back.
    declarePublic();
}

void PromotionRulesModel::loadRules(unsigned identifier)
{
    // The path ends in "id=7&" for identifier 7, so the default parameters can follow directly.
    const QString url = AppConfig::host(QStringLiteral("interface"))
        + QStringLiteral("/Interface/GetDiscount.php?id=%1&").arg(identifier) + RequestAssist::defaultURLParameter();
    makeRequest(url)->startAsynchronous();
}

int PromotionRulesModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decodeLenient(body);
    m_success = reply.succeeded();
    if (!m_success)
        return MVTResult::Refused;
    // A refusal has returned by now, so the texts of an earlier success stay in place; success()
    // tells whether they are current.
    m_rules = DictionaryExt::unescapeStringForKey(reply.object(), QStringLiteral("data"));
    m_title = DictionaryExt::unescapeStringForKey(reply.object(), QStringLiteral("title"));
    return MVTResult::Success;
}

void PromotionRulesModel::requestFailed(HttpRequest* request)
{
    (void)request;
    // Flag and result code are set before response(), so whoever it reaches finds the model
    // already marked as failed.
    m_success = false;
    setResultCode(MVTResult::Failed);
    response(MVTResult::Failed);
}
