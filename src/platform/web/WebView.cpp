/*
 * Decides which kind of web view a screen gets and passes load events on to the delegate. A
 * factory set through setFactory wins, then comes the engine's view, and last a view built from
 * the loader's error text.
 */
#include "platform/web/WebView.h"

#include "platform/web/UnavailableWebView.h"
#include "platform/web/WebEngineLoader.h"
#include "platform/web/WebEngineWebView.h"

namespace
{
WebView::Factory& factory()
{
    // Built on first use, so it does not depend on the order in which static objects are set up;
    // it starts empty, which create() reads as no override.
    static WebView::Factory instance;
    return instance;
}
} // namespace

WebView::WebView(QWidget* parent)
    : QWidget(parent)
{
}

WebView* WebView::create(QWidget* parent)
{
    if (factory())
        return factory()(parent);
    if (WebEngineFactory* engine = WebEngineLoader::engine())
        return new WebEngineWebView(engine, parent);
    return new UnavailableWebView(WebEngineLoader::errorString(), parent);
}

void WebView::setFactory(Factory newFactory)
{
    factory() = std::move(newFactory);
}

bool WebView::shouldStartLoad(const QUrl& url, WebViewNavigationType navigationType)
{
    WebViewDelegate* target = delegate();
    // Without a delegate each navigation is allowed.
    return !target || target->webViewShouldStartLoadWithRequestNavigationType(this, url, navigationType);
}

void WebView::didStartLoad()
{
    if (WebViewDelegate* target = delegate())
        target->webViewDidStartLoad(this);
}

void WebView::didFinishLoad()
{
    if (WebViewDelegate* target = delegate())
        target->webViewDidFinishLoad(this);
}

void WebView::didFailLoad(const WebViewError& error)
{
    if (WebViewDelegate* target = delegate())
        target->webViewDidFailLoadWithError(this, error);
}
