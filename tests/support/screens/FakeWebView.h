#pragma once

#include "platform/web/WebView.h"

#include <QList>
#include <QStringList>

// A web view that loads nothing: tests drive its loads and navigations by hand and read
// what the screen asked of it.
class FakeWebView : public WebView
{
    Q_OBJECT
public:
    explicit FakeWebView(QWidget* parent = nullptr);

    // Makes every later WebView::create() a fake, for the life of the test process unless
    // undone with WebView::setFactory({}).
    static void install();
    // The fakes made so far and still alive, newest last.
    static QList<FakeWebView*> instances();
    static FakeWebView* last();

    void loadRequest(const QUrl& url) override;
    void loadHTMLString(const QString& html, const QUrl& baseUrl) override;
    void stopLoading() override;
    void reload() override;
    void goBack() override;
    void goForward() override;
    bool canGoBack() const override { return m_index > 0; }
    bool canGoForward() const override { return m_index + 1 < m_history.size(); }
    bool isLoading() const override { return m_loading; }
    QUrl url() const override { return m_history.value(m_index); }
    QString pageTitle() const override { return m_title; }
    void evaluateJavaScript(const QString& script, ScriptCallback callback = {}) override;
    qreal contentHeight() const override { return m_contentHeight; }

    // What a page does: a navigation the delegate may refuse (true when it went ahead and
    // its load started), and the end of the running load.
    bool navigate(const QUrl& url, WebViewNavigationType type = WebViewNavigationType::LinkClicked);
    void finishLoad();
    void failLoad(const QUrl& failingUrl, int code = -1004, const QString& description = QString());
    void setPageTitle(const QString& title);
    void setContentHeight(qreal height);
    // The next script's result handed to its callback.
    void setScriptResult(const QVariant& result) { m_scriptResult = result; }

    QList<QUrl> requestedUrls() const { return m_requested; }
    QString loadedHtml() const { return m_html; }
    QStringList scripts() const { return m_scripts; }
    int stopCount() const { return m_stops; }

protected:
    // Pictures of screens show the address the page would have.
    void paintEvent(QPaintEvent* event) override;

private:
    void startLoad(const QUrl& url, bool addToHistory);

    QList<QUrl> m_history;
    int m_index = -1;
    QList<QUrl> m_requested;
    QString m_html;
    QStringList m_scripts;
    QString m_title;
    QVariant m_scriptResult;
    qreal m_contentHeight = 0;
    bool m_loading = false;
    int m_stops = 0;
};
