#include "core/promotion/models/PromotionRulesModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

PromotionRulesModel::PromotionRulesModel(QObject* parent)
    : MVTModel(parent)
{
}

PromotionRulesModel::~PromotionRulesModel()
{
    dropRequest();
}

void PromotionRulesModel::dropRequest()
{
    if (!m_request)
        return;
    m_request->clearDelegatesAndCancel();
    m_request->deleteLater();
    m_request = nullptr;
}

void PromotionRulesModel::loadRules(unsigned identifier)
{
    dropRequest();
    const QString url = AppConfig::host(QStringLiteral("interface"))
        + QStringLiteral("/Interface/GetDiscount.php?id=%1&").arg(identifier) + RequestAssist::defaultURLParameter();
    m_request = new HttpRequest(QUrl(url), this);
    connect(m_request, &HttpRequest::finished, this, &PromotionRulesModel::requestFinished);
    connect(m_request, &HttpRequest::failed, this, &PromotionRulesModel::requestFailed);
    m_request->startAsynchronous();
}

int PromotionRulesModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decodeLenient(body);
    m_success = reply.succeeded();
    if (!m_success)
        return 1;
    m_rules = DictionaryExt::unescapeStringForKey(reply.object(), QStringLiteral("data"));
    m_title = DictionaryExt::unescapeStringForKey(reply.object(), QStringLiteral("title"));
    return 0;
}

void PromotionRulesModel::requestFinished(HttpRequest* request)
{
    const int result = parseReply(request->responseData());
    setResultCode(result);
    response(result);
}

void PromotionRulesModel::requestFailed(HttpRequest* request)
{
    (void)request;
    m_success = false;
    setResultCode(-1);
    response(-1);
}

void PromotionRulesModel::cancel()
{
    MVTModel::cancel();
    if (m_request)
        m_request->cancel();
}
