/*
 * Holds each figure of a quote as an amount and derives its display text on each call, so text and
 * figure cannot drift apart. Amount serves the two figures that are due, SignedAmount the parts
 * that may lower a price. The setters store what they are given, and nothing here checks that the
 * parts add up to the total. Extra costs sit in a list of shared records beside the fixed figures.
 */
#pragma once

#include "core/foundation/Amount.h"
#include "core/foundation/SignedAmount.h"
#include "selfdrive_search/models/OtherCost.h"

#include <QList>
#include <QString>

#include <memory>

// The price breakdown of a quote, in fen: 0 where the server gave nothing, unreadable where it
// gave something that is no amount. The total and the pre-authorisation are amounts due and
// never below 0; every other figure is a part of the price and keeps the sign it was given.
class CostInfo
{
public:
    // Until the setters are called, the total reads "价格待确认" and the other figures read "免费".
    CostInfo() = default;

    // The figure as it was set. Changing a part does not recompute it, so a caller that changes
    // one has to set the total as well.
    Amount total() const { return m_total; }
    void setTotal(const Amount& value) { m_total = value; }
    // Can be below 0, which the matching text hides behind "免费"; calculations need this value.
    SignedAmount totalRent() const { return m_totalRent; }
    void setTotalRent(const SignedAmount& value) { m_totalRent = value; }
    SignedAmount totalInsurance() const { return m_totalInsurance; }
    void setTotalInsurance(const SignedAmount& value) { m_totalInsurance = value; }
    SignedAmount totalOTCost() const { return m_totalOTCost; }
    void setTotalOTCost(const SignedAmount& value) { m_totalOTCost = value; }
    SignedAmount totalServiceCost() const { return m_totalServiceCost; }
    void setTotalServiceCost(const SignedAmount& value) { m_totalServiceCost = value; }
    // Keeps its own sign and is not taken off the total anywhere in this class.
    SignedAmount totalRentBack() const { return m_totalRentBack; }
    void setTotalRentBack(const SignedAmount& value) { m_totalRentBack = value; }
    Amount authorizedAmount() const { return m_authorizedAmount; }
    void setAuthorizedAmount(const Amount& value) { m_authorizedAmount = value; }
    // The description labels this one as the insurance per day; totalInsurance is stored
    // separately, and neither is derived from the other.
    SignedAmount insurance() const { return m_insurance; }
    void setInsurance(const SignedAmount& value) { m_insurance = value; }
    SignedAmount ultraKilometerCost() const { return m_ultraKilometerCost; }
    void setUltraKilometerCost(const SignedAmount& value) { m_ultraKilometerCost = value; }
    // Independent of totalOTCost in the same way: setting one leaves the other as it was.
    SignedAmount otCost() const { return m_otCost; }
    void setOtCost(const SignedAmount& value) { m_otCost = value; }
    SignedAmount carDoorDiliveryCost() const { return m_carDoorDiliveryCost; }
    void setCarDoorDiliveryCost(const SignedAmount& value) { m_carDoorDiliveryCost = value; }
    SignedAmount carRecycleCost() const { return m_carRecycleCost; }
    void setCarRecycleCost(const SignedAmount& value) { m_carRecycleCost = value; }
    SignedAmount differentCityCost() const { return m_differentCityCost; }
    void setDifferentCityCost(const SignedAmount& value) { m_differentCityCost = value; }
    SignedAmount differentShopCost() const { return m_differentShopCost; }
    void setDifferentShopCost(const SignedAmount& value) { m_differentShopCost = value; }
    // The list is a copy, but its pointers lead to the same records: appending to it changes
    // nothing here, editing a record does.
    QList<std::shared_ptr<OtherCost>> otherCosts() const { return m_otherCosts; }
    // Replaces the whole list as given. Unlike addOtherCost it does not drop nulls, and
    // totalOtherCost and description dereference each entry, so the list must hold none.
    void setOtherCosts(const QList<std::shared_ptr<OtherCost>>& costs) { m_otherCosts = costs; }

