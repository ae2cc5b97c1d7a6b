/*
 * Counts down once a second on a button it does not own: runActiveTime resets the count, and each
 * timeout runs getResults, which shows and lowers it.
 */
#include "account/ResendCountdown.h"

#include "platform/ui/UILabel.h"

ResendCountdown::ResendCountdown(QObject* parent)
    : QObject(parent)
{
    // A child, so that whoever looks for the screen's timers finds it.
    m_timer.setParent(this);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &ResendCountdown::getResults);
}

void ResendCountdown::runActiveTime()
{
    if (m_button)
        m_button->setEnabled(false);
    m_time = kSeconds;
    m_timer.stop();
    m_timer.start();
}

void ResendCountdown::getResults()
{
    // Zero is still shown, so the count has to reach -1: ticks 1 to 61 write 60 down to 0, and the
    // 62nd enables the button.
    if (m_time < 0) {
        if (m_button)
            m_button->setEnabled(true);
        m_timer.stop();
        return;
    }
    const int shown = m_time--;
    if (m_button && m_button->titleLabel())
        m_button->titleLabel()->setText(QStringLiteral("重发验证码(%1)").arg(shown));
}
