#pragma once

#include "core/model/MVTModelDelegate.h"
#include "orders/MyOrderViewDelegate.h"
#include "orders/OrderQueryView.h"
#include "orders/models/DaijiaOrderList.h"
#include "orders/models/OrderWList.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QString>

#include <memory>

// "订单查询": orders found by number or telephone (overseas also by e-mail), without signing
// in. No match says nothing was found; a refusal says the service's words; a failed transfer
// offers to ask again.
class OrderQueryController : public UIViewController,
                             public MVTModelDelegate,
                             public MyOrderViewDelegate,
                             public UIAlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kDomesticRequestCode = 10;
    static constexpr int kInternationalRequestCode = 100;

    explicit OrderQueryController(QObject* parent = nullptr);
    ~OrderQueryController() override;

    QString orderNo() const { return m_orderNo; }
    DaijiaOrderList* odList() const { return m_odList.get(); }
    OrderWList* wList() const { return m_wList.get(); }
    OrderQueryView* orderView() const { return m_orderView; }

    void querySucess(const QString& text) override;
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;

private:
    QString m_orderNo;
    std::unique_ptr<DaijiaOrderList> m_odList;
    std::unique_ptr<OrderWList> m_wList;
    QPointer<OrderQueryView> m_orderView;
};
