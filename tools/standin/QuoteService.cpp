/*
 * Answers five interface paths from one generated market, keeping state only for searches. A
 * real-time search records under its conditions' key when its answer is due; a first page looks
 * that key up to decide whether the late firms quote, and stores the whole result in a session.
 * Further pages are cut from that stored result, so they need a first page before them and stay
 * consistent with it. The detail and the filter catalogue use neither sessions nor search keys and
 * can be asked for at any time.
 */
#include "QuoteService.h"

#include "StandinConfig.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include <QJsonDocument>
#include <QRandomGenerator>

namespace
{

// Older sessions and searches are dropped beyond these, so a long run keeps its memory.
constexpr int kMaxSessions = 2000;
constexpr int kQuoteServiceMaxSearches = 10000;

QString newSessionId()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    for (int i = 0; i < 26; ++i)
        id += QLatin1Char(letters[QRandomGenerator::global()->bounded(36)]);
    return id;
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject quoteServiceListReply(const QJsonObject& data)
{
    return QJsonObject{{"success", 1}, {"data", data}};
}

} // namespace

// The config is kept by reference and read while requests are answered, so it must outlive the
// service. The times in m_freshSince count from the clock started here.
QuoteService::QuoteService(const StandinConfig& config, int carModelCount)
    : m_config(config)
    , m_market(carModelCount)
{
    m_clock.start();
}

// The handlers hold this, so the service must live as long as the server may call these routes.
void QuoteService::registerRoutes(StandinServer& server)
{
    server.route(QStringLiteral("/Interface/SelfDriveGo.php"), QStringLiteral("message"),
        [this](const StandinRequest& request) { return realTimeSearch(request); });
    server.route(QStringLiteral("/Interface/SelfDriveList.php"), QStringLiteral("data"),
        [this](const StandinRequest& request) { return firstPage(request); });
    server.route(QStringLiteral("/Interface/SelfDriveListPage.php"), QStringLiteral("data"),
        [this](const StandinRequest& request) { return furtherPage(request); });
    server.route(QStringLiteral("/Interface/SelfDriveDetail.php"), QStringLiteral("data"), this, &QuoteService::detail);
    server.route(QStringLiteral("/Interface/Filters.php"), QStringLiteral("data"), this, &QuoteService::filters);
}

StandinReply QuoteService::listRefusal(const QString& text)
{
    return StandinReply::json(QJsonObject{{"success", 0}, {"data", text}});
}

QString QuoteService::pictureBase(const StandinRequest& request)
{
    return request.baseUrl + QStringLiteral("/car_pic/vlm/");
}

// A recorded key alone is not enough, because its time lies ahead while the real-time search is
// still delayed. With a delay of 3000 ms recorded at 10000, the same conditions are fresh from
// 13000 on, and a list asked for before that goes without the late firms.
bool QuoteService::isFresh(const QuoteConditions& conditions) const
{
    const auto since = m_freshSince.constFind(conditions.searchKey());
    return since != m_freshSince.constEnd() && m_clock.elapsed() >= *since;
}

QuoteConditions QuoteService::listConditions(const StandinRequest& request) const
{
    QuoteConditions conditions = QuoteConditions::fromListQuery(request);
    // Uses the same code length as filters(), so that levels sent back under its codes end up
    // under the firms' own keys.
    m_market.readCatalogueCodes(conditions, m_config.firmCodeLength());
    return conditions;
}

StandinReply QuoteService::realTimeSearch(const StandinRequest& request)
{
    const QuoteConditions conditions = listConditions(request);
    if (conditions.rentCityId.isEmpty() || !conditions.hasValidTimes())
        return StandinReply::json(QJsonObject{{"success", 0}, {"message", "请选择取还车城市和时间"}});
    // Emptied all at once, not by age: conditions searched earlier then count as not fresh until
    // they are searched again.
    if (m_freshSince.size() >= kQuoteServiceMaxSearches)
        m_freshSince.clear();
    // The firms are asked now; their prices count from the moment the answer goes out.
    const int delayMs = m_config.searchDelayMs();
    m_freshSince.insert(conditions.searchKey(), m_clock.elapsed() + delayMs);
    // Searched as fresh although the answer is not out yet, so that the message counts the late
    // firms too.
    const int firms = static_cast<int>(m_market.search(conditions, true).quoting.size());
    StandinReply reply = StandinReply::json(
        QJsonObject{{"success", 1}, {"message", QStringLiteral("已为您获取%1家租车公司的实时报价").arg(firms)}});
    reply.delayMs = delayMs;
    return reply;
}

// The pointer leads into m_sessions, so it holds only until the next insert, erase or clear there.
// The time of last use is not renewed here; both page handlers do that themselves.
QuoteService::Session* QuoteService::liveSession(const QString& id)
{
    const auto found = m_sessions.find(id);
    if (found == m_sessions.end())
        return nullptr;
    if (m_config.sessionClockMs() - found->lastUsedMs > m_config.sessionLifetimeMs()) {
        m_sessions.erase(found);
        return nullptr;
    }
    return &*found;
}

