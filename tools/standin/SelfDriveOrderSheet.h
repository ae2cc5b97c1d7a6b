#pragma once

#include "ExtraServices.h"
#include "QuoteMarket.h"

#include <QJsonObject>
#include <QString>

class OrderBook;
struct StandinRequest;

// The details of a self-drive order as the service books it from a quote, whichever channel
// took it: the sample self-drive order lends the shape, and what the booking says replaces its
// values. The order lists read the car, firm, pick-up time and the time of booking from here,
// so an app that lost the booking's answer can find the order by them. Nothing of the sample's
// renter, car, charges or payment stays: the charges add up to the price booked, extras
// included, and it is all paid at the store unless the channel says otherwise.
class SelfDriveOrderSheet
{
public:
    // The keys under which a channel's submission names the stores and the renter; the times
    // come as "rt" and "ret", and a return city other than the quote's as "rec".
    struct Keys {
        const char* rentStore;
        const char* returnStore;
        const char* mobile;
        const char* name;
        const char* papersType;
    };

    static QJsonObject make(const QuoteMarket& market, const OrderBook& book, const StandinRequest& request,
        const Keys& keys, const QuoteMarket::Quote& quote, const QString& sn, int price,
        const ExtraServices::Chosen& extras);
    // How the price is paid: the part online now (0 for all at the store) and the rest at the
    // store, so that the pay button, the amount signed for payment and the total agree.
    static void setPayment(QJsonObject& order, int price, int online);
};
