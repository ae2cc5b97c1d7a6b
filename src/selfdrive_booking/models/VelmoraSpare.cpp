/*
 * Reads a spare's fixed fields from one settings element; the customer's selection and text start
 * unset and are filled in through the setters.
 */
#include "selfdrive_booking/models/VelmoraSpare.h"

#include "core/foundation/DictionaryExt.h"

VelmoraSpare::VelmoraSpare(const QVariantMap& element)
    : m_key(DictionaryExt::stringForKey(element, QStringLiteral("k")))
    , m_type(DictionaryExt::stringForKey(element, QStringLiteral("t")))
    , m_name(DictionaryExt::stringForKey(element, QStringLiteral("m")))
    , m_hint(DictionaryExt::stringForKey(element, QStringLiteral("m2")))
{
}
