/*
 * Lets the user pick one option per filter item and hands the result to a weakly held owner.
 * getData fills m_workData, from which the table's sections, rows and check marks are read. A tap
 * on a header changes its item's enable state and reloads that section; a tap on a row changes the
 * item's index and moves the mark. m_selectedDict remembers where the marks stand, so that the old
 * one can be removed. The list is written back when the screen leaves the navigation stack and
 * again on destruction.
 */
#include "overseas/FiltersWViewController.h"

#include "core/storage/SharedPreference.h"
#include "core/ui/ViewControllerExt.h"
#include "overseas/FiltersWHeader.h"
#include "overseas/FiltersWInterfaceFile.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/models/FilterItem.h"

// Both files are registered before any view is loaded, because the headers are later loaded by
// name, section by section.
FiltersWViewController::FiltersWViewController(QObject* parent)
    : UIViewController(parent)
{
    FiltersWInterfaceFile::registerNib();
    FiltersWHeader::registerNib();
}

FiltersWViewController::~FiltersWViewController()
{
    saveHistory();
}

bool FiltersWViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const
{
    return orientation == UIInterfaceOrientationPortrait;
}

void FiltersWViewController::addResultTarget(QObject* owner, Selector selector)
{
    // The owner is held weakly: if it is gone at confirm, the selector is not run and the screen
    // still closes.
    m_owner = owner;
    m_sel = std::move(selector);
}

void FiltersWViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("筛选条件"));
    ViewControllerExt::navBackButton(this);
    if (m_tableView) {
        // Source and delegate are set before getData, whose reload asks them for sections and
        // rows.
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
    }
    m_selectedDict.clear();
    getData();
}

void FiltersWViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    // Gone back: the choices stay for the next visit, confirmed or not.
    UINavigationController* navigation = navigationController();
    // A screen merely covered by another is still in the stack, so nothing is written then.
    if (!navigation || !navigation->viewControllers().contains(this))
        saveHistory();
}

void FiltersWViewController::viewDidLayoutSubviews()
{
    FiltersWInterfaceFile::layout(this);
}

void FiltersWViewController::getData()
{
    const std::optional<FiltersWList::Items> items = FiltersWList::read();
    // A failed read leaves an empty list, so the table shows no sections behind the alert.
    m_workData = items.value_or(FiltersWList::Items());
    if (!items)
        ViewControllerExt::alertTitle(this, QString(), QStringLiteral("抱歉，没有找到相关的数据。"));
    // Absent counts as on, as the preference screen shows it.
    if (!SharedPreference::mainSharedPreference()->obtainBOOL(QStringLiteral("SaveFilters"), true))
        reSetData();
    if (m_tableView)
        m_tableView->reloadData();
}

// Changes the items only; both callers reload the table afterwards to show the default options.
void FiltersWViewController::reSetData()
{
    for (const auto& item : std::as_const(m_workData))
        item->resetIndex();
}

void FiltersWViewController::saveHistory()
{
    // An empty list is not written, so a failed read cannot replace the stored filters with
    // nothing.
    if (!m_workData.isEmpty())
        FiltersWList::write(m_workData);
}

void FiltersWViewController::buttonAction(UIButton* sender)
{
    const int tag = sender ? ViewExt::tag(sender) : 0;
    if (tag == ResetTag) {
        reSetData();
        // The remembered rows belong to the old choices. Cells note the default rows anew as the
        // reload shows them.
        m_selectedDict.clear();
        if (m_tableView)
            m_tableView->reloadData();
    } else if (tag == ConfirmTag) {
        if (m_owner && m_sel)
            m_sel(FiltersWList::selection(m_workData));
        ViewControllerExt::pop(this);
    }
}

void FiltersWViewController::statusChanged(FilterItem* item)
{
    // The item is looked up by pointer, as the header knows its item but not its section number.
    for (int section = 0; section < m_workData.size(); ++section) {
        if (m_workData.at(section).get() == item && m_tableView)
            m_tableView->reloadSections({section});
    }
}

FilterItem* FiltersWViewController::itemAt(int section) const
{
    return section >= 0 && section < m_workData.size() ? m_workData.at(section).get() : nullptr;
}

// Table.

int FiltersWViewController::numberOfSectionsInTableView(UITableView*)
{
    return static_cast<int>(m_workData.size());
}

int FiltersWViewController::tableViewNumberOfRowsInSection(UITableView*, int section)
{
    FilterItem* item = itemAt(section);
    // An item with four options gives four rows while its header is ticked and none otherwise; the
    // section and its header remain.
    return item && item->enable() ? item->optionCount() : 0;
}

double FiltersWViewController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return kRowHeight;
}

double FiltersWViewController::tableViewHeightForHeaderInSection(UITableView*, int)
{
    return FiltersWHeader::kHeight;
}

QWidget* FiltersWViewController::tableViewViewForHeaderInSection(UITableView*, int section)
{
    // Loading with this screen as owner makes the builder call setHeaderView. Clearing the pointer
    // first ensures that a header left from another section is not taken for the new one.
    m_headerView = nullptr;
    for (QObject* object : NibRegistry::loadNibNamed(FiltersWHeader::nibName(), this)) {
        if (object != m_headerView.data())
            delete object;
    }
    FiltersWHeader* header = m_headerView;
    if (!header)
        return nullptr;
    // The selector captures a bare this. The header runs it only while its owner lives, so the
    // owner must be this same screen.
    header->setOwner(this);
    header->setSelector([this](FilterItem* item) { statusChanged(item); });
    header->bindObserver(itemAt(section));
    return header;
}

UITableViewCell* FiltersWViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(cellIdentifier());
    if (!cell) {
        cell = new UITableViewCell(UITableViewCell::StyleDefault, cellIdentifier());
        cell->setIndentationLevel(2);
        cell->textLabel()->setFont(UIFont::systemFontOfSize(18));
    }
    FilterItem* item = itemAt(indexPath.section);
    cell->textLabel()->setText(item ? item->obtainOptionName(indexPath.row) : QString());
    const bool chosen = item && item->index() == indexPath.row;
    // Set in both cases, because a reused cell may still carry the mark of another row.
    cell->setAccessoryType(chosen ? UITableViewCell::AccessoryCheckmark : UITableViewCell::AccessoryNone);
    if (chosen)
        m_selectedDict.insert(indexPath.section, indexPath);
    cell->layoutSubviews();
    return cell;
}

void FiltersWViewController::tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    const auto remembered = m_selectedDict.constFind(indexPath.section);
    // With row 0 remembered, a tap on row 3 marks 3, clears 0 and sets the index to 3. A tap on
    // row 0 itself changes nothing.
    if (remembered != m_selectedDict.constEnd() && remembered->row != indexPath.row) {
        if (UITableViewCell* tapped = tableView->cellForRowAtIndexPath(indexPath))
            tapped->setAccessoryType(UITableViewCell::AccessoryCheckmark);
        // A row that is off screen may have no cell; it gets its mark from the item's index when
        // its cell is next made.
        if (UITableViewCell* before = tableView->cellForRowAtIndexPath(*remembered))
            before->setAccessoryType(UITableViewCell::AccessoryNone);
        if (FilterItem* item = itemAt(indexPath.section))
            item->setIndex(indexPath.row);
        // Stored last, since the old row is read through the same entry above.
        m_selectedDict.insert(indexPath.section, indexPath);
    }
    tableView->deselectRowAtIndexPath(indexPath, true);
}
