/*
 * Sets up a service list that grows with each reply.
 */
#include "selfdrive_booking/models/Top1VASList.h"

Top1VASList::Top1VASList(QObject* parent)
    : ChannelList(QStringLiteral("/Interface/Top1cn/GetVASList.php"), Merge::Append, parent)
{
}
