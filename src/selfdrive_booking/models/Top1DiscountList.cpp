/*
 * Sets up a discount list that grows with each reply.
 */
#include "selfdrive_booking/models/Top1DiscountList.h"

Top1DiscountList::Top1DiscountList(QObject* parent)
    : ChannelList(QStringLiteral("/Interface/Top1cn/GetDiscountList.php"), Merge::Append, parent)
{
}
