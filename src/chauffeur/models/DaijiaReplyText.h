#pragma once

#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"

#include <QString>

// The texts the chauffeur models answer with when the server gave none: a failed transfer,
// and a reply that is no reply at all. Owners read failureText after an answer other than
// Success.
class DaijiaReplyText
{
public:
    static QString networkFailure() { return QStringLiteral("加载失败，请检查网络连接是否可用"); }
    static QString malformedReply() { return ReplyEnvelope::fallbackText(); }
    // After -1 the network text; after a refusal the server's text, or the fallback where it
    // gave none; after a success the message as it is.
    static QString failureText(int resultCode, const QString& message)
    {
        if (resultCode == MVTResult::Success)
            return message;
        return resultCode == MVTResult::Failed ? networkFailure() : ReplyEnvelope::alertText(message);
    }
};
