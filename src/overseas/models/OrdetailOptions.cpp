/*
 * Reads one reply entry into an option record, looking up three values under fixed keys and the
 * name under the key that the caller passes in.
 */
#include "overseas/models/OrdetailOptions.h"

#include "core/foundation/DictionaryExt.h"

OrdetailOptions OrdetailOptions::fromCounterEntry(const QVariantMap& entry, const QString& nameKey)
{
    OrdetailOptions option;
    option.m_quantity = DictionaryExt::intForKey(entry, QStringLiteral("quantity"));
    option.m_currency = DictionaryExt::stringForKey(entry, QStringLiteral("currency"));
    option.m_price = DictionaryExt::floatForKey(entry, QStringLiteral("price"));
    option.m_name = DictionaryExt::stringForKey(entry, nameKey);
    return option;
}
