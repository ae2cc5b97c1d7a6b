#include "chauffeur/models/DaijiaReplyCache.h"

#include "core/storage/MVTBuffer.h"
#include "platform/net/HttpRequest.h"

#include <QUrl>

QString DaijiaReplyCache::keyOf(const QString& urlString)
{
    // As the request sends it, so that the look-up and the store name the same entry.
    return QUrl(urlString).toString(QUrl::FullyEncoded);
}

QString DaijiaReplyCache::keyOf(const HttpRequest& request)
{
    return request.url().toString(QUrl::FullyEncoded);
}

QVariant DaijiaReplyCache::lookUp(const QString& key)
{
    return MVTBuffer::temporaryBuffer()->objectForKey(key);
}

void DaijiaReplyCache::store(const QString& key, const QVariant& reply)
{
    MVTBuffer::temporaryBuffer()->setObjectForKey(reply, key);
}
