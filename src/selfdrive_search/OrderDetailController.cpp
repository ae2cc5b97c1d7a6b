/*
 * Shows one rental quote in full and leads from it to booking. viewDidLoad() fills the header from
 * the quote it was given, makes the OrderDetails record if there is none and calls load(); the
 * answer comes back through respondFromRequestCode(), which builds the scrolled sections, shows a
 * message or offers a retry. shownQuote() decides which quote the sections and the total read. The
 * book button leads to an order form or to a phone alert, depending on the company id. Scrolling
 * hides and restores the car header through animateFrames(), using the frames kept from layout.
 */
#include "selfdrive_search/OrderDetailController.h"

#include "core/booking/RentalInfoView.h"
#include "core/flow/FlowRouter.h"
#include "core/foundation/Amount.h"
#include "core/foundation/DeviceExt.h"
#include "core/foundation/IsolatedText.h"
#include "core/foundation/SignedAmount.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/RequestAssist.h"
#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "places/models/StoreMapModel.h"
#include "platform/base/AppConfig.h"
#include "platform/net/HttpRequest.h"
#include "platform/system/DeviceClock.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/CarPicListViewController.h"
#include "selfdrive_search/OrderFormEntry.h"
#include "selfdrive_search/QuoteCarHeader.h"
#include "selfdrive_search/SearchInterfaceParts.h"
#include "selfdrive_search/detail/OrderDetail_Discount.h"
#include "selfdrive_search/detail/OrderDetail_ExtraServices.h"
#include "selfdrive_search/detail/OrderDetail_Footer.h"
#include "selfdrive_search/detail/OrderDetail_PriceItem.h"
#include "selfdrive_search/detail/OrderDetail_Stores.h"
#include "selfdrive_search/detail/OrderItem.h"

#include <QEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QUrl>

#include <cmath>

namespace
{
const QString kOrderDetailControllerNibName = QStringLiteral("OrderDetailController");
// The extra 24 hold the row with the supplier and the store count: its labels start at kHeight and
// are 18 high, which leaves 6 below them.
const int kOrderDetailControllerHeaderHeight = QuoteCarHeader::kHeight + 24;
const int kBottomHeight = 50;
const int kSectionX = 10;

// The interface file: the car header, the sections' scroll view with the message area over
// it, and the bottom bar with the total, the pre-authorisation and the book button.
QList<QObject*> buildScreenFile(QObject* owner)
{
    // The sizes here are for a 320 by 416 page, where the bottom bar starts at 366.
    // layoutInterfaceViews() fits the bar, the scroll view and the message to the real height
    // later.
    auto* view = new QWidget;
    view->resize(320, 416);
    ViewExt::setBackgroundColor(view, AppPalette::pageGrey());

    auto* header = new QWidget(view);
    header->setGeometry(0, 0, 320, kOrderDetailControllerHeaderHeight);
    ViewExt::setBackgroundColor(header, Qt::white);
    const QuoteCarHeader::Views car = QuoteCarHeader::build(header);
    UILabel* company = SearchInterfaceParts::label(
        header, QRect(10, QuoteCarHeader::kHeight, 150, 18), UIFont::boldSystemFontOfSize(13), AppPalette::darkText());
    UILabel* stores = SearchInterfaceParts::label(
        header, QRect(160, QuoteCarHeader::kHeight, 150, 18), UIFont::systemFontOfSize(13), QColor(110, 110, 110));
    stores->setTextAlignment(UITextAlignmentRight);

    auto* scroll = new UIScrollView(view);
    scroll->setGeometry(
        0, kOrderDetailControllerHeaderHeight, 320, 416 - kOrderDetailControllerHeaderHeight - kBottomHeight);
    // Made after the scroll view and with the same frame, so it lies on top of it. Its opaque grey
    // background covers the sections whenever it is shown.
    auto* message
        = SearchInterfaceParts::label(view, scroll->geometry(), UIFont::systemFontOfSize(15), QColor(110, 110, 110));
    message->setBackgroundColor(AppPalette::pageGrey());
    message->setTextAlignment(UITextAlignmentCenter);
    message->setNumberOfLines(0);
    message->setHidden(true);

    auto* bottom = new QWidget(view);
    bottom->setGeometry(0, 416 - kBottomHeight, 320, kBottomHeight);
    ViewExt::setBackgroundColor(bottom, QColor(51, 51, 51));
    SearchInterfaceParts::label(bottom, QRect(10, 6, 40, 20), UIFont::systemFontOfSize(13), Qt::white)
        ->setText(QStringLiteral("总价"));
    UILabel* total = SearchInterfaceParts::label(
        bottom, QRect(50, 4, 150, 24), UIFont::boldSystemFontOfSize(18), QColor(255, 128, 0));
    SearchInterfaceParts::label(bottom, QRect(10, 28, 50, 18), UIFont::systemFontOfSize(12), QColor(190, 190, 190))
        ->setText(QStringLiteral("预授权"));
    UILabel* foregift = SearchInterfaceParts::label(
        bottom, QRect(60, 28, 140, 18), UIFont::systemFontOfSize(12), QColor(190, 190, 190));
    auto* book = new UIButton(bottom);
    book->setGeometry(205, 8, 105, 34);
    book->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("Common-CommitBtn.png")), UIControlStateNormal,
        UIEdgeInsets{8, 8, 8, 8});
    book->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("Common-CommitBtnClick.png")),
        UIControlStateHighlighted, UIEdgeInsets{8, 8, 8, 8});
    UILabel* caption = SearchInterfaceParts::label(book, book->rect(), UIFont::boldSystemFontOfSize(15), Qt::white);
    caption->setTextAlignment(UITextAlignmentCenter);
    // The caption covers the whole button, so without this it would be the widget under the mouse
    // and the button would miss its clicks.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->setText(QStringLiteral("电话预订"));

    // The views are handed over through the setters, since some of those also connect clicks or
    // the scroll delegate. With an owner of another class the views are still built, but nothing
    // is connected to them.
    if (auto* screen = qobject_cast<OrderDetailController*>(owner)) {
        screen->setVCarInfo(header);
        screen->setCarHeader(car);
        screen->setLblCompany(company);
        screen->setLblStoreCount(stores);
        screen->setScrollView(scroll);
        screen->setLblMessage(message);
        screen->setVBottom(bottom);
        screen->setLblTotalCost(AmountLabel::showWhole(total));
        screen->setLblForegift(AmountLabel::showWhole(foregift));
        screen->setBtnBook(book);
        screen->setLblBookType(caption);
    }
    return {view};
}

