#pragma once

#include "core/forms/PayItem.h"
#include "core/ui/CheckboxDelegate.h"
#include "orders/OrderPageLayout.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CheckboxView;
class ExtraLocalPay;
class ExtraOrderPay;
class OrderPreviewWModel;
class Takedropoff;

// Step 1 of an overseas booking, "核对订单": the car, the dates and places, the stores or the
// notice, what the price includes, the fuel and damage tips, the extras to choose and the
// terms with their agreement box, stacked in one scroll view. The engine hears only of the
// agreement box and of the extra rows; nothing here asks the network.
class OrderWStepView1 : public UIScrollView, public CheckboxDelegate, public WebViewDelegate
{
    Q_OBJECT
public:
    using RequestmentSelector = std::function<void(bool agreed)>;
    using PayItemSelector = PayItem::Selector;

    // initWithModel:withController:
    OrderWStepView1(std::shared_ptr<OrderPreviewWModel> model, UINavigationController* navigationController,
        QWidget* parent = nullptr);
    ~OrderWStepView1() override;

    // Told of each change of the agreement box the user makes.
    void setOwnerRequestment(QObject* owner) { m_ownerRequestment = owner; }
    void setSelRequestment(RequestmentSelector selector) { m_selRequestment = std::move(selector); }
    // Handed to every extra row as its owner and change callback.
    void setOwnerPayItem(QObject* owner) { m_ownerPayItem = owner; }
    void setSelPayItem(PayItemSelector selector) { m_selPayItem = std::move(selector); }

    // Once, after the owner and callbacks are set.
    void generateSubViews();

    // A block goes below the others; a hidden one takes no room.
    void fillView(QWidget* block);
    void addCaptionView(const QString& title);
    // tipsAlertContainter:title:tips:alertTitle:isWarning: — nothing at all without a title.
    void tipsAlertContainter(
        const QString& container, const QString& title, const QString& tips, const QString& alertTitle, bool warning);
    void addExtraOrderPay(const std::shared_ptr<ExtraOrderPay>& extra);
    void addExtraLocalPay(const std::shared_ptr<ExtraLocalPay>& extra, const QString& site);
    // The blocks after the view follow it as it shows (type true) or hides.
    void moveBackViewFromView(QWidget* view, bool type);
    // The return store of an order with its map button and without its hours, for the
    // booking and the order details alike; the caller places it.
    static Takedropoff* returnStoreBlock(const OrderPreviewWModel& model, UINavigationController* navigation);

    void checkedChange(CheckboxView* checkbox, bool value) override;
    void webViewDidFinishLoad(WebView* webView) override;

    // The extra a row stands for, or null.
    std::shared_ptr<ExtraOrderPay> extraOrderPayOf(const PayItem* item) const { return m_orderPayOf.value(item); }
    std::shared_ptr<ExtraLocalPay> extraLocalPayOf(const PayItem* item) const { return m_localPayOf.value(item); }

    std::shared_ptr<OrderPreviewWModel> model() const { return m_model; }
    UINavigationController* navigationController() const { return m_navigationController; }
    WebView* wbvRequestment() const { return m_wbvRequestment; }
    CheckboxView* leftControl() const { return m_leftControl; }
    CheckboxView* rightControl() const { return m_rightControl; }

protected:
    bool event(QEvent* event) override;
    // Stands for observing the terms page's hidden state.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addCarOverview();
    void addRentalInfo();
    void addTakeRegion();
    void addTakedropoff();
    void addSpecialOffers();
    void addRequirement();

    std::shared_ptr<OrderPreviewWModel> m_model;
    QPointer<UINavigationController> m_navigationController;
    OrderPageLayout m_layout;
    QPointer<WebView> m_wbvRequestment;
    QPointer<CheckboxView> m_leftControl;
    QPointer<CheckboxView> m_rightControl;
    QPointer<QObject> m_ownerRequestment;
    RequestmentSelector m_selRequestment;
    QPointer<QObject> m_ownerPayItem;
    PayItemSelector m_selPayItem;
    QHash<const PayItem*, std::shared_ptr<ExtraOrderPay>> m_orderPayOf;
    QHash<const PayItem*, std::shared_ptr<ExtraLocalPay>> m_localPayOf;
};
