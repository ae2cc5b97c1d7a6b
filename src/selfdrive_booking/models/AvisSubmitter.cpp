/*
 * Points the shared channel submission at Avis's order endpoint and adds no steps.
 */
#include "selfdrive_booking/models/AvisSubmitter.h"

AvisSubmitter::AvisSubmitter(QObject* parent)
    : ChannelSubmitter(QStringLiteral("/Interface/Avis/SaveOrder.php"), parent)
{
}
