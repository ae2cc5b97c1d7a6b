/*
 * Shows one chauffeur quote in full, with its car, trip, price lines and total, and leads from
 * there to the booking form. The interface file is built in code and hands its views to the screen
 * through setters; viewDidLoad() then fills them once from the quote, the request parameters and
 * the car message, so these must be set before the view loads. Booking either opens the form at
 * once or fetches the supplier's discounts first and opens it when the answer arrives. The
 * editable trip works through callbacks: each opens a picker or calendar, or reads the typed days,
 * and what the user chose goes into the shared request parameters, the car message or both, as
 * well as the visible trip.
 */
#include "chauffeur/DaiJiaOrderDetailController.h"

#include "chauffeur/DaiJiaFillInformationViewController.h"
#include "chauffeur/DaijiaPriceViewController.h"
#include "chauffeur/models/CityDistrict.h"
#include "chauffeur/models/DaiJiaGetSourceDiscountsModel.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaCountText.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/views/Air_Ha_View.h"
#include "chauffeur/views/DaijiaDailyOrder_Input_HaView.h"
#include "chauffeur/views/DaijiaDailyTCOrder_Input_HaView.h"
#include "chauffeur/views/DaijiaSearchListCell.h"
#include "chauffeur/views/Song_Air_Ha_View.h"
#include "chauffeur/views/TripHeaderParts.h"
#include "core/foundation/Amount.h"
#include "core/model/MVTResult.h"
#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "core/ui/ViewControllerExt.h"
#include "places/CalendarViewController.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/CarPicListViewController.h"
#include "selfdrive_search/ResultListParts.h"
#include "selfdrive_search/SearchListCell.h"
#include "selfdrive_search/detail/OrderDetail_Footer.h"
#include "selfdrive_search/detail/OrderDetail_PriceItem.h"
#include "selfdrive_search/detail/OrderItem.h"

