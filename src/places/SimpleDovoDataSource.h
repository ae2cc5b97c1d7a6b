#pragma once

#include "places/DovoDataSource.h"

#include <memory>

// The least a calendar data source can be: no rows, no marked days, ready at once.
class SimpleDovoDataSource : public DovoDataSource
{
public:
    static std::unique_ptr<SimpleDovoDataSource> dataSource();

    void presentingDatesFrom(const QDateTime& from, const QDateTime& to, DovoDataSourceCallbacks* delegate) override;
    QList<QDateTime> markedDatesFrom(const QDateTime& from, const QDateTime& to) override;
    void loadItemsFromDate(const QDateTime& from, const QDateTime& to) override;
    void removeAllItems() override;

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
};
