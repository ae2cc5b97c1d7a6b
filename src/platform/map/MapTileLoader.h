#pragma once

#include <QCache>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

class MapFetch;

// The raster tiles of one map: fetched from the XYZ address of the settings ("host.mapTiles"
// and "map.tilePath", with {z}, {x} and {y}) through the map's cached network, a few at a
// time and only while they are wanted, and kept decoded in memory.
class MapTileLoader : public QObject
{
    Q_OBJECT
public:
    struct Tile {
        int z = 0;
        int x = 0;
        int y = 0;
        quint64 key() const { return (quint64(z) << 48) | (quint64(quint32(x)) << 24) | quint64(quint32(y)); }
    };

    static constexpr int kMaxRunning = 6;
    static constexpr qsizetype kMaxTileBytes = 2 * 1024 * 1024;
    // A tile that could not be had is asked for again after this long.
    static constexpr int kRetryMs = 30000;

    explicit MapTileLoader(QObject* parent = nullptr);
    ~MapTileLoader() override;

    static QUrl tileUrl(int z, int x, int y);

    // The decoded tile when memory holds it.
    QPixmap tile(const Tile& tile) const;
    // The tiles the map needs now, most needed first; requests for any others are dropped.
    void want(const QList<Tile>& tiles);
    int runningCount() const { return static_cast<int>(m_running.size()); }
    int waitingCount() const { return static_cast<int>(m_waiting.size()); }
    // Every tile fetched so far, counted once per fetch (for tests and benchmarks).
    int fetchCount() const { return m_fetchCount; }
    void clearMemory();

signals:
    void tileLoaded();

private:
    void pump();
    void onFinished(quint64 key, int code, const QByteArray& body);

    mutable QCache<quint64, QPixmap> m_memory;
    QHash<quint64, QPointer<MapFetch>> m_running;
    QList<Tile> m_waiting;
    QHash<quint64, qint64> m_failedAt;
    QElapsedTimer m_clock;
    int m_fetchCount = 0;
};
