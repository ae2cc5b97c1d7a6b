/*
 * Ties the shared channel price check to Avis's endpoint and reads its result as an amount.
 */
#include "selfdrive_booking/models/AvisCheckPrice.h"

AvisCheckPrice::AvisCheckPrice(QObject* parent)
    : ChannelCheckPrice(QStringLiteral("/Interface/Avis/CheckPrice.php"), parent)
{
}

Amount AvisCheckPrice::correct() const
{
    return Amount::read(correctValue());
}
