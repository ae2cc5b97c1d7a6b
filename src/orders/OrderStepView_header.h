#pragma once

#include "core/foundation/Amount.h"
#include "core/ui/InsetsLabel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class VadedoOrderDetails;

// The first block of an order page: the status, the order number and its e-mail notice, the
// total, and the pay button (hidden unless the order may be paid online). From the interface
// file "OrderStepView_header".
class OrderStepView_header : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStatusMaxHeight = 40;
    static constexpr int kOneLineAreaHeight = 94;
    static constexpr int kTwoLineAreaHeight = 100;

    explicit OrderStepView_header(QWidget* parent = nullptr);

    // The first object of the interface file "OrderStepView_header", or null.
    static OrderStepView_header* loadFromNib();

    void setOrderStatue(const QString& status);
    void setOrderNum(const QString& number);
    // "价格待确认" for a total that could not be read.
    void setOrderCostRmb(const Amount& cost);
    // The order's status, number, total and whether it may be paid online: never on a record
    // whose amounts or status cannot be read.
    void fillFromModel(const VadedoOrderDetails* model);
    // The pay button's press: the action, while its target lives.
    void onPay();

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setSelector(std::function<void()> selector) { m_selector = std::move(selector); }

    UILabel* lblOrderStatue() const { return m_lblOrderStatue; }
    UILabel* lblOrderNum() const { return m_lblOrderNum; }
    UILabel* lblOrderCostRmb() const { return m_lblOrderCostRmb; }
    InsetsLabel* lblPrompt() const { return m_lblPrompt; }
    QWidget* vContainer() const { return m_vContainer; }
    UIButton* payBtn() const { return m_payBtn; }

protected:
    // The interface file's objects for a header made by the caller.
    static QList<QObject*> buildFile(OrderStepView_header* header);

private:
    // The block ends where its status area ends.
    void fitToContainer();

    QPointer<UILabel> m_lblOrderStatue;
    QPointer<UILabel> m_lblOrderNum;
    QPointer<UILabel> m_lblOrderCostRmb;
    QPointer<InsetsLabel> m_lblPrompt;
    QPointer<QWidget> m_vContainer;
    QPointer<UIButton> m_payBtn;
    QPointer<QObject> m_target;
    std::function<void()> m_selector;
};
