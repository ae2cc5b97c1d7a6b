/*
 * Fills a discount from one record of a list reply, through the text reader the channel's record
 * types share.
 */
#include "selfdrive_booking/models/Top1Discount.h"

#include "core/foundation/ObjectExt.h"
#include "selfdrive_booking/models/ChannelListReply.h"

// An absent key leaves its field "", so an incomplete entry still makes a discount and the caller
// has to check for blanks.
Top1Discount::Top1Discount(const QVariantMap& record, QObject* parent)
    : QObject(parent)
    , m_discountID(ChannelListReply::text(record, QStringLiteral("id")))
    , m_startTime(ChannelListReply::text(record, QStringLiteral("st")))
    , m_endTime(ChannelListReply::text(record, QStringLiteral("et")))
    , m_title(ChannelListReply::text(record, QStringLiteral("t")))
    , m_detail(ChannelListReply::text(record, QStringLiteral("d")))
    , m_overview(ChannelListReply::text(record, QStringLiteral("o")))
    , m_link(ChannelListReply::text(record, QStringLiteral("u")))
{
}

QString Top1Discount::description() const
{
    return ObjectExt::describe(this);
}
