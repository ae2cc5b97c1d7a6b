/*
 * Sends the three profile numbers as text in one account request and keeps the reply's map.
 */
#include "account/models/UserEditProfile.h"

#include "core/model/ReplyEnvelope.h"

UserEditProfile::UserEditProfile(QObject* parent)
    : AccountModel(kRequestCode, QStringLiteral("获取失败，请检查网络连接是否可用"), parent)
{
}

void UserEditProfile::load(int gender, int cityId, int pointId)
{
    // A zero is sent like any other number; UserProfileModel reads the same three keys back.
    sendAccount(QStringLiteral("/api/user_edit_profile.php"),
        {{QStringLiteral("g"), QString::number(gender)}, {QStringLiteral("ct"), QString::number(cityId)},
            {QStringLiteral("cy"), QString::number(pointId)}},
        true);
}

void UserEditProfile::readAccepted(const ReplyEnvelope& reply)
{
    m_data = reply.dataMap();
}
