/*
 * Gives the shared channel submission the path for Top1's orders.
 */
#include "selfdrive_booking/models/Top1Submitter.h"

Top1Submitter::Top1Submitter(QObject* parent)
    : ChannelSubmitter(QStringLiteral("/Interface/Top1cn/SaveOrder.php"), parent)
{
}
