#pragma once

#include "StandinReply.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QUrlQuery>

class StandinConfig;
class StandinServer;
struct StandinRequest;

// The overseas car search, "/mobile/list.php", over the places of the region lists: the
// cars of the pick-up city for the rental's days, under a new "clid" each search, whose query
// is kept for the booking. One-way rentals only within the region lists' zone; an unknown
// place, a pick-up in the past or a return before the pick-up is refused. Also the pictures
// of the cars ("/upimg/small/<body>_<grade>.jpg") and the suppliers' logos
// ("/upimg/big/<site>.png"), drawn on first request.
class OverseasCarService
{
public:
    static constexpr int kFirstClid = 880001;
    // 札幌's points have no car on offer.
    static constexpr int kCityWithoutCars = 1003;

    explicit OverseasCarService(const StandinConfig& config);

    void registerRoutes(StandinServer& server);
    StandinReply list(const StandinRequest& request);
    StandinReply picture(const StandinRequest& request);
    // The query a clid was handed out for; empty for an unknown clid.
    QUrlQuery searchOf(int clid) const { return m_searches.value(clid); }
    // The car that search offered under the id, as the list sent it; empty when there is none.
    QJsonObject carOf(int clid, int carId) const;

    // A successful list reply of that many cars, for measuring readers.
    static QByteArray listBody(int carCount);

private:
    static StandinReply refusal(const QString& text);
    // Every started day counts.
    static int daysBetween(const QDateTime& from, const QDateTime& to);

    const StandinConfig& m_config;
    int m_nextClid = kFirstClid;
    QHash<int, QUrlQuery> m_searches;
    QHash<QString, QByteArray> m_drawn;
};
