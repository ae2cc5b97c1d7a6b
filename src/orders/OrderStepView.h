#pragma once

#include "orders/OrderPageLayout.h"
#include "orders/OrderPayEntry.h"
#include "orders/OrderStepView_header.h"
#include "orders/models/VadedoOrderDetails.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

// The status page of one self-drive order: the header with the pay button, the rental summary,
// the important notice, both stores with their maps, and the collapsible sections of the car,
// the customer, the charges, the extra services and the status. Built once from one record;
// a reload makes a new page.
class OrderStepView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 415;
    static constexpr int kTallHeight = 503;

    // initWithModel:withController:
    OrderStepView(VadedoOrderDetails* model, UINavigationController* navigationController, QWidget* parent = nullptr);

    void generateSubViews();

    // What to do after a successful payment, while the target lives.
    void setTarget(QObject* target) { m_target = target; }
    void setUpDate(std::function<void()> upDate) { m_upDate = std::move(upDate); }
    // What to do when a payment may have gone through without being confirmed: load the
    // order again behind the page, which stays until the new one is there or the load fails.
    void setReloadAfterPayment(std::function<void()> reload) { m_reloadAfterPayment = std::move(reload); }

    void onPay();
    void showCode(int code);
    void didHidden();
    void refresh();

    MVTPayPopupView* mvPay() const { return m_payEntry.mvPay(); }
    VadedoOrderDetails* model() const { return m_model; }
    UIScrollView* scrollView() const { return m_scrollView; }
    OrderStepView_header* header() const { return m_header; }
    const OrderPageLayout* pageLayout() const { return m_layout ? &*m_layout : nullptr; }

    // Both texts "yyyy-MM-dd HH:mm:ss" or longer: both lose the seconds; else both stay.
    static std::pair<QString, QString> rentalDates(const QString& pickUp, const QString& dropOff);

private:
    void addRentalSummary();
    void addNotice();
    void addStore(bool isRent);
    void addCarSection();
    void addCustomerSection();
    void addChargesSection();
    void addExtraServicesSection();
    void addStatusSection();

    QPointer<VadedoOrderDetails> m_model;
    QPointer<UINavigationController> m_navigationController;
    QPointer<UIScrollView> m_scrollView;
    QPointer<OrderStepView_header> m_header;
    std::optional<OrderPageLayout> m_layout;
    OrderPayEntry m_payEntry;
    QPointer<QObject> m_target;
    std::function<void()> m_upDate;
    std::function<void()> m_reloadAfterPayment;
};
