/*
 * Puts a toolbar under the inherited web page and keeps its buttons in step with what the page can
 * do. viewDidLoad builds the bar and wires the taps, then hands over to the base class. The start,
 * finish and failure callbacks let the base class act first and then call updateButtons, which
 * reads the page's state afresh instead of keeping a copy here.
 */
#include "core/web/WebBrowserViewController.h"

#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIToolbar.h"
#include "platform/web/WebView.h"

#include <QLayout>

WebBrowserViewController::WebBrowserViewController(const QUrl& url, QObject* parent)
    : WebViewController(parent)
    , m_url(url)
{
    setStrUrl(url.toString());
    // Until the page names itself, its host says where it leads.
    ViewControllerExt::setTitle(this, url.host());
}

void WebBrowserViewController::viewDidLoad()
{
    m_toolbar = new UIToolbar(view());
    m_toolbar->setFixedHeight(44);
    m_backButton = m_toolbar->addItemWithTitle(QStringLiteral("后退"), UIToolbar::ItemStylePlain);
    m_toolbar->addFlexibleSpace();
    m_forwardButton = m_toolbar->addItemWithTitle(QStringLiteral("前进"), UIToolbar::ItemStylePlain);
    m_toolbar->addFlexibleSpace();
    m_reloadButton = m_toolbar->addItemWithTitle(QStringLiteral("刷新"), UIToolbar::ItemStylePlain);
    if (QLayout* layout = view()->layout())
        layout->addWidget(m_toolbar);
    // The page is looked up at each tap rather than captured now, so a tap while there is no page
    // does nothing.
    const auto stepOnTap = [this](UIButton* button, void (WebView::*step)()) {
        button->addTarget(
            this,
            [this, step](UIControl*) {
                if (WebView* page = webView())
                    (page->*step)();
            },
            UIControl::TouchUpInside);
    };
    stepOnTap(m_backButton, &WebView::goBack);
    stepOnTap(m_forwardButton, &WebView::goForward);
    m_reloadButton->addTarget(
        this, [this](UIControl*) { reloadOrStop(); }, UIControl::TouchUpInside);
    if (WebView* page = webView()) {
        connect(page, &WebView::pageTitleChanged, this, [this](const QString& title) {
            if (!title.isEmpty())
                ViewControllerExt::setTitle(this, title);
        });
    }
    // updateButtons uses the three buttons without a null check, so they must exist before a load
    // callback can arrive. That is why the base class's viewDidLoad runs last.
    updateButtons();
    WebViewController::viewDidLoad();
}

void WebBrowserViewController::reloadOrStop()
{
    WebView* page = webView();
    if (!page)
        return;
    // One button, three cases: a running load is stopped, a page with no address yet gets its
    // first load through loadUrl, and a page with an address is reloaded.
    if (page->isLoading())
        page->stopLoading();
    else if (page->url().isEmpty())
        loadUrl();
    else
        page->reload();
}

void WebBrowserViewController::updateButtons()
{
    WebView* page = webView();
    // Without a page, back and forward are disabled and the third button reads "刷新".
    m_backButton->setEnabled(page && page->canGoBack());
    m_forwardButton->setEnabled(page && page->canGoForward());
    m_reloadButton->setTitle(
        page && page->isLoading() ? QStringLiteral("停止") : QStringLiteral("刷新"), UIControlStateNormal);
}

void WebBrowserViewController::webViewDidStartLoad(WebView* webView)
{
    WebViewController::webViewDidStartLoad(webView);
    updateButtons();
}

void WebBrowserViewController::webViewDidFinishLoad(WebView* webView)
{
    WebViewController::webViewDidFinishLoad(webView);
    updateButtons();
}

void WebBrowserViewController::webViewDidFailLoadWithError(WebView* webView, const WebViewError& error)
{
    WebViewController::webViewDidFailLoadWithError(webView, error);
    updateButtons();
}
