#pragma once

#include "platform/web/WebViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class UINavigationController;
class UIViewController;
class WebView;

// The script bridge of the service's promotion pages: their "movanta" object, and the launch
// links it makes, which open a flow by business number on the navigation stack of the screen
// that shows the page. Only pages of the service's own origins get it: a host of its settings,
// over the scheme and on the port its setting names.
class PromotionBridge : public QObject, public WebViewDelegate
{
    Q_OBJECT
public:
    // host: the screen whose navigation stack receives the flows.
    explicit PromotionBridge(UIViewController* host, QObject* parent = nullptr);

    // Makes a bridge the web view's delegate for as long as the view lives.
    static void attach(WebView* webView, UIViewController* host);

    // The script that gives the page its "movanta" object.
    static QString script();
    // True when the address's origin (scheme, host, port) is that of one of the service's own
    // servers as its setting names it.
    static bool isServicePage(const QUrl& url);
    // Pushes the flow of a business number; unknown numbers open nothing. False when nothing
    // was pushed.
    static bool launch(int flag, UINavigationController* navigation);

    // Handles a bridge link (launching its flow when the page is the service's own): false for
    // every bridge link, which is never loaded; true for any other address.
    bool webViewShouldStartLoadWithRequestNavigationType(
        WebView* webView, const QUrl& url, WebViewNavigationType navigationType) override;
    void webViewDidFinishLoad(WebView* webView) override;

    // Handles a bridge link from webView's page; false when url is none.
    static bool handleLink(WebView* webView, const QUrl& url, const std::function<void(int)>& launchFlow);
    // Gives a loaded page of the service its "movanta" object.
    static void giveBridge(WebView* webView);

private:
    QPointer<UIViewController> m_host;
};
