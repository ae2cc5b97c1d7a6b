/*
 * Runs the order form for a quoted car with a driver, from the first display to the booking. The
 * quote, the request and the trip data must be set before the view loads, because viewDidLoad()
 * passes them on to the itinerary and booking helpers. The body waits for the configuration: the
 * login gate starts daijiaConfig(), the answer arrives in respondFromRequestCode(), and
 * generateViews() stacks the sections that type() and source() call for. Option rows write their
 * state back into fields here or into the configuration model. book() gathers all of it into one
 * DaijiaFormChoices for the booking helper.
 */
#include "chauffeur/DaiJiaFillInformationViewController.h"

#include "account/OrderLoginGate.h"
#include "chauffeur/DaiJiaFillInformationInterfaceFile.h"
#include "chauffeur/DaijiaDiscountBlock.h"
#include "chauffeur/DaijiaFormChoices.h"
#include "chauffeur/DaijiaItinerary.h"
#include "chauffeur/DaijiaOrderBooking.h"
#include "chauffeur/DaijiaPriceViewController.h"
#include "chauffeur/models/DaiJiaGetSourceDiscountsModel.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaConfigModel.h"
#include "chauffeur/models/DaijiaCountText.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/views/Air_Ha_View.h"
#include "chauffeur/views/DaiJiaOrder_Input.h"
#include "chauffeur/views/DaiJia_Air_Order_Input.h"
#include "chauffeur/views/DaiJia_TC_Order_Input.h"
#include "chauffeur/views/DaijiaDailyOrder_Input_HaView.h"
#include "chauffeur/views/Song_Air_Ha_View.h"
#include "chauffeur/views/StrokeView.h"
#include "chauffeur/views/TravelPlan.h"
#include "core/forms/PayItem.h"
#include "core/foundation/Amount.h"
#include "core/foundation/DeviceExt.h"
#include "core/model/MVTResult.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "places/models/HolidayDate.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboardType.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextInput.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/CarPicListViewController.h"
#include "selfdrive_search/ResultListParts.h"
#include "selfdrive_search/SearchListCell.h"

#include <QStringList>

#include <algorithm>

namespace
{
const QString kDaiJiaFillInformationViewControllerYuan = QStringLiteral("￥");
const QString kDaiJiaFillInformationViewControllerLoading = QStringLiteral("正在加载，请稍候...");
// 0.8235 of each channel and of the alpha.
const QColor kDaiJiaFillInformationViewControllerPictureBorder(210, 210, 210, 210);
const QColor kNoticeOrange(255, 93, 0);
constexpr qreal kFieldMargin = 20;

// "Arial-BoldMT": Arial's bold face by its PostScript name.
QFont arialBold(int size)
{
    QFont font(QStringLiteral("Arial"));
    // Where Arial is not installed, the hint steers Qt to another sans-serif face.
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(size);
    return font;
}

// The cities, date and time both airport headers show.
QWidget* fillAirportTrip(AirportTripHeader* trip, const DaijiaCarMessage& message, const QString& date)
{
    // A header that could not be loaded is passed on as null, so addTripHeader() needs just one
    // check at its end.
    if (!trip)
        return nullptr;
    trip->setShangcheCity(message.pCarCityName());
    trip->setXiacheCity(message.dCarCityName());
    trip->setDate(date);
    trip->setTime(message.pCarTime());
    return trip;
}

bool isType(const QString& type, std::initializer_list<const char*> types)
{
    return std::any_of(types.begin(), types.end(), [&](const char* one) { return type == QLatin1String(one); });
}
} // namespace

// Both helpers work on the form's own m_layout, so what they add is stacked among the form's
// sections in the order of the calls.
DaiJiaFillInformationViewController::DaiJiaFillInformationViewController(QObject* parent)
    : UIViewController(parent)
    , m_gate(new OrderLoginGate(this))
    , m_itinerary(new DaijiaItinerary(this, &m_layout, this, this))
    , m_booking(new DaijiaOrderBooking(this, &m_layout, this, this))
{
    DaiJiaFillInformationInterfaceFile::registerNib();
    // The login state is read afresh on each call of the gate; daijiaConfig() sends nothing while
    // it is false.
    m_gate->setLoadViewData([this] {
        m_isDaijiaConfig = m_gate->isLoggine();
        daijiaConfig();
    });
    // The itinerary asks for the discount id when it needs it. A copy taken here would go stale,
    // as the discount block is made only with the body and its choice can change later.
    m_itinerary->setDiscountId([this] { return isgetSdisId(); });
    // These two callbacks are the itinerary's way to the price bar: one returns to the quote's
    // total, the other shows an old price beside a new one.
    m_itinerary->setPriceReset([this] { updateBottomInfo(); });
    m_itinerary->setPriceChanged(
        [this](const QString& oPice, const QString& nPice) { showChangedPrice(oPice, nPice); });
}

DaiJiaFillInformationViewController::~DaiJiaFillInformationViewController()
{
    detachModels();
    // The pointer reads null if the picker has already been destroyed, and deleting null does
    // nothing.
    delete m_timeActionSheetPicker.data();
}

