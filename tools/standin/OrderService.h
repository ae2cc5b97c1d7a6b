#pragma once

#include "OrderBook.h"
#include "StandinReply.h"

#include <QJsonObject>
#include <QString>

#include <functional>

class StandinServer;
struct StandinRequest;

// Order details and cancelling of the orders service, over the order book: the dates of an
// order moved to a few days ahead of today so that reminders and pay buttons make sense.
class OrderService
{
public:
    static inline const QString kSelfDriveOrder = OrderBook::kSelfDriveOrder;
    static inline const QString kChauffeurOrder = OrderBook::kChauffeurOrder;

    // sessionOf names the account whose session a request carries (empty for none).
    OrderService(OrderBook& book, std::function<QString(const StandinRequest&)> sessionOf);

    void registerRoutes(StandinServer& server);
    // The details as the service shows them now: status as it stands, the samples' dates
    // moved to today.
    static QJsonObject shown(const OrderBook::Order& order);

private:
    StandinReply details(const StandinRequest& request) const;
    // The owner's session, the order's telephone or the device it was booked from may cancel
    // it, once, unless it is finished.
    StandinReply cancel(const StandinRequest& request);

    OrderBook& m_book;
    std::function<QString(const StandinRequest&)> m_sessionOf;
};
