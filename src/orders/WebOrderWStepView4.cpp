/*
 * Builds a page widget around one web view, loads an order's address into it and answers the web
 * view's delegate calls. The nib builder hands the web view to setIsWebView, which makes the page
 * its delegate, so this has to come before generateSubViews starts a load. From then on each
 * navigation is judged by its link kind, the shared overlay follows the load, and perform runs the
 * owner's actions. The two bar functions are static and touch only the screen they are given.
 */
#include "orders/WebOrderWStepView4.h"

#include "core/foundation/StringExt.h"
#include "core/model/RequestAssist.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/models/OrderPageLink.h"
#include "platform/base/AppConfig.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"
#include "platform/web/WebView.h"

#include <QVBoxLayout>

namespace
{
const QString kWebOrderWStepView4NibName = QStringLiteral("WebOrderWStepView4");

// The interface file: a web view filling the view.
QList<QObject*> buildOrderPageFile(QObject*)
{
    auto* page = new WebOrderWStepView4;
    page->resize(WebOrderWStepView4::kWidth, WebOrderWStepView4::kHeight);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    WebView* webView = WebView::create(page);
    layout->addWidget(webView);
    page->setIsWebView(webView);
    return {page};
}

} // namespace

WebOrderWStepView4::WebOrderWStepView4(QWidget* parent)
    : QWidget(parent)
{
}

WebOrderWStepView4::~WebOrderWStepView4()
{
    // The web view goes after this object has stopped being its delegate.
    if (m_isWebView)
        m_isWebView->setDelegate(nullptr);
    // The shared overlay outlives the view; another screen's use of it is left alone.
    stopOverlayIfHere();
}

WebOrderWStepView4* WebOrderWStepView4::instanceFromNib()
{
    // The builder is registered on first use only; later calls find the name already there. The
    // cast gives null if the first object is missing or of another type.
    if (!NibRegistry::hasNib(kWebOrderWStepView4NibName))
        NibRegistry::registerNib(kWebOrderWStepView4NibName, buildOrderPageFile);
    return qobject_cast<WebOrderWStepView4*>(NibRegistry::firstObject(kWebOrderWStepView4NibName));
}

QUrl WebOrderWStepView4::orderPageUrl(const QString& orderNumber)
{
    // The page carries the customer's order over TLS, as the order lists do.
    const QString page = RequestAssist::appendString(RequestAssist::defaultURLParameter(),
        AppConfig::host(QStringLiteral("overseasSecure")) + QStringLiteral("/m/order.php"));
    // The order number joins with "&", which relies on the common parameters having already begun
    // the query. Encoding keeps a "&" or "#" in the number from cutting the query short.
    return QUrl(page + QStringLiteral("&order_id=") + StringExt::encodeString(orderNumber));
}

void WebOrderWStepView4::showMapBar(UIViewController* screen, const std::function<void()>& backToPage)
{
    const QString mapTitle = QStringLiteral("地图");
    // The title doubles as the record that the map bar is up, so moving from one map page to the
    // next does not install the back action again. showPageBar ends that state by setting another
    // title.
    if (!screen || screen->title() == mapTitle)
        return;
    ViewControllerExt::setTitle(screen, mapTitle);
    ViewControllerExt::navBackButtonWithTitle(screen, QStringLiteral("返回"));
    // The lambda holds its own copy of the action, since the reference may be gone by the time of
    // the tap. The action is run unchecked, so it must not be empty.
    ViewControllerExt::changeNavBackButtonTarget(
        screen, screen, [backToPage](UIControl*) { backToPage(); }, UIControl::TouchUpInside);
}

void WebOrderWStepView4::showPageBar(UIViewController* screen, const QString& title, const std::function<void()>& back)
{
    if (!screen)
        return;
    ViewControllerExt::setTitle(screen, title);
    ViewControllerExt::navBackButton(screen);
    ViewControllerExt::changeNavBackButtonTarget(
        screen, screen, [back](UIControl*) { back(); }, UIControl::TouchUpInside);
}

void WebOrderWStepView4::generateSubViews(const QString& orderNumber)
{
    if (m_isWebView)
        m_isWebView->loadRequest(orderPageUrl(orderNumber));
}

void WebOrderWStepView4::setIsWebView(WebView* webView)
{
    m_isWebView = webView;
    if (webView)
        webView->setDelegate(this);
}

bool WebOrderWStepView4::webViewShouldStartLoadWithRequestNavigationType(
    WebView* webView, const QUrl& url, WebViewNavigationType navigationType)
{
    Q_UNUSED(webView);
    const OrderPageLink::Kind kind = OrderPageLink::kindOf(url);
    // The owner hears of the map before the verdict below, so its bar can change before the map
    // page loads.
    if (kind == OrderPageLink::Kind::MapPage)
        perform(m_isMap);
    if (OrderPageLink::staysInPage(kind))
        return true;
    // Another site is the user's to visit, in the browser, and only by a tap of their own.
    if (kind == OrderPageLink::Kind::OutsidePage && navigationType == WebViewNavigationType::LinkClicked)
        UrlOpener::openURL(url);
    // A redirect or script leading to an outside page ends here too: it is neither loaded nor
    // passed to the browser.
    return false;
}

void WebOrderWStepView4::webViewDidStartLoad(WebView* webView)
{
    Q_UNUSED(webView);
    IndicatorView::startSharedInView(this, QStringLiteral("正在加载，请稍候..."));
}

void WebOrderWStepView4::webViewDidFinishLoad(WebView* webView)
{
    IndicatorView::stopShared();
    // With no history behind it, the page is the first one, so this also runs after the very first
    // load.
    if (!webView->canGoBack())
        perform(m_isNoCanGb);
}

void WebOrderWStepView4::webViewDidFailLoadWithError(WebView* webView, const WebViewError& error)
{
    // A load stopped for a newer one failed at nothing, and the newer one still shows the overlay.
    if (error.isCancelled()) {
        // If a tap on B interrupts A, A reports cancelled while B is loading and the overlay
        // stays. If nothing is loading, no later finish would remove it.
        if (!webView->isLoading())
            stopOverlayIfHere();
        return;
    }
    IndicatorView::stopShared();
    (new UIAlertView(QStringLiteral("加载失败"), error.description, nullptr, QStringLiteral("好")))->show();
}

void WebOrderWStepView4::perform(const std::function<void()>& action) const
{
    // The target is a guarded pointer that turns null when the owner is destroyed, so an action
    // that captured the owner is not run after that.
    if (m_target && action)
        action();
}

void WebOrderWStepView4::stopOverlayIfHere()
{
    IndicatorView* shared = IndicatorView::sharedIndicatorView();
    if (shared->parentWidget() == this)
        IndicatorView::stopShared();
}
