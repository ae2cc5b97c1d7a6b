#include "selfdrive_booking/models/VelmoraCheckPrice.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "selfdrive_booking/models/VelmoraRequest.h"

VelmoraCheckPrice::VelmoraCheckPrice(QObject* parent)
    : MVTModel(parent)
{
    // A quote's price at its stores and dates: nothing of the user's goes or comes back.
    declarePublic();
}

void VelmoraCheckPrice::load()
{
    const QVariantMap pairs = VelmoraRequest::untilAbsent({
        {QStringLiteral("tp"), VelmoraRequest::number(m_requestPrice)},
        {QStringLiteral("c"), QString::number(m_supplierID)},
        {QStringLiteral("pi"), m_selfDriveID},
        {QStringLiteral("ti"), QString::number(m_serviceType)},
        {QStringLiteral("vli"), QString::number(m_velmoraID)},
        {QStringLiteral("ci"), QString::number(m_carID)},
        {QStringLiteral("ri"), m_rentStoreID},
        {QStringLiteral("rt"), m_rentDate},
        {QStringLiteral("rei"), m_returnStoreID},
        {QStringLiteral("ret"), m_returnDate},
    });
    addUrlStringWithParam(VelmoraRequest::url(QStringLiteral("CheckPrice.php")), VelmoraRequest::param(pairs));
    MVTModel::load();
}

int VelmoraCheckPrice::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    const QVariantMap data = reply.dataMap();
    m_success = reply.succeeded();
    m_isCorrect = DictionaryExt::boolForKey(data, QStringLiteral("m"));
    // A refusal, or a changed price, is told; in the fallback's words where the reply has none.
    m_message = m_success && m_isCorrect ? reply.text() : reply.refusalText();
    // A price named but unreadable is one the form never books.
    const QVariant price = data.value(QStringLiteral("p"));
    m_responsePrice = DictionaryExt::isNull(price) ? std::nullopt : std::optional(Amount::read(price));
    return m_success ? MVTResult::Success : MVTResult::Refused;
}
