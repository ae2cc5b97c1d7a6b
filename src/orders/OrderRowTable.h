#pragma once

#include "orders/OrderRow.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// The rows of an order table and how the table shows them: one section per order, one
// order cell each, the row as high as its store names need. Heights are measured once per
// pair of store names, so a reload of a long list measures nothing again.
class OrderRowTable : public UITableViewDataSource, public UITableViewDelegate
{
public:
    using Tapped = std::function<void(const OrderRow& row, const IndexPath& indexPath)>;

    static constexpr const char* kCellIdentifier = "Cell";

    const QList<OrderRow>& rows() const { return m_rows; }
    void setRows(QList<OrderRow> rows) { m_rows = std::move(rows); }
    void clear() { m_rows.clear(); }
    void setTapped(Tapped tapped) { m_tapped = std::move(tapped); }

    double heightForRow(const OrderRow& row);

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

private:
    const OrderRow* rowAt(const IndexPath& indexPath) const;

    QList<OrderRow> m_rows;
    QHash<QString, double> m_heights;
    Tapped m_tapped;
};
