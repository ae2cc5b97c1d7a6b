/*
 * Supplies the map layer's network manager and the requests made for it. The manager is built with
 * its disk cache on first use, as a child of the application object, so that object must exist by
 * then. Requests save their replies to the cache, which MapFetch falls back on.
 */
#include "platform/map/models/MapNetwork.h"

#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/net/NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QPointer>
#include <QSslConfiguration>

namespace
{
// The QPointer turns null when the manager is deleted, so no caller gets a dangling pointer from
// here.
QPointer<QNetworkAccessManager>& managerSlot()
{
    static QPointer<QNetworkAccessManager> slot;
    return slot;
}
} // namespace

QString MapNetwork::cacheDirectory()
{
    return AppPaths::cachesPath() + QStringLiteral("/map");
}

QNetworkAccessManager* MapNetwork::manager()
{
    QPointer<QNetworkAccessManager>& slot = managerSlot();
    if (!slot) {
        slot = new QNetworkAccessManager(QCoreApplication::instance());
        // Follows redirects except from https to http. MapFetch narrows this to the same origin
        // for requests that are not public.
        slot->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        // Comes before the disk cache is given the path, as the cache would otherwise create the
        // directory itself.
        AppPaths::makePrivateDirectory(cacheDirectory());
        auto* cache = new QNetworkDiskCache(slot);
        cache->setCacheDirectory(cacheDirectory());
        cache->setMaximumCacheSize(kCacheBytes);
        slot->setCache(cache);
        NetworkAccess::endWithApplication(slot);
    }
    return slot;
}

QNetworkRequest MapNetwork::request(const QUrl& url)
{
    QNetworkRequest request(url);
    // Open map servers ask every client to name itself.
    request.setHeader(QNetworkRequest::UserAgentHeader,
        AppConfig::value(QStringLiteral("map.userAgent"), QStringLiteral("Movanta/1.0")));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // The certificates the app trusts for its own services hold for the map servers too.
    if (url.scheme() == QLatin1String("https"))
        request.setSslConfiguration(NetworkAccess::sslConfiguration());
    return request;
}

void MapNetwork::clearCache()
{
    // Asking manager() builds the cache if need be, so this works before the first request too.
    if (QAbstractNetworkCache* cache = manager()->cache())
        cache->clear();
}
