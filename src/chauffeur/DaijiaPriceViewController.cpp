/*
 * Shows one car model at the top of a page, the search conditions beneath it and a table with one
 * section per supplier quote. A tap inside a cell is turned back into its quote through the
 * table's index path. Quotes of source 4 go straight to the order form; the others start a
 * discount request, with the quote parked in m_geiQuotationInfo until respondFromRequestCode opens
 * the form or shows the failure text. The car model and the search header should be set before the
 * view loads, because viewDidLoad fills the labels from them and their setters refresh nothing.
 */
#include "chauffeur/DaijiaPriceViewController.h"

#include "chauffeur/DaiJiaFillInformationViewController.h"
#include "chauffeur/DaiJiaScCarListViewController.h"
#include "chauffeur/models/DaiJiaGetSourceDiscountsModel.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaSelfDriveInfo.h"
#include "chauffeur/views/DaiJiaPriceCell.h"
#include "chauffeur/views/DaijiaSearchListCell.h"
#include "core/foundation/Amount.h"
#include "core/model/MVTResult.h"
#include "core/ui/AppPalette.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/CarPicListViewController.h"
#include "selfdrive_search/ResultListParts.h"
#include "selfdrive_search/SearchListCell.h"

namespace
{
const QString kDaijiaPriceViewControllerNibName = QStringLiteral("DaijiaPriceViewController");
// The height the page is laid out with; viewDidLayoutSubviews later fits the table to the height
// the view really has.
constexpr qreal kDaijiaPriceViewControllerPageHeight = 416;
constexpr qreal kDaijiaPriceViewControllerCarHeight = 76;
const QColor kDaijiaPriceViewControllerCaptionGrey(110, 110, 110);
// 0.8235 of each channel and of the alpha.
const QColor kDaijiaPriceViewControllerPictureBorder(210, 210, 210, 210);

// The interface file: the car, the search header, the quotes.
QList<QObject*> daijiaPriceViewControllerBuildScreenFile(QObject* owner)
{
    using Parts = InterfaceParts;
    // The cast gives null for an owner of another type; the page is still built then, only no
    // outlets are handed over.
    auto* screen = qobject_cast<DaijiaPriceViewController*>(owner);
    auto* page = new QWidget;
    page->resize(320, static_cast<int>(kDaijiaPriceViewControllerPageHeight));
    ViewExt::setBackgroundColor(page, AppPalette::pageGrey());
    auto* car = new QWidget(page);
    ViewExt::setFrame(car, QRectF(0, 0, 320, kDaijiaPriceViewControllerCarHeight));
    ViewExt::setBackgroundColor(car, Qt::white);
    auto* picture = new UIImageView(car);
    ViewExt::setFrame(picture, QRectF(10, 8, 90, 60));
    picture->setContentMode(UIViewContentModeScaleAspectFit);
    // The button has the same frame as the picture, so a tap on the picture opens the gallery. It
    // exists even without a screen, hence the test inside the handler.
    Parts::button(car, QRectF(10, 8, 90, 60), screen, [screen] {
        if (screen)
            screen->viewCarPictures();
    });
    UILabel* name
        = Parts::label(car, QRectF(110, 8, 200, 22), UIFont::boldSystemFontOfSize(16), AppPalette::darkText());
    UILabel* brand = Parts::label(
        car, QRectF(110, 32, 200, 18), UIFont::systemFontOfSize(13), kDaijiaPriceViewControllerCaptionGrey);
    UILabel* model = Parts::label(
        car, QRectF(110, 50, 200, 18), UIFont::systemFontOfSize(13), kDaijiaPriceViewControllerCaptionGrey);
    auto* conditions = new QWidget(page);
    ViewExt::setFrame(conditions, QRectF(0, kDaijiaPriceViewControllerCarHeight, 320, DaijiaConditionsHeader::kHeight));
    const DaijiaConditionsHeader::Views header = DaijiaConditionsHeader::build(conditions);
    // The car strip and the conditions header are stacked, so the table starts at 76 plus kHeight
    // and takes what is left of the 416.
    const qreal top = kDaijiaPriceViewControllerCarHeight + DaijiaConditionsHeader::kHeight;
    auto* table = new UITableView(UITableView::StylePlain, page);
    ViewExt::setFrame(table, QRectF(0, top, 320, kDaijiaPriceViewControllerPageHeight - top));
    table->setSeparatorStyle(UITableView::SeparatorStyleNone);
    // Handing over the table does more than store it: setTableView also makes the screen its data
    // source and delegate.
    if (screen) {
        screen->setImvCarPic(picture);
        screen->setLblCarName(name);
        screen->setLblCarBrand(brand);
        screen->setLblCarModel(model);
        screen->setConditionsHeader(header);
        screen->setTableView(table);
    }
    // Only the page is returned: the other widgets were created inside it or inside one of its
    // children.
    return {page};
}
} // namespace

