/*
 * Builds the query for places around a point and reads the reply to it. query turns a known key
 * word into a tag filter and matches other words against the name, made literal by escapeForRegex.
 * parsePlaces keeps the elements that have a name and a valid point, and sorts them by distance
 * from the given centre. That centre must be in the datum of the reply, as the distance is
 * measured straight between the two.
 */
#include "platform/map/models/OverpassReader.h"

#include "platform/map/models/MapReply.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace
{
struct Kind {
    const char* keyword;
    const char* filter;
};

// Key words are compared whole, so a longer word that merely contains one of these is searched by
// name.
const Kind kKinds[] = {
    {"银行", R"(["amenity"="bank"])"},
    {"加油站", R"(["amenity"="fuel"])"},
    {"酒店", R"(["tourism"="hotel"])"},
    {"KTV", R"(["amenity"="karaoke_box"])"},
    {"餐馆", R"(["amenity"="restaurant"])"},
};

QString tag(const QJsonObject& tags, const char* key)
{
    return tags.value(QLatin1String(key)).toString().trimmed();
}
} // namespace

// The two passes must run in this order, as the second also doubles the backslashes added by the
// first. For "a.b" the first gives a\.b and the second a\\.b, which the query language reads back
// as a\.b.
QString OverpassReader::escapeForRegex(const QString& text)
{
    // First the key word as a regular expression that matches it literally ...
    QString expression;
    for (const QChar c : text) {
        // Line breaks are dropped, not escaped.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        if (QStringLiteral("\\^$.|?*+()[]{}").contains(c))
            expression += QLatin1Char('\\');
        expression += c;
    }
    // ... then that expression inside a quoted string of the query language.
    QString literal;
    for (const QChar c : expression) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            literal += QLatin1Char('\\');
        literal += c;
    }
    return literal;
}

QString OverpassReader::query(const QString& keyword, const MapCoordinate& center, int radius)
{
    QString filter;
    for (const Kind& kind : kKinds) {
        if (keyword == QString::fromUtf8(kind.keyword))
            filter = QString::fromUtf8(kind.filter);
    }
    if (filter.isEmpty())
        filter = QStringLiteral(R"(["name"~"%1"])").arg(escapeForRegex(keyword));
    // Coordinates go out in fixed notation, 39.9 as 39.900000, which keeps about a tenth of a
    // metre. At most 500 elements come back.
    return QStringLiteral("[out:json][timeout:25];nwr%1(around:%2,%3,%4);out center 500;")
        .arg(filter)
        .arg(radius)
        .arg(center.latitude, 0, 'f', 6)
        .arg(center.longitude, 0, 'f', 6);
}

QString OverpassReader::addressOf(const QJsonObject& tags)
{
    const QString full = tag(tags, "addr:full");
    if (!full.isEmpty())
        return full;
    // Parts are joined from the largest to the smallest without separators, and missing ones add
    // nothing.
    QString address = tag(tags, "addr:city") + tag(tags, "addr:district") + tag(tags, "addr:street");
    const QString number = tag(tags, "addr:housenumber");
    // A house number "12" becomes "12号", while "12号" or "12A" does not end in a digit and stays as
    // it is.
    if (!number.isEmpty())
        address += number.back().isDigit() ? number + QStringLiteral("号") : number;
    return address;
}

int OverpassReader::parsePlaces(const QByteArray& body, const MapCoordinate& center, QList<MapPoi>& places)
{
    const std::optional<QJsonDocument> document = MapReply::decode(body);
    if (!document || !document->isObject())
        return MapReply::Unreadable;
    const QJsonValue elements = document->object().value(QStringLiteral("elements"));
    if (!elements.isArray())
        return MapReply::Unreadable;
    QList<MapPoi> found;
    for (const QJsonValue& value : elements.toArray()) {
        const QJsonObject element = value.toObject();
        const QJsonObject tags = element.value(QStringLiteral("tags")).toObject();
        MapPoi place;
        place.name = tag(tags, "name");
        if (place.name.isEmpty())
            continue;
        // Nodes carry their point; ways and relations the centre asked for.
        const QJsonObject at
            = element.contains(QStringLiteral("center")) ? element.value(QStringLiteral("center")).toObject() : element;
        const std::optional<double> latitude = MapReply::number(at.value(QStringLiteral("lat")));
        const std::optional<double> longitude = MapReply::number(at.value(QStringLiteral("lon")));
        if (!latitude || !longitude)
            continue;
        place.pt = MapCoordinate{*latitude, *longitude};
        if (!place.pt.isValid())
            continue;
        place.address = addressOf(tags);
        place.phone = tag(tags, "phone");
        if (place.phone.isEmpty())
            place.phone = tag(tags, "contact:phone");
        place.distance = center.distanceTo(place.pt);
        found.append(place);
    }
    if (found.isEmpty())
        return MapReply::NotFound;
    // A stable sort keeps places at equal distance in the order the server sent them.
    std::stable_sort(
        found.begin(), found.end(), [](const MapPoi& a, const MapPoi& b) { return a.distance < b.distance; });
    // Reached only with at least one place, so a failed reading leaves the caller's list as it
    // was.
    places = found;
    return MapReply::Ok;
}
