/*
 * Requests the cars for one overseas search, shows them in a table and lets the user sort, filter
 * and open them. m_sourceData keeps the last successful reply in its order, while m_workData holds
 * the rows on screen; the table reads only the latter. The search values must be set before the
 * view loads, because viewDidLoad copies them into the header and builds the request from them.
 * The answer comes back through respondFromRequestCode, and a failure puts up an alert whose retry
 * button calls loadData again. Being popped or destroyed cancels the request, so that no answer
 * reaches a screen that has gone.
 */
#include "overseas/SearchListWViewController.h"

#include "core/foundation/Amount.h"
#include "core/model/MVTResult.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "overseas/FiltersWViewController.h"
#include "overseas/OrderWViewController.h"
#include "overseas/SearchListCellW.h"
#include "overseas/SearchListWInterfaceFile.h"
#include "overseas/models/MVTSearchListWModel.h"
#include "overseas/models/SearchFilterAction.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"

#include <QSet>

#include <algorithm>

namespace
{

// A price as the reply wrote it, text or number, in fen; one that cannot be read sorts after
// every price, so the order stays a strict one whatever the reply holds.
qint64 priceOf(const CarInfoWModel& car)
{
    return Amount::read(car.price_rmb()).sortKey();
}

} // namespace

SearchListWViewController::SearchListWViewController(QObject* parent)
    : UIViewController(parent)
{
    SearchListWInterfaceFile::registerNib();
    SearchListCellW::registerNib();
    ViewControllerExt::setTitle(this, QStringLiteral("车型列表"));
}

SearchListWViewController::~SearchListWViewController()
{
    // The request and the alert both call back into this object. Either may still be pending here,
    // so both are cut off before the members go away.
    stopLoading();
    if (m_failureAlert)
        m_failureAlert->setDelegate(nullptr);
}

void SearchListWViewController::stopLoading()
{
    // The overlay is shared: the next screen may already be using it.
    if (viewIfLoaded() && IndicatorView::sharedIndicatorView()->parentWidget() == viewIfLoaded())
        IndicatorView::stopShared();
    // The model is cancelled but not deleted, so its clid stays readable and viewDidLoad does not
    // start a second request.
    if (m_listModel)
        m_listModel->clearDelegateAndCancel();
}

bool SearchListWViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const
{
    return orientation == UIInterfaceOrientationPortrait;
}

void SearchListWViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::navBackButton(this);
    // The outlets are guarded pointers that the interface file fills, so each is checked before
    // use, here and in the methods below.
    if (m_lblCountry)
        m_lblCountry->setText(m_rentCountry.name());
    if (m_lblRentRegion)
        m_lblRentRegion->setText(m_rentRegion.name());
    if (m_lblReturnRegion)
        m_lblReturnRegion->setText(m_returnRegion.name());
    if (m_lblRentDate)
        m_lblRentDate->setText(m_rentDate);
    if (m_lblReturnDate)
        m_lblReturnDate->setText(m_returnDate);
    if (m_tableView) {
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->setRowHeight(kRowHeight);
        auto* footer = new QWidget;
        footer->resize(320, 1);
        m_tableView->setTableFooterView(footer);
    }
    // The model doubles as the mark that the search was already sent: if the view is loaded again,
    // the cars in hand are kept and no new request goes out.
    if (!m_listModel) {
        m_isPrice = true;
        m_isCarName = true;
        genListModel();
        loadData();
    }
    // New labels start blank, so count and message are restored from the saved state. Before the
    // first successful reply there is nothing to restore.
    if (m_hasRows)
        setCarCount(static_cast<int>(m_workData.size()), m_message);
}

void SearchListWViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    // Popped: no answer may come to a list that is gone.
    UINavigationController* navigation = navigationController();
    // A screen pushed on top of this one also makes it disappear, but the list is then still in
    // the stack and its request may go on.
    if (!navigation || !navigation->viewControllers().contains(this))
        stopLoading();
}

void SearchListWViewController::viewDidLayoutSubviews()
{
    SearchListWInterfaceFile::layout(this);
}

