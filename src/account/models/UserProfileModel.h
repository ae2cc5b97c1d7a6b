#pragma once

#include "account/models/AccountModel.h"

// The signed-in user's profile (request code 5): sex and home region.
class UserProfileModel : public AccountModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 5;

    Q_INVOKABLE explicit UserProfileModel(QObject* parent = nullptr);

    void load() override;

    // "男" when "g" reads as the integer 1, otherwise "女".
    QString gender() const { return m_gender; }
    QString addr() const { return m_addr; }
    int cityId() const { return m_cityId; }
    int addrId() const { return m_addrId; }

    int parseReply(const QByteArray& body) override;

protected:
    void readAccepted(const ReplyEnvelope& reply) override;

private:
    QString m_gender;
    QString m_addr;
    int m_cityId = 0;
    int m_addrId = 0;
};