namespace
{
const QString kDaiJiaOrderDetailControllerNibName = QStringLiteral("DaiJiaOrderDetailController");
constexpr qreal kDaiJiaOrderDetailControllerPageHeight = 416;
// The 22 extra points hold the supplier's name under the car: its label starts at kHeight - 4 and
// is 20 high, so it ends at kHeight + 16, above the closing line in the last point.
constexpr qreal kDaiJiaOrderDetailControllerCarHeight = QuoteCarHeader::kHeight + 22;
constexpr qreal kBottomHeight = 50;
constexpr qreal kContentX = 10;
constexpr qreal kDaiJiaOrderDetailControllerMargin = 10;
// The fourth number is the alpha, so this border is slightly translucent while the trip border is
// opaque.
const QColor kDaiJiaOrderDetailControllerPictureBorder = QColor::fromRgbF(0.8235f, 0.8235f, 0.8235f, 0.8235f);
const QColor kTripBorder = QColor::fromRgbF(0.7843f, 0.7843f, 0.7843f, 1);

using Parts = InterfaceParts;

// The interface file: the car with its supplier, the scroll view of the trip and the prices,
// and the bottom bar with the total and the booking button.
QList<QObject*> buildScreenFile(QObject* owner)
{
    auto* page = new QWidget;
    page->resize(320, static_cast<int>(kDaiJiaOrderDetailControllerPageHeight));
    ViewExt::setBackgroundColor(page, AppPalette::pageGrey());
    auto* car = new QWidget(page);
    ViewExt::setFrame(car, QRectF(0, 0, 320, kDaiJiaOrderDetailControllerCarHeight));
    ViewExt::setBackgroundColor(car, Qt::white);
    const QuoteCarHeader::Views views = QuoteCarHeader::build(car);
    UILabel* company = Parts::label(
        car, QRectF(110, QuoteCarHeader::kHeight - 4, 200, 20), UIFont::boldSystemFontOfSize(14), QColor(255, 128, 0));
    Parts::line(car, QRectF(0, kDaiJiaOrderDetailControllerCarHeight - 1, 320, 1), AppPalette::lineGrey());

    auto* scroll = new UIScrollView(page);
    // The scroll view takes what the car above and the bar below leave of the 416 points. These
    // are only starting frames, as viewDidLayoutSubviews() sets the bar and the scroll view again
    // for the real page size.
    ViewExt::setFrame(scroll,
        QRectF(0, kDaiJiaOrderDetailControllerCarHeight, 320,
            kDaiJiaOrderDetailControllerPageHeight - kDaiJiaOrderDetailControllerCarHeight - kBottomHeight));

    auto* bottom = new QWidget(page);
    ViewExt::setFrame(bottom, QRectF(0, kDaiJiaOrderDetailControllerPageHeight - kBottomHeight, 320, kBottomHeight));
    ViewExt::setBackgroundColor(bottom, QColor(51, 51, 51));
    Parts::label(bottom, QRectF(10, 13, 40, 24), UIFont::systemFontOfSize(14), Qt::white, UITextAlignmentLeft,
        QStringLiteral("总价"));
    UILabel* total
        = Parts::label(bottom, QRectF(50, 11, 140, 28), UIFont::boldSystemFontOfSize(20), QColor(255, 128, 0));
    auto* book = Parts::button(bottom, QRectF(205, 8, 105, 34), nullptr, nullptr,
        QStringLiteral("Common-CommitBtn.png"), QStringLiteral("Common-CommitBtnClick.png"), UIEdgeInsets{8, 8, 8, 8});
    UILabel* caption = Parts::label(
        book, QRectF(0, 0, 105, 34), UIFont::boldSystemFontOfSize(15), Qt::white, UITextAlignmentCenter, "预订");

    // Outlets are handed over only when the owner is this screen. The setters do more than store:
    // setCarHeader() and setBtnBook() also connect the taps, so assigning the members directly
    // would leave dead buttons.
    if (auto* screen = qobject_cast<DaiJiaOrderDetailController*>(owner)) {
        screen->setVCarInfo(car);
        screen->setCarHeader(views);
        screen->setLblCompany(company);
        screen->setScrollView(scroll);
        screen->setLblTotalCost(AmountLabel::showWhole(total));
        screen->setBtnBook(book);
        screen->setLblBookType(caption);
        screen->setVBottom(bottom);
    }
    // Only the page is returned, since every other view was created with it or one of its children
    // as parent and goes away with it.
    return {page};
}
} // namespace

DaiJiaOrderDetailController::DaiJiaOrderDetailController(QObject* parent)
    : UIViewController(parent)
{
    // The registry outlives a single screen, so the builder is registered by the first instance
    // and later ones find it there.
    if (!NibRegistry::hasNib(kDaiJiaOrderDetailControllerNibName))
        NibRegistry::registerNib(kDaiJiaOrderDetailControllerNibName, buildScreenFile);
}

DaiJiaOrderDetailController::~DaiJiaOrderDetailController()
{
    // The order form may hold the discount model on; neither request may answer a screen that is gone.
    if (m_getSdisModel)
        m_getSdisModel->clearDelegateAndCancel();
    // The district model belongs to this screen alone, but its request may still be running and
    // would call back into a half-destroyed delegate.
    if (m_cityDis)
        m_cityDis->clearDelegateAndCancel();
    // Sheets live in the window, and an editable trip view nobody placed has no parent.
    delete m_timeActionSheetPicker.data();
    delete m_sheetPicker.data();
    // A trip view that was placed has a parent that deletes it, so only one without a parent is
    // deleted here. The member reads null if the view is already gone, which keeps this from
    // deleting it twice.
    if (m_inputTcView && !m_inputTcView->parent())
        delete m_inputTcView.data();
}

void DaiJiaOrderDetailController::setCarHeader(const QuoteCarHeader::Views& car)
{
    m_car = car;
    ViewControllerExt::changeButton(
        car.pictures, this, [this](UIControl*) { viewCarSeriesPictures(); }, UIControl::TouchUpInside);
}