// Tells whether book() opens an order form for this company instead of the phone alert. The ids
// must match the cases in book(): viewDidLoad() picks the button's caption from this, so an id
// present in only one of the two places would give a caption that disagrees with what the button
// does.
bool hasOnlineChannel(int companyId)
{
    return companyId == 12 || companyId == 15 || companyId == 16;
}
} // namespace

// The name is registered by the first screen made; the check keeps later ones from registering the
// builder again.
OrderDetailController::OrderDetailController(QObject* parent)
    : UIViewController(parent)
{
    if (!NibRegistry::hasNib(kOrderDetailControllerNibName))
        NibRegistry::registerNib(kOrderDetailControllerNibName, buildScreenFile);
}

OrderDetailController::~OrderDetailController()
{
    // Once stopped it hangs in no view, so nothing else would free it.
    delete m_indicatorView.data();
    // A form may still hold the record; it must not answer a screen that is gone.
    if (m_orderDetails)
        m_orderDetails->clearDelegateAndCancel();
}

// Stores the button and connects its click to book(). Assigning the field directly would leave the
// button without an action.
void OrderDetailController::setBtnBook(UIButton* button)
{
    m_btnBook = button;
    ViewControllerExt::changeButton(
        button, this, [this](UIControl*) { book(); }, UIControl::TouchUpInside);
}

void OrderDetailController::setCarHeader(const QuoteCarHeader::Views& car)
{
    m_car = car;
    ViewControllerExt::changeButton(
        car.pictures, this, [this](UIControl*) { viewCarSeriesPictures(); }, UIControl::TouchUpInside);
}

// Makes this screen the scroll view's delegate, which is how the drag and scroll callbacks that
// hide and show the header get here.
void OrderDetailController::setScrollView(UIScrollView* view)
{
    m_scrollView = view;
    if (view)
        view->setDelegate(this);
}

