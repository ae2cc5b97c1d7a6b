/*
 * Fetches the home carousel's pictures and keeps them as a list. loadAdvertisingPics makes a
 * request if none is held and starts it; parseReply rebuilds the list from the reply, and
 * advertisingPicAtindex gives access to single entries.
 */
#include "core/promotion/models/HomeAdvertisingModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"

HomeAdvertisingModel::HomeAdvertisingModel(QObject* parent)
    : DirectRequestModel(parent)
{
    // The home banners: nothing of the user's goes or comes back.
    declarePublic();
}

void HomeAdvertisingModel::loadAdvertisingPics()
{
    // A request already held is not replaced, so a repeated call cannot displace one under way.
    if (!request()) {
        makeRequest(RequestAssist::appendString(RequestAssist::defaultURLParameter(),
            AppConfig::host(QStringLiteral("interface")) + QStringLiteral("/Interface/AdPictureForMobile.php")));
    }
    request()->startAsynchronous();
}

const AdvertisingPic* HomeAdvertisingModel::advertisingPicAtindex(int index) const
{
    if (index < 0 || index >= m_advertisingPicAry.size())
        return nullptr;
    // This points into the list itself, so it must not be kept past the next parseReply(), which
    // clears the list.
    return &m_advertisingPicAry.at(index);
}

int HomeAdvertisingModel::parseReply(const QByteArray& body)
{
    // Cleared before the reply is judged, so a refusal leaves no pictures from an earlier load.
    m_advertisingPicAry.clear();
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    // A refusal answers 0 as well, with no pictures.
    if (!reply.succeeded())
        return MVTResult::Success;
    for (const QVariantMap& picture : reply.dataObjects()) {
        m_advertisingPicAry.append(AdvertisingPic(DictionaryExt::stringForKey(picture, QStringLiteral("title")),
            DictionaryExt::stringForKey(picture, QStringLiteral("picURL")),
            DictionaryExt::stringForKey(picture, QStringLiteral("linkURL"))));
    }
    return MVTResult::Success;
}
