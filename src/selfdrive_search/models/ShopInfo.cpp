#include "selfdrive_search/models/ShopInfo.h"

#include <QStringList>

namespace
{

QString orNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("(null)") : text;
}

} // namespace

ShopInfo::ShopInfo(const QString& keyString, const QString& name, double longitude, double latitude)
    : m_name(name)
    , m_longitude(longitude)
    , m_latitude(latitude)
{
    splitKeyString(keyString, &m_companyCode, &m_shopID);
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

bool ShopInfo::splitKeyString(const QString& keyString, QString* companyCode, QString* shopID)
{
    const QStringList parts = keyString.split(QStringLiteral("___"));
    if (parts.size() != 2)
        return false;
    if (companyCode)
        *companyCode = parts.at(0);
    if (shopID)
        *shopID = parts.at(1);
    return true;
}

QString ShopInfo::description() const
{
    return QStringLiteral("门店:%1   [%2]\n门店坐标:(%3, %4)\n公司:%5  [%6]\n")
        .arg(orNull(m_name), orNull(m_shopID), QString::asprintf("%lf", m_longitude),
            QString::asprintf("%lf", m_latitude), orNull(m_companyName), orNull(m_companyCode));
}

std::shared_ptr<ShopInfo> ShopInfo::copyWithZone() const
{
    return std::make_shared<ShopInfo>(*this);
}
