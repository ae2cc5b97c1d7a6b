#pragma once

#include "OrderBook.h"
#include "StandinReply.h"

#include <QJsonObject>
#include <QString>

#include <functional>

class StandinServer;
struct StandinRequest;

// The domestic order lists of the orders service over the order book: a session's orders or
// a look-up by number or telephone, each row coloured by its status; and the older
// interface's list (by device) and details.
class OrderListService
{
public:
    // sessionOf names the account whose session a request carries (empty for none).
    OrderListService(const OrderBook& book, std::function<QString(const StandinRequest&)> sessionOf);

    void registerRoutes(StandinServer& server);

    // The account's list as a session of it gets it.
    StandinReply ordersOf(const QString& mobile) const;
    // The colour the lists give a status, as "sts" carries it.
    static QJsonObject statusColor(const QString& status);

private:
    StandinReply list(const StandinRequest& request) const;
    StandinReply olderList(const StandinRequest& request) const;
    StandinReply olderDetails(const StandinRequest& request) const;
    // The rows of the numbers, newest first, each made by the row maker from the order as shown.
    StandinReply rows(const QStringList& numbers, QJsonObject (*row)(const QJsonObject& order)) const;

    const OrderBook& m_book;
    std::function<QString(const StandinRequest&)> m_sessionOf;
};
