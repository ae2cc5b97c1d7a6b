/*
 * Asks the web site for the photos of one car series and keeps what the reply lists. Loading just
 * starts an asynchronous request; the list changes later, when parseReply reads the body, so a
 * count taken before that belongs to the earlier content.
 */
#include "selfdrive_search/models/CarPicList.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"

CarPicList::CarPicList(QObject* parent)
    : DirectRequestModel(parent)
{
    // A car's pictures: nothing of the user's goes or comes back.
    declarePublic();
}

void CarPicList::loadCarPicWithCarSeriesId(qint32 seriesId)
{
    const QString list = AppConfig::host(QStringLiteral("website"))
        + QStringLiteral("/database/api/series_pic.php?sid=%1").arg(seriesId);
    makeRequest(RequestAssist::appendString(RequestAssist::defaultURLParameter(), list))->startAsynchronous();
}

const CarPic* CarPicList::carPicAtIndex(qint32 index) const
{
    if (index < 0 || index >= m_carPicAry.size())
        return nullptr;
    // Points into the list itself, so the pointer must not be kept past the next reply, which
    // clears the list.
    return &m_carPicAry.at(index);
}

int CarPicList::parseReply(const QByteArray& body)
{
    // Cleared before decoding, so a refused reply leaves no photos of an earlier series behind.
    m_carPicAry.clear();
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    if (!reply.succeeded())
        return MVTResult::Success;
    for (const QVariantMap& photo : reply.dataObjects()) {
        m_carPicAry.append(CarPic(DictionaryExt::stringForKey(photo, QStringLiteral("title")),
            DictionaryExt::stringForKey(photo, QStringLiteral("url"))));
    }
    return MVTResult::Success;
}