void DaiJiaFillInformationViewController::detachModels()
{
    // No answer may reach a form that is gone; the itinerary and the booking drop theirs with
    // their own slots, the discounts belong to the quote page.
    m_configModel.reset();
    // The model is shared, so the delegate is cleared only while it still points here. A screen
    // that has since taken it over keeps its answers.
    if (m_getSdisModel && m_getSdisModel->delegate() == this)
        m_getSdisModel->setDelegate(nullptr);
}

void DaiJiaFillInformationViewController::pushFrom(UIViewController* screen,
    const std::shared_ptr<DaijiaDriveQuotationInfo>& quote, const std::shared_ptr<DaijiaRequestParam>& param,
    const std::shared_ptr<DaiJiaGetSourceDiscountsModel>& discounts, const std::shared_ptr<DaijiaCarMessage>& header)
{
    // Checked before the form is created, so a refused push leaves no form without an owner. The
    // other inputs may be null: without the header, daijiaConfig() sends nothing, no body is built
    // and Book stays off.
    if (!screen || !screen->navigationController() || !quote)
        return;
    auto* form = new DaiJiaFillInformationViewController;
    form->setQuotationInfo(quote);
    form->setRequestParam(param);
    form->setGetSdisModel(discounts);
    form->setDaijiaCarMessage(header);
    screen->navigationController()->pushViewController(form, true);
}

void DaiJiaFillInformationViewController::setOutlets(const Outlets& outlets)
{
    m_vCarInfo = outlets.vCarInfo;
    m_imvCarPic = outlets.imvCarPic;
    m_lblCarName = outlets.lblCarName;
    m_lblCarBrand = outlets.lblCarBrand;
    m_lblCarModel = outlets.lblCarModel;
    m_lblCompany = outlets.lblCompany;
    m_scrollView = outlets.scrollView;
    m_vTotalView = outlets.vTotalView;
    m_lblTotalCost = outlets.lblTotalCost;
    m_lblnewTotalCost = outlets.lblnewTotalCost;
    m_sknewView = outlets.sknewView;
    m_btnBook = outlets.btnBook;
    // The layout learns its target here, so the outlets must be set before generateViews() stacks
    // anything.
    m_layout.setScrollView(m_scrollView);
    if (m_scrollView)
        m_scrollView->setDelegate(this);
}

// Without trip data the type is empty and matches none of the codes, so no section bound to a type
// appears.
QString DaiJiaFillInformationViewController::type() const
{
    return m_daijiaCarMessage ? m_daijiaCarMessage->requestID() : QString();
}

int DaiJiaFillInformationViewController::source() const
{
    return m_quotationInfo ? m_quotationInfo->sourceId() : 0;
}

bool DaiJiaFillInformationViewController::isTallScreen()
{
    // An exact match in pixels: any other size, a larger one too, counts as not tall and lets the
    // header fold.
    return DeviceExt::resolution() == QSizeF(640, 1136);
}

void DaiJiaFillInformationViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("填写资料"));
    ViewControllerExt::navBackButton(this);
    // The helpers take the same shared objects as the form, and need them before the configuration
    // answer makes them build rows.
    m_itinerary->setInputs(m_quotationInfo, m_requestParam, m_daijiaCarMessage);
    m_booking->setInputs(m_quotationInfo, m_requestParam, m_daijiaCarMessage);
    setCarPictures();
    setCarInfo();
    updateBottomInfo();
    // Nothing to book before the body exists.
    showBookEnabled(m_hasBody);
    // Both frames are read while the header is still open. showHeader() restores them, and from a
    // folded header of height 0 there would be nothing to restore.
    if (m_vCarInfo)
        m_orginalHeaderFrame = ViewExt::frame(m_vCarInfo);
    if (m_scrollView)
        m_orginalScrollFrame = ViewExt::frame(m_scrollView);
    // Made once, even if the view loads again, so a time already picked is not set back to 10:00.
    if (!m_timeActionSheetPicker) {
        m_timeActionSheetPicker = new TimeActionSheetPicker(
            TimeActionSheetPicker::PickUpTime, this,
            [this](ActionSheetPicker* sheet) { actionSheetDone(qobject_cast<TimeActionSheetPicker*>(sheet)); },
            ActionSheetPicker::Action());
        m_timeActionSheetPicker->setSelectedTime(QStringLiteral("10:00"));
    }
    m_itinerary->setTimeActionSheetPicker(m_timeActionSheetPicker);
}

void DaiJiaFillInformationViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    placeBottomBar();
}

// The bar sits on the view's bottom edge on every screen (a fixed place left a grey strip under
// it), and the body, folded header or not, reaches down to it.
void DaiJiaFillInformationViewController::placeBottomBar()
{
    if (!m_vTotalView || !isViewLoaded())
        return;
    // With a view 504 high the bar starts at 504 - 46 = 458. A body below the open header, at y
    // 76, becomes 458 - 76 = 382 high; with the header folded it starts at 0 and gets the full
    // 458.
    const qreal barHeight = DaiJiaFillInformationInterfaceFile::kBarHeight;
    const qreal barY = ViewExt::height(view()) - barHeight;
    ViewExt::setFrame(m_vTotalView, QRectF(0, barY, 320, barHeight));
    if (m_scrollView) {
        ViewExt::setHeight(m_scrollView, barY - ViewExt::y(m_scrollView));
        // The saved frame has to follow. Otherwise showHeader() would bring back the height from
        // the nib, and the body would no longer end at the bar.
        m_orginalScrollFrame.setHeight(barY - m_orginalScrollFrame.y());
    }
}

void DaiJiaFillInformationViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    // Runs again on the return from a pushed screen, such as the car pictures. daijiaConfig()
    // ignores the repeat once its model exists.
    m_gate->formDidAppear();
}

void DaiJiaFillInformationViewController::viewDidUnload()
{
    // Never run (views stay loaded), kept for what a dropped view would leave behind.
    IndicatorView::stopShared();
    // Lets a later answer build the body anew, and until then makes book() return at once.
    m_hasBody = false;
    m_invoiceItem = nullptr;
    m_invoiceAddrItem = nullptr;
    m_airItem = nullptr;
    m_spareItems.clear();
    // The block's parent is the form and not a view, so it would not go away together with the
    // views.
    delete m_discounts;
    m_discounts = nullptr;
}

void DaiJiaFillInformationViewController::daijiaConfig()
{
    // An existing model blocks a second request, whether or not its answer has come, so the body
    // is not rebuilt under what the user has typed.
    if (!m_isDaijiaConfig || m_configModel || !m_quotationInfo || !m_daijiaCarMessage)
        return;
    IndicatorView::startSharedInView(view(), kDaiJiaFillInformationViewControllerLoading);
    DaijiaConfigModel* model = m_configModel.renew(this);
    // The code comes back with the answer, and respondFromRequestCode() drops answers that carry a
    // different one.
    model->setRequestCode(kConfigCode);
    // The model encodes the time for the query itself.
    model->loading(QString::number(m_quotationInfo->pliersId()), m_daijiaCarMessage->requestID(),
        m_quotationInfo->sourceId(),
        m_daijiaCarMessage->pCarDate() + QLatin1Char(' ') + m_daijiaCarMessage->pCarTime());
}

void DaiJiaFillInformationViewController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(data);
    if (requestCode != kConfigCode)
        return;
    IndicatorView::stopShared();
    if (resultCode == MVTResult::Success) {
        // A second successful answer must not stack another body below the first.
        if (!m_hasBody)
            generateViews();
        // Passing true is not enough by itself: showBookEnabled() still weighs the price and the
        // refusal text.
        showBookEnabled(true);
        return;
    }
    ViewControllerExt::alertTitle(this, QStringLiteral("加载失败,请检查网络后重新加载。"), QString());
    // Switched off directly, with no other condition asked: after a failed load there is nothing
    // that could turn it on.
    if (m_btnBook)
        m_btnBook->setEnabled(false);
}

void DaiJiaFillInformationViewController::setCarPictures()
{
    if (!m_imvCarPic || !m_quotationInfo)
        return;
    // Only web addresses load; anything else keeps the placeholder.
    const QString photo
        = ResultListParts::isWebAddress(m_quotationInfo->carPhoto()) ? m_quotationInfo->carPhoto() : QString();
    WebImageCache::sharedCache()->setImageWithURL(
        m_imvCarPic, photo, ImageLibrary::imageNamed(SearchListCell::placeholderImageName()));
    ViewExt::strokeWithWidthWithColorWithRadius(m_imvCarPic, 1, kDaiJiaFillInformationViewControllerPictureBorder, 2);
}

void DaiJiaFillInformationViewController::setCarInfo()
{
    if (!m_quotationInfo)
        return;
    // The quote page heads the same car; its texts are this header's.
    const DaijiaDriveQuotationInfo& quote = *m_quotationInfo;
    // The labels are null when no outlets were handed over, so the loop tests each one before it
    // writes.
    const QList<std::pair<UILabel*, QString>> texts = {
        {m_lblCarName, DaijiaPriceViewController::carNameText(quote)},
        {m_lblCarBrand, DaijiaPriceViewController::carBrandText(quote)},
        {m_lblCarModel, DaijiaPriceViewController::carModelText(quote)},
        {m_lblCompany, quote.pliersName()},
    };
    for (const auto& [label, text] : texts) {
        if (label)
            label->setText(text);
    }
}

// Puts the bar back to a single price and undoes everything showChangedPrice() sets: font, frame,
// strike and second label. It runs on load and on each price reset from the itinerary, so a
// property changed in one of the two methods must be set in the other as well.
void DaiJiaFillInformationViewController::updateBottomInfo()
{
    if (!m_lblTotalCost)
        return;
    const Amount total = m_quotationInfo ? m_quotationInfo->totalPrice() : Amount();
    // Kept in a field because both showBookEnabled() and book() ask for it, long after the amount
    // itself is gone.
    m_priceReadable = total.isPrice();
    m_lblTotalCost->setText(total.totalText(kDaiJiaFillInformationViewControllerYuan));
    m_lblTotalCost->setFont(arialBold(28));
    ViewExt::setFrame(m_lblTotalCost, QRectF(ViewExt::x(m_lblTotalCost), 0, 128, 45));
    if (m_sknewView)
        m_sknewView->setHidden(true);
    if (m_lblnewTotalCost)
        m_lblnewTotalCost->setHidden(true);
    showBookEnabled(m_hasBody);
}