// Reduces a phone text to what can be dialled, or to an empty string when it holds no digit.
// Hyphens and spaces are skipped, and the first character that is not accepted ends the number:
// "400-123 转5" gives "400123". showCallAlert() and makeCall() both go through here, so a number
// that brings up the alert is also one that can be called.
QString OrderDetailController::dialNumber(const QString& phone)
{
    QString number;
    bool hasDigit = false;
    // Direction marks a reply may carry say nothing about the number.
    for (const QChar c : IsolatedText::withoutControls(phone)) {
        if (c == QLatin1Char('-') || c.isSpace())
            continue;
        // Compared with '0' to '9' by hand because QChar::isDigit() also accepts the digits of
        // other scripts, such as full-width ones.
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // A plus counts only as the first character kept: "+86 10" gives "+8610", while "86+10"
        // stops at the plus and gives "86". Commas and semicolons are kept, but they do not set
        // hasDigit, so a text of separators alone yields nothing.
        if (digit || c == QLatin1Char(',') || c == QLatin1Char(';') || (c == QLatin1Char('+') && number.isEmpty())) {
            number.append(c);
            hasDigit = hasDigit || digit;
            continue;
        }
        // An extension written after the number ("转2") or any other mark ends it.
        break;
    }
    return hasDigit ? number : QString();
}

// The order matters here. The header's frame is read before layoutInterfaceViews(), which takes
// the body's top edge from it, and the record and the indicator exist before load() uses them.
void OrderDetailController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("订单详情"));
    if (m_vCarInfo)
        m_originalHeaderRect = ViewExt::frame(m_vCarInfo);
    ViewControllerExt::navBackButton(this);
    if (m_quotationInfo) {
        QuoteCarHeader::fill(*m_quotationInfo, m_car);
        if (m_lblCompany)
            m_lblCompany->setText(m_quotationInfo->obtainSupplier());
        if (m_lblStoreCount)
            m_lblStoreCount->setText(
                QStringLiteral("%1 %2家门店有车")
                    .arg(IsolatedText::of(m_requestParam ? m_requestParam->rentCity().name() : QString()))
                    .arg(m_quotationInfo->rentShopsCount()));
    }
    // The record is made once. If the view is loaded again it is kept, and load() then builds the
    // page from it without a new request when it has already succeeded.
    if (!m_orderDetails) {
        m_orderDetails = std::make_shared<OrderDetails>(m_requestParam, m_quotationInfo);
        m_orderDetails->setDelegate(this);
    }
    if (hasOnlineChannel(m_orderDetails->companyId()) && m_lblBookType)
        m_lblBookType->setText(QStringLiteral("下一步"));
    if (!m_indicatorView) {
        m_indicatorView = new IndicatorView(QStringLiteral("正在加载..."), view());
        m_indicatorView->setBgColor(QColor(232, 232, 232))
            ->setTextColor(Qt::black)
            ->setIndicatorStyle(UIActivityIndicatorView::StyleGray);
        m_indicatorView->hide();
    }
    layoutInterfaceViews();
    updateBottomInfo();
    load();
}

// Places the bottom bar at the foot of the view and gives the body the space between header and
// bar. With a view 416 high, a bar of 50 and a header of 100, the body starts at 100 and is 266
// high; while the header is hidden it starts at 0 and is 366 high.
void OrderDetailController::layoutInterfaceViews()
{
    QWidget* root = viewIfLoaded();
    if (!root || !m_scrollView)
        return;
    const int barTop = root->height() - (m_vBottom ? m_vBottom->height() : 0);
    if (m_vBottom)
        m_vBottom->setGeometry(0, barTop, root->width(), m_vBottom->height());
    const int headerHeight = static_cast<int>(m_originalHeaderRect.height());
    // Kept as the frame with the header showing, whatever the current state, because showHeader()
    // returns to it. The qMax keeps the height from going negative in a view too short for both
    // header and bar.
    m_originalBodyRect = QRectF(0, headerHeight, root->width(), qMax(0, barTop - headerHeight));
    const QRectF body = m_headerHidden ? m_originalBodyRect.adjusted(0, -headerHeight, 0, 0) : m_originalBodyRect;
    ViewExt::setFrame(m_scrollView, body);
    if (m_lblMessage)
        ViewExt::setFrame(m_lblMessage, m_originalBodyRect);
}

