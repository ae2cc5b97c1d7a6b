#pragma once

#include "account/models/AccountModel.h"

// Asks the account service to send a reset code to the number (request code 9).
class ForgetPasswordModel : public AccountModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 9;

    Q_INVOKABLE explicit ForgetPasswordModel(QObject* parent = nullptr);

    void loading(const QString& mobile);
};
