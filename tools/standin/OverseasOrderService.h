#pragma once

#include "StandinReply.h"

#include "platform/map/models/MapCoordinate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrlQuery>

class StandinServer;
struct StandinRequest;

// The overseas web service's orders: sample orders in every status, listed for any device, and
// the bookings made on the stand-in, listed for the device that booked them; any of them found
// by number, telephone or e-mail; the order page with a link to its store map, the map page,
// the telephone check, and each order's details by its reference.
class OverseasOrderService
{
public:
    static inline const QString kConfirmedOrder = QStringLiteral("W131105001");
    static inline const QString kTelephone = QStringLiteral("13912345678");
    static inline const QString kEmail = QStringLiteral("lina@example.com");

    OverseasOrderService();
    // Where the samples' pick-up stores stand (WGS-84), which the stand-in's map tiles draw.
    static QList<MapCoordinate> samplePoints();

    struct Order {
        QJsonObject row; // as the list carries it
        QString telephone;
        QString email;
        double latitude = 0;
        double longitude = 0;
        QString address;
        // A booking's: the device that booked it, the signed-in account (a mobile number) and
        // the values it was booked with, card data left out.
        QString device;
        QString account;
        QUrlQuery booked;
        // A booking's car and places, keyed as its preview carried them.
        QJsonObject car;
        // A booking's extras as chosen: "n" name, "q" how many, "p" the price in yuan of a
        // prepaid one (in the total), "c" the counter's price text of one paid there; "k" the
        // preview's key it came under and "id" its id there, and of a counter one "cur" and
        // "up" its currency and price each.
        QJsonArray options;
    };

    void registerRoutes(StandinServer& server);
    // Takes a new booking; its "sn" is its reference.
    void add(const Order& order) { m_orders.append(order); }
    const Order* find(const QString& sn) const;
    // The samples first, then the bookings in the order they were taken.
    const QList<Order>& orders() const { return m_orders; }

    // The bookings, for a restarted stand-in; the samples are made again at each start.
    QJsonObject saved() const;
    void restore(const QJsonObject& state);

private:
    StandinReply list(const StandinRequest& request) const;
    StandinReply page(const StandinRequest& request) const;
    StandinReply map(const StandinRequest& request) const;
    StandinReply phoneCheck(const StandinRequest& request) const;
    StandinReply details(const StandinRequest& request) const;

    QList<Order> m_orders;
    qsizetype m_samples = 0;
};
