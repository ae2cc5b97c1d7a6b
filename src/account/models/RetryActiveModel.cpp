/*
 * Sends the user name and the caller's type unchanged; the outcome is read by the shared reply
 * handling alone.
 */
#include "account/models/RetryActiveModel.h"

RetryActiveModel::RetryActiveModel(QObject* parent)
    : AccountModel(kRequestCode, QStringLiteral("加载失败，请检查网络连接是否可用"), parent)
{
}

void RetryActiveModel::loading(const QString& userName, const QString& typ)
{
    sendAccount(QStringLiteral("/api/retry.php"), {{QStringLiteral("un"), userName}, {QStringLiteral("t"), typ}});
}