void SearchListWViewController::genListModel()
{
    // The old model is silenced before it is deleted, so it cannot report back while it is being
    // replaced. Deleting it also clears the guarded pointer until the new model is assigned.
    if (m_listModel)
        m_listModel->clearDelegateAndCancel();
    delete m_listModel.data();
    m_listModel = new MVTSearchListWModel(m_rentCountry.regionId(), m_rentRegion.regionId(), m_rentPiont.regionId(),
        m_returnCountry.regionId(), m_returnRegion.regionId(), m_returnPiont.nameEn(), m_rentDate, m_returnDate, this,
        this);
}

void SearchListWViewController::loadData()
{
    // Needs genListModel to have run first. A retry comes in here too and reuses the same model,
    // hence the same search values.
    if (!m_listModel)
        return;
    // Disabled while the request runs; respondFromRequestCode enables it again whether the request
    // succeeded or failed.
    if (QWidget* right = ViewControllerExt::obtainNavRightButton(this))
        right->setEnabled(false);
    IndicatorView::startSharedInView(view(), loadingText());
    m_listModel->loading();
}

void SearchListWViewController::respondFromRequestCode(int, int resultCode, MVTModel* data)
{
    if (viewIfLoaded() && IndicatorView::sharedIndicatorView()->parentWidget() == viewIfLoaded())
        IndicatorView::stopShared();
    if (QWidget* right = ViewControllerExt::obtainNavRightButton(this))
        right->setEnabled(true);
    // A failure leaves both lists as they were, so rows from an earlier reply stay visible and the
    // failure text only shows when there are none. A result that is neither Failed nor Success
    // also keeps the rows, but sets the empty-list text.
    const bool failed = resultCode == MVTResult::Failed;
    if (failed) {
        m_failureAlert = FailureAlert::show(RequestFailure::failed(data, QStringLiteral("加载列表失败了，是否重试？")),
            {.title = QStringLiteral("抱歉"), .network = false, .retry = true, .cancel = QStringLiteral("取消")}, this);
    } else if (resultCode == MVTResult::Success) {
        // An answer of another model type counts as an empty list. The two lists share the same
        // car objects, and shownInReplyOrder relies on this to match rows by pointer.
        auto* model = qobject_cast<MVTSearchListWModel*>(data);
        m_sourceData = model ? model->data() : CarList();
        m_workData = m_sourceData;
        m_hasRows = true;
        if (m_tableView)
            m_tableView->reloadData();
    }
    setCarCount(static_cast<int>(m_workData.size()), failed ? failedListText() : emptyListText());
}

void SearchListWViewController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    // Button 0 only closes the alert; a higher index asks for the list again. Other alerts are
    // ignored.
    if (alertView == m_failureAlert && buttonIndex >= 1)
        loadData();
}

void SearchListWViewController::setCarCount(int count, const QString& errorMessage)
{
    if (m_lblCarCount)
        m_lblCarCount->setText(QStringLiteral("相关车辆%1辆").arg(count));
    // Stored even when rows exist and the label stays hidden, since viewDidLoad needs it to
    // restore the label. A count of 12 hides the text, a count of 0 shows it.
    m_message = errorMessage;
    if (m_lblMessage) {
        m_lblMessage->setText(errorMessage);
        m_lblMessage->setHidden(count != 0);
    }
}

// Rows.

int SearchListWViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_workData.size());
}

double SearchListWViewController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return kRowHeight;
}

UITableViewCell* SearchListWViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    auto* cell
        = qobject_cast<SearchListCellW*>(tableView->dequeueReusableCellWithIdentifier(SearchListCellW::identifier()));
    if (!cell) {
        // The cell arrives through the m_tableCell outlet while the file loads with this screen as
        // owner. Clearing the outlet first keeps an earlier cell from being taken for the new one;
        // whatever else was loaded is deleted. If no cell arrived, a plain one is returned, so the
        // table never gets null.
        m_tableCell = nullptr;
        for (QObject* object : NibRegistry::loadNibNamed(SearchListCellW::nibName(), this)) {
            if (object != m_tableCell.data())
                delete object;
        }
        cell = m_tableCell;
        m_tableCell = nullptr;
        if (!cell)
            return new UITableViewCell;
    }
    if (indexPath.row >= 0 && indexPath.row < m_workData.size())
        cell->setCellModel(m_workData.at(indexPath.row));
    return cell;
}

