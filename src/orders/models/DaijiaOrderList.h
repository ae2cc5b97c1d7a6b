#pragma once

#include "core/model/MVTModel.h"
#include "orders/models/DaijiaOrderListItem.h"

#include <QList>
#include <QString>

// The domestic orders of the signed-in user, or those a look-up text (an order number or a
// telephone) finds, from the orders service. Each answer replaces the rows; a refusal or a
// failed transfer leaves none.
class DaijiaOrderList : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit DaijiaOrderList(QObject* parent = nullptr);

    // The signed-in user's orders; without a sign-in record, plainly the list.
    void load() override;
    // A look-up never names the user, signed in or not.
    void loadQuery(const QString& query);

    int count() const { return static_cast<int>(m_daijiaOrders.size()); }
    const DaijiaOrderListItem* obtainItemAt(int index) const;

    bool success() const { return m_success; }
    // The words of the last refusal: the service's, or the fallback where it gave none; a
    // refusal is never an empty list.
    QString message() const { return m_message; }
    const QList<DaijiaOrderListItem>& daijiaOrders() const { return m_daijiaOrders; }
    QString phone() const { return m_phone; }
    // Whether the last load went with the sign-in record. Only then does a refusal speak of
    // the user's orders (a session ended): a list asked for by a guest is refused ("请先登录")
    // without there being any orders to tell of.
    bool sentSignIn() const { return m_sentSignIn; }
    // The last reply left the user's orders unknown (an error page, cut JSON, a success
    // without its list): answered 1 with no rows, but no screen may take it for "no orders".
    bool isUnreadable() const { return m_unreadable; }

    int parseReply(const QByteArray& body) override;
    void response(int code) override;

private:
    void query(const QString& params, bool signedIn);

    bool m_success = false;
    bool m_unreadable = false;
    bool m_sentSignIn = false;
    QString m_message;
    QList<DaijiaOrderListItem> m_daijiaOrders;
    QString m_phone;
};
