/*
 * Posts texts through the shared status bar notice and keeps each tap action under the id that
 * posting returned. The notice calls back into this object as its delegate: a tap takes the action
 * out and runs it, while replacing or hiding drops what was waiting.
 */
#include "core/push/MTStatusBarOverlayHelper.h"

#include "platform/ui/StatusBarNotice.h"

MTStatusBarOverlayHelper* MTStatusBarOverlayHelper::sharedInstance()
{
    static MTStatusBarOverlayHelper* shared = new MTStatusBarOverlayHelper;
    return shared;
}

StatusBarNotice* MTStatusBarOverlayHelper::overlay()
{
    if (!m_overlay) {
        m_overlay = StatusBarNotice::sharedOverlay();
        m_overlay->setHidesActivity(true);
        m_overlay->setDelegate(this);
    }
    return m_overlay;
}

void MTStatusBarOverlayHelper::postOverlayMessage(const QString& message)
{
    // An empty Action stores no entry, so a tap on this notice does nothing.
    postOverlayMessageOnTap(message, Action());
}

void MTStatusBarOverlayHelper::postOverlayMessageOnTap(const QString& message, Action action)
{
    if (message.isEmpty())
        return;
    // Posting tells about the notice it replaces first, so the new action is stored after.
    const quint64 id = overlay()->postMessage(message, kDurationMs);
    if (action)
        m_messages.insert(id, std::move(action));
}

void MTStatusBarOverlayHelper::noticeTapped(StatusBarNotice* notice, quint64 id)
{
    (void)notice;
    // Taken out before it runs: the action may post the next notice.
    const Action action = m_messages.take(id);
    // take() gives an empty function for an id without an entry, and calling that would throw.
    if (action)
        action();
}

void MTStatusBarOverlayHelper::noticeReplaced(
    StatusBarNotice* notice, quint64 oldId, const QString& oldText, quint64 newId, const QString& newText)
{
    (void)notice;
    (void)oldText;
    (void)newId;
    (void)newText;
    m_messages.remove(oldId);
}

void MTStatusBarOverlayHelper::noticeHidden(StatusBarNotice* notice)
{
    (void)notice;
    // Once the notice is hidden nothing is left to tap, so the actions and whatever they captured
    // are released.
    m_messages.clear();
}
