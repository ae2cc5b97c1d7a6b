#pragma once

#include "StandinReply.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class StandinServer;
struct StandinRequest;

// The overseas web service's orders: sample orders in every status, listed for any device
// (the stand-in keeps no overseas bookings) or found by number, telephone or e-mail; the
// order page with a link to its store map, the map page, and the telephone check.
class OverseasOrderService
{
public:
    static inline const QString kConfirmedOrder = QStringLiteral("W131105001");
    static inline const QString kTelephone = QStringLiteral("13912345678");
    static inline const QString kEmail = QStringLiteral("lina@example.com");

    OverseasOrderService();

    void registerRoutes(StandinServer& server);

private:
    struct Order {
        QJsonObject row; // as the list carries it
        QString telephone;
        QString email;
        double latitude = 0;
        double longitude = 0;
        QString address;
    };

    StandinReply list(const StandinRequest& request) const;
    StandinReply page(const StandinRequest& request) const;
    StandinReply map(const StandinRequest& request) const;
    StandinReply phoneCheck(const StandinRequest& request) const;
    const Order* find(const QString& sn) const;

    QList<Order> m_orders;
};
