/*
 * Builds a scrolling page for one booked order and moves its header in and out. generateSubViews()
 * makes the scroll view and the layout helper first; the add methods then hand their views, or a
 * caption with its block, to that helper in page order. The site code from the order's preview,
 * "ha", "tj" or "ct", decides on extra blocks, on how options are filtered and on the pick-up
 * notice. The frames of header and body saved during building are what showHeader() returns to.
 * The scroll callbacks record the end of a drag and bring the header back at the top.
 */
#include "overseas/OrderWStepView4.h"

#include "core/booking/RentalInfoView.h"
#include "core/booking/Takedropoff.h"
#include "core/foundation/Amount.h"
#include "core/foundation/StringExt.h"
#include "core/ui/CaptionView.h"
#include "overseas/OrderWStepView1.h"
#include "overseas/OrderWStepView4StaticFile.h"
#include "overseas/OrderWStepView4_header.h"
#include "overseas/TakeRegion.h"
#include "overseas/models/CarInfoWModel.h"
#include "overseas/models/OrderWDetails.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewExt.h"

#include <QDateTime>

#include <algorithm>

namespace
{
constexpr double kHeaderSeconds = 0.3;
// Seconds from 1970-01-01 to 2001-01-01, the phone's reference date.
constexpr double kReferenceDateOffset = 978307200.0;

// The pattern around the value's text, or "" when there is no value: an absent value never
// shows its pattern alone.
QString formatted(const QString& pattern, const QVariant& value)
{
    // A door count of 4 with the pattern "%1门" gives "4门".
    const QString text = CarInfoWModel::text(value);
    return text.isEmpty() ? QString() : pattern.arg(text);
}

// Big 2 and small 1 give "大行李x2  小行李x1". If one is logically empty its half is left out; with
// neither the result is empty, which makes addCarBlock skip the row.
QString luggage(const CarInfoWModel& car)
{
    const QString big = CarInfoWModel::text(car.trunkB());
    const QString small = CarInfoWModel::text(car.trunkS());
    const bool hasBig = !StringExt::isLogicEmpty(big);
    const bool hasSmall = !StringExt::isLogicEmpty(small);
    if (hasBig && hasSmall)
        return QStringLiteral("大行李x%1  小行李x%2").arg(big, small);
    if (hasBig)
        return QStringLiteral("大行李x%1").arg(big);
    if (hasSmall)
        return QStringLiteral("小行李x%1").arg(small);
    return QString();
}

// The pick-up notice of the site; none for a site this view does not know.
int attentionIndex(const QString& site)
{
    if (site == QLatin1String("ha"))
        return OrderWStepView4StaticFile::PickUpHa;
    if (site == QLatin1String("tj"))
        return OrderWStepView4StaticFile::PickUpTj;
    if (site == QLatin1String("ct"))
        return OrderWStepView4StaticFile::PickUpCt;
    // Not a list position; addNotices turns it into a missing block instead of asking noticeAt.
    return -1;
}

// Loads the whole nib anew on each call but keeps a single object, the one at the given position.
// The caller takes over what is returned.
QWidget* noticeAt(int index)
{
    OrderWStepView4StaticFile::registerNib();
    QWidget* kept = nullptr;
    const QList<QObject*> objects = OrderWStepView4::loadNibNamed(OrderWStepView4StaticFile::nibName());
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // For index 1 of three objects, object 0 is deleted while kept is still null, 1 is kept,
        // and 2 is deleted because it differs from kept. An object at the index that is no widget
        // fails the cast, is deleted too, and null is returned.
        if (i == index)
            kept = qobject_cast<QWidget*>(objects.at(i));
        if (objects.at(i) != kept)
            delete objects.at(i);
    }
    return kept;
}
} // namespace

