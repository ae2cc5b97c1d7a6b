/*
 * Shows the found places as a list and loads more when it is pulled past its end. The first page
 * comes through setResult; when the view loads, refresh() draws the rows and, if pages remain, a
 * footer below them. A pull on the footer runs the search action with m_index, and setSearch or
 * stopLoding then ends the loading state through refresh(). Choosing a row pops this screen and
 * passes the place to the other action.
 */
#include "places/maps/StoreMapTableView.h"

#include "core/ui/RefreshTableHeaderView.h"
#include "core/ui/ViewControllerExt.h"
#include "places/maps/StoreListCell.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

#include <QEvent>

namespace
{
const QString kStoreMapTableViewNibName = QStringLiteral("StoreMapTableView");
const QString kStoreMapTableViewCellIdentifier = QStringLiteral("cell");
const QString kNoMore = QStringLiteral("附近没有更多,您可以放大范围再试试");

// The interface file: a white page holding the list.
QList<QObject*> buildListFile(QObject* owner)
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* table = new UITableView(UITableView::StylePlain, page);
    table->setGeometry(0, 0, 320, 416);
    // The table belongs to the page; the screen only gets a pointer to it, and viewDidLoad does
    // the wiring.
    if (auto* screen = qobject_cast<StoreMapTableView*>(owner))
        screen->setTableView(table);
    return {page};
}
} // namespace

StoreMapTableView::StoreMapTableView(QObject* parent)
    : UIViewController(parent)
{
    // Done in the constructor so that the builder is known before the view is loaded; later
    // instances find the name taken and skip it.
    if (!NibRegistry::hasNib(kStoreMapTableViewNibName))
        NibRegistry::registerNib(kStoreMapTableViewNibName, buildListFile);
}

StoreMapTableView::~StoreMapTableView() = default;

void StoreMapTableView::viewDidLoad()
{
    ViewControllerExt::navBackButton(this);
    ViewControllerExt::setTitle(this, m_topTitle);
    if (m_tableView) {
        m_tableView->setGeometry(view()->rect());
        // The filter is what makes the list follow later size changes of the page; the line above
        // only covers the size at load time.
        view()->installEventFilter(this);
        m_tableView->setDelegate(this);
        m_tableView->setDataSource(this);
    }
    // setResult does not redraw, so a page handed over before loading first appears here.
    refresh();
}

bool StoreMapTableView::eventFilter(QObject* watched, QEvent* event)
{
    // The list fills the page whatever its height.
    if (m_tableView && isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        m_tableView->setGeometry(view()->rect());
    // The resize is only observed, never swallowed: the event goes on to the base class in each
    // case.
    return UIViewController::eventFilter(watched, event);
}

void StoreMapTableView::setResult(const MapPoiResult& page)
{
    // Only this method stores the page count that refresh() compares with m_index; setSearch
    // leaves it alone. The places are appended, not replaced, so a second call would add to the
    // list.
    m_planResult = page;
    if (m_allPlanResult.isEmpty())
        m_allPlanResult.reserve(10);
    m_allPlanResult.append(page.poiInfoList);
}

void StoreMapTableView::setSearch(const MapPoiResult& page)
{
    m_index = page.pageIndex;
    m_allPlanResult.append(page.poiInfoList);
    refresh();
}

void StoreMapTableView::stopLoding()
{
    // Counts the page that did not come as used up. With 3 pages and m_index at 2 it becomes 3,
    // and refresh() removes the footer; at 1 it becomes 2 and the footer stays for another try.
    ++m_index;
    refresh();
    ViewControllerExt::alertTitle(this, QString(), kNoMore);
}

void StoreMapTableView::refresh()
{
    if (!m_tableView)
        return;
    m_tableView->reloadData();
    // Cleared before the footer is told, so that it already gets false if it asks
    // refreshTableHeaderDataSourceIsLoading.
    m_reloading = false;
    if (m_refreshHeaderView)
        m_refreshHeaderView->refreshScrollViewDataSourceDidFinishedLoading(m_tableView);
    // No pages are left, so the footer goes, and the inset with it, or an empty strip could remain
    // under the last row. Deleting a null pointer is harmless when there was no footer.
    if (m_index >= m_planResult.pageNum) {
        delete m_refreshHeaderView.data();
        m_tableView->setContentInset(UIEdgeInsets());
        return;
    }
    // Measured after reloadData, because the footer has to move down as new rows lengthen the
    // content.
    const QRect frame(0, qRound(m_tableView->contentSize().height()), 320, qRound(kFooterHeight));
    if (m_refreshHeaderView) {
        m_refreshHeaderView->setGeometry(frame);
    } else if (m_planResult.pageNum >= 2) {
        // Made only for two pages or more: with a pageNum of 1 and m_index 0 the check above lets
        // the code through, but no footer appears. As a child of the content view it scrolls with
        // the rows.
        m_refreshHeaderView = new RefreshTableHeaderView(frame, m_tableView->contentView());
        m_refreshHeaderView->setDelegate(this);
        m_refreshHeaderView->show();
    }
}

int StoreMapTableView::numberOfSectionsInTableView(UITableView*)
{
    // Each place is a section with a single row, so the section, not the row, is the index into
    // m_allPlanResult throughout this class.
    return static_cast<int>(m_allPlanResult.size());
}

int StoreMapTableView::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return 1;
}

double StoreMapTableView::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return kRowHeight;
}

UITableViewCell* StoreMapTableView::tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    auto* cell
        = qobject_cast<StoreListCell*>(tableView->dequeueReusableCellWithIdentifier(kStoreMapTableViewCellIdentifier));
    if (!cell)
        cell = new StoreListCell(kStoreMapTableViewCellIdentifier);
    // value() gives a default place for an index out of range, so the cell is blank instead of
    // failing. All three labels are set each time, since a reused cell still carries its former
    // texts.
    const MapPoi place = m_allPlanResult.value(indexPath.section);
    cell->name()->setText(place.name);
    cell->address()->setText(place.address);
    cell->phone()->setText(place.phone);
    return cell;
}

void StoreMapTableView::tableViewDidSelectRowAtIndexPath(UITableView*, const IndexPath& indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_allPlanResult.size())
        return;
    // Place, target and action are copied first, so that nothing after the pop reads a member of
    // this screen, which may be released by it.
    const MapPoi place = m_allPlanResult.at(indexPath.section);
    const QPointer<QObject> target = m_target;
    const PoiAction action = m_selectorPoiInfo;
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    if (target && action)
        action(place);
}

void StoreMapTableView::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (m_refreshHeaderView)
        m_refreshHeaderView->refreshScrollViewDidScroll(scrollView);
}

void StoreMapTableView::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    (void)willDecelerate;
    if (m_refreshHeaderView)
        m_refreshHeaderView->refreshScrollViewDidEndDragging(scrollView);
}

bool StoreMapTableView::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView*)
{
    // Refuses while a page is under way or when none is left, which keeps one pull from sending a
    // second search.
    if (m_index >= m_planResult.pageNum || m_reloading)
        return false;
    // Set before the call: if the answer came within it, refresh() would clear the flag, and
    // setting it afterwards would leave the list stuck in loading.
    m_reloading = true;
    if (m_target && m_selectorSearch) {
        // The copy keeps the function alive even if the call replaces the stored action.
        const SearchAction call = m_selectorSearch;
        call(QString::number(m_index));
    }
    return true;
}

bool StoreMapTableView::refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView*)
{
    return m_reloading;
}
