#pragma once

#include "account/models/AccountModel.h"

// Changes the signed-in user's password (request code 1). The values are percent-encoded,
// so a blank or Chinese in a password reaches the service instead of breaking the address.
class EditPasswordModel : public AccountModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 1;

    Q_INVOKABLE explicit EditPasswordModel(QObject* parent = nullptr);

    void load(const QString& password, const QString& newPassword, const QString& newPassword1);

private:
    using MVTModel::load;
};
