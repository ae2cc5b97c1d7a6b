#pragma once

#include "selfdrive_search/models/OtherCost.h"

#include <QList>
#include <QString>

#include <memory>

// The price breakdown of a quote, single-precision yuan, 0 where the server gave nothing.
class CostInfo
{
public:
    CostInfo() = default;

    float total() const { return m_total; }
    void setTotal(float value) { m_total = value; }
    float totalRent() const { return m_totalRent; }
    void setTotalRent(float value) { m_totalRent = value; }
    float totalInsurance() const { return m_totalInsurance; }
    void setTotalInsurance(float value) { m_totalInsurance = value; }
    float totalOTCost() const { return m_totalOTCost; }
    void setTotalOTCost(float value) { m_totalOTCost = value; }
    float totalServiceCost() const { return m_totalServiceCost; }
    void setTotalServiceCost(float value) { m_totalServiceCost = value; }
    float totalRentBack() const { return m_totalRentBack; }
    void setTotalRentBack(float value) { m_totalRentBack = value; }
    float authorizedAmount() const { return m_authorizedAmount; }
    void setAuthorizedAmount(float value) { m_authorizedAmount = value; }
    float insurance() const { return m_insurance; }
    void setInsurance(float value) { m_insurance = value; }
    float ultraKilometerCost() const { return m_ultraKilometerCost; }
    void setUltraKilometerCost(float value) { m_ultraKilometerCost = value; }
    float otCost() const { return m_otCost; }
    void setOtCost(float value) { m_otCost = value; }
    float carDoorDiliveryCost() const { return m_carDoorDiliveryCost; }
    void setCarDoorDiliveryCost(float value) { m_carDoorDiliveryCost = value; }
    float carRecycleCost() const { return m_carRecycleCost; }
    void setCarRecycleCost(float value) { m_carRecycleCost = value; }
    float differentCityCost() const { return m_differentCityCost; }
    void setDifferentCityCost(float value) { m_differentCityCost = value; }
    float differentShopCost() const { return m_differentShopCost; }
    void setDifferentShopCost(float value) { m_differentShopCost = value; }
    QList<std::shared_ptr<OtherCost>> otherCosts() const { return m_otherCosts; }
    void setOtherCosts(const QList<std::shared_ptr<OtherCost>>& costs) { m_otherCosts = costs; }

    void addOtherCost(const std::shared_ptr<OtherCost>& cost);
    bool hasOtherCost() const { return !m_otherCosts.isEmpty(); }
    int otherCostItemCount() const { return static_cast<int>(m_otherCosts.size()); }
    std::shared_ptr<OtherCost> otherCostAtIndex(int index) const;
    float totalOtherCost() const;

    // "免费" when the amount is not above 0, else "¥ %.f" of it.
    static QString descriptionOfCost(float amount);
    QString totalStr() const { return descriptionOfCost(m_total); }
    QString totalRentStr() const { return descriptionOfCost(m_totalRent); }
    QString totalInsuranceStr() const { return descriptionOfCost(m_totalInsurance); }
    QString totalOTCostStr() const { return descriptionOfCost(m_totalOTCost); }
    QString totalServiceCostStr() const { return descriptionOfCost(m_totalServiceCost); }
    QString totalRentBackStr() const { return descriptionOfCost(m_totalRentBack); }
    QString authorizedAmountStr() const { return descriptionOfCost(m_authorizedAmount); }
    QString insuranceStr() const { return descriptionOfCost(m_insurance); }
    QString ultraKilometerCostStr() const { return descriptionOfCost(m_ultraKilometerCost); }
    QString otCostStr() const { return descriptionOfCost(m_otCost); }
    QString carDoorDiliveryCostStr() const { return descriptionOfCost(m_carDoorDiliveryCost); }
    QString carRecycleCostStr() const { return descriptionOfCost(m_carRecycleCost); }
    QString differentCityCostStr() const { return descriptionOfCost(m_differentCityCost); }
    QString differentShopCostStr() const { return descriptionOfCost(m_differentShopCost); }

    QString description() const;
    // The amounts copied; the new list holds the same extra-cost records.
    std::shared_ptr<CostInfo> copyWithZone() const;

private:
    float m_total = 0;
    float m_totalRent = 0;
    float m_totalInsurance = 0;
    float m_totalOTCost = 0;
    float m_totalServiceCost = 0;
    float m_totalRentBack = 0;
    float m_authorizedAmount = 0;
    float m_insurance = 0;
    float m_ultraKilometerCost = 0;
    float m_otCost = 0;
    float m_carDoorDiliveryCost = 0;
    float m_carRecycleCost = 0;
    float m_differentCityCost = 0;
    float m_differentShopCost = 0;
    QList<std::shared_ptr<OtherCost>> m_otherCosts;
};
