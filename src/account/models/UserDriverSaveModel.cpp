/*
 * Turns a driver's pairs into one account request, leaving out the blank ones, and keeps the map
 * an accepted reply brings.
 */
#include "account/models/UserDriverSaveModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/ReplyEnvelope.h"

UserDriverSaveModel::UserDriverSaveModel(QObject* parent)
    : AccountModel(kRequestCode, QStringLiteral("保存失败，请检查网络连接是否可用"), parent)
{
}

void UserDriverSaveModel::load(const QVariantMap& pairs)
{
    QList<QPair<QString, QString>> sent;
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it) {
        const QString value = DictionaryExt::valueText(it.value());
        // Zero is dropped under "id" alone: the texts id "0" and s "0" send just s=0.
        if (value.isEmpty() || (it.key() == QLatin1String("id") && value == QLatin1String("0")))
            continue;
        sent.append({it.key(), value});
    }
    sendAccount(QStringLiteral("/api/user_driver_save.php"), sent, true);
}

void UserDriverSaveModel::readAccepted(const ReplyEnvelope& reply)
{
    m_data = reply.dataMap();
}
