#pragma once

#include <QString>
#include <QStringView>

#include <memory>

// A pick-up or return shop of a rental firm. In the search reply its key is the company
// code, "___" and the shop id; ids are unique only within one firm.
class ShopInfo
{
public:
    ShopInfo() = default;
    // initShopInfoWithKeyString:name:longitude:latitude:
    ShopInfo(const QString& keyString, const QString& name, double longitude, double latitude);
    // initShopInfoWithCompanyCode:shopID:name:longitude:latitude:
    ShopInfo(const QString& companyCode, const QString& shopID, const QString& name, double longitude, double latitude);

    // The company code and shop id of a "CODE___id" key; nothing unless it has exactly two parts.
    static bool splitKeyString(QStringView keyString, QStringView* companyCode, QStringView* shopID);

    QString supplier() const { return m_supplier; }
    void setSupplier(const QString& supplier) { m_supplier = supplier; }
    QString companyCode() const { return m_companyCode; }
    void setCompanyCode(const QString& code) { m_companyCode = code; }
    QString companyName() const { return m_companyName; }
    void setCompanyName(const QString& name) { m_companyName = name; }
    QString shopID() const { return m_shopID; }
    void setShopID(const QString& shopID) { m_shopID = shopID; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString address() const { return m_address; }
    void setAddress(const QString& address) { m_address = address; }
    QString phone() const { return m_phone; }
    void setPhone(const QString& phone) { m_phone = phone; }
    QString timeOpen() const { return m_timeOpen; }
    void setTimeOpen(const QString& time) { m_timeOpen = time; }
    QString timeClose() const { return m_timeClose; }
    void setTimeClose(const QString& time) { m_timeClose = time; }
    double longitude() const { return m_longitude; }
    void setLongitude(double longitude) { m_longitude = longitude; }
    double latitude() const { return m_latitude; }
    void setLatitude(double latitude) { m_latitude = latitude; }

    QString description() const;
    std::shared_ptr<ShopInfo> copyWithZone() const;

private:
    QString m_supplier;
    QString m_companyCode;
    QString m_companyName;
    QString m_shopID;
    QString m_name;
    QString m_address;
    QString m_phone;
    QString m_timeOpen;
    QString m_timeClose;
    double m_longitude = 0;
    double m_latitude = 0;
};
