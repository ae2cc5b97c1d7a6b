#pragma once

#include "account/models/AccountModel.h"

// Sets a new password with the reset code sent to the number (request code 8).
class ResetPassword : public AccountModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 8;

    Q_INVOKABLE explicit ResetPassword(QObject* parent = nullptr);

    void loading(const QString& code, const QString& nPasswork, const QString& sPassWork, const QString& phone);
};
