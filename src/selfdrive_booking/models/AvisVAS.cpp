/*
 * Turns one record of the channel's service list into typed fields, and leaves the text form to
 * the shared object describer.
 */
#include "selfdrive_booking/models/AvisVAS.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/ObjectExt.h"
#include "selfdrive_booking/models/ChannelListReply.h"

// The two flags hold only for the integer 1, so a "pd" of 0 or 2 alike leaves isEveryday false.
AvisVAS::AvisVAS(const QVariantMap& record, QObject* parent)
    : QObject(parent)
    , m_vasID(ChannelListReply::text(record, QStringLiteral("i")))
    , m_title(ChannelListReply::text(record, QStringLiteral("n")))
    , m_detail(ChannelListReply::text(record, QStringLiteral("intr")))
    , m_isEveryday(DictionaryExt::intForKey(record, QStringLiteral("pd")) == 1)
    // A price that cannot be read makes the total it joins unreadable, never cheaper.
    , m_price(Amount::read(record.value(QStringLiteral("p"))))
    , m_isChoice(DictionaryExt::intForKey(record, QStringLiteral("ir")) == 1)
    , m_type(ChannelListReply::text(record, QStringLiteral("t")))
{
}

QString AvisVAS::description() const
{
    return ObjectExt::describe(this);
}
