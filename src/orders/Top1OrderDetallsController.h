#pragma once

#include "orders/OrderDetailsScreen.h"
#include "orders/OrderStepView.h"

#include <QPointer>
#include <QString>

// The detail screen of a self-drive order (service type 3): its status page, rebuilt after a
// cancellation or a payment. The back button returns to the root for an order just booked.
class Top1OrderDetallsController : public OrderDetailsScreen
{
    Q_OBJECT
public:
    static constexpr int kNetworkAlertTag = 100;

    explicit Top1OrderDetallsController(QObject* parent = nullptr);

    // The number the booking form submitted with; kept, never sent.
    QString mobile() const { return m_mobile; }
    void setMobile(const QString& mobile) { m_mobile = mobile; }

    OrderStepView* stepView() const { return m_stepView; }
    MVTPayPopupView* mvPay() const override;

    void orderDetails();
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void addview();
    // The status page's refresh: the page goes and the order loads again.
    void upData();
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;
    void retryLoad() override;

private:
    void removePage() override;

    QString m_mobile;
    QPointer<OrderStepView> m_stepView;
};
