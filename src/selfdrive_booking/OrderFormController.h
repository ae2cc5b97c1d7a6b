#pragma once

#include "core/ui/BaseViewController.h"
#include "selfdrive_search/models/OrderDetails.h"

#include <QList>
#include <QPointer>

#include <memory>

class OrderFormItem1;

// "填写订单": the base of the three channels' order forms, made with the detail record of the
// quote to book. Until the channels' own forms land it shows what is being booked: the car,
// the firm, the period and the total.
class OrderFormController : public BaseViewController
{
    Q_OBJECT
public:
    // initWithDetails: the form shares the record with the detail screen that made it.
    explicit OrderFormController(const std::shared_ptr<OrderDetails>& details, QObject* parent = nullptr);

    std::shared_ptr<OrderDetails> orderDetails() const { return m_orderDetails; }
    // The summary lines, top to bottom.
    QList<OrderFormItem1*> items() const;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<OrderDetails> m_orderDetails;
    QList<QPointer<OrderFormItem1>> m_items;
};
