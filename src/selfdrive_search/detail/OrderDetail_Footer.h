#pragma once

#include "core/foundation/SignedAmount.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// The limits under a price breakdown: mileage, over-mileage and overtime prices. From the
// interface file "OrderDetail_PriceFooter"; order and chauffeur pages reuse it.
class OrderDetail_Footer : public QWidget
{
    Q_OBJECT
public:
    explicit OrderDetail_Footer(QWidget* parent = nullptr);

    // The first object of the interface file "OrderDetail_PriceFooter", or null.
    static OrderDetail_Footer* instanceFromNib();

    // "%d公里" above 0, else "无限制".
    static QString mileageText(int mileage);
    // The money text and the unit above 0, "免费" for 0 and below, else "价格待确认".
    static QString unitPriceText(const SignedAmount& price, const QString& unit);

    UILabel* lblMiliage() const { return m_lblMiliage; }
    void setLblMiliage(UILabel* label) { m_lblMiliage = label; }
    UILabel* lblOverMiliage() const { return m_lblOverMiliage; }
    void setLblOverMiliage(UILabel* label) { m_lblOverMiliage = label; }
    UILabel* lblOverTime() const { return m_lblOverTime; }
    void setLblOverTime(UILabel* label) { m_lblOverTime = label; }

    void setTotalMiliage(int totalMiliage, const SignedAmount& overMiliage, const SignedAmount& overTime);

private:
    QPointer<UILabel> m_lblMiliage;
    QPointer<UILabel> m_lblOverMiliage;
    QPointer<UILabel> m_lblOverTime;
};
