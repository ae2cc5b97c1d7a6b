/*
 * Imitates a web view's loading state and history without fetching anything, so the test plays the
 * page's part. Requests and navigations first ask shouldStartLoad(), while an HTML string skips
 * that question. startLoad() then updates the history and reports the start, and the load stays
 * open until finishLoad(), failLoad() or stopLoading() ends it. Each instance also enters itself
 * in a process-wide list, through which tests find the view a screen created.
 */
#include "FakeWebView.h"

#include <QPainter>
#include <QPointer>

namespace
{
QList<QPointer<FakeWebView>>& made()
{
    // A QPointer turns null when its view is destroyed, so dead entries may stay here and
    // instances() skips them.
    static QList<QPointer<FakeWebView>> views;
    return views;
}
} // namespace

FakeWebView::FakeWebView(QWidget* parent)
    : WebView(parent)
{
    made().append(this);
}

void FakeWebView::install()
{
    WebView::setFactory([](QWidget* parent) { return new FakeWebView(parent); });
}

QList<FakeWebView*> FakeWebView::instances()
{
    QList<FakeWebView*> alive;
    for (const QPointer<FakeWebView>& view : made()) {
        if (view)
            alive.append(view);
    }
    return alive;
}

FakeWebView* FakeWebView::last()
{
    const QList<FakeWebView*> alive = instances();
    return alive.isEmpty() ? nullptr : alive.last();
}

void FakeWebView::loadRequest(const QUrl& url)
{
    // Recorded before the question is asked, so a refused request still shows in requestedUrls().
    m_requested.append(url);
    if (shouldStartLoad(url, WebViewNavigationType::Other))
        startLoad(url, true);
}

void FakeWebView::loadHTMLString(const QString& html, const QUrl& baseUrl)
{
    m_html = html;
    startLoad(baseUrl, true);
}

void FakeWebView::stopLoading()
{
    ++m_stops;
    // A stop while idle is counted above but reports no cancellation.
    if (!m_loading)
        return;
    m_loading = false;
    didFailLoad({url(), WebViewError::kCancelled, QStringLiteral("stopped")});
}

void FakeWebView::reload()
{
    if (m_index >= 0 && shouldStartLoad(url(), WebViewNavigationType::Reload))
        startLoad(url(), false);
}

void FakeWebView::goBack()
{
    // The index moves only after consent, so a refusal leaves url() on the current page.
    if (canGoBack() && shouldStartLoad(m_history.at(m_index - 1), WebViewNavigationType::BackForward)) {
        --m_index;
        startLoad(url(), false);
    }
}

void FakeWebView::goForward()
{
    if (canGoForward() && shouldStartLoad(m_history.at(m_index + 1), WebViewNavigationType::BackForward)) {
        ++m_index;
        startLoad(url(), false);
    }
}

void FakeWebView::evaluateJavaScript(const QString& script, ScriptCallback callback)
{
    m_scripts.append(script);
    // Runs before this method returns, so the result must be set beforehand.
    if (callback)
        callback(m_scriptResult);
}

bool FakeWebView::navigate(const QUrl& url, WebViewNavigationType type)
{
    if (!shouldStartLoad(url, type))
        return false;
    startLoad(url, true);
    return true;
}

void FakeWebView::finishLoad()
{
    m_loading = false;
    didFinishLoad();
}

void FakeWebView::failLoad(const QUrl& failingUrl, int code, const QString& description)
{
    // The history is left alone, so url() still gives the page being loaded even when failingUrl
    // names another address.
    m_loading = false;
    didFailLoad({failingUrl, code, description});
}

void FakeWebView::setPageTitle(const QString& title)
{
    m_title = title;
    emit pageTitleChanged(title);
}

void FakeWebView::setContentHeight(qreal height)
{
    m_contentHeight = height;
    emit contentHeightChanged(height);
}

void FakeWebView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(150, 150, 150));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(
        rect().adjusted(10, 10, -10, -10), Qt::AlignTop | Qt::AlignLeft | Qt::TextWrapAnywhere, url().toString());
}

void FakeWebView::startLoad(const QUrl& url, bool addToHistory)
{
    if (addToHistory) {
        // Drops the forward pages: with A, B, C and the index on A, loading D leaves A, D and
        // index 1. On a new view the index is -1, so nothing is kept.
        m_history = m_history.mid(0, m_index + 1);
        m_history.append(url);
        m_index = static_cast<int>(m_history.size()) - 1;
    }
    m_loading = true;
    update();
    didStartLoad();
}