void DaiJiaFillInformationViewController::showChangedPrice(const QString& oPice, const QString& nPice)
{
    if (!m_lblTotalCost)
        return;
    const Amount before = Amount::read(oPice);
    const Amount now = Amount::read(nPice);
    // The day is booked at the new price: one that cannot be read books nothing until a
    // later re-check reads.
    m_priceReadable = now.isPrice();
    m_lblTotalCost->setText(before.totalText(kDaiJiaFillInformationViewControllerYuan));
    m_lblTotalCost->setFont(UIFont::systemFontOfSize(16));
    // The old price shrinks to 56 by 17 at y 26. The strike at y 34 then runs through its middle
    // (26 + 8.5), and its right edge at 10 + 56 = 66 stays clear of the new price, which begins at
    // 70.
    ViewExt::setFrame(m_lblTotalCost, QRectF(ViewExt::x(m_lblTotalCost), 26, 56, 17));
    if (m_sknewView)
        m_sknewView->setHidden(false);
    if (m_lblnewTotalCost) {
        m_lblnewTotalCost->setText(now.totalText(kDaiJiaFillInformationViewControllerYuan));
        m_lblnewTotalCost->setHidden(false);
    }
    showBookEnabled(m_hasBody);
}

// The argument can only hold the button back. A readable price and an empty unbookableText() are
// needed as well, so no caller can switch it on past them.
void DaiJiaFillInformationViewController::showBookEnabled(bool enabled)
{
    if (m_btnBook)
        m_btnBook->setEnabled(enabled && m_priceReadable && unbookableText().isEmpty());
}

// Empty text means the order may be placed. The button, the notice in the body and book() all ask
// this one method, so a new reason added here reaches all three.
QString DaiJiaFillInformationViewController::unbookableText() const
{
    const QString kind = type();
    // No direct order of the service carries a wedding car: those are booked by telephone.
    if (kind == QLatin1String("8") && (source() == 2 || source() == 3)) {
        // The number comes from the app's configuration; when there is none, the sentence is
        // worded without it.
        const QString phone = AppConfig::value(VadedoOrderDetailsViewController::kServicePhoneKey);
        return phone.isEmpty() ? QStringLiteral("该婚庆报价暂不支持在线预订，请联系Movanta客服预订")
                               : QStringLiteral("该婚庆报价暂不支持在线预订，请致电Movanta客服%1预订").arg(phone);
    }
    // Applies the range test that addItinerarySections() uses to build no day rows, so the two
    // must stay alike.
    if (kind == QLatin1String("4") && m_daijiaCarMessage
        && !DaijiaCountText::inRange(m_daijiaCarMessage->day(), DaijiaCountText::kMaxDays))
        return QStringLiteral("用车天数须为1至%1天，请返回修改天数后重新搜索").arg(DaijiaCountText::kMaxDays);
    return QString();
}

void DaiJiaFillInformationViewController::generateViews()
{
    // If one of these is missing, m_hasBody stays false and book() does nothing.
    if (!m_scrollView || !m_quotationInfo || !m_daijiaCarMessage)
        return;
    m_hasBody = true;
    addTripHeader();
    const QString unbookable = unbookableText();
    if (!unbookable.isEmpty())
        m_unbookableLabel = addNotice(unbookable);
    addTips();
    const QStringList discounts = m_getSdisModel ? m_getSdisModel->sourceDiscountsArray() : QStringList();
    // The old block goes first, so a rebuilt body does not leave two of them under the form.
    delete m_discounts;
    m_discounts = new DaijiaDiscountBlock(
        discounts, [this](const QString& title, const QString& message) { alert(title, message); }, this);
    if (source() != 4) {
        m_layout.addCaptionView(QStringLiteral("可用优惠"));
        m_discounts->addYouHuiView(m_layout);
    }
    // Also called for source 4, which shows no discount row: the block is still asked for its id
    // when the choices are gathered.
    m_discounts->generateParts();
    addItinerarySections();
    m_layout.addCaptionView(QStringLiteral("请正确填写以下信息"));
    // The button that fills in the user's own data makes sense only with a user logged in.
    if (OrderLoginGate::hasUserLogined())
        m_booking->genApplyUserInfoButton();
    addContactSections();
    m_layout.addCaptionView(QStringLiteral("发票信息"));
    genInvoice();
    // Source 4 gets the invoice row without the one for a mailing address.
    if (source() != 4)
        genInvoiceAddr();
    // Source 3 offers no choice for the case that the booked car cannot be provided.
    if (source() != 3)
        addSpareSection();
    // Leaves 20 of free space below the last row.
    m_layout.growContent(20);
}