void DaiJiaOrderDetailController::setBtnBook(UIButton* button)
{
    m_btnBook = button;
    ViewControllerExt::changeButton(
        button, this, [this](UIControl*) { book(); }, UIControl::TouchUpInside);
}

// Runs once, after the outlets are set. The time sheet is made here because selectTime() does
// nothing without one.
void DaiJiaOrderDetailController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("订单详情"));
    ViewControllerExt::navBackButton(this);
    setCarPictures();
    setCarInfo();
    updateBottomInfo();
    generateContentViews();
    genTimeActionSheetPicker();
}

// Keeps the bar at the bottom edge and gives the scroll view the space between the car and the
// bar. On a page 568 high the bar starts at 518 and the scroll view is 518 less the car's height.
// The qMax keeps that height from going negative on a very short page.
void DaiJiaOrderDetailController::viewDidLayoutSubviews()
{
    QWidget* page = viewIfLoaded();
    if (!page || !m_vBottom || !m_scrollView)
        return;
    const qreal barTop = page->height() - kBottomHeight;
    ViewExt::setFrame(m_vBottom, QRectF(0, barTop, page->width(), kBottomHeight));
    ViewExt::setFrame(m_scrollView,
        QRectF(0, kDaiJiaOrderDetailControllerCarHeight, page->width(),
            qMax<qreal>(0, barTop - kDaiJiaOrderDetailControllerCarHeight)));
}

// The car.

QString DaiJiaOrderDetailController::carNameText(const DaijiaDriveQuotationInfo& quote)
{
    // toInt() gives 0 for an empty or non-numeric year, so such a quote shows the bare car name.
    const int year = quote.mYear().toInt();
    return year >= 1 ? QStringLiteral("%1%2款").arg(year).arg(quote.carName()) : quote.carName();
}

void DaiJiaOrderDetailController::setCarPictures()
{
    if (!m_car.picture || !m_quotationInfo)
        return;
    // Only web addresses load, as in the list; anything else keeps the placeholder.
    const QString photo
        = ResultListParts::isWebAddress(m_quotationInfo->carPhoto()) ? m_quotationInfo->carPhoto() : QString();
    WebImageCache::sharedCache()->setImageWithURL(
        m_car.picture, photo, ImageLibrary::imageNamed(SearchListCell::placeholderImageName()));
    ViewExt::strokeWithWidthWithColorWithRadius(m_car.picture, 1, kDaiJiaOrderDetailControllerPictureBorder, 2);
}

// Brand and model are worded by the price screen's own functions, so both screens describe a car
// in the same way; change the wording there.
void DaiJiaOrderDetailController::setCarInfo()
{
    if (!m_quotationInfo)
        return;
    const DaijiaDriveQuotationInfo& quote = *m_quotationInfo;
    TripHeaderParts::show(m_car.name, carNameText(quote));
    TripHeaderParts::show(m_car.brand, DaijiaPriceViewController::carBrandText(quote));
    TripHeaderParts::show(m_car.model, DaijiaPriceViewController::carModelText(quote));
    TripHeaderParts::show(m_lblCompany, quote.pliersName());
}

void DaiJiaOrderDetailController::updateBottomInfo()
{
    if (m_quotationInfo)
        TripHeaderParts::show(m_lblTotalCost, m_quotationInfo->totalPrice().totalText());
}

// The content.

void DaiJiaOrderDetailController::generateContentViews()
{
    if (!m_scrollView)
        return;
    // The order of these calls is the layout, as each view goes below the last one. With a trip
    // 120 high and a price box 200 high, the trip spans 10 to 130, the box 140 to 340, and the
    // footer starts at 340 with no gap, joined to the box. Without a trip view the price box moves
    // up to 10.
    addViewInScrollView(inputHaView(), true, true);
    addViewInScrollView(priceDetails(), false, true);
    addViewInScrollView(priceDetailsFooter(), false, false);
    const QWidget* last = ViewExt::lastSubView(m_scrollView->contentView());
    // The content ends at the bottom of the last view, so this has to follow the additions. The
    // width stays at 320, the width the views are laid out for.
    m_scrollView->setContentSize(QSizeF(320, last ? ViewExt::maxY(last) : 0));
}

