#pragma once

#include "account/models/AccountModel.h"

// Asks the account service to send the number's code again (request code 2), for the
// activation and the password reset alike.
class RetryActiveModel : public AccountModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 2;

    Q_INVOKABLE explicit RetryActiveModel(QObject* parent = nullptr);

    // The screens pass the type "register".
    void loading(const QString& userName, const QString& typ);
};
