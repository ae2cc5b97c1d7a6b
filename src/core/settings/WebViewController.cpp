#include "core/settings/WebViewController.h"

#include "core/ui/FailureAlert.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/web/WebView.h"

#include <QVBoxLayout>

namespace
{
const QString kWebViewControllerNibName = QStringLiteral("WebViewController");

// The interface file: a web view filling the page.
QList<QObject*> buildWebPageFile(QObject* owner)
{
    auto* page = new QWidget;
    page->resize(320, 416);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    WebView* webView = WebView::create(page);
    layout->addWidget(webView);
    if (auto* screen = qobject_cast<WebViewController*>(owner))
        screen->setWebView(webView);
    return {page};
}

// The engine writes "http://host" as "http://host/" and hosts in lower case.
bool sameAddress(const QUrl& a, const QUrl& b)
{
    const auto form = QUrl::StripTrailingSlash | QUrl::NormalizePathSegments;
    return a.adjusted(form) == b.adjusted(form);
}
} // namespace

WebViewController::WebViewController(QObject* parent)
    : BaseViewController(kWebViewControllerNibName, parent)
{
    if (!NibRegistry::hasNib(kWebViewControllerNibName))
        NibRegistry::registerNib(kWebViewControllerNibName, buildWebPageFile);
}

WebViewController::~WebViewController()
{
    // A page still loading must not leave the spinner on for good.
    if (m_showsNetworkActivity)
        showNetworkActivity(false);
}

void WebViewController::setWebView(WebView* webView)
{
    m_webView = webView;
    if (webView)
        webView->setDelegate(this);
}

void WebViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    loadUrl();
}

void WebViewController::loadUrl()
{
    if (m_webView && !m_strUrl.isEmpty())
        m_webView->loadRequest(QUrl(m_strUrl));
}

void WebViewController::webViewDidStartLoad(WebView* webView)
{
    Q_UNUSED(webView);
    showNetworkActivity(true);
}

void WebViewController::webViewDidFinishLoad(WebView* webView)
{
    Q_UNUSED(webView);
    showNetworkActivity(false);
}

void WebViewController::webViewDidFailLoadWithError(WebView* webView, const WebViewError& error)
{
    Q_UNUSED(webView);
    showNetworkActivity(false);
    // Pictures and frames of the page may fail on their own; only the page itself is retried.
    // A stopped load failed at nothing.
    if (error.isCancelled() || !sameAddress(error.failingUrl, QUrl(m_strUrl)))
        return;
    FailureAlert::show(RequestFailure::failed(nullptr, QStringLiteral("加载页面失败了，是否重试")),
        {.network = false, .retry = true, .cancel = QStringLiteral("取消")}, this);
}

void WebViewController::showNetworkActivity(bool visible)
{
    m_showsNetworkActivity = visible;
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(visible);
}

void WebViewController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    Q_UNUSED(alertView);
    if (buttonIndex == 1)
        loadUrl();
}
