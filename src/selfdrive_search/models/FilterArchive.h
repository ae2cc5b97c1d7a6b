#pragma once

#include "selfdrive_search/models/FilterItem.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// The archive form of a filter set, shared by the self-drive catalogue and the four chauffeur
// sets: a property-list dictionary of group key to its list of items, and "Timestamp", the
// date it was written. A set is fresh for seven days from that date, in either direction, so
// a clock set back cannot keep an old set alive for ever.
class FilterArchive
{
public:
    using FilterList = QList<std::shared_ptr<FilterItem>>;
    using Groups = QMap<QString, FilterList>;

    static constexpr qint64 kFreshSeconds = 7 * 24 * 3600;
    static QString timestampKey() { return QStringLiteral("Timestamp"); }

    // The clock freshness is measured by: the device clock unless a test pins this one (an
    // invalid instant unpins it).
    static QDateTime now();
    static void setNowForTesting(const QDateTime& now);

    // The stored dictionary; nothing when the path is no file. A file that does not read as a
    // dictionary gives an empty one.
    static std::optional<QVariantMap> read(const QString& path);
    // The lists of a stored dictionary; values that are no lists ("Timestamp") are passed over.
    static Groups groups(const QVariantMap& archive);
    // "Timestamp" when it is a date, else invalid.
    static QDateTime timestamp(const QVariantMap& archive);
    // Less than seven days from now, in whole seconds either way; never for an invalid date.
    static bool isFresh(const QDateTime& written);
    // Replaces the file at once or not at all.
    static bool write(const QString& path, const Groups& groups, const QDateTime& written);
};
