#pragma once

#include "platform/base/Trackable.h"

#include <QString>
#include <QtGlobal>

class StatusBarNotice;

// Told what becomes of the notices: each posted notice has its own id, so two notices with
// the same text are still told apart.
class StatusBarNoticeDelegate : public virtual Trackable
{
public:
    virtual ~StatusBarNoticeDelegate() = default;
    virtual void noticeTapped(StatusBarNotice* notice, quint64 id)
    {
        Q_UNUSED(notice);
        Q_UNUSED(id);
    }
    // A notice still on screen gave way to a new one.
    virtual void noticeReplaced(
        StatusBarNotice* notice, quint64 oldId, const QString& oldText, quint64 newId, const QString& newText)
    {
        Q_UNUSED(notice);
        Q_UNUSED(oldId);
        Q_UNUSED(oldText);
        Q_UNUSED(newId);
        Q_UNUSED(newText);
    }
    virtual void noticeHidden(StatusBarNotice* notice) { Q_UNUSED(notice); }
};
