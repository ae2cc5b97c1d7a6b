#include "overseas/CooperationCompanyViewController.h"

#include "core/ui/ViewControllerExt.h"

CooperationCompanyViewController::CooperationCompanyViewController(UITableView::Style style, QObject* parent)
    : BaseTableViewController(style, parent)
{
    ViewControllerExt::setTitle(this, QStringLiteral("国际租车合作公司"));
}

void CooperationCompanyViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setSeparatorStyle(UITableView::SeparatorStyleNone);
}
