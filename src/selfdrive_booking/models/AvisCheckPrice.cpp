#include "selfdrive_booking/models/AvisCheckPrice.h"

#include "core/foundation/DictionaryExt.h"

AvisCheckPrice::AvisCheckPrice(QObject* parent)
    : ChannelCheckPrice(QStringLiteral("/Interface/Avis/CheckPrice.php"), parent)
{
}

float AvisCheckPrice::correct() const
{
    return DictionaryExt::floatForKey({{QStringLiteral("m"), correctValue()}}, QStringLiteral("m"));
}
