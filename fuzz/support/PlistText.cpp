/*
 * Adds up the text in a value by recursing through its lists and maps, so nested content counts at
 * every depth.
 */
#include "PlistText.h"

#include <QVariantList>
#include <QVariantMap>

qint64 PlistText::size(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().size();
    case QMetaType::QByteArray:
        return value.toByteArray().size();
    case QMetaType::QVariantList: {
        qint64 total = 0;
        for (const QVariant& item : value.toList())
            total += size(item);
        return total;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        qint64 total = 0;
        // Keys count too: {"ab": ["c", "def"]} gives 2 + 1 + 3 = 6.
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            total += it.key().size() + size(it.value());
        return total;
    }
    default:
        return 0;
    }
}
