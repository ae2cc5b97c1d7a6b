/*
 * Shows a page through a backend widget made by the engine factory and translates between that
 * backend and the WebView interface. Commands and queries go straight down to the backend, while
 * navigation questions, load reports, height and title come back through the handlers set in the
 * constructor. Load reports are filtered before the delegate hears of them: m_refused hides those
 * of a refused main-frame address, and m_loading decides whether a stop counts as a cancelled
 * load.
 */
#include "platform/web/WebEngineWebView.h"

#include "platform/net/NetworkAccess.h"
#include "platform/system/UrlOpener.h"
#include "platform/web/WebEngineFactory.h"

#include <QPointer>
#include <QVBoxLayout>

WebEngineWebView::WebEngineWebView(WebEngineFactory* engine, QWidget* parent)
    : WebView(parent)
    , m_backend(engine->createBackend(this, NetworkAccess::trustedCertificates()))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_backend->widget());
    WebEngineBackend::Handlers handlers;
    handlers.navigation = [this](const QUrl& url, WebViewNavigationType type, bool isMainFrame) {
        return navigationRequested(url, type, isMainFrame);
    };
    handlers.loading = [this](const QUrl& url, WebEngineBackend::LoadStatus status, int code, const QString& text) {
        loadingChanged(url, status, code, text);
    };
    handlers.contentHeight = [this](qreal height) { emit contentHeightChanged(height); };
    handlers.title = [this](const QString& title) { emit pageTitleChanged(title); };
    // The handlers capture a bare this, so they must not outlive the view; the destructor swaps
    // them for empty ones before the backend is deleted as a child.
    m_backend->setHandlers(std::move(handlers));
}

WebEngineWebView::~WebEngineWebView()
{
    // The engine view goes with this view's children, after this view has stopped being one.
    m_backend->setHandlers({});
}

bool WebEngineWebView::navigationRequested(const QUrl& url, WebViewNavigationType type, bool isMainFrame)
{
    // Sub-frame navigations are put to the delegate too, but only a main-frame refusal is
    // remembered.
    const bool accepted = shouldStartLoad(url, type);
    if (!accepted && isMainFrame)
        m_refused = url;
    // An accepted address the engine cannot show goes to the system, as the phone would.
    if (accepted && !WebEngineBackend::isWebScheme(url.scheme()))
        UrlOpener::openURL(url);
    // This stays true for an address just given to the system;
    // WebEnginePage::acceptNavigationRequest turns it into a refusal for the engine because the
    // scheme is not a web one.
    return accepted;
}

void WebEngineWebView::loadRequest(const QUrl& url)
{
    m_backend->load(url);
}

void WebEngineWebView::loadHTMLString(const QString& html, const QUrl& baseUrl)
{
    m_backend->setHtml(html, baseUrl);
}

void WebEngineWebView::stopLoading()
{
    m_backend->stop();
}

void WebEngineWebView::reload()
{
    m_backend->reload();
}

void WebEngineWebView::goBack()
{
    m_backend->back();
}

void WebEngineWebView::goForward()
{
    m_backend->forward();
}

bool WebEngineWebView::canGoBack() const
{
    return m_backend->canGoBack();
}

bool WebEngineWebView::canGoForward() const
{
    return m_backend->canGoForward();
}

QUrl WebEngineWebView::url() const
{
    return m_backend->url();
}

QString WebEngineWebView::pageTitle() const
{
    return m_backend->title();
}

void WebEngineWebView::evaluateJavaScript(const QString& script, ScriptCallback callback)
{
    // Wrapping an empty callback in the lambda below would throw std::bad_function_call when the
    // result came, so the backend is given an empty one and takes its own path without a result.
    if (!callback) {
        m_backend->runJavaScript(script, {});
        return;
    }
    // The result may come after this view is gone.
    QPointer<WebEngineWebView> self(this);
    m_backend->runJavaScript(script, [self, callback](const QVariant& result) {
        if (self)
            callback(result);
    });
}

qreal WebEngineWebView::contentHeight() const
{
    return m_backend->contentHeight();
}

void WebEngineWebView::loadingChanged(
    const QUrl& url, WebEngineBackend::LoadStatus status, int errorCode, const QString& errorText)
{
    // The engine starts, then drops, a navigation to a scheme it cannot show before it asks
    // about it; that is no load of this view.
    if (!WebEngineBackend::isWebScheme(url.scheme()))
        return;
    // Nor is a navigation the delegate refused.
    if (!m_refused.isEmpty() && url == m_refused) {
        // Started keeps the address so that the closing report is swallowed as well. That closing
        // report clears it, and a later permitted load of the same address is reported again.
        if (status != WebEngineBackend::LoadStatus::Started)
            m_refused.clear();
        return;
    }
    switch (status) {
    case WebEngineBackend::LoadStatus::Started:
        // The flag changes before the delegate is told, here and in the cases below, so
        // isLoading() already gives the new state inside the delegate's method.
        m_loading = true;
        didStartLoad();
        break;
    case WebEngineBackend::LoadStatus::Succeeded:
        m_loading = false;
        didFinishLoad();
        break;
    case WebEngineBackend::LoadStatus::Failed:
        m_loading = false;
        didFailLoad({url, errorCode, errorText});
        break;
    case WebEngineBackend::LoadStatus::Stopped:
        // A stop counts only after a reported start: Started then Stopped gives one failure with
        // kCancelled in place of the engine's code, and a Stopped on its own gives none.
        if (m_loading) {
            m_loading = false;
            didFailLoad({url, WebViewError::kCancelled, errorText});
        }
        break;
    }
}