// Places a view under the last one, or at the top for the first, and adds it to the scroll
// content. A null view is skipped, which is how a trip type without a view leaves no gap.
void DaiJiaOrderDetailController::addViewInScrollView(QWidget* view, bool atFirst, bool needMargin)
{
    if (!view || !m_scrollView)
        return;
    // The last view is looked up before the new one is added; afterwards the lookup would find the
    // new view itself.
    const QWidget* last = ViewExt::lastSubView(m_scrollView->contentView());
    qreal y = atFirst || !last ? 0 : ViewExt::maxY(last);
    if (needMargin)
        y += kDaiJiaOrderDetailControllerMargin;
    ViewExt::setOrigin(view, QPointF(kContentX, y));
    ViewExt::addSubview(m_scrollView->contentView(), view);
}

void DaiJiaOrderDetailController::strokeView(QWidget* view)
{
    if (view)
        ViewExt::strokeWithWidthWithColorWithRadius(view, 1, kTripBorder, 10);
}

// The chosen day and its weekday joined by a dash, or an empty text when there are no request
// parameters or no day was chosen.
QString DaiJiaOrderDetailController::dateText() const
{
    const auto day = m_requestParam ? m_requestParam->selectedDate() : nullptr;
    return day ? QStringLiteral("%1-%2").arg(day->dateString(), day->weekString()) : QString();
}

// Picks the trip view by the request ID: 4 and 8 share the daily view, 6 is a ride from the
// airport and 7 a ride to it. Any other ID, or no car message, gives null and the trip is left
// out.
QWidget* DaiJiaOrderDetailController::inputHaView()
{
    const QString type = m_daijiaCarMessage ? m_daijiaCarMessage->requestID() : QString();
    if (type == QLatin1String("4") || type == QLatin1String("8"))
        return dailyinputView();
    if (type == QLatin1String("6"))
        return airinputView();
    if (type == QLatin1String("7"))
        return songAirinputView();
    return nullptr;
}

QWidget* DaiJiaOrderDetailController::dailyinputView()
{
    DaijiaDailyOrder_Input_HaView* trip = DaijiaDailyOrder_Input_HaView::instanceFromNib();
    if (!trip || !m_daijiaCarMessage)
        return trip;
    const DaijiaCarMessage& message = *m_daijiaCarMessage;
    trip->setCity(message.pCarCityName());
    // Type 8 is sold by hours and distance, so 8 hours and 100 kilometres read "8小时/100公里". Type
    // 4, and type 8 when there is no quote, show the number of days instead.
    if (message.requestID() == QLatin1String("8") && m_quotationInfo)
        trip->setUserTime(
            QStringLiteral("%1小时/%2公里").arg(m_quotationInfo->lHours()).arg(m_quotationInfo->tMeters()));
    else
        trip->setDay(message.day());
    trip->setDate(dateText());
    trip->setTime(message.pCarTime());
    strokeView(trip);
    return trip;
}

// Here the pick-up is the airport and the drop-off a point in the city; songAirinputView() is the
// mirror image. Only these two ends differ, the rest is shared in fillAirportTrip().
QWidget* DaiJiaOrderDetailController::airinputView()
{
    Air_Ha_View* trip = Air_Ha_View::instanceFromNib();
    if (trip && m_daijiaCarMessage) {
        trip->setShangcheAir(m_daijiaCarMessage->pCarAirName());
        trip->setXiachePiont(m_daijiaCarMessage->dCarCityPointName());
        fillAirportTrip(trip);
    }
    return trip;
}

QWidget* DaiJiaOrderDetailController::songAirinputView()
{
    Song_Air_Ha_View* trip = Song_Air_Ha_View::instanceFromNib();
    if (trip && m_daijiaCarMessage) {
        trip->setXiacheAir(m_daijiaCarMessage->dCarAirName());
        trip->setShangchePiont(m_daijiaCarMessage->pCarPointName());
        fillAirportTrip(trip);
    }
    return trip;
}

