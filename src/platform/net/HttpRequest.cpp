#include "platform/net/HttpRequest.h"

#include "platform/base/AppConfig.h"
#include "platform/net/IdleClosingAccessManager.h"
#include "platform/net/NetworkAccess.h"
#include "platform/net/OnceOnlyBody.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStringDecoder>

#include <cmath>

HttpRequest::HttpRequest(const QUrl& url, QObject* parent)
    : QObject(parent)
    , m_url(url)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (!m_reply)
            return;
        m_timedOut = true;
        m_reply->abort();
    });
}

HttpRequest::~HttpRequest()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void HttpRequest::addRequestHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    m_headers.append({name, value});
}

QByteArray HttpRequest::requestHeader(const QByteArray& name) const
{
    for (const auto& header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

bool HttpRequest::carriesSecret() const
{
    return !m_public || !requestHeader("cookie").isEmpty();
}

bool HttpRequest::sameOrigin(const QUrl& one, const QUrl& other)
{
    const int defaultPort = one.scheme() == QLatin1String("https") ? 443 : 80;
    return !one.host().isEmpty() && one.scheme() == other.scheme()
        && one.host().compare(other.host(), Qt::CaseInsensitive) == 0
        && one.port(defaultPort) == other.port(defaultPort);
}

QByteArray HttpRequest::responseHeader(const QByteArray& name) const
{
    return headerValue(m_responseHeaders, name);
}

QByteArray HttpRequest::headerValue(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name)
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

QString HttpRequest::responseString() const
{
    return decodeText(m_responseData, responseHeader("Content-Type"));
}

QByteArray HttpRequest::charsetOf(const QByteArray& contentType)
{
    // The parameter named charset, not one whose name only ends so ("x-charset").
    for (const QByteArray& parameter : contentType.split(';')) {
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().compare("charset", Qt::CaseInsensitive) != 0)
            continue;
        QByteArray charset = parameter.mid(equals + 1).trimmed();
        charset.replace('"', "");
        return charset;
    }
    return QByteArray();
}

QString HttpRequest::decodeText(const QByteArray& body, const QByteArray& contentType)
{
    const QByteArray charset = charsetOf(contentType);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

void HttpRequest::resetTimeout()
{
    // The interval was set when the request started; 0 is no time-out.
    if (m_timeout.interval() > 0)
        m_timeout.start();
}

void HttpRequest::startAsynchronous()
{
    if (m_reply)
        return;
    m_complete = false;
    m_cancelled = false;
    m_timedOut = false;
    m_written = false;
    m_handedOver = false;
    m_bodyTaken = false;
    m_redirectRefused = false;
    m_replyTooLarge = false;
    m_networkError = QNetworkReply::NoError;
    m_statusCode = 0;
    m_responseData.clear();
    m_responseHeaders.clear();
    m_error = NoError;
    m_errorString.clear();

    if (!m_url.isValid() || m_url.scheme().isEmpty() || m_url.host().isEmpty()) {
        emit started(this);
        failSoon(InvalidURL, QStringLiteral("Unable to create request (bad url?)"));
        return;
    }
    if (carriesSecret() && m_url.scheme() != QLatin1String("https")) {
        qWarning(
            "movanta: a request carrying a secret is not sent to a host without TLS: %s", qPrintable(m_url.host()));
        emit started(this);
        failSoon(InsecureConnection, QStringLiteral("The request was not sent: its host has no TLS"));
        return;
    }

    // The setting is read once: every progress signal restarts the wait, and a large reply
    // has many. "net.timeOutLimitSeconds" shortens every wait, so that a stalled answer can be
    // met in a test or a demonstration without waiting out the services' own time-outs.
    double seconds = m_timeOutSeconds;
    const double limit = AppConfig::doubleValue(QStringLiteral("net.timeOutLimitSeconds"));
    if (limit > 0 && (seconds <= 0 || limit < seconds))
        seconds = limit;
    m_timeout.setInterval(seconds > 0 ? static_cast<int>(std::ceil(seconds * 1000)) : 0);
    m_maxReplyBytes = maxReplyBytes();
    m_handedAgain = 0;
    handOver();
    resetTimeout();
    emit started(this);
}

void HttpRequest::handOver()
{
    QNetworkRequest request(m_url);
    for (const auto& header : m_headers)
        request.setRawHeader(header.first, header.second);
    if (!m_persistent)
        request.setRawHeader("Connection", "close");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (!m_sendsCookies)
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    if (!m_keepsCookies)
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (m_url.scheme() == QLatin1String("https"))
        request.setSslConfiguration(NetworkAccess::sslConfiguration());
    // Qt would follow a redirect anywhere with the request's own headers, the sign-in record
    // among them: each redirect of a request with a secret is looked at first.
    if (carriesSecret())
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);

    // Every request, a GET too, goes with a body that cannot be rewound, so that a connection
    // closed before the reply fails the request instead of sending it again. Its length is
    // given, or Qt would first copy it into a buffer of its own, which can be rewound.
    auto* body = new OnceOnlyBody(m_body);
    connect(body, &OnceOnlyBody::taken, this, [this] { m_bodyTaken = true; });
    request.setHeader(QNetworkRequest::ContentLengthHeader, m_body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    QNetworkAccessManager* manager = NetworkAccess::manager();
    if (m_method == QLatin1String("POST"))
        m_reply = manager->post(request, body);
    else
        m_reply = manager->sendCustomRequest(request, m_method.toLatin1(), body);
    body->setParent(m_reply);
    m_handedOver = true;

    connect(m_reply, &QNetworkReply::finished, this, &HttpRequest::onReplyFinished);
    // A broken or hostile server could send without end: the reply is cut off once it says or
    // shows that it is larger than a reply may be. The cut is made here, on the UI thread, while
    // Qt's network thread reads on; so that a busy UI thread never lets it buffer more than the
    // cap allows, it reads no further ahead than a piece, which is taken as it comes.
    // Qt hands the size to its network thread only once that has taken the request: a request
    // with a body (every one of ours) is taken on the next turn of the event loop, so the size is
    // told again then, before a byte of the reply can come.
    m_reply->setReadBufferSize(kReadAheadBytes);
    QMetaObject::invokeMethod(
        m_reply, [reply = m_reply] { reply->setReadBufferSize(kReadAheadBytes); }, Qt::QueuedConnection);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpRequest::takeArrivedBytes);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (received > m_maxReplyBytes || total > m_maxReplyBytes) {
            cutTooLarge();
            return;
        }
        resetTimeout();
    });
    connect(m_reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        if (sent > 0)
            m_written = true;
        resetTimeout();
    });
    // Once the request is on the wire the service may act on it, answer or not.
    connect(m_reply, &QNetworkReply::requestSent, this, [this] { m_written = true; });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { m_written = true; });
    if (carriesSecret())
        connect(m_reply, &QNetworkReply::redirected, this, &HttpRequest::onRedirected);
}

