/*
 * Binds the shared price check to Top1's path.
 */
#include "selfdrive_booking/models/Top1CheckPrice.h"

#include "core/foundation/DictionaryExt.h"

Top1CheckPrice::Top1CheckPrice(QObject* parent)
    : ChannelCheckPrice(QStringLiteral("/Interface/Top1cn/CheckPrice.php"), parent)
{
}

bool Top1CheckPrice::correct() const
{
    // Wrapped in a one-entry map so that boolForKey() does the reading, as in ChannelSubmitter.
    return DictionaryExt::boolForKey({{QStringLiteral("m"), correctValue()}}, QStringLiteral("m"));
}
