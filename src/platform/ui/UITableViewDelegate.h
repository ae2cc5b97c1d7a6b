#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/UIScrollViewDelegate.h"

class QWidget;
class UITableView;
class UITableViewCell;

// What a table asks of and tells its delegate; every operation is optional. A negative height
// means "the table's own". Header and footer views are taken by the table.
class UITableViewDelegate : public UIScrollViewDelegate
{
public:
    virtual double tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&) { return -1; }
    virtual double tableViewHeightForHeaderInSection(UITableView*, int) { return -1; }
    virtual double tableViewHeightForFooterInSection(UITableView*, int) { return -1; }
    virtual QWidget* tableViewViewForHeaderInSection(UITableView*, int) { return nullptr; }
    virtual QWidget* tableViewViewForFooterInSection(UITableView*, int) { return nullptr; }
    virtual void tableViewWillDisplayCellForRowAtIndexPath(UITableView*, UITableViewCell*, const IndexPath&) { }
    virtual void tableViewDidSelectRowAtIndexPath(UITableView*, const IndexPath&) { }
    virtual void tableViewDidDeselectRowAtIndexPath(UITableView*, const IndexPath&) { }
};
