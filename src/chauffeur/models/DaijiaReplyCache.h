#pragma once

#include <QString>
#include <QVariant>

class HttpRequest;

// Replies of the chauffeur pickers' lists kept in the temporary object cache under the full
// address of their request, so that a city's airports and the colours are asked for once.
class DaijiaReplyCache
{
public:
    // The address a request of that URL text is cached under.
    static QString keyOf(const QString& urlString);
    static QString keyOf(const HttpRequest& request);
    // Absent when nothing is cached there.
    static QVariant lookUp(const QString& key);
    static void store(const QString& key, const QVariant& reply);
};
