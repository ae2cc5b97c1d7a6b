#pragma once

#include "core/ui/BaseViewController.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

#include <QPointer>
#include <QString>

// One web page; the opener sets the address and the title. A failure of the page's own
// address offers a retry.
class WebViewController : public BaseViewController, public WebViewDelegate, public UIAlertViewDelegate
{
    Q_OBJECT
public:
    // Whatever class makes it, the screen's interface file is "WebViewController".
    explicit WebViewController(QObject* parent = nullptr);
    ~WebViewController() override;

    QString strUrl() const { return m_strUrl; }
    void setStrUrl(const QString& strUrl) { m_strUrl = strUrl; }
    // The interface file's outlet.
    WebView* webView() const { return m_webView; }
    void setWebView(WebView* webView);

    void loadUrl();

    void webViewDidStartLoad(WebView* webView) override;
    void webViewDidFinishLoad(WebView* webView) override;
    void webViewDidFailLoadWithError(WebView* webView, const WebViewError& error) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;

private:
    void showNetworkActivity(bool visible);

    QString m_strUrl;
    bool m_showsNetworkActivity = false;
    QPointer<WebView> m_webView;
};
