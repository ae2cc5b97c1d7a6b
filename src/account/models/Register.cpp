/*
 * Sends the name, the password and its repetition as typed; comparing the two is not done here,
 * and no sign-in record goes along.
 */
#include "account/models/Register.h"

Register::Register(QObject* parent)
    : AccountModel(kRequestCode, QStringLiteral("加载失败，请检查网络连接是否可用"), parent)
{
}

void Register::loading(const QString& userName, const QString& pass, const QString& pass1)
{
    sendAccount(QStringLiteral("/api/register.php"),
        {{QStringLiteral("un"), userName}, {QStringLiteral("pw"), pass}, {QStringLiteral("pw2"), pass1}});
}