// Fills what both airport trips have in common. It uses the trip and the car message unchecked, so
// callers must test both first, as the two above do.
void DaiJiaOrderDetailController::fillAirportTrip(AirportTripHeader* trip)
{
    trip->setShangcheCity(m_daijiaCarMessage->pCarCityName());
    trip->setXiacheCity(m_daijiaCarMessage->dCarCityName());
    trip->setDate(dateText());
    trip->setTime(m_daijiaCarMessage->pCarTime());
    strokeView(trip);
}

// Lists what the service fee covers, in the fixed order of the table and separated by bars; empty
// when nothing is flagged.
QString DaiJiaOrderDetailController::includedText(const DaijiaDriveQuotationInfo& quote)
{
    const struct {
        bool flagged;
        const char* text;
    } parts[] = {{quote.isOil(), "油"}, {quote.isDriverFee(), "|司机"}, {quote.isPackage(), "|套餐"},
        {quote.isBridgeFee(), "|路桥"}, {quote.isParkingFee(), "|停车"}, {quote.isInsuranceFee(), "|保险"},
        {quote.isMealFee(), "|餐"}, {quote.isDpp(), "|异地"}};
    QString text;
    for (const auto& part : parts) {
        if (part.flagged)
            text += QString::fromUtf8(part.text);
    }
    // Every part but the first carries its own leading bar, so a bar is left in front when oil is
    // not included: driver and meal alone give "|司机|餐", which becomes "司机|餐".
    if (text.startsWith(QLatin1Char('|')))
        text.remove(0, 1);
    return text;
}

OrderItem* DaiJiaOrderDetailController::priceDetails()
{
    OrderItem* box = OrderItem::orderItemFromNib();
    if (!box || !m_quotationInfo)
        return box;
    const DaijiaDriveQuotationInfo& quote = *m_quotationInfo;
    const int days = m_daijiaCarMessage ? m_daijiaCarMessage->day() : 0;
    // Over two days or more the figures are per day, and their titles say so.
    const auto title
        = [days](const QString& plain) { return days < 2 ? plain : QStringLiteral("%1(%2天)").arg(plain).arg(days); };
    const QString unlimited = QStringLiteral("无限制");
    box->setTitle(QStringLiteral("详细报价(RMB)"));
    box->setTitleImage(ImageLibrary::imageNamed(QStringLiteral("PriceCell-CompanyBG(1px).png")));
    auto* lines = new OrderDetail_PriceItem;
    lines->addWithTitle(title(QStringLiteral("租车费")), quote.totalPrice(), 0);
    // A distance below 1 means there is no limit. That row keeps its plain title even over several
    // days, since "unlimited" is not a daily figure; the hours below follow the same rule. With 3
    // days and a limit the title becomes "服务里程(3天)".
    if (quote.tMeters() < 1)
        lines->addTitle(QStringLiteral("服务里程"), unlimited);
    else
        lines->addTitle(title(QStringLiteral("服务里程")), QStringLiteral("%1公里").arg(quote.tMeters()));
    if (quote.lHours() < 1)
        lines->addTitle(QStringLiteral("服务时长"), unlimited);
    else
        lines->addTitle(title(QStringLiteral("服务时长")), QStringLiteral("%1小时").arg(quote.lHours()));
    lines->addTitle(QStringLiteral("服务费包含"), includedText(quote));
    ViewExt::setX(lines, kContentX);
    box->addView(lines);
    // The box is sized after its rows are in, because its bottom edge decides where the footer
    // goes.
    box->sizeToFit();
    return box;
}

OrderDetail_Footer* DaiJiaOrderDetailController::priceDetailsFooter()
{
    OrderDetail_Footer* footer = OrderDetail_Footer::instanceFromNib();
    if (footer && m_quotationInfo) {
        footer->setTotalMiliage(
            m_quotationInfo->tMeters(), m_quotationInfo->outMeterFee(), m_quotationInfo->outHourFee());
    }
    return footer;
}

