/*
 * Sends the renter's details with a discount id and reads back a yes or no. The pairs are built
 * inside load(), so the setters must run before it.
 */
#include "selfdrive_booking/models/Top1CheckFirstRent.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "selfdrive_booking/models/ChannelParamModel.h"

// Not declared public, unlike the channel's lists: the pairs carry the renter's name, papers
// number and phone.
Top1CheckFirstRent::Top1CheckFirstRent(QObject* parent)
    : MVTModel(parent)
{
}

void Top1CheckFirstRent::load()
{
    const ChannelParamModel::Params pairs{
        {QStringLiteral("n"), m_name},
        {QStringLiteral("g"), m_sex},
        {QStringLiteral("pt"), m_papersType},
        {QStringLiteral("pn"), m_papersNumber},
        {QStringLiteral("mp"), m_phone},
        {QStringLiteral("did"), m_discountId},
    };
    addUrlStringWithParam(ChannelParamModel::url(QStringLiteral("/Interface/Top1cn/CheckFirstRent.php")),
        ChannelParamModel::param(pairs));
    MVTModel::load();
}

int Top1CheckFirstRent::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    // A refusal returns before the answer is read, so m_isFirstRent keeps the value of an earlier
    // success.
    if (!m_success) {
        m_message = reply.refusalText();
        return MVTResult::Refused;
    }
    m_isFirstRent = DictionaryExt::boolForKey(reply.dataMap(), QStringLiteral("m"));
    return MVTResult::Success;
}
