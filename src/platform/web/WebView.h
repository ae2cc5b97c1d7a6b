#pragma once

#include "platform/base/WeakRef.h"
#include "platform/web/WebViewDelegate.h"

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

// A web page view with script evaluation and navigation interception. Screens make one
// with create(), which gives the engine's view (loading the engine on first use; a view
// whose every load fails when it cannot) unless a test has put in a factory of its own;
// every load and navigation reaches the delegate on the UI thread.
class WebView : public QWidget
{
    Q_OBJECT
public:
    using Factory = std::function<WebView*(QWidget* parent)>;
    using ScriptCallback = std::function<void(const QVariant& result)>;

    explicit WebView(QWidget* parent = nullptr);

    static WebView* create(QWidget* parent = nullptr);
    // An empty factory brings back the engine's view.
    static void setFactory(Factory factory);

    WebViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WebViewDelegate* delegate) { m_delegate = delegate; }

    // A plain GET of the address.
    virtual void loadRequest(const QUrl& url) = 0;
    // Relative links of the text resolve against the base address.
    virtual void loadHTMLString(const QString& html, const QUrl& baseUrl) = 0;
    virtual void stopLoading() = 0;
    virtual void reload() = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual bool isLoading() const = 0;
    // The top-level page's address.
    virtual QUrl url() const = 0;
    // The document's title, or its address when it has none.
    virtual QString pageTitle() const = 0;
    // Runs the script in the page; the callback, when given, gets its result later.
    virtual void evaluateJavaScript(const QString& script, ScriptCallback callback = {}) = 0;
    // The height of the page's content, in points.
    virtual qreal contentHeight() const = 0;

signals:
    void contentHeightChanged(qreal height);
    void pageTitleChanged(const QString& title);

protected:
    // Implementations report through these, which tell the delegate when there is one.
    bool shouldStartLoad(const QUrl& url, WebViewNavigationType navigationType);
    void didStartLoad();
    void didFinishLoad();
    void didFailLoad(const WebViewError& error);

private:
    WeakRef<WebViewDelegate> m_delegate;
};