void SearchListWViewController::tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The model is required as well as a valid row, because the order needs its clid.
    if (indexPath.row < 0 || indexPath.row >= m_workData.size() || !m_listModel)
        return;
    // Holding a shared pointer keeps the car alive even if the rows are replaced in the meantime.
    const std::shared_ptr<CarInfoWModel> car = m_workData.at(indexPath.row);
    auto* order = new OrderWViewController;
    order->setClid(m_listModel->clid());
    order->setCarId(car->carId());
    order->setSite(CarInfoWModel::text(car->site()));
    order->setCountryId(m_rentCountry.regionId());
    // Without a navigation controller nobody would take over the new screen, so it is deleted
    // here.
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(order, true);
    else
        delete order;
}

// Sorting and filters.

SearchListWViewController::CarList SearchListWViewController::sortedByPrice(const CarList& cars)
{
    CarList sorted = cars;
    // Works on a copy, so the list passed in keeps its order. Prices 300, 200, 300 become 200 and
    // then the two 300s in the order they came.
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return priceOf(*a) < priceOf(*b); });
    return sorted;
}

SearchListWViewController::CarList SearchListWViewController::sortedByName(const CarList& cars)
{
    CarList sorted = cars;
    // The comparison goes by character code and not by language rules, so "Zoe" comes before
    // "audi".
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return QString::compare(CarInfoWModel::text(a->name()), CarInfoWModel::text(b->name()), Qt::CaseSensitive) < 0;
    });
    return sorted;
}

// ascendingNext is the flag of the tapped button, changed through the reference, so price and name
// each remember their own direction. The reversal turns ties around too: A 200, B 300, C 300
// becomes C, B, A. The image is chosen before the flag flips and therefore shows the order just
// applied.
void SearchListWViewController::sortRows(const CarList& ascending, bool& ascendingNext, UIButton* button)
{
    m_workData = ascending;
    if (!ascendingNext)
        std::reverse(m_workData.begin(), m_workData.end());
    if (button)
        button->setImage(
            ImageLibrary::imageNamed(ascendingNext ? sortUpImage() : sortDownImage()), UIControlStateNormal);
    ascendingNext = !ascendingNext;
    if (m_tableView)
        m_tableView->reloadData();
}

SearchListWViewController::CarList SearchListWViewController::shownInReplyOrder() const
{
    // Rows are matched by object and not by content, so two cars with equal data stay separate.
    // With a reply of A, B, C, D and D, B on screen, the result is B, D.
    QSet<const CarInfoWModel*> shown;
    for (const auto& car : m_workData)
        shown.insert(car.get());
    CarList rows;
    for (const auto& car : m_sourceData) {
        if (shown.contains(car.get()))
            rows.append(car);
    }
    return rows;
}

void SearchListWViewController::clickPirce()
{
    // Starting from the reply's order makes ties independent of an earlier sort by name, and a
    // filter in force stays in force because only the shown rows are taken.
    sortRows(sortedByPrice(shownInReplyOrder()), m_isPrice, m_priceBtn);
}

void SearchListWViewController::clickCarName()
{
    sortRows(sortedByName(shownInReplyOrder()), m_isCarName, m_carNameBtn);
}

void SearchListWViewController::acFilter()
{
    auto* filters = new FiltersWViewController;
    // The selection comes back through this callback, which leads to handleFilterAction; a filter
    // screen left without a result changes nothing here.
    filters->addResultTarget(this, [this](const QVariant& set) { handleFilterAction(set); });
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(filters, true);
    else
        delete filters;
}

void SearchListWViewController::handleFilterAction(const QVariant& set)
{
    // Created at the first filtering and reused for later ones.
    if (!m_filterAction)
        m_filterAction = std::make_unique<SearchFilterAction>();
    // The reply's order again: an earlier sort is dropped, its buttons keep their way.
    m_workData = m_sourceData;
    // The list is narrowed in place, starting from the whole reply. If a first filter left 5 of 20
    // cars, the next one works on all 20 again, so a looser choice brings cars back.
    m_filterAction->filterFrom(m_workData, set);
    setCarCount(static_cast<int>(m_workData.size()), filteredEmptyText());
    if (m_tableView)
        m_tableView->reloadData();
}
