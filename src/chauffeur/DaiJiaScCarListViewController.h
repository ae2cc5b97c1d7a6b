/*
 * Declares a table screen that reads everything it shows from one shared quote. The controller
 * answers the table's questions itself, and its views reach it through the outlet setters.
 */
#pragma once

#include "chauffeur/views/DaijiaSearchListCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>

#include <memory>

class DaijiaDriveQuotationInfo;

// "副车型列表": the secondary car of one wedding quote, one row per car asked for, each the
// result list's row without price. Rows open nothing. Portrait only.
class DaiJiaScCarListViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    // The same fixed height is returned for every row, whatever the cell holds.
    static constexpr double kRowHeight = 70;

    explicit DaiJiaScCarListViewController(QObject* parent = nullptr);

    std::shared_ptr<DaijiaDriveQuotationInfo> quotationInfo() const { return m_quotationInfo; }
    // Only stores the pointer; a table already on screen needs a reloadData to show the new quote.
    void setQuotationInfo(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote) { m_quotationInfo = quote; }

    // Outlets of the interface file.
    UITableView* tableView() const { return m_tableView; }
    // Also makes the controller the table's data source and delegate; null just clears the outlet.
    void setTableView(UITableView* table);
    DaijiaSearchListCell* searchListCell() const { return m_searchListCell; }
    void setSearchListCell(DaijiaSearchListCell* cell) { m_searchListCell = cell; }

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<DaijiaDriveQuotationInfo> m_quotationInfo;
    // QPointer turns null when the view is destroyed, so the controller doesn't own the table and
    // tests it before use.
    QPointer<UITableView> m_tableView;
    QPointer<DaijiaSearchListCell> m_searchListCell;
};
