#pragma once

#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>

class UINavigationController;

// The side menu: feedback, About, recommended apps, partner companies and the rating page.
// Its table sits in a view of its own, so that it can keep clear of the uncovered centre.
class MoreViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowCount = 5;
    static constexpr double kRowHeight = 50;
    // The part of the screen the centre keeps while the menu is open.
    static constexpr int kCentreInset = 70;

    explicit MoreViewController(UITableView::Style style = UITableView::StylePlain, QObject* parent = nullptr);

    UITableView* tableView();
    // Its own stack, else the application's main one (the menu sits in the side panel).
    UINavigationController* navigationController() const;

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    UITableView::Style m_style;
    QPointer<UITableView> m_tableView;
};
