#include "selfdrive_booking/OrderFormController.h"

#include "core/forms/OrderFormItem1.h"
#include "core/ui/AppPalette.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/ViewExt.h"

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
}
