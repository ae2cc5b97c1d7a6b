#pragma once

#include "core/booking/StoreSelector.h"
#include "core/ui/BaseViewController.h"
#include "selfdrive_search/models/OrderDetails.h"
#include "selfdrive_search/models/ShopInfo.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class OrderFormItem1;

// "填写订单": the base of the three channels' order forms, made with the detail record of the
// quote to book. Until the channels' own forms land it shows what is being booked: the car,
// the firm, the period and the total, and the pick-up and return stores, each chosen on the
// store picker.
class OrderFormController : public BaseViewController
{
    Q_OBJECT
public:
    // initWithDetails: the form shares the record with the detail screen that made it.
    explicit OrderFormController(const std::shared_ptr<OrderDetails>& details, QObject* parent = nullptr);

    std::shared_ptr<OrderDetails> orderDetails() const { return m_orderDetails; }
    // The summary lines, top to bottom.
    QList<OrderFormItem1*> items() const;

    using ChooseStore = std::function<void(const std::shared_ptr<ShopInfo>& store)>;
    // The store rows, when the quote names a pick-up store.
    StoreSelector* rentStoreView() const { return m_rentStoreView; }
    StoreSelector* returnStoreView() const { return m_returnStoreView; }
    std::shared_ptr<ShopInfo> rentStore() const { return m_rentStore; }
    std::shared_ptr<ShopInfo> returnStore() const { return m_returnStore; }
    QList<std::shared_ptr<ShopInfo>> rentStoreArray() const { return m_rentStoreArray; }
    QList<std::shared_ptr<ShopInfo>> returnStoreArray() const { return m_returnStoreArray; }

    void chooseRentStore();
    void chooseReturnStore();
    // The picker's hand-back: the store is kept and its row shows it.
    void didChooseRentStore(const std::shared_ptr<ShopInfo>& store);
    void didChooseReturnStore(const std::shared_ptr<ShopInfo>& store);

protected:
    void viewDidLoad() override;

    // The pick-up row marked "取" in blue, the return row marked "还" in green.
    StoreSelector* buildRentStoreSelectorWithSEL(std::function<void()> action);
    StoreSelector* buildReturnStoreSelectorWithSEL(std::function<void()> action);
    StoreSelector* buildStoreSelectorWithSEL(std::function<void()> action, const QString& mark, const QColor& color);
    // Pushes the store picker over the stores, centred on the current one.
    void chooseStore(ChooseStore action, bool isRet, const std::shared_ptr<ShopInfo>& store,
        const QList<std::shared_ptr<ShopInfo>>& stores);

private:
    // Lays out the two store rows from the top given; the first store of each list is the
    // default.
    void genStoreSelector(int top);
    static void showStore(StoreSelector* row, const std::shared_ptr<ShopInfo>& store);

    std::shared_ptr<OrderDetails> m_orderDetails;
    QList<QPointer<OrderFormItem1>> m_items;
    QPointer<StoreSelector> m_rentStoreView;
    QPointer<StoreSelector> m_returnStoreView;
    std::shared_ptr<ShopInfo> m_rentStore;
    std::shared_ptr<ShopInfo> m_returnStore;
    QList<std::shared_ptr<ShopInfo>> m_rentStoreArray;
    QList<std::shared_ptr<ShopInfo>> m_returnStoreArray;
};
