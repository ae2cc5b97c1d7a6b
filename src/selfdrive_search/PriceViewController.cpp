/*
 * Shows the quotes for one car as a table with a section for each quote, under a header with the
 * car and the rental period. The constructor registers the view builder, which assigns the
 * outlets, and viewDidLoad then fills the header, lays out the table and loads it. The table's
 * callbacks read the quotes from m_selfDriveInfo by section number, while m_cellStates remembers
 * which store lists are open, because the cells themselves are reused. A tap in a cell comes back
 * through the actions set on it: one records the new state and reloads that section, the other
 * opens the order detail.
 */
#include "selfdrive_search/PriceViewController.h"

#include "core/foundation/IsolatedText.h"
#include "core/ui/AppPalette.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/CarPicListViewController.h"
#include "selfdrive_search/OrderDetailController.h"
#include "selfdrive_search/PriceCell.h"
#include "selfdrive_search/QuoteCarHeader.h"

#include <QEvent>
#include <QStringList>

namespace
{
const QString kPriceViewControllerNibName = QStringLiteral("PriceViewController");
const int kPriceViewControllerHeaderHeight = 118;

UILabel* addPeriodLine(QWidget* header, int top, const QString& caption)
{
    // The caption stays with the header as its child and needs no outlet. The label beside it,
    // from x 50 to 310, is the one returned, since its text is filled in later.
    auto* title = new UILabel(header);
    title->setGeometry(10, top, 40, 18);
    title->setFont(UIFont::systemFontOfSize(13));
    title->setTextColor(QColor(128, 128, 128));
    title->setText(caption);
    auto* line = new UILabel(header);
    line->setGeometry(50, top, 260, 18);
    line->setFont(UIFont::systemFontOfSize(13));
    line->setTextColor(AppPalette::darkText());
    return line;
}

// The interface file: the car and the rental period at the top, the quotes below.
QList<QObject*> priceViewControllerBuildScreenFile(QObject* owner)
{
    auto* view = new QWidget;
    view->resize(320, 416);
    ViewExt::setBackgroundColor(view, AppPalette::pageGrey());
    auto* header = new QWidget(view);
    header->setGeometry(0, 0, 320, kPriceViewControllerHeaderHeight);
    ViewExt::setBackgroundColor(header, Qt::white);
    const QuoteCarHeader::Views car = QuoteCarHeader::build(header);
    UILabel* rent = addPeriodLine(header, QuoteCarHeader::kHeight, QStringLiteral("取车"));
    UILabel* back = addPeriodLine(header, QuoteCarHeader::kHeight + 20, QStringLiteral("还车"));
    auto* table = new UITableView(UITableView::StylePlain, view);
    // At the built size this leaves 416 - 118 = 298 for the table. layoutInterfaceViews works the
    // frame out again once the view has its real size.
    table->setGeometry(0, kPriceViewControllerHeaderHeight, 320, 416 - kPriceViewControllerHeaderHeight);
    table->setSeparatorStyle(UITableView::SeparatorStyleNone);
    if (auto* screen = qobject_cast<PriceViewController*>(owner)) {
        screen->setVHeader(header);
        screen->setCarHeader(car);
        screen->setLblRentInfo(rent);
        screen->setLblReturnInfo(back);
        screen->setTableView(table);
    }
    return {view};
}

QString periodText(const Region& city, const QString& date, const QString& time)
{
    // The three values go into one arg() call, which fills the places in a single pass, so a
    // percent sign and digit inside a city name would not be taken for a place marker.
    return QStringLiteral("%1  %2 %3").arg(city.name(), date, time);
}
} // namespace

PriceViewController::PriceViewController(QObject* parent)
    : UIViewController(parent)
{
    // Done in the constructor so that the builder is known before the view is first loaded. Later
    // instances find the name registered and skip this.
    if (!NibRegistry::hasNib(kPriceViewControllerNibName))
        NibRegistry::registerNib(kPriceViewControllerNibName, priceViewControllerBuildScreenFile);
}

