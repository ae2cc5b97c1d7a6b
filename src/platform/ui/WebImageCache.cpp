#include "platform/ui/WebImageCache.h"

#include "platform/base/AppPaths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/BoundedFile.h"
#include "platform/base/KeptFile.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/UIImageView.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace
{
const char* const kWantedProperty = "mvt_web_image_url";
// Bytes of pixels kept in memory: about forty banners at the phone's double scale, four bytes
// a pixel as the raster platform keeps them.
const qsizetype kMemoryBytes = qsizetype(40) * 640 * 240 * 4;

QString imagesFolder()
{
    return AppPaths::cachesPath() + QStringLiteral("/images");
}

// Each picture is named by the MD5 of its address.
const KeptFile kWebImageCacheFiles{imagesFolder, KeptFile::isDigestName};

qsizetype costOf(const QPixmap& image)
{
    return qMax<qsizetype>(1, qsizetype(image.width()) * image.height() * image.depth() / 8);
}
} // namespace

WebImageCache::WebImageCache(QObject* parent)
    : QObject(parent)
    , m_memory(kMemoryBytes)
{
}

WebImageCache* WebImageCache::sharedCache()
{
    // Lives until the process ends, like the platform's shared downloader.
    static auto* cache = new WebImageCache;
    return cache;
}

QString WebImageCache::cachePathForURL(const QString& url)
{
    return kWebImageCacheFiles.pathOf(
        QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex()));
}

QPixmap WebImageCache::cachedImageForURL(const QString& url)
{
    if (url.isEmpty())
        return QPixmap();
    if (QPixmap* image = m_memory.object(url))
        return *image;
    // Read as every kept file is: a pipe or a link in an entry's place is no picture and is never
    // waited on, and no entry is larger than the reply it was.
    QPixmap image;
    const std::optional<QByteArray> bytes = BoundedFile::read(cachePathForURL(url), HttpRequest::maxReplyBytes());
    if (bytes && image.loadFromData(*bytes))
        m_memory.insert(url, new QPixmap(image), costOf(image));
    return image;
}

void WebImageCache::setImageWithURL(UIImageView* view, const QString& url, const QPixmap& placeholder)
{
    if (!view)
        return;
    view->setProperty(kWantedProperty, url);
    const QPixmap cached = cachedImageForURL(url);
    if (!cached.isNull()) {
        view->setImage(cached);
        return;
    }
    view->setImage(placeholder);
    const QUrl address(url);
    if (url.isEmpty() || !address.isValid() || address.scheme().isEmpty())
        return;
    m_waiting[url].append(QPointer<UIImageView>(view));
    download(url);
}

void WebImageCache::download(const QString& url)
{
    if (m_pending.contains(url))
        return;
    auto* request = new HttpRequest(QUrl(url), this);
    // A picture carries nothing of the user's, and the picture host is plain http.
    request->declarePublic();
    m_pending.insert(url, request);
    connect(request, &HttpRequest::finished, this, [this](HttpRequest* done) { complete(done, true); });
    connect(request, &HttpRequest::failed, this, [this](HttpRequest* done) { complete(done, false); });
    request->startAsynchronous();
}

void WebImageCache::complete(HttpRequest* request, bool finished)
{
    const QString url = m_pending.key(request);
    m_pending.remove(url);
    request->deleteLater();
    const QList<QPointer<UIImageView>> views = m_waiting.take(url);
    const int status = request->responseStatusCode();
    QPixmap image;
    // An error page or a broken file is no picture; the placeholder stays and a later
    // request tries again.
    if (!finished || status < 200 || status >= 300 || !image.loadFromData(request->responseData()))
        return;
    store(url, request->responseData(), image);
    for (const QPointer<UIImageView>& view : views) {
        if (view && view->property(kWantedProperty).toString() == url)
            view->setImage(image);
    }
}

void WebImageCache::store(const QString& url, const QByteArray& data, const QPixmap& image)
{
    m_memory.insert(url, new QPixmap(image), costOf(image));
    if (!AppPaths::makePrivateDirectory(imagesFolder()))
        return;
    AtomicFile::write(cachePathForURL(url), data);
}

void WebImageCache::clearMemory()
{
    m_memory.clear();
}

void WebImageCache::clearDisk()
{
    QDir(imagesFolder()).removeRecursively();
}
