#pragma once

#include "platform/ui/StatusBarNoticeDelegate.h"

#include <QHash>
#include <QString>

#include <functional>

class StatusBarNotice;

// Puts one-line notices on the status bar and runs a notice's action when the user taps it.
// Actions are kept per posted notice, not per text: two notices with the same words keep
// their own actions.
class MTStatusBarOverlayHelper : public StatusBarNoticeDelegate
{
public:
    using Action = std::function<void()>;
    static constexpr int kDurationMs = 3000;

    static MTStatusBarOverlayHelper* sharedInstance();

    // The shared notice, activity hidden, this helper its delegate; made on first use.
    StatusBarNotice* overlay();
    // Actions waiting for a tap, by notice id.
    const QHash<quint64, Action>& messages() const { return m_messages; }

    void postOverlayMessage(const QString& message);
    // An empty action posts the notice alone. Nothing for no text.
    void postOverlayMessageOnTap(const QString& message, Action action);

    void noticeTapped(StatusBarNotice* notice, quint64 id) override;
    void noticeReplaced(
        StatusBarNotice* notice, quint64 oldId, const QString& oldText, quint64 newId, const QString& newText) override;
    void noticeHidden(StatusBarNotice* notice) override;

private:
    MTStatusBarOverlayHelper() = default;

    StatusBarNotice* m_overlay = nullptr;
    QHash<quint64, Action> m_messages;
};