void DaiJiaFillInformationViewController::addTripHeader()
{
    const DaijiaCarMessage& message = *m_daijiaCarMessage;
    // A request without a chosen day leaves the date empty; the rest of the header is still shown.
    const auto day = m_requestParam ? m_requestParam->selectedDate() : nullptr;
    const QString date = day ? QStringLiteral("%1 %2").arg(day->dateString(), day->weekString()) : QString();
    QWidget* trip = nullptr;
    const QString kind = type();
    // Types 4 and 8 share one header view but fill it differently. Type 8 shows what the price
    // includes, so 8 hours and 100 kilometres read "8小时/100公里", while type 4 shows the number of
    // days.
    if (isType(kind, {"4", "8"})) {
        DaijiaDailyOrder_Input_HaView* daily = DaijiaDailyOrder_Input_HaView::instanceFromNib();
        if (daily && kind == QLatin1String("8")) {
            daily->setCity(message.pCarCityName());
            daily->setUserTime(
                QStringLiteral("%1小时/%2公里").arg(m_quotationInfo->lHours()).arg(m_quotationInfo->tMeters()));
        } else if (daily) {
            // Source 3 names the city alone; the others show city and point joined by a hyphen.
            daily->setCity(source() == 3
                    ? message.pCarCityName()
                    : QStringLiteral("%1-%2").arg(message.pCarCityName(), message.pCarPointName()));
            daily->setDay(message.day());
        }
        if (daily) {
            daily->setDate(date);
            daily->setTime(message.pCarTime());
        }
        trip = daily;
    } else if (kind == QLatin1String("6")) {
        // Type 6 begins at an airport and ends at an address in the city. Type 7 below runs the
        // other way, so the airport name comes from the other end of the trip.
        Air_Ha_View* pickUp = Air_Ha_View::instanceFromNib();
        if (pickUp) {
            pickUp->setShangcheAir(message.pCarAirName());
            pickUp->setXiachePiont(message.dCarCityPointName());
        }
        trip = fillAirportTrip(pickUp, message, date);
    } else if (kind == QLatin1String("7")) {
        Song_Air_Ha_View* dropOff = Song_Air_Ha_View::instanceFromNib();
        if (dropOff) {
            dropOff->setXiacheAir(message.dCarAirName());
            dropOff->setShangchePiont(message.pCarPointName());
        }
        trip = fillAirportTrip(dropOff, message, date);
    }
    // Reached with null for a type without a header, and also when the view could not be loaded.
    if (!trip)
        return;
    ViewExt::setX(trip, 10);
    DaijiaFormLayout::strokeView(trip);
    m_layout.fillView(trip, 10);
}

void DaiJiaFillInformationViewController::addTips()
{
    m_layout.addCaptionView(QStringLiteral("温馨提示"));
    const QStringList tips = m_configModel ? m_configModel->tipAry() : QStringList();
    QString text;
    // Each tip is wrapped in line breaks, so tips A and B give "1.A", a blank line and "2.B" once
    // the leading break is cut off below. The tip goes in with the last arg(), so a "%1" inside
    // its own text is left as it is.
    for (int i = 0; i < tips.size(); ++i)
        text += QStringLiteral("\n%1.%2\n").arg(i + 1).arg(tips.at(i));
    auto* label = new UILabel;
    // The width of 300 is fixed first with no height; sizeToFit() then finds the height for text
    // wrapped to that width.
    ViewExt::setFrame(label, QRectF(0, 0, 300, 0));
    label->setFont(UIFont::boldSystemFontOfSize(13));
    label->setTextColor(Qt::black);
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeCharacterWrap);
    label->setText(text.mid(1));
    label->sizeToFit();
    m_layout.fillView(label, 10, 10);
}

void DaiJiaFillInformationViewController::addZhuyiLab()
{
    addNotice(m_configModel ? m_configModel->zhuYiStr() : QString());
}

UILabel* DaiJiaFillInformationViewController::addNotice(const QString& notice)
{
    // Measured larger and narrower than it is drawn: size 14 in a width of 260, against 13 in 280
    // below. The height thus errs on the high side and the last line is not cut off. It stops at
    // 1000.
    const qreal height
        = LabelExt::sizeWithFont(notice, UIFont::systemFontOfSize(14), QSizeF(260, 1000), UILineBreakModeWordWrap)
              .height();
    auto* container = new QWidget;
    ViewExt::setFrame(container, QRectF(10, 0, 300, height));
    ViewExt::setBackgroundColor(container, Qt::transparent);
    auto* label = new UILabel(container);
    ViewExt::setFrame(label, QRectF(10, 0, 280, height));
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextColor(kNoticeOrange);
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeCharacterWrap);
    label->setText(notice);
    m_layout.fillView(container, 10);
    return label;
}

void DaiJiaFillInformationViewController::addItinerarySections()
{
    if (type() != QLatin1String("4") || !m_daijiaCarMessage)
        return;
    // A day count the service never books builds no rows (and the form books nothing).
    const int day = m_daijiaCarMessage->day();
    // With 0 the loops below do not run, but the section keeps its caption.
    const int days = DaijiaCountText::inRange(day, DaijiaCountText::kMaxDays) ? day : 0;
    if (source() != 4) {
        m_layout.addCaptionView(QStringLiteral("填写行程"));
        // The list only decides whether the notice appears; its text is a separate value of the
        // configuration.
        const QVariant warnings = m_configModel ? m_configModel->warnAry() : QVariant();
        if (!warnings.toList().isEmpty())
            addZhuyiLab();
        // Days count from 1, so a trip of 3 days adds rows for 1, 2 and 3.
        for (int day = 1; day <= days; ++day)
            m_itinerary->addStrokeView(day);
        return;
    }
    // Source 4 gets one travel plan a day in place of the stroke views.
    m_layout.addCaptionView(QStringLiteral("行程计划"));
    for (int day = 1; day <= days; ++day)
        m_itinerary->generateTravelPlan(day);
}

