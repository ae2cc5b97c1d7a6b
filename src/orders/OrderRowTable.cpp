/*
 * Feeds a table view from a list of orders and remembers how high their rows are. The section of
 * an index path is the position in that list, and rowAt() is the one place that turns it into a
 * row, or null when it is out of range. Heights depend on the wrapping mode and store names alone,
 * so they stay valid when the rows are replaced.
 */
#include "orders/OrderRowTable.h"

#include "core/booking/MyOrdersCell.h"
#include "platform/ui/UITableView.h"

namespace
{
// Enough for the store pairs of several thousand orders; past it the cache starts over
// rather than grow without end.
constexpr int kMaxMeasuredHeights = 8192;
} // namespace

const OrderRow* OrderRowTable::rowAt(const IndexPath& indexPath) const
{
    return indexPath.section >= 0 && indexPath.section < m_rows.size() ? &m_rows.at(indexPath.section) : nullptr;
}

double OrderRowTable::heightForRow(const OrderRow& row)
{
    const UILineBreakMode mode = row.lineBreakMode();
    // The separator keeps pairs apart: "AB" with "C" and "A" with "BC" would otherwise share one
    // key. The mode is part of it because the same names can wrap to different heights.
    const QString key = QString::number(mode) + QLatin1Char('\x1f') + row.rentStoreName() + QLatin1Char('\x1f')
        + row.returnStoreName();
    const auto found = m_heights.constFind(key);
    if (found != m_heights.constEnd())
        return found.value();
    if (m_heights.size() >= kMaxMeasuredHeights)
        m_heights.clear();
    const double height = MyOrdersCell::obatainHeightWithRentStore(row.rentStoreName(), row.returnStoreName(), mode);
    m_heights.insert(key, height);
    return height;
}

int OrderRowTable::numberOfSectionsInTableView(UITableView*)
{
    return static_cast<int>(m_rows.size());
}

int OrderRowTable::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return 1;
}

UITableViewCell* OrderRowTable::tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QString::fromLatin1(kCellIdentifier);
    // The cast gives null when there is nothing to reuse or the cell is of another type, and a new
    // one is then loaded.
    auto* cell = qobject_cast<MyOrdersCell*>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (cell)
        cell->reset();
    else
        cell = MyOrdersCell::loadFromNib();
    if (const OrderRow* row = rowAt(indexPath))
        row->fillCell(cell);
    return cell;
}

double OrderRowTable::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath& indexPath)
{
    const OrderRow* row = rowAt(indexPath);
    return row ? heightForRow(*row) : MyOrdersCell::kBaseHeight;
}

void OrderRowTable::tableViewDidSelectRowAtIndexPath(UITableView*, const IndexPath& indexPath)
{
    const OrderRow* row = rowAt(indexPath);
    if (!row || !m_tapped)
        return;
    // The tap may replace the rows: it is handed a copy.
    const OrderRow tapped = *row;
    m_tapped(tapped, indexPath);
}
