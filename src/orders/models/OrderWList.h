#pragma once

#include "core/model/MVTModel.h"
#include "orders/models/OrderWListItem.h"

#include <QList>
#include <QString>

// The overseas orders booked from this phone, or those a look-up text (an order number, a
// telephone or an e-mail address) finds, from the overseas web service over https. Each
// answer replaces the rows; a refusal or a failed transfer leaves none.
class OrderWList : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit OrderWList(QObject* parent = nullptr);

    // By the device, signed in or not, never with the sign-in record.
    void load() override;
    void loadStr(const QString& text);

    int count() const { return static_cast<int>(m_orders.size()); }
    const OrderWListItem* obtainItemAt(int index) const;

    bool success() const { return m_success; }
    // The words of the last refusal: the service's, or the fallback where it gave none.
    QString message() const { return m_message; }
    const QList<OrderWListItem>& orders() const { return m_orders; }

    int parseReply(const QByteArray& body) override;
    void response(int code) override;

private:
    void query(const QString& params);

    bool m_success = false;
    QString m_message;
    QList<OrderWListItem> m_orders;
};
