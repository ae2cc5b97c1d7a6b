#include "core/promotion/AdvertisingWebViewController.h"

#include "core/flow/FlowRouter.h"
#include "core/promotion/models/BridgeLink.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UINavigationController.h"
#include "platform/web/WebView.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace
{
// The servers of the service itself; outside hosts (the map web services) are not among them.
const char* const kServices[] = {"interface", "orders", "account", "chauffeur", "overseas", "overseasSecure", "pay",
    "statistics", "picture", "website"};
} // namespace

AdvertisingWebViewController::AdvertisingWebViewController(QObject* parent)
    : WebViewController(parent)
{
}

QString AdvertisingWebViewController::bridgeScript()
{
    // The data argument is part of the page's interface but carries nothing the app uses.
    const QString definition = QStringLiteral("var movanta = {onRedirect: function(flag, data) {"
                                              " window.location.href = '%1://%2:' + flag; return false; }};")
                                   .arg(QLatin1String(BridgeLink::kScheme), BridgeLink::launchCommand());
    return QStringLiteral("(function() { var script = document.createElement('script');"
                          " script.type = 'text/javascript'; script.text = \"%1\";"
                          " (document.body || document.documentElement).appendChild(script); })();")
        .arg(definition);
}

bool AdvertisingWebViewController::isServicePage(const QUrl& url)
{
    const QString host = url.host();
    if (host.isEmpty())
        return false;
    for (const char* service : kServices) {
        if (QUrl(AppConfig::host(QLatin1String(service))).host().compare(host, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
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
    // Pages of other hosts, reached by a link of the service's page, get no bridge.
    if (isServicePage(webView->url()))
        webView->evaluateJavaScript(bridgeScript());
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
    if (!BridgeLink::isBridgeLink(url))
        return true;
    if (webView->isLoading())
        webView->stopLoading();
    // A bridge link only counts from the service's own page; from any other it is dropped.
    if (!isServicePage(webView->url()))
        return false;
    if (const std::optional<int> flag = BridgeLink::launchFlag(url))
        launchBusinessWithFlag(*flag);
    return false;
}

void AdvertisingWebViewController::launchBusinessWithFlag(int flag)
{
    static const int kBusinesses[] = {FlowRouter::kSelfDriveInquiry, FlowRouter::kDailyChauffeur,
        FlowRouter::kAirportPickUp, FlowRouter::kAirportDropOff, FlowRouter::kWeddingCar, FlowRouter::kOverseasInquiry};
    if (std::find(std::begin(kBusinesses), std::end(kBusinesses), flag) == std::end(kBusinesses))
        return;
    UIViewController* flow = FlowRouter::shared().makeFlow(flag);
    if (!flow)
        return;
    // The title comes back when the page is shown again.
    ViewControllerExt::setTitle(this, QString());
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(flow, true);
    else
        delete flow;
}
