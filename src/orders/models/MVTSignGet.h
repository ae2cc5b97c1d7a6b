#pragma once

#include "orders/models/MVTPayServiceModel.h"

#include <QString>

// Has the pay service sign a payment order for one order number; the signed order string is
// what the payment app is handed.
class MVTSignGet : public MVTPayServiceModel
{
    Q_OBJECT
public:
    static constexpr int kAlipayChannel = 1;

    Q_INVOKABLE explicit MVTSignGet(QObject* parent = nullptr);

    QString orderNO() const { return m_orderNO; }
    void setOrderNO(const QString& orderNO) { m_orderNO = orderNO; }
    // "union" or "www".
    QString orderChannel() const { return m_orderChannel; }
    void setOrderChannel(const QString& orderChannel) { m_orderChannel = orderChannel; }
    int payChannel() const { return m_payChannel; }
    void setPayChannel(int payChannel) { m_payChannel = payChannel; }

    // The signed order string.
    QString data() const { return m_data; }

    // The service's pay id of the channel: "6" for the payment app, else "".
    QString channelFromMVTOnlinePayChannel() const;

    void load() override;

protected:
    void readReply(const ReplyEnvelope& reply) override;

private:
    QString m_orderNO;
    QString m_orderChannel;
    int m_payChannel = 0;
    QString m_data;
};
