/*
 * Sends the activation code for a number and, once the service accepts it, writes the current
 * cookies and that number to the sign-in record.
 */
#include "account/models/ActiveLogModel.h"

#include "account/models/SignInRecord.h"

ActiveLogModel::ActiveLogModel(QObject* parent)
    : AccountModel(kRequestCode, QStringLiteral("加载失败，请检查网络连接是否可用"), parent)
{
}

void ActiveLogModel::loading(const QString& mobile, const QString& act, const QString& typ)
{
    // Kept until the reply is read, because readAccepted needs it as the record's name.
    m_userName = mobile;
    sendAccount(QStringLiteral("/api/active.php"),
        {{QStringLiteral("m"), mobile}, {QStringLiteral("c"), act}, {QStringLiteral("at"), typ}});
}

void ActiveLogModel::saveLoginCookie(const QString& cookie)
{
    SignInRecord::saveLoginCookie(cookie, m_userName);
}

void ActiveLogModel::readAccepted(const ReplyEnvelope& reply)
{
    Q_UNUSED(reply);
    saveLoginCookie(SignInRecord::cookieText());
}