OrderWStepView4::OrderWStepView4(OrderWDetails* model, UINavigationController* navigationController, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_navigationController(navigationController)
{
    // Only the frame is set here; the content comes with generateSubViews(). The model is watched
    // through a QPointer, not owned.
    ViewExt::setFrame(this, QRectF(0, 0, kWidth, kHeight));
}

QList<QObject*> OrderWStepView4::loadNibNamed(const QString& name)
{
    return OrderPageLayout::loadNibNamed(name);
}

QString OrderWStepView4::site() const
{
    // Empty without a model or a preview, so comparisons with a site code then fail and the site's
    // extra blocks are left out.
    const auto preview = m_model ? m_model->previewWModel() : nullptr;
    return preview ? preview->site() : QString();
}

void OrderWStepView4::generateSubViews()
{
    // The scroll view doubles as the mark that the page is built: while it exists, a further call
    // changes nothing, even if the record has changed.
    if (!m_model || m_scrollView)
        return;
    const bool tall = UIScreen::mainScreen()->isTallScreen();
    // A tall screen adds 88 and m_isWPush adds 33, giving 503, 415, 470 or 382. Against the view's
    // initial height of 415, the values 503 and 470 make the view grow below; 415 and 382 leave
    // it.
    const qreal height = m_isWPush ? (tall ? 503 : 415) : (tall ? 470 : 382);
    auto* scrollView = new UIScrollView(this);
    ViewExt::setFrame(scrollView, QRectF(0, 0, kWidth, height));
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(true);
    scrollView->setDelegate(this);
    // A view does not clip what reaches past it on the phone; here it would, so a taller body
    // makes the view as tall.
    if (height > ViewExt::height(this))
        ViewExt::setHeight(this, height);
    m_scrollView = scrollView;
    // Saved before an animation can change the frame, as the place to which showHeader() returns
    // the body.
    m_originalBodyRect = ViewExt::frame(scrollView);
    // The add methods below dereference this optional without testing it, so it is filled first.
    m_layout.emplace(scrollView, QString());

    addHeaderView();
    addRentalInfo();
    // Both calls dereference the preview without a test. The site can be "ha" only when a preview
    // exists, so they depend on this condition.
    if (site() == QLatin1String("ha")) {
        addTakeRegion();
        addTakedropoff();
    }
    addCarBlock();
    // C++ leaves open which argument is evaluated first. It makes no difference here, as
    // addOrdetailOptionsWithArray builds an unplaced body and touches neither m_layout nor the
    // scroll view.
    if (!m_model->prepaidOptions().isEmpty())
        addBlock(m_layout->addCaptionView(QStringLiteral("额外服务（本订单支付）")),
            addOrdetailOptionsWithArray(m_model->prepaidOptions()));
    const QList<OrdetailOptions> local = m_model->localOptions();
    // Options with quantity 0 can be in the list, so the caption waits for at least one with a
    // quantity of 1 or more.
    if (std::any_of(local.begin(), local.end(), [](const OrdetailOptions& option) { return option.quantity() >= 1; }))
        addBlock(m_layout->addCaptionView(QStringLiteral("额外服务（当地支付）")), addOrdetailOptionsWithArray(local));
    addCustomerBlock();
    if (!m_model->statue().isEmpty())
        addStatusBlock();
    addNotices();
}

void OrderWStepView4::addHeaderView()
{
    OrderWStepView4_header* header = OrderWStepView4_header::loadFromNib();
    if (!header)
        return;
    // The deposit and pay-on-arrival sums are passed for the payment type "partpaid" and no other.
    if (m_model->paymentType().toString() == QLatin1String("partpaid"))
        header->setOrderIsDeposit(m_model->isDeposit_rmb(), m_model->isArrival_pay_rmb());
    header->setOrderCostRmb(m_model->totalPriceRmb());
    header->setOrderNum(m_model->referenceNum());
    header->setOrderStatue(m_model->statue());
    m_header = header;
    // Read before the layout places the header, so this is the frame it was loaded with.
    m_originalHeaderRect = ViewExt::frame(header);
    m_layout->fillViewInScrollView(header, m_scrollView);
}

void OrderWStepView4::addRentalInfo()
{
    RentalInfoView* info = RentalInfoView::instanceFromNib();
    if (!info)
        return;
    const auto preview = m_model->previewWModel();
    // Without a preview the block is still placed, just not filled in. Pick-up and return share
    // one region name; their cities, dates and times are separate.
    if (preview) {
        const OrderPreviewWModel& p = *preview;
        info->setRentRegionSetRentSubRegionSetRentDateSetReturnRegionSetReturnSubRegionSetReturnDate(p.regionName(),
            p.cityCn(), p.fromDate() + QLatin1Char(' ') + p.fromTime(), p.regionName(), p.dropoffCitycn(),
            p.toDate() + QLatin1Char(' ') + p.toTime());
    }
    ViewExt::setOrigin(info, QPointF(10, 10));
    m_layout->fillViewInScrollView(info, m_scrollView);
}

void OrderWStepView4::addTakeRegion()
{
    TakeRegion* region = TakeRegion::loadFromNib();
    if (!region)
        return;
    const auto preview = m_model->previewWModel();
    region->setNavigationController(m_navigationController);
    // The help button, the label and the inner view of the loaded block are hidden on this page,
    // leaving the shop title, name, address and map button.
    region->helpButton()->setHidden(true);
    region->lbl()->setHidden(true);
    region->view()->setHidden(true);
    // The map button sits in a box of its own; both show.
    if (QWidget* mapBox = region->btnMap()->parentWidget())
        mapBox->setHidden(false);
    region->btnMap()->setHidden(false);
    region->shopTitle()->setHidden(false);
    region->setAddress(preview->pickupAddAdded());
    region->setName(preview->pickupName());
    ViewExt::setX(region, 0);
    m_layout->fillViewInScrollView(region, m_scrollView);
}

void OrderWStepView4::addTakedropoff()
{
    // The return store block comes from OrderWStepView1's builder, so a change there shows here as
    // well.
    Takedropoff* dropoff = OrderWStepView1::returnStoreBlock(*m_model->previewWModel(), m_navigationController);
    if (!dropoff)
        return;
    ViewExt::setX(dropoff, 10);
    m_layout->fillViewInScrollView(dropoff, m_scrollView);
}

void OrderWStepView4::addCarBlock()
{
    CaptionView* caption = m_layout->addCaptionView(QStringLiteral("车型信息"));
    const auto preview = m_model->previewWModel();
    const auto car = preview ? preview->carInfo() : nullptr;
    // A default car is used when there is none, so the fixed rows below are made in either case.
    const CarInfoWModel k = car ? *car : CarInfoWModel();
    const bool ha = site() == QLatin1String("ha");
    QWidget* body = OrderPageLayout::newBody();
    m_layout->addItem1WithTitle(QStringLiteral("名称"), formatted(QStringLiteral("%1 或同组车型"), k.name()), body);
    m_layout->addItem1WithTitle(QStringLiteral("类型"), CarInfoWModel::text(k.cartype()), body);
    m_layout->addItem1WithTitle(QStringLiteral("门数"), formatted(QStringLiteral("%1门"), k.doors()), body);
    m_layout->addItem1WithTitle(QStringLiteral("排档"), CarInfoWModel::text(k.transmission()), body);
    m_layout->addItem1WithTitle(QStringLiteral("座位"), formatted(QStringLiteral("%1座"), k.seat()), body);
    // Luggage and supplier rows belong to "ha" and are left out when empty, while the other rows
    // stay even without a value.
    if (ha) {
        const QString trunks = luggage(k);
        if (!trunks.isEmpty())
            m_layout->addItem1WithTitle(QStringLiteral("行李"), trunks, body);
    }
    // days() goes straight into the pattern, not through formatted(), so the car pointer is tested
    // here; otherwise a missing car would show the default object's day count.
    m_layout->addItem1WithTitle(QStringLiteral("租期"), car ? QStringLiteral("%1天").arg(k.days()) : QString(), body);
    const QString supplier = CarInfoWModel::text(k.supplier());
    if (ha && !supplier.isEmpty())
        m_layout->addItem1WithTitle(QStringLiteral("供应商"), supplier, body);
    addBlock(caption, body);
}

QWidget* OrderWStepView4::addOrdetailOptionsWithArray(const QList<OrdetailOptions>& options) const
{
    const bool tj = site() == QLatin1String("tj");
    QWidget* body = OrderPageLayout::newBody();
    for (const OrdetailOptions& option : options) {
        // On "tj" an option counts when it has a price, and its name stands alone; elsewhere it
        // counts from quantity 1, with the quantity in the title. Quantity 2 at price 0 gives no
        // row on "tj" but "name(x2)" elsewhere. The amount is the option's price as given, not
        // multiplied by the quantity.
        if (tj && option.price() > 0)
            OrderPageLayout::addItem2WithTitle(
                option.name(), Amount::fromYuan(option.price()), option.currency(), body);
        else if (!tj && option.quantity() >= 1)
            OrderPageLayout::addItem2WithTitle(QStringLiteral("%1(x%2)").arg(option.name()).arg(option.quantity()),
                Amount::fromYuan(option.price()), option.currency(), body);
    }
    // A body without rows would put an empty block under the caption. It has not been handed to
    // anyone yet, so it is deleted here, and null tells addBlock to add nothing.
    if (ViewExt::subviews(body).isEmpty()) {
        delete body;
        return nullptr;
    }
    return body;
}

void OrderWStepView4::addCustomerBlock()
{
    CaptionView* caption = m_layout->addCaptionView(QStringLiteral("客户信息"));
    const OrderWDetails& m = *m_model;
    const CustomerInfo& r = m.customerInfo();
    QWidget* body = OrderPageLayout::newBody();
    // Rows made through this lambda disappear when the field is empty. Name, phone, email, country
    // and city are added directly and keep their place even with an empty value.
    const auto optional = [this, body](const QString& title, const QString& field) {
        if (!field.isEmpty())
            m_layout->addItem1WithTitle(title, field, body);
    };
    m_layout->addItem1WithTitle(QStringLiteral("姓名"), m.customerName(), body);
    optional(QStringLiteral("中文姓"), r.firstName());
    optional(QStringLiteral("中文名"), r.lastName());
    optional(QStringLiteral("中文名字"), r.userName());
    optional(QStringLiteral("驾照"), m.driverInfo().licence());
    m_layout->addItem1WithTitle(QStringLiteral("电话"), r.phone(), body);
    m_layout->addItem1WithTitle(QStringLiteral("电邮"), r.email(), body);
    m_layout->addItem1WithTitle(QStringLiteral("国家"), r.country().name(), body);
    m_layout->addItem1WithTitle(QStringLiteral("城市"), r.city(), body);
    optional(QStringLiteral("备注"), m.noteAndOther().note());
    optional(QStringLiteral("开往国家"), m.noteAndOther().countries());
    const FlightInfo& flight = m.flightInfo();
    // The text "None" counts as no flight number, besides the empty string that the lambda drops.
    if (flight.flightNo() != QLatin1String("None"))
        optional(QStringLiteral("航班号"), flight.flightNo());
    // The arrival row needs both parts: a date without a time, or a time without a date, makes no
    // row.
    if (site() == QLatin1String("ha") && flight.arriveDate().hasFields() && !flight.arriveTime().isEmpty())
        m_layout->addItem1WithTitle(QStringLiteral("到达时间"),
            flight.arriveDate().dateString() + QLatin1Char(' ') + flight.arriveTime(), body);
    addBlock(caption, body);
}

void OrderWStepView4::addStatusBlock()
{
    CaptionView* caption = m_layout->addCaptionView(QStringLiteral("订单状态"));
    // Body and label are both 30 high, so a change to one needs the other. The label spans from 10
    // to 10 + 290 = 300.
    QWidget* body = OrderPageLayout::newBody(30);
    auto* status = new UILabel(body);
    ViewExt::setFrame(status, QRectF(10, 0, 290, 30));
    status->setText(m_model->statue());
    status->setBackgroundColor(Qt::transparent);
    status->setFont(UIFont::boldSystemFontOfSize(15));
    status->setNumberOfLines(10);
    status->setLineBreakMode(UILineBreakModeClip);
    addBlock(caption, body);
}

void OrderWStepView4::addNotices()
{
    CaptionView* attention = m_layout->addCaptionView(QStringLiteral("提车时请特别注意"));
    // The pick-up notice depends on the site and may be missing; the return notice below is the
    // same for each site.
    const int index = attentionIndex(site());
    addBlock(attention, index < 0 ? nullptr : noticeAt(index));
    CaptionView* contact = m_layout->addCaptionView(QStringLiteral("还车时请特别注意"));
    addBlock(contact, noticeAt(OrderWStepView4StaticFile::Return));
}

void OrderWStepView4::addBlock(CaptionView* caption, QWidget* block)
{
    // Null is a normal input here: the option builder and noticeAt return it when there is nothing
    // to show, so callers pass results on untested.
    if (!block)
        return;
    m_layout->addOberverFromView(block, caption);
    m_layout->fillViewInScrollView(block, m_scrollView);
}

void OrderWStepView4::showHeader()
{
    // Body and header are tested separately, so the body returns to its frame even when no header
    // was loaded.
    if (m_scrollView)
        AnimationExt::frameTo(m_scrollView, m_originalBodyRect, kHeaderSeconds);
    if (m_header)
        AnimationExt::frameTo(m_header, m_originalHeaderRect, kHeaderSeconds);
}

void OrderWStepView4::hideHeader()
{
    if (!m_header || !m_scrollView)
        return;
    // Read before the animations start, because both targets are built from it. A header of 320 by
    // 60 at (0, 0) shrinks to 320 by 0, and the body moves to (0, 0) with the view's full size.
    const QRectF header = ViewExt::frame(m_header);
    AnimationExt::frameTo(m_header, QRectF(header.topLeft(), QSizeF(header.width(), 0)), kHeaderSeconds);
    AnimationExt::frameTo(m_scrollView, QRectF(header.topLeft(), ViewExt::size(this)), kHeaderSeconds);
}

void OrderWStepView4::scrollViewDidEndDragging(UIScrollView* scrollView, bool)
{
    m_isDraggingEnd = true;
    // Dividing by 1000.0 keeps the fraction of a second: 978307201500 ms becomes 978307201.5 s,
    // and 1.5 s after the offset is taken off.
    m_timeDraggingEnd = QDateTime::currentMSecsSinceEpoch() / 1000.0 - kReferenceDateOffset;
    m_contentOffsetDraggingEnd = scrollView ? scrollView->contentOffset() : QPointF();
}

void OrderWStepView4::scrollViewDidScroll(UIScrollView*)
{
    // Each scroll step clears the mark, so it holds only from the end of a drag until the content
    // moves again.
    m_isDraggingEnd = false;
}

void OrderWStepView4::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    // Exactly 0 is required: content that comes to rest at y = 3 leaves the header as it is.
    if (scrollView && scrollView->contentOffset().y() == 0)
        showHeader();
}
