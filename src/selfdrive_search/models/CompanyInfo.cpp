/*
 * Keeps a firm's texts and its shops, and finds shops by position, by id or by a combined key.
 * Both id lookups end in the same search in list order, and the name and containment queries build
 * on it. A lookup that finds nothing gives a null pointer or a null text.
 */
#include "selfdrive_search/models/CompanyInfo.h"

namespace
{

QString orNull(const QString& text)
{
    // Makes an absent text visible in the description, where an empty one prints as nothing.
    return text.isNull() ? QStringLiteral("(null)") : text;
}

} // namespace

CompanyInfo::CompanyInfo(
    const QString& code, const QString& pinYin, const QString& chinese, const QString& cnShort, const QString& errorMsg)
    : m_code(code)
    , m_pinYin(pinYin)
    , m_chinese(chinese)
    , m_cnShort(cnShort)
    , m_errorMsg(errorMsg)
{
}

std::shared_ptr<ShopInfo> CompanyInfo::shopAtIndex(int index) const
{
    if (index < 0 || index >= m_shops.size())
        return nullptr;
    return m_shops.at(index);
}

void CompanyInfo::addShop(const std::shared_ptr<ShopInfo>& shop)
{
    if (shop)
        m_shops.append(shop);
}

namespace
{

std::shared_ptr<ShopInfo> shopWithId(const QList<std::shared_ptr<ShopInfo>>& shops, QStringView shopID)
{
    for (const auto& shop : shops) {
        // Shops without an id are passed over, because a null QString compares equal to an empty
        // one and would match an empty id.
        if (!shop->shopID().isNull() && shop->shopID() == shopID)
            return shop;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<ShopInfo> CompanyInfo::shopWithCode(const QString& shopID) const
{
    // Just a null id is turned away; an empty one is searched for and can find a shop whose id is
    // empty but not null.
    if (shopID.isNull())
        return nullptr;
    return shopWithId(m_shops, shopID);
}

std::shared_ptr<ShopInfo> CompanyInfo::shopWithFormatStr(const QString& keyString) const
{
    QStringView shopID;
    // The view owns no text, so it is used at once. The code part of the key is not asked for, so
    // matching the key to this firm is left to the caller.
    if (!ShopInfo::splitKeyString(keyString, nullptr, &shopID))
        return nullptr;
    return shopWithId(m_shops, shopID);
}

QString CompanyInfo::shopNameWithCode(const QString& shopID) const
{
    const auto shop = shopWithCode(shopID);
    return shop ? shop->name() : QString();
}

bool CompanyInfo::isContainShopWithId(const QString& shopID) const
{
    // An empty id counts as not contained, even where shopWithCode would find a shop for it.
    return !shopID.isEmpty() && shopWithCode(shopID) != nullptr;
}

QString CompanyInfo::description() const
{
    QString text = QStringLiteral("%1, %2, %3, %4\n")
                       .arg(orNull(m_code), orNull(m_pinYin), orNull(m_chinese), orNull(m_errorMsg));
    text += QStringLiteral("共有%1个门店:\n").arg(shopCount());
    for (const auto& shop : m_shops)
        text += QStringLiteral("\t%1\n").arg(shop->description());
    return text;
}

std::shared_ptr<CompanyInfo> CompanyInfo::copyWithZone() const
{
    // A change made to a shop through one copy shows in the other, while adding a shop affects one
    // list alone.
    return std::make_shared<CompanyInfo>(*this);
}
