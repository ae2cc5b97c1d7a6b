#include "overseas/models/FiltersWList.h"

#include "core/storage/FileHelpers.h"
#include "platform/base/AppPaths.h"
#include "platform/base/PlistCodec.h"

#include <QFile>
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

std::optional<FiltersWList::Items> FiltersWList::listIn(const QByteArray& plist)
{
    const QVariant archived = PlistCodec::fromData(plist);
    if (archived.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return FilterItem::decodeList(archived);
}

std::optional<FiltersWList::Items> FiltersWList::read()
{
    const QString path = AppPaths::documentsFile(fileName());
    if (FileHelpers::isFileAtPath(path)) {
        QFile file(path);
        // A file that no longer holds a list is passed over for the resource's.
        if (file.open(QIODevice::ReadOnly)) {
            if (std::optional<Items> items = listIn(file.readAll()))
                return items;
        }
    }
    QFile resource(AppPaths::resourcePath(resourceName()));
    if (!resource.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<Items> items = listIn(resource.readAll());
    if (items && !items->isEmpty())
        items->removeFirst();
    return items;
}

bool FiltersWList::write(const Items& items)
{
    return FileHelpers::writeAtomically(
        AppPaths::documentsFile(fileName()), PlistCodec::toXml(FilterItem::encodeList(items)));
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
