#pragma once

#include "platform/ui/UITableViewDataSource.h"

#include <QDateTime>
#include <QList>

class DovoDataSourceCallbacks;

// Where the calendar gets the days to mark and the rows of the table under the grid, for
// the range of days shown.
class DovoDataSource : public UITableViewDataSource
{
public:
    // Fill the table for the days from `from` to `to`.
    virtual void presentingDatesFrom(const QDateTime& from, const QDateTime& to, DovoDataSourceCallbacks* delegate) = 0;
    // The days, as moments, to mark in that range.
    virtual QList<QDateTime> markedDatesFrom(const QDateTime& from, const QDateTime& to) = 0;
    // Add the table items of that range.
    virtual void loadItemsFromDate(const QDateTime& from, const QDateTime& to) = 0;
    virtual void removeAllItems() = 0;
};
