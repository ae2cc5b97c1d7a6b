#pragma once

#include "account/models/AccountModel.h"

// Registers a mobile number with a password and its confirmation (request code 2). It writes
// nothing to the sign-in record: the activation signs the new account in.
class Register : public AccountModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 2;

    Q_INVOKABLE explicit Register(QObject* parent = nullptr);

    void loading(const QString& userName, const QString& pass, const QString& pass1);
};
