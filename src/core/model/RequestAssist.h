#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <deque>
#include <functional>

class HttpRequest;

// A model's serial queue of HTTP requests: one transfer at a time, oldest first. The
// requests queued on one model are alternatives: the model drops the rest once one
// answers, and a failure moves on to the next.
class RequestAssist : public QObject
{
    Q_OBJECT
public:
    using Selector = std::function<void(HttpRequest*)>;
    static constexpr double kTimeOutSeconds = 45.0;

    explicit RequestAssist(QObject* parent = nullptr);
    ~RequestAssist() override;

    // URL building shared by every model.
    static QString defaultURLParameter();
    static QString appendString(const QString& param, const QString& urlString);
    static QString appendParams(const QVariantMap& params, const QString& urlString);
    static void appendPostParams(const QVariantMap& params, HttpRequest* request);
    static void appendPostString(const QString& body, HttpRequest* request);
    // A new request owned by the caller until it is queued.
    static HttpRequest* genRequestWithURLString(const QString& urlString);
    // A GET of the URL with the query that neither sends nor keeps the process's stored
    // cookies, with its own time-out; nothing for a missing or empty URL. Owned by the caller
    // until it is queued, and set up before: a started queue sends a new request at once.
    static HttpRequest* genRequestWithoutStoredCookies(
        const QString& urlString, const QString& param, double timeOutSeconds);
    // The URL under ".com" and ".net"; empty for a numeric host or a URL without host.
    static QStringList multiDomainsURLString(const QString& urlString);

    // What the user is told when a request was not sent for want of TLS.
    static QString insecureHostText() { return QStringLiteral("无法建立安全连接，请稍后重试"); }

    // Whether the requests queued from now on carry a secret (HttpRequest::carriesSecret): go
    // to https hosts only and follow no redirect to another origin. On unless the model was
    // declared public (MVTModel::declarePublic), so that a model that says nothing cannot send
    // a password, the sign-in record, an ID or licence number, a card or the user's contact
    // data, position or push token to a plain host.
    bool carriesSecret() const { return m_carriesSecret; }
    void setCarriesSecret(bool carries) { m_carriesSecret = carries; }
    // Puts a request under the model's rule: declares it public when the model was. The queue
    // does so for each request it is given; a model that sends a request by itself does too.
    void applyRule(HttpRequest* request) const;
    // Whether the last request that ended was not sent because its host has no TLS.
    bool refusedWithoutTls() const { return m_refusedWithoutTls; }

    bool suspended() const { return m_suspended; }
    bool canceled() const { return m_canceled; }
    bool completed() const { return m_completed; }
    HttpRequest* current() const { return m_current; }
    int count() const { return static_cast<int>(m_queue.size()); }

    QObject* delegate() const { return m_delegate; }
    void setDelegate(QObject* delegate) { m_delegate = delegate; }
    void setRequestDidFinishSelector(Selector selector) { m_finishSelector = std::move(selector); }
    void setRequestDidFailSelector(Selector selector) { m_failSelector = std::move(selector); }

    // Each returns the queued request, or nothing when the URL is missing or "".
    HttpRequest* addRequestWithUrl(const QString& urlString);
    HttpRequest* addRequestWithUrlWithParam(const QString& urlString, const QString& param);
    HttpRequest* addRequestWithUrlPostParams(const QString& urlString, const QVariantMap& params);
    HttpRequest* addRequestWithUrlPostParamString(const QString& urlString, const QString& body);
    // Takes ownership of the request.
    void addRequest(HttpRequest* request);

    void start();
    void stop() { m_suspended = true; }
    void cancel();
    void clearDelegateAndCancel();

private:
    void wake();
    void excute();
    void complete();
    void dropCurrent();
    bool inFlight() const;
    void onRequestFinished(HttpRequest* request);
    void onRequestFailed(HttpRequest* request);
    void report(const Selector& selector, HttpRequest* request);

    bool m_suspended = true;
    bool m_canceled = false;
    bool m_completed = false;
    bool m_carriesSecret = true;
    bool m_refusedWithoutTls = false;
    std::deque<HttpRequest*> m_queue;
    HttpRequest* m_current = nullptr;
    QPointer<QObject> m_delegate;
    Selector m_finishSelector;
    Selector m_failSelector;
    // Bumped by every cancel, so a report scheduled before it is dropped.
    quint64 m_generation = 0;
};
