/*
 * Builds request URLs and bodies, and runs the queued requests one after another. A request enters
 * through addRequest(), waits in m_queue, moves to m_current when excute() starts it, and its
 * signal is passed to the owner's selector before wake() looks for the next one. The queue begins
 * suspended, so alternatives can be gathered before start(). Everything here relies on m_current
 * being the one request whose signals count; requests are released with deleteLater() because the
 * code releasing them may be running inside their own signal.
 */
#include "core/model/RequestAssist.h"

#include "core/foundation/DeviceExt.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/MVTSetting.h"
#include "core/foundation/StringExt.h"
#include "platform/base/BundleInfo.h"
#include "platform/net/HttpRequest.h"

#include <QTimer>
#include <QUrl>

RequestAssist::RequestAssist(QObject* parent)
    : QObject(parent)
{
}

RequestAssist::~RequestAssist()
{
    // The running transfer is cut off and cancelled first; the waiting ones were never started, so
    // deleting them is enough.
    dropCurrent();
    for (HttpRequest* request : m_queue)
        request->deleteLater();
    m_queue.clear();
}

// All four values go into one arg() call, which fills the places in a single pass. With chained
// calls, a percent escape such as %2F inside an encoded value could be taken for a place marker.
QString RequestAssist::defaultURLParameter()
{
    // Encoded like every other query value, so no setting or server-given hash code can
    // change the shape of the query.
    return QStringLiteral("terminal_type=%1&imei=%2&hashcode=%3&app_type=%4")
        .arg(StringExt::encodeString(BundleInfo::stringForKey(QStringLiteral("MVTBundleTerminalType"))),
            StringExt::encodeString(DeviceExt::uniqueDeviceIdentifier()),
            StringExt::encodeString(MVTSetting::instance().currHashCode()),
            StringExt::encodeString(BundleInfo::stringForKey(QStringLiteral("MVTBundleAppType"))));
}

QString RequestAssist::appendString(const QString& param, const QString& urlString)
{
    if (urlString.isEmpty())
        return QString();
    if (param.isEmpty())
        return urlString;
    // Either side may bring the question mark, and the result gets one joint: "p" with "a=1" or
    // "?a=1" gives "p?a=1", and "p?x=1" with either gives "p?x=1&a=1".
    const bool urlHasQuery = urlString.contains(QLatin1Char('?'));
    const bool paramHasMark = param.startsWith(QLatin1Char('?'));
    if (!urlHasQuery)
        return paramHasMark ? urlString + param : urlString + QLatin1Char('?') + param;
    return urlString + QLatin1Char('&') + (paramHasMark ? param.mid(1) : param);
}

QString RequestAssist::appendParams(const QVariantMap& params, const QString& urlString)
{
    return appendString(DictionaryExt::queryString(params), urlString);
}

void RequestAssist::appendPostParams(const QVariantMap& params, HttpRequest* request)
{
    appendPostString(DictionaryExt::queryString(params).mid(1), request);
}

void RequestAssist::appendPostString(const QString& body, HttpRequest* request)
{
    if (!request || body.isEmpty())
        return;
    request->addRequestHeader("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
    request->appendPostData(body.toUtf8());
}

HttpRequest* RequestAssist::genRequestWithURLString(const QString& urlString)
{
    auto* request = new HttpRequest(QUrl(urlString));
    request->setTimeOutSeconds(kTimeOutSeconds);
    request->setShouldAttemptPersistentConnection(false);
    return request;
}

HttpRequest* RequestAssist::genRequestWithoutStoredCookies(
    const QString& urlString, const QString& param, double timeOutSeconds)
{
    const QString joined = appendString(param, urlString);
    if (joined.isEmpty())
        return nullptr;
    HttpRequest* request = genRequestWithURLString(joined);
    request->setUseCookiePersistence(false);
    // Comes after genRequestWithURLString(), which has already set the default time-out that this
    // replaces.
    request->setTimeOutSeconds(timeOutSeconds);
    return request;
}

QStringList RequestAssist::multiDomainsURLString(const QString& urlString)
{
    // Splitting at slashes puts the scheme in part 0, an empty text in part 1 and the host in part
    // 2, hence the minimum of three. Only the host's last label is exchanged, so the path and
    // query are carried over unchanged.
    QStringList parts = urlString.split(QLatin1Char('/'));
    if (parts.size() < 3)
        return {};
    QStringList labels = parts[2].split(QLatin1Char('.'));
    // A last label that reads as a non-zero number belongs to a numeric address, which has no
    // domain ending to exchange.
    if (labels.isEmpty() || StringExt::longLongValue(labels.last()) != 0)
        return {};
    QStringList result;
    for (const QString& domain : {QStringLiteral("com"), QStringLiteral("net")}) {
        labels.last() = domain;
        parts[2] = labels.join(QLatin1Char('.'));
        result.append(parts.join(QLatin1Char('/')));
    }
    return result;
}

HttpRequest* RequestAssist::addRequestWithUrl(const QString& urlString)
{
    return addRequestWithUrlWithParam(urlString, QString());
}

HttpRequest* RequestAssist::addRequestWithUrlWithParam(const QString& urlString, const QString& param)
{
    if (urlString.isEmpty())
        return nullptr;
    HttpRequest* request = genRequestWithURLString(appendString(param, urlString));
    addRequest(request);
    return request;
}

HttpRequest* RequestAssist::addRequestWithUrlPostParams(const QString& urlString, const QVariantMap& params)
{
    if (urlString.isEmpty())
        return nullptr;
    HttpRequest* request = genRequestWithURLString(urlString);
    request->setRequestMethod(QStringLiteral("POST"));
    appendPostParams(params, request);
    addRequest(request);
    return request;
}

HttpRequest* RequestAssist::addRequestWithUrlPostParamString(const QString& urlString, const QString& body)
{
    if (urlString.isEmpty())
        return nullptr;
    HttpRequest* request = genRequestWithURLString(urlString);
    request->setRequestMethod(QStringLiteral("POST"));
    appendPostString(body, request);
    addRequest(request);
    return request;
}

void RequestAssist::addRequest(HttpRequest* request)
{
    if (!request)
        return;
    // The queue deletes its requests itself, so a former parent must not delete them too.
    request->setParent(nullptr);
    applyRule(request);
    connect(request, &HttpRequest::finished, this, &RequestAssist::onRequestFinished);
    connect(request, &HttpRequest::failed, this, &RequestAssist::onRequestFailed);
    m_queue.push_back(request);
    wake();
}

void RequestAssist::applyRule(HttpRequest* request) const
{
    if (request && !m_carriesSecret)
        request->declarePublic();
}

void RequestAssist::start()
{
    m_suspended = false;
    if (m_queue.empty() && !inFlight()) {
        // A load with nothing to send (no URL) still owes its owner an answer.
        const quint64 generation = m_generation;
        // Reported from the event loop, so start() returns before the owner hears of the failure.
        // The conditions are tested again then, because a cancel or a newly added request in
        // between makes this report void.
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_generation && m_queue.empty() && !inFlight())
                report(m_failSelector, nullptr);
        });
    }
    excute();
}

