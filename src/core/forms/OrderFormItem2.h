#pragma once

#include "core/foundation/Amount.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// A read-only price line of an order detail page: a title and an amount. From the interface
// file "OrderFormItem2".
class OrderFormItem2 : public QWidget
{
    Q_OBJECT
public:
    explicit OrderFormItem2(QWidget* parent = nullptr);

    // The first object of the interface file "OrderFormItem2", or null.
    static OrderFormItem2* loadFromNib();

    UILabel* lblTitle() const { return m_lblTitle; }
    void setLblTitle(UILabel* label) { m_lblTitle = label; }
    UILabel* lblPrice() const { return m_lblPrice; }
    void setLblPrice(UILabel* label) { m_lblPrice = label; }

    void setTitle(const QString& title);
    // "symbol price".
    void setPrice(const Amount& price, const QString& symbol);
    // The price alone.
    void setPrices(const Amount& price);

private:
    QPointer<UILabel> m_lblTitle;
    QPointer<UILabel> m_lblPrice;
};
