#pragma once

#include "selfdrive_search/models/ShopInfo.h"

#include <QList>
#include <QString>

#include <memory>

// A rental firm of the search reply with the shops the replies listed for it.
class CompanyInfo
{
public:
    CompanyInfo() = default;
    // initCompanyInfoWithCode:pinYin:chinese:cnShort:errorMsg:
    CompanyInfo(const QString& code, const QString& pinYin, const QString& chinese, const QString& cnShort,
        const QString& errorMsg);

    QString code() const { return m_code; }
    void setCode(const QString& code) { m_code = code; }
    QString pinYin() const { return m_pinYin; }
    void setPinYin(const QString& pinYin) { m_pinYin = pinYin; }
    QString chinese() const { return m_chinese; }
    void setChinese(const QString& chinese) { m_chinese = chinese; }
    QString cnShort() const { return m_cnShort; }
    void setCnShort(const QString& cnShort) { m_cnShort = cnShort; }
    QString errorMsg() const { return m_errorMsg; }
    void setErrorMsg(const QString& errorMsg) { m_errorMsg = errorMsg; }
    QList<std::shared_ptr<ShopInfo>> shops() const { return m_shops; }
    void setShops(const QList<std::shared_ptr<ShopInfo>>& shops) { m_shops = shops; }

    int shopCount() const { return static_cast<int>(m_shops.size()); }
    std::shared_ptr<ShopInfo> shopAtIndex(int index) const;
    void addShop(const std::shared_ptr<ShopInfo>& shop);
    // The first shop with that id, or nothing.
    std::shared_ptr<ShopInfo> shopWithCode(const QString& shopID) const;
    // shopWithCode: of the id part of a "CODE___id" key; nothing for any other key.
    std::shared_ptr<ShopInfo> shopWithFormatStr(const QString& keyString) const;
    QString shopNameWithCode(const QString& shopID) const;
    bool isContainShopWithId(const QString& shopID) const;

    QString description() const;
    // The five texts copied; the new list holds the same shop records.
    std::shared_ptr<CompanyInfo> copyWithZone() const;

private:
    QString m_code;
    QString m_pinYin;
    QString m_chinese;
    QString m_cnShort;
    QString m_errorMsg;
    QList<std::shared_ptr<ShopInfo>> m_shops;
};