// Booking.

void DaiJiaOrderDetailController::book(QObject*)
{
    // A quote whose price cannot be read is not booked.
    if (!m_quotationInfo || !m_quotationInfo->totalPrice().isPrice())
        return;
    // Source 4 has no supplier discounts to ask for, so the form opens directly. For any other
    // source the form opens from respondFromRequestCode().
    if (m_quotationInfo->sourceId() == 4) {
        openFillInformation();
        return;
    }
    // The indicator goes up before the request and stays until respondFromRequestCode() stops it,
    // so each way out of that request has to end there.
    IndicatorView::startSharedInView(view(), QStringLiteral("正在加载，请稍候..."));
    isGetSourceDiscounts();
}

void DaiJiaOrderDetailController::isGetSourceDiscounts()
{
    if (!m_quotationInfo)
        return;
    // A second tap on Book replaces the running request; cancelling the old one first keeps it
    // from answering too and opening the form twice.
    if (m_getSdisModel)
        m_getSdisModel->clearDelegateAndCancel();
    // A new model is made each time rather than reusing the last, because an order form may still
    // hold that one and would see its contents change.
    m_getSdisModel = std::make_shared<DaiJiaGetSourceDiscountsModel>();
    m_getSdisModel->setRequestCode(kDiscountsRequestCode);
    m_getSdisModel->setDelegate(this);
    const DaijiaCarMessage message = m_daijiaCarMessage ? *m_daijiaCarMessage : DaijiaCarMessage();
    m_getSdisModel->loading(m_quotationInfo->daijiaID(), m_quotationInfo->sourceId(), message.requestID(),
        QString::number(message.pCarCityId()), QStringLiteral("%1 %2").arg(message.pCarDate(), message.pCarTime()));
}

void DaiJiaOrderDetailController::openFillInformation()
{
    DaiJiaFillInformationViewController::pushFrom(
        this, m_quotationInfo, m_requestParam, m_getSdisModel, m_daijiaCarMessage);
}

// Receives the answers of both models and tells them apart by request code. Whatever is not the
// district request is taken as the discounts' answer, so a third request would need its own branch
// before that.
void DaiJiaOrderDetailController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    if (requestCode == kDistrictsRequestCode) {
        // An answer counts only when it comes from the current district model; one from a model
        // replaced in the meantime is dropped.
        if (!m_cityDis || data != m_cityDis.get())
            return;
        if (resultCode == MVTResult::Success)
            showDistrictPicker();
        else
            show(m_cityDis->failureText());
        return;
    }
    IndicatorView::stopShared();
    // Only a plain failure keeps the form closed and shows its reason. Any other result opens the
    // form with the discount model as it stands.
    if (resultCode == MVTResult::Failed) {
        show(m_getSdisModel ? m_getSdisModel->failureText() : QString());
        return;
    }
    openFillInformation();
}

void DaiJiaOrderDetailController::viewCarSeriesPictures(QObject*)
{
    if (!m_quotationInfo || !navigationController())
        return;
    auto* gallery = new CarPicListViewController;
    gallery->setSid(m_quotationInfo->seriesID().toInt());
    navigationController()->pushViewController(gallery, true);
}

void DaiJiaOrderDetailController::show(const QString& message)
{
    (new UIAlertView(QString(), message, this, QStringLiteral("好")))->show();
}

// The editable trip.

