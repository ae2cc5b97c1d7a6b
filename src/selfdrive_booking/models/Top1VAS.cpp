/*
 * Makes an extra service either blank, for setters to fill, or from one record of a list reply.
 */
#include "selfdrive_booking/models/Top1VAS.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/ObjectExt.h"
#include "selfdrive_booking/models/ChannelListReply.h"

// Until the setters run, the service costs 0 and counts once per rental.
Top1VAS::Top1VAS(QObject* parent)
    : QObject(parent)
{
}

// Only a "d" that reads as 1 makes the charge daily; a 2, for example, leaves it once per rental.
Top1VAS::Top1VAS(const QVariantMap& record, QObject* parent)
    : QObject(parent)
    , m_vasID(ChannelListReply::text(record, QStringLiteral("id")))
    , m_title(ChannelListReply::text(record, QStringLiteral("n")))
    , m_detail(ChannelListReply::text(record, QStringLiteral("i")))
    , m_isEveryday(DictionaryExt::intForKey(record, QStringLiteral("d")) == 1)
    // A price that cannot be read makes the total it joins unreadable, never cheaper.
    , m_price(Amount::read(record.value(QStringLiteral("p"))))
{
}

QString Top1VAS::description() const
{
    return ObjectExt::describe(this);
}
