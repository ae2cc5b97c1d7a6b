/*
 * Reads an extra paid with the booking and gives back the pair that orders it. Parsing comes
 * first, as the query key is built from the id and site it stores.
 */
#include "overseas/models/ExtraOrderPay.h"

#include "core/foundation/DictionaryExt.h"

void ExtraOrderPay::parseFromDict(const QVariant& dict, const QString& site)
{
    if (dict.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = dict.toMap();
    m_site = site;
    const bool tj = site == QLatin1String("tj");
    m_extraId = DictionaryExt::intForKey(map, QStringLiteral("id"));
    m_title = DictionaryExt::stringForKey(map, tj ? QStringLiteral("name") : QStringLiteral("title"));
    // An extra whose price cannot be read makes the total it joins unreadable, never cheaper.
    m_price_rmb = Amount::read(map.value(tj ? QStringLiteral("total_price_rmb") : QStringLiteral("price")));
    // Set on "tj" too, so a dollar price from an earlier parse cannot linger.
    m_price_dol = tj ? Amount::fromFen(0) : Amount::read(map.value(QStringLiteral("price_usd")));
}

QVariantMap ExtraOrderPay::obtainQueryDictionary() const
{
    // Id 12 gives "extras[12]" on "tj" and "opt_12" elsewhere.
    const QString key = m_site == QLatin1String("tj") ? QStringLiteral("extras[%1]").arg(m_extraId)
                                                      : QStringLiteral("opt_%1").arg(m_extraId);
    return QVariantMap{{key, m_value}};
}
