#pragma once

#include "core/ui/BaseTableViewController.h"

// The partner companies of overseas rental, a table of their logos.
class CooperationCompanyViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit CooperationCompanyViewController(
        UITableView::Style style = UITableView::StylePlain, QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