// Picks the quote to display: the record's own once it has loaded successfully and has one,
// otherwise the quote the screen was opened with. The result may still be null, so callers check
// it.
std::shared_ptr<SelfDriveQuotationInfo> OrderDetailController::shownQuote() const
{
    if (m_orderDetails && m_orderDetails->success() && m_orderDetails->quotationInfo())
        return m_orderDetails->quotationInfo();
    return m_quotationInfo;
}

// Called once before loading and again after success, so the bar first shows the opening quote's
// total and then that of the loaded one. Without cost information the labels keep what they had.
void OrderDetailController::updateBottomInfo()
{
    const auto quote = shownQuote();
    const auto cost = quote ? quote->costInfo() : nullptr;
    if (!cost)
        return;
    if (m_lblTotalCost)
        m_lblTotalCost->setText(cost->total().totalText());
    if (m_lblForegift)
        m_lblForegift->setText(cost->authorizedAmount().figure());
}

// Covers the body with the text and blocks booking until hideMessage() is called. An empty text is
// used too, as a blank cover while loading.
void OrderDetailController::showMessage(const QString& text)
{
    if (m_lblMessage) {
        m_lblMessage->setText(text);
        m_lblMessage->setHidden(false);
        m_lblMessage->raise();
    }
    if (m_btnBook)
        m_btnBook->setEnabled(false);
}

void OrderDetailController::hideMessage()
{
    if (m_lblMessage)
        m_lblMessage->setHidden(true);
    if (m_btnBook)
        m_btnBook->setEnabled(true);
}

// Builds the page at once from a record that has already succeeded; otherwise starts a request
// whose outcome arrives in respondFromRequestCode(). It is also the retry path from the failure
// alert.
void OrderDetailController::load()
{
    if (!m_orderDetails)
        return;
    if (m_orderDetails->success()) {
        hideMessage();
        generateContentViews();
        updateBottomInfo();
        return;
    }
    // A delegate that is already set stays in place; only a record without one is pointed at this
    // screen.
    if (!m_orderDetails->delegate())
        m_orderDetails->setDelegate(this);
    m_orderDetails->load();
    showMessage(QString());
    if (m_indicatorView && m_lblMessage)
        m_indicatorView->startInViewWithRect(view(), ViewExt::frame(m_lblMessage));
}

// The indicator stops first, whatever the outcome. Success uncovers the page and builds it. A
// refusal shows the record's own message and leaves booking disabled. Other results lead to the
// retry alert, with the blank cover from load() still in place behind it.
void OrderDetailController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    Q_UNUSED(data);
    if (m_indicatorView)
        m_indicatorView->stop();
    if (resultCode == MVTResult::Success) {
        hideMessage();
        generateContentViews();
        updateBottomInfo();
    } else if (resultCode == MVTResult::Refused) {
        showMessage(m_orderDetails ? m_orderDetails->message() : QString());
    } else {
        retry();
    }
}

void OrderDetailController::retry()
{
    // A record never sent for want of TLS has nothing to ask again, nor a "取消" to answer.
    const RequestFailure failure
        = RequestFailure::failed(m_orderDetails.get(), QStringLiteral("加载订单详情失败了，是否重试?"));
    // The tag decides whether the answer is handled: alertViewClickedButtonAtIndex() reloads only
    // for kRetryAlertTag, and a failure that cannot be retried gets 0 instead.
    FailureAlert::show(failure, {.network = false, .retry = true, .cancel = QStringLiteral("取消")}, this,
        failure.canRetry() ? kRetryAlertTag : 0);
}

// Both alerts answer here and are told apart by tag. In each, button 1 is the one that goes ahead:
// it reloads the record or dials the number.
void OrderDetailController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    if (!alertView)
        return;
    if (alertView->tag() == kRetryAlertTag) {
        if (buttonIndex == 1)
            load();
        else
            showMessage(QStringLiteral("加载失败，请检查网络是否可用"));
    } else if (alertView->tag() == kCallAlertTag) {
        if (buttonIndex == 1)
            makeCall();
        // Runs for either button, so declining the call is reported as well as making it, with the
        // button index as the choice.
        record(buttonIndex);
    }
}

QList<QWidget*> OrderDetailController::sections() const
{
    return m_scrollView ? ViewExt::subviews(m_scrollView->contentView()) : QList<QWidget*>();
}

