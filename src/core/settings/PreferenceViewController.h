#pragma once

#include "core/ui/BaseTableViewController.h"

// The three switches of the main preference store; the rows stand here until the switches land.
class PreferenceViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit PreferenceViewController(UITableView::Style style = UITableView::StylePlain, QObject* parent = nullptr);

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
};
