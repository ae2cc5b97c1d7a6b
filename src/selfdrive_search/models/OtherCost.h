#pragma once

#include "core/foundation/Amount.h"
#include "core/foundation/SignedAmount.h"

#include <QString>

#include <memory>

// One named extra cost of a quote ("加油服务费" and the like).
class OtherCost
{
public:
    OtherCost() = default;
    // initWithTitle:withCost:
    OtherCost(const QString& title, const SignedAmount& cost);

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    // Below 0 when the reply takes something off.
    SignedAmount cost() const { return m_cost; }
    void setCost(const SignedAmount& cost) { m_cost = cost; }

    // "免费" for nothing to pay (0 or below), else the yuan rounded ("¥ 200"), or "价格待确认".
    QString costStr() const;
    QString description() const;
    std::shared_ptr<OtherCost> copyWithZone() const;

private:
    QString m_title;
    SignedAmount m_cost = Amount::fromFen(0);
};
