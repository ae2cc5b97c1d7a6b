#pragma once

#include <QString>

#include <memory>

// One named extra cost of a quote ("加油服务费" and the like), in yuan.
class OtherCost
{
public:
    OtherCost() = default;
    // initWithTitle:withCost:
    OtherCost(const QString& title, float cost);

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    float cost() const { return m_cost; }
    void setCost(float cost) { m_cost = cost; }

    // "免费" for nothing to pay, else the yuan rounded ("¥ 200").
    QString costStr() const;
    QString description() const;
    std::shared_ptr<OtherCost> copyWithZone() const;

private:
    QString m_title;
    float m_cost = 0;
};