// Stacks a section under the last one, so the order of calls is the order on the page. With the
// last section ending at 210 and a gap of 10, the new one starts at 220. Sections must have their
// final height before they come here, because the next one is placed from their lower edge. A null
// section is skipped and leaves no gap.
void OrderDetailController::placeSection(QWidget* section, int gap)
{
    if (!section || !m_scrollView)
        return;
    // Looked up before the section is added; afterwards the section itself would be the last
    // subview.
    const QWidget* last = ViewExt::lastSubView(m_scrollView->contentView());
    const int top = (last ? static_cast<int>(ViewExt::maxY(last)) : 0) + gap;
    section->move(kSectionX, top);
    ViewExt::addSubview(m_scrollView->contentView(), section);
    m_originalBodyRect = ViewExt::frame(m_scrollView);
}

// Rebuilds the whole page from the record and shownQuote(). The section builders it calls read
// m_orderDetails without checking it, so the test at the top protects them too.
void OrderDetailController::generateContentViews()
{
    if (!m_scrollView || !m_orderDetails)
        return;
    // A rebuild (a view loaded again over a loaded record) starts from an empty page.
    for (QWidget* old : sections())
        delete old;
    const auto quote = shownQuote();
    placeSection(rentInfoView(), 10);
    placeSection(priceDetails(), 10);
    auto* footer = OrderDetail_Footer::instanceFromNib();
    const auto cost = quote ? quote->costInfo() : nullptr;
    if (footer && quote) {
        const SignedAmount none = Amount::fromFen(0);
        footer->setTotalMiliage(
            quote->mileageLimit(), cost ? cost->ultraKilometerCost() : none, cost ? cost->otCost() : none);
    }
    // No gap, so the footer sits directly under the price box it belongs to.
    placeSection(footer, 0);
    placeSection(discountView(), 10);
    placeSection(extraServices(), 10);
    // A quote with return stores gets separate pick-up and return lists. When the count is 0, a
    // single list under a neutral title shows the rental stores.
    if (quote && quote->obtainReturnShopsCount() != 0) {
        placeSection(storesViewWithName(QStringLiteral("取车门店地址"), quote->rentShops()), 10);
        placeSection(storesViewWithName(QStringLiteral("还车门店地址"), quote->returnShops()), 10);
    } else if (quote) {
        placeSection(storesViewWithName(QStringLiteral("门店地址"), quote->rentShops()), 10);
    }
    // The content ends 20 below the last section: one that ends at 900 gives a height of 920. This
    // must follow the last placeSection(), or the sections added later could not be scrolled to.
    const QWidget* last = ViewExt::lastSubView(m_scrollView->contentView());
    m_scrollView->setContentSize(QSizeF(320, (last ? ViewExt::maxY(last) : 0) + 20));
}

QWidget* OrderDetailController::rentInfoView() const
{
    RentalInfoView* summary = RentalInfoView::instanceFromNib();
    if (!summary || !m_requestParam)
        return summary;
    summary->setRentRegionSetRentSubRegionSetRentDateSetReturnRegionSetReturnSubRegionSetReturnDate(
        m_requestParam->rentCity().name(), QString(),
        QStringLiteral("%1 %2").arg(m_requestParam->rentDate(), m_requestParam->rentTime()),
        m_requestParam->returnCity().name(), QString(),
        QStringLiteral("%1 %2").arg(m_requestParam->returnDate(), m_requestParam->returnTime()));
    return summary;
}

