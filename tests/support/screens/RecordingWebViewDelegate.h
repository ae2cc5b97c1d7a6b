#pragma once

#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

#include <QStringList>

#include <functional>

// Writes down what a web view tells its delegate, one line per call, and answers
// navigations with a rule the test sets (all go ahead by default).
class RecordingWebViewDelegate : public WebViewDelegate
{
public:
    std::function<bool(const QUrl&)> allow = [](const QUrl&) { return true; };
    QStringList events;
    QList<WebViewError> errors;

    bool webViewShouldStartLoadWithRequestNavigationType(WebView*, const QUrl& url, WebViewNavigationType) override
    {
        events.append(QStringLiteral("should ") + url.toString());
        return allow(url);
    }
    void webViewDidStartLoad(WebView*) override { events.append(QStringLiteral("start")); }
    void webViewDidFinishLoad(WebView*) override { events.append(QStringLiteral("finish")); }
    void webViewDidFailLoadWithError(WebView*, const WebViewError& error) override
    {
        events.append(QStringLiteral("fail"));
        errors.append(error);
    }
};
