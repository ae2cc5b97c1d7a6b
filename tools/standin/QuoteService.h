#pragma once

#include "QuoteConditions.h"
#include "QuoteMarket.h"
#include "StandinReply.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>

class StandinConfig;
class StandinServer;
struct StandinRequest;

// The self-drive quote search of the interface service: the slow real-time search after
// which the same conditions quote fresher, list pages in server sessions that expire, the
// detail of any quote (its id describes it, so no session is needed) and the filter
// catalogue.
class QuoteService
{
public:
    // Twenty cars a page: a city's search fills three pages.
    static constexpr int kPageSize = 20;

    explicit QuoteService(const StandinConfig& config, int carModelCount = QuoteMarket::kDefaultCarModels);

    void registerRoutes(StandinServer& server);
    const QuoteMarket& market() const { return m_market; }

    StandinReply realTimeSearch(const StandinRequest& request);
    StandinReply firstPage(const StandinRequest& request);
    StandinReply furtherPage(const StandinRequest& request);
    StandinReply detail(const StandinRequest& request) const;
    StandinReply filters(const StandinRequest& request) const;

    // A whole first page of a search as the list endpoint writes it, for measuring readers.
    static QByteArray firstPageBody(const QuoteMarket& market, const QuoteConditions& conditions, int perPage);

private:
    struct Session {
        QuoteMarket::Result result;
        qint64 lastUsedMs = 0;
    };

    // The live session of that id, or nothing; an expired one is forgotten.
    Session* liveSession(const QString& id);
    bool isFresh(const QuoteConditions& conditions) const;
    // The conditions of a search, its firms' levels read whatever codes the catalogue gave.
    QuoteConditions listConditions(const StandinRequest& request) const;
    static QString pictureBase(const StandinRequest& request);
    static StandinReply listRefusal(const QString& text);

    const StandinConfig& m_config;
    QuoteMarket m_market;
    QHash<QString, Session> m_sessions;
    // Search key to the time its real-time search answered (the sessions age by the config's
    // clock).
    QHash<QString, qint64> m_freshSince;
    QElapsedTimer m_clock;
};
