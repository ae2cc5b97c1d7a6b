#pragma once

#include "core/foundation/Amount.h"

#include <QString>

#include <memory>

// One named extra cost of a quote ("加油服务费" and the like).
class OtherCost
{
public:
    OtherCost() = default;
    // initWithTitle:withCost:
    OtherCost(const QString& title, const Amount& cost);

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    Amount cost() const { return m_cost; }
    void setCost(const Amount& cost) { m_cost = cost; }

    // "免费" for nothing to pay, else the yuan rounded ("¥ 200"), or "价格待确认".
    QString costStr() const;
    QString description() const;
    std::shared_ptr<OtherCost> copyWithZone() const;

private:
    QString m_title;
    Amount m_cost = Amount::fromFen(0);
};
