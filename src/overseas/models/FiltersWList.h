#pragma once

#include "selfdrive_search/models/FilterItem.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

// The overseas filter list and where it lives: Documents "filters_w.plist" as the filter
// screen left it, with the traveller's choices, else the app's resource of that name, whose
// first item is a spare. Both are property lists of FilterItem::encodeList.
class FiltersWList
{
public:
    using Items = QList<std::shared_ptr<FilterItem>>;

    static QString fileName() { return QStringLiteral("filters_w.plist"); }

    // The Documents list when the file is there and holds a list, else the resource's items
    // from the second on; nothing when neither can be read.
    static std::optional<Items> read();
    // Written atomically; false when the write failed, the old file then stays whole.
    static bool write(const Items& items);
    // The filter result: each item's key with the value of its chosen option, in order. An
    // item whose chosen index names no option has no value and is left out.
    static QVariantList selection(const Items& items);

    // Tests only: the resource read in place of "filters_w.plist"; a null name restores it.
    static void setResourceNameForTesting(const QString& name);

private:
    static QString& resourceName();
};
