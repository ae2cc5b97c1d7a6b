#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

// One HTTP exchange. Reports started, then finished (any HTTP reply, whatever its status)
// or failed (no reply: network error, time-out, cancellation), always on the UI thread.
class HttpRequest : public QObject
{
    Q_OBJECT
public:
    enum ErrorType {
        NoError,
        ConnectionFailure,
        RequestTimedOut,
        RequestCancelled,
        InvalidURL,
        TooMuchRedirection,
        InsecureConnection
    };
    Q_ENUM(ErrorType)

    static constexpr double kDefaultTimeOutSeconds = 10.0;
    // What one reply may hold unless the setting "net.maxReplyBytes" says otherwise: far above
    // the largest page the service sends, far below what would take the process down.
    static constexpr qint64 kDefaultMaxReplyBytes = 32LL * 1024 * 1024;
    // How far Qt's network thread reads ahead of the UI thread taking a reply's bytes.
    static constexpr qint64 kReadAheadBytes = 1024 * 1024;

    // What one reply may hold: the setting "net.maxReplyBytes", else kDefaultMaxReplyBytes. A
    // copy kept of a reply is read back at the same bound.
    static qint64 maxReplyBytes();

    explicit HttpRequest(const QUrl& url, QObject* parent = nullptr);
    ~HttpRequest() override;

    QUrl url() const { return m_url; }
    void setRequestMethod(const QString& method) { m_method = method; }
    void addRequestHeader(const QByteArray& name, const QByteArray& value);
    QByteArray requestHeader(const QByteArray& name) const;
    QByteArray postBody() const { return m_body; }
    void setPostBody(const QByteArray& body) { m_body = body; }
    void appendPostData(const QByteArray& data) { m_body.append(data); }
    double timeOutSeconds() const { return m_timeOutSeconds; }
    void setTimeOutSeconds(double seconds) { m_timeOutSeconds = seconds; }
    void setShouldAttemptPersistentConnection(bool persistent) { m_persistent = persistent; }
    // Whether the process's cookie store adds its cookies to the request: off unless asked,
    // so that the one "cookie" header of a request that carries the sign-in record is that
    // record, and no cookie of an https session travels to another service over http.
    void setSendsStoredCookies(bool sends) { m_sendsCookies = sends; }
    // Whether the reply's cookies go into the cookie store: on unless switched off, as the
    // sign-in record is copied from the store after a sign-in.
    void setKeepsReplyCookies(bool keeps) { m_keepsCookies = keeps; }
    // Both of the above at once.
    void setUseCookiePersistence(bool use)
    {
        m_sendsCookies = use;
        m_keepsCookies = use;
    }
    // Every request is taken to carry a secret (a password, the sign-in record, an ID or
    // licence number, a card, the user's contact data, position or device identifier) unless
    // it was declared public: it goes to an https host only, and to any other it is not sent
    // and fails with InsecureConnection. It follows redirects within its origin only: one to
    // another origin would take the secret there, and fails the request. Only a request that
    // carries and returns nothing of the user's (a list, a picture) is declared public; one
    // with a "cookie" header carries the sign-in record however it was declared.
    bool carriesSecret() const;
    void declarePublic() { m_public = true; }
    // Whether two addresses have one origin: scheme, host (in any letter case) and port, the
    // port by its scheme's default where an address names none. An address without a host
    // has no origin.
    static bool sameOrigin(const QUrl& one, const QUrl& other);
    QVariantMap userInfo() const { return m_userInfo; }
    void setUserInfo(const QVariantMap& info) { m_userInfo = info; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void startAsynchronous();
    // Blocks in a local event loop until the exchange ends; for the few callers that
    // must have the answer before they return.
    void startSynchronous();
    // Ends the transfer; it is then reported as failed with RequestCancelled.
    void cancel();
    // Disconnects every receiver of the reports, then cancels: nobody hears of it again.
    void clearDelegatesAndCancel();

    bool isFinished() const { return m_complete; }
    bool isCancelled() const { return m_cancelled; }

    int responseStatusCode() const { return m_statusCode; }
    QByteArray responseData() const { return m_responseData; }
    // The reply was larger than a reply may be: it was cut off and its body left empty, so that
    // it reads as unreadable. The exchange still finished: the service had the request.
    bool replyTooLarge() const { return m_replyTooLarge; }
    QString responseString() const;
    QList<QPair<QByteArray, QByteArray>> responseHeaders() const { return m_responseHeaders; }
    QByteArray responseHeader(const QByteArray& name) const;
    // The value of the named header in any letter case; empty without one.
    static QByteArray headerValue(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name);
    // The value of a Content-Type's charset parameter, without quotes; empty without one.
    static QByteArray charsetOf(const QByteArray& contentType);
    // The body as text in the charset its Content-Type names, UTF-8 without a known one.
    static QString decodeText(const QByteArray& body, const QByteArray& contentType);

    ErrorType error() const { return m_error; }
    QString errorString() const { return m_errorString; }

    // What a failure says of the service: NotSent only when the request provably never left
    // this process (refused, host not found, TLS handshake failed, not sent for its URL or its
    // secret, cancelled before it was handed to Qt, a body Qt never asked for); MaybeDelivered
    // once it may have gone out, since the service may have acted on it although no answer came
    // back. A finished exchange is Delivered.
    enum class Delivery { NotSent, MaybeDelivered, Delivered };
    Delivery delivery() const;
    bool mayHaveReachedService() const { return delivery() != Delivery::NotSent; }

signals:
    void started(HttpRequest* request);
    void finished(HttpRequest* request);
    void failed(HttpRequest* request);

private:
    // Hands the request to Qt's network access.
    void handOver();
    void onReplyFinished();
    void fail(ErrorType type, const QString& text);
    // Fails after the caller heard started, unless the request ended first.
    void failSoon(ErrorType type, const QString& text);
    void onRedirected(const QUrl& target);
    void resetTimeout();
    // Takes what Qt has read of the reply, up to one byte past the cap.
    void takeArrivedBytes();
    void cutTooLarge();

    QUrl m_url;
    QString m_method = QStringLiteral("GET");
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    double m_timeOutSeconds = kDefaultTimeOutSeconds;
    bool m_persistent = true;
    bool m_sendsCookies = false;
    bool m_keepsCookies = true;
    bool m_public = false;
    QVariantMap m_userInfo;
    int m_tag = 0;

    QPointer<QNetworkReply> m_reply;
    QTimer m_timeout;
    bool m_timedOut = false;
    bool m_cancelled = false;
    bool m_complete = false;
    bool m_written = false;
    bool m_handedOver = false; // to Qt's network access, which may write it at once
    bool m_bodyTaken = false; // Qt has asked for the body's bytes
    // Handed to Qt again after it gave up on the request while it waited for a connection; a
    // bound, so that a host that closes every connection before taking a request fails it.
    static constexpr int kMaxHandedAgain = 8;
    int m_handedAgain = 0;
    bool m_redirectRefused = false;
    qint64 m_maxReplyBytes = kDefaultMaxReplyBytes;
    bool m_replyTooLarge = false;
    QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
    int m_statusCode = 0;
    QByteArray m_responseData;
    QList<QPair<QByteArray, QByteArray>> m_responseHeaders;
    ErrorType m_error = NoError;
    QString m_errorString;
};
