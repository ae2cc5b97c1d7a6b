#pragma once

#include "orders/DaijiaOrderStepView_header.h"
#include "orders/OrderDetailsScreen.h"
#include "orders/OrderPageLayout.h"
#include "orders/OrderPayEntry.h"
#include "platform/ui/UIScrollView.h"

#include <QPointer>

#include <optional>

// The detail screen of a chauffeur order (every service type but 3): trip, people, car,
// quote, plan and the service telephone in collapsible sections under the header with the
// pay button. A failed load offers to load again, a failed cancellation to send it again.
class VadedoOrderDetailsViewController : public OrderDetailsScreen
{
    Q_OBJECT
public:
    static constexpr int kRetryAlertTag = 1;
    static constexpr int kCancelRetryAlertTag = 2;
    // The setting that holds the customer-service telephone.
    static const QString kServicePhoneKey; // "service.telephone"

    explicit VadedoOrderDetailsViewController(QObject* parent = nullptr);

    UIScrollView* scrollView() const { return m_scrollView; }
    DaijiaOrderStepView_header* aHeaderView() const { return m_aHeaderView; }
    MVTPayPopupView* mvPay() const override { return m_payEntry.mvPay(); }
    const OrderPageLayout* pageLayout() const { return m_layout ? &*m_layout : nullptr; }

    void detailsLoding();
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void generateSubViews();
    void onPay();
    void showCode(int code);
    void diddHidden();
    void refresh();
    void retry();
    // A cancellation that never reached the service: "取消订单失败", and "重试" sends it again
    // (none for one the app would not send for want of TLS).
    void retryCancellation();
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;
    void retryLoad() override;

private:
    void removePage() override;
    void addTripSection();
    void addPeopleSection();
    void addCarSection();
    void addQuoteSection();
    void addPlanSection();
    void addServicePhoneSection();
    // A row only when its value is there.
    void addRowIfSet(const QString& title, const QString& value, QWidget* body) const;

    QPointer<UIScrollView> m_scrollView;
    QPointer<DaijiaOrderStepView_header> m_aHeaderView;
    std::optional<OrderPageLayout> m_layout;
    OrderPayEntry m_payEntry;
};