void DaiJiaFillInformationViewController::addContactSections()
{
    const QString kind = type();
    m_booking->generateContactView(DaijiaOrderBooking::contactKindFor(kind, source()));
    // The extra boxes exist just for the airport types of source 3. formChoices() makes the same
    // test before it reads address and flight, so change the two together.
    if (source() != 3 || !isType(kind, {"6", "7"}))
        return;
    const bool pickUp = kind == QLatin1String("6");
    m_layout.addCaptionView(pickUp ? QStringLiteral("下车地址") : QStringLiteral("上车地址"));
    m_itinerary->generateZhiTravelPlan();
    // A ride to the airport needs only the address where it starts; the name board and the flight
    // number belong to a pick-up.
    if (!pickUp)
        return;
    m_layout.addCaptionView(QStringLiteral("是否需要接机牌"));
    isAirPan();
    m_layout.addCaptionView(QStringLiteral("航班号"));
    m_itinerary->generateZhiTravelFiliNub();
}

// These rows cost nothing, so the price is zero and its label is hidden.
void DaiJiaFillInformationViewController::placeRow(PayItem* row, qreal left)
{
    row->setPrice(Amount::fromFen(0));
    row->setDetail(0);
    row->hidePriceLabel(true);
    m_layout.fillView(row, 10, left);
}

// Builds one row with a tick and a text box. action is the member called with the row when its
// state changes, and it copies that state into the matching fields. Null is returned if the row
// could not be loaded.
PayItem* DaiJiaFillInformationViewController::addOptionRow(const QString& title, const QString& hint,
    const QString& text, bool ticked, void (DaiJiaFillInformationViewController::*action)(PayItem*))
{
    PayItem* row = PayItem::loadFromNib();
    if (!row)
        return nullptr;
    row->setOwner(this);
    row->setStyle(PayItem::StyleInput);
    row->setTitle(title);
    row->setHint(hint);
    // Text and tick start from the fields, so a body built a second time shows what was entered
    // before.
    row->setText(text);
    row->setCheck(ticked);
    row->setSelector([this, action](PayItem* item) { (this->*action)(item); });
    ViewExt::setX(row, 10);
    placeRow(row, 0);
    return row;
}

void DaiJiaFillInformationViewController::genInvoice()
{
    if (source() == 4) {
        // A rate of 6 reads "6%" in the tip: arg() replaces the marker, and the percent sign after
        // it stays.
        const int rate = m_configModel ? m_configModel->inv() : 0;
        m_layout.genLabelWithTip(QStringLiteral("订单金额不含发票税率，如需发票需在门店缴付%1%的发票税率").arg(rate));
    }
    m_invoiceItem = addOptionRow(QStringLiteral("需要领取发票"), QStringLiteral("发票抬头："), m_invoiceHeader,
        m_isInvoiceSelected, &DaiJiaFillInformationViewController::didSelectInvoice);
}

void DaiJiaFillInformationViewController::genInvoiceAddr()
{
    m_invoiceAddrItem = addOptionRow(QStringLiteral("需要邮寄地址"), QStringLiteral("发票邮寄地址："), m_invoiceAddr,
        m_isInvoiceAddrSelected, &DaiJiaFillInformationViewController::didSelectInvoiceAddr);
}

// Adds the name board row; despite its name it tests nothing and returns nothing.
void DaiJiaFillInformationViewController::isAirPan()
{
    m_layout.genLabelWithTip(
        QStringLiteral("注意：根据不同机场，需要额外缴纳几十元不等的费用，订单提交后客服将与您确认"));
    m_airItem = addOptionRow(QStringLiteral("需要接机牌"), QStringLiteral("接机牌内容："), m_isAirNei, m_isSelectedAir,
        &DaiJiaFillInformationViewController::didSelectAir);
}

void DaiJiaFillInformationViewController::addSpareSection()
{
    m_layout.addCaptionView(QStringLiteral("无法提供预订车型的处理方式"));
    m_layout.genLabelWithTip(QStringLiteral("如果无法提供预订车型，我们将按您选择的方式处理并联系您确认："));
    genVelmoraSpares();
}

// Makes a row for each way of handling a missing car. Tick and text come from the option in the
// configuration model, and didSelectSpare() writes them back there. The choice therefore lives in
// the model, where formChoices() picks it up, and not in a field of the form.
void DaiJiaFillInformationViewController::genVelmoraSpares()
{
    m_spareItems.clear();
    if (!m_configModel)
        return;
    for (const auto& spare : m_configModel->froAry()) {
        PayItem* row = spare ? PayItem::loadFromNib() : nullptr;
        if (!row)
            continue;
        row->setOwner(this);
        row->setSelector([this](PayItem* item) { didSelectSpare(item); });
        row->setCheck(spare->selected());
        row->setText(spare->text());
        row->setHint(spare->hint());
        row->setTitle(spare->name());
        // "chk" is a plain tick without text. Any other type gets a text box, and "num" also
        // brings up the number pad.
        if (spare->type() == QLatin1String("chk")) {
            row->setStyle(PayItem::StyleCheck);
        } else {
            row->setStyle(PayItem::StyleInput);
            if (spare->type() == QLatin1String("num"))
                row->setKeyboardType(UIKeyboardTypeNumberPad);
        }
        m_spareItems.append(row);
        placeRow(row, 10);
    }
}

// Rows already destroyed are left out, so a position in this list may differ from the one in
// m_spareItems.
QList<PayItem*> DaiJiaFillInformationViewController::spareItems() const
{
    QList<PayItem*> rows;
    for (const QPointer<PayItem>& row : m_spareItems) {
        if (row)
            rows.append(row);
    }
    return rows;
}

