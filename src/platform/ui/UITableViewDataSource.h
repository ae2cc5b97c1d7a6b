#pragma once

#include "platform/base/Trackable.h"
#include "platform/ui/IndexPath.h"

#include <QString>

class UITableView;
class UITableViewCell;

// Where a table gets its rows. Rows and cells are required; the rest is optional.
class UITableViewDataSource : public virtual Trackable
{
public:
    virtual int numberOfSectionsInTableView(UITableView*) { return 1; }
    virtual int tableViewNumberOfRowsInSection(UITableView* tableView, int section) = 0;
    // A cell from tableView->dequeueReusableCellWithIdentifier(...) or a new one; the table takes it.
    virtual UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) = 0;
    virtual QString tableViewTitleForHeaderInSection(UITableView*, int) { return QString(); }
    virtual QString tableViewTitleForFooterInSection(UITableView*, int) { return QString(); }
};
