/*
 * Answers the calendar's data-source calls without holding any data, so the dates passed in are
 * ignored and loading or clearing changes nothing.
 */
#include "places/SimpleDovoDataSource.h"

#include "places/DovoDataSourceCallbacks.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

std::unique_ptr<SimpleDovoDataSource> SimpleDovoDataSource::dataSource()
{
    return std::make_unique<SimpleDovoDataSource>();
}

void SimpleDovoDataSource::presentingDatesFrom(const QDateTime&, const QDateTime&, DovoDataSourceCallbacks* delegate)
{
    // The callback runs before this method returns, so the caller must be ready for it when it
    // asks; a null delegate is skipped.
    if (delegate)
        delegate->loadedDataSource(this);
}

QList<QDateTime> SimpleDovoDataSource::markedDatesFrom(const QDateTime&, const QDateTime&)
{
    return {};
}

void SimpleDovoDataSource::loadItemsFromDate(const QDateTime&, const QDateTime&) { }

void SimpleDovoDataSource::removeAllItems() { }

int SimpleDovoDataSource::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return 0;
}

UITableViewCell* SimpleDovoDataSource::tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath&)
{
    const QString identifier = QStringLiteral("MyCell");
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    // With a row count of 0 the table has no reason to ask, yet a usable cell is returned.
    if (!cell)
        cell = new UITableViewCell(UITableViewCell::StyleDefault, identifier);
    cell->textLabel()->setText(QStringLiteral("Filler text"));
    return cell;
}
