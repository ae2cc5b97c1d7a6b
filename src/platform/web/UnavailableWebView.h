#pragma once

#include "platform/web/WebView.h"

// The web view made when the engine cannot be loaded: every load starts and then fails
// with the reason, so that the screens offer their retry; it shows nothing.
class UnavailableWebView : public WebView
{
    Q_OBJECT
public:
    explicit UnavailableWebView(const QString& reason, QWidget* parent = nullptr);

    void loadRequest(const QUrl& url) override;
    void loadHTMLString(const QString& html, const QUrl& baseUrl) override;
    void stopLoading() override;
    void reload() override;
    void goBack() override { }
    void goForward() override { }
    bool canGoBack() const override { return false; }
    bool canGoForward() const override { return false; }
    bool isLoading() const override { return m_loading; }
    QUrl url() const override { return m_url; }
    QString pageTitle() const override { return QString(); }
    void evaluateJavaScript(const QString& script, ScriptCallback callback = {}) override;
    qreal contentHeight() const override { return 0; }

private:
    void startFailingLoad(const QUrl& url);

    QString m_reason;
    QUrl m_url;
    bool m_loading = false;
    // Tells the queued failure of a load from that of a newer one.
    int m_generation = 0;
};
