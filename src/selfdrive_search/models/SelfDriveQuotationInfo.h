#pragma once

#include "selfdrive_search/models/CompanyInfo.h"
#include "selfdrive_search/models/CostInfo.h"
#include "selfdrive_search/models/ShopInfo.h"

#include <QList>
#include <QString>

#include <memory>

// One firm's quote for one car model: the car's data, the firm, the price breakdown and
// the shops. Company, costs and shops are shared records; texts are values.
class SelfDriveQuotationInfo
{
public:
    // init: empty shop lists, a new cost record, no company, every number 0.
    SelfDriveQuotationInfo();

    QString selfDriveID() const { return m_selfDriveID; }
    void setSelfDriveID(const QString& value) { m_selfDriveID = value; }
    qint32 seriesID() const { return m_seriesID; }
    void setSeriesID(qint32 value) { m_seriesID = value; }
    qint32 carID() const { return m_carID; }
    void setCarID(qint32 value) { m_carID = value; }
    qint32 brandID() const { return m_brandID; }
    void setBrandID(qint32 value) { m_brandID = value; }
    qint32 discountID() const { return m_discountID; }
    void setDiscountID(qint32 value) { m_discountID = value; }
    // 15 the booking platform, 12 Top1, 16 Avis.
    qint32 companyID() const { return m_companyID; }
    void setCompanyID(qint32 value) { m_companyID = value; }
    qint32 modelYear() const { return m_modelYear; }
    void setModelYear(qint32 value) { m_modelYear = value; }
    qint32 grade() const { return m_grade; }
    void setGrade(qint32 value) { m_grade = value; }
    qint32 mileageLimit() const { return m_mileageLimit; }
    void setMileageLimit(qint32 value) { m_mileageLimit = value; }
    qint32 seatCount() const { return m_seatCount; }
    void setSeatCount(qint32 value) { m_seatCount = value; }
    qint32 quotationCout() const { return m_quotationCout; }
    void setQuotationCout(qint32 value) { m_quotationCout = value; }
    qint32 rentShopsCount() const { return m_rentShopsCount; }
    void setRentShopsCount(qint32 value) { m_rentShopsCount = value; }
    qint32 returnShopsCount() const { return m_returnShopsCount; }
    void setReturnShopsCount(qint32 value) { m_returnShopsCount = value; }
    QString compartment() const { return m_compartment; }
    void setCompartment(const QString& value) { m_compartment = value; }
    QString carName() const { return m_carName; }
    void setCarName(const QString& value) { m_carName = value; }
    QString brandName() const { return m_brandName; }
    void setBrandName(const QString& value) { m_brandName = value; }
    QString displacement() const { return m_displacement; }
    void setDisplacement(const QString& value) { m_displacement = value; }
    // "AT" or "MT".
    QString grear() const { return m_grear; }
    void setGrear(const QString& value) { m_grear = value; }
    QString discountDesc() const { return m_discountDesc; }
    void setDiscountDesc(const QString& value) { m_discountDesc = value; }
    QString discountContent() const { return m_discountContent; }
    void setDiscountContent(const QString& value) { m_discountContent = value; }
    std::shared_ptr<CompanyInfo> companyInfo() const { return m_companyInfo; }
    void setCompanyInfo(const std::shared_ptr<CompanyInfo>& company) { m_companyInfo = company; }
    std::shared_ptr<CostInfo> costInfo() const { return m_costInfo; }
    void setCostInfo(const std::shared_ptr<CostInfo>& cost) { m_costInfo = cost; }
    QList<std::shared_ptr<ShopInfo>> rentShops() const { return m_rentShops; }
    void setRentShops(const QList<std::shared_ptr<ShopInfo>>& shops) { m_rentShops = shops; }
    QList<std::shared_ptr<ShopInfo>> returnShops() const { return m_returnShops; }
    void setReturnShops(const QList<std::shared_ptr<ShopInfo>>& shops) { m_returnShops = shops; }
    // The booking platform's quotes only: the supplier behind it, its ids and picture base.
    QString supplier() const { return m_supplier; }
    void setSupplier(const QString& value) { m_supplier = value; }
    qint32 suppplierID() const { return m_suppplierID; }
    void setSuppplierID(qint32 value) { m_suppplierID = value; }
    qint32 velmoraID() const { return m_velmoraID; }
    void setVelmoraID(qint32 value) { m_velmoraID = value; }
    QString carPictrueURL() const { return m_carPictrueURL; }
    void setCarPictrueURL(const QString& value) { m_carPictrueURL = value; }
    // A quote without a price (a total of 0, or one that cannot be read) is listed, shown
    // "价格待确认" after the priced ones and never booked, so that the firm is neither hidden nor
    // shown free.
    bool hasPrice() const { return m_costInfo && m_costInfo->total().isPrice(); }

    // The supplier, else the company's Chinese name, else nothing.
    QString obtainSupplier() const;
    int obtainRentShopsCount() const { return static_cast<int>(m_rentShops.size()); }
    int obtainReturnShopsCount() const { return static_cast<int>(m_returnShops.size()); }
    void addRentShop(const std::shared_ptr<ShopInfo>& shop);
    void addReturnShop(const std::shared_ptr<ShopInfo>& shop);
    std::shared_ptr<ShopInfo> shopAtRentIndex(int index) const;
    std::shared_ptr<ShopInfo> shopAtReturnIndex(int index) const;
    bool isCarInTheRentShopWithId(const QString& shopID) const;
    bool isCarInTheReturnShopWithId(const QString& shopID) const;

    QString description() const;
    // Every field, with copies of the company and the costs and new shop lists that hold
    // the same shop records.
    std::shared_ptr<SelfDriveQuotationInfo> copyWithZone() const;

private:
    QString m_selfDriveID;
    qint32 m_seriesID = 0;
    qint32 m_carID = 0;
    qint32 m_brandID = 0;
    qint32 m_discountID = 0;
    qint32 m_companyID = 0;
    qint32 m_modelYear = 0;
    qint32 m_grade = 0;
    qint32 m_mileageLimit = 0;
    qint32 m_seatCount = 0;
    qint32 m_quotationCout = 0;
    qint32 m_rentShopsCount = 0;
    qint32 m_returnShopsCount = 0;
    QString m_compartment;
    QString m_carName;
    QString m_brandName;
    QString m_displacement;
    QString m_grear;
    QString m_discountDesc;
    QString m_discountContent;
    std::shared_ptr<CompanyInfo> m_companyInfo;
    std::shared_ptr<CostInfo> m_costInfo;
    QList<std::shared_ptr<ShopInfo>> m_rentShops;
    QList<std::shared_ptr<ShopInfo>> m_returnShops;
    QString m_supplier;
    qint32 m_suppplierID = 0;
    qint32 m_velmoraID = 0;
    QString m_carPictrueURL;
};
