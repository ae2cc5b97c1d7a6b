#include "selfdrive_booking/models/AvisCheckPrice.h"

#include "core/foundation/AmountReading.h"

AvisCheckPrice::AvisCheckPrice(QObject* parent)
    : ChannelCheckPrice(QStringLiteral("/Interface/Avis/CheckPrice.php"), parent)
{
}

double AvisCheckPrice::correct() const
{
    return AmountReading::price(correctValue()).value_or(qQNaN());
}
