/*
 * Sends the edited itinerary with its quote id as one query and reads two prices from the "result"
 * object of the reply. The base class's accept decides first whether the reply counts; when it
 * does not, both prices stay as they were.
 */
#include "chauffeur/models/ZhiDailyOrderValidate.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

ZhiDailyOrderValidate::ZhiDailyOrderValidate(QObject* parent)
    : DaijiaOrderModel(kRequestCode, parent)
{
}

void ZhiDailyOrderValidate::loading(const QString& quoteId, int lai, const QString& time, const QString& youHui)
{
    const QString url = RequestAssist::appendString(RequestAssist::defaultURLParameter(),
        AppConfig::host(QStringLiteral("chauffeur")) + QStringLiteral("/Interface/v120906/DailyOrderValidate.php"));
    // The quote id is server text: encoded, so that it cannot add pairs of its own.
    const QString own
        = QStringLiteral("i=%1&s=%2&t=%3&o=%4")
              .arg(StringExt::encodeString(quoteId), QString::number(lai), time, StringExt::encodeString(youHui));
    // One arg call with four texts fills the markers in a single pass. Chained calls could take
    // the "%20" of an already encoded text for a marker and corrupt the query.
    addUrlStringWithParam(url, own);
    load();
}

int ZhiDailyOrderValidate::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    if (!accept(reply))
        return MVTResult::Refused;
    const QVariantMap result = reply.value(QStringLiteral("result")).toMap();
    m_oPice = DictionaryExt::stringForKey(result, QStringLiteral("op"));
    m_nPice = DictionaryExt::stringForKey(result, QStringLiteral("np"));
    return MVTResult::Success;
}