PriceViewController::~PriceViewController() = default;

void PriceViewController::setTableView(UITableView* table)
{
    // Assigning the table also makes this object its data source and delegate, so the callbacks
    // below can be called from here on. A null table is stored but not connected.
    m_tableView = table;
    if (table) {
        table->setDataSource(this);
        table->setDelegate(this);
    }
}

void PriceViewController::setCarHeader(const QuoteCarHeader::Views& car)
{
    // The views are kept so that setCarInfomation can fill them when the screen loads.
    m_car = car;
    ViewControllerExt::changeButton(
        car.pictures, this, [this](UIControl*) { viewCarPictures(); }, UIControl::TouchUpInside);
}

void PriceViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("车型报价"));
    ViewControllerExt::navBackButton(this);
    // The setters for the quotes and the request only store their records, and the header is
    // filled just this once, so both must be set before the view loads.
    setCarInfomation();
    layoutInterfaceViews();
    if (m_tableView)
        m_tableView->reloadData();
}

void PriceViewController::layoutInterfaceViews()
{
    // This also runs from viewDidLayoutSubviews, so it has to cope with a view or a table that is
    // not there yet and then does nothing.
    QWidget* root = viewIfLoaded();
    if (!root || !m_tableView)
        return;
    // The table begins where the header ends and takes the rest. A 416 pt view with a 118 pt
    // header leaves 298, and a view shorter than the header gives 0 instead of a negative height.
    const int top = m_vHeader ? static_cast<int>(ViewExt::maxY(m_vHeader)) : 0;
    m_tableView->setGeometry(0, top, root->width(), qMax(0, root->height() - top));
}

void PriceViewController::setCarInfomation()
{
    if (m_requestParam) {
        if (m_lblRentInfo)
            m_lblRentInfo->setText(
                periodText(m_requestParam->rentCity(), m_requestParam->rentDate(), m_requestParam->rentTime()));
        if (m_lblReturnInfo)
            m_lblReturnInfo->setText(
                periodText(m_requestParam->returnCity(), m_requestParam->returnDate(), m_requestParam->returnTime()));
    }
    // The header describes the car through the priority quote, not through the quote of a
    // particular section. Without one, the car views stay as they were built.
    const auto quote = m_selfDriveInfo ? m_selfDriveInfo->priorityQuotationInfo() : nullptr;
    if (quote)
        QuoteCarHeader::fill(*quote, m_car);
}

std::shared_ptr<SelfDriveQuotationInfo> PriceViewController::quoteOfSection(int section) const
{
    return m_selfDriveInfo ? m_selfDriveInfo->quotationInfoAtIndex(section) : nullptr;
}

int PriceViewController::numberOfSectionsInTableView(UITableView*)
{
    return m_selfDriveInfo ? m_selfDriveInfo->quotationInfoCount() : 0;
}

int PriceViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    // With a single row per section, the section number alone identifies a quote, and reloading a
    // section refreshes exactly one firm.
    return 1;
}

double PriceViewController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath& indexPath)
{
    // The height comes from the recorded state and not from a cell, so it can be given without
    // one. A row that was never toggled has no entry and counts as closed. An open one with four
    // stores gets 180 + 4 * 26 = 284.
    if (!m_cellStates.value(indexPath, false))
        return PriceCell::kClosedHeight;
    // The server's store count may promise more stores than the quote holds; the open row
    // fits the rows it really shows.
    const auto quote = quoteOfSection(indexPath.section);
    return PriceCell::obtainCellHeightForStoreCount(quote ? quote->obtainRentShopsCount() : 0);
}

