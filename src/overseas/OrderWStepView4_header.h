#pragma once

#include "core/foundation/Amount.h"
#include "core/ui/InsetsLabel.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

// The first block of an overseas order's details: the e-mail notice, the reference, the status
// and the price in yuan, with the deposit panel of a deposit order under them. From the
// interface file "OrderWStepView4_header".
class OrderWStepView4_header : public QWidget
{
    Q_OBJECT
public:
    // How much the deposit panel adds to the header, and how far it pushes the fee line.
    static constexpr int kDepositGrowth = 34;
    static constexpr int kFeeLineShift = 37;

    explicit OrderWStepView4_header(QWidget* parent = nullptr);

    // The first object of the interface file "OrderWStepView4_header", or null.
    static OrderWStepView4_header* loadFromNib();

    void setOrderNum(const QString& number);
    void setOrderStatue(const QString& status);
    void setOrderCostRmb(const Amount& cost);
    // Shows the deposit panel with both amounts in yuan, as the reply gave them (text or number).
    void setOrderIsDeposit(const QVariant& deposit, const QVariant& arrival);

    InsetsLabel* lblPrompt() const { return m_lblPrompt; }
    UILabel* lblOrderNum() const { return m_lblOrderNum; }
    UILabel* lblOrderStatue() const { return m_lblOrderStatue; }
    UILabel* lblOrderCostRmb() const { return m_lblOrderCostRmb; }
    UILabel* lblOrderfel() const { return m_lblOrderfel; }
    UILabel* lblIsDeposit_rmb() const { return m_lblIsDeposit_rmb; }
    UILabel* lblIsArrival_pay_rmb() const { return m_lblIsArrival_pay_rmb; }
    QWidget* vIsDeposit() const { return m_vIsDeposit; }
    QWidget* vContainer() const { return m_vContainer; }

private:
    static QList<QObject*> buildFile(QObject* owner);

    QPointer<InsetsLabel> m_lblPrompt;
    QPointer<UILabel> m_lblOrderNum;
    QPointer<UILabel> m_lblOrderStatue;
    QPointer<UILabel> m_lblOrderCostRmb;
    QPointer<UILabel> m_lblOrderfel;
    QPointer<UILabel> m_lblIsDeposit_rmb;
    QPointer<UILabel> m_lblIsArrival_pay_rmb;
    QPointer<QWidget> m_vIsDeposit;
    QPointer<QWidget> m_vContainer;
};
