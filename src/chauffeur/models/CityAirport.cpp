/*
 * Fetches a city's airports and flattens them into one list of alternating ids and names. A
 * request first looks for a cached reply text; a hit is parsed and answered on the spot, a miss
 * goes out through the base class and returns through parseReply. Both ways meet in parseResponse,
 * which sets the success flag that decides the result code.
 */
#include "chauffeur/models/CityAirport.h"

#include "chauffeur/models/DaijiaReplyCache.h"
#include "chauffeur/models/DaijiaReplyText.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"

namespace
{

const QString kCityAirportPath = QStringLiteral("/Interface/v120906/Airport.php");

} // namespace

CityAirport::CityAirport(QObject* parent)
    : MVTModel(parent)
{
    // A city's airports: nothing of the user's goes or comes back.
    declarePublic();
}

QString CityAirport::failureText() const
{
    return DaijiaReplyText::failureText(resultCode(), m_message);
}

void CityAirport::loading(const QString& typeId, const QString& cityId)
{
    // One arg() call fills both places in a single pass. With chained calls, an escape such as %2F
    // in the first value would be taken for place 2.
    const QString param
        = QStringLiteral("lt=%1&cid=%2").arg(StringExt::encodeString(typeId), StringExt::encodeString(cityId));
    const QString url = RequestAssist::appendString(
        RequestAssist::defaultURLParameter(), AppConfig::host(QStringLiteral("chauffeur")) + kCityAirportPath);
    const QString cached = checkCache(url, param);
    // Null alone means a miss; an empty text that is not null would be parsed as a reply.
    if (!cached.isNull()) {
        parseResponse(cached);
        response(m_success ? 0 : 1);
        return;
    }
    addUrlStringWithParam(url, param);
    load();
}

QString CityAirport::checkCache(const QString& urlString, const QString& param)
{
    // This key must equal the one cacheRequest derives from the sent request, or a stored reply is
    // not found again.
    const QVariant cached
        = DaijiaReplyCache::lookUp(DaijiaReplyCache::keyOf(RequestAssist::appendString(param, urlString)));
    return cached.typeId() == QMetaType::QString ? cached.toString() : QString();
}

void CityAirport::cacheRequest(const HttpRequest& request, const QString& response)
{
    DaijiaReplyCache::store(DaijiaReplyCache::keyOf(request), response);
}

void CityAirport::keepReply(HttpRequest* request, int result)
{
    // Only a list the service gave is kept: a refusal may be over by the next visit.
    if (result == MVTResult::Success)
        cacheRequest(*request, request->responseString());
}

void CityAirport::response(int code)
{
    // Set before the base class handles the answer, because failureText() reads the stored code.
    setResultCode(code);
    MVTModel::response(code);
}

int CityAirport::parseReply(const QByteArray& body)
{
    parseResponse(QString::fromUtf8(body));
    return m_success ? MVTResult::Success : MVTResult::Refused;
}

void CityAirport::parseResponse(const QString& text)
{
    // Decoding takes bytes, while a cached reply is text, so both sources are brought to text and
    // encoded here.
    const ReplyEnvelope reply = ReplyEnvelope::decode(text.toUtf8());
    m_success = reply.succeeded();
    if (!m_success) {
        m_message = reply.refusalText();
        return;
    }
    parseFromArray(reply.data());
}

void CityAirport::parseFromArray(const QVariant& airports)
{
    // Data that is no list adds no airports, yet the reply still counts as a success.
    if (airports.typeId() != QMetaType::QVariantList)
        return;
    for (const QVariant& value : airports.toList()) {
        // An entry that is no map becomes an empty one and so fails the check below.
        const QVariantMap airport = value.toMap();
        const QString id = DictionaryExt::stringForKey(airport, QStringLiteral("i"));
        const QString name = DictionaryExt::stringForKey(airport, QStringLiteral("n"));
        // Pairs stay pairs: an entry without both is passed over.
        if (!id.isNull() && !name.isNull())
            m_dataArray << id << name;
    }
}
