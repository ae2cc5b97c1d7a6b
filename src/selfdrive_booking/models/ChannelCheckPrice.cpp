#include "selfdrive_booking/models/ChannelCheckPrice.h"

#include "core/foundation/Amount.h"
#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"

ChannelCheckPrice::ChannelCheckPrice(const QString& path, QObject* parent)
    : ChannelParamModel(parent)
    , m_path(path)
{
    // A quote's price at its stores and dates: nothing of the user's goes or comes back.
    declarePublic();
}

void ChannelCheckPrice::load()
{
    if (params().isEmpty())
        return;
    addParamsRequest(m_path);
    ChannelParamModel::load();
}

int ChannelCheckPrice::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    m_message = m_success ? reply.text() : reply.refusalText();
    m_hasPrice = false;
    if (!m_success)
        return MVTResult::Refused;
    if (reply.dataIsMap()) {
        const QVariantMap data = reply.dataMap();
        m_correct = data.value(QStringLiteral("m"));
        // A price named but unreadable is one the form never books; none named is 0.
        const QVariant price = data.value(QStringLiteral("p"));
        m_hasPrice = !DictionaryExt::isNull(price);
        m_price = m_hasPrice ? Amount::read(price) : Amount::fromFen(0);
    }
    return MVTResult::Success;
}
