#include "selfdrive_booking/models/ChannelSubmitter.h"

#include "account/models/SignInRecord.h"
#include "core/foundation/Amount.h"
#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"

ChannelSubmitter::ChannelSubmitter(const QString& path, QObject* parent)
    : ChannelParamModel(parent)
    , m_path(path)
{
}

QString ChannelSubmitter::loadCookie()
{
    return SignInRecord::loadCookie();
}

void ChannelSubmitter::load()
{
    // The record rides only when it is not empty.
    SignInRecord::addRequest(*this, url(m_path), param(params()), SignInRecord::HeaderRule::WhenNonEmpty);
    ChannelParamModel::load();
}

int ChannelSubmitter::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    const QVariantMap data = reply.dataMap();
    m_success = reply.succeeded();
    // Not the service's word on the order (a gateway's page, cut JSON, no "success"): the order
    // may exist all the same, so it is looked up rather than told as refused.
    if (!reply.hasSuccess()) {
        m_success = false;
        m_message = QStringLiteral("不能正确地解析返回的数据");
        setOutcomeUnknown();
        return MVTResult::Failed;
    }
    if (m_success) {
        // Booked; without its number the submission path looks the order up.
        m_orderNo = DictionaryExt::stringForKey(data, QStringLiteral("sn"));
        return MVTResult::Success;
    }
    m_message = reply.text();
    m_correct = DictionaryExt::boolForKey(data, QStringLiteral("m"));
    const QVariant price = data.value(QStringLiteral("p"));
    // A price named but unreadable is still another price: the form waits for a readable one.
    // A "p" of 0 names no other price: a refusal like one without "p".
    m_price = DictionaryExt::isNull(price) ? std::nullopt : std::optional(Amount::read(price));
    if (!m_correct && m_price && *m_price != Amount::fromFen(0))
        return kPriceChanged;
    m_message = ReplyEnvelope::alertText(m_message);
    return MVTResult::Refused;
}
