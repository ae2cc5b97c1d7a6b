#pragma once

#include "platform/web/WebView.h"

class QWebEngineLoadingInfo;
class QWebEngineView;
class WebEnginePage;

// The web view on Qt WebEngine. Only main-frame loads of addresses the engine shows itself
// are reported as loads; a refused or handed-on link of another scheme reports nothing.
class WebEngineWebView : public WebView
{
    Q_OBJECT
public:
    explicit WebEngineWebView(QWidget* parent = nullptr);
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
    void loadingChanged(const QWebEngineLoadingInfo& info);

    QWebEngineView* m_view = nullptr;
    WebEnginePage* m_page = nullptr;
    bool m_loading = false;
    // The last main-frame address refused: the engine still reports it starting and ending.
    QUrl m_refused;
};