// Copies a row into its pair of fields under one rule: a tick needs text. Ticking an empty row
// takes the tick off again and stores false. Unticking a row that holds "ABC" stores false but
// keeps "ABC", so it can be ticked again without typing.
void DaiJiaFillInformationViewController::tickFromRow(PayItem* item, bool& flag, QString& text)
{
    if (!item)
        return;
    if (item->text().isEmpty())
        item->setCheck(false);
    flag = item->isChecked();
    text = item->text();
}

void DaiJiaFillInformationViewController::didSelectInvoice(PayItem* item)
{
    tickFromRow(item, m_isInvoiceSelected, m_invoiceHeader);
}

void DaiJiaFillInformationViewController::didSelectInvoiceAddr(PayItem* item)
{
    tickFromRow(item, m_isInvoiceAddrSelected, m_invoiceAddr);
}

void DaiJiaFillInformationViewController::didSelectAir(PayItem* item)
{
    tickFromRow(item, m_isSelectedAir, m_isAirNei);
}

void DaiJiaFillInformationViewController::didSelectSpare(PayItem* item)
{
    // indexOf() gives -1 for a row that is not in the list, and without a model the option list is
    // empty. Both cases end at the range check below.
    const int at = static_cast<int>(m_spareItems.indexOf(item));
    const auto spares = m_configModel ? m_configModel->froAry() : QList<std::shared_ptr<DaiVelmoraSpare>>();
    if (!item || at < 0 || at >= spares.size())
        return;
    // Rows with just a tick are exempt, as they have no text to ask for.
    if (item->style() == PayItem::StyleInput && item->text().isEmpty())
        item->setCheck(false);
    spares.at(at)->setSelected(item->isChecked());
    spares.at(at)->setText(item->text());
    // Taking a tick off affects no other option. Setting one clears the rest: with three options,
    // ticking the second unticks the first and the third.
    if (!item->isChecked())
        return;
    // At most one way of handling a missing car.
    for (int i = 0; i < m_spareItems.size() && i < spares.size(); ++i) {
        if (i == at)
            continue;
        if (m_spareItems.at(i))
            m_spareItems.at(i)->setCheck(false);
        // Cleared even if the row is gone, because the order is made from the options and not from
        // the rows.
        spares.at(i)->setSelected(false);
    }
}

QWidget* DaiJiaFillInformationViewController::youHuiView() const
{
    return m_discounts ? m_discounts->youHuiView() : nullptr;
}

UILabel* DaiJiaFillInformationViewController::getSdisLabel() const
{
    return m_discounts ? m_discounts->getSdisLabel() : nullptr;
}

UIButton* DaiJiaFillInformationViewController::btnDiscChoose() const
{
    return m_discounts ? m_discounts->btnDiscChoose() : nullptr;
}

ActionSheetPicker* DaiJiaFillInformationViewController::discountPicker() const
{
    return m_discounts ? m_discounts->discountPicker() : nullptr;
}

QString DaiJiaFillInformationViewController::isgetSdisId() const
{
    // Before the body exists there is no block to ask, and "[0]" stands in for its answer.
    return m_discounts ? m_discounts->isgetSdisId() : QStringLiteral("[0]");
}

QString DaiJiaFillInformationViewController::discountsDate() const
{
    return m_discounts ? m_discounts->discountsDate() : QString();
}

UIAlertView* DaiJiaFillInformationViewController::alert(const QString& title, const QString& msg)
{
    return ViewControllerExt::alertTitle(this, title, msg);
}

void DaiJiaFillInformationViewController::actionSheetDone(TimeActionSheetPicker* picker)
{
    m_itinerary->actionSheetDone(picker);
}

void DaiJiaFillInformationViewController::viewCarSeriesPictures()
{
    if (!navigationController() || !m_quotationInfo)
        return;
    auto* pictures = new CarPicListViewController;
    // toInt() turns a series id that is not a number into 0.
    pictures->setSid(m_quotationInfo->seriesID().toInt());
    navigationController()->pushViewController(pictures, true);
}

// Takes a snapshot of everything the user has chosen, drawn from the fields here, the discount
// block, the configuration model and the itinerary. Later edits do not reach a snapshot already
// taken, so book() calls this last, just before it hands the result over.
DaijiaFormChoices DaiJiaFillInformationViewController::formChoices() const
{
    DaijiaFormChoices choices;
    choices.isgetSdisId = isgetSdisId();
    choices.isInvoiceSelected = m_isInvoiceSelected;
    choices.invoiceHeader = m_invoiceHeader;
    choices.isInvoiceAddrSelected = m_isInvoiceAddrSelected;
    choices.invoiceAddr = m_invoiceAddr;
    choices.iseSelected = m_iseSelected;
    choices.isSelectedAir = m_isSelectedAir;
    choices.isAirNei = m_isAirNei;
    if (m_configModel) {
        choices.offersSpares = !m_configModel->froAry().isEmpty();
        choices.keyForSpare = m_configModel->keyForSpare();
        choices.textForSpare = m_configModel->textForSpare();
    }
    choices.saveArray = m_itinerary->saveArray();
    choices.planDic = m_itinerary->planDic();
    if (source() == 3 && isType(type(), {"6", "7"})) {
        // The boxes may be missing even for these types, and then count as empty text.
        choices.addressText = m_itinerary->tPlan() ? m_itinerary->tPlan()->obtainPlan() : QString();
        choices.flightText = m_itinerary->tPlanFilNub() ? m_itinerary->tPlanFilNub()->obtainPlan() : QString();
    }
    return choices;
}