qint64 HttpRequest::maxReplyBytes()
{
    const double maxBytes = AppConfig::doubleValue(QStringLiteral("net.maxReplyBytes"));
    return maxBytes > 0 ? static_cast<qint64>(maxBytes) : kDefaultMaxReplyBytes;
}

void HttpRequest::takeArrivedBytes()
{
    if (!m_reply || m_replyTooLarge)
        return;
    m_responseData += m_reply->read(m_maxReplyBytes + 1 - m_responseData.size());
    if (m_responseData.size() > m_maxReplyBytes)
        cutTooLarge();
}

void HttpRequest::cutTooLarge()
{
    m_replyTooLarge = true;
    m_responseData.clear();
    if (m_reply)
        m_reply->abort(); // reported through onReplyFinished
}

void HttpRequest::onRedirected(const QUrl& target)
{
    if (!m_reply)
        return;
    const QUrl resolved = m_url.resolved(target);
    if (sameOrigin(m_url, resolved)) {
        emit m_reply->redirectAllowed();
        return;
    }
    m_redirectRefused = true;
    m_reply->abort(); // reported through onReplyFinished
}

void HttpRequest::startSynchronous()
{
    QEventLoop loop;
    connect(this, &HttpRequest::finished, &loop, &QEventLoop::quit);
    connect(this, &HttpRequest::failed, &loop, &QEventLoop::quit);
    startAsynchronous();
    if (!m_complete)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void HttpRequest::cancel()
{
    if (m_complete || m_cancelled)
        return;
    m_cancelled = true;
    if (m_reply) {
        m_reply->abort(); // reported through onReplyFinished
        return;
    }
    fail(RequestCancelled, QStringLiteral("The request was cancelled"));
}

void HttpRequest::clearDelegatesAndCancel()
{
    disconnect(this, &HttpRequest::started, nullptr, nullptr);
    disconnect(this, &HttpRequest::finished, nullptr, nullptr);
    disconnect(this, &HttpRequest::failed, nullptr, nullptr);
    cancel();
}

void HttpRequest::onReplyFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt gives up on every request still waiting for one of a host's connections when another of
    // them is closed or reset. One whose body it never asked for never left: it waits again, within
    // the time-out already running, since that failure was another request's.
    if (!m_cancelled && !m_timedOut && !m_redirectRefused && !status.isValid() && !m_body.isEmpty() && !m_bodyTaken
        && reply->error() == QNetworkReply::RemoteHostClosedError && m_handedAgain < kMaxHandedAgain) {
        ++m_handedAgain;
        reply->disconnect(this);
        handOver();
        return;
    }
    m_timeout.stop();
    // An aborted reply (time-out, cancel, too large) is closed and has nothing left to read.
    if (reply->isOpen() && !m_replyTooLarge) {
        m_responseData += reply->readAll();
        if (m_responseData.size() > m_maxReplyBytes)
            m_replyTooLarge = true;
    }
    if (m_replyTooLarge)
        m_responseData.clear();
    for (const auto& header : reply->rawHeaderPairs())
        m_responseHeaders.append(header);

    m_networkError = reply->error();
    if (m_cancelled) {
        fail(RequestCancelled, QStringLiteral("The request was cancelled"));
        return;
    }
    if (m_timedOut) {
        fail(RequestTimedOut, QStringLiteral("The request timed out"));
        return;
    }
    if (m_redirectRefused) {
        fail(ConnectionFailure, QStringLiteral("A redirect to another origin was not followed"));
        return;
    }
    // The service answered, and may have acted on the request: its reply is told as one that
    // cannot be read, never as a request that failed.
    if (m_replyTooLarge) {
        m_statusCode = status.toInt();
        m_complete = true;
        emit finished(this);
        return;
    }
    if (status.isValid()) {
        m_statusCode = status.toInt();
        m_complete = true;
        emit finished(this);
        return;
    }
    if (reply->error() == QNetworkReply::TooManyRedirectsError) {
        fail(TooMuchRedirection, QStringLiteral("The request failed because it redirected too many times"));
        return;
    }
    // Qt names a connection closed before the reply, whose body it may not send again, by
    // the resend it refused.
    const QString reason = reply->error() == QNetworkReply::ContentReSendError
        ? QStringLiteral("Connection closed before the reply")
        : reply->errorString();
    fail(ConnectionFailure, QStringLiteral("A connection failure occurred: %1").arg(reason));
}

