/*
 * Pairs a title with an amount and turns both into text, leaving the wording of the amount to
 * CostInfo.
 */
#include "selfdrive_search/models/OtherCost.h"

#include "selfdrive_search/models/CostInfo.h"

OtherCost::OtherCost(const QString& title, const SignedAmount& cost)
    : m_title(title)
    , m_cost(cost)
{
}

QString OtherCost::costStr() const
{
    return CostInfo::descriptionOfCost(m_cost);
}

QString OtherCost::description() const
{
    // Only a null title prints as "(null)"; an empty one stays empty.
    return QStringLiteral("%1: %2").arg(m_title.isNull() ? QStringLiteral("(null)") : m_title, costStr());
}

std::shared_ptr<OtherCost> OtherCost::copyWithZone() const
{
    return std::make_shared<OtherCost>(*this);
}