UITableViewCell* PriceViewController::tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    auto* cell = qobject_cast<PriceCell*>(tableView->dequeueReusableCellWithIdentifier(PriceCell::kReuseIdentifier));
    if (!cell) {
        // The new cell arrives by way of this member: loadFromNib runs the builder with this
        // screen as owner, and the builder calls setPriceCell. Clearing it first means that a
        // failed load shows as null instead of returning a cell already used for another row.
        m_priceCell = nullptr;
        PriceCell::loadFromNib(this);
        cell = m_priceCell;
        if (!cell)
            return nullptr;
        // The target and actions do not depend on the row, so they are set once on a new cell, and
        // a dequeued one still has them.
        cell->setTarget(this);
        cell->setSelExpand([this](PriceCell* expanded) { didPriceCellExpanded(expanded); });
        cell->setSelBook([this](PriceCell* booked) { didPriceCellBooked(booked); });
    }
    const auto quote = quoteOfSection(indexPath.section);
    if (!quote)
        return cell;
    cell->setCompanyName(quote->obtainSupplier());
    cell->setDiscountTitle(quote->discountDesc(), quote->discountID());
    cell->setStoreOverView(QStringLiteral("%1 %2家门店报价")
                               .arg(IsolatedText::of(m_requestParam ? m_requestParam->rentCity().name() : QString()))
                               .arg(quote->rentShopsCount()));
    const auto cost = quote->costInfo();
    if (cost) {
        cell->setCostOfCar(cost->totalRent());
        cell->setCostOfInsurance(cost->totalInsurance());
        cell->setCostOfFee(cost->totalServiceCost());
        cell->setTotalPrice(cost->total());
        cell->setPreAccredit(cost->authorizedAmount());
        cell->setOverMileagePrice(cost->ultraKilometerCost());
        cell->setOverTimePrice(cost->otCost());
    } else {
        // The total is written even when there are no costs, so that a reused cell does not keep
        // the previous quote's price and its enabled book button.
        cell->setTotalPrice(Amount());
    }
    cell->setTotalMileage(quote->mileageLimit());
    QStringList names;
    for (const auto& shop : quote->rentShops()) {
        // Null entries in the shop list are skipped, so they get no blank row.
        if (shop)
            names.append(shop->name());
    }
    // The open state comes from the map, not from what the reused cell last showed. This call also
    // sizes the cell, so its row count has to agree with the height returned for the same index
    // path.
    cell->setStrores(names, m_cellStates.value(indexPath, false));
    return cell;
}

void PriceViewController::didPriceCellExpanded(PriceCell* cell)
{
    if (!m_tableView || !cell)
        return;
    // The row is looked up at the time of the tap, because a reused cell may stand for another
    // quote than the one it was created for. A cell that has no place in the table is ignored.
    const std::optional<IndexPath> indexPath = m_tableView->indexPathForCell(cell);
    if (!indexPath)
        return;
    // The state must be recorded before the reload, since the reload asks for the height and the
    // cell again and both read it from the map. The cell has already toggled, so isExpanded() is
    // the new state.
    m_cellStates.insert(*indexPath, cell->isExpanded());
    m_tableView->reloadSections({indexPath->section});
}

void PriceViewController::didPriceCellBooked(PriceCell* cell)
{
    if (!m_tableView || !cell || !navigationController())
        return;
    const std::optional<IndexPath> indexPath = m_tableView->indexPathForCell(cell);
    const auto quote = indexPath ? quoteOfSection(indexPath->section) : nullptr;
    // Nothing is booked on a quote without a price.
    if (!quote || !quote->hasPrice())
        return;
    // The detail screen is created after the checks, so a refused booking leaves nothing behind.
    // It gets the request and the quote before it is pushed, and shares both records with this
    // screen.
    auto* detail = new OrderDetailController;
    detail->setRequestParam(m_requestParam);
    detail->setQuotationInfo(quote);
    navigationController()->pushViewController(detail, true);
}

void PriceViewController::viewCarPictures()
{
    // This is the same quote that fills the header, so the gallery's series belongs to the car
    // shown there.
    const auto quote = m_selfDriveInfo ? m_selfDriveInfo->priorityQuotationInfo() : nullptr;
    if (!quote || !navigationController())
        return;
    auto* gallery = new CarPicListViewController;
    gallery->setSid(quote->seriesID());
    navigationController()->pushViewController(gallery, true);
}
