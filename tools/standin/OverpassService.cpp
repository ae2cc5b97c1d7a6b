/*
 * Answers place queries over the sample cities without parsing the query language: three regular
 * expressions pick the search circle and a name or tag filter out of the query text. The
 * interpreter then walks the places in a fixed order and turns those that match and lie within the
 * circle into nodes. A query without a circle, or without either filter, gets an HTML error with
 * status 400; one that matches nothing gets an empty element list.
 */
#include "OverpassService.h"

#include "MapSampleData.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace
{
const QRegularExpression kTagFilter(QStringLiteral(R"re(\["([^"]+)"="([^"]+)"\])re"));
// Takes a backslash and the character after it as a pair, so an escaped quote does not end the
// expression early.
const QRegularExpression kNameFilter(QStringLiteral(R"re(\["name"~"((?:[^"\\]|\\.)*)"\])re"));
const QRegularExpression kAround(QStringLiteral(R"re(\(around:([0-9.]+),(-?[0-9.]+),(-?[0-9.]+)\))re"));

StandinReply empty()
{
    return StandinReply::json({{QStringLiteral("version"), 0.6}, {QStringLiteral("elements"), QJsonArray()}});
}

StandinReply badQuery()
{
    StandinReply reply = StandinReply::html("<html><body><p><strong>Error</strong>: static error: "
                                            "the query could not be read.</p></body></html>");
    reply.status = 400;
    return reply;
}

// The content of a quoted string of the query language: backslash escapes undone.
QString unquote(const QString& literal)
{
    // Two backslashes before a dot become one, which leaves the regular expression an escaped dot.
    QString text;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal.at(i) == QLatin1Char('\\') && i + 1 < literal.size())
            ++i;
        text += literal.at(i);
    }
    return text;
}
} // namespace

void OverpassService::registerRoutes(StandinServer& server)
{
    server.routeRefusingWith(QStringLiteral("/api/interpreter"), empty(),
        [this](const StandinRequest& request) { return interpreter(request); });
}

StandinReply OverpassService::interpreter(const StandinRequest& request) const
{
    const QString query = request.queryValue(QStringLiteral("data"));
    const QRegularExpressionMatch around = kAround.match(query);
    if (!around.hasMatch())
        return badQuery();
    const double radius = around.captured(1).toDouble();
    const MapCoordinate center{around.captured(2).toDouble(), around.captured(3).toDouble()};
    const QRegularExpressionMatch byName = kNameFilter.match(query);
    const QRegularExpressionMatch byTag = kTagFilter.match(query);
    QRegularExpression name;
    // A name filter wins over a tag filter when the query holds both.
    if (byName.hasMatch()) {
        // The pattern is not anchored, so it may match anywhere in a place's name.
        name.setPattern(unquote(byName.captured(1)));
        if (!name.isValid())
            return badQuery();
    } else if (!byTag.hasMatch()) {
        return badQuery();
    }
    QJsonArray elements;
    qint64 id = 1000;
    for (const MapSampleData::City& city : MapSampleData::cities()) {
        for (const MapSampleData::Place& place : city.places) {
            // Counted before the filter, so a place keeps its id whatever the query: the first is
            // 1001 and the second 1002, even when only the second matches.
            ++id;
            const bool wanted = byName.hasMatch()
                ? name.match(place.name).hasMatch()
                : place.tagKey == byTag.captured(1) && place.tagValue == byTag.captured(2);
            if (!wanted || center.distanceTo(place.pt) > radius)
                continue;
            const QJsonObject tags{{QStringLiteral("name"), place.name}, {place.tagKey, place.tagValue},
                {QStringLiteral("addr:city"), city.fullName}, {QStringLiteral("addr:district"), city.district},
                {QStringLiteral("addr:street"), place.street}, {QStringLiteral("addr:housenumber"), place.houseNumber},
                {QStringLiteral("phone"), place.phone}};
            elements.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("node")}, {QStringLiteral("id"), id},
                {QStringLiteral("lat"), place.pt.latitude}, {QStringLiteral("lon"), place.pt.longitude},
                {QStringLiteral("tags"), tags}});
        }
    }
    return StandinReply::json({{QStringLiteral("version"), 0.6},
        {QStringLiteral("generator"), QStringLiteral("movanta-standin")}, {QStringLiteral("elements"), elements}});
}
