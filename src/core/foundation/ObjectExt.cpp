/*
 * Turns records and variant values into readable text by reading their declared properties at run
 * time. describe() and describeGadget() test for null and then share describeWith(), giving it a
 * reader that suits an object or a gadget. Each value read goes to describeValue(), which calls
 * itself for the items of lists and maps. An object inside a value is printed by class and
 * address, not by its properties, so objects that refer to each other cannot cause endless
 * recursion.
 */
#include "core/foundation/ObjectExt.h"

#include "core/foundation/ValueText.h"

#include <QDateTime>
#include <QMetaProperty>

#include <functional>

namespace
{

QString describeWith(const QMetaObject* metaObject, const std::function<QVariant(const QMetaProperty&)>& read)
{
    QStringList pairs;
    // propertyOffset() is the index of the first property the class itself declares. A direct
    // QObject subclass with three properties is read from 1 to 3, as index 0 is QObject's
    // objectName.
    for (int i = metaObject->propertyOffset(); i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        // Name and value go into one arg() call, so a "%2" inside the name is not taken for a
        // placeholder, as it could be with chained calls.
        pairs << QStringLiteral("%1=%2").arg(
            QString::fromLatin1(property.name()), ObjectExt::describeValue(read(property)));
    }
    return QStringLiteral("%1: {\n%2\n}")
        .arg(QString::fromLatin1(metaObject->className()), pairs.join(QLatin1Char(',')));
}

// Indents after each line break too, so a nested list moves right as a block, four more spaces for
// each level.
QString indented(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    return QStringLiteral("    ") + result;
}

} // namespace

QStringList ObjectExt::allProperties(const QMetaObject* metaObject)
{
    QStringList names;
    if (!metaObject)
        return names;
    for (int i = metaObject->propertyOffset(); i < metaObject->propertyCount(); ++i)
        names << QString::fromLatin1(metaObject->property(i).name());
    return names;
}

QStringList ObjectExt::allProperties(const QObject* object)
{
    return object ? allProperties(object->metaObject()) : QStringList();
}

QString ObjectExt::describe(const QObject* object)
{
    if (!object)
        return QStringLiteral("(null)");
    return describeWith(
        object->metaObject(), [object](const QMetaProperty& property) { return property.read(object); });
}

QString ObjectExt::describeGadget(const QMetaObject* metaObject, const void* gadget)
{
    if (!metaObject || !gadget)
        return QStringLiteral("(null)");
    return describeWith(metaObject, [gadget](const QMetaProperty& property) { return property.readOnGadget(gadget); });
}

QString ObjectExt::describeValue(const QVariant& value)
{
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr)
        return QStringLiteral("(null)");
    if (ValueText::isNumber(value))
        return ValueText::stringFromNumber(value);
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QDateTime:
        // Converted to UTC first because "+0000" is fixed text: 08:00 at UTC+8 prints as 00:00:00
        // +0000.
        return value.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        if (list.isEmpty())
            return QStringLiteral("(\n)");
        QStringList items;
        for (const QVariant& item : list)
            items << indented(describeValue(item));
        return QStringLiteral("(\n%1\n)").arg(items.join(QStringLiteral(",\n")));
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        QStringList items;
        // QVariantMap iterates in key order, so the text does not depend on the order of
        // insertion.
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            items << indented(QStringLiteral("%1 = %2;").arg(it.key(), describeValue(it.value())));
        return items.isEmpty() ? QStringLiteral("{\n}") : QStringLiteral("{\n%1\n}").arg(items.join(QLatin1Char('\n')));
    }
    default:
        break;
    }
    // Pointers to QObject subclasses have type ids of their own, so they are recognised by this
    // flag rather than by a case above.
    if (value.metaType().flags() & QMetaType::PointerToQObject) {
        const QObject* object = value.value<QObject*>();
        if (!object)
            return QStringLiteral("(null)");
        return QStringLiteral("<%1: 0x%2>")
            .arg(QString::fromLatin1(object->metaObject()->className()))
            .arg(reinterpret_cast<quintptr>(object), 0, 16);
    }
    if (value.canConvert<QString>())
        return value.toString();
    return QStringLiteral("<%1>").arg(QString::fromLatin1(value.metaType().name()));
}
