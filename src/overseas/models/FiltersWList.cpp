#include "overseas/models/FiltersWList.h"

#include "core/storage/FileHelpers.h"
#include "platform/base/AppPaths.h"
#include "platform/base/KeptFile.h"
#include "platform/base/PlistCodec.h"

#include <QHash>
#include <QVariantMap>

QString& FiltersWList::resourceName()
{
    static QString name = fileName();
    return name;
}

void FiltersWList::setResourceNameForTesting(const QString& name)
{
    resourceName() = name.isNull() ? fileName() : name;
}

namespace
{

std::optional<FiltersWList::Items> filtersWListItems(const QVariant& archived)
{
    if (archived.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return FilterItem::decodeList(archived);
}

} // namespace

std::optional<FiltersWList::Items> FiltersWList::read()
{
    const QString path = AppPaths::documentsFile(fileName());
    if (FileHelpers::isFileAtPath(path)) {
        // A file that no longer holds a list is passed over for the resource's.
        if (std::optional<Items> items = filtersWListItems(PlistCodec::fromFile(path)))
            return items;
    }
    // The resource is compiled in and never changes: parsed once, then only decoded into new
    // items, as every visit without a readable file of its own falls back to it.
    static QHash<QString, QVariant> resources;
    auto resource = resources.find(resourceName());
    if (resource == resources.end())
        resource = resources.insert(resourceName(), PlistCodec::fromFile(AppPaths::resourcePath(resourceName())));
    std::optional<Items> items = filtersWListItems(*resource);
    if (items && !items->isEmpty())
        items->removeFirst();
    return items;
}

namespace
{
const KeptFile kFiltersWListFile{AppPaths::documentsPath, FiltersWList::fileName()};
} // namespace

bool FiltersWList::write(const Items& items)
{
    return FileHelpers::writeAtomically(kFiltersWListFile.path(), PlistCodec::toXml(FilterItem::encodeList(items)));
}

QVariantList FiltersWList::selection(const Items& items)
{
    QVariantList set;
    for (const auto& item : items) {
        if (item && item->hasChosenOption())
            set.append(QVariantMap{{item->key(), item->obtainValue()}});
    }
    return set;
}
