/*
 * Shows a web page with the shared loading indicator and lets the page's bridge links open flows
 * of the app. A finished load goes to PromotionBridge::giveBridge, which runs the script on
 * service pages; a link that script makes comes back through the should-start hook and ends in
 * launchBusinessWithFlag. Finishing, failing and leaving the page each stop the indicator.
 */
#include "core/promotion/AdvertisingWebViewController.h"

#include "core/promotion/PromotionBridge.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/web/WebView.h"

AdvertisingWebViewController::AdvertisingWebViewController(QObject* parent)
    : WebViewController(parent)
{
}

void AdvertisingWebViewController::viewWillAppear(bool animated)
{
    WebViewController::viewWillAppear(animated);
    ViewControllerExt::setTitle(this, m_webTitle);
}

void AdvertisingWebViewController::viewWillDisappear(bool animated)
{
    WebViewController::viewWillDisappear(animated);
    IndicatorView::stopShared();
}

void AdvertisingWebViewController::webViewDidStartLoad(WebView* webView)
{
    Q_UNUSED(webView);
    IndicatorView::startSharedInView(view(), QStringLiteral("正在加载，请稍候..."));
}

void AdvertisingWebViewController::webViewDidFinishLoad(WebView* webView)
{
    IndicatorView::stopShared();
    PromotionBridge::giveBridge(webView);
}

void AdvertisingWebViewController::webViewDidFailLoadWithError(WebView* webView, const WebViewError& error)
{
    IndicatorView::stopShared();
    WebViewController::webViewDidFailLoadWithError(webView, error);
}

bool AdvertisingWebViewController::webViewShouldStartLoadWithRequestNavigationType(
    WebView* webView, const QUrl& url, WebViewNavigationType navigationType)
{
    Q_UNUSED(navigationType);
    // handleLink answers true for a bridge link even when it launches nothing, so the negation
    // keeps such an address from loading.
    return !PromotionBridge::handleLink(webView, url, [this](int flag) { launchBusinessWithFlag(flag); });
}

void AdvertisingWebViewController::launchBusinessWithFlag(int flag)
{
    // The title comes back when the page is shown again.
    const QString title = this->title();
    ViewControllerExt::setTitle(this, QString());
    // When nothing was pushed the page stays in front and no viewWillAppear follows to set the
    // title.
    if (!PromotionBridge::launch(flag, navigationController()))
        ViewControllerExt::setTitle(this, title);
}
