/*
 * Sends the number alone, without the sign-in record, and adds nothing to the shared reply
 * handling.
 */
#include "account/models/ForgetPasswordModel.h"

ForgetPasswordModel::ForgetPasswordModel(QObject* parent)
    : AccountModel(kRequestCode, QStringLiteral("加载失败，请检查网络连接是否可用"), parent)
{
}

void ForgetPasswordModel::loading(const QString& mobile)
{
    sendAccount(QStringLiteral("/api/forget_password.php"), {{QStringLiteral("un"), mobile}});
}