// Builds the price box: rent with a line per day, insurance with a line per day, a discount if
// there is one, then the other costs. Without cost information the box comes back empty, not null,
// and is still placed on the page.
OrderItem* OrderDetailController::priceDetails() const
{
    OrderItem* box = OrderItem::orderItemFromNib();
    const auto quote = shownQuote();
    const auto cost = quote ? quote->costInfo() : nullptr;
    if (!box || !cost)
        return box;
    box->setTitle(QStringLiteral("详细报价(RMB)"));
    auto* lines = new OrderDetail_PriceItem;
    const OrderDetails& record = *m_orderDetails;
    lines->addPrimaryTitle(QStringLiteral("租车费 (%1天)").arg(record.days()), cost->totalRent());
    for (int i = 0; i < record.priceDetailsCount(); ++i) {
        // The reply's date and kind cannot turn the brackets around them.
        const QString date = IsolatedText::of(record.dateAtPriceDetailsIndex(i));
        const QString kind = IsolatedText::of(record.rentTypeAtPriceDetailsIndex(i));
        // A day of no known kind shows its date alone rather than an empty pair of brackets.
        const QString title = kind.isEmpty() ? date : QStringLiteral("%1 (%2)").arg(date, kind);
        lines->addSubTitle(title, record.rentPriceAtPriceDetailsIndex(i));
    }
    lines->addPrimaryTitle(QStringLiteral("保险费"), cost->totalInsurance());
    for (int i = 0; i < record.priceDetailsCount(); ++i)
        lines->addSubTitle(IsolatedText::of(record.dateAtPriceDetailsIndex(i)), record.insuranceAtPriceDetailsIndex(i));
    // The amount is negated so that it reads as a deduction: 30 is listed as -30. The line is left
    // out when nothing was charged back.
    if (cost->totalRentBack().isCharged())
        lines->addPrimaryTitle(QStringLiteral("折扣"), -cost->totalRentBack());
    // The heading includes the service cost because that is listed beneath it: other costs of 20
    // and a service cost of 35 give 55, with the 35 as the first line below.
    lines->addPrimaryTitle(QStringLiteral("其它费用"), cost->totalOtherCost() + cost->totalServiceCost());
    lines->addSubTitle(QStringLiteral("手续费"), cost->totalServiceCost());
    for (const auto& other : cost->otherCosts()) {
        if (other)
            lines->addSubTitle(other->title(), other->cost());
    }
    lines->move(kSectionX, 0);
    box->addView(lines);
    box->sizeToFit();
    return box;
}

QWidget* OrderDetailController::discountView() const
{
    OrderItem* box = OrderItem::orderItemFromNib();
    if (!box)
        return nullptr;
    box->setTitle(QStringLiteral("本次订单适用的优惠活动"));
    auto* discount = new OrderDetail_Discount;
    const auto quote = shownQuote();
    // A discount id of 0 means that no offer applies; showCallAlert() uses the same test.
    if (quote && quote->discountID() != 0) {
        discount->setTitleString(quote->discountDesc());
        discount->setContentString(StringExt::unescape(quote->discountContent()));
    } else {
        discount->noData();
    }
    discount->move(kSectionX, 0);
    box->addView(discount);
    box->sizeToFit();
    return box;
}

OrderItem* OrderDetailController::extraServices() const
{
    OrderItem* box = OrderItem::orderItemFromNib();
    if (!box)
        return nullptr;
    const auto quote = shownQuote();
    box->setTitle(
        QStringLiteral("%1可提供的增值服务").arg(IsolatedText::of(quote ? quote->obtainSupplier() : QString())));
    auto* services = new OrderDetail_ExtraServices;
    services->resize(280, 0);
    const OrderDetails& record = *m_orderDetails;
    if (record.extraServicesCount() == 0) {
        services->noData();
    } else {
        for (int i = 0; i < record.extraServicesCount(); ++i) {
            services->addServicesTitle(record.nameAtServicesIndex(i).toString(),
                StringExt::floatValue(record.priceAtServicesIndex(i).toString()),
                StringExt::unescape(record.introduceAtServicesIndex(i).toString()));
        }
    }
    services->move(kSectionX, 0);
    box->addView(services);
    box->sizeToFit();
    return box;
}

// Builds a titled box with one entry per store and skips null ones. Each entry carries a map model
// filled from the store's own data, so its position is known when the entry is made.
OrderItem* OrderDetailController::storesViewWithName(const QString& name, const QList<std::shared_ptr<ShopInfo>>& shops)
{
    OrderItem* box = OrderItem::orderItemFromNib();
    if (!box)
        return nullptr;
    box->setTitle(name);
    auto* list = new OrderDetail_Stores(this);
    const auto quote = shownQuote();
    const QString supplier = quote ? quote->obtainSupplier() : QString();
    const QString city = m_requestParam ? m_requestParam->rentCity().name() : QString();
    for (const auto& shop : shops) {
        if (!shop)
            continue;
        // The store is known already: its map needs no geocoding.
        auto* store = new StoreMapModel;
        store->setSuccess(true);
        store->setTitle(QStringLiteral("%1 %2").arg(IsolatedText::of(supplier), IsolatedText::of(shop->name())));
        store->setSubtitle(shop->address());
        store->setCoordinate(MapCoordinate{shop->latitude(), shop->longitude()});
        store->setCity(city);
        list->addStoreItemWithName(shop->name(),
            QStringLiteral("%1 - %2").arg(IsolatedText::of(shop->timeOpen()), IsolatedText::of(shop->timeClose())),
            shop->address(), store);
    }
    box->addView(list);
    box->sizeToFit();
    return box;
}

