#pragma once

#include "account/models/AccountModel.h"

// Ends the sign-in on the account service (request code 7). It clears nothing itself: the
// account homes decide from its answer whether to clear the record.
class LogoutModel : public AccountModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 7;
    // The refusal the homes treat as a logout: the service no longer knows the session.
    static inline const QString kUnknownSession = QStringLiteral("系统参数错误！");

    Q_INVOKABLE explicit LogoutModel(QObject* parent = nullptr);

    void load() override;
};
