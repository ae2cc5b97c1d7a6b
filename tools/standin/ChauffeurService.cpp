/*
 * Answers chauffeur quote searches and remembers what they offered. A real-time search records
 * under its search key when its answer is due, and a later list page with the same key reads that
 * time to decide whether the market quotes fresh prices. Each page served also stores its quotes
 * by id, which is where offered() finds them. Both memories live in this object and are emptied
 * whole once they reach their limit.
 */
#include "ChauffeurService.h"

#include "SampleReply.h"
#include "StandinConfig.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>

namespace
{

// Older searches are forgotten beyond this, so a long run keeps its memory.
constexpr int kChauffeurServiceMaxSearches = 10000;
// Checked before a page is stored, so the map can pass this by part of a page. Once it is emptied,
// offered() returns an empty object for earlier ids until a list shows them again.
constexpr int kChauffeurServiceMaxOffers = 20000;

const QString kChauffeurServiceFolder = QStringLiteral("/Interface/v120906/");

StandinReply chauffeurServiceRefusal(const QString& text)
{
    return StandinReply::json(QJsonObject{{"success", 0}, {"text", text}});
}

} // namespace

// The clock has to run before the first request, since isFresh() and realTimeSearch() compare
// times read from it. The configuration is held by reference and must outlive the service.
ChauffeurService::ChauffeurService(const StandinConfig& config, const QuoteMarket& carModels)
    : m_config(config)
    , m_market(carModels)
{
    m_clock.start();
}

void ChauffeurService::registerRoutes(StandinServer& server)
{
    const struct {
        const char* type;
        const char* name;
    } services[] = {{"4", "Daily"}, {"6", "Airpick"}, {"7", "Airdrop"}, {"8", "Wedding"}};
    for (const auto& service : services) {
        const QString type = QString::fromLatin1(service.type);
        const QString name = QString::fromLatin1(service.name);
        // The handlers capture the type by value because they run long after this loop's variables
        // are gone.
        server.route(kChauffeurServiceFolder + name + QStringLiteral("ChauffeurList.php"), QStringLiteral("text"),
            [this, type](const StandinRequest& request) { return listPage(type, request); });
        // Wedding cars are not searched in real time.
        if (type != QLatin1String("8"))
            server.route(kChauffeurServiceFolder + name + QStringLiteral("ChauffeurGo.php"), QStringLiteral("text"),
                [this, type](const StandinRequest& request) { return realTimeSearch(type, request); });
    }
    server.route(kChauffeurServiceFolder + QStringLiteral("Airport.php"), QStringLiteral("text"), this,
        &ChauffeurService::airports);
    server.route(kChauffeurServiceFolder + QStringLiteral("WeddingMainCarColor.php"), QStringLiteral("text"), this,
        &ChauffeurService::colours);
    m_orderOptions.registerRoutes(server);
}

// A key that was never searched, or whose answer is not yet due, is not fresh. There is no upper
// age: a search stays fresh until it is repeated or the map is emptied.
bool ChauffeurService::isFresh(const ChauffeurMarket::Conditions& conditions) const
{
    const auto since = m_freshSince.constFind(conditions.searchKey());
    return since != m_freshSince.constEnd() && m_clock.elapsed() >= *since;
}

StandinReply ChauffeurService::realTimeSearch(const QString& type, const StandinRequest& request)
{
    QString reason;
    const std::optional<ChauffeurMarket::Conditions> conditions
        = ChauffeurMarket::Conditions::fromQuery(m_market, type, request, &reason);
    if (!conditions)
        return chauffeurServiceRefusal(reason);
    // Emptying costs the earlier searches their freshness, so their lists quote as if no real-time
    // search had been made.
    if (m_freshSince.size() >= kChauffeurServiceMaxSearches)
        m_freshSince.clear();
    // The suppliers are asked now; their prices count from the moment the answer goes out.
    const int delayMs = m_config.searchDelayMs();
    // With the clock at 5000 and a delay of 3000 the key gets 8000: a list at 7900 is not yet
    // fresh, one at 8000 is. Repeating a search overwrites the time and makes its lists wait
    // again.
    m_freshSince.insert(conditions->searchKey(), m_clock.elapsed() + delayMs);
    // Freshness is passed as true outright, because isFresh() would still say no while the delay
    // runs.
    const int suppliers = m_market.search(*conditions, true).supplierCount;
    StandinReply reply = StandinReply::json(
        QJsonObject{{"success", 1}, {"message", QStringLiteral("已为您获取%1家供应商的实时报价").arg(suppliers)}});
    reply.delayMs = delayMs;
    return reply;
}

StandinReply ChauffeurService::listPage(const QString& type, const StandinRequest& request)
{
    QString reason;
    const std::optional<ChauffeurMarket::Conditions> conditions
        = ChauffeurMarket::Conditions::fromQuery(m_market, type, request, &reason);
    if (!conditions)
        return chauffeurServiceRefusal(reason);
    const QString pageText = request.queryValue(QStringLiteral("pg"));
    // Text that is no number becomes 0 and is refused by the range check below.
    const int page = pageText.isEmpty() ? 1 : pageText.toInt();
    const ChauffeurMarket::Result result = m_market.search(*conditions, isFresh(*conditions));
    // Rounds up, so a partly filled last page counts: at 10 cars a page, 21 cars give (21 + 9) /
    // 10 = 3 pages.
    const int pages
        = static_cast<int>((result.cars.size() + ChauffeurMarket::kPageSize - 1) / ChauffeurMarket::kPageSize);
    // Page 1 is accepted even when no car was found, so an empty result is a successful empty list
    // and not a refusal.
    if (page < 1 || page > qMax(1, pages))
        return chauffeurServiceRefusal(QStringLiteral("没有更多报价了"));
    const QJsonObject data = m_market.pageData(result, *conditions, page, ChauffeurMarket::kPageSize, request.baseUrl);
    // An order names its quote by id alone: the service books it as it was offered.
    if (m_offers.size() >= kChauffeurServiceMaxOffers)
        m_offers.clear();
    for (const QJsonValue& group : data.value(QStringLiteral("c")).toArray()) {
        for (const QJsonValue& quote : group.toArray())
            m_offers.insert(quote.toObject().value(QStringLiteral("id")).toString(),
                QJsonObject{{"li", data.value(QStringLiteral("li"))}, {"q", quote}});
    }
    return StandinReply::json(QJsonObject{{"success", 1}, {"idt", type}, {"data", data}});
}

// An unknown city, another service type or a city without that service gives an empty list with
// success, not a refusal.
StandinReply ChauffeurService::airports(const StandinRequest& request) const
{
    const QString code = request.queryValue(QStringLiteral("lt"));
    const ChauffeurCityService::City* city = ChauffeurCityService::city(request.queryValue(QStringLiteral("cid")));
    QJsonArray list;
    if (city && (code == QLatin1String("6") || code == QLatin1String("7")) && city->serves(code)) {
        for (const ChauffeurMarket::Airport* airport : m_market.airportsOf(city->id))
            list.append(QJsonObject{{"i", airport->id}, {"n", airport->name}});
    }
    return StandinReply::json(QJsonObject{{"success", true}, {"data", list}});
}

StandinReply ChauffeurService::colours(const StandinRequest&) const
{
    return StandinReply::json(SampleReply::object(ChauffeurMarket::coloursSample()));
}