DaijiaPriceViewController::DaijiaPriceViewController(QObject* parent)
    : UIViewController(parent)
{
    // The registry is shared and this constructor runs for each new page, so the name is
    // registered only if it is still unknown.
    if (!NibRegistry::hasNib(kDaijiaPriceViewControllerNibName))
        NibRegistry::registerNib(kDaijiaPriceViewControllerNibName, daijiaPriceViewControllerBuildScreenFile);
    DaiJiaPriceCell::registerNib();
}

DaijiaPriceViewController::~DaijiaPriceViewController()
{
    // The order form may hold the model on: it only must not answer a page that is gone.
    if (m_getSdisModel)
        m_getSdisModel->clearDelegateAndCancel();
}

void DaijiaPriceViewController::setTableView(UITableView* table)
{
    m_tableView = table;
    // Sections, cells and heights are all answered by this object, so both roles are set together
    // with the outlet. A null table only clears the outlet.
    if (table) {
        table->setDataSource(this);
        table->setDelegate(this);
    }
}

void DaijiaPriceViewController::viewDidLayoutSubviews()
{
    // The table keeps its top and takes the rest of the view: with a view 500 high and a table at
    // y 150 it becomes 350 high.
    if (m_tableView && isViewLoaded())
        ViewExt::setHeight(m_tableView, ViewExt::height(view()) - ViewExt::y(m_tableView));
}

void DaijiaPriceViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("车型报价"));
    ViewControllerExt::navBackButton(this);
    // The priority quote stands for the whole car model in the head of the page. Without a car
    // model null is passed, and only the search conditions can be filled in.
    setCarInfomation(m_daijiaDriveInfo ? m_daijiaDriveInfo->daijiapriorityQuotationInfo() : nullptr);
    if (m_tableView)
        m_tableView->reloadData();
}

QString DaijiaPriceViewController::carNameText(const DaijiaDriveQuotationInfo& quote)
{
    return DaijiaSearchListCell::titleText(quote.mYear(), quote.carName());
}

QString DaijiaPriceViewController::carBrandText(const DaijiaDriveQuotationInfo& quote)
{
    // The colour is tested before the gearbox, so a manual car with a colour shows the colour and
    // not "(手动挡)". Both texts go into one arg call, which keeps a "%2" inside a brand name from
    // being replaced.
    if (!quote.mCarColorName().isEmpty())
        return QStringLiteral("%1 %2").arg(quote.brandsName(), quote.mCarColorName());
    if (quote.isAuto() == QLatin1String("MT"))
        return QStringLiteral("%1 (手动挡)").arg(quote.brandsName());
    return quote.brandsName();
}

QString DaijiaPriceViewController::carModelText(const DaijiaDriveQuotationInfo& quote)
{
    // Seats count as a number: none, "0" or a text that is no number leave them out.
    const int seats = quote.seats().toInt();
    // The seats are written back from the parsed number, so "05" is shown as "5"; an empty text
    // tells paramText that there are none.
    return DaijiaSearchListCell::paramText(
        quote.carTrain(), seats != 0 ? QString::number(seats) : QString(), quote.isAuto());
}

void DaijiaPriceViewController::setCarInfomation(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote)
{
    // This comes before the null test because the conditions rest mainly on the search header and
    // are shown even without a quote.
    displaySearchConditions(quote);
    if (!quote)
        return;
    if (m_lblCarName)
        m_lblCarName->setText(carNameText(*quote));
    if (m_lblCarBrand)
        m_lblCarBrand->setText(carBrandText(*quote));
    if (m_lblCarModel)
        m_lblCarModel->setText(carModelText(*quote));
    if (m_imvCarPic) {
        // Only web addresses load, as in the list; anything else keeps the placeholder.
        const QString photo = ResultListParts::isWebAddress(quote->carPhoto()) ? quote->carPhoto() : QString();
        WebImageCache::sharedCache()->setImageWithURL(
            m_imvCarPic, photo, ImageLibrary::imageNamed(SearchListCell::placeholderImageName()));
        ViewExt::strokeWithWidthWithColorWithRadius(m_imvCarPic, 1, kDaijiaPriceViewControllerPictureBorder, 2);
    }
}

