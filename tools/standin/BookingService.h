#pragma once

#include "ExtraServices.h"
#include "QuoteMarket.h"
#include "StandinCounter.h"
#include "StandinReply.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

class OrderBook;
class StandinConfig;
class StandinServer;
struct StandinRequest;

// The platform's booking endpoints of the interface service: the order form's settings per
// supplier (with the pay choices for "GetPaySetting.php"), the price check and the order
// submission, which books a new self-drive order into the order book. The price is the
// quote's total at the stores chosen, raised by the configured price rise.
class BookingService
{
public:
    static inline const QString kPaySettingPath = QStringLiteral("/Interface/Velmora/GetPaySetting.php");
    static inline const QString kSettingPath = QStringLiteral("/Interface/Velmora/GetSelfdriveSetting.php");
    static inline const QString kCheckPricePath = QStringLiteral("/Interface/Velmora/CheckPrice.php");
    static inline const QString kSaveOrderPath = QStringLiteral("/Interface/Velmora/SaveOrder.php");

    // sessionOf names the account whose session a request carries (null for none).
    BookingService(const QuoteMarket& market, OrderBook& book, const StandinConfig& config,
        std::function<QString(const StandinRequest&)> sessionOf);

    void registerRoutes(StandinServer& server);
    // What numbers its orders, kept across restarts.
    StandinCounter& orderNumbers() { return m_orderNumbers; }

    // The platform's quote a "sdi" names for those times ("yyyy-MM-dd HH:mm"), or nothing.
    std::optional<QuoteMarket::Quote> quoteFor(
        const QString& selfDriveId, const QString& rentTime, const QString& returnTime) const;
    // What the quote costs now, picked up and returned at those stores: a store other than
    // the first of its list adds the firm's fee, and the configured rise comes on top.
    int currentPrice(const QuoteMarket::Quote& quote, const QString& rentStore, const QString& returnStore) const;

    // The pay keys of a supplier's settings for that price; suppliers differ in what they
    // let the customer pay online.
    static void addPayChoices(QJsonObject& data, int way, int price);
    // The deposit asked online for a rental of that price, in the settings and in the order.
    static int deposit(int rental);

private:
    StandinReply settings(const StandinRequest& request, bool withPay) const;
    // The quote the request names under idKey at its times, and its price at its stores.
    std::optional<QuoteMarket::Quote> pricedQuote(
        const StandinRequest& request, const QString& idKey, int* price) const;
    StandinReply checkPrice(const StandinRequest& request) const;
    StandinReply saveOrder(const StandinRequest& request);

    // The form's keys of a supplier: what it asks of the customer and offers.
    static QJsonObject supplierForm(int supplierId);
    QJsonObject newOrder(const StandinRequest& request, const QString& sn, const QuoteMarket::Quote& quote, int price,
        const ExtraServices::Chosen& extras) const;

    const QuoteMarket& m_market;
    OrderBook& m_book;
    const StandinConfig& m_config;
    std::function<QString(const StandinRequest&)> m_sessionOf;
    StandinCounter m_orderNumbers;
};
