/*
 * Builds the order check page by stacking blocks loaded from interface files, each filled from the
 * model and then placed through fillView, so the order of the calls in generateSubViews is the
 * order on the screen. A block whose interface file yields nothing is left out and the rest close
 * up. Extra rows are remembered in two hashes that lead from the row back to its extra. The terms
 * page is shown and hidden by the right box, and the event filter turns that change into a move of
 * the blocks after it.
 */
#include "overseas/OrderWStepView1.h"

#include "core/booking/RentalInfoView.h"
#include "core/booking/Takedropoff.h"
#include "core/forms/PayItem.h"
#include "core/foundation/Amount.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/CaptionView.h"
#include "core/ui/CheckboxView.h"
#include "overseas/CarOverview.h"
#include "overseas/TakeRegion.h"
#include "overseas/TipsItem.h"
#include "overseas/models/ExtraLocalPay.h"
#include "overseas/models/ExtraOrderPay.h"
#include "overseas/models/OrderPreviewWModel.h"
#include "platform/ui/ViewExt.h"
#include "platform/web/WebView.h"

#include <QEvent>

namespace
{
constexpr qreal kOrderWStepView1Gap = OrderPageLayout::kGap;
constexpr int kLocalPayCount = 10;
} // namespace

OrderWStepView1::OrderWStepView1(
    std::shared_ptr<OrderPreviewWModel> model, UINavigationController* navigationController, QWidget* parent)
    : UIScrollView(parent)
    , m_model(std::move(model))
    , m_navigationController(navigationController)
    , m_layout(this, QString())
{
    ViewExt::setFrame(this, QRectF(0, 0, 320, 334));
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(true);
    setAutoFillBackground(true);
    ViewExt::setBackgroundColor(this, QColor(250, 250, 250));
}

// Child widgets are deleted by the QWidget base destructor, after this class's own members are
// gone, so the filter is taken off while they still exist.
OrderWStepView1::~OrderWStepView1()
{
    if (m_wbvRequestment)
        m_wbvRequestment->removeEventFilter(this);
}

// On leaving a parent the same event arrives with no parent set, and the frame then stays as it
// was.
bool OrderWStepView1::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && parentWidget())
        ViewExt::setFrame(this, ViewExt::bounds(parentWidget()));
    return UIScrollView::event(event);
}