// Forms are given the shared record itself, so they work on what was loaded here and can keep it
// after this screen has gone. Companies without a form are booked by phone. A new case also needs
// its id in hasOnlineChannel().
void OrderDetailController::book()
{
    if (!m_orderDetails)
        return;
    const FlowRouter& router = FlowRouter::shared();
    switch (m_orderDetails->companyId()) {
    case 16:
        router.openEntry(AvisOrderEntry{.orderDetails = m_orderDetails}, navigationController());
        break;
    case 15:
        router.openEntry(VelmoraOrderEntry{.orderDetails = m_orderDetails}, navigationController());
        break;
    case 12:
        router.openEntry(Top1OrderEntry{.orderDetails = m_orderDetails}, navigationController());
        break;
    default:
        showCallAlert();
        break;
    }
}

// Offers to call, with a text the user can read out to the company. The number is shown as it was
// received, while dialNumber() is used here only to find out whether there is anything to dial.
void OrderDetailController::showCallAlert()
{
    const QString phone = m_orderDetails ? m_orderDetails->orderPhoneNo() : QString();
    if (dialNumber(phone).isEmpty()) {
        ViewControllerExt::alertTitle(this, QStringLiteral("非常抱歉"), QStringLiteral("没有找到该租车公司的预订电话"));
        return;
    }
    // The reply's words are isolated: they cannot turn the sentence around them.
    QString message = QStringLiteral("预订电话：%1\n电话预订时，请告知工作人员我是通过Movanta来预订的")
                          .arg(IsolatedText::of(phone));
    const auto quote = shownQuote();
    // Direction marks are removed before the text is tested, since one at the end would make
    // endsWith() miss the word.
    const QString discount = quote ? IsolatedText::withoutControls(quote->discountDesc()) : QString();
    if (quote && quote->discountID() != 0 && !discount.isEmpty()) {
        message += QStringLiteral("，我要使用%1").arg(IsolatedText::of(discount));
        // Avoids saying the word twice: "周末优惠" is used as it is, while "满三免一" becomes "满三免一的优惠".
        if (!discount.endsWith(QStringLiteral("优惠")))
            message += QStringLiteral("的优惠");
    }
    message += QStringLiteral("。\n\n感谢您使用Movanta搜索！");
    auto* alert = new UIAlertView(QStringLiteral("立即拨打电话预订"), message, this, QStringLiteral("不用了，谢谢"),
        {QStringLiteral("马上拨打")});
    alert->setTag(kCallAlertTag);
    alert->show();
}

void OrderDetailController::makeCall()
{
    const QString number = dialNumber(m_orderDetails ? m_orderDetails->orderPhoneNo() : QString());
    if (number.isEmpty())
        return;
    // The number is the address's path: as a host ("tel://4006002626") the digits would be read
    // as an IPv4 address and the handler would be given another number.
    QUrl call;
    call.setScheme(QStringLiteral("tel"));
    call.setPath(number);
    UrlOpener::openURL(call);
}

