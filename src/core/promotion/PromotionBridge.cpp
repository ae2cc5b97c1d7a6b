#include "core/promotion/PromotionBridge.h"

#include "core/flow/FlowRouter.h"
#include "core/promotion/models/BridgeLink.h"
#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "platform/web/WebView.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace
{
// The servers of the service itself; outside hosts (the map web services) are not among them.
const char* const kPromotionBridgeServices[] = {"interface", "orders", "account", "chauffeur", "overseas",
    "overseasSecure", "pay", "statistics", "picture", "website"};
} // namespace

PromotionBridge::PromotionBridge(UIViewController* host, QObject* parent)
    : QObject(parent)
    , m_host(host)
{
}

void PromotionBridge::attach(WebView* webView, UIViewController* host)
{
    if (!webView)
        return;
    auto* bridge = new PromotionBridge(host, webView);
    webView->setDelegate(bridge);
}

QString PromotionBridge::script()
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

bool PromotionBridge::isServicePage(const QUrl& url)
{
    // The whole origin counts, scheme and port too: a page of a service's host over another
    // scheme or on another port is not what its setting names, and could be anyone's.
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return web
        && std::any_of(
            std::begin(kPromotionBridgeServices), std::end(kPromotionBridgeServices), [&url](const char* service) {
                return HttpRequest::sameOrigin(url, QUrl(AppConfig::host(QLatin1String(service))));
            });
}

bool PromotionBridge::launch(int flag, UINavigationController* navigation)
{
    static const int kBusinesses[] = {FlowRouter::kSelfDriveInquiry, FlowRouter::kDailyChauffeur,
        FlowRouter::kAirportPickUp, FlowRouter::kAirportDropOff, FlowRouter::kWeddingCar, FlowRouter::kOverseasInquiry};
    if (!navigation || std::find(std::begin(kBusinesses), std::end(kBusinesses), flag) == std::end(kBusinesses))
        return false;
    UIViewController* flow = FlowRouter::shared().makeFlow(flag);
    if (!flow)
        return false;
    navigation->pushViewController(flow, true);
    return true;
}

bool PromotionBridge::handleLink(WebView* webView, const QUrl& url, const std::function<void(int)>& launchFlow)
{
    if (!BridgeLink::isBridgeLink(url))
        return false;
    if (webView->isLoading())
        webView->stopLoading();
    // A bridge link only counts from the service's own page; from any other it is dropped.
    if (!isServicePage(webView->url()))
        return true;
    if (const std::optional<int> flag = BridgeLink::launchFlag(url))
        launchFlow(*flag);
    return true;
}

void PromotionBridge::giveBridge(WebView* webView)
{
    // Pages of other hosts, reached by a link of the service's page, get no bridge.
    if (isServicePage(webView->url()))
        webView->evaluateJavaScript(script());
}

bool PromotionBridge::webViewShouldStartLoadWithRequestNavigationType(
    WebView* webView, const QUrl& url, WebViewNavigationType navigationType)
{
    Q_UNUSED(navigationType);
    return !handleLink(webView, url, [this](int flag) {
        if (m_host)
            launch(flag, m_host->navigationController());
    });
}

void PromotionBridge::webViewDidFinishLoad(WebView* webView)
{
    giveBridge(webView);
}
