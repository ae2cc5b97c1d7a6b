#pragma once

#include "OrderBook.h"
#include "StandinReply.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class StandinConfig;
class StandinServer;
struct StandinRequest;

// The pay service and the payment app's gateway: "/go.php" signs an order string with the
// merchant key for a payable order, the gateway ("/gateway/pay.php", which the stand-in payment
// app calls) checks that signature and pays a trade once, answering a result signed with the
// provider key, and "/alipayMobile_respond.php" checks that result against the trades the
// gateway paid before it marks the order paid. The gateway also tells the order service of a
// trade it paid, after the configured delay, as real providers notify the merchant.
class PayService
{
public:
    static inline const QString kSignPath = QStringLiteral("/go.php");
    static inline const QString kGatewayPath = QStringLiteral("/gateway/pay.php");
    static inline const QString kRespondPath = QStringLiteral("/alipayMobile_respond.php");

    using Pairs = QList<QPair<QString, QString>>;

    PayService(OrderBook& book, const StandinConfig& config);

    void registerRoutes(StandinServer& server);

    // The key="value" pairs of a signed string and whether its signature holds for the key;
    // nothing for a string of another shape.
    static Pairs readSigned(const QString& text, const QByteArray& key, bool* signatureHolds);
    static QString signedText(const Pairs& pairs, const QByteArray& key);
    static QString value(const Pairs& pairs, const QString& key);
    static QString amountText(double amount);

    // The trades signed and paid, and how many were paid, for a restarted stand-in.
    QJsonObject saved() const;
    void restore(const QJsonObject& state);

private:
    struct Trade {
        QString channel;
        double amount = 0;
        QString tradeNo;
        bool gatewayPaid = false;
    };

    StandinReply sign(const StandinRequest& request);
    StandinReply gateway(const StandinRequest& request);
    StandinReply respond(const StandinRequest& request);
    void notifyMerchant(const QString& sn);

    OrderBook& m_book;
    const StandinConfig& m_config;
    QHash<QString, Trade> m_trades;
    int m_tradeCount = 0;
    // The context of notifications still to come: they go with the service.
    QObject m_notifier;
};
