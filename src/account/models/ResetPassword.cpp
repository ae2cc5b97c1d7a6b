/*
 * Sends the reset code, the new password, its repetition and the number in one request without the
 * sign-in record, so it works for a user who is signed out.
 */
#include "account/models/ResetPassword.h"

ResetPassword::ResetPassword(QObject* parent)
    : AccountModel(kRequestCode, QStringLiteral("加载失败，请检查网络连接是否可用"), parent)
{
}

void ResetPassword::loading(
    const QString& code, const QString& nPasswork, const QString& sPassWork, const QString& phone)
{
    sendAccount(QStringLiteral("/api/reset_password.php"),
        {{QStringLiteral("co"), code}, {QStringLiteral("npw"), nPasswork}, {QStringLiteral("spw"), sPassWork},
            {QStringLiteral("m"), phone}});
}
