/*
 * Builds the query of one order from the fields set beforehand and sends it to a single fixed
 * endpoint. loading() reads the fields at the moment it is called, so the setters must have run by
 * then. The pairs gather in one sorted map: the order of the steps decides which value a repeated
 * key keeps, not where it stands in the query.
 */
#include "chauffeur/models/DailyVelmoraOrderSubmitModel.h"

#include "core/foundation/Amount.h"
#include "core/foundation/DictionaryExt.h"

namespace
{
// Entries merged as they stand, an empty one left out like every other pair.
void merge(const QVariantMap& entries, QVariantMap& pairs)
{
    // An insert replaces the value already under the key, but an empty text is skipped before
    // that: an entry "p" with "5" replaces the price, while "p" with "" leaves the price as it
    // was.
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        DaijiaSubmitModel::setValue(DictionaryExt::valueText(it.value()), it.key(), pairs);
}
} // namespace

DailyVelmoraOrderSubmitModel::DailyVelmoraOrderSubmitModel(QObject* parent)
    : DaijiaSubmitModel(kRequestCode, parent)
{
}

QVariantMap DailyVelmoraOrderSubmitModel::DailyVelmoraOrderSubmit() const
{
    QVariantMap pairs;
    setValue(m_time, QStringLiteral("rt"), pairs);
    setIntValue(m_carId, QStringLiteral("ci"), pairs);
    setIntValue(m_laiId, QStringLiteral("pi"), pairs);
    setIntValue(m_yeWuId, QStringLiteral("ot"), pairs);
    setIntValue(m_piontId, QStringLiteral("pdi"), pairs);
    setIntValue(m_day, QStringLiteral("pds"), pairs);
    // The price goes as its figure text, and only if it is one, so an unreadable price leaves "p"
    // out.
    if (m_price.isPrice())
        setValue(m_price.figure(), QStringLiteral("p"), pairs);
    setValue(m_isSelectedInvoice, QStringLiteral("in"), pairs);
    setValue(m_invoiceHeader, QStringLiteral("it"), pairs);
    setIntValue(m_yiManId, QStringLiteral("fo"), pairs);
    setValue(m_yiManString, QStringLiteral("ft"), pairs);
    setIntValue(m_userCar, QStringLiteral("uuc"), pairs);
    setIntValue(m_userCarId, QStringLiteral("id"), pairs);
    setIntValue(m_sCityId, QStringLiteral("pci"), pairs);
    setIntValue(m_hours, QStringLiteral("lh"), pairs);
    setIntValue(m_jieAirId, QStringLiteral("pai"), pairs);
    setIntValue(m_xiaPiontId, QStringLiteral("ddi"), pairs);
    setIntValue(m_songAirId, QStringLiteral("dai"), pairs);
    // These two merges must stay behind the fields and in this order, or the plans would no longer
    // win over the contact entries.
    merge(m_uiMsg, pairs);
    merge(m_planDic, pairs);
    return pairs;
}

void DailyVelmoraOrderSubmitModel::loading()
{
    send(QStringLiteral("interface"), QStringLiteral("/Interface/Velmora/SaveDaijiaOrder.php"),
        DailyVelmoraOrderSubmit());
}
