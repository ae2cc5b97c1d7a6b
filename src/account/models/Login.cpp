/*
 * Sends the sign-in and, when it is accepted, saves the cookies under the user name given to
 * loading and keeps the reply's data for the caller. A refused reply touches neither the record
 * nor the data.
 */
#include "account/models/Login.h"

#include "account/models/SignInRecord.h"
#include "core/model/ReplyEnvelope.h"

Login::Login(QObject* parent)
    : AccountModel(kRequestCode, QStringLiteral("登陆失败，请检查网络连接是否可用"), parent)
{
}

void Login::loading(const QString& userName, const QString& pw, int a)
{
    m_userName = userName;
    sendAccount(QStringLiteral("/api/login.php"),
        {{QStringLiteral("un"), userName}, {QStringLiteral("pw"), pw}, {QStringLiteral("a"), QString::number(a)}});
}

void Login::saveLoginCookie(const QString& cookie)
{
    SignInRecord::saveLoginCookie(cookie, m_userName);
}

void Login::readAccepted(const ReplyEnvelope& reply)
{
    saveLoginCookie(SignInRecord::cookieText());
    m_data = reply.dataMap();
}
