/*
 * Sends a logout request that carries the stored sign-in record.
 */
#include "account/models/LogoutModel.h"

LogoutModel::LogoutModel(QObject* parent)
    : AccountModel(kRequestCode, QStringLiteral("注销失败，请检查网络连接是否可用"), parent)
{
}

void LogoutModel::load()
{
    // sendAccount calls the base's load by its qualified name, so this override is not entered
    // again.
    sendAccount(QStringLiteral("/api/logout.php"), {}, true);
}