// Refuses, ends any editing, takes the snapshot and hands it over, in that order. The conditions
// of the button are tested again here, so the method does not rely on the button's state.
void DaiJiaFillInformationViewController::book()
{
    if (!m_hasBody || !m_priceReadable)
        return;
    const QString unbookable = unbookableText();
    if (!unbookable.isEmpty()) {
        // Unlike the silent return above, this refusal tells the user why.
        alert(QString(), unbookable);
        return;
    }
    // A plan is kept when its box ends editing: one still being typed must be in the order.
    UITextInput* editing = KeyboardService::sharedService().firstResponder();
    // Only a box inside this form is made to finish; an editor elsewhere keeps its focus.
    if (editing && view()->isAncestorOf(editing))
        editing->resignFirstResponder();
    DaijiaFormChoices choices = formChoices();
    // The helper changes the snapshot it is given, which is why it gets a named local. Without the
    // copies back below, the next snapshot would start from the old texts and the old verdict.
    m_booking->book(choices);
    // The invoice check clears the texts of unticked rows and records its verdict.
    m_invoiceHeader = choices.invoiceHeader;
    m_invoiceAddr = choices.invoiceAddr;
    m_iseSelected = choices.iseSelected;
}

void DaiJiaFillInformationViewController::hideHeader()
{
    if (m_isHeaderHide || !m_vCarInfo || !m_scrollView)
        return;
    // Set before the animations start. Scrolling reports many times over, and a second pass would
    // add the header's height to the body again.
    m_isHeaderHide = true;
    QRectF header = ViewExt::frame(m_vCarInfo);
    header.setHeight(0);
    QRectF body = ViewExt::frame(m_scrollView);
    // The body moves up by what it gains in height, so its lower edge stays at the bar: from y 76
    // and height 382 to y 0 and height 458, ending at 458 both times.
    body.moveTop(m_orginalHeaderFrame.y());
    body.setHeight(body.height() + m_orginalHeaderFrame.height());
    AnimationExt::frameTo(m_vCarInfo, header, kHeaderSeconds);
    AnimationExt::frameTo(m_scrollView, body, kHeaderSeconds);
}

void DaiJiaFillInformationViewController::showHeader()
{
    if (!m_isHeaderHide || !m_vCarInfo || !m_scrollView)
        return;
    m_isHeaderHide = false;
    AnimationExt::frameTo(m_vCarInfo, m_orginalHeaderFrame, kHeaderSeconds);
    // The saved frame, not the current one less 76: placeBottomBar() keeps it in step with the
    // bar, so the body ends there again.
    AnimationExt::frameTo(m_scrollView, m_orginalScrollFrame, kHeaderSeconds);
}

void DaiJiaFillInformationViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    Q_UNUSED(willDecelerate);
    // The rule is fed on tall screens too; only the folding itself is limited to the others.
    if (scrollView)
        m_flickRule.dragEnded(scrollView->contentOffset());
}

void DaiJiaFillInformationViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    // Folding is tested on every scroll step, while unfolding waits until the list has come to
    // rest, so the header does not jump back and forth during one movement.
    if (scrollView && !isTallScreen() && m_flickRule.shouldHideAt(scrollView->contentOffset()))
        hideHeader();
}

void DaiJiaFillInformationViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    if (scrollView && !isTallScreen() && HeaderFlickRule::shouldShowAt(scrollView->contentOffset()))
        showHeader();
}

void DaiJiaFillInformationViewController::keyboardToolBarDidShow(
    KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender)
{
    Q_UNUSED(helper);
    Q_UNUSED(bar);
    Q_UNUSED(height);
    // Boxes outside the body are ignored, since scrolling it would not bring them into view.
    if (!m_scrollView || !sender || !m_scrollView->contentView()->isAncestorOf(sender))
        return;
    // Folding first gives the body the header's room while the keyboard covers its lower part.
    if (!isTallScreen())
        hideHeader();
    // Measured in the content and not on screen, so the current scroll position does not matter. A
    // box at 500 scrolls the body to 480 and sits 20 below its upper edge.
    const qreal top = sender->mapTo(m_scrollView->contentView(), QPoint(0, 0)).y();
    m_scrollView->setContentOffset(QPointF(0, top - kFieldMargin));
}

void DaiJiaFillInformationViewController::keyboardToolbarDidHide(
    KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender)
{
    Q_UNUSED(helper);
    Q_UNUSED(bar);
    Q_UNUSED(height);
    Q_UNUSED(sender);
    if (!m_scrollView)
        return;
    // Never above the top when the content is shorter than the body.
    const qreal limit = std::max<qreal>(0, m_layout.contentHeight() - ViewExt::height(m_scrollView));
    // With content 900 high in a body of 382 the limit is 518, so an offset of 700, left from
    // following a box, comes back to 518, while one of 300 stays. Content only 300 high gives a
    // limit of 0.
    const QPointF offset = m_scrollView->contentOffset();
    if (offset.y() > limit)
        m_scrollView->setContentOffset(QPointF(offset.x(), limit));
}
