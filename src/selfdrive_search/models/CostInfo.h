#pragma once

#include "core/foundation/Amount.h"
#include "selfdrive_search/models/OtherCost.h"

#include <QList>
#include <QString>

#include <memory>

// The price breakdown of a quote, in fen: 0 where the server gave nothing, unreadable where it
// gave something that is no amount.
class CostInfo
{
public:
    CostInfo() = default;

    Amount total() const { return m_total; }
    void setTotal(const Amount& value) { m_total = value; }
    Amount totalRent() const { return m_totalRent; }
    void setTotalRent(const Amount& value) { m_totalRent = value; }
    Amount totalInsurance() const { return m_totalInsurance; }
    void setTotalInsurance(const Amount& value) { m_totalInsurance = value; }
    Amount totalOTCost() const { return m_totalOTCost; }
    void setTotalOTCost(const Amount& value) { m_totalOTCost = value; }
    Amount totalServiceCost() const { return m_totalServiceCost; }
    void setTotalServiceCost(const Amount& value) { m_totalServiceCost = value; }
    Amount totalRentBack() const { return m_totalRentBack; }
    void setTotalRentBack(const Amount& value) { m_totalRentBack = value; }
    Amount authorizedAmount() const { return m_authorizedAmount; }
    void setAuthorizedAmount(const Amount& value) { m_authorizedAmount = value; }
    Amount insurance() const { return m_insurance; }
    void setInsurance(const Amount& value) { m_insurance = value; }
    Amount ultraKilometerCost() const { return m_ultraKilometerCost; }
    void setUltraKilometerCost(const Amount& value) { m_ultraKilometerCost = value; }
    Amount otCost() const { return m_otCost; }
    void setOtCost(const Amount& value) { m_otCost = value; }
    Amount carDoorDiliveryCost() const { return m_carDoorDiliveryCost; }
    void setCarDoorDiliveryCost(const Amount& value) { m_carDoorDiliveryCost = value; }
    Amount carRecycleCost() const { return m_carRecycleCost; }
    void setCarRecycleCost(const Amount& value) { m_carRecycleCost = value; }
    Amount differentCityCost() const { return m_differentCityCost; }
    void setDifferentCityCost(const Amount& value) { m_differentCityCost = value; }
    Amount differentShopCost() const { return m_differentShopCost; }
    void setDifferentShopCost(const Amount& value) { m_differentShopCost = value; }
    QList<std::shared_ptr<OtherCost>> otherCosts() const { return m_otherCosts; }
    void setOtherCosts(const QList<std::shared_ptr<OtherCost>>& costs) { m_otherCosts = costs; }

    void addOtherCost(const std::shared_ptr<OtherCost>& cost);
    bool hasOtherCost() const { return !m_otherCosts.isEmpty(); }
    int otherCostItemCount() const { return static_cast<int>(m_otherCosts.size()); }
    std::shared_ptr<OtherCost> otherCostAtIndex(int index) const;
    // Unreadable when one of them is.
    Amount totalOtherCost() const;

    // "免费" for 0, else "¥ %.f" of it (whole yuan), or "价格待确认".
    static QString descriptionOfCost(const Amount& amount);
    // The total leads to a booking: 0 is no price, "价格待确认" as an unreadable one.
    QString totalStr() const { return m_total.totalText(kSign, Amount::Places::Yuan); }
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
    static inline const QString kSign = QStringLiteral("¥ ");

    Amount m_total = Amount::fromFen(0);
    Amount m_totalRent = Amount::fromFen(0);
    Amount m_totalInsurance = Amount::fromFen(0);
    Amount m_totalOTCost = Amount::fromFen(0);
    Amount m_totalServiceCost = Amount::fromFen(0);
    Amount m_totalRentBack = Amount::fromFen(0);
    Amount m_authorizedAmount = Amount::fromFen(0);
    Amount m_insurance = Amount::fromFen(0);
    Amount m_ultraKilometerCost = Amount::fromFen(0);
    Amount m_otCost = Amount::fromFen(0);
    Amount m_carDoorDiliveryCost = Amount::fromFen(0);
    Amount m_carRecycleCost = Amount::fromFen(0);
    Amount m_differentCityCost = Amount::fromFen(0);
    Amount m_differentShopCost = Amount::fromFen(0);
    QList<std::shared_ptr<OtherCost>> m_otherCosts;
};
