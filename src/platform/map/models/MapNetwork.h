#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// The map layer's own network access manager, with a disk cache under Caches/map for tiles
// and map-service replies. It is kept apart from the process's manager on purpose: the
// interface, order and account replies must never come from a disk cache.
class MapNetwork
{
public:
    static constexpr qint64 kCacheBytes = 64LL * 1024 * 1024;

    static QNetworkAccessManager* manager();
    static QString cacheDirectory();
    // A GET for a map server: its user agent, fresh from the network while it answers.
    static QNetworkRequest request(const QUrl& url);
    // Empties the disk cache (tests start from nothing).
    static void clearCache();
};
