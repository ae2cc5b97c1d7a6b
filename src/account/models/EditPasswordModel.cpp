/*
 * Sends the present password, the new one and its repetition together with the stored sign-in
 * record; the model compares none of them itself.
 */
#include "account/models/EditPasswordModel.h"

EditPasswordModel::EditPasswordModel(QObject* parent)
    : AccountModel(kRequestCode, QStringLiteral("获取失败，请检查网络连接是否可用"), parent)
{
}

void EditPasswordModel::load(const QString& password, const QString& newPassword, const QString& newPassword1)
{
    sendAccount(QStringLiteral("/api/edit_password.php"),
        {{QStringLiteral("pw"), password}, {QStringLiteral("npw"), newPassword}, {QStringLiteral("spw"), newPassword1}},
        true);
}