void DaijiaPriceViewController::displaySearchConditions(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote)
{
    if (!m_daijiaCarMessage)
        return;
    const DaijiaCarMessage& message = *m_daijiaCarMessage;
    QString place = message.pCarPointName();
    // A point name that already begins with the city is shown as it is, so the city does not
    // appear twice: with city "北京", "北京南站" stays alone, while "国贸" is joined with a city by
    // placeText. In the joined form dCarCityName and dCarCityPointName win when they are filled,
    // and the pCar names are the fallback.
    if (!place.startsWith(message.pCarCityName())) {
        const QString city = message.dCarCityName().isEmpty() ? message.pCarCityName() : message.dCarCityName();
        const QString point
            = message.dCarCityPointName().isEmpty() ? message.pCarPointName() : message.dCarCityPointName();
        place = DaijiaConditionsHeader::placeText(city, point);
    }
    // Request "6" reads its airport from pCarAirName; each other request reads it from
    // dCarAirName.
    const QString airport = message.requestID() == QLatin1String("6") ? message.pCarAirName() : message.dCarAirName();
    DaijiaConditionsHeader::display(m_header,
        {message.requestID(), place, QStringLiteral("%1天").arg(message.day()), message.pCarCityName(),
            quote ? quote->mCarColorName() : QString(), airport,
            QStringLiteral("%1 %2").arg(message.pCarDate(), message.pCarTime())});
}

int DaijiaPriceViewController::numberOfSectionsInTableView(UITableView*)
{
    // Each quote is a section with a single row, so the section number is the quote's index. Cell
    // filling and quoteOfCell both depend on this.
    return m_daijiaDriveInfo ? m_daijiaDriveInfo->quotationInfoCount() : 0;
}

int DaijiaPriceViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return 1;
}

double DaijiaPriceViewController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return kRowHeight;
}

UITableViewCell* DaijiaPriceViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    auto* cell
        = qobject_cast<DaiJiaPriceCell*>(tableView->dequeueReusableCellWithIdentifier(DaiJiaPriceCell::identifier()));
    // The handlers are attached once, when a cell is created, and a reused cell keeps them. They
    // pass on the cell and not a quote, because the same cell shows other quotes after scrolling;
    // quoteOfCell finds the current one at the time of the tap.
    if (!cell) {
        m_priceCell = NibRegistry::firstObjectOfType<DaiJiaPriceCell>(DaiJiaPriceCell::identifier(), this);
        cell = m_priceCell;
        if (!cell)
            return nullptr;
        cell->setTarget(this);
        cell->setSelBook([this](DaiJiaPriceCell* booked) { didPriceCellBooked(booked); });
        cell->setSelCountBtn([this](DaiJiaPriceCell* counted) { didPresentCountBtn(counted); });
    }
    const auto quote = m_daijiaDriveInfo ? m_daijiaDriveInfo->daijiaquotationInfoAtIndex(indexPath.section) : nullptr;
    if (!quote)
        return cell;
    cell->setCompanyName(quote->pliersName());
    cell->setTotalMileage(quote->tMeters(), quote->lHours());
    cell->setOverMileagePrice(quote->outMeterFee());
    cell->setOverTimePrice(quote->outHourFee());
    cell->setTotalPrice(quote->totalPrice());
    cell->setCarColor(quote->mCarColorName());
    cell->setOrdFee(quote->isOil(), quote->isDriverFee(), quote->isPackage(), quote->isBridgeFee(),
        quote->isParkingFee(), quote->isInsuranceFee(), quote->isMealFee(), quote->isDpp());
    cell->setScCarCount(quote->scCarCount());
    return cell;
}