DaijiaDailyTCOrder_Input_HaView* DaiJiaOrderDetailController::inputTCView()
{
    DaijiaDailyTCOrder_Input_HaView* trip = DaijiaDailyTCOrder_Input_HaView::instanceFromNib();
    if (!trip)
        return nullptr;
    // Only the latest editable trip is tracked. A previous one that was never placed has no owner
    // and is deleted here, while a placed one is left to its parent.
    if (m_inputTcView && !m_inputTcView->parent())
        delete m_inputTcView.data();
    m_inputTcView = trip;
    trip->setTarget(this);
    trip->setSelPoint([this](DaijiaDailyTCOrder_Input_HaView* sender) { selectPoint(sender); });
    trip->setSelDate([this](DaijiaDailyTCOrder_Input_HaView* sender) { selectDate(sender); });
    trip->setSelTime([this](DaijiaDailyTCOrder_Input_HaView* sender) { selectTime(sender); });
    trip->setSelHidenKey([this](DaijiaDailyTCOrder_Input_HaView* sender) { selectHidenKey(sender); });
    if (m_daijiaCarMessage) {
        trip->setCity(m_daijiaCarMessage->pCarCityName());
        trip->setPiont(m_daijiaCarMessage->pCarPointName());
        trip->setDay(QString::number(m_daijiaCarMessage->day()));
        trip->setTime(m_daijiaCarMessage->pCarTime());
    }
    // The date comes from the request parameters, not the car message, so it is set even when
    // there is no message.
    trip->setDate(dateText());
    strokeView(trip);
    return trip;
}

// Asks for the districts of the pick-up city; the sheet appears only once they arrive. The new
// model replaces the old at once, and as the picker reads its rows from this member, it has none
// until the answer is in.
void DaiJiaOrderDetailController::selectPoint(DaijiaDailyTCOrder_Input_HaView*)
{
    if (!m_daijiaCarMessage)
        return;
    if (m_cityDis)
        m_cityDis->clearDelegateAndCancel();
    m_cityDis = std::make_unique<CityDistrict>();
    m_cityDis->setRequestCode(kDistrictsRequestCode);
    m_cityDis->setDelegate(this);
    m_cityDis->loading(m_daijiaCarMessage->requestID(), m_daijiaCarMessage->pCarCityId());
}

void DaiJiaOrderDetailController::showDistrictPicker()
{
    if (!m_sheetPicker) {
        m_sheetPicker = new ActionSheetPicker(
            QStringLiteral("请选择地区"), this, [this](ActionSheetPicker* sheet) { actionCardSheetDone(sheet); },
            ActionSheetPicker::Action());
        m_sheetPicker->picker()->setDataSource(this);
        m_sheetPicker->picker()->setDelegate(this);
    }
    // The sheet is kept between uses while its rows may now belong to another city, so they are
    // reloaded before each showing.
    m_sheetPicker->picker()->reloadAllComponents();
    m_sheetPicker->show();
}

int DaiJiaOrderDetailController::numberOfComponentsInPickerView(UIPickerView*)
{
    return 1;
}

int DaiJiaOrderDetailController::pickerViewNumberOfRowsInComponent(UIPickerView*, int)
{
    // The districts come as a flat list of ID and name in turn, so there are half as many rows as
    // entries. For 12, "A", 15, "B" there are two rows, and row 1 has its ID at index 2 and its
    // name at index 3. A leftover odd entry gets no row.
    return m_cityDis ? static_cast<int>(m_cityDis->dataArray().size() / 2) : 0;
}

QString DaiJiaOrderDetailController::pickerViewTitleForRowForComponent(UIPickerView*, int row, int)
{
    // value() yields an empty text for an index past the end, so a row asked for after the list
    // shrank does no harm.
    return m_cityDis ? m_cityDis->dataArray().value(2 * row + 1).toString() : QString();
}

void DaiJiaOrderDetailController::actionCardSheetDone(ActionSheetPicker* sheet)
{
    const QVariantList districts = m_cityDis ? m_cityDis->dataArray() : QVariantList();
    const int row = sheet && sheet->picker() ? sheet->picker()->selectedRowInComponent(0) : -1;
    // at() needs a valid index, so an empty list, no selection (-1) or a row whose name lies past
    // the end leaves the trip unchanged.
    if (districts.size() < 2 || row < 0 || 2 * row + 1 >= districts.size())
        return;
    if (m_inputTcView)
        m_inputTcView->setPiont(districts.at(2 * row + 1).toString());
    // The view takes the name and the car message the ID from the same pair, so the two keep
    // naming one district.
    if (m_daijiaCarMessage)
        m_daijiaCarMessage->setPCarPointId(districts.at(2 * row).toInt());
}

