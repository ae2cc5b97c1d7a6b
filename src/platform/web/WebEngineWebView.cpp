#include "platform/web/WebEngineWebView.h"

#include "platform/web/WebEnginePage.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace
{
WebViewNavigationType navigationTypeOf(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return WebViewNavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return WebViewNavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
        return WebViewNavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload:
        return WebViewNavigationType::Reload;
    default:
        return WebViewNavigationType::Other;
    }
}
} // namespace

WebEngineWebView::WebEngineWebView(QWidget* parent)
    : WebView(parent)
    , m_view(new QWebEngineView(this))
    , m_page(new WebEnginePage(m_view))
{
    m_view->setPage(m_page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_page->setNavigationHandler([this](const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        const bool accepted = shouldStartLoad(url, navigationTypeOf(type));
        if (!accepted && isMainFrame)
            m_refused = url;
        return accepted;
    });
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebEngineWebView::loadingChanged);
    connect(m_page, &QWebEnginePage::contentsSizeChanged, this,
        [this](const QSizeF& size) { emit contentHeightChanged(size.height()); });
    connect(m_page, &QWebEnginePage::titleChanged, this, &WebView::pageTitleChanged);
}

WebEngineWebView::~WebEngineWebView()
{
    // The page may still answer a navigation while the view goes; nobody is left to ask.
    m_page->setNavigationHandler({});
    disconnect(m_page, nullptr, this, nullptr);
}

void WebEngineWebView::loadRequest(const QUrl& url)
{
    m_page->load(url);
}

void WebEngineWebView::loadHTMLString(const QString& html, const QUrl& baseUrl)
{
    m_page->setHtml(html, baseUrl);
}

void WebEngineWebView::stopLoading()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

void WebEngineWebView::reload()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

void WebEngineWebView::goBack()
{
    m_page->triggerAction(QWebEnginePage::Back);
}

void WebEngineWebView::goForward()
{
    m_page->triggerAction(QWebEnginePage::Forward);
}

bool WebEngineWebView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

bool WebEngineWebView::canGoForward() const
{
    return m_page->history()->canGoForward();
}

QUrl WebEngineWebView::url() const
{
    return m_page->url();
}

QString WebEngineWebView::pageTitle() const
{
    return m_page->title();
}

void WebEngineWebView::evaluateJavaScript(const QString& script, ScriptCallback callback)
{
    if (!callback) {
        m_page->runJavaScript(script);
        return;
    }
    // The result may come after this view is gone.
    QPointer<WebEngineWebView> self(this);
    m_page->runJavaScript(script, [self, callback](const QVariant& result) {
        if (self)
            callback(result);
    });
}

qreal WebEngineWebView::contentHeight() const
{
    return m_page->contentsSize().height();
}

void WebEngineWebView::loadingChanged(const QWebEngineLoadingInfo& info)
{
    // The engine starts, then drops, a navigation to a scheme it cannot show before it asks
    // about it; that is no load of this view.
    if (!WebEnginePage::isWebScheme(info.url().scheme()))
        return;
    // Nor is a navigation the delegate refused.
    if (!m_refused.isEmpty() && info.url() == m_refused) {
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            m_refused.clear();
        return;
    }
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_loading = true;
        didStartLoad();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_loading = false;
        didFinishLoad();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_loading = false;
        didFailLoad({info.url(), info.errorCode(), info.errorString()});
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        if (m_loading) {
            m_loading = false;
            didFailLoad({info.url(), WebViewError::kCancelled, info.errorString()});
        }
        break;
    }
}
