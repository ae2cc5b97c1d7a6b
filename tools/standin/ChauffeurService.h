#pragma once

#include "ChauffeurMarket.h"
#include "ChauffeurOrderOptionService.h"
#include "StandinReply.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QString>

class StandinConfig;
class StandinServer;
struct StandinRequest;

// The chauffeur service's quotes and the lists of its pickers: the slow real-time searches
// ("DailyChauffeurGo.php", "AirpickChauffeurGo.php", "AirdropChauffeurGo.php") after which
// the same search quotes fresher, the quote list pages of the four services by "pg" (no
// session), a city's airports ("Airport.php") and the wedding colours
// ("WeddingMainCarColor.php"), with the order form's discounts and configuration. A search of a city the service does
// not serve, or without a date, is refused with a Chinese text under "text".
class ChauffeurService
{
public:
    ChauffeurService(const StandinConfig& config, const QuoteMarket& carModels);

    void registerRoutes(StandinServer& server);
    const ChauffeurMarket& market() const { return m_market; }

    StandinReply realTimeSearch(const QString& type, const StandinRequest& request);
    StandinReply listPage(const QString& type, const StandinRequest& request);
    // A quote as a list last offered it: "li", the trip of its search (cities, district,
    // airports, time, days), and "q", the quote (price, hours, what it includes); empty for an
    // id no list has shown.
    QJsonObject offered(const QString& quoteId) const { return m_offers.value(quoteId); }
    StandinReply airports(const StandinRequest& request) const;
    StandinReply colours(const StandinRequest& request) const;

private:
    bool isFresh(const ChauffeurMarket::Conditions& conditions) const;

    const StandinConfig& m_config;
    ChauffeurMarket m_market;
    ChauffeurOrderOptionService m_orderOptions{m_market};
    // Search key to the time its real-time search answered.
    QHash<QString, qint64> m_freshSince;
    QHash<QString, QJsonObject> m_offers;
    QElapsedTimer m_clock;
};
