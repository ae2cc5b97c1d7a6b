#pragma once

#include "account/models/AccountModel.h"

#include <QVariantMap>

// Saves the profile's sex and home region (request code 1).
class UserEditProfile : public AccountModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 1;

    Q_INVOKABLE explicit UserEditProfile(QObject* parent = nullptr);

    // Sex 1 male, 0 female; the city and the district inside it.
    void load(int gender, int cityId, int pointId);
    QVariantMap data() const { return m_data; }

protected:
    void readAccepted(const ReplyEnvelope& reply) override;

private:
    using MVTModel::load;

    QVariantMap m_data;
};