std::shared_ptr<DaijiaDriveQuotationInfo> DaijiaPriceViewController::quoteOfCell(DaiJiaPriceCell* cell) const
{
    if (!m_tableView || !cell || !m_daijiaDriveInfo)
        return nullptr;
    // A cell that has no index path in the table gives no quote, and both cell actions then do
    // nothing.
    const std::optional<IndexPath> indexPath = m_tableView->indexPathForCell(cell);
    return indexPath ? m_daijiaDriveInfo->daijiaquotationInfoAtIndex(indexPath->section) : nullptr;
}

void DaijiaPriceViewController::didPriceCellBooked(DaiJiaPriceCell* cell)
{
    const auto quote = quoteOfCell(cell);
    // A quote whose price cannot be read is not booked; its cell offers no booking.
    if (!quote || !quote->totalPrice().isPrice())
        return;
    // No discounts are asked for here, so neither the indicator nor m_geiQuotationInfo is touched.
    if (quote->sourceId() == 4) {
        openForm(quote);
        return;
    }
    // The indicator must start before the request, since respondFromRequestCode is what stops it
    // again.
    IndicatorView::startSharedInView(view(), QStringLiteral("正在加载，请稍候..."));
    isGetSourceDiscounts(quote);
}

void DaijiaPriceViewController::isGetSourceDiscounts(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote)
{
    // The earlier request is silenced before the quote is replaced. Its late answer would
    // otherwise open the form with the new quote, as the answer reads whatever m_geiQuotationInfo
    // holds by then.
    if (m_getSdisModel)
        m_getSdisModel->clearDelegateAndCancel();
    // Each attempt gets a new model, because the order form may still share the previous one.
    m_getSdisModel = std::make_shared<DaiJiaGetSourceDiscountsModel>();
    m_geiQuotationInfo = quote;
    // The delegate is set before loading so that an answer finds its receiver.
    m_getSdisModel->setDelegate(this);
    // Without a search header a default message supplies the fields, and the request is still
    // sent.
    const DaijiaCarMessage message = m_daijiaCarMessage ? *m_daijiaCarMessage : DaijiaCarMessage();
    m_getSdisModel->loading(quote->daijiaID(), quote->sourceId(), message.requestID(),
        QString::number(message.pCarCityId()), QStringLiteral("%1 %2").arg(message.pCarDate(), message.pCarTime()));
}

void DaijiaPriceViewController::respondFromRequestCode(int, int resultCode, MVTModel* data)
{
    // The indicator is stopped first, so that it is gone in the failed case as well as when the
    // form opens.
    IndicatorView::stopShared();
    // Only Failed ends the booking with a message; any other result code goes on to the form.
    if (resultCode == MVTResult::Failed) {
        // An answer that is not the discount model leaves the text empty instead of being read as
        // one.
        auto* model = qobject_cast<DaiJiaGetSourceDiscountsModel*>(data);
        show(model ? model->failureText() : QString());
        return;
    }
    openForm(m_geiQuotationInfo);
}

void DaijiaPriceViewController::openForm(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote)
{
    // The form shares the quote, the search parameters, the discount model and the header with
    // this page through shared pointers, so they stay alive for it if this page goes first.
    DaiJiaFillInformationViewController::pushFrom(this, quote, m_requestParam, m_getSdisModel, m_daijiaCarMessage);
}

void DaijiaPriceViewController::didPresentCountBtn(DaiJiaPriceCell* cell)
{
    const auto quote = quoteOfCell(cell);
    // Tested before the list is created, so that no controller is made that nothing would push.
    if (!quote || !navigationController())
        return;
    auto* list = new DaiJiaScCarListViewController;
    list->setQuotationInfo(quote);
    navigationController()->pushViewController(list, true);
}

void DaijiaPriceViewController::viewCarPictures(QObject*)
{
    const auto quote = m_daijiaDriveInfo ? m_daijiaDriveInfo->daijiapriorityQuotationInfo() : nullptr;
    if (!quote || !navigationController())
        return;
    auto* gallery = new CarPicListViewController;
    // The gallery wants a number; a series id that cannot be read as one becomes 0.
    gallery->setSid(quote->seriesID().toInt());
    navigationController()->pushViewController(gallery, true);
}

void DaijiaPriceViewController::show(const QString& message)
{
    (new UIAlertView(QString(), message, this, QStringLiteral("好")))->show();
}
