#pragma once

#include "platform/base/Trackable.h"
#include "platform/web/WebViewError.h"
#include "platform/web/WebViewNavigationType.h"

#include <QUrl>
#include <QtGlobal>

class WebView;

// Told about the loads of a web view, and asked before each navigation.
class WebViewDelegate : public virtual Trackable
{
public:
    virtual ~WebViewDelegate() = default;

    // False refuses the navigation; the page shown stays.
    virtual bool webViewShouldStartLoadWithRequestNavigationType(
        WebView* webView, const QUrl& url, WebViewNavigationType navigationType)
    {
        Q_UNUSED(webView);
        Q_UNUSED(url);
        Q_UNUSED(navigationType);
        return true;
    }
    virtual void webViewDidStartLoad(WebView* webView) { Q_UNUSED(webView); }
    virtual void webViewDidFinishLoad(WebView* webView) { Q_UNUSED(webView); }
    virtual void webViewDidFailLoadWithError(WebView* webView, const WebViewError& error)
    {
        Q_UNUSED(webView);
        Q_UNUSED(error);
    }
};
