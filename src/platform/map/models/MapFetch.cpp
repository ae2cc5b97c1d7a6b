/*
 * Runs one GET in at most two attempts: over the network and, when that brings no usable status,
 * once more from the disk cache. start() checks the address, send() issues an attempt,
 * onFinished() judges it and report() tells the outcome. Time-outs and oversized replies abort the
 * transfer, which leads back into onFinished(). m_done closes the fetch after a report or a
 * cancel.
 */
#include "platform/map/models/MapFetch.h"

#include "platform/map/models/MapNetwork.h"
#include "platform/map/models/MapReply.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>

MapFetch::MapFetch(const QUrl& url, qsizetype maxBytes, QObject* parent)
    : QObject(parent)
    , m_url(url)
    , m_maxBytes(maxBytes)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        if (m_reply)
            m_reply->abort();
    });
}

MapFetch::~MapFetch()
{
    cancel();
}

void MapFetch::start()
{
    // A second call during the transfer, or after its end, does nothing.
    if (m_reply || m_done)
        return;
    const bool refused = !m_public && !maySendPosition(m_url);
    if (refused)
        qWarning("movanta: a map request carrying the user's position is not sent to a host without TLS: %s",
            qPrintable(m_url.host()));
    // cancel() before the queued call runs sets m_done, which silences the report.
    if (refused || !m_url.isValid() || m_url.host().isEmpty()) {
        // Told on the next turn, as every other outcome.
        QMetaObject::invokeMethod(
            this, [this] { report(MapReply::NetworkError, QByteArray()); }, Qt::QueuedConnection);
        return;
    }
    send(false);
}

bool MapFetch::maySendPosition(const QUrl& url)
{
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

void MapFetch::cancel()
{
    m_done = true;
    m_timeout.stop();
    if (QNetworkReply* reply = m_reply) {
        // Cleared and disconnected before the abort, because abort() emits finished and would
        // otherwise lead into onFinished().
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void MapFetch::send(bool fromCache)
{
    m_fromCache = fromCache;
    m_tooLarge = false;
    m_timedOut = false;
    QNetworkRequest request = MapNetwork::request(m_url);
    // AlwaysCache reads from the cache alone and fails when it holds no entry.
    if (fromCache)
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysCache);
    if (!m_public)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    m_reply = MapNetwork::manager()->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &MapFetch::onFinished);
    // Progress within the limit restarts the timer, so the time-out measures silence and not the
    // whole transfer. An unknown total is -1 and passes the size test.
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (received > m_maxBytes || total > m_maxBytes) {
            m_tooLarge = true;
            if (m_reply)
                m_reply->abort();
        } else {
            m_timeout.start(kTimeOutMs);
        }
    });
    m_timeout.start(kTimeOutMs);
}

void MapFetch::onFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // Cleared first, because the cache attempt below stores a new reply here.
    m_reply = nullptr;
    m_timeout.stop();
    reply->deleteLater();
    if (m_tooLarge) {
        report(MapReply::Unreadable, QByteArray());
        return;
    }
    const QByteArray body = reply->readAll();
    if (body.size() > m_maxBytes) {
        report(MapReply::Unreadable, QByteArray());
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // 0 means that no HTTP status arrived. A 404 counts as an answer and its body is passed on; a
    // 429 or 503 leads to the cache.
    const int code = status.isValid() ? status.toInt() : 0;
    // A server that is overloaded or failing has said nothing about the request itself.
    const bool answered = code > 0 && code < 500 && code != 429;
    if (answered) {
        report(MapReply::Ok, body);
        return;
    }
    if (!m_fromCache) {
        send(true);
        return;
    }
    report(MapReply::NetworkError, QByteArray());
}

void MapFetch::report(int code, const QByteArray& body)
{
    if (m_done)
        return;
    // Set before the signal, so a slot that calls start() or cancel() cannot cause a second
    // report.
    m_done = true;
    emit finished(this, code, body);
}
