#pragma once

#include "core/promotion/PromotionBridge.h"
#include "core/settings/WebViewController.h"

// The page behind a carousel picture; its script bridge opens the flows by business number.
// Only pages of the service's own hosts get the bridge.
class AdvertisingWebViewController : public WebViewController
{
    Q_OBJECT
public:
    explicit AdvertisingWebViewController(QObject* parent = nullptr);

    QString webTitle() const { return m_webTitle; }
    void setWebTitle(const QString& webTitle) { m_webTitle = webTitle; }

    // Pushes the flow of a business number; unknown numbers open nothing.
    void launchBusinessWithFlag(int flag);

    // The script that gives the page its "movanta" object.
    static QString bridgeScript() { return PromotionBridge::script(); }

    bool webViewShouldStartLoadWithRequestNavigationType(
        WebView* webView, const QUrl& url, WebViewNavigationType navigationType) override;
    void webViewDidStartLoad(WebView* webView) override;
    void webViewDidFinishLoad(WebView* webView) override;
    void webViewDidFailLoadWithError(WebView* webView, const WebViewError& error) override;

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    QString m_webTitle;
};
