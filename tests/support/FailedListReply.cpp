/*
 * Pairs each failing reply with the size cap it needs.
 */
#include "FailedListReply.h"

#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"

void FailedListReply::applyCap() const
{
    AppConfig::setOverride(QStringLiteral("net.maxReplyBytes"), QString::number(cap));
}

QList<FailedListReply> FailedListReply::both(const QByteArray& body)
{
    // A 10-byte body gives a cap of 40 and a reply of 50 bytes, so the cut falls within the
    // blanks.
    const qint64 cap = 4 * body.size();
    return {
        {"dropped", LoopbackResponse::dropped(), HttpRequest::kDefaultMaxReplyBytes},
        {"cut for its size", LoopbackResponse::json(body + QByteArray(cap, ' ')), cap},
    };
}
