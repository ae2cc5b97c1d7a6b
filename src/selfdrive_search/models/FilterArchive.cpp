/*
 * Stores filter sets as a property-list file and judges their age. On the way in, a caller reads
 * the dictionary, takes its timestamp to isFresh and unpacks the groups; on the way out, write
 * packs the groups and the date side by side into one dictionary.
 */
#include "selfdrive_search/models/FilterArchive.h"

#include "core/storage/FileHelpers.h"
#include "platform/base/PlistCodec.h"
#include "platform/system/DeviceClock.h"

namespace
{

QDateTime& pinnedNow()
{
    // One instant for the whole process, invalid at first, so the device clock is used until a
    // test sets it.
    static QDateTime pinned;
    return pinned;
}

} // namespace

QDateTime FilterArchive::now()
{
    return pinnedNow().isValid() ? pinnedNow() : DeviceClock::now();
}

void FilterArchive::setNowForTesting(const QDateTime& now)
{
    pinnedNow() = now;
}

std::optional<QVariantMap> FilterArchive::read(const QString& path)
{
    if (!FileHelpers::isFileAtPath(path))
        return std::nullopt;
    return PlistCodec::dictionaryFromFile(path);
}

FilterArchive::Groups FilterArchive::groups(const QVariantMap& archive)
{
    Groups groups;
    for (auto it = archive.constBegin(); it != archive.constEnd(); ++it) {
        if (it.value().typeId() == QMetaType::QVariantList)
            groups.insert(it.key(), FilterItem::decodeList(it.value()));
    }
    return groups;
}

QDateTime FilterArchive::timestamp(const QVariantMap& archive)
{
    const QVariant stamp = archive.value(timestampKey());
    return stamp.typeId() == QMetaType::QDateTime ? stamp.toDateTime() : QDateTime();
}

bool FilterArchive::isFresh(const QDateTime& written)
{
    // The fraction of a second is dropped before comparing: 604799.9 seconds count as 604799 and
    // are fresh, 604800 are not.
    return written.isValid() && qAbs(written.msecsTo(now())) / 1000 < kFreshSeconds;
}

bool FilterArchive::write(const QString& path, const Groups& groups, const QDateTime& written)
{
    QVariantMap archive{{timestampKey(), written}};
    // Groups go in after the date, so a group must not use the timestamp's key: it would replace
    // the date and the set would read as undated.
    for (auto it = groups.constBegin(); it != groups.constEnd(); ++it)
        archive.insert(it.key(), FilterItem::encodeList(it.value()));
    return FileHelpers::writeAtomically(path, PlistCodec::toXml(archive));
}
