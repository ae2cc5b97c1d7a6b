/*
 * Builds a screen holding one table and fills it from a single quote. The constructor registers
 * the function that builds the views; when that runs for this controller, it hands its table to
 * setTableView, which makes the controller both data source and delegate. The quote has to be set
 * before viewDidLoad reloads the table, because setting it later triggers no reload.
 */
#include "chauffeur/DaiJiaScCarListViewController.h"

#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/views/DaijiaSearchListCell.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kDaiJiaScCarListViewControllerNibName = QStringLiteral("DaiJiaScCarListViewController");

QList<QObject*> daiJiaScCarListViewControllerBuildScreenFile(QObject* owner)
{
    auto* page = new QWidget;
    page->resize(320, 416);
    ViewExt::setBackgroundColor(page, Qt::white);
    auto* table = new UITableView(UITableView::StylePlain, page);
    ViewExt::setFrame(table, QRectF(0, 0, 320, 416));
    // With an owner of another type the page is still built, but its table is connected to
    // nothing.
    if (auto* screen = qobject_cast<DaiJiaScCarListViewController*>(owner))
        screen->setTableView(table);
    return {page};
}
} // namespace

DaiJiaScCarListViewController::DaiJiaScCarListViewController(QObject* parent)
    : UIViewController(parent)
{
    // The name check keeps later instances from registering the same builder again.
    if (!NibRegistry::hasNib(kDaiJiaScCarListViewControllerNibName))
        NibRegistry::registerNib(kDaiJiaScCarListViewControllerNibName, daiJiaScCarListViewControllerBuildScreenFile);
    DaijiaSearchListCell::registerNib();
}

void DaiJiaScCarListViewController::setTableView(UITableView* table)
{
    m_tableView = table;
    if (table) {
        table->setDataSource(this);
        table->setDelegate(this);
    }
}

void DaiJiaScCarListViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("副车型列表"));
    ViewControllerExt::navBackButton(this);
    if (m_tableView)
        m_tableView->reloadData();
}

int DaiJiaScCarListViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    // No quote gives no rows, and a negative count is raised to 0: -1 gives 0, 3 gives 3.
    return m_quotationInfo ? qMax(0, m_quotationInfo->scCarCount()) : 0;
}

double DaiJiaScCarListViewController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return kRowHeight;
}

UITableViewCell* DaiJiaScCarListViewController::tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath&)
{
    // The index path is ignored, since every row shows the same quote.
    DaijiaSearchListCell* cell = DaijiaSearchListCell::dequeueOrLoad(tableView, this, m_searchListCell);
    if (cell)
        cell->setDaiJiasCcarCellModel(m_quotationInfo);
    return cell;
}