    // A null record is ignored and leaves the count unchanged.
    void addOtherCost(const std::shared_ptr<OtherCost>& cost);
    bool hasOtherCost() const { return !m_otherCosts.isEmpty(); }
    int otherCostItemCount() const { return static_cast<int>(m_otherCosts.size()); }
    // Null below 0 and from otherCostItemCount() upwards; with two records, 0 and 1 are valid.
    std::shared_ptr<OtherCost> otherCostAtIndex(int index) const;
    // Unreadable when one of them is.
    SignedAmount totalOtherCost() const;

    // "免费" for 0 and below, else "¥ %.f" of it (whole yuan), or "价格待确认".
    static QString descriptionOfCost(const SignedAmount& amount);
    // The total leads to a booking: 0 is no price, "价格待确认" as an unreadable one.
    QString totalStr() const { return m_total.totalText(kSign, Amount::Places::Yuan); }
    // The texts show whole yuan while the amount keeps its fen, so sums must be made from the
    // amounts and not from these texts.
    QString totalRentStr() const { return descriptionOfCost(m_totalRent); }
    QString totalInsuranceStr() const { return descriptionOfCost(m_totalInsurance); }
    QString totalOTCostStr() const { return descriptionOfCost(m_totalOTCost); }
    QString totalServiceCostStr() const { return descriptionOfCost(m_totalServiceCost); }
    QString totalRentBackStr() const { return descriptionOfCost(m_totalRentBack); }
    // An amount due, yet worded like a part of the price: a pre-authorisation of 0 reads "免费",
    // where a total of 0 would read "价格待确认".
    QString authorizedAmountStr() const { return descriptionOfCost(m_authorizedAmount); }
    QString insuranceStr() const { return descriptionOfCost(m_insurance); }
    QString ultraKilometerCostStr() const { return descriptionOfCost(m_ultraKilometerCost); }
    QString otCostStr() const { return descriptionOfCost(m_otCost); }
    QString carDoorDiliveryCostStr() const { return descriptionOfCost(m_carDoorDiliveryCost); }
    QString carRecycleCostStr() const { return descriptionOfCost(m_carRecycleCost); }
    QString differentCityCostStr() const { return descriptionOfCost(m_differentCityCost); }
    QString differentShopCostStr() const { return descriptionOfCost(m_differentShopCost); }

    // Ends with a line for each extra cost, in list order; their sum is not printed.
    QString description() const;
    // The amounts copied; the new list holds the same extra-cost records.
    std::shared_ptr<CostInfo> copyWithZone() const;

private:
    // Inline, so the header can define it for all its includers. The space belongs to the sign and
    // parts it from the number.
    static inline const QString kSign = QStringLiteral("¥ ");

    // The explicit 0 stands for a figure that was not given. In the part texts it stays distinct
    // from an unreadable one: "免费" against "价格待确认".
    Amount m_total = Amount::fromFen(0);
    SignedAmount m_totalRent = Amount::fromFen(0);
    SignedAmount m_totalInsurance = Amount::fromFen(0);
    SignedAmount m_totalOTCost = Amount::fromFen(0);
    SignedAmount m_totalServiceCost = Amount::fromFen(0);
    SignedAmount m_totalRentBack = Amount::fromFen(0);
    Amount m_authorizedAmount = Amount::fromFen(0);
    SignedAmount m_insurance = Amount::fromFen(0);
    SignedAmount m_ultraKilometerCost = Amount::fromFen(0);
    SignedAmount m_otCost = Amount::fromFen(0);
    SignedAmount m_carDoorDiliveryCost = Amount::fromFen(0);
    SignedAmount m_carRecycleCost = Amount::fromFen(0);
    SignedAmount m_differentCityCost = Amount::fromFen(0);
    SignedAmount m_differentShopCost = Amount::fromFen(0);
    // In order of adding, which is the order of the indexes and of the description.
    QList<std::shared_ptr<OtherCost>> m_otherCosts;
};
