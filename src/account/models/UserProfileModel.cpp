/*
 * Fetches the profile and splits the reply's map into four fields, which are reset before the
 * reply is parsed.
 */
#include "account/models/UserProfileModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/ReplyEnvelope.h"

UserProfileModel::UserProfileModel(QObject* parent)
    : AccountModel(kRequestCode, QStringLiteral("获取失败，请检查网络连接是否可用"), parent)
{
}

void UserProfileModel::load()
{
    sendAccount(QStringLiteral("/api/user_get_profile.php"), {}, true);
}

int UserProfileModel::parseReply(const QByteArray& body)
{
    // Without this reset a reply that never reaches readAccepted would leave the former profile
    // showing. An empty gender therefore means nothing was accepted, since readAccepted sets one
    // of two texts.
    m_gender.clear();
    m_addr.clear();
    m_cityId = 0;
    m_addrId = 0;
    return AccountModel::parseReply(body);
}

void UserProfileModel::readAccepted(const ReplyEnvelope& reply)
{
    const QVariantMap data = reply.dataMap();
    m_gender = DictionaryExt::intForKey(data, QStringLiteral("g")) == 1 ? QStringLiteral("男") : QStringLiteral("女");
    m_addr = DictionaryExt::stringForKey(data, QStringLiteral("t"));
    m_cityId = DictionaryExt::intForKey(data, QStringLiteral("ct"));
    m_addrId = DictionaryExt::intForKey(data, QStringLiteral("cy"));
}
