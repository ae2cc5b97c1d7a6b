#pragma once

#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

// The overseas web service's page of one order, in a web view of its own. Its owner hears,
// through two actions, when the page opens a map and when the page is back at its first page.
// The page follows its own links on the overseas web host and map links; a tap on a link
// elsewhere opens the outside browser, and nothing else leaves the page.
class UIViewController;

class WebOrderWStepView4 : public QWidget, public WebViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 416;

    explicit WebOrderWStepView4(QWidget* parent = nullptr);
    ~WebOrderWStepView4() override;

    // The first object of the interface file "WebOrderWStepView4", or null.
    static WebOrderWStepView4* instanceFromNib();
    // The order page's address: the common parameters, then the order number, encoded.
    static QUrl orderPageUrl(const QString& orderNumber);

    // The bar of a screen showing the page, while a map page shows: "地图", and back runs
    // backToPage; a map already up changes nothing.
    static void showMapBar(UIViewController* screen, const std::function<void()>& backToPage);
    // The bar on the order page itself: its title, and the standard back button runs back.
    static void showPageBar(UIViewController* screen, const QString& title, const std::function<void()>& back);

    // Loads the order's page; once, after instanceFromNib.
    void generateSubViews(const QString& orderNumber);

    WebView* isWebView() const { return m_isWebView; }
    void setIsWebView(WebView* webView);
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    // Each runs only while the target lives.
    void setIsMap(std::function<void()> isMap) { m_isMap = std::move(isMap); }
    void setIsNoCanGb(std::function<void()> isNoCanGb) { m_isNoCanGb = std::move(isNoCanGb); }

    bool webViewShouldStartLoadWithRequestNavigationType(
        WebView* webView, const QUrl& url, WebViewNavigationType navigationType) override;
    void webViewDidStartLoad(WebView* webView) override;
    void webViewDidFinishLoad(WebView* webView) override;
    void webViewDidFailLoadWithError(WebView* webView, const WebViewError& error) override;

private:
    void perform(const std::function<void()>& action) const;
    void stopOverlayIfHere();

    QPointer<WebView> m_isWebView;
    QPointer<QObject> m_target;
    std::function<void()> m_isMap;
    std::function<void()> m_isNoCanGb;
};