// Reports the answer to the call alert together with the quote it concerned. Without a quote the
// car and discount ids are sent as 0, and without cost information the price is empty.
void OrderDetailController::record(int choice)
{
    if (!m_orderDetails)
        return;
    const auto quote = shownQuote();
    const auto cost = quote ? quote->costInfo() : nullptr;
    const QVariantMap params{{QStringLiteral("imei"), DeviceExt::uniqueDeviceIdentifier()},
        {QStringLiteral("choice"), QString::number(choice)},
        {QStringLiteral("company_id"), QString::number(m_orderDetails->companyId())},
        {QStringLiteral("rent_city_id"), m_orderDetails->rentCityId()},
        {QStringLiteral("return_city_id"), m_orderDetails->returnCityId()},
        {QStringLiteral("rent_time"), m_orderDetails->rentDate()},
        {QStringLiteral("return_time"), m_orderDetails->returnDate()},
        {QStringLiteral("car_id"), QString::number(quote ? quote->carID() : 0)},
        {QStringLiteral("price"), cost ? cost->total().requestText(Amount::Places::Yuan) : QString()},
        {QStringLiteral("discount_id"), QString::number(quote ? quote->discountID() : 0)}};
    const QString url = RequestAssist::appendParams(params,
        RequestAssist::appendString(RequestAssist::defaultURLParameter(),
            AppConfig::host(QStringLiteral("interface")) + QStringLiteral("/Interface/iOS/Phone.php")));
    // Sent on its own, not through the record's queue, so that it still goes out when the
    // user leaves at once; nobody listens to the answer.
    auto* request = new HttpRequest(QUrl(url));
    // The request has no parent, so it deletes itself on either outcome. Neither connection refers
    // to this screen, which may be gone by then.
    QObject::connect(request, &HttpRequest::finished, request, &QObject::deleteLater);
    QObject::connect(request, &HttpRequest::failed, request, &QObject::deleteLater);
    request->startAsynchronous();
}

// The checks come before the gallery is made, so none is created without a navigation controller
// to push it on.
void OrderDetailController::viewCarSeriesPictures()
{
    if (!m_quotationInfo || !navigationController())
        return;
    auto* gallery = new CarPicListViewController;
    gallery->setSid(m_quotationInfo->seriesID());
    navigationController()->pushViewController(gallery, true);
}

// Gives the rule the offset at which the finger was lifted; scrollViewDidScroll() then asks it at
// each movement whether to hide the header.
void OrderDetailController::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    Q_UNUSED(willDecelerate);
    m_flickRule.dragEnded(scrollView ? scrollView->contentOffset() : QPointF());
}

void OrderDetailController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (scrollView && m_flickRule.shouldHideAt(scrollView->contentOffset()))
        hideHeader();
}

// The header can return only once the scrolling has come to rest, and that depends on the final
// offset alone, not on the drag before it.
void OrderDetailController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    if (scrollView && HeaderFlickRule::shouldShowAt(scrollView->contentOffset()))
        showHeader();
}

void OrderDetailController::hideHeader()
{
    // Hidden already: a second flick must not move the body up once more.
    if (m_headerHidden || !m_vCarInfo || !m_scrollView)
        return;
    m_headerHidden = true;
    const QRect header = m_originalHeaderRect.toRect();
    // Only the top edge moves, so the bottom stays against the bar: a body at 100 with a height of
    // 266 becomes one at 0 with a height of 366 for a header of 100.
    const QRect body = m_scrollView->geometry().adjusted(0, -header.height(), 0, 0);
    animateFrames(QRect(header.x(), header.y(), header.width(), 0), body);
}

// Needs no check of the current state, because both target frames are fixed ones: calling it with
// the header already showing ends in the same place.
void OrderDetailController::showHeader()
{
    if (!m_vCarInfo || !m_scrollView)
        return;
    m_headerHidden = false;
    animateFrames(m_originalHeaderRect.toRect(), m_originalBodyRect.toRect());
}

// Moves header and body together so that no gap opens between them. Both must exist: the callers
// check that, and this method does not.
void OrderDetailController::animateFrames(const QRect& header, const QRect& body)
{
    const int duration = UIAnimationSettings::durationMs(0.3);
    // With no duration the frames are set directly, and no animation objects are made.
    if (duration <= 0) {
        m_vCarInfo->setGeometry(header);
        m_scrollView->setGeometry(body);
        return;
    }
    auto* group = new QParallelAnimationGroup(this);
    for (const auto& [widget, frame] : {std::pair<QWidget*, QRect>{m_vCarInfo, header}, {m_scrollView, body}}) {
        // No start value is set, so Qt begins from the widget's current geometry. A header that is
        // called back halfway through hiding therefore continues from where it is and does not
        // jump.
        auto* animation = new QPropertyAnimation(widget, "geometry", group);
        animation->setDuration(duration);
        animation->setEndValue(frame);
        group->addAnimation(animation);
    }
    group->start(QAbstractAnimation::DeleteWhenStopped);
}