StandinReply QuoteService::firstPage(const StandinRequest& request)
{
    const QuoteConditions conditions = listConditions(request);
    if (conditions.rentCityId.isEmpty())
        return listRefusal(QStringLiteral("请选择取车城市"));
    if (!conditions.hasValidTimes())
        return listRefusal(QStringLiteral("取还车时间有误，请重新选择"));

    QString id = request.queryValue(QStringLiteral("session"));
    Session* session = liveSession(id);
    StandinReply reply;
    // A live session is reused and its result replaced, so further pages follow the latest search
    // under the same cookie. An unknown or expired id is not taken over: a new one is drawn and
    // sent.
    if (!session) {
        if (m_sessions.size() >= kMaxSessions)
            m_sessions.clear();
        id = newSessionId();
        session = &m_sessions[id];
        reply.headers.append({"Set-Cookie", "PHPSESSID=" + id.toLatin1() + "; path=/"});
    }
    session->result = m_market.search(conditions, isFresh(conditions));
    if (m_config.zeroTotalQuote())
        QuoteMarket::addZeroTotalQuote(session->result);
    session->lastUsedMs = m_config.sessionClockMs();
    // StandinReply::json gives a separate reply, so only its type and body are taken over and the
    // cookie header set above stays.
    const StandinReply body = StandinReply::json(
        quoteServiceListReply(m_market.pageData(session->result, 1, kPageSize, true, pictureBase(request))));
    reply.contentType = body.contentType;
    reply.body = body.body;
    return reply;
}

StandinReply QuoteService::furtherPage(const StandinRequest& request)
{
    Session* session = liveSession(request.queryValue(QStringLiteral("session")));
    if (!session)
        return listRefusal(QStringLiteral("搜索已过期，请重新搜索"));
    session->lastUsedMs = m_config.sessionClockMs();
    const int page = request.queryValue(QStringLiteral("pg")).toInt();
    // Rounds up: 41 cars at 20 a page give (41 + 19) / 20 = 3 pages, and no cars give 0, so that
    // every page is refused. A missing or unreadable pg reads as 0 and is refused as well.
    const int pages = static_cast<int>((session->result.cars.size() + kPageSize - 1) / kPageSize);
    if (page < 1 || page > pages)
        return listRefusal(QStringLiteral("没有更多报价了"));
    return StandinReply::json(
        quoteServiceListReply(m_market.pageData(session->result, page, kPageSize, false, pictureBase(request))));
}

StandinReply QuoteService::detail(const StandinRequest& request) const
{
    QuoteConditions conditions;
    conditions.returnCityId = request.queryValue(QStringLiteral("ReturnCityId"));
    conditions.rentTime = QuoteConditions::parseTime(request.queryValue(QStringLiteral("RentTime")));
    conditions.returnTime = QuoteConditions::parseTime(request.queryValue(QStringLiteral("ReturnTime")));
    const QString selfDriveId = request.queryValue(QStringLiteral("SelfDriveId"));
    // The level belongs to the quote's firm, named first in its id.
    const QString firmCode = selfDriveId.section(QLatin1Char('-'), 0, 0);
    // The id carries the firm's code while levels are kept by catalogue key, so the firm list
    // translates between them. An unknown code leaves the levels empty.
    for (const QuoteMarket::Firm& firm : m_market.firms()) {
        if (firm.code == firmCode)
            conditions.levels.insert(firm.catalogueKey, request.queryValue(QStringLiteral("Level")).toInt());
    }
    const std::optional<QuoteMarket::Quote> quote
        = m_market.quoteForId(selfDriveId, conditions, request.queryValue(QStringLiteral("DiscountId")).toInt());
    if (!quote)
        return StandinReply::refusal(QStringLiteral("data"), QStringLiteral("该报价已失效，请重新搜索"));
    // Laid out with line breaks, as the service writes its detail.
    return StandinReply::jsonText(QJsonDocument(QJsonObject{{"success", true}, {"data", m_market.detailData(*quote)}})
                                      .toJson(QJsonDocument::Indented));
}

StandinReply QuoteService::filters(const StandinRequest&) const
{
    return StandinReply::json(QJsonObject{{"success", true}, {"data", m_market.catalogue(m_config.firmCodeLength())}});
}

// Late firms are included and the picture base is empty, so the body needs neither a request nor a
// running service.
QByteArray QuoteService::firstPageBody(const QuoteMarket& market, const QuoteConditions& conditions, int perPage)
{
    return compact(
        quoteServiceListReply(market.pageData(market.search(conditions, true), 1, perPage, true, QString())));
}
