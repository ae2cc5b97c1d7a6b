#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QVariantMap>

#include <optional>

// The outcome codes of the map services, as their reports carry them, and the reading
// that every protocol's reply goes through first.
class MapReply
{
public:
    enum Code { Ok = 0, NetworkError = 2, Unreadable = 3, StartNotFound = 4, NotFound = 100 };

    // Larger replies are not read at all: no map answer comes near it.
    static constexpr qsizetype kMaxReplyBytes = 8 * 1024 * 1024;

    // The body as JSON; nothing for an empty, oversized, truncated or non-JSON body.
    static std::optional<QJsonDocument> decode(const QByteArray& body);
    // The same read as a dictionary, for the readers of the Google-format geocoding and
    // directions replies; nothing where decode gives nothing or the document is no object.
    static std::optional<QVariantMap> decodeObject(const QByteArray& body);
    // A number, or a number written as text (Nominatim writes "lat" and "lon" so).
    static std::optional<double> number(const QJsonValue& value);
};
