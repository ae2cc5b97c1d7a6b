#pragma once

#include "ExtraServices.h"
#include "QuoteMarket.h"
#include "StandinCounter.h"
#include "StandinReply.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class OrderBook;
class StandinConfig;
class StandinServer;
struct StandinRequest;

// The Top1 and Avis booking channels of the interface service: their price checks, Top1's
// first-rental check and the Avis service lists, and the submissions that book a self-drive
// order into the order book. A renter who booked a Top1 order here is no longer a first renter.
class ChannelBookingService
{
public:
    static inline const QString kTop1 = QStringLiteral("/Interface/Top1cn/");
    static inline const QString kAvis = QStringLiteral("/Interface/Avis/");

    ChannelBookingService(const QuoteMarket& market, OrderBook& book, const StandinConfig& config,
        std::function<QString(const StandinRequest&)> sessionOf);

    void registerRoutes(StandinServer& server);
    // How many orders it has numbered (a number is never given twice) and who has rented from
    // Top1, for a restarted stand-in.
    QJsonObject saved() const;
    void restore(const QJsonObject& state);

    // The services Avis offers at a store pair: an included insurance, per-day and per-rental
    // choices, one more at an airport, none at a store whose id ends in "3".
    static QJsonArray avisServices(
        const QuoteMarket::Quote& quote, const QString& rentStore, const QString& returnStore);

private:
    // The firm's quote of the car the request names ("cid" in "rc" to "rec", "rt" to "ret").
    std::optional<QuoteMarket::Quote> quoteOf(
        const StandinRequest& request, const QString& firmCode, int discountId) const;
    // Its price at the stores, with the request's "vas_" services and the configured rise.
    // The extras the submission chose, as priced and listed: Top1's are the quote's own.
    static ExtraServices::Chosen chosenServices(const QuoteMarket::Quote& quote, const StandinRequest& request,
        const QString& rentKey, const QString& returnKey);
    int priceOf(const QuoteMarket::Quote& quote, const StandinRequest& request, const QString& rentKey,
        const QString& returnKey) const;
    StandinReply top1Check(const StandinRequest& request) const;
    StandinReply avisCheck(const StandinRequest& request) const;
    StandinReply firstRent(const StandinRequest& request) const;
    StandinReply avisList(const StandinRequest& request) const;
    StandinReply save(const StandinRequest& request, bool top1);
    StandinReply lists(bool vases) const;

    const QuoteMarket& m_market;
    OrderBook& m_book;
    const StandinConfig& m_config;
    std::function<QString(const StandinRequest&)> m_sessionOf;
    QSet<QString> m_top1Renters;
    StandinCounter m_orderNumbers;
};
