/*
 * Builds one service record from a reply element, reading each field under its short key and
 * leaving the customer's own choice at its defaults.
 */
#include "selfdrive_booking/models/VelmoraVas.h"

#include "core/foundation/DictionaryExt.h"

#include <QVariantList>

namespace
{
// Texts through the object reader: "[LEK]" back to line feeds, anything but a text absent.
QString objectText(const QVariantMap& element, const QString& key)
{
    const QVariant value = DictionaryExt::objectSafeForKey(element, key);
    // Without the type check, toString would turn a number such as 5 into the text "5".
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}
} // namespace

VelmoraVas::VelmoraVas(const QVariantMap& element)
    : m_ID(DictionaryExt::integerForKey(element, QStringLiteral("i")))
    , m_name(objectText(element, QStringLiteral("n")))
    , m_unitPrice(Amount::read(element.value(QStringLiteral("p"))))
    , m_type(objectText(element, QStringLiteral("t")))
    , m_isDayUnit(DictionaryExt::boolForKey(element, QStringLiteral("id")))
    , m_tip1(objectText(element, QStringLiteral("tip")))
    , m_tip2(objectText(element, QStringLiteral("tip_1")))
{
    const QVariant options = element.value(QStringLiteral("opt"));
    // The count is the number of entries in "opt"; when that is missing or not a list, it stays 0.
    if (options.typeId() == QMetaType::QVariantList)
        m_count = static_cast<int>(options.toList().size());
}
