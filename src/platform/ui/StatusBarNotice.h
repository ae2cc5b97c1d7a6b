#pragma once

#include "platform/base/WeakRef.h"
#include "platform/ui/StatusBarNoticeDelegate.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

// The one-line notice over the status bar: the top 20 points of the key window, one notice
// at a time, each shown for its own time. The service lives for the whole process; its view
// is made again in whichever window is key when a notice is posted.
class StatusBarNotice : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHeight = 20;

    static StatusBarNotice* sharedOverlay();

    StatusBarNoticeDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(StatusBarNoticeDelegate* delegate) { m_delegate = delegate; }
    bool hidesActivity() const { return m_hidesActivity; }
    void setHidesActivity(bool hides);

    // Shows the text for the given time, replacing a notice still on screen; the notice's id.
    quint64 postMessage(const QString& text, int durationMs);
    // Takes the notice away at once, as its time running out does.
    void hide();

    bool isShowing() const { return m_currentId != 0; }
    quint64 currentId() const { return m_currentId; }
    QString currentText() const { return m_currentText; }
    // The notice's view while one has been shown in a living window, else null.
    QWidget* view() const { return m_view; }
    // What a finger on the notice does.
    void tap();

private:
    StatusBarNotice();
    void buildViewInKeyWindow();

    WeakRef<StatusBarNoticeDelegate> m_delegate;
    bool m_hidesActivity = false;
    quint64 m_lastId = 0;
    quint64 m_currentId = 0;
    QString m_currentText;
    QTimer m_timer;
    QPointer<QWidget> m_view;
    QPointer<UILabel> m_label;
    QPointer<UIActivityIndicatorView> m_activity;
};
