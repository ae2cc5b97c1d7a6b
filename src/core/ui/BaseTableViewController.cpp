/*
 * Makes a table the view of a screen that is also its data source and delegate, with no rows until
 * a subclass supplies them.
 */
#include "core/ui/BaseTableViewController.h"

#include "core/ui/ViewControllerExt.h"

BaseTableViewController::BaseTableViewController(UITableView::Style style, QObject* parent)
    : UIViewController(parent)
    , m_style(style)
{
}

// Null when the screen's view is not a table.
UITableView* BaseTableViewController::tableView()
{
    return qobject_cast<UITableView*>(view());
}

IndicatorView* BaseTableViewController::indicatorView()
{
    return ViewControllerExt::indicatorView(this);
}

int BaseTableViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return 0;
}

// A subclass that returns rows must override this too, as there is no default cell.
UITableViewCell* BaseTableViewController::tableViewCellForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return nullptr;
}

void BaseTableViewController::loadView()
{
    auto* table = new UITableView(m_style);
    table->setDataSource(this);
    table->setDelegate(this);
    setView(table);
}

void BaseTableViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::navBackButton(this);
}
