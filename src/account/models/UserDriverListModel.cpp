/*
 * Asks for the saved drivers with a request that has no parameters and keeps the reply's object
 * records as the list.
 */
#include "account/models/UserDriverListModel.h"

#include "core/model/ReplyEnvelope.h"

UserDriverListModel::UserDriverListModel(QObject* parent)
    : AccountModel(kRequestCode, QStringLiteral("获取失败，请检查网络连接是否可用"), parent)
{
}

void UserDriverListModel::load()
{
    sendAccount(QStringLiteral("/api/user_driver_list.php"), {}, true);
}

int UserDriverListModel::parseReply(const QByteArray& body)
{
    // Emptied before parsing, so the former drivers do not outlive a reply that never reaches
    // readAccepted.
    m_data.clear();
    return AccountModel::parseReply(body);
}

void UserDriverListModel::readAccepted(const ReplyEnvelope& reply)
{
    m_data = reply.dataObjects();
}
