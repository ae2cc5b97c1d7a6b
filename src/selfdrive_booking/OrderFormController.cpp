#include "selfdrive_booking/OrderFormController.h"

#include "core/forms/OrderFormItem1.h"
#include "core/ui/AppPalette.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/PointMapViewController.h"

OrderFormController::OrderFormController(const std::shared_ptr<OrderDetails>& details, QObject* parent)
    : BaseViewController(parent)
    , m_orderDetails(details)
{
    setTitle(QStringLiteral("填写订单"));
}

QList<OrderFormItem1*> OrderFormController::items() const
{
    QList<OrderFormItem1*> items;
    for (const QPointer<OrderFormItem1>& item : m_items) {
        if (item)
            items.append(item);
    }
    return items;
}

void OrderFormController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, title());
    ViewExt::setBackgroundColor(view(), AppPalette::pageGrey());
    const auto quote = m_orderDetails ? m_orderDetails->quotationInfo() : nullptr;
    if (!quote)
        return;
    const auto cost = quote->costInfo();
    const QList<QPair<QString, QString>> lines = {
        {QStringLiteral("车型"), quote->carName()},
        {QStringLiteral("租车公司"), quote->obtainSupplier()},
        {QStringLiteral("取车时间"), m_orderDetails->rentDate()},
        {QStringLiteral("还车时间"), m_orderDetails->returnDate()},
        {QStringLiteral("总价"), cost ? QString::asprintf("￥%g", static_cast<double>(cost->total())) : QString()},
    };
    int top = 15;
    for (const auto& [title, field] : lines) {
        OrderFormItem1* item = OrderFormItem1::loadFromNib();
        if (!item)
            continue;
        item->setParent(view());
        item->move(10, top);
        item->setTitle(title);
        item->setField(field);
        item->show();
        m_items.append(item);
        top += item->height() + 10;
    }
    genStoreSelector(top);
}

void OrderFormController::genStoreSelector(int top)
{
    const auto quote = m_orderDetails ? m_orderDetails->quotationInfo() : nullptr;
    if (!quote || quote->rentShops().isEmpty())
        return;
    if (m_rentStoreArray.isEmpty() || m_returnStoreArray.isEmpty()) {
        m_rentStoreArray = quote->rentShops();
        m_returnStoreArray = quote->returnShops().isEmpty() ? m_rentStoreArray : quote->returnShops();
    }
    if (!m_rentStore || !m_returnStore) {
        m_rentStore = m_rentStoreArray.first();
        m_returnStore = m_returnStoreArray.first();
    }
    m_rentStoreView = buildRentStoreSelectorWithSEL([this] { chooseRentStore(); });
    m_returnStoreView = buildReturnStoreSelectorWithSEL([this] { chooseReturnStore(); });
    for (StoreSelector* row : {m_rentStoreView.data(), m_returnStoreView.data()}) {
        if (!row)
            continue;
        row->move(10, top);
        row->show();
        top += row->height() + 10;
    }
    showStore(m_rentStoreView, m_rentStore);
    showStore(m_returnStoreView, m_returnStore);
}

StoreSelector* OrderFormController::buildRentStoreSelectorWithSEL(std::function<void()> action)
{
    return buildStoreSelectorWithSEL(std::move(action), QStringLiteral("取"), QColor(84, 145, 234));
}

StoreSelector* OrderFormController::buildReturnStoreSelectorWithSEL(std::function<void()> action)
{
    return buildStoreSelectorWithSEL(std::move(action), QStringLiteral("还"), QColor(93, 146, 93));
}

StoreSelector* OrderFormController::buildStoreSelectorWithSEL(
    std::function<void()> action, const QString& mark, const QColor& color)
{
    StoreSelector* row = StoreSelector::loadFromNib();
    if (!row)
        return nullptr;
    row->setParent(view());
    row->setTarget(this);
    row->setSelector(std::move(action));
    row->setAddressTypeText(mark, color);
    return row;
}

void OrderFormController::showStore(StoreSelector* row, const std::shared_ptr<ShopInfo>& store)
{
    if (!row || !store)
        return;
    row->settitle(store->name());
    row->setDetailContent(store->address());
}

void OrderFormController::chooseRentStore()
{
    chooseStore([this](const std::shared_ptr<ShopInfo>& store) { didChooseRentStore(store); }, true, m_rentStore,
        m_rentStoreArray);
}

void OrderFormController::chooseReturnStore()
{
    chooseStore([this](const std::shared_ptr<ShopInfo>& store) { didChooseReturnStore(store); }, false, m_returnStore,
        m_returnStoreArray);
}

void OrderFormController::chooseStore(ChooseStore action, bool isRet, const std::shared_ptr<ShopInfo>& store,
    const QList<std::shared_ptr<ShopInfo>>& stores)
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto* picker = new PointMapViewController;
    picker->setTarget(this);
    picker->setDidChooseStoreSelector(std::move(action));
    if (store) {
        picker->setStoreLatitude(store->latitude());
        picker->setStoreLongitude(store->longitude());
    }
    picker->setAllCoordinateArr(stores);
    picker->setIsRet(isRet);
    navigation->pushViewController(picker, true);
}

void OrderFormController::didChooseRentStore(const std::shared_ptr<ShopInfo>& store)
{
    m_rentStore = store;
    showStore(m_rentStoreView, store);
}

void OrderFormController::didChooseReturnStore(const std::shared_ptr<ShopInfo>& store)
{
    m_returnStore = store;
    showStore(m_returnStoreView, store);
}
