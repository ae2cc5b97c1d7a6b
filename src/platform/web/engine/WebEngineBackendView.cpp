/*
 * Drives one QWebEngineView and its page on behalf of a web view, turning Qt's signals and enums
 * into the backend's own handlers and types. Commands and queries act on the page directly.
 * Navigation questions take the page's handler and need an answer at once, while load, height and
 * title reports arrive as signals. All of them end in m_handlers, where an empty entry means that
 * nobody listens.
 */
#include "platform/web/engine/WebEngineBackendView.h"

#include "platform/web/engine/WebEnginePage.h"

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
    // Typed addresses and redirects end up here as Other. FormResubmitted is not produced by this
    // mapping.
    default:
        return WebViewNavigationType::Other;
    }
}

WebEngineBackend::LoadStatus loadStatusOf(QWebEngineLoadingInfo::LoadStatus status)
{
    switch (status) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        return WebEngineBackend::LoadStatus::Started;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        return WebEngineBackend::LoadStatus::Succeeded;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        return WebEngineBackend::LoadStatus::Failed;
    // Leaves the switch for the return below, so a status outside the four listed would also be
    // reported as Stopped.
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        break;
    }
    return WebEngineBackend::LoadStatus::Stopped;
}
} // namespace

WebEngineBackendView::WebEngineBackendView(QWidget* parent, const QList<QSslCertificate>& trustedCertificates)
    : QWidget(parent)
    , m_view(new QWebEngineView(this))
    , m_page(new WebEnginePage(m_view))
{
    // The certificates are in place before the page joins the view, and so before a load can raise
    // a certificate error that needs them.
    m_page->setTrustedCertificates(trustedCertificates);
    m_view->setPage(m_page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_page->setNavigationHandler([this](const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        // With no handler set the navigation is accepted here; the page still refuses schemes that
        // are not web ones.
        return !m_handlers.navigation || m_handlers.navigation(url, navigationTypeOf(type), isMainFrame);
    });
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebEngineBackendView::loadingChanged);
    connect(m_page, &QWebEnginePage::contentsSizeChanged, this, [this](const QSizeF& size) {
        if (m_handlers.contentHeight)
            m_handlers.contentHeight(size.height());
    });
    connect(m_page, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
        if (m_handlers.title)
            m_handlers.title(title);
    });
}

WebEngineBackendView::~WebEngineBackendView()
{
    // The page may still answer a navigation while the view goes; nobody is left to ask.
    m_page->setNavigationHandler({});
    // The view and its page are children, deleted by the QWidget base destructor when m_handlers
    // is already destroyed. A height or title signal sent at that moment would otherwise run a
    // lambda that reads the dead member.
    disconnect(m_page, nullptr, this, nullptr);
}

void WebEngineBackendView::setHandlers(Handlers handlers)
{
    // Replaces the whole set at once, so a handler left out of the new set stops being called;
    // passing {} silences them all.
    m_handlers = std::move(handlers);
}

void WebEngineBackendView::load(const QUrl& url)
{
    m_page->load(url);
}

void WebEngineBackendView::setHtml(const QString& html, const QUrl& baseUrl)
{
    m_page->setHtml(html, baseUrl);
}

void WebEngineBackendView::stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

void WebEngineBackendView::reload()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

void WebEngineBackendView::back()
{
    m_page->triggerAction(QWebEnginePage::Back);
}

void WebEngineBackendView::forward()
{
    m_page->triggerAction(QWebEnginePage::Forward);
}

bool WebEngineBackendView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

bool WebEngineBackendView::canGoForward() const
{
    return m_page->history()->canGoForward();
}

QUrl WebEngineBackendView::url() const
{
    return m_page->url();
}

QString WebEngineBackendView::title() const
{
    return m_page->title();
}

qreal WebEngineBackendView::contentHeight() const
{
    return m_page->contentsSize().height();
}

void WebEngineBackendView::runJavaScript(const QString& script, std::function<void(const QVariant& result)> callback)
{
    // Without a callback the script is run with no result requested, which also keeps the lambda
    // below from calling an empty function.
    if (!callback) {
        m_page->runJavaScript(script);
        return;
    }
    // The result may come after this view is gone.
    QPointer<WebEngineBackendView> self(this);
    m_page->runJavaScript(script, [self, callback](const QVariant& result) {
        if (self)
            callback(result);
    });
}

void WebEngineBackendView::loadingChanged(const QWebEngineLoadingInfo& info)
{
    // The engine's code and text go up unchanged, even for a stopped load; WebEngineWebView puts
    // its own cancel code in place there.
    if (m_handlers.loading)
        m_handlers.loading(info.url(), loadStatusOf(info.status()), info.errorCode(), info.errorString());
}
