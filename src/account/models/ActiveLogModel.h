#pragma once

#include "account/models/AccountModel.h"

// Activates a newly registered number with its SMS code (request code 3). An accepted
// activation signs the account in: the cookie store goes into the sign-in record with the
// number as "name".
class ActiveLogModel : public AccountModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 3;

    Q_INVOKABLE explicit ActiveLogModel(QObject* parent = nullptr);

    // The screens pass the type "register".
    void loading(const QString& mobile, const QString& act, const QString& typ);
    void saveLoginCookie(const QString& cookie);

    QString userName() const { return m_userName; }

protected:
    void readAccepted(const ReplyEnvelope& reply) override;

private:
    QString m_userName;
};
