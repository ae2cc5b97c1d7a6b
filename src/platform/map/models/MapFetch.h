#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

// One GET of a tile or a map-service reply through the map's own manager. A reply that
// cannot come over the network (server down, time-out, server error) comes from the disk
// cache when it holds one. Finished is told once, on the UI thread, unless cancelled.
//
// A fetch carries the user's position or words (a place, a route, an address) unless it was
// declared public, as a tile is: it goes to an https host or one on this machine only, and no
// further than its own origin by a redirect. To any other it is not sent and fails as a fetch
// with no reply.
class MapFetch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTimeOutMs = 45000;

    MapFetch(const QUrl& url, qsizetype maxBytes, QObject* parent = nullptr);
    ~MapFetch() override;

    QUrl url() const { return m_url; }
    void declarePublic() { m_public = true; }
    // Whether a fetch that carries the user's position may go to the address: https, or a
    // loopback host (a planner run beside the app).
    static bool maySendPosition(const QUrl& url);
    void start();
    // Ends the transfer without a report.
    void cancel();

signals:
    // code: 0 a reply (whatever its HTTP status: the protocol's reader judges it), 2 no reply,
    // 3 a reply too large to read.
    void finished(MapFetch* fetch, int code, const QByteArray& body);

private:
    void send(bool fromCache);
    void onFinished();
    void report(int code, const QByteArray& body);

    QUrl m_url;
    qsizetype m_maxBytes;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timeout;
    bool m_public = false;
    bool m_fromCache = false;
    bool m_tooLarge = false;
    bool m_timedOut = false;
    bool m_done = false;
};