HttpRequest::Delivery HttpRequest::delivery() const
{
    if (m_complete && m_error == NoError)
        return Delivery::Delivered;
    if (m_written)
        return Delivery::MaybeDelivered;
    if (m_error == InvalidURL || m_error == InsecureConnection)
        return Delivery::NotSent;
    // Qt asks for a body, here on the UI thread, only once it has taken the request onto a
    // connection of its own; a request it failed while still waiting for one (it fails every
    // waiting request when one of the host's connections is reset) never had it asked for. A
    // request whose body never left is no request the service could act on.
    if (!m_body.isEmpty() && !m_bodyTaken)
        return Delivery::NotSent;
    // Qt does not say when the request's bytes went out, and its news of connecting and of
    // the handshake come from its network thread, after the bytes may have left: only what
    // the failure says proves the request never left. Refused, not found, a handshake that
    // failed (nothing is written before it), or cancelled before it was handed to Qt. A
    // cancel, a time-out, a reset or a close after that may come after the writing.
    if (m_error == RequestCancelled)
        return m_handedOver ? Delivery::MaybeDelivered : Delivery::NotSent;
    switch (m_networkError) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
        return Delivery::NotSent;
    default:
        break;
    }
    return Delivery::MaybeDelivered;
}

void HttpRequest::failSoon(ErrorType type, const QString& text)
{
    QMetaObject::invokeMethod(
        this,
        [this, type, text] {
            if (!m_complete)
                fail(type, text);
        },
        Qt::QueuedConnection);
}

void HttpRequest::fail(ErrorType type, const QString& text)
{
    m_complete = true;
    m_error = type;
    m_errorString = text;
    emit failed(this);
}
