#pragma once

#include "ChauffeurMarket.h"
#include "StandinCounter.h"
#include "StandinReply.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ChauffeurService;
class OrderBook;
class StandinConfig;
class StandinServer;
struct StandinRequest;

// The chauffeur orders: the price re-check of a daily itinerary ("DailyOrderValidate.php"),
// the direct orders of the chauffeur service by service type ("DailyOrderSubmit.php",
// "AirpickOrderSubmit.php", "AirdropOrderSubmit.php") and the booking platform's order on the
// interface service ("/Interface/Velmora/SaveDaijiaOrder.php"). An order that checks out joins
// the order book, on the account of its "cookie" session or as a guest order of its device
// and mobile; anything else is refused with a Chinese text.
class ChauffeurOrderService
{
public:
    // The fee of a night away from home, on top of the hours beyond a quote's daily hours.
    static constexpr int kNightFee = 150;

    // The quotes are the service's, as its lists offered them; the configuration's price rise
    // raises what the re-check answers as "np" and what an order books.
    ChauffeurOrderService(const ChauffeurService& quotes, OrderBook& book, const StandinConfig& config,
        std::function<QString(const StandinRequest&)> sessionOf);

    void registerRoutes(StandinServer& server);
    // What numbers its orders, kept across restarts.
    StandinCounter& orderNumbers() { return m_orderNumbers; }

    StandinReply validate(const StandinRequest& request) const;
    StandinReply submitDirect(const QString& type, const StandinRequest& request);
    StandinReply submitPlatform(const StandinRequest& request);

    // The groups of a bracketed run "[a],[b,c]": "a", "b,c"; nothing when it is not one.
    static std::optional<QStringList> groupsOf(const QString& text);
    // The re-checked price of a daily quote for the days' groups ("09:00,20:00,remark,1").
    static int recheckedPrice(const ChauffeurMarket::Quote& quote, const QStringList& days);

private:
    // The session's account, the empty text for a guest order, or nothing for a cookie that
    // names no session.
    std::optional<QString> ownerOf(const StandinRequest& request) const;
    // Books the quote at the price with the people the submission names ("ui" of the order).
    QString book(const QString& type, int source, const ChauffeurMarket::Named& named, const StandinRequest& request,
        const QString& owner, const QJsonObject& people, int price, const QJsonArray& plans);

    const ChauffeurService& m_quotes;
    const ChauffeurMarket& m_market;
    OrderBook& m_book;
    const StandinConfig& m_config;
    std::function<QString(const StandinRequest&)> m_sessionOf;
    StandinCounter m_orderNumbers;
};
