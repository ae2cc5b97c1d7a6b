/*
 * Reads a counter extra from a reply and turns the user's choice back into a query pair. The site
 * handed to parseFromDict() picks the keys on both ways, so it is stored with the record.
 */
#include "overseas/models/ExtraLocalPay.h"

#include "core/foundation/DictionaryExt.h"

void ExtraLocalPay::parseFromDict(const QVariant& dict, const QString& site)
{
    if (dict.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = dict.toMap();
    m_site = site;
    const bool tj = site == QLatin1String("tj");
    m_type = DictionaryExt::stringForKey(map, QStringLiteral("type"));
    m_title = DictionaryExt::stringForKey(map, tj ? QStringLiteral("name") : QStringLiteral("title"));
    m_currency = DictionaryExt::stringForKey(map, QStringLiteral("currency"));
    m_price = Amount::read(map.value(QStringLiteral("price")));
    // "name" changes its role with the site: the title on "tj", the query key elsewhere.
    m_extraId = DictionaryExt::stringForKey(map, tj ? QStringLiteral("id") : QStringLiteral("name"));
    m_available = DictionaryExt::intForKey(map, QStringLiteral("available"));
}

QVariantMap ExtraLocalPay::obtainQueryDictionary() const
{
    const QString key = m_site == QLatin1String("tj") ? QStringLiteral("extras[%1]").arg(m_extraId) : m_extraId;
    return QVariantMap{{key, m_value}};
}
