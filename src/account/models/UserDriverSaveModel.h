#pragma once

#include "account/models/AccountModel.h"

#include <QVariantMap>

// Adds, changes or deletes one saved driver (request code 1) with the pairs of its
// dictionary; an empty pair and an "id" of 0 are not sent.
class UserDriverSaveModel : public AccountModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 1;

    Q_INVOKABLE explicit UserDriverSaveModel(QObject* parent = nullptr);

    void load(const QVariantMap& pairs);
    // The reply's "data" after an accepted save.
    QVariantMap data() const { return m_data; }

protected:
    void readAccepted(const ReplyEnvelope& reply) override;

private:
    using MVTModel::load;

    QVariantMap m_data;
};
