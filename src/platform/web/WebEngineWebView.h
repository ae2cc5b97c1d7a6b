#pragma once

#include "platform/web/WebEngineBackend.h"
#include "platform/web/WebView.h"

class WebEngineFactory;

// The web view on Qt WebEngine, whose engine view comes from the engine plugin. Only
// main-frame loads of addresses the engine shows itself are reported as loads; a refused
// or handed-on link of another scheme reports nothing.
class WebEngineWebView : public WebView
{
    Q_OBJECT
public:
    WebEngineWebView(WebEngineFactory* engine, QWidget* parent = nullptr);
    ~WebEngineWebView() override;

    void loadRequest(const QUrl& url) override;
    void loadHTMLString(const QString& html, const QUrl& baseUrl) override;
    void stopLoading() override;
    void reload() override;
    void goBack() override;
    void goForward() override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    bool isLoading() const override { return m_loading; }
    QUrl url() const override;
    QString pageTitle() const override;
    void evaluateJavaScript(const QString& script, ScriptCallback callback = {}) override;
    qreal contentHeight() const override;

private:
    bool navigationRequested(const QUrl& url, WebViewNavigationType type, bool isMainFrame);
    void loadingChanged(const QUrl& url, WebEngineBackend::LoadStatus status, int errorCode, const QString& errorText);

    WebEngineBackend* m_backend = nullptr;
    bool m_loading = false;
    // The last main-frame address refused: the engine still reports it starting and ending.
    QUrl m_refused;
};
