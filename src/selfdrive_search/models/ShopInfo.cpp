/*
 * Holds one rental shop and takes apart the combined key that names its company and id. The key
 * constructor relies on splitKeyString; when that fails, code and id stay null while the name and
 * coordinates are still taken.
 */
#include "selfdrive_search/models/ShopInfo.h"

namespace
{

QString shopInfoOrNull(const QString& text)
{
    // Only a null text is replaced; an empty one prints as nothing.
    return text.isNull() ? QStringLiteral("(null)") : text;
}

} // namespace

ShopInfo::ShopInfo(const QString& keyString, const QString& name, double longitude, double latitude)
    : m_name(name)
    , m_longitude(longitude)
    , m_latitude(latitude)
{
    // Both are views into keyString, hence the toString() copies below.
    QStringView code;
    QStringView shopID;
    if (splitKeyString(keyString, &code, &shopID)) {
        m_companyCode = code.toString();
        m_shopID = shopID.toString();
    }
}

ShopInfo::ShopInfo(
    const QString& companyCode, const QString& shopID, const QString& name, double longitude, double latitude)
    : m_companyCode(companyCode)
    , m_shopID(shopID)
    , m_name(name)
    , m_longitude(longitude)
    , m_latitude(latitude)
{
}

bool ShopInfo::splitKeyString(QStringView keyString, QStringView* companyCode, QStringView* shopID)
{
    // Exactly one separator: a second one (even overlapping the first's end) means three parts.
    const QLatin1StringView separator("___");
    const qsizetype at = keyString.indexOf(separator);
    if (at < 0 || keyString.indexOf(separator, at + separator.size()) >= 0)
        return false;
    // Either output may be null. "AB___12" gives "AB" and "12": the separator is at 2, so the id
    // starts at 5.
    if (companyCode)
        *companyCode = keyString.left(at);
    if (shopID)
        *shopID = keyString.mid(at + separator.size());
    return true;
}

QString ShopInfo::description() const
{
    // The multi-argument arg() fills the places in one pass, so a "%1" inside a name is not
    // expanded again.
    return QStringLiteral("门店:%1   [%2]\n门店坐标:(%3, %4)\n公司:%5  [%6]\n")
        .arg(shopInfoOrNull(m_name), shopInfoOrNull(m_shopID), QString::asprintf("%lf", m_longitude),
            QString::asprintf("%lf", m_latitude), shopInfoOrNull(m_companyName), shopInfoOrNull(m_companyCode));
}

std::shared_ptr<ShopInfo> ShopInfo::copyWithZone() const
{
    return std::make_shared<ShopInfo>(*this);
}
