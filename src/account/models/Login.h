#pragma once

#include "account/models/AccountModel.h"

#include <QVariantMap>

// Signs in with a user name and password (request code 100). An accepted sign-in copies the
// cookie store into the sign-in record with the user name before it answers.
class Login : public AccountModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 100;

    Q_INVOKABLE explicit Login(QObject* parent = nullptr);

    // The auto flag (1 or 0) is the user's choice of automatic sign-in.
    void loading(const QString& userName, const QString& pw, int a);
    void saveLoginCookie(const QString& cookie);

    QString userName() const { return m_userName; }
    // The reply's "data" after an accepted sign-in (empty when it was no object).
    QVariantMap data() const { return m_data; }

protected:
    void readAccepted(const ReplyEnvelope& reply) override;

private:
    QString m_userName;
    QVariantMap m_data;
};