void RequestAssist::cancel()
{
    m_canceled = true;
    ++m_generation;
    // The cancelled transfer is not reported: its owner asked for silence, and a late
    // failure would read as the answer to a newer load.
    dropCurrent();
    complete();
}

void RequestAssist::clearDelegateAndCancel()
{
    // Cleared before the cancel, so report() has nobody left to tell from here on.
    m_delegate = nullptr;
    cancel();
}

void RequestAssist::wake()
{
    if (!m_suspended)
        excute();
}

bool RequestAssist::inFlight() const
{
    // m_current stays set after its transfer ends, until excute() or complete() drops it, so the
    // pointer alone does not show that something is running.
    return m_current && !m_current->isFinished();
}

void RequestAssist::excute()
{
    if (m_queue.empty()) {
        if (!inFlight())
            complete();
        return;
    }
    if (inFlight())
        return;
    // What is dropped here has already finished, as a running transfer returned above.
    dropCurrent();
    m_current = m_queue.front();
    // Taken out before it starts, so count() gives only the alternatives still waiting. With two
    // requests queued, the first failure sees a count of 1 and the second sees 0, which is how
    // MVTStringModel::requestFailed knows the last one.
    m_queue.pop_front();
    m_completed = false;
    m_current->startAsynchronous();
}

void RequestAssist::complete()
{
    m_completed = true;
    if (!inFlight())
        dropCurrent();
    for (HttpRequest* request : m_queue) {
        request->disconnect(this);
        request->deleteLater();
    }
    m_queue.clear();
}

void RequestAssist::dropCurrent()
{
    if (!m_current)
        return;
    HttpRequest* request = m_current;
    // Cleared and disconnected before the cancel, so a signal raised by cancelling finds no
    // connection, and would not match m_current either.
    m_current = nullptr;
    request->disconnect(this);
    if (!request->isFinished())
        request->clearDelegatesAndCancel();
    // Deferred: the request may be in the middle of delivering its own report.
    request->deleteLater();
}

void RequestAssist::report(const Selector& selector, HttpRequest* request)
{
    // m_delegate is a QPointer that turns null when the owner is destroyed, which keeps the
    // selector from being called for an owner that is gone.
    if (m_delegate && selector)
        selector(request);
}

void RequestAssist::onRequestFinished(HttpRequest* request)
{
    if (request != m_current)
        return;
    m_refusedWithoutTls = false;
    // The owner may delete its model, and this queue with it, while it is being told. No member
    // may be touched after the report unless this pointer still holds.
    QPointer<RequestAssist> self(this);
    report(m_finishSelector, request);
    if (self)
        wake();
}

void RequestAssist::onRequestFailed(HttpRequest* request)
{
    if (request != m_current)
        return;
    // Set before the report, so the owner's failure handler can already ask refusedWithoutTls()
    // about this very request.
    m_refusedWithoutTls = request->error() == HttpRequest::InsecureConnection;
    QPointer<RequestAssist> self(this);
    report(m_failSelector, request);
    // Starts the next alternative, unless the handler called stop(); after a cancel() in the
    // handler the queue is empty and nothing more is sent.
    if (self)
        wake();
}