// ShowToParent and HideToParent report the page's own state. Show and Hide would also arrive when
// a window or other ancestor appears or disappears, and the blocks would then move without the
// page having changed.
bool OrderWStepView1::eventFilter(QObject* watched, QEvent* event)
{
    // Only a real change of the hidden state moves the blocks, so the heights stay in step.
    if (watched == m_wbvRequestment && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        moveBackViewFromView(m_wbvRequestment, event->type() == QEvent::ShowToParent);
    return UIScrollView::eventFilter(watched, event);
}

void OrderWStepView1::generateSubViews()
{
    if (!m_model)
        return;
    addCarOverview();
    addRentalInfo();
    addTakeRegion();
    // Only this site gets a separate block for the return store.
    if (m_model->site() == QLatin1String("ha"))
        addTakedropoff();
    addSpecialOffers();
    // The title serves as both the line on the page and the heading of its alert. A missing key
    // reads as an empty string, which makes tipsAlertContainter skip the section with its caption.
    tipsAlertContainter(QStringLiteral("燃油政策"), m_model->fuelPolicyTips().value(QStringLiteral("title")).toString(),
        m_model->fuelPolicyTips().value(QStringLiteral("content")).toString(),
        m_model->fuelPolicyTips().value(QStringLiteral("title")).toString(), true);
    tipsAlertContainter(QStringLiteral("碰撞险起赔额"),
        m_model->cdwExcessTips().value(QStringLiteral("title")).toString(),
        m_model->cdwExcessTips().value(QStringLiteral("content")).toString(), QStringLiteral("保险"), false);
    addCaptionView(QStringLiteral("额外服务--需在本次订单支付"));
    for (const auto& extra : m_model->orderPays())
        addExtraOrderPay(extra);
    addCaptionView(QStringLiteral("额外服务--需在当地支付"));
    for (const auto& extra : m_model->localPays())
        addExtraLocalPay(extra, m_model->site());
    addRequirement();
    OrderPageLayout::growContent(this, kOrderWStepView1Gap);
    // Installed last, so that hiding the terms page while it is being built moves nothing; from
    // here on each change of its hidden state does.
    if (m_wbvRequestment)
        m_wbvRequestment->installEventFilter(this);
}

void OrderWStepView1::addCarOverview()
{
    CarOverview* overview = CarOverview::loadFromNib();
    if (!overview)
        return;
    // Without a car the box still takes its place, only with no model set.
    if (const auto car = m_model->carInfo())
        overview->setModel(*car, m_model->oneWay_charge_rmb());
    fillView(overview);
}

void OrderWStepView1::addRentalInfo()
{
    RentalInfoView* info = RentalInfoView::instanceFromNib();
    if (!info)
        return;
    info->setRentRegionSetRentSubRegionSetRentDateSetReturnRegionSetReturnSubRegionSetReturnDate(m_model->regionName(),
        m_model->cityCn(), QStringLiteral("%1 %2").arg(m_model->fromDate(), m_model->fromTime()), m_model->regionName(),
        m_model->dropoffCitycn(), QStringLiteral("%1 %2").arg(m_model->toDate(), m_model->toTime()));
    ViewExt::setX(info, 8);
    fillView(info);
}

// For the site "tj" the address line carries a notice instead of a store address: one about the
// one-way charge when the car is returned elsewhere, otherwise one about the time the car is held.
// The other sites show the pick-up store's address and name with the map box, and hide the help
// button and the notice's views.
void OrderWStepView1::addTakeRegion()
{
    TakeRegion* region = TakeRegion::loadFromNib();
    if (!region)
        return;
    region->setNavigationController(m_navigationController);
    if (m_model->site() == QLatin1String("tj")) {
        // The map button's parent is hidden rather than the button alone, so the whole box around
        // it goes.
        if (QWidget* mapBox = region->btnMap() ? region->btnMap()->parentWidget() : nullptr)
            mapBox->setHidden(true);
        region->lbl()->setHidden(false);
        if (m_model->oneWay() == 1) {
            region->setAddress(QStringLiteral("由于您选择了异地还车，如果有异地还车费用产生，本订单提交后将不会从您的信"
                                              "用卡扣款，我们会在订单提交后发送"
                                              "邮件告知您本订单的异地还车费，您在确认接受此笔费用后我们才会进行扣款（异"
                                              "地还车费在提车时支付），如果您不"
                                              "接受此笔费用，我们将会为您取消本订单。"));
        } else {
            region->setAddress(QStringLiteral("由于车型紧张，我们只能为您在接下来的30分钟内保留车型，请尽快提交订单。"
                                              "请尽量提前48小时预订，以免影响您的行程！"));
            region->helpButton()->setHidden(true);
            region->view()->setHidden(true);
        }
    } else {
        region->helpButton()->setHidden(true);
        region->view()->setHidden(true);
        region->lbl()->setHidden(true);
        if (QWidget* mapBox = region->btnMap() ? region->btnMap()->parentWidget() : nullptr)
            mapBox->setHidden(false);
        region->setAddress(m_model->pickupAddAdded());
        region->setName(m_model->pickupName());
    }
    ViewExt::setX(region, 8);
    fillView(region);
}

void OrderWStepView1::addTakedropoff()
{
    Takedropoff* dropoff = returnStoreBlock(*m_model, m_navigationController);
    if (!dropoff)
        return;
    ViewExt::setX(dropoff, 8);
    fillView(dropoff);
}

// The time label is hidden but still has a height, which is what the new block height is worked
// out from. A block of 120 with a time label of 20 becomes 92; if the address ends at 90, the
// lower limit of 98 wins instead. Null when the interface file yields no block.
Takedropoff* OrderWStepView1::returnStoreBlock(const OrderPreviewWModel& model, UINavigationController* navigation)
{
    Takedropoff* dropoff = Takedropoff::loadFromNib();
    if (!dropoff)
        return nullptr;
    dropoff->setNavigationController(navigation);
    dropoff->btnMap()->setHidden(false);
    dropoff->lblTime()->setHidden(true);
    dropoff->setBaiduMap(false);
    ViewExt::setY(dropoff->lblAddress(), 45);
    dropoff->setAddress(model.dropoffAddAdded());
    dropoff->setName(model.dropoffName());
    dropoff->setIsRent(false);
    // Without the time line the block shrinks by it, yet never cuts into the address.
    ViewExt::setHeight(dropoff,
        qMax(ViewExt::height(dropoff) - ViewExt::height(dropoff->lblTime()) - 8,
            ViewExt::maxY(dropoff->lblAddress()) + 8));
    return dropoff;
}

void OrderWStepView1::addSpecialOffers()
{
    const auto car = m_model->carInfo();
    const QVariantList offers = car ? car->special_offer_arr() : QVariantList();
    // Checked before the caption is added, so a car without offers, or no car at all, leaves no
    // heading with nothing under it.
    if (offers.isEmpty())
        return;
    addCaptionView(QStringLiteral("订单价格包含以下内容"));
    for (const QVariant& offer : offers) {
        TipsItem* item = TipsItem::init();
        if (!item)
            continue;
        item->tipslbl()->setText(offer.toMap().value(QStringLiteral("special_offer")).toString());
        ViewExt::setX(item, 10);
        fillView(item);
    }
}

// Adds the caption with its two boxes, then the terms page. The left box is the agreement and
// starts ticked; the right one decides whether the page is shown. If the caption cannot be loaded,
// both controls stay null and the page is added hidden.
void OrderWStepView1::addRequirement()
{
    CaptionView* caption = CaptionView::loadFromNib();
    if (caption) {
        // The agreement box's own text names the terms.
        caption->setTitle(QString());
        caption->addLeftControlWithDelegate(this);
        caption->addRightControlWithDelegate(this);
        m_leftControl = caption->leftControl();
        m_rightControl = caption->rightControl();
        if (m_leftControl)
            m_leftControl->setSelected(true);
        fillView(caption);
    }
    WebView* page = WebView::create();
    ViewExt::setFrame(page, QRectF(0, 0, 320, 334));
    ViewExt::setBackgroundColor(page, Qt::transparent);
    page->setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Set before the load begins, so that a page which finishes at once still reports its height.
    page->setDelegate(this);
    page->setHidden(!(m_rightControl && m_rightControl->isSelected()));
    page->loadHTMLString(m_model->requirement(), QUrl());
    m_wbvRequestment = page;
    fillView(page);
}

void OrderWStepView1::fillView(QWidget* block)
{
    m_layout.fillViewInScrollView(block, this);
}

void OrderWStepView1::addCaptionView(const QString& title)
{
    CaptionView* caption = CaptionView::loadFromNib();
    if (!caption)
        return;
    caption->setTitle(title);
    fillView(caption);
}

void OrderWStepView1::tipsAlertContainter(
    const QString& container, const QString& title, const QString& tips, const QString& alertTitle, bool warning)
{
    if (title.isEmpty())
        return;
    addCaptionView(container);
    TipsItem* item = TipsItem::init();
    if (!item)
        return;
    item->tipslbl()->setText(title);
    item->setAlertTitle(alertTitle);
    item->setTips(tips);
    item->setTarget(this);
    item->isWarning(warning);
    ViewExt::setX(item, 10);
    fillView(item);
}

// The row gets the owner and callback as they are now, so setting them on the step later does not
// reach rows already built. The hash shares ownership of the extra, which keeps it alive for
// extraOrderPayOf as long as the step exists.
void OrderWStepView1::addExtraOrderPay(const std::shared_ptr<ExtraOrderPay>& extra)
{
    // One test covers both a null extra and a row that could not be loaded.
    PayItem* item = extra ? PayItem::loadFromNib() : nullptr;
    if (!item)
        return;
    item->setStyle(PayItem::StyleCheck);
    item->setTitle(extra->title());
    item->setPrice(extra->price_rmb());
    item->setCurrency(QStringLiteral("￥"));
    item->setDetail(extra->extraId());
    item->setOwner(m_ownerPayItem);
    item->setSelector(m_selPayItem);
    m_orderPayOf.insert(item, extra);
    ViewExt::setX(item, 10);
    fillView(item);
}

void OrderWStepView1::addExtraLocalPay(const std::shared_ptr<ExtraLocalPay>& extra, const QString& site)
{
    PayItem* item = extra ? PayItem::loadFromNib() : nullptr;
    if (!item)
        return;
    item->setDetail(0);
    item->setPrice(extra->price());
    item->setCount(kLocalPayCount);
    item->setOwner(m_ownerPayItem);
    item->setSelector(m_selPayItem);
    item->setTitle(extra->title());
    item->setCurrency(extra->currency());
    // Extras of type "text" are taken by number, the others by a tick.
    item->setStyle(extra->type() == QLatin1String("text") ? PayItem::StyleCount : PayItem::StyleCheck);
    // Runs after the general settings because it overrides them: on this site each row is counted
    // whatever its type, the fixed count gives way to the extra's own, and the price label is
    // hidden. With 3 available the count is set to 4.
    if (site == QLatin1String("tj")) {
        item->setStyle(PayItem::StyleCount);
        item->setCount(extra->available() + 1);
        item->hidePriceLabel(true);
    }
    m_localPayOf.insert(item, extra);
    ViewExt::setX(item, 10);
    fillView(item);
}

// Tells the two boxes apart by pointer. The null test matters because a control that is gone also
// reads as null and would otherwise match a null checkbox.
void OrderWStepView1::checkedChange(CheckboxView* checkbox, bool value)
{
    if (checkbox && checkbox == m_leftControl) {
        // The owner is not called itself; its QPointer only makes sure the callback no longer runs
        // once the owner has been destroyed.
        if (m_ownerRequestment && m_selRequestment)
            m_selRequestment(value);
    } else if (checkbox && checkbox == m_rightControl) {
        if (m_wbvRequestment)
            m_wbvRequestment->setHidden(!value);
    }
}

// A content height of zero or less is ignored and the page keeps the height it had, 334 at first.
// The test uses isHidden, which looks at the page's own state, so a page that finishes loading
// before the step is on the screen still counts as shown.
void OrderWStepView1::webViewDidFinishLoad(WebView* webView)
{
    if (!webView)
        return;
    const qreal height = webView->contentHeight();
    if (height <= 0)
        return;
    // A page already shown takes its room again at its new height, so the blocks after it and
    // the end of the content follow; a hidden page takes its height when it is shown.
    const bool shown = webView == m_wbvRequestment && !webView->isHidden();
    if (shown)
        moveBackViewFromView(webView, false);
    // Changed between the two moves, so the first gives back the old height and the second takes
    // the new one. Going from 334 to 900 leaves the later blocks 566 further down.
    ViewExt::setHeight(webView, height);
    if (shown)
        moveBackViewFromView(webView, true);
}

void OrderWStepView1::moveBackViewFromView(QWidget* view, bool type)
{
    OrderPageLayout::moveBackViewFromView(view, this, type);
}
