#pragma once

#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

class IndicatorView;

// The table screen the order list and the list pickers derive from: its view is a table
// whose data source and delegate it is, the standard back button on load and a loading
// overlay of its own, stopped and released when the screen goes away.
class BaseTableViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    explicit BaseTableViewController(UITableView::Style style = UITableView::StylePlain, QObject* parent = nullptr);

    UITableView* tableView();
    // Made with "正在载入..." on first use.
    IndicatorView* indicatorView();

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    UITableView::Style m_style;
};
