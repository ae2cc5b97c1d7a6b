#pragma once

#include "platform/ui/UIButton.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

// The countdown of a code's resend button: started, the button is disabled and a tick a
// second writes "重发验证码(%d)" to its label, from 60 down to 0; the tick after that enables
// it again and stops. One timer, restarted by every start; it goes with its owner.
class ResendCountdown : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSeconds = 60;

    explicit ResendCountdown(QObject* parent = nullptr);

    void setButton(UIButton* button) { m_button = button; }
    // Seconds left.
    int time() const { return m_time; }
    // The running timer, or null.
    QTimer* timer() const { return m_timer.isActive() ? const_cast<QTimer*>(&m_timer) : nullptr; }

    void runActiveTime();
    void getResults();
    void stop() { m_timer.stop(); }

private:
    QPointer<UIButton> m_button;
    int m_time = 0;
    QTimer m_timer;
};