void DaiJiaOrderDetailController::selectDate(DaijiaDailyTCOrder_Input_HaView*)
{
    const auto day = m_requestParam ? m_requestParam->selectedDate() : nullptr;
    // Without a chosen day the calendar opens with nothing selected. The choice comes back through
    // didSelectedHolidayDate().
    willBeginSelectDate(
        day ? std::optional<HolidayDate>(*day) : std::nullopt, CalendarViewController::CalendarTypePickup);
}

void DaiJiaOrderDetailController::willBeginSelectDate(const std::optional<HolidayDate>& date, int type)
{
    if (!navigationController())
        return;
    auto* calendar = new CalendarViewController(type, date, CalendarViewController::kChauffeurWindow);
    calendar->setDelegate(this);
    navigationController()->pushViewController(calendar, true);
}

void DaiJiaOrderDetailController::didSelectedHolidayDate(const HolidayDate& date, int)
{
    // A holiday's name takes the place of the weekday in the view when the day has one.
    const QString name = date.holiday().isEmpty() ? date.weekString() : date.holiday();
    if (m_inputTcView)
        m_inputTcView->setDate(QStringLiteral("%1-%2").arg(date.dateString(), name));
    // The date passed in is only a reference, so a copy is stored; dateText() reads it from there.
    if (m_requestParam)
        m_requestParam->setSelectedDate(std::make_shared<HolidayDate>(date));
}

void DaiJiaOrderDetailController::genTimeActionSheetPicker()
{
    if (m_timeActionSheetPicker)
        return;
    m_timeActionSheetPicker = new TimeActionSheetPicker(
        TimeActionSheetPicker::PickUpTime, this, [this](ActionSheetPicker* sheet) { actionSheetDone(sheet); },
        TimeActionSheetPicker::Action());
    // 10:00 is only the starting value; selectTime() replaces it with the trip's own time when
    // there is a car message.
    m_timeActionSheetPicker->setSelectedTime(QStringLiteral("10:00"));
}

void DaiJiaOrderDetailController::selectTime(DaijiaDailyTCOrder_Input_HaView*)
{
    if (!m_timeActionSheetPicker)
        return;
    if (m_daijiaCarMessage)
        m_timeActionSheetPicker->setSelectedTime(m_daijiaCarMessage->pCarTime());
    m_timeActionSheetPicker->show();
}

// Writes the picked time wherever it is kept: hour and minute apart in the request parameters, the
// whole text in the visible trip and the car message. They must change together, as selectTime()
// starts from the message's time and the discount request sends it.
void DaiJiaOrderDetailController::actionSheetDone(ActionSheetPicker* sheet)
{
    // The callback is declared for the base sheet, while the time getters belong to the time
    // sheet, hence the cast; any other sheet is ignored.
    auto* times = qobject_cast<TimeActionSheetPicker*>(sheet);
    if (!times)
        return;
    if (m_requestParam) {
        m_requestParam->setHour(times->obtainHourString());
        m_requestParam->setMinute(times->obtainMinuteString());
    }
    if (m_inputTcView)
        m_inputTcView->setTime(times->obtainTimeString());
    if (m_daijiaCarMessage)
        m_daijiaCarMessage->setPCarTime(times->obtainTimeString());
}

// Takes the number of days typed into the trip view, held to the limit passed along, and stores it
// in the car message, where inputTCView() and the discount-independent price titles read it when
// they are next built.
void DaiJiaOrderDetailController::selectHidenKey(DaijiaDailyTCOrder_Input_HaView* view)
{
    // An empty or zero count leaves the days as they were.
    const int days
        = view && view->isDay() ? DaijiaCountText::count(view->isDay()->text(), DaijiaCountText::kMaxDays) : 0;
    if (days > 0 && m_daijiaCarMessage)
        m_daijiaCarMessage->setDay(days);
}
