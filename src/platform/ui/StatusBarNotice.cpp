/*
 * Keeps one current notice, known by its id, and one timer that ends it. Posting renews the id and
 * text, fits the bar to the key window and restarts the timer; the timeout takes the same path as
 * a direct hide. On replacing and hiding, the state changes before the delegate is told.
 */
#include "platform/ui/StatusBarNotice.h"

#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

#include <QMouseEvent>

namespace
{
// The bar itself: black, the text centred in white, a tap anywhere reports to the service.
class NoticeBar : public QWidget
{
public:
    explicit NoticeBar(StatusBarNotice* notice, QWidget* parent)
        : QWidget(parent)
        , m_notice(notice)
    {
        setAttribute(Qt::WA_StyledBackground);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::black);
        setPalette(palette);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Lifting the finger outside the bar cancels the tap.
        if (rect().contains(event->position().toPoint()) && m_notice)
            m_notice->tap();
    }

private:
    QPointer<StatusBarNotice> m_notice;
};
} // namespace

StatusBarNotice::StatusBarNotice()
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &StatusBarNotice::hide);
}

StatusBarNotice* StatusBarNotice::sharedOverlay()
{
    static StatusBarNotice* shared = new StatusBarNotice;
    return shared;
}

void StatusBarNotice::setHidesActivity(bool hides)
{
    // Kept as well as applied, since a bar built later reads it.
    m_hidesActivity = hides;
    if (m_activity)
        m_activity->setVisible(!hides);
}

quint64 StatusBarNotice::postMessage(const QString& text, int durationMs)
{
    const quint64 oldId = m_currentId;
    const QString oldText = m_currentText;
    // Ids count up from 1, which leaves 0 to mean that no notice is showing.
    m_currentId = ++m_lastId;
    m_currentText = text;
    buildViewInKeyWindow();
    if (m_view) {
        m_label->setText(text);
        m_view->show();
        m_view->raise();
    }
    // Starting a running timer restarts it, so the new notice gets its full time. A negative
    // duration counts as 0.
    m_timer.start(qMax(0, durationMs));
    // Copied before the delegate runs: if it posts or hides, m_currentId changes, yet the caller
    // must get the id of its own notice.
    const quint64 id = m_currentId;
    StatusBarNoticeDelegate* target = m_delegate.get();
    if (oldId != 0 && target)
        target->noticeReplaced(this, oldId, oldText, id, text);
    return id;
}

void StatusBarNotice::hide()
{
    m_timer.stop();
    if (m_view)
        m_view->hide();
    // Hiding twice tells the delegate once.
    if (m_currentId == 0)
        return;
    m_currentId = 0;
    m_currentText.clear();
    if (StatusBarNoticeDelegate* target = m_delegate.get())
        target->noticeHidden(this);
}

void StatusBarNotice::tap()
{
    if (m_currentId == 0)
        return;
    if (StatusBarNoticeDelegate* target = m_delegate.get())
        target->noticeTapped(this, m_currentId);
}

void StatusBarNotice::buildViewInKeyWindow()
{
    UIWindow* window = UIWindow::keyWindow();
    // A bar in another window is deleted together with its label and spinner, and the guarded
    // pointers turn null.
    if (m_view && m_view->parentWidget() != window)
        delete m_view;
    if (!window)
        return;
    if (!m_view) {
        m_view = new NoticeBar(this, window);
        m_label = new UILabel(m_view);
        m_label->setFont(UIFont::boldSystemFontOfSize(12));
        m_label->setTextColor(Qt::white);
        m_label->setTextAlignment(UITextAlignmentCenter);
        m_activity = new UIActivityIndicatorView(UIActivityIndicatorView::StyleWhite, m_view);
        m_activity->setVisible(!m_hidesActivity);
    }
    const int width = window->width();
    m_view->setGeometry(0, 0, width, kHeight);
    m_label->setGeometry(24, 0, width - 48, kHeight);
    m_activity->setGeometry(4, 2, kHeight - 4, kHeight - 4);
}
