/*
 * Sorts the tiles a map asks for into those held decoded, those being fetched and those waiting. A
 * call of want replaces the waiting list and cancels running fetches it no longer names; pump then
 * fills the free places, and a finished fetch stores its picture or the time of its failure and
 * pumps again. The packed tile key links the memory, the running fetches and the failure times.
 */
#include "platform/map/MapTileLoader.h"

#include "platform/base/AppConfig.h"
#include "platform/map/models/MapFetch.h"

#include <QSet>

namespace
{
// Decoded tiles kept in memory, in kilobytes.
constexpr int kMemoryKilobytes = 48 * 1024;
} // namespace

MapTileLoader::MapTileLoader(QObject* parent)
    : QObject(parent)
    , m_memory(kMemoryKilobytes)
{
    m_clock.start();
}

MapTileLoader::~MapTileLoader()
{
    for (const QPointer<MapFetch>& fetch : std::as_const(m_running)) {
        if (fetch)
            fetch->cancel();
    }
}

QUrl MapTileLoader::tileUrl(int z, int x, int y)
{
    QString path = AppConfig::value(QStringLiteral("map.tilePath"), QStringLiteral("/{z}/{x}/{y}.png"));
    path.replace(QStringLiteral("{z}"), QString::number(z));
    path.replace(QStringLiteral("{x}"), QString::number(x));
    path.replace(QStringLiteral("{y}"), QString::number(y));
    return QUrl(AppConfig::host(QStringLiteral("mapTiles")) + path);
}

QPixmap MapTileLoader::tile(const Tile& tile) const
{
    const QPixmap* found = m_memory.object(tile.key());
    return found ? *found : QPixmap();
}

void MapTileLoader::want(const QList<Tile>& tiles)
{
    QSet<quint64> wanted;
    m_waiting.clear();
    for (const Tile& tile : tiles) {
        const quint64 key = tile.key();
        wanted.insert(key);
        if (m_memory.contains(key) || m_running.contains(key))
            continue;
        // Failure times stop a broken tile from being asked for at each move of the map: one that
        // failed at 10000 ms is skipped until a call of want at 40000 ms or later.
        const auto failed = m_failedAt.constFind(key);
        if (failed != m_failedAt.constEnd() && m_clock.elapsed() - *failed < kRetryMs)
            continue;
        m_waiting.append(tile);
    }
    // Tiles that scrolled away are not worth their transfer.
    for (auto it = m_running.begin(); it != m_running.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        if (it.value()) {
            it.value()->cancel();
            it.value()->deleteLater();
        }
        it = m_running.erase(it);
    }
    pump();
}

void MapTileLoader::pump()
{
    while (m_running.size() < kMaxRunning && !m_waiting.isEmpty()) {
        const Tile tile = m_waiting.takeFirst();
        const quint64 key = tile.key();
        auto* fetch = new MapFetch(tileUrl(tile.z, tile.x, tile.y), kMaxTileBytes, this);
        // A picture of the map that anyone may ask for.
        fetch->declarePublic();
        m_running.insert(key, fetch);
        ++m_fetchCount;
        connect(fetch, &MapFetch::finished, this, [this, key](MapFetch* done, int code, const QByteArray& body) {
            done->deleteLater();
            // A key dropped by want and asked for again may have a newer fetch under it, which
            // must keep its place.
            if (m_running.value(key) == done)
                m_running.remove(key);
            onFinished(key, code, body);
        });
        fetch->start();
    }
}

void MapTileLoader::onFinished(quint64 key, int code, const QByteArray& body)
{
    QPixmap image;
    if (code != 0 || !image.loadFromData(body)) {
        m_failedAt.insert(key, m_clock.elapsed());
    } else {
        m_failedAt.remove(key);
        // The cost is in kilobytes at four bytes a pixel: a 256 by 256 tile costs 256, so the
        // memory holds 192 of them. The cache owns the pixmap.
        m_memory.insert(key, new QPixmap(image), qMax<qsizetype>(1, image.width() * image.height() * 4 / 1024));
        emit tileLoaded();
    }
    pump();
}

void MapTileLoader::clearMemory()
{
    m_memory.clear();
    m_failedAt.clear();
}
