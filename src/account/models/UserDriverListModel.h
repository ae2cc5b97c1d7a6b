#pragma once

#include "account/models/AccountModel.h"

#include <QList>
#include <QVariantMap>

// The signed-in user's saved drivers (request code 1), each the service's record as it came:
// "id", "rn", "ge", "pt", "pn", "ptm", "dn", "dt", "m", "e", "cct", "s".
class UserDriverListModel : public AccountModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 1;

    Q_INVOKABLE explicit UserDriverListModel(QObject* parent = nullptr);

    void load() override;
    // The drivers of the last accepted reply, in its order; entries that are no object are
    // dropped, and a null or missing "data" gives none.
    const QList<QVariantMap>& data() const { return m_data; }

    int parseReply(const QByteArray& body) override;

protected:
    void readAccepted(const ReplyEnvelope& reply) override;

private:
    QList<QVariantMap> m_data;
};
