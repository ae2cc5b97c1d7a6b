#pragma once

#include "orders/models/MVTPayServiceModel.h"

#include <QString>

// Has the pay service verify the payment app's return; only its answer makes an order paid.
class MVTSignVerify : public MVTPayServiceModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MVTSignVerify(QObject* parent = nullptr);

    // The query of the return URL, sent as it came.
    QString sign() const { return m_sign; }
    void setSign(const QString& sign) { m_sign = sign; }

    int code() const { return m_code; }
    // The verified order's number and channel, set only when verified.
    QString orderNO() const { return m_orderNO; }
    QString orderChannel() const { return m_orderChannel; }

    void load() override;

protected:
    void readReply(const ReplyEnvelope& reply) override;

private:
    QString m_sign;
    int m_code = 0;
    QString m_orderNO;
    QString m_orderChannel;
};
