/*
 * Manages a quote's extra costs and turns its figures into text. The extra costs are summed on
 * demand and stay apart from the stored total, and the description prints the figures through the
 * same text methods that callers use, so both word a price alike.
 */
#include "selfdrive_search/models/CostInfo.h"

void CostInfo::addOtherCost(const std::shared_ptr<OtherCost>& cost)
{
    if (cost)
        m_otherCosts.append(cost);
}

std::shared_ptr<OtherCost> CostInfo::otherCostAtIndex(int index) const
{
    if (index < 0 || index >= m_otherCosts.size())
        return nullptr;
    return m_otherCosts.at(index);
}

SignedAmount CostInfo::totalOtherCost() const
{
    // Starting from 0 makes an empty list sum to 0. Signs count: extras of 2000 and -500 fen give
    // 1500.
    SignedAmount sum = Amount::fromFen(0);
    for (const auto& cost : m_otherCosts)
        sum = sum + cost->cost();
    return sum;
}

QString CostInfo::descriptionOfCost(const SignedAmount& amount)
{
    // 12000 fen reads "¥ 120", while -500 fen reads "免费" just as 0 does, so a reduction cannot be
    // told from a free item by its text.
    return amount.charged().extraText(kSign, Amount::Places::Yuan);
}

QString CostInfo::description() const
{
    // The total has its own wording: a 0 there reads "价格待确认", while a 0 in the lines below it
    // reads "免费".
    QString text = QStringLiteral("----------------------------------------\n");
    text += QStringLiteral("总费用: %1\n").arg(totalStr());
    text += QStringLiteral("\t总租金数: %1\n").arg(totalRentStr());
    text += QStringLiteral("\t总超时费: %1\n").arg(totalOTCostStr());
    text += QStringLiteral("\t总保险费: %1\n").arg(totalInsuranceStr());
    text += QStringLiteral("\t总服务费: %1\n").arg(totalServiceCostStr());
    text += QStringLiteral("\n");
    text += QStringLiteral("返还金额: %1\n").arg(totalRentBackStr());
    text += QStringLiteral("预授金额: %1\n").arg(authorizedAmountStr());
    text += QStringLiteral("每日保险费: %1\n").arg(insuranceStr());
    text += QStringLiteral("超公里费: %1\n").arg(ultraKilometerCostStr());
    text += QStringLiteral("超时费: %1\n").arg(otCostStr());
    text += QStringLiteral("送车上门费: %1\n").arg(carDoorDiliveryCostStr());
    text += QStringLiteral("上门收车费: %1\n").arg(carRecycleCostStr());
    text += QStringLiteral("异地还车费: %1\n").arg(differentCityCostStr());
    text += QStringLiteral("异店还车费: %1\n").arg(differentShopCostStr());
    for (const auto& cost : m_otherCosts)
        text += cost->description() + QLatin1Char('\n');
    return text;
}

std::shared_ptr<CostInfo> CostInfo::copyWithZone() const
{
    return std::make_shared<CostInfo>(*this);
}
