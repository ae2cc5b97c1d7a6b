/*
 * Turns the body of a list reply into a success flag with either records or a message, never both,
 * and picks single texts out of a record for the record types' constructors.
 */
#include "selfdrive_booking/models/ChannelListReply.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/ReplyEnvelope.h"

ChannelListReply ChannelListReply::read(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decodeLenient(body);
    ChannelListReply result;
    result.success = reply.succeeded();
    if (result.success)
        result.records = reply.dataObjects();
    else
        result.message = ReplyEnvelope::alertText(
            DictionaryExt::objectSafeForKey(reply.object(), QStringLiteral("text")).toString());
    return result;
}

QString ChannelListReply::text(const QVariantMap& record, const QString& key)
{
    const QVariant value = DictionaryExt::objectSafeForKey(record, key);
    // A value with no text form, such as a nested map, reads as an empty string.
    return value.canConvert<QString>() ? value.toString() : QString();
}
