/*
 * Gives a quote its shop lookups, its text form and its copy. Rent and return shops are separate
 * lists served by the same helpers: adding drops nulls, and an index outside the list answers
 * null. The id lookups and description() call each shop unchecked, so a list given whole to a
 * setter must hold no null.
 */
#include "selfdrive_search/models/SelfDriveQuotationInfo.h"

namespace
{

QString selfDriveQuotationInfoOrNull(const QString& text)
{
    // Null and empty stay distinguishable in the text: only null becomes "(null)".
    return text.isNull() ? QStringLiteral("(null)") : text;
}

std::shared_ptr<ShopInfo> shopAt(const QList<std::shared_ptr<ShopInfo>>& shops, int index)
{
    if (index < 0 || index >= shops.size())
        return nullptr;
    return shops.at(index);
}

bool holdsShop(const QList<std::shared_ptr<ShopInfo>>& shops, const QString& shopID)
{
    // An empty id names no shop; without this it would match a shop whose own id is empty.
    if (shopID.isEmpty())
        return false;
    for (const auto& shop : shops) {
        if (shop->shopID() == shopID)
            return true;
    }
    return false;
}

} // namespace

// The cost record exists from the start, so costs can be filled in without creating one; it is
// null only after setCostInfo is given null.
SelfDriveQuotationInfo::SelfDriveQuotationInfo()
    : m_costInfo(std::make_shared<CostInfo>())
{
}

QString SelfDriveQuotationInfo::obtainSupplier() const
{
    // The test is for null, not empty: a supplier set to an empty, non-null text is returned as it
    // is, and the company's name is not used.
    if (!m_supplier.isNull())
        return m_supplier;
    return m_companyInfo ? m_companyInfo->chinese() : QString();
}

void SelfDriveQuotationInfo::addRentShop(const std::shared_ptr<ShopInfo>& shop)
{
    if (shop)
        m_rentShops.append(shop);
}

void SelfDriveQuotationInfo::addReturnShop(const std::shared_ptr<ShopInfo>& shop)
{
    if (shop)
        m_returnShops.append(shop);
}

std::shared_ptr<ShopInfo> SelfDriveQuotationInfo::shopAtRentIndex(int index) const
{
    return shopAt(m_rentShops, index);
}

std::shared_ptr<ShopInfo> SelfDriveQuotationInfo::shopAtReturnIndex(int index) const
{
    return shopAt(m_returnShops, index);
}

bool SelfDriveQuotationInfo::isCarInTheRentShopWithId(const QString& shopID) const
{
    return holdsShop(m_rentShops, shopID);
}

bool SelfDriveQuotationInfo::isCarInTheReturnShopWithId(const QString& shopID) const
{
    return holdsShop(m_returnShops, shopID);
}

QString SelfDriveQuotationInfo::description() const
{
    QString text;
    text += QStringLiteral("自驾ID: %1\n").arg(selfDriveQuotationInfoOrNull(m_selfDriveID));
    text += QStringLiteral("系列ID: %1\n").arg(m_seriesID);
    text += QStringLiteral("车型ID: %1\n").arg(m_carID);
    text += QStringLiteral("优惠ID: %1\n").arg(m_discountID);
    text += QStringLiteral("公司ID: %1\n").arg(m_companyID);
    text += QStringLiteral("年款: %1\n").arg(m_modelYear);
    text += QStringLiteral("档次: %1\n").arg(m_grade);
    text += QStringLiteral("里程限制: %1\n").arg(m_mileageLimit);
    text += QStringLiteral("车厢数: %1厢\n").arg(selfDriveQuotationInfoOrNull(m_compartment));
    text += QStringLiteral("座位数: %1\n").arg(m_seatCount);
    text += QStringLiteral("报价数: %1\n").arg(m_quotationCout);
    // This is the number stored by setRentShopsCount, while the heading of the shop list below
    // counts the records held. With 5 stored and two shops added, the text shows 5 here and 2
    // there.
    text += QStringLiteral("门店数: %1\n").arg(m_rentShopsCount);
    text += QStringLiteral("车型名: %1\n").arg(selfDriveQuotationInfoOrNull(m_carName));
    text += QStringLiteral("品牌名: %1\n").arg(selfDriveQuotationInfoOrNull(m_brandName));
    text += QStringLiteral("排量: %1\n").arg(selfDriveQuotationInfoOrNull(m_displacement));
    text += QStringLiteral("变速箱: %1\n").arg(selfDriveQuotationInfoOrNull(m_grear));
    text += QStringLiteral("公司信息: %1\n")
                .arg(m_companyInfo ? m_companyInfo->description() : QStringLiteral("(null)"));
    text += QStringLiteral("费用信息:\n%1\n").arg(m_costInfo ? m_costInfo->description() : QStringLiteral("(null)"));
    text += QStringLiteral("取车门店信息(%1):\n").arg(obtainRentShopsCount());
    for (const auto& shop : m_rentShops)
        text += shop->description() + QLatin1Char('\n');
    text += QStringLiteral("还车门店信息(%1):\n").arg(obtainReturnShopsCount());
    for (const auto& shop : m_returnShops)
        text += shop->description() + QLatin1Char('\n');
    return text;
}

std::shared_ptr<SelfDriveQuotationInfo> SelfDriveQuotationInfo::copyWithZone() const
{
    // The memberwise copy still points at the original's company and cost records, so the next
    // steps replace them; otherwise changing a cost in the copy would change the original too. A
    // null record stays null. The shop lists can then grow apart, but a change to a shop record
    // shows in both quotes.
    auto copy = std::make_shared<SelfDriveQuotationInfo>(*this);
    if (m_companyInfo)
        copy->m_companyInfo = m_companyInfo->copyWithZone();
    if (m_costInfo)
        copy->m_costInfo = m_costInfo->copyWithZone();
    return copy;
}
