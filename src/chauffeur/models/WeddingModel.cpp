/*
 * Turns a colour reply into two parallel lists. A reply comes in as a cached map found by loading,
 * as a finished request, or as bytes handed to parseReply. All three meet in read, which sets the
 * success flag and then either the message or the lists; parse passes its result on to response,
 * while parseReply only returns it.
 */
#include "chauffeur/models/WeddingModel.h"

#include "chauffeur/models/DaijiaReplyCache.h"
#include "chauffeur/models/DaijiaReplyText.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/ValueReading.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"

namespace
{

int channelOf(const QVariantMap& colour, const QString& key)
{
    return ValueReading::intValue(colour.value(key)).value_or(0);
}

} // namespace

WeddingModel::WeddingModel(QObject* parent)
    : MVTModel(parent)
{
    // The main cars' colours: nothing of the user's goes or comes back.
    declarePublic();
    setRequestCode(kRequestCode);
}

QString WeddingModel::failureText() const
{
    return DaijiaReplyText::failureText(resultCode(), m_message);
}

void WeddingModel::loading()
{
    const QString url = RequestAssist::appendString(RequestAssist::defaultURLParameter(),
        AppConfig::host(QStringLiteral("chauffeur")) + QStringLiteral("/Interface/v120906/WeddingMainCarColor.php"));
    // This key, made from the URL, has to equal the one requestFinished makes from the request, or
    // a stored reply is not found again. Anything but a map counts as a miss and goes to the
    // network.
    const QVariant cached = DaijiaReplyCache::lookUp(DaijiaReplyCache::keyOf(url));
    if (cached.typeId() == QMetaType::QVariantMap) {
        parse(cached.toMap());
        return;
    }
    addUrlString(url);
    load();
}

void WeddingModel::requestFinished(HttpRequest* request)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(request->responseData());
    // Refusals are not stored, so the next loading asks the service again.
    if (reply.succeeded())
        DaijiaReplyCache::store(DaijiaReplyCache::keyOf(*request), reply.object());
    // A body that is no reply reads as a refusal without words.
    parse(reply.object());
}

void WeddingModel::response(int code)
{
    setRequestCode(kRequestCode);
    setResultCode(code);
    MVTModel::response(code);
}

int WeddingModel::parseReply(const QByteArray& body)
{
    return read(ReplyEnvelope::decode(body).object());
}

void WeddingModel::parse(const QVariantMap& reply)
{
    response(read(reply));
}

int WeddingModel::read(const QVariantMap& reply)
{
    const ReplyEnvelope envelope(reply);
    m_success = envelope.succeeded();
    // A refusal returns before parseFromArray, so the lists keep what an earlier reply left in
    // them.
    if (!m_success) {
        m_message = envelope.refusalText();
        return MVTResult::Refused;
    }
    parseFromArray(envelope.data());
    return MVTResult::Success;
}

// Row r takes weddArray items 2r and 2r+1 and colorArray items 3r to 3r+2. One entry with i "5", n
// "A", cr 255 and no cg or cb gives "0", "不限颜色", "5", "A" and 0, 0, 0, 255, 0, 0. Data that is no
// list leaves the first row alone.
void WeddingModel::parseFromArray(const QVariant& colours)
{
    m_weddArray = {QStringLiteral("0"), QStringLiteral("不限颜色")};
    m_colorArray = {0, 0, 0};
    const QVariantList list = colours.typeId() == QMetaType::QVariantList ? colours.toList() : QVariantList();
    for (const QVariant& value : list) {
        const QVariantMap colour = value.toMap();
        const QString id = DictionaryExt::stringForKey(colour, QStringLiteral("i"));
        const QString name = DictionaryExt::stringForKey(colour, QStringLiteral("n"));
        // Skipped before either list grows, which keeps the rows in step.
        if (id.isNull() || name.isNull())
            continue;
        m_weddArray << id << name;
        // Exactly three values a colour, 0 where one is missing or no number, so that one
        // incomplete entry cannot shift the swatches of every later row.
        m_colorArray << channelOf(colour, QStringLiteral("cr")) << channelOf(colour, QStringLiteral("cg"))
                     << channelOf(colour, QStringLiteral("cb"));
    }
}
