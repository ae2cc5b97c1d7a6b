#pragma once

#include "core/settings/WebViewController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIToolbar.h"

#include <QPointer>
#include <QUrl>

// The in-app browser for news pages: the page under its own title, with back, forward and
// reload (stop while loading) in a bar below it.
class WebBrowserViewController : public WebViewController
{
    Q_OBJECT
public:
    explicit WebBrowserViewController(const QUrl& url, QObject* parent = nullptr);

    QUrl url() const { return m_url; }
    UIToolbar* toolbar() const { return m_toolbar; }
    UIButton* backButton() const { return m_backButton; }
    UIButton* forwardButton() const { return m_forwardButton; }
    UIButton* reloadButton() const { return m_reloadButton; }

    void webViewDidStartLoad(WebView* webView) override;
    void webViewDidFinishLoad(WebView* webView) override;
    void webViewDidFailLoadWithError(WebView* webView, const WebViewError& error) override;

protected:
    void viewDidLoad() override;

private:
    void updateButtons();
    void reloadOrStop();

    QUrl m_url;
    QPointer<UIToolbar> m_toolbar;
    QPointer<UIButton> m_backButton;
    QPointer<UIButton> m_forwardButton;
    QPointer<UIButton> m_reloadButton;
};
