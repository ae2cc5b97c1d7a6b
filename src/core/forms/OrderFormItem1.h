#pragma once

#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

// A read-only line of an order detail page: "title：" and a text that wraps to as many
// lines as it needs; the line grows with it. From the interface file "OrderFormItem1".
class OrderFormItem1 : public QWidget
{
    Q_OBJECT
public:
    explicit OrderFormItem1(QWidget* parent = nullptr);

    // The first object of the interface file "OrderFormItem1", or null.
    static OrderFormItem1* loadFromNib();

    UILabel* lblTitle() const { return m_lblTitle; }
    void setLblTitle(UILabel* label) { m_lblTitle = label; }
    UILabel* lblField() const { return m_lblField; }
    void setLblField(UILabel* label) { m_lblField = label; }

    void setTitle(const QString& title);
    // Any value in its own text form: numbers in decimals; an absent value shows nothing.
    void setField(const QVariant& field);

private:
    QPointer<UILabel> m_lblTitle;
    QPointer<UILabel> m_lblField;
};
