/*
 * Fetches a city's districts and flattens the reply's groups into one list of alternating ids and
 * names. Each request goes out through the base class, and the body comes back to parseReply,
 * which either keeps the refusal text or hands the data to parseFromDic.
 */
#include "chauffeur/models/CityDistrict.h"

#include "chauffeur/models/DaijiaReplyText.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

CityDistrict::CityDistrict(QObject* parent)
    : MVTModel(parent)
{
    // A city's districts: nothing of the user's goes or comes back.
    declarePublic();
}

QString CityDistrict::failureText() const
{
    return DaijiaReplyText::failureText(resultCode(), m_message);
}

void CityDistrict::loading(const QString& typeId, int cityId)
{
    const QString url = RequestAssist::appendString(RequestAssist::defaultURLParameter(),
        AppConfig::host(QStringLiteral("chauffeur")) + QStringLiteral("/Interface/v120906/Districts.php"));
    addUrlStringWithParam(
        url, QStringLiteral("lt=%1&cid=%2").arg(StringExt::encodeString(typeId), QString::number(cityId)));
    load();
}

void CityDistrict::response(int code)
{
    // The code is stored first, so failureText() already matches this answer while the base class
    // handles it.
    setResultCode(code);
    MVTModel::response(code);
}

int CityDistrict::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    if (!m_success) {
        m_message = reply.refusalText();
        return MVTResult::Refused;
    }
    // The result is a success even if the data holds no districts; the list then stays as it was.
    parseFromDic(reply.data());
    return MVTResult::Success;
}

void CityDistrict::parseFromDic(const QVariant& groups)
{
    if (groups.typeId() != QMetaType::QVariantMap)
        return;
    // A map's keys come sorted already.
    const QVariantMap byInitial = groups.toMap();
    // With groups "B" holding 2, y and "A" holding 1, x, the list gains 1, x, 2, y: the initials
    // themselves are dropped.
    for (const QVariant& list : byInitial) {
        if (list.typeId() != QMetaType::QVariantList)
            continue;
        for (const QVariant& value : list.toList()) {
            const QVariantMap district = value.toMap();
            // Id and name stay variants, so a number in the reply is not turned into text.
            const QVariant id = district.value(QStringLiteral("i"));
            const QVariant name = district.value(QStringLiteral("n"));
            // Both or neither are added, since readers rely on ids at even places and names at odd
            // ones.
            if (!DictionaryExt::isNull(id) && !DictionaryExt::isNull(name))
                m_dataArray << id << name;
        }
    }
}
